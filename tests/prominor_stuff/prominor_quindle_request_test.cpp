/*
 * Checks how chosen rows of a key-words or cluster list become a request to the concordancer.
 * AskConcordancer turns the rows into search words in a TTellQuindleList, writes that list to a
 * temporary file and posts a code to the shell window. The tests follow both ends of this path,
 * reading the file back through a second list and looking for the code among the posted messages.
 * The texts named in the holder's statistics must exist on disk, otherwise neither file nor code
 * may appear.
 */
#include "prominor_stuff/prominor_quindle_request.h"

#include <gtest/gtest.h>

#include <fstream>

#include "concordance/communicate_with_quindle.h"
#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/tool_link/private_temp_files.h"
#include "foundation/tool_link/velmor_minimal.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "prominor_holder_testlib.h"
#include "support/scratch.h"

namespace {
using namespace Prominor_holder_testlib;
namespace R = Prominor_quindle_request;

class ConcordancerRequest : public ::testing::Test {
protected:
    // The shell window is number 40, the receiver codeSent looks for. The key words are added
    // without any text, so each test decides which texts the statistics name.
    void SetUp() override {
        Wdef_mini::global_own_HWnd = 3;
        Velbuf::SetShellWnd(40, true);
        holder = NewHolder();
        TKeyWordList& kw = *holder->KWList();
        kw.AddKeyword(KeywordRec(40, 90, 120.5f, 80.25f), u"whale");
        kw.AddKeyword(KeywordRec(22, 10, 60.0f, 30.0f), u"Ahab");
    }
    // Only records the name and does not create the file, which lets a test name a text that does
    // not exist.
    void AddText(const std::u16string& full) {
        TOne_text_stats_rec r;
        r.filename = full;
        r.tokens = 10;
        holder->KWList()->fKWStats->AddStats(r);
    }
    std::u16string MakeText(const std::string& name) {
        std::ofstream(texts.File(name)) << "whale Ahab";
        return Utf8ToU16(texts.File(name));
    }
    // Only the low 16 bits of wParam are compared, so whatever the upper bits carry does not
    // matter.
    bool codeSent() const {
        for (const TPostedMessage& m : env.port.posted)
            if (m.to == 40 && (m.wParam & 0xFFFF) == kControllerCodeConcordanceRequest) return true;
        return false;
    }

    // Declared first, so it is built before the members below and destroyed after them.
    TEnvironmentGuard env;
    TScratchDir texts;
    std::unique_ptr<T_WholeProminorHolder> holder;
    TTellQuindleList request{kToolProminor, kToolConcordancer};
};

TEST_F(ConcordancerRequest, KeyWordRowsBecomeSearchWordsWithTheirFrequencies) {
    AddText(MakeText("a.txt"));
    AddText(MakeText("b.txt"));
    // The rows are given in reverse to show that the request keeps the order of the choice: its
    // item 0 is row 1 of the list.
    ASSERT_TRUE(R::AskConcordancer(*holder, request, *holder->KWList(), kGridKeyWords, {1, 0}));
    EXPECT_TRUE(codeSent());

    // No file name is handed over. A list made for the same two tools finds what the request
    // wrote.
    TTellQuindleList back(kToolProminor, kToolConcordancer);
    ASSERT_TRUE(back.ReadFromTempfile()) << back.LastError();
    EXPECT_TRUE(back.inclusions.include_stats);
    EXPECT_FALSE(back.inclusions.include_jumps);
    ASSERT_NE(back.TellQuindleStats(), nullptr);
    EXPECT_EQ(back.TellQuindleStats()->Count(), 2);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Item(0)->rec.word_details[1], holder->KWList()->Get(1)->MainWordOnly());
    EXPECT_EQ(back.Item(0)->rec.fixed.instances_to_find,
              holder->KWList()->Get(1)->MainWordFrequency());
    EXPECT_EQ(back.OtherToolRequestFiles()->FileCount(), 2);
}

TEST_F(ConcordancerRequest, LinkClustersAskForTheirClusterWithGaps) {
    AddText(MakeText("a.txt"));
    TKWClusterList& clusters = *holder->ClusterList();
    AddCluster(clusters, u"whale [..] Ahab", 3);
    ASSERT_TRUE(R::AskConcordancer(*holder, request, clusters, R::kGridLinkClusters, {0}));
    ASSERT_EQ(request.Count(), 1);
    // The cluster's gap mark is not sent as it stands but in the form ClusterAsConcordanceSW gives
    // it.
    EXPECT_EQ(request.Item(0)->rec.word_details[1],
              TKWClusterList::ClusterAsConcordanceSW(u"whale [..] Ahab"));
    EXPECT_EQ(request.Item(0)->rec.fixed.instances_to_find, 3);
}

TEST_F(ConcordancerRequest, AllTextsMissingWritesNothing) {
    AddText(u"/nowhere/a.txt");
    AddText(u"/nowhere/b.txt");
    EXPECT_FALSE(R::AskConcordancer(*holder, request, *holder->KWList(), kGridKeyWords, {0}));
    EXPECT_FALSE(Private_temp_files::Exists(request.TempFilename()));
    EXPECT_FALSE(codeSent());
    // Two texts are missing, but the user is asked only once.
    EXPECT_EQ(env.dialogs.asked.size(), 1u);

    // Without texts at all there is nothing to ask about.
    auto bare = NewHolder();
    EXPECT_FALSE(R::AskConcordancer(*bare, request, *bare->KWList(), kGridKeyWords, {0}));
    EXPECT_FALSE(Private_temp_files::Exists(request.TempFilename()));
}

}  // namespace
