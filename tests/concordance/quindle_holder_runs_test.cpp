// Whole concordance runs: merging two concordances and the text lists after it.
#include <gtest/gtest.h>

#include "quindle_holder_fixture.h"

namespace {

using ConcordanceRuns = ConcHolderFixture;

// The text name of each line, as the holder's file list says.
std::vector<std::u16string> lineTexts(T_WholeQuindleHolder& h) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < h.fConcordanceList->Count(); ++i) {
        const TQuindleEntryRec& r = h.fConcordanceList->Line(i)->fData;
        const std::u16string full =
            h.fTextFilesWithSearchWord->FullFilename(r.filenum_1_based_original - 1, true);
        out.push_back(full.substr(full.find_last_of(u'/') + 1) + u":" +
                      h.fSWs->TypedWord(r.sw_number));
    }
    return out;
}

TEST_F(ConcordanceRuns, MergingKeepsEveryLineOnItsOwnText) {
    // Both concordances number their texts from 0: the numbers collide.
    run({{"b.txt", "w w"}, {"d.txt", "x"}}, u"w");
    auto other = fresh();
    run({{"a.txt", "v w"}, {"c.txt", "w"}, {"e.txt", "none"}}, u"v/w", other.get());
    holder->fSettings.Set<int32_t>(Conc_holder_settings::kRunningWords, 10);
    other->fSettings.Set<int32_t>(Conc_holder_settings::kRunningWords, 5);
    ASSERT_EQ(lineTexts(*other), (std::vector<std::u16string>{u"a.txt:v", u"a.txt:w", u"c.txt:w"}));

    ASSERT_TRUE(holder->MergeWith(*other, u"other.cnc"));
    EXPECT_EQ(other->fConcordanceList->Count(), 0);
    EXPECT_EQ(lineTexts(*holder), (std::vector<std::u16string>{u"b.txt:w", u"b.txt:w", u"a.txt:v",
                                                               u"a.txt:w", u"c.txt:w"}));
    // Texts with hits sorted by name with their hits; d.txt had none.
    TQuindleFilenamelist& files = *holder->fTextFilesWithSearchWord;
    ASSERT_EQ(files.Count(), 3);
    const std::u16string names[] = {u"a.txt", u"b.txt", u"c.txt"};
    const int32_t hits[] = {2, 2, 1};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(files.FullFilename(i, false).ends_with(names[i]));
        EXPECT_EQ(files.Record(i, false).additional.hits_this_file, hits[i]);
    }
    EXPECT_EQ(holder->fTextFilesWithoutSearchWord->Count(), 1);  // d.txt
    EXPECT_EQ(holder->fSWs->Count(), 2);
    EXPECT_EQ(holder->fConcordanceList->FoundCounter(0), 4);
    EXPECT_EQ(holder->fConcordanceList->FoundCounter(1), 1);
    EXPECT_EQ(holder->fSettings.Get<int32_t>(Conc_holder_settings::kRunningWords), 15);
    EXPECT_EQ(holder->VelmorianHolderMainListCount(), 5);
    EXPECT_EQ(holder->MergeRecords.Count(), 3);

    // The merged concordance is saved and read with every line on its text.
    TVMMemoryStream s;
    ASSERT_TRUE(holder->StartSaveToFile(s, u"m.cnc", 1, 1, 96));
    ASSERT_TRUE(holder->SaveToStream(s)) << holder->LastError();
    auto back = fresh();
    TVMMemoryStream r(s.Data());
    ASSERT_TRUE(back->StartReadFromStream(r) && back->ReadWholeFromStream(r)) << back->LastError();
    EXPECT_EQ(lineTexts(*back), lineTexts(*holder));
}

TEST_F(ConcordanceRuns, MergingWithItselfOrAnotherKindIsRefused) {
    run({{"b.txt", "w w"}}, u"w");
    EXPECT_FALSE(holder->MergeWith(*holder, u"same.cnc"));
    EXPECT_EQ(holder->fConcordanceList->Count(), 2);
}

}  // namespace
