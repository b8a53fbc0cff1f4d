// TDetailedConsistencyList: the most frequent column, the stream (round trip, the old
// row form without tokens, a settings count that disagrees with the rows), and the
// relations list.
#include "wordlist_stuff/detailed_consistency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/bytes.h"

namespace {

// The lists that are filled and the lists that are read into both start here, so a difference
// between them comes from the stream and not from the constructor arguments.
std::unique_ptr<TDetailedConsistencyList> newList() {
    return std::make_unique<TDetailedConsistencyList>(
        nullptr, &EntryClassOf<TDetailedConsistencyEntry>, 7, 4);
}

// Gives the row one frequency per word list and counts the lists that have the word: {3, 0} gives
// 1, {10, 10} gives 2. The entry is filled before it moves into the list, since e is empty
// afterwards.
void addRow(TDetailedConsistencyList& l, const char16_t* w, std::vector<int32_t> freqs) {
    auto e = std::make_unique<TDetailedConsistencyEntry>(&l);
    e->data.w = w;
    e->data.freqs = std::move(freqs);
    for (int32_t f : e->data.freqs)
        if (f > 0) ++e->data.n_wlist_files;
    l.Add(std::move(e));
}

// Two word lists, two rows, one pair.
std::unique_ptr<TDetailedConsistencyList> filledList() {
    auto l = newList();
    l->SetWordlistCount(2);
    l->DetConsistSettings.Set(TDetConsistSettings::kMinLists, 1);
    addRow(*l, u"cat", {3, 0});
    addRow(*l, u"the", {10, 10});
    l->tokens = {100, 200};
    // With column totals of 0 there are no shares to compare, so FinalUpdate goes by the plain
    // frequencies. A test that wants shares computes the totals and calls FinalUpdate again.
    l->Column_totals.assign(2, 0);
    l->FinalUpdate(2);
    // SetUp comes before Pair, as it makes the pairs: two word lists give one, (0, 1).
    l->Relations().SetUp(2);
    auto& r = l->Relations().Pair(0, 1)->dcr_data;
    r.word_type_matches = 1;
    r.file1_Total = 2;
    r.file2_total = 1;
    r.file1_name = u"a.lst";
    r.file2_name = u"b.lst";
    r.relation = 0.6667f;
    return l;
}

// Uses EXPECT because ASSERT cannot return from a function that gives back a value; after a failed
// save the test goes on with the bytes written so far.
std::vector<uint8_t> saved(TDetailedConsistencyList& l) {
    TVMMemoryStream s;
    EXPECT_TRUE(l.SaveToStream(s)) << l.LastError();
    return s.Data();
}

// Reads from a fresh stream at its start and hands the result back, so that tests with cut or
// patched bytes can expect a failure.
bool readBack(TDetailedConsistencyList& l, const std::vector<uint8_t>& b) {
    TVMMemoryStream s(b);
    return l.ReadFromStream(s);
}

}  // namespace

TEST(DetailedConsistencyList, TheMostFrequentColumnIsTheFirstOfATieAndTheTotalIsTheSum) {
    auto l = filledList();
    EXPECT_EQ(l->DetailedConsistencyData(1).most_frequent_column, 0);  // 10 and 10
    EXPECT_EQ(l->DetailedConsistencyData(1).row_total, 20);
    EXPECT_EQ(l->DetailedConsistencyData(0).most_frequent_column, 0);
    // With column totals the shares decide: 3 of 13 against 0 of 10; 10 of 13 against 10 of 10.
    l->ComputeColumnTotals(0);
    // The run inside filledList had no totals to work with, so the columns are worked out again
    // here.
    l->FinalUpdate(2);
    EXPECT_EQ(l->DetailedConsistencyData(1).most_frequent_column, 1);
    // The total stays the plain sum 10 + 10, even though shares now choose the column.
    EXPECT_EQ(l->NumericalData(TDetailedConsistencyList::kColTotal, 1), 20);
    EXPECT_EQ(l->NumericalData(TDetailedConsistencyList::kColLists, 0), 1);
    // The word lists have their columns from kFirstListColumn on, so + 1 is the second list.
    EXPECT_EQ(l->NumericalData(TDetailedConsistencyList::kFirstListColumn + 1, 1), 10);
}

