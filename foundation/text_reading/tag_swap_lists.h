// The tag settings of the suite as lists: tags to keep, tags to exclude and
// character entities to translate, each handed between tools through an
// exchange file of the private temporary folder and filled from a user's tag file.
// Stored layout: docs/formats/tag-exchange-files.md. User-file syntax: tag_file_parser.h.
//
// Every list owns its items (and one blank holder item for the line being parsed)
// and keeps them in the order of their file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TVMStream;

enum TTag_OnOffUnique : uint8_t {
    unique_tag = 0,
    on_tag = 1,
    off_tag = 2,
    on_middle_and_off_again_tag = 3,
};

#pragma pack(push, 1)
// Extra data of a stored tag: 72 bytes, zero unless set.
struct TAddedTagData {
    uint8_t isTagForTagStringOnlyDisplay = 0;
    uint8_t bools[7] = {};
    uint8_t extras[64] = {};
    bool operator==(const TAddedTagData&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(TAddedTagData) == 72);

// One tag. Its first 84 bytes (tag_type to added) are stored as they are, the
// two strings after them. A default record is all zero (partner 0).
struct TStoredTagRec {
    TTag_OnOffUnique tag_type = unique_tag;
    int16_t partner = 0;  // index of the on/off partner, -1 when none
    bool isMediaTag = false;
    int32_t foreground_colour = 0;  // 0x00BBGGRR
    int32_t background_colour = 0;
    TAddedTagData added;
    std::u16string tag;
    std::u16string description;
    bool operator==(const TStoredTagRec&) const = default;
};
constexpr size_t kStoredTagFixedBytes = 84;
constexpr size_t kStoredTagFixedBytesV0 = 12;

// One character entity: the short form stands for the long form in a text.
struct TTranslateTagRec {
    char16_t short_form = 0;
    uint16_t short_C1 = 0;  // the character kind of the short form in the list's locale
    std::u16string long_form;
    bool operator==(const TTranslateTagRec&) const = default;
};

// The interface texts of the tag lists.
namespace Tag_texts {
extern const char* const _VMTags;
extern const char* const _VMCharacterEntities;
extern const char* const _VMTagFormatWrong;  // line, kind of tag
extern const char* const _VMIncludeXQ;       // tag
extern const char* const _VMBadTagFile;      // file, reason
}  // namespace Tag_texts

namespace Tag_swap_lists {
// The character kind (class-1 bits) of a character in a locale, used for the
// short form of an entity: the platform's classifier unless another is installed.
using TCharKindFunction = uint16_t (*)(char16_t ch, int32_t lcid);
void SetCharKindFunction(TCharKindFunction f);
uint16_t CharKindOf(char16_t ch, int32_t lcid);
// A stored tag: its fixed part (12 bytes for version 0, else 84), then the tag text and
// its description. The reader throws EStreamError and fills r only on success.
void ReadStoredTag(TVMStream& s, int32_t version, TStoredTagRec& r);
void WriteStoredTag(TVMStream& s, const TStoredTagRec& r);
}  // namespace Tag_swap_lists

class TBaseSwapList;

// An item of a swap list; `papai` is the list that owns it.
class TTagListObj {
public:
    explicit TTagListObj(TBaseSwapList* Aparent) : papai(Aparent) {}
    virtual ~TTagListObj() = default;
    // Copies this item's record into the list's holder item.
    virtual void SetBase(int32_t index, TBaseSwapList* Aparent, int32_t ASortStage) = 0;
    // Compares this item's tag (entities: long form) with the holder's.
    virtual int32_t CompareWithBase(int32_t index, TBaseSwapList* Aparent,
                                    int32_t ASortStage) const = 0;
    TBaseSwapList* papai;
};
// The item class of a list: makes a blank item.
using TTagListObjClass = std::unique_ptr<TTagListObj> (*)(TBaseSwapList* Aparent);

class TTagStringItem : public TTagListObj {
public:
    using TTagListObj::TTagListObj;
    static std::unique_ptr<TTagListObj> CreateBlank(TBaseSwapList* Aparent);
    void SetBase(int32_t index, TBaseSwapList* Aparent, int32_t ASortStage) override;
    int32_t CompareWithBase(int32_t index, TBaseSwapList* Aparent,
                            int32_t ASortStage) const override;
    TStoredTagRec data;
};

class TTranslateTagStringItem : public TTagListObj {
public:
    using TTagListObj::TTagListObj;
    static std::unique_ptr<TTagListObj> CreateBlank(TBaseSwapList* Aparent);
    void SetBase(int32_t index, TBaseSwapList* Aparent, int32_t ASortStage) override;
    int32_t CompareWithBase(int32_t index, TBaseSwapList* Aparent,
                            int32_t ASortStage) const override;
    TTranslateTagRec data;
};

class TBaseSwapList {
public:
    TBaseSwapList(int32_t anLCID, int32_t aCodepage, TTagListObjClass entriesClass,
                  const char* currentTagType);
    virtual ~TBaseSwapList();
    TBaseSwapList(const TBaseSwapList&) = delete;
    TBaseSwapList& operator=(const TBaseSwapList&) = delete;

    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    TTagListObj* Get(int32_t i) const { return fItems.at(static_cast<size_t>(i)).get(); }
    void Add(std::unique_ptr<TTagListObj> item);
    virtual void Clear();

