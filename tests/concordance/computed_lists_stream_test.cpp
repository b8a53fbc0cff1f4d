// The streams of the collocate, patterns and cluster lists: round trips, older
// versions, and truncated streams that fail cleanly.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "concordance/collocate_list.h"
#include "concordance/conc_cluster_list.h"
#include "concordance/patterns_list.h"
#include "platform/list_framework/vm_pointer_string.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

namespace {

// What a computed list needs around it: the environment, built first and destroyed last, and the
// concordance that the list is given as its parent.
struct TFamily {
    TEnvironmentGuard env;
    TVMEldestSister conc{nullptr, &EntryClassOf<TVMBaseListObject>, 0, kListTypeConcordance, 0};
};

template <typename TList>
std::vector<uint8_t> bytesOf(TList& l) {
    TVMMemoryStream s;
    EXPECT_TRUE(l.SaveToStream(s));
    return s.Data();
}

// Reads each proper prefix of a good stream, from no bytes up to one short, and expects failure.
// TList needs the (nullptr, &conc, 0) constructor.
template <typename TList>
void expectEveryTruncationFails(TVMEldestSister& conc, const std::vector<uint8_t>& bytes) {
    for (size_t n = 0; n < bytes.size(); ++n) {
        // A new list for each cut, so rows left from the previous attempt can't play a part.
        TList cut(nullptr, &conc, 0);
        TVMMemoryStream c(std::vector<uint8_t>(bytes.begin(), bytes.begin() + n));
        EXPECT_FALSE(cut.ReadFromStream(c)) << n;
    }
}

// Call it after ComputeLeftAndRightSpan: the totals are split at l.LeftSpan(), and freqs should
// have one count per position, such as five for a span of 2 and 2.
std::unique_ptr<TCollocateEntry> collocate(TCollocateList& l, const std::u16string& w,
                                           std::vector<int32_t> freqs, int32_t texts) {
    auto e = std::make_unique<TCollocateEntry>(&l);
    e->word = w;
    e->search_word = u"Cat";
    e->freqs = std::move(freqs);
    e->data.n_texts = texts;
    e->ComputeTotals(l.LeftSpan());
    return e;
}

TEST(CollocateListStream, RowsSettingsAndStatisticsRoundTrip) {
    TFamily f;
    TCollocateList l(nullptr, &f.conc, 0);
    l.ComputeLeftAndRightSpan(2, 2);
    // Positions run L2, L1, node, R1, R2, so this row has left 3, right 1 and total 4; the next
    // has total 6.
    l.Add(collocate(l, u"the", {0, 3, 0, 1, 0}, 2));
    l.Add(collocate(l, u"sat", {0, 0, 0, 4, 2}, 1));
    l.Row(0)->prefix = u"<b>";
    // 12.5 has an exact float form, so it can be compared with == after the round trip.
    l.Row(0)->data.relationships[4] = 12.5f;
    // Only the second row gets joined counts, so one stream covers rows with and without them.
    l.Row(1)->lemma_freqs = {0, 0, 0, 5, 2};
    l.CollocateSettings.saved_relationships_computed = true;
    l.CollocateSettings.current_has_set_column = true;  // the Set heading is there
    const std::vector<uint8_t> bytes = bytesOf(l);
    // Has to come after bytesOf: this is the version number the list carries once it has been
    // saved.
    EXPECT_EQ(l.GetVersionNumber(), TCollocateList::kMinVersionWritten);

    TCollocateList back(nullptr, &f.conc, 0);
    TVMMemoryStream s(bytes);
    ASSERT_TRUE(back.ReadFromStream(s)) << back.LastError();
    // A reader that stopped early would still return true; this shows that it used up the stream.
    EXPECT_EQ(s.Remaining(), 0);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.CollocateSettings, l.CollocateSettings);
    EXPECT_EQ(back.Row(0)->prefix, u"<b>");
    EXPECT_EQ(back.Row(0)->search_word, u"Cat");
    EXPECT_EQ(back.Row(0)->data.total, 4);
    EXPECT_EQ(back.Row(0)->data.left_total, 3);
    EXPECT_EQ(back.Row(0)->data.right_total, 1);
    EXPECT_EQ(back.Row(0)->data.relationships[4], 12.5f);
    EXPECT_EQ(back.Row(1)->lemma_freqs, l.Row(1)->lemma_freqs);
    EXPECT_EQ(back.SmallestTotal(), 4);
    // The largest is 6, the row's own total, although its joined counts add up to 7.
    EXPECT_EQ(back.LargestTotal(), 6);
    EXPECT_TRUE(back.RelationshipsPresent());
    // Saving again must give identical bytes, which also covers fields not compared above.
    EXPECT_EQ(bytesOf(back), bytes);

