// The concordance file: blocks, work-done flags, saved tags and damaged files.
#include <gtest/gtest.h>

#include <algorithm>

#include "quindle_holder_fixture.h"
#include "support/bytes.h"
#include "wordlist_stuff/timeline_list.h"

namespace {
namespace CS = Conc_holder_settings;

using ConcordanceFile = ConcHolderFixture;

// With nothing computed, each optional work-done flag must read back as false, and the bytes must
// stop at the texts-without-hits list. Content after that list would shift the tail compared
// below.
TEST_F(ConcordanceFile, WithoutComputedListsTheFileEndsAfterTheTextsWithoutHits) {
    run({{"a.txt", "w x w"}, {"b.txt", "nothing here"}}, u"w");
    const std::vector<uint8_t> bytes = saved(*holder);

    // The file's last block is the texts-without-hits list.
    TVMMemoryStream tail;
    // The list is written a second time on its own, so its bytes can be compared with the end of
    // the whole file.
    ASSERT_TRUE(holder->fTextFilesWithoutSearchWord->SaveToStream(tail, true));
    // The size check comes first because std::equal starts at end() minus the tail's size, which
    // must not fall before begin().
    ASSERT_GT(bytes.size(), tail.Data().size());
    EXPECT_TRUE(std::equal(tail.Data().begin(), tail.Data().end(),
                           bytes.end() - static_cast<std::ptrdiff_t>(tail.Data().size())));

    auto back = fresh();
    ASSERT_TRUE(read(*back, bytes)) << back->LastError();
    EXPECT_FALSE(back->work_done.Plot_computed || back->work_done.Timeline_computed ||
                 back->work_done.Clusters_computed || back->work_done.Collocates_computed ||
                 back->work_done.Patterns_computed || back->work_done.Association_computed);
    // The text "w x w" gives two lines and "nothing here" gives none, hence 2 lines and 1 text
    // without hits.
    EXPECT_EQ(back->fConcordanceList->Count(), 2);
    EXPECT_EQ(back->fTextFilesWithoutSearchWord->Count(), 1);
    // A 0 in this byte makes the reader take the search word from the settings instead, which the
    // old-file test at the end relies on.
    EXPECT_EQ(back->fSettings.bytes[CS::kSearchWordsStored], 3);
    EXPECT_EQ(back->fSettings.bytes[CS::kKeepStoredTagFlags], 1);
    EXPECT_TRUE(back->HasAllDataFields);
}

TEST_F(ConcordanceFile, EverythingComputedRoundTrips) {
    // Both a.txt and b.txt hold hits and c.txt holds none, which gives the 2 and 1 texts expected
    // after reading.
    run({{"a.txt", "w x w y"}, {"b.txt", "y w"}, {"c.txt", "none"}}, u"w/y");
    ASSERT_TRUE(holder->ComputePlot(false));
    Velbuf::SetMenuItemChecked(T_WholeQuindleHolder::kTimelineProcedureItem, true);
    ASSERT_TRUE(holder->ComputedTimeline());
    // The first tag's colours differ (1 and 2) and the second's are equal (3 and 3). Reading keeps
    // the first and replaces the second's, so both paths are covered.
    holder->fArrayOfSavedTags = {tag(u"<b>", on_tag, 1, 2), tag(u"</b>", off_tag, 3, 3)};
    // This flag is what brings u"<b>" back as the list's tag_string_only_on after reading.
    holder->fArrayOfSavedTags[0].tag.added.isTagForTagStringOnlyDisplay = 1;
    holder->MainNotes().Add(u"a note");
    // The cluster, pattern and collocate rows are put in by hand with known values, so the checks
    // after reading do not depend on how those lists are computed.
    TClusterEntryRec cluster;
    cluster.line = u"w x";
    cluster.frequency = 2;
    holder->fClusterList->Add(
        std::make_unique<TConcordanceClusterEntry>(holder->fClusterList.get(), cluster));
    TPatternEntryRec pattern;
    pattern.words[5] = u"w";
    pattern.freqs[5] = 3;
    holder->fPatternsList->Add(
        std::make_unique<TPatternEntry>(holder->fPatternsList.get(), pattern));
    auto collocate = std::make_unique<TCollocateEntry>(holder->fCollocateList.get());
    collocate->word = u"x";
    holder->fCollocateList->Add(std::move(collocate));
    // Adding rows directly is no computation, so the flags are set by hand before saving, and they
    // must come back together with the rows.
    holder->work_done.Clusters_computed = true;
    holder->work_done.Collocates_computed = true;
    holder->work_done.Patterns_computed = true;
    const std::vector<uint8_t> bytes = saved(*holder);

    // The shared settings are not the file's.
    TConcSettingsBytes shared;
    // The shared settings are changed after the save, so they differ from those in the file. If
    // reading copied the file's settings over them, byte 2000 would no longer be 77 and the
    // comparison with shared would fail.
    Velbuf::GetConcSaveRec(shared);
    shared.bytes[2000] = 77;
    Velbuf::SetConcSaveRec(shared);

    auto back = fresh();
    ASSERT_TRUE(read(*back, bytes)) << back->LastError();
    EXPECT_TRUE(back->work_done.Plot_computed);
    EXPECT_TRUE(back->work_done.Timeline_computed);
    EXPECT_EQ(back->fConcordanceList->Count(), holder->fConcordanceList->Count());
    for (int32_t i = 0; i < back->fConcordanceList->Count(); ++i) {
        EXPECT_EQ(back->fConcordanceList->Line(i)->fData.conc_line,
                  holder->fConcordanceList->Line(i)->fData.conc_line);
        EXPECT_EQ(back->fConcordanceList->Line(i)->fData.filenum_1_based_original,
                  holder->fConcordanceList->Line(i)->fData.filenum_1_based_original);
    }
    // The counts are asserted, not merely expected, wherever an index follows, because a missing
    // row would otherwise be accessed.
    ASSERT_EQ(back->fTextFilesWithSearchWord->Count(), 2);
    EXPECT_EQ(back->fTextFilesWithSearchWord->FullFilename(1, false),
              holder->fTextFilesWithSearchWord->FullFilename(1, false));
    EXPECT_EQ(back->fTextFilesWithoutSearchWord->Count(), 1);
    EXPECT_EQ(back->fSWs->AllTypedWords(), holder->fSWs->AllTypedWords());
    EXPECT_EQ(back->fConcPlotList->Count(), holder->fConcPlotList->Count());
    EXPECT_EQ(back->fConcPlotList->CPlotDatum(0).hits, holder->fConcPlotList->CPlotDatum(0).hits);
    EXPECT_EQ(back->fTimeLineList->Count(), holder->fTimeLineList->Count());
    EXPECT_TRUE(back->work_done.Clusters_computed && back->work_done.Collocates_computed &&
                back->work_done.Patterns_computed);
    ASSERT_EQ(back->fClusterList->Count(), 1);
    EXPECT_EQ(back->fClusterList->Row(0)->data.line, u"w x");
    ASSERT_EQ(back->fPatternsList->Count(), 1);
    EXPECT_EQ(back->fPatternsList->Row(0)->data.freqs[5], 3);
    ASSERT_EQ(back->fCollocateList->Count(), 1);
    EXPECT_EQ(back->fCollocateList->Row(0)->word, u"x");
    ASSERT_EQ(back->fArrayOfSavedTags.size(), 2u);
    EXPECT_EQ(back->fArrayOfSavedTags[0].tag, holder->fArrayOfSavedTags[0].tag);
    // Equal colours become the style's tag colours.
    EXPECT_EQ(back->fArrayOfSavedTags[1].tag.foreground_colour, handler.StyleColours.tagText);
    EXPECT_TRUE(back->DataHasColourTags);
    EXPECT_EQ(back->fConcordanceList->tag_string_only_on, u"<b>");
    EXPECT_EQ(back->MainNotes().Count(), holder->MainNotes().Count());
    EXPECT_EQ(back->fSettings, holder->fSettings);
    TConcSettingsBytes after;
    Velbuf::GetConcSaveRec(after);
    EXPECT_EQ(after, shared);

    // The same bytes again: nothing was lost or added on the way.
    EXPECT_EQ(saved(*back).size(), bytes.size());
}

// A failed read must leave the holder as it was. The holder read into therefore starts with other
// content than the file: one line from z.txt and no plot, against two lines and a computed plot.
TEST_F(ConcordanceFile, AFileCutAnywhereReadsAsFalseAndChangesNothing) {
    run({{"a.txt", "w x w y"}, {"b.txt", "none"}}, u"w");
    ASSERT_TRUE(holder->ComputePlot(false));
    holder->fArrayOfSavedTags = {tag(u"<b>", on_tag, 1, 2)};
    const std::vector<uint8_t> bytes = saved(*holder);

    // The fixture's holder is replaced once its bytes are taken, and a second concordance is saved
    // from the new one to fill back.
    auto back = fresh();
    holder = fresh();
    run({{"z.txt", "w"}}, u"w");
    holder->fArrayOfSavedTags = {tag(u"<i>", on_tag, 1, 2)};
    const std::vector<uint8_t> own = saved(*holder);
    ASSERT_TRUE(read(*back, own));
    const int32_t lines = back->fConcordanceList->Count();
    const int32_t texts = back->fTextFilesWithSearchWord->Count();
    // The lengths run from 0 to one byte short of the file, so the complete file is not among
    // them; it is read successfully at the end.
    for (size_t n = 0; n < bytes.size(); ++n) {
        // The trace names the cut length in a failure message, which is otherwise not visible from
        // inside the loop.
        SCOPED_TRACE(n);
        ASSERT_FALSE(read(*back, Truncated(bytes, n)));
        ASSERT_EQ(back->fConcordanceList->Count(), lines);
        ASSERT_EQ(back->fTextFilesWithSearchWord->Count(), texts);
        ASSERT_EQ(back->fArrayOfSavedTags.size(), 1u);
        ASSERT_FALSE(back->work_done.Plot_computed);
    }
    // A file that reads to its plot and then fails leaves the holder's plot settings,
    // which the plot list reads into, as they were.
    back->plot_settings.bytes[7] = 0x5A;
    // Taken after the plot byte is set, so this image includes the state that the failed read must
    // not touch.
    const std::vector<uint8_t> before = saved(*back);
    // One surplus byte is enough to refuse a file. The same bytes without it are read successfully
    // below, so nothing else can be the cause.
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(read(*back, longer));
    EXPECT_EQ(back->plot_settings.bytes[7], 0x5A);
    // Comparing whole saved images covers what the file stores beyond the few fields checked one
    // by one.
    EXPECT_EQ(saved(*back), before);
    EXPECT_TRUE(read(*back, bytes)) << back->LastError();
    // The two lines of a.txt have replaced the single line of z.txt, so a successful read takes
    // over after the failed ones.
    EXPECT_EQ(back->fConcordanceList->Count(), 2);
}

// The reader must accept both the old and the present form of the tags block, while saving writes
// the present one.
TEST_F(ConcordanceFile, TagsBlocksOfBothForms) {
    // Written before tags were versioned: the count first, 12 fixed bytes a tag.
    TVMMemoryStream old;
    // The count covers both tags, the empty one too, although one tag is left after reading.
    old.WriteInt32(2);
    for (const std::u16string& text : {std::u16string(u"<i>"), std::u16string()}) {
        // The fixed part is 1 + 2 + 1 + 4 + 4 = 12 bytes. The tag's text, its description and one
        // closing byte follow.
        old.WriteByte(1);
        old.WriteInt16(-1);
        old.WriteByte(1);  // media tag
        // This is the foreground colour, expected back as 5. The next value differs from it, and
        // the tags count as coloured.
        old.WriteInt32(5);
        old.WriteInt32(6);
        WriteAString(old, text);
        WriteAString(old, u"desc");
        old.WriteByte(0);
    }
    // Writing leaves the position at the end, so the stream is wound back before it is read.
    old.Seek(0);
    ASSERT_TRUE(holder->ReadSavedTags(old));
    ASSERT_EQ(holder->fArrayOfSavedTags.size(), 1u);  // the empty tag is dropped
    EXPECT_EQ(holder->fArrayOfSavedTags[0].tag.tag, u"<i>");
    EXPECT_EQ(holder->fArrayOfSavedTags[0].tag.foreground_colour, 5);
    EXPECT_TRUE(holder->HasMediaTags);
    EXPECT_TRUE(holder->DataHasColourTags);

    TVMMemoryStream now;
    ASSERT_TRUE(holder->SaveSavedTags(now));
    // The present form has 0x7FFFFFFF where the old form has its count, so the first four bytes
    // tell the two apart. The count follows at offset 4.
    EXPECT_EQ(Int32At(now.Data(), 0), 0x7FFFFFFF);
    EXPECT_EQ(Int32At(now.Data(), 4), 1);
    EXPECT_EQ(Int32At(now.Data(), 8), 1);
    // The sum is 119: three 4-byte numbers, 84 bytes, then 4 + 6 for the three characters of
    // "<i>", 4 + 8 for the four of "desc", and a closing byte. Characters take two bytes here.
    EXPECT_EQ(now.Data().size(), 12u + 84 + 4 + 6 + 4 + 8 + 1);

    // A count beyond the bytes left fails and keeps the tags.
    std::vector<uint8_t> bad = now.Data();
    // Offset 4 holds the count, and 1000 tags cannot fit in a block of 119 bytes.
    PutInt32At(bad, 4, 1000);
    TVMMemoryStream s(bad);
    EXPECT_FALSE(holder->ReadSavedTags(s));
    EXPECT_EQ(holder->fArrayOfSavedTags.size(), 1u);
}

// Three bytes are set and three left as a new holder has them, so a flag read from a neighbour's
// byte would show up as a wrong true or false.
TEST_F(ConcordanceFile, WorkDoneFlagsComeFromTheirSettingsBytes) {
    holder->fSettings.bytes[CS::kPlotComputed] = 1;
    holder->fSettings.bytes[CS::kTimelineComputed] = 1;
    holder->fSettings.bytes[CS::kAssociationComputed] = 1;
    holder->WorkDoneFromSettings();
    EXPECT_TRUE(holder->work_done.Plot_computed);
    EXPECT_TRUE(holder->work_done.Timeline_computed);
    EXPECT_TRUE(holder->work_done.Association_computed);
    EXPECT_FALSE(holder->work_done.Clusters_computed);
    EXPECT_FALSE(holder->work_done.Collocates_computed);
    EXPECT_FALSE(holder->work_done.Patterns_computed);
}

}  // namespace

