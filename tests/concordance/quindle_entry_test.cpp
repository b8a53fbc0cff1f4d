/*
 * Checks that a concordance line survives being saved and read, in the current layout and in older
 * ones, and that damaged streams are refused. TTestLines stands in for the owning list: it tells
 * the entry which stream version to expect and records what the entry reports back while reading.
 * Most stream tests start from sampleLine(), turn it into bytes with saved(), alter the line or
 * the bytes, and read the result into a new entry. The last two tests need no stream: they cover
 * matching tags to sort positions and telling duplicate lines apart.
 */
#include "concordance/quindle_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/list_framework/vm_base_data_class.h"
#include "platform/stream/vm_stream.h"
#include "support/bytes.h"

namespace {

// A concordance list as a line sees it while reading.
class TTestLines : public TVMBaseDataClass, public IConcLineStreamOwner {
public:
    TTestLines() : TVMBaseDataClass(nullptr, &EntryClassOf<TConcordanceEntry>, 10, 10, 1) {}
    int32_t LineStreamVersion() const override { return version; }
    // Only a call flagged as the first line counts as a dialogue, so a list with many old lines
    // should still show one.
    void OldFormatLineMet(bool firstLine) override {
        oldData = true;
        if (firstLine) ++dialogues;
    }
    bool HoldsOldFormatData() const override { return oldData; }
    int32_t FileListCount() const override { return files; }
    void LineOfMissingFileMet() override { ++missing; }
    const std::vector<bool>* SearchWordTagFlags() const override { return &flags; }
    void TagPositionsMet() override { hasTags = true; }
    std::u16string LineFilename(int32_t n) const override { return n == 1 ? u"a.txt" : u""; }

