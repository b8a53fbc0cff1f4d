/*
 * Checks the tag position list, the unused-file list and the merge record list through their calls
 * and through raw stream bytes. The stream tests write, seek back to 0 and read, and the sign of
 * the count tells the two forms apart: positive for old records, negative for the newer layout.
 * Input that is too short must end in false with the reader's earlier contents still there, so
 * those tests put an entry in before reading.
 */
#include "concordance/tag_positions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "concordance/unused_files.h"
#include "platform/stream/vm_stream.h"
#include "support/bytes.h"

namespace {

TTagPositionRec item(int16_t at, int16_t length, int16_t tag) {
    TTagPositionRec r;
    r.tag_position = at;
    r.used_length = length;
    r.tagnumber_1Based = tag;
    return r;
}

TEST(TagPositions, ARunOfANumberedTagTakesItsColours) {
    std::vector<TextTagRec> tags(2);
    // Tag numbers are 1-based, so tags[1] colours tag 2. The 7 and 8 below are expected for the
    // 0x0400 run, which takes nothing from the table.
    tags[1].FromSwapFile.foreground_colour = 0x1111;
    tags[1].FromSwapFile.background_colour = 0x2222;
    const TTagColourSource colours{&tags, 7, 8};
    // Tag 2 over three characters, a tag kept in the hit, a sentence-end marker.
    const std::vector<uint16_t> kinds = {0x0102, 0x0802, 0x0802, 0x0802, 0x0008, 0x0400,
                                         0x0400, 0x0008, 0x880F, 0x8800, 0x0800, 0x0102};
    // Indexes 1 to 3 hold 0x0802, so the first item starts at 1, has length 3 and takes tag 2 from
    // the low byte. 0x880F at 8 is joined by 0x8800 at 9, giving length 2 and tag 15; the 0x0800
    // at 10 starts no item.
    TTagPositionsList list;
    EXPECT_TRUE(list.MakeTagPositions(kinds.data(), static_cast<int32_t>(kinds.size()), colours));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(0).tag_position, 1);
    EXPECT_EQ(list.Item(0).used_length, 3);
    EXPECT_EQ(list.Item(0).tagnumber_1Based, 2);
    EXPECT_EQ(list.Item(0).tag_colours, (std::array<int32_t, 2>{0x1111, 0x2222}));
    EXPECT_EQ(list.Item(1).tag_position, 5);
    EXPECT_EQ(list.Item(1).used_length, 2);
    EXPECT_EQ(list.Item(1).tag_colours, (std::array<int32_t, 2>{7, 8}));
    EXPECT_EQ(list.Item(2).tag_position, 8);
    EXPECT_EQ(list.Item(2).used_length, 2);
    EXPECT_EQ(list.Item(2).tagnumber_1Based, 15);
    EXPECT_EQ(list.Item(3).tagnumber_1Based, -1);  // beyond the end
    EXPECT_EQ(list.TagNumber(3), 0);
}

TEST(TagPositions, StreamRoundTripWritesTheExtraRecordAndItems) {
    TTagPositionsList list;
    for (int16_t i = 0; i < 3; ++i) list.Add(item(static_cast<int16_t>(i * 4), 2, i));
    list.extrainfo.centre_sw_position = 8;
    TVMMemoryStream s;
    list.SaveToStream(s);
    // 64 bytes of extra record, then three items of 16 bytes.
    ASSERT_EQ(s.Size(), 64 + 48);
    int32_t version;
    std::memcpy(&version, s.Data().data(), 4);
    EXPECT_EQ(version, 2);
    s.Seek(0);
    TTagPositionsList back;
    // A negative count says that the extra record comes first; -3 means three items after it.
    ASSERT_TRUE(back.ReadFromStream(-3, s));
    EXPECT_EQ(back, list);
}

TEST(TagPositions, AnOldFormListReadsAllItsItems) {
    TVMMemoryStream s;
    for (int16_t i = 0; i < 3; ++i) {
        // Positions are 6, 11 and 12. The first equals the centre_sw_position given below, the
        // case in which reading sets search_word_started_with_Tag.
        const TTagPositionRec r = item(static_cast<int16_t>(i == 0 ? 6 : 10 + i), 1, 0);
        s.WriteBytes(&r, sizeof(r));
    }
    s.WriteInt32(12345);  // what follows in the line
    s.Seek(0);
    TTagPositionsList list;
    list.extrainfo.centre_sw_position = 6;
    ASSERT_TRUE(list.ReadFromStream(3, s));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.extrainfo.search_word_started_with_Tag, 1);
    EXPECT_EQ(s.ReadInt32(), 12345);
}