    // The exchange file's base name in the private temporary folder.
    virtual std::string TempFilename() const = 0;
    // False when the file does not exist or cannot be read. A damaged file loads
    // the items before the first bad one, answers false and keeps the reason.
    bool LoadFromTempFile();
    bool SavedToTempfile();
    // Fills the list from a user's tag file (any encoding); false when the file
    // does not exist or cannot be read. Bad lines are counted in BadLines.
    bool ReadFromUserSpecifiedFile(const std::string& filename);
    // Counts a bad line; the first 5 of a reading are shown to the user.
    void TryToFuss(const std::u16string& s);

    int32_t BadLines() const { return bad_lines; }
    int32_t Version() const { return fVersion; }
    void SetVersion(int32_t v) { fVersion = v; }
    int32_t Quotes() const { return quotes; }
    // Why the last load or save failed.
    const std::string& LastError() const { return fLastError; }
    TTagListObj* Holder() const { return fHolder.get(); }

    int32_t LCID;
    int32_t Codepage;
    std::u16string CurrentTagType;

protected:
    // The user-line parser: one trimmed item of a user's tag file.
    virtual void ParseUserLine(const std::u16string& line) = 0;
    // Reads or writes item `index` (already in the list as a blank item).
    virtual bool ReadAnItem(TVMStream& s, int32_t index) = 0;
    virtual void WriteAnItem(TVMStream& s, int32_t index) const = 0;
    // The fewest bytes one stored item takes, for checking counts.
    virtual size_t MinStoredItemBytes() const = 0;
    // Runs after a user file was read.
    virtual void UserFileRead() {}

    int32_t fVersion = 0;
    int32_t quotes = 0;
    int32_t bad_lines = 0;
    TTagListObjClass fEntriesClass;
    uint16_t fWrong_Format_strs = 0;

private:
    bool failLoad(const std::string& why);

    std::vector<std::unique_ptr<TTagListObj>> fItems;
    std::unique_ptr<TTagListObj> fHolder;
    std::string fLastError;
};

// Colours a keep tag gets when its line names none: those of the current style.
struct TTagStyleColours {
    int32_t tagText = 0x00800000;        // navy
    int32_t tagBackground = 0x00FFFFFF;  // white
    int32_t background = 0x00FFFFFF;     // the style's ordinary background
};

// Shared part of the keep and exclude lists (items TTagStringItem).
class TTagStringSwapList : public TBaseSwapList {
public:
    TTagStringSwapList(int32_t anLCID, int32_t aCodepage);
    TTagStringItem* Item(int32_t i) const { return static_cast<TTagStringItem*>(Get(i)); }
    // The first item equal in every field, or -1.
    int32_t IndexOf(const TStoredTagRec& ATag) const;
    // A copy of item i's record; a zero record beyond the count.
    TStoredTagRec Items(int32_t i) const;
    void AddTag(const TStoredTagRec& rec);

protected:
    bool ReadAnItem(TVMStream& s, int32_t index) override;
    void WriteAnItem(TVMStream& s, int32_t index) const override;
    size_t MinStoredItemBytes() const override;
};

class TTagsToKeepList : public TTagStringSwapList {
public:
    TTagsToKeepList(int32_t anLCID, int32_t aCodepage);
    std::string TempFilename() const override { return "tags_to_keep.dat"; }
    // Pairs on and off tags of the same name (run after a user file was read).
    void CheckTagPartners();
    TTagStyleColours StyleColours;

protected:
    void ParseUserLine(const std::u16string& line) override;
    void UserFileRead() override { CheckTagPartners(); }
};

class TTagsToDeleteList : public TTagStringSwapList {
public:
    TTagsToDeleteList(int32_t anLCID, int32_t aCodepage);
    std::string TempFilename() const override { return "tags_to_exclude.dat"; }

protected:
    void ParseUserLine(const std::u16string& line) override;
};

class TTagsToTranslateList : public TBaseSwapList {
public:
    TTagsToTranslateList(int32_t anLCID, int32_t aCodepage);
    std::string TempFilename() const override { return "entity_tags.dat"; }
    TTranslateTagStringItem* Item(int32_t i) const {
        return static_cast<TTranslateTagStringItem*>(Get(i));
    }
    int32_t IndexOf(const TTranslateTagRec& ATag) const;
    TTranslateTagRec Items(int32_t i) const;
    void AddTag(const TTranslateTagRec& rec);

protected:
    void ParseUserLine(const std::u16string& line) override;
    bool ReadAnItem(TVMStream& s, int32_t index) override;
    void WriteAnItem(TVMStream& s, int32_t index) const override;
    size_t MinStoredItemBytes() const override { return 4 + 4; }
};