TEST(DetailedConsistencyList, RowsSettingsTokensAndRelationsRoundTrip) {
    auto l = filledList();
    const std::vector<uint8_t> b = saved(*l);
    // Golden bytes: the count first; the row "the" as its 16 bytes and two frequencies.
    ASSERT_GE(b.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 4), (std::vector<uint8_t>{2, 0, 0, 0}));
    // Little-endian 32-bit values: the third is the 2 lists that have the word, the fourth the row
    // total 20, and the frequencies 10 and 10 follow.
    const std::vector<uint8_t> row = {0,  0, 0, 0, 0,  0, 0, 0, 2,  0, 0, 0,
                                      20, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0};
    EXPECT_NE(std::search(b.begin(), b.end(), row.begin(), row.end()), b.end());
    auto r = newList();
    ASSERT_TRUE(readBack(*r, b)) << r->LastError();
    ASSERT_EQ(r->Count(), 2);
    EXPECT_EQ(r->WordlistCount(), 2);
    EXPECT_EQ(r->MinWordlists(), 1);
    EXPECT_EQ(U16ToUtf8(r->DetailedConsistencyData(1).w.Str()), "the");
    EXPECT_EQ(r->DetailedConsistencyData(1).freqs, (std::vector<int32_t>{10, 10}));
    EXPECT_EQ(r->tokens, (std::vector<int32_t>{100, 200}));
    EXPECT_EQ(r->highest_single_freq, 10);
    ASSERT_EQ(r->Relations().Count(), 1);
    const auto& rel = r->Relations().Pair(0, 1)->dcr_data;
    EXPECT_EQ(rel.word_type_matches, 1);
    EXPECT_FLOAT_EQ(rel.relation, 0.6667f);
    EXPECT_EQ(U16ToUtf8(rel.file2_name), "b.lst");
    // Saving the list just read must give the same bytes, which also catches a stored field that
    // the checks above do not name.
    EXPECT_EQ(saved(*r), b);

    // Cut anywhere, the stream fails cleanly.
    ForEachTruncation(b, [&](const std::vector<uint8_t>& bytes) {
        // A new list for each cut keeps what one failed read left behind out of the next.
        auto cut = newList();
        EXPECT_FALSE(readBack(*cut, bytes));
    });
}

TEST(DetailedConsistencyList, ASettingsCountThatDisagreesWithTheRowsFails) {
    auto l = filledList();
    std::vector<uint8_t> b = saved(*l);
    // After the rows: 56 bytes of settings (the count first), 2 tokens, the relations.
    TVMMemoryStream rs;
    ASSERT_TRUE(l->Relations().SaveToStream(rs));
    // Counted back from the end, because the rows before the settings vary in length. The
    // relations are saved on their own above just to learn their size.
    const size_t at = b.size() - rs.Data().size() - 2 * 4 - 56;
    int32_t count;
    std::memcpy(&count, b.data() + at, 4);
    // Makes sure the offset really hits the count; patching other bytes could make the read fail
    // for the wrong reason.
    ASSERT_EQ(count, 2);
    const int32_t three = 3;
    std::memcpy(b.data() + at, &three, 4);
    auto r = newList();
    EXPECT_FALSE(readBack(*r, b));
    EXPECT_NE(r->LastError().find("word lists"), std::string::npos);
    // The rows come before the settings in the stream, so a read that fails at the count must not
    // leave them in the list.
    EXPECT_EQ(r->Count(), 0);
}

TEST(DetailedConsistencyList, AVersion21StreamHasNoTokens) {
    // Version 21: the count, the list with rows in the old 16-byte form, the settings,
    // then straight to the relations.
    auto l = filledList();
    TVMMemoryStream s;
    s.WriteInt32(2);
    // The version has to be set before the save, as it decides the row form that is written.
    l->SetVersionNumber(21);
    // The qualified call runs the base class's save alone, so the parts around it can be written
    // by hand in the old order.
    ASSERT_TRUE(l->TVMEldestSister::SaveToStream(s));
    s.WriteBytes(l->DetConsistSettings.bytes.data(), TDetConsistSettings::kStoredSize);
    ASSERT_TRUE(l->Relations().SaveToStream(s));
    auto r = newList();
    ASSERT_TRUE(readBack(*r, s.Data())) << r->LastError();
    EXPECT_EQ(r->GetVersionNumber(), 21);
    // The stream has no tokens, yet the vector still gets one 0 per word list, so its size matches
    // the number of lists.
    EXPECT_EQ(r->tokens, (std::vector<int32_t>{0, 0}));
    ASSERT_EQ(r->Count(), 2);
    EXPECT_FALSE(r->DetailedConsistencyData(0).is_current_grid_row);
    EXPECT_EQ(r->DetailedConsistencyData(1).freqs, (std::vector<int32_t>{10, 10}));
    EXPECT_EQ(r->Relations().Pair(0, 1)->dcr_data.word_type_matches, 1);
}