TEST(TagPositions, AShortStreamLeavesTheListUnchanged) {
    TTagPositionsList list;
    list.Add(item(1, 1, 1));
    TVMMemoryStream s(std::vector<uint8_t>(64 + 20, 0));
    // Two items need 32 bytes after the extra record, and 20 are there.
    EXPECT_FALSE(list.ReadFromStream(-2, s));
    EXPECT_EQ(list.Count(), 1);
    TVMMemoryStream huge(std::vector<uint8_t>(64, 0));
    EXPECT_FALSE(list.ReadFromStream(-0x7FFFFFFF, huge));
}

TEST(UnusedFiles, NewAndOldFormsOfTheStream) {
    TUnusedFileList list;
    EXPECT_EQ(list.version_num, 1);
    TVMMemoryStream empty;
    ASSERT_TRUE(list.SaveToStream(empty, true));
    // Zero has no sign to show the form, so an empty list writes 0x7FFFFFFF in place of the count,
    // then version 1.
    EXPECT_EQ(empty.Data(), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}));
    empty.Seek(0);
    TUnusedFileList back;
    back.Add({});
    ASSERT_TRUE(back.ReadFromStream(empty, true));
    EXPECT_EQ(back.Count(), 0);

    TUnusedFileRec a{{2450000.5, 300, {}}, u"/texts/B.txt"};
    TUnusedFileRec b{{2450001.5, 40, {}}, u"/texts/a.txt"};
    list.Add(a);
    list.Add(b);
    TVMMemoryStream s;
    ASSERT_TRUE(list.SaveToStream(s, true));
    s.Seek(0);
    ASSERT_TRUE(back.ReadFromStream(s, true));
    EXPECT_EQ(s.Remaining(), 0);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Item(0), a);
    EXPECT_EQ(back.IndexOfAFilename(u"/TEXTS/a.TXT"), 1);
    EXPECT_EQ(back.IndexOfAFilename(u"c.txt"), -1);
    back.SortAlphabetically();
    // Case is ignored: by plain character codes B would come before a.
    EXPECT_EQ(back.Item(0).filename, u"/texts/a.txt");
    EXPECT_EQ(back.Item(5), TUnusedFileRec{});

    // The old form: a positive count, records without names.
    TVMMemoryStream old;
    old.WriteInt32(2);
    // An old record is just the 56 fixed bytes, so names read back empty and version_num becomes
    // 0.
    old.WriteBytes(&a.old, 56);
    old.WriteBytes(&b.old, 56);
    old.Seek(0);
    ASSERT_TRUE(back.ReadFromStream(old, true));
    EXPECT_EQ(back.version_num, 0);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Item(1).old.wordcount, 40);
    EXPECT_EQ(back.Item(1).filename, u"");
}

TEST(UnusedFiles, DamagedStreamsFailCleanly) {
    TUnusedFileList list;
    list.Add({{1, 2, {}}, u"x.txt"});
    TVMMemoryStream s;
    ASSERT_TRUE(list.SaveToStream(s, true));
    ForEachTruncation(s.Data(), [&](const std::vector<uint8_t>& bytes) {
        TVMMemoryStream cut(bytes);
        TUnusedFileList back;
        back.Add({{0, 9, {}}, u"kept"});
        EXPECT_FALSE(back.ReadFromStream(cut, true));
        EXPECT_EQ(back.Item(0).filename, u"kept");
    });
    TVMMemoryStream huge;
    // A million records announced, none present.
    huge.WriteInt32(-1000000);
    huge.WriteInt32(1);
    huge.Seek(0);
    EXPECT_FALSE(list.ReadFromStream(huge, true));
}

TEST(MergeRecords, IndexOfN) {
    TConcEntryMergeRecList list;
    list.Add({3, u"a.txt", u"cat"});
    list.Add({7, u"b.txt", u"dog"});
    EXPECT_EQ(list.IndexOfN(7), 1);
    EXPECT_EQ(list.IndexOfN(4), -1);
    list.Clear();
    EXPECT_EQ(list.IndexOfN(3), -1);
}

}  // namespace