    int32_t version = TConcordanceEntry::kStreamVersion;
    bool oldData = false;
    int32_t dialogues = 0;
    int32_t files = 3;
    int32_t missing = 0;
    std::vector<bool> flags;
    bool hasTags = false;
};

// The offsets fit the text: cat starts at midpoint 6, and the context word at -4 with length 3
// covers characters 2 to 4, dog. The two trailing spaces count towards the 15 characters and must
// survive saving. The right collocates are an empty list rather than null. A new record is built
// on each call because its unique_ptr members can only be moved.
TQuindleEntryRec sampleLine() {
    TQuindleEntryRec r;
    r.byte_position = 1234;
    r.hit_characters = 3;
    r.word_num = 17;
    r.filenum_1_based_original = 1;
    r.midpoint = 6;
    r.percent_of_file = 12.5f;
    r.fixed_sort_positions[5] = {0, 3, 2, 0};
    r.textfile_date = 45000.5;
    r.extras.Set<int32_t>(4, 2);
    r.pExtraBase = std::make_unique<TQuindleEntryRecExtraBase>();
    r.pExtraBase->tag_sort_numbers_1Based[0] = 9;
    r.conc_line = u"a dog cat sat  ";
    r.conc_line_chars = 15;
    r.tagfile_tag_context = u"<head>";
    r.other_context_words = std::make_unique<TSortInfoRecList>();
    r.other_context_words->Add({-4, 3, 0, 0});
    r.tag_positions_in_line = std::make_unique<TTagPositionsList>();
    r.tag_positions_in_line->Add({2, 6, {1, 2}, 1, {}});
    r.tag_positions_in_line->extrainfo.tag_sort_numbers_1Based[4] = 1;
    r.other_left_collocs = std::make_unique<TSortInfoRecList>();
    r.other_left_collocs->Add({-20, 4, 0, 0});
    r.other_right_collocs = std::make_unique<TSortInfoRecList>();
    return r;
}

std::vector<uint8_t> saved(TTestLines& list, TQuindleEntryRec r) {
    TConcordanceEntry e(&list, std::move(r));
    TVMMemoryStream s;
    EXPECT_TRUE(e.SaveToStream(s));
    return s.Data();
}

TEST(ConcordanceLineStream, RoundTrip) {
    TTestLines list;
    const std::vector<uint8_t> bytes = saved(list, sampleLine());
    TVMMemoryStream s(bytes);
    TConcordanceEntry back(&list);
    ASSERT_TRUE(back.ReadFromStream(s)) << back.LastError();
    // Lines are stored back to back, so a reader that leaves or takes even one byte too many would
    // spoil the next line.
    EXPECT_EQ(s.Remaining(), 0);
    const TQuindleEntryRec& r = back.fData;
    EXPECT_EQ(r.sentinel, 500);
    EXPECT_EQ(r.byte_position, 1234);
    EXPECT_EQ(r.word_num, 17);
    EXPECT_EQ(r.textfile_date, 45000.5);
    EXPECT_EQ(r.extras.Get<int32_t>(4), 2);
    EXPECT_EQ(r.pExtraBase->tag_sort_numbers_1Based[0], 9);
    EXPECT_EQ(r.conc_line, u"a dog cat sat  ");
    EXPECT_EQ(r.tagfile_tag_context, u"<head>");
    EXPECT_EQ(*r.other_context_words, *sampleLine().other_context_words);
    EXPECT_EQ(r.tag_positions_in_line->Count(), 1);
    EXPECT_EQ(r.tag_positions_in_line->extrainfo.version, 2);
    EXPECT_EQ(*r.other_left_collocs, *sampleLine().other_left_collocs);
    EXPECT_EQ(r.other_right_collocs->Count(), 0);
    EXPECT_TRUE(list.hasTags);
    EXPECT_EQ(list.missing, 0);
    // The name comes from the owner: the line holds only file number 1, which LineFilename turns
    // into a.txt.
    EXPECT_EQ(back.GetAWordAsString(0, 13), u"a.txt");
}

TEST(ConcordanceLineStream, TheStoredBaseCarriesItsSentinelAndNoPointer) {
    TTestLines list;
    TQuindleEntryRec r = sampleLine();
    // The slot gets a junk value in memory to prove that the writer stores 0 there whatever it
    // holds.
    r.pExtraBase_slot = 0xDEADBEEF;
    const std::vector<uint8_t> bytes = saved(list, std::move(r));
    ASSERT_GE(bytes.size(), 224u + 240u);
    int32_t sentinel, slot;
    std::memcpy(&sentinel, bytes.data(), 4);
    std::memcpy(&slot, bytes.data() + 120, 4);
    EXPECT_EQ(sentinel, 500);
    EXPECT_EQ(bytes[30], 2);
    EXPECT_EQ(slot, 0);
    // The texts follow the extra block: the line's length, then its UTF-16 units.
    int32_t n;
    // 464 is the 224 bytes of the base plus the 240 of the extra block.
    std::memcpy(&n, bytes.data() + 464, 4);
    EXPECT_EQ(n, 15);
}

// The current layout has the extra block straight after the base. Leaving it out would shift
// everything behind it, so saving fails instead.
TEST(ConcordanceLineStream, ALineWithoutItsExtraBlockIsNotWritten) {
    TTestLines list;
    TQuindleEntryRec r = sampleLine();
    r.pExtraBase.reset();
    TConcordanceEntry e(&list, std::move(r));
    TVMMemoryStream s;
    EXPECT_FALSE(e.SaveToStream(s));
}

TEST(ConcordanceLineStream, AnAbsentTagContextStaysAbsent) {
    TTestLines list;
    TQuindleEntryRec r = sampleLine();
    r.tagfile_tag_context.reset();
    TVMMemoryStream s(saved(list, std::move(r)));
    TConcordanceEntry back(&list);
    ASSERT_TRUE(back.ReadFromStream(s));
    EXPECT_FALSE(back.fData.tagfile_tag_context.has_value());
}

TEST(ConcordanceLineStream, AVersion23StreamKeepsTheLinesInStep) {
    // Two lines of a version-23 list: no extra block; the earlier base is consumed.
    TTestLines writer;
    std::vector<uint8_t> one = saved(writer, sampleLine());
    // Cutting bytes 224 to 463 removes the extra block and turns a current line into the
    // version-23 form.
    one.erase(one.begin() + 224, one.begin() + 224 + 240);
    std::vector<uint8_t> both = one;
    // The second copy is taken from one, not from both itself, whose iterators could become
    // invalid as it grows.
    both.insert(both.end(), one.begin(), one.end());
    TTestLines list;
    list.version = 23;
    TVMMemoryStream s(both);
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        TConcordanceEntry back(&list);
        ASSERT_TRUE(back.ReadFromStream(s)) << back.LastError();
        // The stored base holds 1234 here, but its bytes are only stepped over, so the field stays
        // 0. The text behind it is still read, and an extra block is created although none was
        // stored.
        EXPECT_EQ(back.fData.byte_position, 0);
        EXPECT_EQ(back.fData.conc_line, u"a dog cat sat  ");
        EXPECT_EQ(back.fData.conc_line_chars, 0);
        ASSERT_TRUE(back.fData.pExtraBase);
    }
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_FALSE(list.oldData);
    EXPECT_EQ(list.missing, 2);  // a zeroed base names no file
}

