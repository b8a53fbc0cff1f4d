// An 8-bit text is read in one code page, the text settings', for every chunk: a
// windows-1251 word after 2 MiB of ASCII is the same word as at the start.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/text_reading/buffer_settings.h"
#include "platform/settings/text_settings.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "support/scratch.h"
#include "tools/velmorian-wordlist/wordlist_making.h"

namespace {
// Decodes a UTF-16 little-endian file: it skips the two bytes of the byte-order mark, then joins
// pairs with the low byte first, so 1F 04 becomes U+041F. An odd last byte is dropped.
std::u16string exportOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), {});
    std::u16string s;
    for (size_t i = 2; i + 1 < b.size(); i += 2)
        s.push_back(static_cast<char16_t>(uint8_t(b[i]) | (uint8_t(b[i + 1]) << 8)));
    return s;
}
}  // namespace

TEST(WordlistCodePage, EveryChunkOfAn8BitTextIsReadInTheTextSettingsCodePage) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TTextSettingsRec ts;
    // The record is read first so that only the code page changes when it is written back.
    Velbuf::GetTextSettings(ts);
    ts.SetCodePage(1251);
    Velbuf::SetTextSettings(ts);
    const std::string privet = "\xcf\xf0\xe8\xe2\xe5\xf2";  // "Привет" in windows-1251
    std::string text;
    while (text.size() < (2u << 20) + 1000) text += "plain ascii words on a line\n";
    // The padding ends at 2,098,152 bytes, 1000 past 2 MiB, so the only non-ASCII bytes come after
    // that mark.
    text += privet + " " + privet + "\n";
    const std::string path = dir.File("late.txt");
    { std::ofstream(path, std::ios::binary) << text; }
    // Overwrites what an earlier test may have noted, so the 1251 checked below must come from
    // this run.
    Buffer_settings::NoteEightBitCodePage(0);

    TToolChosenTexts texts;
    std::string error;
    ASSERT_TRUE(texts.AddInput(path, "*.txt", true, error)) << error;
    TMadeWordlist made;
    ASSERT_TRUE(
        MakeAndSaveWordlist(texts, dir.File("late.lst"), dir.File("late-words.txt"), made, error))
        << error;
    const std::u16string words = exportOf(dir.File("late-words.txt"));
    // The tabs on both sides match whole cells: the word in capitals, then its count of 2.
    EXPECT_NE(words.find(u"\tПРИВЕТ\t2\t"), std::u16string::npos)
        << U16ToUtf8(words.substr(0, 300));
    EXPECT_EQ(Buffer_settings::EightBitCodePageUsed(), 1251);

    testing::internal::CaptureStderr();
    TellEightBitCodePage("velmorian-wordlist");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("code page 1251"), std::string::npos) << said;
    EXPECT_NE(said.find("velmorian-settings set text.code-page="), std::string::npos);
}
