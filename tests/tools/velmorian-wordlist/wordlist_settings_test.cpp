// velmorian-wordlist makes its lists with the settings as they stand: parts of texts,
// ignore tags and the defaults of the settings table.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/text_reading/tag_settings.h"
#include "platform/settings/setting_fields.h"
#include "platform/settings/text_settings.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "support/scratch.h"
#include "tools/velmorian-wordlist/wordlist_making.h"

namespace {

class WordlistSettingsTest : public ::testing::Test {
protected:
    // The words of a list made of text, as "WORD=freq" joined by blanks, in list order.
    std::string wordsOf(const std::string& text) {
        const std::string path = dir.File("t" + std::to_string(++n) + ".txt");
        { std::ofstream(path, std::ios::binary) << text; }
        TToolChosenTexts texts;
        std::string error;
        EXPECT_TRUE(texts.AddInput(path, "*.txt", true, error)) << error;
        TMadeWordlist made;
        const std::string out = path + ".words";
        if (!MakeAndSaveWordlist(texts, path + ".lst", out, made, error)) return "failed: " + error;
        std::ifstream in(out, std::ios::binary);
        const std::string b((std::istreambuf_iterator<char>(in)), {});
        std::u16string s;
        for (size_t i = 2; i + 1 < b.size(); i += 2)
            s.push_back(static_cast<char16_t>(uint8_t(b[i]) | (uint8_t(b[i + 1]) << 8)));
        std::string words;
        size_t line = s.find(u'\n');  // after the headings
        while (line != std::u16string::npos && line + 1 < s.size()) {
            const size_t next = s.find(u'\n', line + 1);
            const std::u16string row = s.substr(line + 1, next - line - 1);
            const size_t a = row.find(u'\t'), b2 = row.find(u'\t', a + 1),
                         c = row.find(u'\t', b2 + 1);
            if (a != std::u16string::npos && c != std::u16string::npos)
                words += (words.empty() ? "" : " ") + U16ToUtf8(row.substr(a + 1, b2 - a - 1)) +
                         "=" + U16ToUtf8(row.substr(b2 + 1, c - b2 - 1));
            line = next;
        }
        return words;
    }
    void withIgnoreTags() {
        TTextSettingsRec ts;
        Velbuf::GetTextSettings(ts);
        ts.SetIgnoreTagPair(0, u'<', u'>');
        Velbuf::SetTextSettings(ts);
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    int n = 0;
};

}  // namespace

TEST_F(WordlistSettingsTest, TheDefaultsKeepInnerApostrophesAndHyphens) {
    EXPECT_EQ(wordsOf("Don't stop; well-known 'quoted' words\n"),
              "DON'T=1 QUOTED=1 STOP=1 WELL-KNOWN=1 WORDS=1");
}

TEST_F(WordlistSettingsTest, PartsOfTextsFromTheSettingsAreHonoured) {
    Tag_settings::SetTextSelectingWithin(true);
    Tag_settings::SetCutStartOfTextLine(-2);  // each line up to its first tab
    EXPECT_EQ(wordsOf("ALICE\thello world\nBOB\thello there\n"), "HELLO=2 THERE=1 WORLD=1");
}

TEST_F(WordlistSettingsTest, PartsOfTextsSetThroughTheSettingsTable) {
    std::string reason;
    for (const char* s :
         {"tags.select-within=yes", "tags.within-1=<body>", "tags.within-2=</body>"}) {
        const std::string a = s;
        const size_t eq = a.find('=');
        ASSERT_TRUE(
            Setting_fields::SetSettingFromText(*Setting_fields::FindSettingField(a.substr(0, eq)),
                                               a.substr(eq + 1), Velbuf::Library(), reason))
            << reason;
    }
    // The stretch from the start context to the end context is kept (the tags' words too:
    // no ignore tags are set).
    EXPECT_EQ(wordsOf("header words <body> kept words </body> footer\n"), "BODY=2 KEPT=1 WORDS=1");
}
