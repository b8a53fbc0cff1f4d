// ComputeKWs on the key-words holder: word-list files read by word-list holders, the
// key words left in the holder's list, and that list saved and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/runtime/dialogs.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "prominor_holder_testlib.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace {
using namespace Prominor_holder_testlib;

struct TWordRow {
    const char16_t* word;
    int32_t freq;
};

class ProminorHolderComputeTest : public ::testing::Test {
protected:
    TEnvironmentGuard env;
    TScratchDir dir;

    void SetUp() override {
        // Messages are kept for LastQuietMessage, so a failing computation can be examined without
        // anyone answering a dialog. The mode is global, hence the reset in TearDown.
        Vm_dialogs::SetQuietMode(true);
        TVM_prominor_settings_type32 s{};
        // Reads the current settings first, so fields not set below keep their values.
        Velbuf::GetProminorSettings(kToolProminor, s);
        s.max_p_value = 0.05f;
        s.min_freq = 2;
        s.max_wanted = 500;
        s.negatives_excluded = 0;
        s.min_bic = 0;
        // With the minimums for BIC and log ratio at 0, and a minimum frequency of 2, the small
        // lists of these tests can still give key words.
        s.min_log_ratio = 0;
        Velbuf::SetProminorSettings(kToolProminor, s);
    }
    void TearDown() override { Vm_dialogs::SetQuietMode(false); }

    // A word-list file of one text with these rows.
    std::u16string WordListFile(const char* name, const std::vector<TWordRow>& rows,
                                int32_t tokens) {
        // The holder lives only for this call; the list reaches the test through the saved file.
        T_WholeWordlistHolder h(nullptr, nullptr, nullptr, nullptr);
        TVMWordList& w = *h.GetWordList(kListTypeWordlist);
        for (const TWordRow& r : rows) w.AddWord(r.word, r.freq, 1);
        // Sorted before saving, so the file does not depend on the order in which a test gives its
        // rows.
        w.DoAlphabeticalAscendingSort();
        TOne_text_stats_rec st;
        st.filename = Utf8ToU16(dir.File(std::string(name) + ".txt"));
        st.tokens = tokens;
        st.types = static_cast<int32_t>(rows.size());
        h.StatsList()->AddStats(st);
        // The token total is set in the text's own row and in the overall statistics, so both
        // agree in the saved file.
        h.StatsList()->Overall_stats.tokens = tokens;
        const std::u16string file = Utf8ToU16(dir.File(std::string(name) + ".lst"));
        EXPECT_TRUE(h.SaveToFile(file, 0, 0, 0)) << h.LastFileError();
        return file;
    }
};

TEST_F(ProminorHolderComputeTest, KeyWordsOfATextStayInTheHolderAndSaveAsKws) {
    const std::u16string ref =
        WordListFile("ref", {{u"cat", 100}, {u"sea", 100}, {u"the", 6000}, {u"whale", 2}}, 100000);
    // whale is 30 in 1,000 words here against 2 in 100,000 in the reference, a clear key word. the
    // is close in both, at 5 and 6 percent.
    const std::u16string text =
        WordListFile("moby", {{u"sea", 20}, {u"the", 50}, {u"whale", 30}}, 1000);

    auto h = NewHolder();
    const Kw_compute_run::TVMComputeResultRec r =
        h->ComputeKWs({text}, ref, u"", 0, 0, kListTypeKeyWords, false);
    ASSERT_TRUE(r.OK) << U16ToUtf8(Vm_dialogs::LastQuietMessage());
    TKeyWordList& kw = *h->KWList();
    std::vector<std::u16string> words;
    for (int32_t i = 0; i < kw.Count(); ++i) words.push_back(kw.GetKWAsString(i));
    // Only whale is required; which of the other words pass is left open.
    EXPECT_NE(std::find(words.begin(), words.end(), u"whale"), words.end());
    EXPECT_EQ(h->KWSettings().ReferenceName(), ref);
    EXPECT_EQ(h->KWSettings().text_tokens, 1000);
    EXPECT_EQ(h->KWSettings().ref_tokens, 100000);
    EXPECT_EQ(h->MainFile.list_type, kListTypeKeyWords);
    // The statistics the key-word list took from the text are the ones registered.
    ASSERT_NE(h->KWStats(), nullptr);
    // One text was given, so there is one statistics row. The two checks after it compare
    // pointers: the list must belong to this holder and be the very one registered, not a copy.
    EXPECT_EQ(h->KWStats()->Count(), 1);
    EXPECT_EQ(h->KWStats()->Patrao(), h.get());
    EXPECT_EQ(h->VMBaseLists().Get(6), h->KWStats());

    auto back = NewHolder();
    // Reading into a new holder shows that the rows, the reference name and the statistics are all
    // in the saved bytes.
    ASSERT_TRUE(ReadKws(*back, KwsBytes(*h))) << back->LastFileError();
    EXPECT_EQ(back->KWList()->Count(), kw.Count());
    EXPECT_EQ(back->KWSettings().ReferenceName(), ref);
    EXPECT_EQ(back->KWStats()->Count(), 1);
}

TEST_F(ProminorHolderComputeTest, UnreadableReferenceGivesNoList) {
    const std::u16string text = WordListFile("moby", {{u"whale", 30}}, 1000);
    // It has the ending of a word list but plain text inside, so the refusal must come from
    // reading the contents.
    const std::string bogus = dir.File("bogus.lst");
    { std::ofstream(bogus) << "not a word list"; }
    auto h = NewHolder();
    const Kw_compute_run::TVMComputeResultRec r =
        h->ComputeKWs({text}, Utf8ToU16(bogus), u"", 0, 0, kListTypeKeyWords, false);
    EXPECT_FALSE(r.OK);
    // A failed run leaves the holder's list empty and gives its reason as a message.
    EXPECT_EQ(h->KWList()->Count(), 0);
    EXPECT_FALSE(Vm_dialogs::LastQuietMessage().empty());
}

}  // namespace