namespace {

using ConcordanceOldFile = ConcHolderFixture;

// A file written before search words were stored: settings byte 1763 is 0, the search
// word is the settings' first 81 characters and block 6 is not there.
TEST_F(ConcordanceOldFile, WithoutStoredSearchWordsTheWordComesFromTheSettings) {
    // The old file is made from a present one: the settings block is found in the bytes, the
    // search-word block is cut out, and the settings are altered to what an old file holds.
    run({{"a.txt", "w x w"}}, u"w");
    std::vector<uint8_t> bytes = saved(*holder);
    const auto& settings = holder->fSettings.bytes;
    // The settings are located by content, which works because the holder's settings still equal
    // the ones just saved.
    auto at = std::search(bytes.begin(), bytes.end(), settings.begin(), settings.end());
    ASSERT_NE(at, bytes.end());
    // The place is kept as an offset, since the vector is edited below.
    const size_t start = static_cast<size_t>(at - bytes.begin());
    TVMMemoryStream sws;
    holder->fSWs->SaveToStream(sws);
    // The search starts behind the settings, so equal bytes earlier in the file cannot be taken
    // for the block.
    auto block6 = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(start + settings.size()),
                              bytes.end(), sws.Data().begin(), sws.Data().end());
    ASSERT_NE(block6, bytes.end());
    // The block lies behind the settings, so removing it leaves start pointing at the settings for
    // the edits that follow.
    bytes.erase(block6, block6 + static_cast<std::ptrdiff_t>(sws.Data().size()));
    bytes[start + CS::kSearchWordsStored] = 0;
    bytes[start + CS::kKeepStoredTagFlags] = 0;
    // The 81 characters take 162 bytes at two bytes each, so clearing 164 wipes the whole word and
    // one character more.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(start),
              bytes.begin() + static_cast<std::ptrdiff_t>(start + 164), 0);
    // The low byte 'w' followed by cleared bytes reads as the one-character word u"w".
    bytes[start] = 'w';

    auto back = fresh();
    // Set to something other than 0, so that the 0 expected below can only come from the read.
    Collocate_globals::search_words_stored = 3;
    ASSERT_TRUE(read(*back, bytes)) << back->LastError();
    // The old collocate rows read next take their size from it.
    EXPECT_EQ(Collocate_globals::search_words_stored, 0);
    // The value is global and is put back, so the 0 does not reach tests that run later in the
    // same process.
    Collocate_globals::search_words_stored = 3;
    ASSERT_EQ(back->fSWs->Count(), 1);
    EXPECT_EQ(back->fSWs->TypedWord(0), u"w");
    EXPECT_EQ(back->fConcordanceList->Count(), 2);
}

}  // namespace