    expectEveryTruncationFails<TCollocateList>(f.conc, bytes);
}

TEST(CollocateListStream, OlderRowForms) {
    TFamily f;
    TCollocateList l(nullptr, &f.conc, 0);
    // Old rows store a number instead of the search word. 1 resolves to "dog"; any other number
    // gives "?".
    l.SearchWordOfIndex = [](int32_t i) { return i == 1 ? u"dog" : u"?"; };

    // Version 10: the 20-byte record, the word, the frequencies and, with search words
    // stored, the search word's index.
    for (uint8_t stored : {0, 1, 3}) {
        SCOPED_TRACE(stored);
        // A global that decides how many numbers end an old row: none for 0, one for 1, two for 3.
        // The reader must be given the value the row was written with.
        Collocate_globals::search_words_stored = stored;
        l.SetVersionNumber(10);
        TVMMemoryStream s;
        // One float and four 32-bit integers make up the 20 bytes; the first integer is the total.
        s.WriteSingle(2.5f);
        for (int32_t v : {3, 1, 2, 2}) s.WriteInt32(v);
        My_filestreamu::WriteUnknownLengthPointer(s, u"old", true);
        // A count of 2, then the two frequencies 1 and 2.
        s.WriteInt32(2);
        s.WriteInt32(1);
        s.WriteInt32(2);
        if (stored >= 1) s.WriteInt32(1);
        if (stored >= 3) s.WriteInt32(0);
        // Writing leaves the position at the end, so go back before reading.
        s.Seek(0);
        TCollocateEntry e(&l);
        ASSERT_TRUE(e.ReadFromStream(s));
        EXPECT_EQ(s.Remaining(), 0);
        EXPECT_EQ(e.word, u"old");
        EXPECT_EQ(e.data.total, 3);
        EXPECT_EQ(e.data.n_texts, 2);
        EXPECT_EQ(e.freqs, (std::vector<int32_t>{1, 2}));
        // With nothing stored there is no index to read, and the word comes out as the lookup's
        // "?".
        EXPECT_EQ(e.search_word, stored ? u"dog" : u"?");
    }
    Collocate_globals::search_words_stored = 3;

    // Version 12: no lemma totals or statistics; the search word text follows.
    l.SetVersionNumber(12);
    TVMMemoryStream s;
    s.WriteSingle(0);
    // Six integers here against four in version 10. Four strings follow, the last being the search
    // word itself, so no lookup is needed.
    for (int32_t v : {0, 5, 0, 5, 1, 0}) s.WriteInt32(v);
    for (const char16_t* t : {u"w", u"", u"", u"Sw"})
        My_filestreamu::WriteUnknownLengthPointer(s, t, true);
    // One frequency, of 5.
    s.WriteInt32(1);
    s.WriteInt32(5);
    s.Seek(0);
    TCollocateEntry e(&l);
    ASSERT_TRUE(e.ReadFromStream(s));
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_EQ(e.search_word, u"Sw");
    EXPECT_EQ(e.data.total, 5);
    EXPECT_TRUE(e.lemma_freqs.empty());

    // A frequency count beyond the bytes left fails and leaves the row as it was.
    TVMMemoryStream bad;
    bad.WriteSingle(0);
    for (int32_t v : {0, 5, 0, 5, 1, 0}) bad.WriteInt32(v);
    for (const char16_t* t : {u"x", u"", u"", u""})
        My_filestreamu::WriteUnknownLengthPointer(bad, t, true);
    // Claims 90 frequencies with no bytes behind them. By then the reader has passed the word "x",
    // yet the row must still hold "w", so a failed read mustn't leave half a row.
    bad.WriteInt32(90);
    bad.Seek(0);
    EXPECT_FALSE(e.ReadFromStream(bad));
    EXPECT_EQ(e.word, u"w");
}

