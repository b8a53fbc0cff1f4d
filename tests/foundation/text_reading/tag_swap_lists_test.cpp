/*
 * Writes tag lists to the program's temp folder, loads them into fresh lists and compares items,
 * counts and, in places, exact bytes. The later part derives a small list from TBaseInterToolList,
 * whose overridden hooks supply header and items while the base class decides when they are
 * called. Lists and helpers meet through file names, so a test that writes raw bytes must use the
 * name the list itself reads.
 */
#include "foundation/text_reading/tag_swap_lists.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "foundation/text_reading/inter_tool_list.h"
#include "foundation/tool_link/private_temp_files.h"
#include "platform/runtime/globals.h"
#include "platform/stream/vm_stream.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {

std::vector<uint8_t> fileBytes(const std::string& name) {
    return ReadWholeFile(Velmor_paths::my_temp_path() + name);
}

void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string error;
    ASSERT_TRUE(Private_temp_files::Write(name, bytes, error)) << error;
}

// Partner is -1 here while a default record holds 0, so a tag built here differs from the blank
// record that Items returns for an index outside the list.
TStoredTagRec tag(const std::u16string& text, const std::u16string& description = u"") {
    TStoredTagRec r;
    r.tag_type = on_tag;
    r.partner = -1;
    r.foreground_colour = 0x0000FF;
    r.background_colour = 0x00FFFF;
    r.tag = text;
    r.description = description;
    return r;
}

}  // namespace

TEST(TagExchangeFiles, EachListRoundTrips) {
    TEnvironmentGuard env;
    TTagsToKeepList keep(1033, 1252);
    TStoredTagRec media = tag(u"<audio>", u"section");
    media.isMediaTag = true;
    // Nonzero values in the added block, one of them at index 63 of extras, make the comparison
    // below fail if that block is dropped or cut short in the file.
    media.added.isTagForTagStringOnlyDisplay = 1;
    media.added.extras[63] = 7;
    keep.AddTag(tag(u"<b>"));
    keep.AddTag(media);
    ASSERT_TRUE(keep.SavedToTempfile());
    TTagsToKeepList keepBack(1033, 1252);
    ASSERT_TRUE(keepBack.LoadFromTempFile());
    EXPECT_EQ(keepBack.Version(), 1);
    ASSERT_EQ(keepBack.Count(), 2);
    EXPECT_EQ(keepBack.Items(0), keep.Items(0));
    EXPECT_EQ(keepBack.Items(1), media);

    TTagsToDeleteList exclude(1033, 1252);
    TStoredTagRec ex = tag(u"<note>*</note>", u"notes");
    ex.tag_type = on_middle_and_off_again_tag;
    exclude.AddTag(ex);
    ASSERT_TRUE(exclude.SavedToTempfile());
    TTagsToDeleteList excludeBack(1033, 1252);
    ASSERT_TRUE(excludeBack.LoadFromTempFile());
    ASSERT_EQ(excludeBack.Count(), 1);
    EXPECT_EQ(excludeBack.Items(0), ex);

    TTagsToTranslateList entities(1033, 1252);
    entities.AddTag({u'&', 0x0210, u"&amp;"});
    ASSERT_TRUE(entities.SavedToTempfile());
    // -1 items, version 1, short form, its kind, then the long form as a counted string.
    const std::vector<uint8_t> golden = {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x26,
                                         0x00, 0x10, 0x02, 0x05, 0x00, 0x00, 0x00, '&',  0,
                                         'a',  0,    'm',  0,    'p',  0,    ';',  0};
    // Numbers are little-endian and the length counts characters, not bytes: 5 stands before ten
    // bytes of text, 26 bytes in all.
    EXPECT_EQ(fileBytes("entity_tags.dat"), golden);
    TTagsToTranslateList entitiesBack(1033, 1252);
    ASSERT_TRUE(entitiesBack.LoadFromTempFile());
    ASSERT_EQ(entitiesBack.Count(), 1);
    EXPECT_EQ(entitiesBack.Items(0), entities.Items(0));
}

TEST(TagExchangeFiles, EmptyListsAreTheirCountAloneAndLoadBack) {
    TEnvironmentGuard env;
    TTagsToKeepList keep(1033, 1252);
    keep.AddTag(tag(u"<b>"));
    ASSERT_TRUE(keep.SavedToTempfile());
    TTagsToKeepList empty(1033, 1252);
    // Overwrites the file that held one tag. Zero has no negative form that could announce a
    // version, so the count stands alone.
    ASSERT_TRUE(empty.SavedToTempfile());
    EXPECT_EQ(fileBytes("tags_to_keep.dat"), (std::vector<uint8_t>{0, 0, 0, 0}));
    // This list still holds its one tag, so a count of 0 afterwards shows that loading replaces
    // the items and does not add to them.
    ASSERT_TRUE(keep.LoadFromTempFile()) << keep.LastError();
    EXPECT_EQ(keep.Count(), 0);
    TTagsToTranslateList entities(1033, 1252);
    ASSERT_TRUE(entities.SavedToTempfile());
    EXPECT_TRUE(entities.LoadFromTempFile()) << entities.LastError();
}

