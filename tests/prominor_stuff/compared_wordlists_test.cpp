// Comparing two word lists: the word-list holder's ComparedWordlists through the
// installed key-word computation.
#include "prominor_stuff/compared_wordlists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

namespace {

struct TWordRow {
    const char16_t* word;
    int32_t freq;
};

// Sets up quiet dialogs and loose key-word limits, and writes word lists to scratch files for the
// comparison to load.
class ComparedWordlistsTest : public ::testing::Test {
protected:
    TEnvironmentGuard env;
    TScratchDir dir;

    void SetUp() override {
        // In quiet mode no dialog waits for an answer; the text of a message is kept and can be
        // read with LastQuietMessage.
        Vm_dialogs::SetQuietMode(true);
        TVM_prominor_settings_type32 s{};
        // Reads the current settings first, so that only the limits named here differ from them.
        Velbuf::GetProminorSettings(kToolProminor, s);
        s.max_p_value = 0.05f;
        s.min_freq = 2;
        s.max_wanted = 500;
        s.negatives_excluded = 0;
        s.min_bic = 0;
        s.min_log_ratio = 0;
        Velbuf::SetProminorSettings(kToolProminor, s);
    }
    void TearDown() override {
        // The hook is static and outlives the holder. Left installed, it would spoil a test that
        // starts, like the one below, with no comparison installed.
        T_WholeWordlistHolder::SetComparedWordlistsHook(nullptr);
        Vm_dialogs::SetQuietMode(false);
    }

    // Builds a list in a temporary holder, saves it and returns its path. The running words are
    // passed in and need not match the rows: "ref" adds up to 6202 but stands for 100000.
    std::u16string WordListFile(const char* name, const std::vector<TWordRow>& rows,
                                int32_t tokens) {
        T_WholeWordlistHolder h(nullptr, nullptr, nullptr, nullptr);
        TVMWordList& w = *h.GetWordList(kListTypeWordlist);
        for (const TWordRow& r : rows) w.AddWord(r.word, r.freq, 1);
        w.DoAlphabeticalAscendingSort();
        TOne_text_stats_rec st;
        st.filename = Utf8ToU16(dir.File(std::string(name) + ".txt"));
        st.tokens = tokens;
        st.types = static_cast<int32_t>(rows.size());
        h.StatsList()->AddStats(st);
        h.StatsList()->Overall_stats.tokens = tokens;
        const std::u16string file = Utf8ToU16(dir.File(std::string("lists/") + name + ".lst"));
        // An EXPECT, because the ASSERT macros return without a value and this function has to
        // return a string.
        EXPECT_TRUE(h.SaveToFile(file, 0, 0, 0)) << h.LastFileError();
        return file;
    }
};

}  // namespace

TEST_F(ComparedWordlistsTest, TwoWordListsGiveTheKeyWordListWithBothNamesInItsHeadings) {
    // The lists are saved into this folder, so it has to exist before the first WordListFile call.
    std::filesystem::create_directories(dir.File("lists"));
    const std::u16string ref =
        WordListFile("ref", {{u"cat", 100}, {u"sea", 100}, {u"the", 6000}, {u"whale", 2}}, 100000);
    const std::u16string text =
        WordListFile("moby", {{u"sea", 20}, {u"the", 50}, {u"whale", 30}}, 1000);
    T_WholeWordlistHolder h(nullptr, nullptr, nullptr, nullptr);

    // Nothing installed: no comparison, and the busy flag is off.
    My_types_mini::global_busy = true;
    // A failed comparison must clear the busy flag too, or the program would go on counting as
    // busy.
    EXPECT_FALSE(h.ComparedWordlists(text, ref, 0).OK);
    EXPECT_FALSE(My_types_mini::global_busy);

    Compared_wordlists::Install();
    const bool fastBefore = Velbuf::GetFastMinimalProcessing(kToolProminor);
    const TComparedWordlistsOutcome r = h.ComparedWordlists(text, ref, 0);
    ASSERT_TRUE(r.OK) << U16ToUtf8(Vm_dialogs::LastQuietMessage());
    // The outcome carries no list of its own: the result is in the holder, whose ProminorList
    // names the holder as its owner.
    EXPECT_EQ(r.list, nullptr);
    // The comparison must leave the user's fast-processing setting as it found it.
    EXPECT_EQ(Velbuf::GetFastMinimalProcessing(kToolProminor), fastBefore);
    TKeyWordList& kw = *h.ProminorList();
    EXPECT_EQ(kw.Patrao(), &h);
    std::vector<std::u16string> words;
    for (int32_t i = 0; i < kw.Count(); ++i) words.push_back(kw.GetKWAsString(i));
    // "whale" is 30 in 1000 words against 2 in 100000, 3 % against 0.002 %, so it has to be key.
    EXPECT_NE(std::find(words.begin(), words.end(), u"whale"), words.end());
    // The captions take the bare file names, without folder or extension.
    EXPECT_EQ(U16ToUtf8(kw.OneGridHeading(Keyword_columns::kFreq).caption), "Freq. in moby");
    EXPECT_EQ(U16ToUtf8(kw.OneGridHeading(Keyword_columns::kRefFreq).caption), "Freq. in ref");
    ASSERT_FALSE(h.MainNotes().Items().empty());
    EXPECT_NE(U16ToUtf8(h.MainNotes().Items().back().text).find("Dice coefficient"),
              std::string::npos);

    // A missing reference: not OK, and the holder keeps the list it had.
    EXPECT_FALSE(h.ComparedWordlists(text, Utf8ToU16(dir.File("none.lst")), 0).OK);
    // The same address as before: the failed comparison neither replaced nor dropped the earlier
    // result.
    EXPECT_EQ(h.ProminorList(), &kw);
}