TEST(CollocateListStream, OldSingleStatisticMovesToItsSlot) {
    TFamily f;
    TCollocateList l(nullptr, &f.conc, 0);
    l.ComputeLeftAndRightSpan(1, 1);
    l.Add(collocate(l, u"a", {1, 0, 0}, 1));
    l.Row(0)->data.single_statistic = 3.25f;
    // Marks the rows as holding one statistic in single_statistic, not a set in relationships.
    l.CollocateSettings.saved_relations_computed_before21_04_16 = true;
    const std::vector<uint8_t> bytes = bytesOf(l);

    TCollocateList back(nullptr, &f.conc, 0);
    // The stream doesn't say which statistic the single value was, so the slot must be set before
    // reading. With 6, the 3.25 lands in relationships[6].
    back.old_statistic_number = 6;
    TVMMemoryStream s(bytes);
    ASSERT_TRUE(back.ReadFromStream(s));
    EXPECT_EQ(back.Row(0)->data.relationships[6], 3.25f);
    // The read also brings the settings up to the newer form and makes a statistic's column
    // visible.
    EXPECT_TRUE(back.CollocateSettings.saved_relationships_computed);
    EXPECT_TRUE(back.GridHeadings().OfTrueColumn(9)->visible);
}

TEST(PatternsListStream, RowsRoundTripAndVersion10HasNoSearchWordNumber) {
    TFamily f;
    TPatternsList l(nullptr, &f.conc, 0);
    TPatternEntryRec r;
    r.freqs[4] = 2;
    r.words[4] = u"a";
    r.freqs[5] = 3;
    r.words[5] = u"cat";
    r.sw_number = 1;
    l.Add(std::make_unique<TPatternEntry>(&l, r));
    // The record is reused, so the second row differs only in slot 4. The first must keep its own
    // "a", which is checked after reading.
    r.freqs[4] = 1;
    r.words[4] = u"the";
    l.Add(std::make_unique<TPatternEntry>(&l, r));
    const std::vector<uint8_t> bytes = bytesOf(l);

    TPatternsList back(nullptr, &f.conc, 0);
    TVMMemoryStream s(bytes);
    ASSERT_TRUE(back.ReadFromStream(s));
    EXPECT_EQ(s.Remaining(), 0);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.PatternData(0).words[4], u"a");
    EXPECT_EQ(back.PatternData(1), l.PatternData(1));
    // The smallest is 1, from the second row's slot 4; the empty slots, which hold 0, don't count.
    EXPECT_EQ(back.SmallestFrequency(), 1);
    EXPECT_EQ(back.LargestFrequency(), 3);
    EXPECT_EQ(bytesOf(back), bytes);
    expectEveryTruncationFails<TPatternsList>(f.conc, bytes);

    // A row takes its version from its list, so this must be set before the entry reads.
    l.SetVersionNumber(10);
    TVMMemoryStream old;
    // Eleven counts and then eleven strings make up the whole old row; the search word number
    // stays 0.
    for (int32_t i = 0; i < 11; ++i) old.WriteInt32(i);
    for (int32_t i = 0; i < 11; ++i) My_filestreamu::WriteUnknownLengthPointer(old, u"w", true);
    old.Seek(0);
    TPatternEntry e(&l);
    ASSERT_TRUE(e.ReadFromStream(old));
    EXPECT_EQ(old.Remaining(), 0);
    EXPECT_EQ(e.data.freqs[10], 10);
    EXPECT_EQ(e.data.sw_number, 0);
}