TEST(TagExchangeFiles, VersionZeroItemsHaveTwelveFixedBytesAndZeroedExtras) {
    TEnvironmentGuard env;
    TVMMemoryStream s;
    s.WriteInt32(1);  // a positive count: no version follows
    // Type, partner, media flag and two colours take 1 + 2 + 1 + 4 + 4 = 12 bytes; the two counted
    // strings follow.
    s.WriteByte(on_tag);
    s.WriteInt16(-1);
    s.WriteByte(1);
    s.WriteInt32(0x0000FF);
    s.WriteInt32(0xFFFFFF);
    WriteAString(s, u"<hi>");
    WriteAString(s, u"highlight");
    writeBytes("tags_to_keep.dat", s.Data());
    TTagsToKeepList keep(1033, 1252);
    ASSERT_TRUE(keep.LoadFromTempFile());
    EXPECT_EQ(keep.Version(), 0);
    ASSERT_EQ(keep.Count(), 1);
    const TStoredTagRec r = keep.Items(0);
    EXPECT_EQ(r.tag, u"<hi>");
    EXPECT_EQ(r.description, u"highlight");
    EXPECT_TRUE(r.isMediaTag);
    EXPECT_EQ(r.partner, -1);
    EXPECT_EQ(r.added, TAddedTagData{});
    // Written again, the list is version 1 with the full 84 bytes.
    ASSERT_TRUE(keep.SavedToTempfile());
    // Count and version take 8 bytes. Each string is a 4-byte length and two bytes a character, so
    // 4 characters give 8 and 9 give 18: 126 in all.
    EXPECT_EQ(fileBytes("tags_to_keep.dat").size(), 8u + 84 + 4 + 8 + 4 + 18);
}

TEST(TagExchangeFiles, DamagedFilesFailCleanlyKeepingTheItemsBeforeTheBadOne) {
    TEnvironmentGuard env;
    TTagsToKeepList keep(1033, 1252);
    keep.AddTag(tag(u"<a>"));
    keep.AddTag(tag(u"<b>"));
    ASSERT_TRUE(keep.SavedToTempfile());
    const std::vector<uint8_t> good = fileBytes("tags_to_keep.dat");
    // Offset just past the first item: 84 fixed bytes, a length and 6 bytes for the
    // three-character tag, then the length of the empty description, 106 in all. The whole file
    // has 204 bytes.
    const size_t firstItemEnd = 8 + 84 + 4 + 6 + 4;
    ForEachTruncation(good, [&](const std::vector<uint8_t>& cut, size_t len) {
        writeBytes("tags_to_keep.dat", cut);
        TTagsToKeepList back(1033, 1252);
        EXPECT_FALSE(back.LoadFromTempFile());
        EXPECT_FALSE(back.LastError().empty());
        // An item needs at least 84 + 8 = 92 bytes, the 8 being its two string lengths, so two
        // items need 8 + 184 = 192. Shorter files are refused before an item is kept; from 192 to
        // 203 bytes the first item is whole and stays while the second breaks off.
        const bool countFits =
            len >= 8 + 2 * (84 + 8);  // the count is checked against the bytes first
        EXPECT_EQ(back.Count(), countFits && len >= firstItemEnd ? 1 : 0);
    });
    struct Case {
        const char* name;
        int32_t count;
    };
    // Each file is only 8 bytes long. INT32_MIN has no positive counterpart in 32 bits, so it
    // cannot simply be negated; the other two claim far more items than the file can hold.
    for (const Case& c :
         {Case{"most negative count", INT32_MIN}, Case{"count beyond the file", -50000000},
          Case{"positive count beyond the file", INT32_MAX}}) {
        SCOPED_TRACE(c.name);
        TVMMemoryStream s;
        s.WriteInt32(c.count);
        s.WriteInt32(1);
        writeBytes("tags_to_keep.dat", s.Data());
        TTagsToKeepList back(1033, 1252);
        EXPECT_FALSE(back.LoadFromTempFile());
        EXPECT_EQ(back.Count(), 0);
    }
    // Bytes left over: the count does not describe the file.
    std::vector<uint8_t> longer = good;
    // Unlike a file cut near its end, one with a surplus byte leaves no items at all, although
    // both could be read.
    longer.push_back(0);
    writeBytes("tags_to_keep.dat", longer);
    TTagsToKeepList back(1033, 1252);
    EXPECT_FALSE(back.LoadFromTempFile());
    EXPECT_NE(back.LastError().find("1 bytes left over"), std::string::npos) << back.LastError();
    EXPECT_EQ(back.Count(), 0);

    TTagsToKeepList none(1033, 1252);
    std::filesystem::remove(Velmor_paths::my_temp_path() + "tags_to_keep.dat");
    EXPECT_FALSE(none.LoadFromTempFile());
    EXPECT_TRUE(none.LastError().empty());  // a missing file is no damage
}

