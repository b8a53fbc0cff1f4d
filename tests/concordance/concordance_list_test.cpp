// The concordance list's core: counters, the longest hit, the words at span positions,
// the stream with its colour block, and merge numbering.
#include "concordance/concordance_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "concordance/unused_files.h"
#include "platform/stream/vm_stream.h"
#include "support/bytes.h"

namespace {

// "a <b>dog</b> cat sat": the hit "cat" at 13, L1 "dog" at 2 (its tags within it), R1
// "sat" at 17.
TQuindleEntryRec line(int32_t filenum, int32_t sw, int32_t hitChars, bool withPercent = true) {
    // The list takes ownership of each record, so every call builds a new one. The caller chooses
    // the file, the search word, the hit length and whether a percentage is present; the text and
    // its positions stay the same.
    TQuindleEntryRec r;
    r.conc_line = u"a <b>dog</b> cat sat";
    r.midpoint = 13;
    r.hit_characters = hitChars;
    r.word_num = 40;
    r.filenum_1_based_original = filenum;
    r.sw_number = sw;
    r.has_percent = withPercent ? 1 : 0;
    r.percent_of_file = withPercent ? 25.0f : 0.0f;
    r.pExtraBase = std::make_unique<TQuindleEntryRecExtraBase>();
    // Starts count from the hit: 13 - 11 = 2 is where the tag before dog opens, and 13 + 4 = 17 is
    // sat. The length 3 counts the letters of dog and leaves out the three characters of its tag.
    r.fixed_sort_positions[49 - kFirstFixedPosition] = {-11, 3, 0, 0};
    r.fixed_sort_positions[50 - kFirstFixedPosition] = {0, 3, 0, 0};
    r.fixed_sort_positions[51 - kFirstFixedPosition] = {4, 3, 0, 0};
    r.tag_positions_in_line = std::make_unique<TTagPositionsList>();
    // Length first, then place in the line: the opening tag is 3 characters at 2, the closing one
    // 4 characters at 8. Both must agree with conc_line, or the word at L1 comes out wrong.
    r.tag_positions_in_line->Add({3, 2, {0, 0}, 0, {}});
    r.tag_positions_in_line->Add({4, 8, {0, 0}, 0, {}});
    return r;
}

void add(TConcordanceList& list, TQuindleEntryRec r) {
    list.Add(std::make_unique<TConcordanceEntry>(&list, std::move(r)));
}

// EXPECT_TRUE does not stop the caller, so a failed save still returns the bytes written so far,
// with the list's own error in the test output.
std::vector<uint8_t> saved(TConcordanceList& list) {
    TVMMemoryStream s;
    EXPECT_TRUE(list.SaveToStream(s)) << list.LastError();
    return s.Data();
}

TEST(ConcordanceList, CountersAndTheWantedLimit) {
    TConcordanceList list(nullptr, 0, 0);
    list.SetSearchWordsToSeek(2);
    EXPECT_EQ(list.IncrementFoundCounter(1), 1);
    EXPECT_EQ(list.IncrementFoundCounter(1), 2);
    EXPECT_EQ(list.FoundCounter(0), 0);
    EXPECT_EQ(list.IncrementFoundCounter(4), 1);  // grows for a word it did not know
    for (int i = 0; i < 5; ++i) add(list, line(1, 0, 3));
    // The limit is the number of search words times the wanted count, here 6, held against the
    // lines in the list. All the lines carry search word 0, so a word's own share plays no part.
    EXPECT_FALSE(list.WantedPerSearchWordReached(3));  // 5 of 2 x 3
    // The sixth line reaches the limit, and its 7 characters also beat the 3 of the others for the
    // longest hit.
    add(list, line(1, 0, 7));
    EXPECT_TRUE(list.WantedPerSearchWordReached(3));
    EXPECT_EQ(list.FattestHit(), 7);
    // Setting the number of words again also clears the counts: word 1 had reached 2.
    list.SetSearchWordsToSeek(1);
    EXPECT_EQ(list.FoundCounter(1), 0);
}

TEST(ConcordanceList, RecordsAndWordsAtSpanPositions) {
    TConcordanceList list(nullptr, 0, 0);
    add(list, line(1, 0, 3));
    ASSERT_NE(list.QuindleData(0), nullptr);
    EXPECT_EQ(list.QuindleData(0)->word_num, 40);
    // An index past the last line answers null, so callers can test the pointer without asking for
    // the count first.
    EXPECT_EQ(list.QuindleData(1), nullptr);
    EXPECT_EQ(list.WordAtSpanPosition(0, 50), u"cat");
    EXPECT_EQ(list.WordAtSpanPosition(0, 51), u"sat");
    // The stored length is 3, yet six characters come back: the tag at 2 lies inside the word and
    // is stepped over in the count. The raw form leaves the tag out.
    EXPECT_EQ(list.WordAtSpanPosition(0, 49), u"<b>dog");
    EXPECT_EQ(list.RawWordAtSpanPosition(0, 49), u"dog");
    EXPECT_EQ(list.WordAtSpanPosition(0, 52), u"");
    EXPECT_EQ(list.WordAtSpanPosition(3, 50), u"");
}

TEST(ConcordanceList, StreamRoundTripWithColours) {
    TConcordanceList list(nullptr, 0, 0);
    add(list, line(1, 0, 3));
    add(list, line(2, 1, 5));
    // Neighbouring bytes differ, so a colour block written or read one byte off would not compare
    // equal.
    for (size_t i = 0; i < list.fSpare_colours.size(); ++i)
        list.fSpare_colours[i] = static_cast<uint8_t>(i);
    const std::vector<uint8_t> bytes = saved(list);
    EXPECT_GE(list.GetVersionNumber(), 25);
    ASSERT_GT(bytes.size(), TConcordanceList::kSpareColoursBytes);
    // The colours are the last block of the stream, so they are compared from its end backwards.
    EXPECT_TRUE(std::equal(list.fSpare_colours.begin(), list.fSpare_colours.end(),
                           bytes.end() - TConcordanceList::kSpareColoursBytes));

    TConcordanceList back(nullptr, 0, 0);
    TVMMemoryStream s(bytes);
    ASSERT_TRUE(back.ReadFromStream(s)) << back.LastError();
    // A reader that stopped early would leave bytes here for whatever is read next from the same
    // stream.
    EXPECT_EQ(s.Remaining(), 0);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.fSpare_colours, list.fSpare_colours);
    EXPECT_EQ(back.Line(1)->fData.conc_line, u"a <b>dog</b> cat sat");
    EXPECT_EQ(back.Line(1)->fData.sw_number, 1);
    EXPECT_EQ(back.FattestHit(), 5);
    // Saving the copy again and comparing bytes also covers the saved fields that have no check of
    // their own.
    EXPECT_EQ(saved(back), bytes);
}