TEST(ConcordanceLineStream, AnOldFormatLineIsReadFromItsOldRecord) {
    TVMMemoryStream s;
    uint8_t rec[104] = {};
    auto put = [&](size_t at, int32_t v) { std::memcpy(rec + at, &v, 4); };
    put(0, 7);  // neither 0 nor 500
    put(4, 5);
    put(8, 999);
    put(12, 42);
    put(20, 2);
    put(24, 1);
    rec[28] = 33;
    int16_t mid = 11;
    std::memcpy(rec + 32, &mid, 2);
    // The two bytes form a little-endian 16-bit number: 0xFFF6 is 65526, and 65526 - 65536 = -10.
    rec[40] = 0xF6;  // position 45 starts at -10
    rec[41] = 0xFF;
    s.WriteBytes(rec, sizeof(rec));
    My_filestreamu::WriteUnknownLengthPointer(s, u"old line", true);
    My_filestreamu::WriteUnknownLengthPointer(s, u"", true);
    // Non-zero filler shows that these 60 bytes are skipped: a reader that took them for counts
    // would go wrong.
    const std::vector<uint8_t> skipped(60, 0xAB);
    s.WriteBytes(skipped.data(), skipped.size());
    s.WriteInt32(0);  // tag positions
    s.WriteInt32(0);  // left
    s.WriteInt32(0);  // right
    s.Seek(0);
    TTestLines list;
    list.version = 20;
    // The flag at index 1 belongs to the line's search word number, 1, and gives the
    // sw_contains_a_tag of 1 expected below.
    list.flags = {false, true};
    TConcordanceEntry back(&list);
    ASSERT_TRUE(back.ReadFromStream(s)) << back.LastError();
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_TRUE(list.oldData);
    EXPECT_EQ(list.dialogues, 1);
    const TQuindleEntryRec& r = back.fData;
    EXPECT_EQ(r.hit_characters, 5);
    EXPECT_EQ(r.byte_position, 999);
    EXPECT_EQ(r.word_num, 42);
    EXPECT_EQ(r.filenum_1_based_original, 2);
    EXPECT_EQ(r.sw_number, 1);
    EXPECT_EQ(r.midpoint, 11);
    EXPECT_EQ(r.fixed_sort_positions[0].start_position, -10);
    EXPECT_EQ(r.sw_contains_a_tag, 1);
    EXPECT_EQ(r.conc_line_chars, 8);
    EXPECT_EQ(r.percent_of_file, 0);  // below 23 the spare byte, zero in the old record
}

TEST(ConcordanceLineStream, EveryTruncationFailsCleanly) {
    TTestLines list;
    const std::vector<uint8_t> bytes = saved(list, sampleLine());
    ForEachTruncation(bytes, [&](const std::vector<uint8_t>& cut) {
        TVMMemoryStream s(cut);
        TConcordanceEntry back(&list);
        // 99 differs from the stored 17, so a reader that filled fData before it had the whole
        // line would be caught. Fields may be taken over only once everything has been read.
        back.fData.word_num = 99;
        EXPECT_FALSE(back.ReadFromStream(s));
        EXPECT_EQ(back.fData.word_num, 99);  // unchanged on failure
    });
}