TEST(TagExchangeFiles, LinksAreNeitherFollowedForReadingNorWrittenThrough) {
    TEnvironmentGuard env;
    TScratchDir outside;
    const std::string victim = outside.File("victim");
    { std::ofstream(victim) << "keep me"; }
    std::filesystem::create_symlink(victim, Velmor_paths::my_temp_path() + "tags_to_exclude.dat");
    TTagsToDeleteList exclude(1033, 1252);
    EXPECT_FALSE(exclude.LoadFromTempFile());
    exclude.AddTag(tag(u"<x>*</x>"));
    // Saving has to put a plain file where the link stood; the target keeps its text because
    // nothing is written through the link.
    ASSERT_TRUE(exclude.SavedToTempfile());
    EXPECT_FALSE(std::filesystem::is_symlink(Velmor_paths::my_temp_path() + "tags_to_exclude.dat"));
    std::ifstream in(victim);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "keep me");
    EXPECT_EQ(Private_temp_files::PathOf("../escape"), "");
}

TEST(TagLists, IndexOfAndCopiesBeyondTheCount) {
    TEnvironmentGuard env;
    TTagsToKeepList keep(1033, 1252);
    keep.AddTag(tag(u"<a>"));
    keep.AddTag(tag(u"<b>"));
    EXPECT_EQ(keep.IndexOf(tag(u"<b>")), 1);
    // IndexOf compares the whole record, not just the text, so the same tag with another
    // background colour is not found.
    TStoredTagRec other = tag(u"<b>");
    other.background_colour = 1;
    EXPECT_EQ(keep.IndexOf(other), -1);
    EXPECT_EQ(keep.Items(5), TStoredTagRec{});
    EXPECT_EQ(keep.Items(-1).partner, 0);
    TTagsToTranslateList entities(1033, 1252);
    entities.AddTag({u'>', 0x210, u"&gt;"});
    EXPECT_EQ(entities.IndexOf({u'>', 0x210, u"&gt;"}), 0);
    EXPECT_EQ(entities.Items(1), TTranslateTagRec{});
}

namespace {

class TNumbersItem : public TInterToolListObj {
public:
    using TInterToolListObj::TInterToolListObj;
    int32_t value = 0;
};

// A minimal list for exercising the base class: one header number, then items of four bytes. The
// read and write hooks must mirror each other in order and width, since the file has nothing to
// name its fields.
class TNumbersList : public TBaseInterToolList {
public:
    TNumbersList() : TBaseInterToolList(kToolProminor, 1) {}
    std::string TempFilename() const override { return "numbers.dat"; }
    int32_t header = 0;

protected:
    std::unique_ptr<TInterToolListObj> CreateBlank() override {
        return std::make_unique<TNumbersItem>(this);
    }
    bool ReadPreliminaries(TVMStream& s) override {
        header = s.ReadInt32();
        return true;
    }
    // The index is the position in the list, not in the file: with one item already present, the
    // first one read goes to 1. The cast holds because only TNumbersItem objects are put in these
    // lists.
    bool ReadAnItem(TVMStream& s, int32_t index) override {
        static_cast<TNumbersItem*>(Get(index))->value = s.ReadInt32();
        return true;
    }
    bool SavedPreliminaries(TVMStream& s) override {
        s.WriteInt32(header);
        return true;
    }
    bool SavedAnItem(TVMStream& s, int32_t index) override {
        s.WriteInt32(static_cast<TNumbersItem*>(Get(index))->value);
        return true;
    }
};

}  // namespace

TEST(InterToolList, RoundTripAddsToTheListAndStopsAtTheFirstFailure) {
    TEnvironmentGuard env;
    TNumbersList out;
    out.header = 77;
    for (int v : {5, 6, 7}) {
        auto item = std::make_unique<TNumbersItem>(&out);
        item->value = v;
        out.Add(std::move(item));
    }
    ASSERT_TRUE(out.SavedToTempfile());
    TNumbersList in;
    in.Add(std::make_unique<TNumbersItem>(&in));
    ASSERT_TRUE(in.ReadFromTempfile());
    EXPECT_EQ(in.header, 77);
    ASSERT_EQ(in.Count(), 4);  // not emptied first
    EXPECT_EQ(static_cast<TNumbersItem*>(in.Get(3))->value, 7);

    std::vector<uint8_t> bytes = fileBytes("numbers.dat");
    // Leaves two of the four bytes of the last value, so 5 and 6 stay and the half-read item is
    // not counted.
    bytes.resize(bytes.size() - 2);
    writeBytes("numbers.dat", bytes);
    TNumbersList cut;
    EXPECT_FALSE(cut.ReadFromTempfile());
    EXPECT_EQ(cut.Count(), 2);
    TVMMemoryStream s;
    // Header 0, then a count of -3. Here a negative count is an error, not the sign of a version
    // as in the tag lists.
    s.WriteInt32(0);
    s.WriteInt32(-3);
    writeBytes("numbers.dat", s.Data());
    TNumbersList negative;
    EXPECT_FALSE(negative.ReadFromTempfile());
    EXPECT_EQ(negative.Count(), 0);
}