TEST(ConcordanceList, ShortStreamsFailCleanly) {
    TConcordanceList list(nullptr, 0, 0);
    add(list, line(1, 0, 3));
    const std::vector<uint8_t> bytes = saved(list);
    // A fresh list for each cut keeps what a failed read left behind out of the next one.
    ForEachTruncation(bytes, [&](const std::vector<uint8_t>& cut) {
        TConcordanceList back(nullptr, 0, 0);
        TVMMemoryStream s(cut);
        EXPECT_FALSE(back.ReadFromStream(s));
    });
}

TEST(ConcordanceList, LinesWithoutPercentagesGetOneFromTheirWordNumber) {
    TConcordanceList list(nullptr, 0, 0);
    // The line goes in with has_percent 0 and comes back with 1. Its word number is 40, but with
    // no text length to measure it against the value is 0.01.
    add(list, line(1, 0, 3, false));
    const std::vector<uint8_t> bytes = saved(list);
    TConcordanceList back(nullptr, 0, 0);
    TVMMemoryStream s(bytes);
    ASSERT_TRUE(back.ReadFromStream(s));
    // No source-file list: the text's words are not known.
    EXPECT_EQ(back.Line(0)->fData.has_percent, 1);
    EXPECT_FLOAT_EQ(back.Line(0)->fData.percent_of_file, 0.01f);
}

