// The concordance of many plain search words made in one walk over each chunk gives the
// lines that a walk per word gives: the same records, in the same order, the same
// limits reached, whatever the case, tags, hyphens, apostrophes, punctuation, chunk
// edges and encodings of the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "concordance/quindle_buffer_processor.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {

// windows-1252: Latin-1 and the curly apostrophe.
std::string latin1(const std::u16string& s) {
    std::string b;
    for (char16_t c : s) b.push_back(c == u'\u2019' ? '\x92' : static_cast<char>(c));
    return b;
}

std::string utf16le(const std::u16string& s) { return Utf16leFileText(s); }

enum class Encoding { Latin1, Utf8, Utf16 };

std::string encoded(const std::u16string& s, Encoding e) {
    switch (e) {
        case Encoding::Latin1:
            return latin1(s);
        case Encoding::Utf8:
            return U16ToUtf8(s);
        case Encoding::Utf16:
            return utf16le(s);
    }
    return {};
}

// What a run leaves in the concordance.
struct Outcome {
    std::vector<std::vector<uint8_t>> lines;          // each line as it is stored
    std::vector<std::u16string> sets;                 // each line's set text
    std::vector<std::pair<int32_t, int32_t>> places;  // each line's search word, word number
    std::vector<int32_t> counters;                    // lines per search word
    bool limitReached = false;
    bool operator==(const Outcome&) const = default;
};

struct TTestHolder : TQuindleHolderPart {};

class PlainWordsConcordance : public ::testing::Test {
protected:
    PlainWordsConcordance() {
        holder.ftextsettings.SetCodePage(1252);
        holder.fConcSettings.Set<uint16_t>(Conc_settings::kCharactersToSave, 80);
        setGap(-1);
    }

    void setGap(int32_t gap) {
        TConcSettingsBytes s;
        Velbuf::GetConcSaveRec(s);
        s.Set<int32_t>(Conc_settings::kAllowedGap, gap);
        Velbuf::SetConcSaveRec(s);
    }

    Outcome run(const std::string& bytes, const std::u16string& words, bool onePass) {
        const std::string path = dir.File("text.txt");
        std::ofstream(path, std::ios::binary) << bytes;
        TConcordanceList list(nullptr, 0, 0);
        holder.Concordance = &list;
        TSearchWordItems sw(words);
        list.SetSearchWordsToSeek(sw.Count());
        TSearchAndDoEngine engine;
        // The handler takes the tags to ignore from the settings.
        Velbuf::SetTextSettings(holder.ftextsettings);
        TTextTagHandler handler(1033, 1252);
        TQuindleBufferProcessor p(&holder, &handler, 0.0, u"", 0, Utf8ToU16(path), nullptr, false,
                                  true, false, kListTypeConcordance, &engine, &sw, nullptr, true);
        p.PlainWordsInOnePass = onePass;
        EXPECT_EQ(p.RunTheText(0), 1);
        Outcome o;
        for (int32_t i = 0; i < list.Count(); ++i) {
            TVMMemoryStream s;
            EXPECT_TRUE(list.Line(i)->SaveToStream(s));
            o.lines.push_back(s.Data());
            o.sets.push_back(list.Line(i)->GetAWordAsString(i, 2));
            o.places.emplace_back(list.Line(i)->fData.sw_number, list.Line(i)->fData.word_num);
        }
        for (int32_t i = 0; i < sw.Count(); ++i) o.counters.push_back(list.FoundCounter(i));
        o.limitReached = list.sw_limit_reached;
        holder.Concordance = nullptr;
        return o;
    }