TEST(ConcordanceLineStream, HugeCountsAreRefused) {
    TTestLines list;
    std::vector<uint8_t> bytes = saved(list, sampleLine());
    const int32_t huge = 0x10000000;
    // The offset is built from the sample: 464 to the line's length, 4 for that length, 30 for 15
    // UTF-16 units, 4 for the tag context's length and 12 for its 6 units, 514 in all. A count of
    // 268,435,456 is far more than the stream can hold.
    std::memcpy(bytes.data() + 464 + 4 + 30 + 4 + 12, &huge, 4);  // the context-word count
    TVMMemoryStream s(bytes);
    TConcordanceEntry back(&list);
    EXPECT_FALSE(back.ReadFromStream(s));
}

TEST(ConcordanceEntry, TagsAlignWithThePositionsTheyStandBefore) {
    TQuindleEntryRec r;
    r.midpoint = 10;
    r.fixed_sort_positions[4] = {-4, 3, 0, 0};  // L1 at 6
    r.fixed_sort_positions[5] = {0, 3, 0, 0};   // the node at 10
    r.fixed_sort_positions[6] = {4, 3, 0, 0};   // R1 at 14
    r.tag_positions_in_line = std::make_unique<TTagPositionsList>();
    r.tag_positions_in_line->Add({3, 3, {}, 1, {}});   // 3 to 5: before L1
    r.tag_positions_in_line->Add({2, 0, {}, 1, {}});   // 0 to 1: before nothing
    r.tag_positions_in_line->Add({2, 12, {}, 2, {}});  // 12 to 13: before R1
    // A tag belongs to the position that starts where the tag ends: 3 + 3 = 6 is L1 and 12 + 2 =
    // 14 is R1, while 0 + 2 = 2 matches none. The stored number is the tag's place in the list
    // from 1, so R1 gets 3 although the second tag was not used; 0 means no tag.
    AlignTagPositionsWithSortPositions(r);
    const auto& numbers = r.tag_positions_in_line->extrainfo.tag_sort_numbers_1Based;
    EXPECT_EQ(numbers[4], 1);
    EXPECT_EQ(numbers[5], 0);
    EXPECT_EQ(numbers[6], 3);
}

TEST(ConcordanceEntry, DuplicatesHaveTheSameMidpointAndText) {
    auto line = [](int16_t mid, std::u16string text) {
        TQuindleEntryRec r;
        r.midpoint = mid;
        r.conc_line = std::move(text);
        return std::make_unique<TConcordanceEntry>(nullptr, std::move(r));
    };
    const std::u16string longA(800, u'a');
    std::u16string longB = longA;
    longB[790] = u'b';  // beyond the 500 compared from midpoint - 250
    EXPECT_TRUE(line(5, u"x cat")->IsDuplicateOf(*line(5, u"x cat")));
    EXPECT_FALSE(line(5, u"x cat")->IsDuplicateOf(*line(4, u"x cat")));
    EXPECT_FALSE(line(5, u"x cat")->IsDuplicateOf(*line(5, u"x cab")));
    // The compared stretch runs from 260 - 250 = 10 up to 510, so the difference at 790 goes
    // unseen.
    EXPECT_TRUE(line(260, longA)->IsDuplicateOf(*line(260, longB)));
    EXPECT_EQ(line(4, u"abcdefghij")->ConcordanceCharactersAroundMidpoint(4), u"cdef");
    // Half of 6 before midpoint 1 would start at -2; the start is held at 0 and the text simply
    // ends early. In the line above, 4 - 2 = 2 starts at c.
    EXPECT_EQ(line(1, u"abc")->ConcordanceCharactersAroundMidpoint(6), u"abc");
}

}  // namespace