TEST(ConcordanceList, MergedLinesAreMarkedForeign) {
    TConcordanceList mine(nullptr, 0, 0);
    TConcordanceList other(nullptr, 0, 0);
    add(mine, line(1, 0, 3));
    add(other, line(2, 1, 9));
    add(other, line(1, 0, 3));
    // The lines are moved, not copied, so the other list ends up empty. The offset 0x1FFFFFFF is
    // added to their file and search word numbers, which keeps them apart from this list's own
    // numbers.
    ASSERT_TRUE(mine.MergeWith(other));
    EXPECT_EQ(other.Count(), 0);
    ASSERT_EQ(mine.Count(), 3);
    EXPECT_EQ(mine.Line(0)->fData.filenum_1_based_original, 1);
    EXPECT_EQ(mine.Line(1)->fData.filenum_1_based_original, 2 + 0x1FFFFFFF);
    EXPECT_EQ(mine.Line(1)->fData.sw_number, 1 + 0x1FFFFFFF);
    // Search words count from 0, so the bare offset is already a foreign number: it is word 0 of
    // the other list.
    EXPECT_EQ(mine.Line(2)->fData.sw_number, 0x1FFFFFFF);
    EXPECT_EQ(mine.FattestHit(), 9);
    EXPECT_NE(mine.ModifiedState() & TConcordanceList::kModifiedMerged, 0);
    // A merge empties the list it takes from, so a list is refused as its own source.
    EXPECT_FALSE(mine.MergeWith(mine));
}

TEST(ConcordanceList, MergedLinesAreRenumberedByTheirMergeNumber) {
    TConcordanceList mine(nullptr, 0, 0);
    TConcordanceList other(nullptr, 0, 0);
    add(mine, line(1, 0, 3));
    // The other's lines, numbered for the merge 1 to 3 (its texts and words).
    for (int32_t n = 1; n <= 3; ++n) {
        TQuindleEntryRec r = line(n, n - 1, 3);
        r.merge_num = n;
        add(other, std::move(r));
    }
    ASSERT_TRUE(mine.MergeWith(other));
    // Records out of order: each line is found by its number, not by its place.
    TConcEntryMergeRecList records;
    records.Add({3, u"/t/lost.txt", u"cat"});
    records.Add({2, u"/t/b.txt", u"dog"});
    records.Add({1, u"/t/a.txt", u"cat"});
    // Texts count from 1, so 0 means the text is not in the merged file list. Words count from 0,
    // which is why the lookup below needs -1 for a word that is gone.
    const auto text = [](const std::u16string& name) {
        return name == u"/t/a.txt" ? 1 : name == u"/t/b.txt" ? 2 : 0;
    };
    const auto word = [](const std::u16string& w) {
        return w == u"cat" ? 0 : w == u"dog" ? 1 : -1;
    };
    // The line whose text the merged file list lost is dropped.
    EXPECT_EQ(mine.RenumberMergedLines(records, text, word), 1);
    ASSERT_EQ(mine.Count(), 3);
    // The first pair is this list's own line, which is not foreign and keeps its numbers. Merge
    // number 1 gives a.txt and cat, so {1, 0}; number 2 gives b.txt and dog, so {2, 1}; number 3
    // is the dropped line.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 0}, {1, 0}, {2, 1}};
    for (int32_t i = 0; i < mine.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mine.Line(i)->fData.filenum_1_based_original,
                  expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(mine.Line(i)->fData.sw_number, expected[static_cast<size_t>(i)].second);
        EXPECT_FALSE(TConcordanceList::IsForeignLine(mine.Line(i)->fData));
    }
    // A foreign line without a record, or whose search word is gone, is dropped too.
    TConcordanceList more(nullptr, 0, 0);
    TQuindleEntryRec stray = line(1, 0, 3);
    // No record carries the number 9.
    stray.merge_num = 9;
    add(more, std::move(stray));
    TQuindleEntryRec noWord = line(1, 0, 3);
    noWord.merge_num = 4;
    add(more, std::move(noWord));
    // The text of record 4 is known, but the lookup answers -1 for bird, and that alone drops the
    // line.
    records.Add({4, u"/t/a.txt", u"bird"});
    ASSERT_TRUE(mine.MergeWith(more));
    EXPECT_EQ(mine.RenumberMergedLines(records, text, word), 2);
    EXPECT_EQ(mine.Count(), 3);
}

}  // namespace