TEST(ClusterListStream, RowBytesRoundTripAndTruncations) {
    TFamily f;
    TConcordanceClusterList l(nullptr, &f.conc, 0);
    l.Add(
        std::make_unique<TConcordanceClusterEntry>(&l, TClusterEntryRec{2, 2, u"ab", u"ab c\t1"}));

    // One row alone: frequency, text, length, related text.
    TVMMemoryStream row;
    ASSERT_TRUE(l.Row(0)->SaveToStream(row));
    // Integers are four bytes, low byte first, and string lengths count UTF-16 units: "ab" has 2,
    // "ab c\t1" has 6 with its space and tab. That makes 32 bytes.
    std::vector<uint8_t> golden = {2, 0, 0, 0, 2,   0, 0,   0, 'a', 0, 'b', 0, 2,    0, 0,   0,
                                   6, 0, 0, 0, 'a', 0, 'b', 0, ' ', 0, 'c', 0, '\t', 0, '1', 0};
    EXPECT_EQ(row.Data(), golden);

    const std::vector<uint8_t> bytes = bytesOf(l);
    TConcordanceClusterList back(nullptr, &f.conc, 0);
    TVMMemoryStream s(bytes);
    ASSERT_TRUE(back.ReadFromStream(s));
    EXPECT_EQ(back.ClusterData(0), l.ClusterData(0));
    EXPECT_EQ(bytesOf(back), bytes);
    expectEveryTruncationFails<TConcordanceClusterList>(f.conc, bytes);
}

TEST(ClusterListStream, OldFormsGetLengthsAndTabbedRelatedTexts) {
    TFamily f;
    TConcordanceClusterList l(nullptr, &f.conc, 0);
    l.SetVersionNumber(10);
    TVMMemoryStream s;
    s.WriteInt32(4);
    My_filestreamu::WriteUnknownLengthPointer(s, u"the big dog", true);
    s.Seek(0);
    TConcordanceClusterEntry e(&l);
    ASSERT_TRUE(e.ReadFromStream(s));
    EXPECT_EQ(e.data.frequency, 4);
    // The old row has just a frequency and a text, so the length stays 0 until SetClusterLengths
    // counts the words, 3 here.
    EXPECT_EQ(e.data.cluster_length, 0);
    // The entry that was read isn't in the list, so its data is added as a row for
    // SetClusterLengths to reach.
    l.Add(std::make_unique<TConcordanceClusterEntry>(&l, e.data));
    l.SetClusterLengths();
    EXPECT_EQ(l.Row(0)->data.cluster_length, 3);

    struct Case {
        const char16_t* stored;
        const char16_t* rewritten;
    };
    // A number in brackets ending a comma-separated part becomes a tab and the number, and a space
    // before the bracket goes. Text already in the tabbed form, or without a number in the
    // brackets, is left alone, so rewriting twice does no harm.
    for (const Case& c : {Case{u"big dog(3)", u"big dog\t3"},
                          Case{u"big dog (3),dog ran(12)", u"big dog\t3,dog ran\t12"},
                          Case{u"big dog\t3", u"big dog\t3"},
                          Case{u"no number(x)", u"no number(x)"}, Case{u"", u""}}) {
        SCOPED_TRACE(U16ToUtf8(c.stored));
        EXPECT_EQ(TConcordanceClusterList::RelatedRewritten(c.stored), c.rewritten);
    }
    // The way back for display: tabs become brackets again, without the space some old texts had
    // before them.
    EXPECT_EQ(TConcordanceClusterList::RelatedAsShown(u"big dog\t3,dog ran\t12"),
              u"big dog(3),dog ran(12)");
}

}  // namespace
