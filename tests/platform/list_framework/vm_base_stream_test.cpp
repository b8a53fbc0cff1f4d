/*
 * Saves small lists to memory, reads them back and compares rows, joins and raw bytes. writeList
 * and readList are the two halves of one format and must pass through its parts in the same order.
 * The damage cases patch those bytes at computed offsets, so a change of layout has to be followed
 * there too. The last tests take the string form, the sort block and the stored count one at a
 * time.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/runtime/globals.h"
#include "support/bytes.h"
#include "test_word_list.h"

namespace {
using Bytes = std::vector<uint8_t>;
using Words = std::vector<std::u16string>;
// Written after the rows; if it is the next number after reading, the reader took neither too much
// nor too little.
constexpr int32_t kSentinel = 0x5A5A5A5A;

// The list stream as the program's lists write it: base part, sort block (at least one
// level, saved order set), Unicode byte, spare byte, rows; then a sentinel.
Bytes writeList(TTestList& l) {
    TVMMemoryStream s;
    // ASSERT cannot be used in a function that returns a value, so a failed save is recorded and
    // writing goes on.
    EXPECT_TRUE(l.SaveToStream(s)) << l.LastError();
    // This changes the caller's list as well as the bytes, since the settings are altered in
    // place.
    l.SortSettings().level_count = std::max(l.SortSettings().level_count, 1);
    l.SortSettings().saved_order = true;
    l.SaveSortSettingsToStream(s);
    s.WriteBool(l.IsTextFormatUnicode());
    s.WriteByte(0);
    EXPECT_TRUE(l.SaveEntriesToStream(s)) << l.LastError();
    s.WriteInt32(kSentinel);
    return s.Data();
}

bool readList(TTestList& l, TVMStream& s) {
    if (!l.ReadFromStream(s)) return false;
    // The base part reports trouble by returning false, these reads by throwing; both end as
    // false. Only stream errors are caught, so damage in the sort block must arrive as one.
    try {
        l.ReadSortSettingsFromStream(s);
        // Has to be set before the rows are read, because each row asks the list how wide its
        // characters are.
        l.SetUnicode(s.ReadBool());
        s.ReadByte();
    } catch (const EStreamError&) {
        return false;
    }
    return l.ReadEntriesFromStream(s);
}

// alpha: deleted, a category; beta: not for saving; gamma: heads "gammas" (which only
// gamma holds); delta: a prefix. Sorted alphabetically.
void makeSample(TTestList& l) {
    l.SetVersionNumber(5);
    l.AddRow(u"gamma", 30, 3);
    l.AddRow(u"beta", 20, 2);
    l.AddRow(u"alpha", 10, 1);
    l.AddRow(u"gammas", 4, 1);
    l.AddRow(u"delta", 40, 4);
    // Rows still stand in the order of adding here, so 4 is delta, and the join below puts gammas,
    // row 3, under gamma, row 0.
    l.Row(4)->prefix = u"<n>";
    l.Join(0, 3);
    l.Zap(kZapJoinedElsewhere);
    l.DoAlphabeticalAscendingSort();  // alpha beta delta gamma
    // From here on the numbers mean sorted positions: 0 is alpha and 1 is beta. Sorting after
    // these calls would need other numbers in them.
    l.SetDeleted(0, true);
    l.SetACategoryAndColour(0, TTestList::kSetCol, u"x", 0x00FF00);
    l.SetNotForSaving(1, true);
    l.StoredListInfo().SetHasAffixes(true);
}
}  // namespace

TEST(BaseListStream, RoundTripLeavesOutRowsNotForSavingAndReadsTheStoredCount) {
    TTestList out;
    makeSample(out);
    const Bytes bytes = writeList(out);
    int32_t storedCount;
    // The entry count sits at byte 20. Five rows were added, gammas went under gamma and beta is
    // not saved, which leaves 3.
    std::memcpy(&storedCount, bytes.data() + 20, 4);
    EXPECT_EQ(storedCount, 3);
    EXPECT_EQ(out.StoredListInfo().NotSavedCount(), 1);

    TTestList in;
    // Must be gone after reading, which replaces the rows instead of adding to them.
    in.AddRow(u"old row", 1);
    TVMMemoryStream s(bytes);
    ASSERT_TRUE(readList(in, s)) << in.LastError();
    EXPECT_EQ(s.ReadInt32(), kSentinel);  // exactly the stored count was read
    EXPECT_EQ(in.Words(), (Words{u"alpha", u"delta", u"gamma"}));
    EXPECT_EQ(in.GetVersionNumber(), 5);
    EXPECT_TRUE(in.StoredListInfo().HasAffixes());
    EXPECT_TRUE(in.GetDeleted(0));
    EXPECT_EQ(in.GetACategoryString(0, TTestList::kSetCol), u"x");
    EXPECT_EQ(in.GetACategoryColour(0, TTestList::kSetCol), 0x00FF00u);
    EXPECT_EQ(in.Row(1)->prefix.Str(), u"<n>");
    EXPECT_EQ(in.Row(1)->freq, 40);
    ASSERT_EQ(in.GetJoinCount(2), 1);
    EXPECT_EQ(in.JoinedWordData(2)[0]->MainWordOnly(), u"gammas");
    // Three rows and the joined gammas, which is counted here but not by Count.
    EXPECT_EQ(in.TotalRowCount(), 4);
    // Filling the list from a stream does not count as an edit.
    EXPECT_EQ(in.ModifiedState(), 0);
    // Saved in word order: finds bisect at once.
    EXPECT_TRUE(in.IsInWordOrder());
    EXPECT_EQ(in.Find_WordStr(u"delta", true), 1);

    // The joined form becomes a row again on unjoining.
    EXPECT_EQ(in.UnJoin(2), 1);
    EXPECT_EQ(in.Count(), 4);
}

TEST(BaseListStream, EightBitListsKeepBytesAndWriteQuestionMarksAboveThem) {
    TTestList out;
    out.SetUnicode(false);
    out.AddRow(u"caf\u00e9", 1);
    // U+0101 does not fit into one byte and is lost as a question mark, while U+00E9 does fit and
    // comes back.
    out.AddRow(u"\u0101b", 2);
    const Bytes bytes = writeList(out);

    TTestList in;
    TVMMemoryStream s(bytes);
    ASSERT_TRUE(readList(in, s)) << in.LastError();
    EXPECT_FALSE(in.IsTextFormatUnicode());
    EXPECT_EQ(in.Words(), (Words{u"caf\u00e9", u"?b"}));
}

TEST(BaseListStream, GoldenBaseBytes) {
    TTestList l;
    // Without headings the expected bytes stay short, as the heading count is then zero.
    l.ClearGridHeadings();
    l.SetVersionNumber(5);
    l.AddRow(u"a", 1);
    TVMMemoryStream s;
    ASSERT_TRUE(l.SaveToStream(s));
    // Fixed bytes catch a change made alike in writer and reader, which a round trip would miss.
    // The version 5 stands at byte 4 and the single entry at byte 20.
    const Bytes expected = {0x56, 0x4d, 0x42, 0x4c, 5, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 6, 4,
                            0,    1,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(s.Data(), expected);
}

TEST(BaseListStream, EveryTruncationAndDamageReadsAsFalse) {
    TTestList out;
    makeSample(out);
    const Bytes bytes = writeList(out);
    // A cut inside the sentinel would still leave the whole list readable, and the expected false
    // would not come.
    const size_t end = bytes.size() - 4;  // without the sentinel
    ForEachTruncation(Truncated(bytes, end), [&](const std::vector<uint8_t>& cut) {
        TTestList in;
        TVMBorrowedStream s(cut.data(), cut.size());
        EXPECT_FALSE(readList(in, s));
    });

    struct Case {
        const char* name;
        size_t at;
        std::vector<uint8_t> put;
    };
    TVMMemoryStream basePart;
    ASSERT_TRUE(out.SaveToStream(basePart));
    const size_t block = basePart.Data().size();  // where the sort block starts
    // The sort block takes 104 bytes, followed by the Unicode byte and the spare byte.
    const size_t rows = block + 104 + 2;          // where the first row starts
    // The first row is alpha: 8 bytes of numbers, 4 + 2 * 5 for the word, and 4 each for the empty
    // prefix and suffix, so the flag stands 30 bytes into the row. Numbers are little-endian,
    // which makes the last length 0x01000000 characters.
    const Case cases[] = {
        {"mark", 0, {'X'}},
        {"negative version", 4, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"entry count beyond the file", 20, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"negative entry count", 20, {0x00, 0x00, 0x00, 0x80}},
        {"heading count beyond the file", 32, {0x00, 0x00, 0x00, 0x10}},
        {"sort level count", block + 12, {4}},
        {"private-data flag", rows + 8 + (4 + 2 * 5) + 4 + 4, {2}},
        {"string length below -1", rows + 8, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"string longer than the file", rows + 8, {0x00, 0x00, 0x00, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = bytes;
        // Guards the copy below against writing past the end if an offset no longer fits the
        // format.
        ASSERT_LE(c.at + c.put.size(), bad.size());
        std::copy(c.put.begin(), c.put.end(), bad.begin() + static_cast<ptrdiff_t>(c.at));
        TTestList in;
        TVMMemoryStream s(bad);
        EXPECT_FALSE(readList(in, s));
    }
}

TEST(BaseListStream, ReadingStopsWhenCancelled) {
    TTestList out;
    makeSample(out);
    const Bytes bytes = writeList(out);
    TTestList in;
    TVMMemoryStream s(bytes);
    My_types_mini::global_cancel_state = 2;
    EXPECT_FALSE(readList(in, s));
    // The state is global, so it must be put back or later reads in the same process would stop
    // too. The check before it is an EXPECT, which lets a failure still reach this line.
    My_types_mini::global_cancel_state = 0;
    EXPECT_EQ(in.Count(), 0);
}

TEST(RowStrings, UnknownLengthPointerForms) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool unicode;
        bool ok;
        std::u16string text;
        bool absent;
    };
    // The length in front counts characters, not bytes, so 2 is followed by four bytes in UTF-16.
    // Length -1 means absent, which gives the same empty text as length 0 and can be told apart
    // only by the flag.
    const Case cases[] = {
        {"utf-16", {2, 0, 0, 0, 'h', 0, 0x01, 0x01}, true, true, u"h\u0101", false},
        {"8-bit", {2, 0, 0, 0, 'h', 0xE9}, false, true, u"h\u00e9", false},
        {"empty", {0, 0, 0, 0}, true, true, u"", false},
        {"absent", {0xFF, 0xFF, 0xFF, 0xFF}, true, true, u"", true},
        {"below -1", {0xFE, 0xFF, 0xFF, 0xFF}, true, false, u"", false},
        {"short", {3, 0, 0, 0, 'h', 0}, true, false, u"", false},
        {"8-bit, read in more than one piece", {}, false, true, u"", false},
    };
    // Taken by copy because the last case gets its bytes and text inside the loop.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes.empty()) {  // 700 bytes: longer than the reader's piece
            // 0x02BC is 700. The values below run from 0x41 to 0xD6, so each fits one byte and
            // some lie above ASCII.
            c.bytes = {0xBC, 0x02, 0, 0};
            for (int i = 0; i < 700; ++i) {
                c.bytes.push_back(static_cast<uint8_t>(0x41 + i % 150));
                c.text.push_back(static_cast<char16_t>(0x41 + i % 150));
            }
        }
        TVMMemoryStream s(c.bytes);
        bool absent = false;
        try {
            const std::u16string got =
                My_filestreamu::ReadUnknownLengthPointer(s, c.unicode, &absent);
            EXPECT_TRUE(c.ok);
            EXPECT_EQ(got, c.text);
            EXPECT_EQ(absent, c.absent);
            // An absent string is left out, since the writer is given only the text and could not
            // tell it from an empty one.
            if (c.ok && !c.absent) {
                TVMMemoryStream w;
                My_filestreamu::WriteUnknownLengthPointer(w, got, c.unicode);
                EXPECT_EQ(w.Data(), c.bytes);
            }
        } catch (const EStreamError&) {
            EXPECT_FALSE(c.ok);
        }
        // Read straight into a row's string: the same text, or the same failure.
        TVMMemoryStream again(c.bytes);
        // Starts with a text, so that an empty or absent string must really clear the old one.
        TVMPointerString into(u"old");
        bool intoAbsent = false;
        try {
            My_filestreamu::ReadUnknownLengthPointer(again, c.unicode, into, &intoAbsent);
            EXPECT_TRUE(c.ok);
            EXPECT_EQ(into.View(), c.text);
            EXPECT_EQ(into.Empty(), c.text.empty());
            EXPECT_EQ(intoAbsent, c.absent);
            EXPECT_EQ(again.Remaining(), 0);
        } catch (const EStreamError&) {
            EXPECT_FALSE(c.ok);
        }
    }
}

TEST(SortBlock, NamedFieldsSitWhereTheStreamsExpectThem) {
    TVMSortSettings b;
    b.level_count = 1;
    b.saved_order = true;
    b.whole_list_ascending = true;
    b.main_sort_alphabetical = true;
    b.levels[0].column = 1;
    const auto bytes = b.ToBytes();
    static_assert(std::tuple_size_v<decltype(bytes)> == 104);
    // The named fields and the filled levels lie in the first 52 bytes; the rest is checked to be
    // zero.
    const Bytes head(bytes.begin(), bytes.begin() + 52);
    const Bytes expected = {0xff, 0xff, 0xff, 0xff, 0, 0,    0,    0, 0xff, 0xff, 0xff, 0xff, 1,
                            0,    0,    0,    1,    1, 1,    0,    0, 0,    1,    0,    0,    0,
                            0,    0,    1,    0,    0, 0,    1,    0, 0,    0,    0xff, 0xff, 0,
                            0,    1,    0,    0,    0, 0xff, 0xff, 0, 0,    1,    0,    0,    0};
    EXPECT_EQ(head, expected);
    EXPECT_TRUE(std::all_of(bytes.begin() + 52, bytes.end(), [](uint8_t v) { return v == 0; }));
    EXPECT_EQ(TVMSortSettings::FromBytes(bytes), b);

    auto bad = bytes;
    // Byte 12 holds the level count, the same place that the damage case patches at block + 12; a
    // count of 4 is refused.
    bad[12] = 4;
    EXPECT_THROW(TVMSortSettings::FromBytes(bad), std::invalid_argument);
}

TEST(StoredListInfo, ResaveEntriesRewritesTheCountInPlace) {
    TStoredListInfoHolder info;
    info.SetEntryCount(9);
    TVMMemoryStream s;
    // The leading byte puts the record at position 1, so a rewrite that went to the start of the
    // stream would show.
    s.WriteByte(0xAA);
    info.SaveToStream(s);
    s.WriteByte(0xBB);
    info.SetEntryCount(2);
    info.ResaveEntries(s);
    // After the rewrite the position is back at the end, 1 + 12 + 1, so writing could go on from
    // there.
    EXPECT_EQ(s.Position(), 14);
    EXPECT_EQ(s.Data(), (Bytes{0xAA, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xBB}));
    // Never saved, so it has no place in a stream to go back to, and the call throws.
    TStoredListInfoHolder fresh;
    EXPECT_THROW(fresh.ResaveEntries(s), std::logic_error);
}