    // Both roads, compared; answers the lines made.
    size_t compare(const std::string& bytes, const std::u16string& words) {
        const Outcome perWord = run(bytes, words, false);
        EXPECT_EQ(run(bytes, words, true), perWord);
        return perWord.lines.size();
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    TTestHolder holder;
};

TEST_F(PlainWordsConcordance, SameLinesAsAWalkPerWord) {
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string words;
        std::u16string allowed;  // symbols allowed inside words
        bool hyphensSeparate;
        bool skipPunctuation;
        bool ignoreTags;  // "<...>" marked as tags to ignore
        int32_t wanted;   // entries wanted per search word (0: all)
        size_t lines;
    };
    const std::u16string punctuated =
        u"The cat, the Cat. \"CAT!\" (cat) cat's cats;\n"
        u"well-known co-op don't it\u2019s cat-like -cat end.";
    const std::vector<Case> kCases = {
        {"case and punctuation", punctuated, u"cat/the/end/cats", u"", true, false, false, 0, 11},
        {"punctuation skipped", punctuated, u"cat/the/end/cats", u"", true, true, false, 0, 11},
        {"hyphens and apostrophes between words", punctuated,
         u"well-known/well/known/co-op/don't/don/t/it's/it/like", u"", true, false, false, 0, 9},
        {"hyphens and apostrophes inside words", punctuated,
         u"well-known/well/known/co-op/don't/don/t/it's/it/like/cat", u"'", false, false, false, 0,
         7},
        {"tags", u"a <b>cat</b> c<i>a</i>t <cat> cat<x>s the<p>cat", u"cat/cats/the/a", u"", true,
         false, true, 0, 4},
        {"words that begin others", u"ca cat cats catalogue cat-alogue scat cat. Cat",
         u"ca/cat/cats/catalogue/cat-alogue", u"", true, false, false, 0, 8},
        {"entries wanted reached", u"cat dog cat dog cat dog cat dog cat dog bird", u"cat/dog/bird",
         u"", true, false, false, 3, 7},
        {"8-bit letters", u"caf\u00E9 CAF\u00C9 cafe \u00E9t\u00E9 na\u00EFve",
         u"caf\u00E9/\u00E9t\u00E9/na\u00EFve", u"", true, false, false, 0, 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        holder.ftextsettings.SetAllowedSymbols(c.allowed);
        holder.ftextsettings.SetHyphensSeparateWords(c.hyphensSeparate);
        holder.fConcSettings.Set<uint8_t>(Conc_settings::kSkipPunctuation, c.skipPunctuation);
        holder.fConcSettings.Set<int32_t>(Conc_settings::kEntriesWanted, c.wanted);
        holder.ftextsettings.SetIgnoreTagPair(0, c.ignoreTags ? u'<' : 0, c.ignoreTags ? u'>' : 0);
        holder.ftextsettings.SetIgnoreTagSetting(0, 1);
        for (const Encoding e : {Encoding::Latin1, Encoding::Utf8, Encoding::Utf16}) {
            SCOPED_TRACE(static_cast<int>(e));
            EXPECT_EQ(compare(encoded(c.text, e), c.words), c.lines);
        }
    }
}

// Gap 2 across words: dog 2 (1 after cat 1), dog 10 (1 after cat 9) and bird 8 (1 after
// dog 7) are taken out; bird 12 stays, dog 10 being gone.
TEST_F(PlainWordsConcordance, GapBetweenHitsOfThreeWords) {
    setGap(2);
    const std::string text = "cat dog x cat y z dog bird cat dog x bird x x bird cat";
    const Outcome perWord = run(text, u"cat/dog/bird", false);
    EXPECT_EQ(run(text, u"cat/dog/bird", true), perWord);
    EXPECT_EQ(perWord.places, (std::vector<std::pair<int32_t, int32_t>>{
                                  {0, 1}, {0, 4}, {0, 9}, {0, 16}, {1, 7}, {2, 12}, {2, 15}}));
}

// A text of several chunks (2 MiB each): key words crowd around the chunks' edges,
// the limit of entries is reached in a later chunk.
TEST_F(PlainWordsConcordance, ChunkEdges) {
    const std::vector<std::u16string> filler = {u"alpha", u"beta", u"the", u"a"};
    const std::vector<std::u16string> keyWords = {u"Gamma", u"delta-x", u"don't", u"caf\u00E9"};
    std::mt19937 rng(3);
    std::u16string text;
    auto nearAnEdge = [&text] {
        for (const size_t edge : {size_t{1} << 20, size_t{1} << 21})
            if (text.size() + 3000 > edge && text.size() < edge + 3000) return true;
        return false;
    };
    while (text.size() < 2'200'000) {
        const bool key = nearAnEdge() || rng() % 400 == 0;
        text += key ? keyWords[rng() % keyWords.size()] : filler[rng() % filler.size()];
        text += rng() % 9 == 0 ? u".\n" : u" ";
    }
    const std::u16string words = u"gamma/delta-x/don't/caf\u00E9/the";
    holder.fConcSettings.Set<int32_t>(Conc_settings::kEntriesWanted, 0);
    for (const Encoding e : {Encoding::Latin1, Encoding::Utf16}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_GT(compare(encoded(text, e), u"gamma/delta-x/don't/caf\u00E9"), 1000u);
    }
    // "the" reaches its limit in the first chunk, "gamma" in the second.
    int32_t gammas = 0;
    for (size_t at = text.find(u"Gamma"); at < 2'000'000; at = text.find(u"Gamma", at + 1))
        ++gammas;
    holder.fConcSettings.Set<int32_t>(Conc_settings::kEntriesWanted, gammas + 5);
    const std::string bytes = encoded(text, Encoding::Latin1);
    const Outcome perWord = run(bytes, words, false);
    EXPECT_EQ(run(bytes, words, true), perWord);
    EXPECT_TRUE(perWord.limitReached);
    EXPECT_EQ(std::count_if(perWord.places.begin(), perWord.places.end(),
                            [](const auto& p) { return p.first == 0; }),
              gammas + 5);
}

}  // namespace
