/*
 * Saves word lists to a memory stream, reads them back and checks the byte layout, the refusal of
 * damaged input, younger sister lists and the sort records. A list is stored as a base part, then
 * a sort block, a Unicode byte with a spare byte, and the rows. Tests measure the base part to
 * find a byte of the later parts, change it and load the result. save appends a marker that load
 * can read back, which shows that the reader stopped exactly at the end of the list.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/globals.h"
#include "support/bytes.h"
#include "support/scratch.h"
#include "word_number_list.h"

namespace {
using Bytes = std::vector<uint8_t>;
using Words = std::vector<std::u16string>;
constexpr int32_t kSentinel = 0x5A5A5A5A;
// Offsets from the start of the sort block: three four-byte fields come first, so the level count
// is at 12; the ascending byte at 16 and the saved-order byte at 17 follow it.
constexpr size_t kLevelCountByte = 12;
constexpr size_t kSavedOrderByte = 17;

// Sets the global cancel state for one scope. The destructor puts 0 back, since a leftover 2 would
// stop later reads in the same process.
class TCancelState {
public:
    explicit TCancelState(uint8_t v) { My_types_mini::global_cancel_state = v; }
    ~TCancelState() { My_types_mini::global_cancel_state = 0; }
};

// The list is taken non-const because saving changes it: the modified state is cleared and a
// missing sort level is filled in.
Bytes save(TVMBaseLemmaMatchCapableList& l) {
    TVMMemoryStream s;
    EXPECT_TRUE(l.SaveToStream(s)) << l.LastError();
    s.WriteInt32(kSentinel);
    return s.Data();
}

// Where the list's own part (the sort block) begins: after the base part.
size_t basePartSize(TVMBaseLemmaMatchCapableList& l) {
    TVMMemoryStream s;
    // The qualified call skips the override, so the base part alone is written and its length is
    // the offset of the sort block.
    EXPECT_TRUE(l.TVMSister::SaveToStream(s));
    return s.Data().size();
}

bool load(TVMBaseLemmaMatchCapableList& l, const Bytes& b, int32_t* after = nullptr) {
    TVMMemoryStream s(b);
    const bool ok = l.ReadFromStream(s);
    if (ok && after) *after = s.ReadInt32();
    return ok;
}

// zebra: a category; apple: matched; mango heads mangoes; temp: not for saving.
void makeSample(TWordNumberList& l) {
    l.AddRow(u"zebra", 1);
    l.AddRow(u"apple", 5);
    l.AddRow(u"mango", 2);
    l.AddRow(u"mangoes", 1);
    l.AddRow(u"temp", 9);
    // Joins and marks go by row index, so they must all be set before the sort below moves the
    // rows.
    l.Join(2, 3);
    l.SetMatched(1, true);
    l.SetACategoryAndColour(0, Word_number_list::kSetCol, u"animal", 0x00FF00);
    l.SetNotForSaving(4, true);
    l.DoAlphabeticalAscendingSort();  // apple mango mangoes temp zebra
}
}  // namespace

TEST(ListStream, RoundTripKeepsJoinedAndPrivateDataAndLeavesOutRowsNotForSaving) {
    TWordNumberList out;
    makeSample(out);
    const Bytes b = save(out);
    EXPECT_EQ(out.ModifiedState(), 0);
    EXPECT_EQ(out.StoredListInfo().EntryCount(), 3);  // apple, mango (with mangoes), zebra

    TWordNumberList in;
    int32_t after = 0;
    ASSERT_TRUE(load(in, b, &after)) << in.LastError();
    EXPECT_EQ(after, kSentinel);  // exactly the stored count of rows was read
    EXPECT_EQ(in.Words(), (Words{u"apple", u"mango", u"zebra"}));
    EXPECT_EQ(in.GetVersionNumber(), Word_number_list::kVersion);
    EXPECT_TRUE(in.GetMatched(0));
    ASSERT_EQ(in.GetJoinCount(1), 1);
    EXPECT_EQ(static_cast<const TWordNumberRow*>(in.JoinedWordData(1)[0])->word.Str(), u"mangoes");
    EXPECT_EQ(in.GetACategoryString(2, Word_number_list::kSetCol), u"animal");
    EXPECT_EQ(in.Row(0)->number, 5);
    EXPECT_EQ(in.ModifiedState(), 0);
    EXPECT_TRUE(in.IsTextFormatUnicode());
}

TEST(ListStream, WritesTheListPartAfterTheBasePart) {
    TWordNumberList l;
    l.AddRow(u"pear", 2);
    l.SetUnicode(false);
    const size_t at = basePartSize(l);
    const Bytes b = save(l);
    ASSERT_GE(b.size(), at + kSortBlockSize + 2);
    EXPECT_EQ(b[at + kSortBlockSize], 0);      // Unicode byte: 8-bit family
    EXPECT_EQ(b[at + kSortBlockSize + 1], 0);  // spare
    EXPECT_EQ(b[at + kSavedOrderByte], 1);

    TWordNumberList in;
    ASSERT_TRUE(load(in, b));
    EXPECT_FALSE(in.IsTextFormatUnicode());
    EXPECT_EQ(in.Words(), (Words{u"pear"}));
}

TEST(ListStream, AListWithoutASortLevelGetsOneAndIsNotResortedWhenRead) {
    TWordNumberList l;
    l.AddRow(u"pear", 2);
    l.AddRow(u"fig", 1);
    l.SortSettings().level_count = 0;
    const size_t at = basePartSize(l);
    const Bytes b = save(l);
    EXPECT_EQ(b[at + kLevelCountByte], 1);
    EXPECT_EQ(l.SortSettings().level_count, 1);

    TWordNumberList in;
    ASSERT_TRUE(load(in, b));
    // "pear" before "fig" is not word order; the rows stay as stored because the saved-order byte
    // is 1.
    EXPECT_EQ(in.Words(), (Words{u"pear", u"fig"}));
    EXPECT_EQ(in.SortSettings().level_count, 1);
}

TEST(ListStream, RowsNotSavedInOrderAreSortedExceptForTheDatabaseAndStatistics) {
    struct Case {
        TVelmorianList type;
        Words expected;
    };
    const Case cases[] = {
        {kListTypeWordlist, {u"fig", u"pear"}},
        {kListTypeKeyWords, {u"fig", u"pear"}},
        {kListTypeKWDatabase, {u"pear", u"fig"}},
        {kListTypeStatistics, {u"pear", u"fig"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TWordNumberList l(nullptr, c.type);
        l.AddRow(u"pear", 2);
        l.AddRow(u"fig", 1);
        const size_t at = basePartSize(l);
        Bytes b = save(l);
        // Clearing the byte tells the reader not to rely on the stored order, so the first two
        // types sort their rows; the other two keep the stored order in any case.
        b[at + kSavedOrderByte] = 0;
        TWordNumberList in(nullptr, c.type);
        ASSERT_TRUE(load(in, b));
        EXPECT_EQ(in.Words(), c.expected);
        EXPECT_EQ(in.ModifiedState(), 0);
    }
}

TEST(ListStream, ALevelCountOfZeroReadsAsTheDefaultSort) {
    TWordNumberList l;
    l.AddRow(u"pear", 2);
    const size_t at = basePartSize(l);
    Bytes b = save(l);
    b[at + kLevelCountByte] = 0;
    TWordNumberList in;
    // A level count of 3 beforehand shows that loading resets it rather than leaving it alone.
    // Clearing one byte above is enough, as the stored count was 1 in a four-byte field.
    in.SortSettings().level_count = 3;
    ASSERT_TRUE(load(in, b));
    EXPECT_EQ(in.SortSettings().level_count, 1);
    EXPECT_EQ(in.GetSortColumn(0), in.DefaultMainSortColumn());
}

TEST(ListStream, ACancelStateAboveOneStopsReadingWithFalse) {
    TWordNumberList l;
    for (const char16_t* w : {u"a", u"b", u"c"}) l.AddRow(w, 1);
    const Bytes b = save(l);
    const struct {
        uint8_t cancel;
        bool ok;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cancel));
        TCancelState state(c.cancel);
        TWordNumberList in;
        EXPECT_EQ(load(in, b), c.ok);
        // States 0 and 1 let the read finish; above that it returns false and leaves the list
        // empty and unmodified.
        EXPECT_EQ(in.Count(), c.ok ? 3 : 0);
        EXPECT_EQ(in.ModifiedState(), 0);
    }
}

TEST(ListStream, DamagedStreamsFailCleanly) {
    TWordNumberList l;
    makeSample(l);
    Bytes b = save(l);
    // With the marker still there, a cut inside it would leave a complete list that loads, and the
    // check below would fail.
    b.resize(b.size() - sizeof(int32_t));  // no sentinel
    ForEachTruncation(b, [&](const std::vector<uint8_t>& cut) {
        TWordNumberList in;
        EXPECT_FALSE(load(in, cut));
        EXPECT_FALSE(in.LastError().empty());
        EXPECT_EQ(in.ModifiedState(), 0);
    });
    const size_t at = basePartSize(l);
    b[at + kSortBlockSize] = 7;  // Unicode byte other than 0 or 1
    TWordNumberList in;
    EXPECT_FALSE(load(in, b));
}

TEST(ListSisters, AYoungerSisterWritesTheUnicodeByteOfItsEldest) {
    for (const bool unicode : {false, true}) {
        SCOPED_TRACE(unicode);
        TWordNumberList eldest;
        eldest.SetUnicode(unicode);
        // The younger list refers to the eldest, so the eldest is declared first and is destroyed
        // last.
        TWordNumberYounger younger(&eldest);
        younger.SetUnicode(!unicode);  // its own format does not count
        younger.AddRow(u"word", 1);
        EXPECT_EQ(younger.GetTextFormat(), eldest.GetTextFormat());
        const size_t at = basePartSize(younger);
        const Bytes b = save(younger);
        EXPECT_EQ(b[at + kSortBlockSize], unicode ? 1 : 0);
    }
}

TEST(ListSisters, AYoungerSisterWithoutAnEldestFailsItsAssertion) {
    TWordNumberYounger orphan(nullptr);
    EXPECT_FALSE(orphan.HasElderSister());
    // The text format comes from the eldest, so without one the call throws. Saving fails as well,
    // but reports false instead of letting an exception out.
    EXPECT_THROW(orphan.GetTextFormat(), std::logic_error);
    orphan.AddRow(u"word", 1);
    TVMMemoryStream s;
    EXPECT_FALSE(orphan.SaveToStream(s));
}

TEST(ListSisters, TheOverallRowShowsFromTwoRowsOn) {
    TWordNumberList eldest;
    TWordNumberOverall l(&eldest);
    l.AddRow(u"one", 1);
    EXPECT_EQ(l.OverallCount(6), 0);
    EXPECT_EQ(l.Converted_Freq_Overall(0, 6), 0);
    EXPECT_EQ(l.Converted_Freq_Overall(1, 6), 1);
    l.AddRow(u"two", 2);
    EXPECT_EQ(l.OverallCount(6), 1);
    // From two rows on the overall row takes grid row 0 and data rows move down by one: grid row 1
    // is data row 0 and grid row 3 is data row 2.
    EXPECT_EQ(l.Converted_Freq_Overall(0, 6), 0);
    EXPECT_EQ(l.Converted_Freq_Overall(1, 6), 0);
    EXPECT_EQ(l.Converted_Freq_Overall(3, 6), 2);
}

TEST(ListSort, DoASortRecordsTheSortAndTheColumnsDirection) {
    TWordNumberList l;
    l.AddRow(u"b", 1);
    l.AddRow(u"a", 3);
    l.AddRow(u"c", 2);
    l.Set1Sort(0, Word_number_list::kNumberCol, false);
    l.SetSortAscending(0, false);
    l.SortSettings().level_count = 1;
    // Column, direction and level count have to be set before the sort, and the last argument is
    // an inclusive row index. Numbers 3, 2, 1 put "a" first.
    l.DoASort(Word_number_list::kNumberCol, 0, l.Count() - 1);
    EXPECT_EQ(l.Words(), (Words{u"a", u"c", u"b"}));
    EXPECT_EQ(l.SortSettings().last_sorted_column, Word_number_list::kNumberCol);
    EXPECT_EQ(l.PreviousSortSettings(), l.SortSettings());
    EXPECT_FALSE(l.GridHeadings().OfTrueColumn(Word_number_list::kNumberCol)->sort_ascending);
    EXPECT_FALSE(l.SortSettings().whole_list_ascending);

    l.DoAlphabeticalAscendingSort();
    EXPECT_EQ(l.Words(), (Words{u"a", u"b", u"c"}));
    EXPECT_TRUE(l.SortSettings().whole_list_ascending);
    EXPECT_TRUE(l.GridHeadings().OfTrueColumn(1)->sort_ascending);
}

// Blanks are dropped first, so the byte pairs may be grouped freely across the literal's pieces.
// An odd digit at the end would be ignored.
static Bytes fromHex(const std::string& hex) {
    Bytes b;
    std::string digits;
    for (char c : hex)
        if (c != ' ') digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        b.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return b;
}

// The example of docs/formats/list-stream.md.
TEST(ListStream, GoldenBytesOfASmallList) {
    TWordNumberList l;
    TGridHeaderList standard;
    for (int32_t c = 0; c < 3; ++c) standard.Add(Word_number_list::Headings().Get(c));
    l.SetGridHeadings(standard);
    l.AddRow(u"b", 1);
    l.AddRow(u"ab", 7);
    l.DoAlphabeticalAscendingSort();
    // Base part; sort block (last column 1, mode 0, extra -1, 1 level, ascending words,
    // saved order, alphabetical, layout 1, locale 0, level 0 on column 1 ascending, then
    // 52 reserved zeros); Unicode and spare; rows "ab" 7 and "b" 1 without private data
    // or joins.
    Bytes expected = fromHex(
        "56 4d 42 4c 03 00 00 00 02 01 4d 56 00 00 00 00 00 06 04 00 02 00 00 00 00 00 00 00"
        "00 00 00 00 00 00 00 00 00"
        "01 00 00 00 00 00 00 00 ff ff ff ff 01 00 00 00 01 01 01 00 00 00 01 00 00 00 00 00"
        "01 00 00 00 01 00 00 00 ff ff 00 00 01 00 00 00 ff ff 00 00 01 00 00 00");
    expected.resize(expected.size() + 52, 0);
    // Row "ab" reads: length 2 in four bytes, two 16-bit characters, number 7 in four bytes, then
    // two zero bytes for no private data and no joins.
    const Bytes tail = fromHex(
        "01 00"
        "02 00 00 00 61 00 62 00 07 00 00 00 00 00"
        "01 00 00 00 62 00 01 00 00 00 00 00");
    expected.insert(expected.end(), tail.begin(), tail.end());
    TVMMemoryStream s;
    // Saved directly, because save would add its marker and the bytes would not match.
    ASSERT_TRUE(l.SaveToStream(s));
    EXPECT_EQ(s.Data(), expected);

    TWordNumberList in;
    ASSERT_TRUE(load(in, expected));
    EXPECT_EQ(in.Words(), (Words{u"ab", u"b"}));
    EXPECT_TRUE(in.IsInWordOrder());  // the rows were saved in ascending word order
}
