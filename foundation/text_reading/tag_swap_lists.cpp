/*
 * Loads, saves and fills the lists of tags and character entities. The base list drives both ways
 * in and leaves the item format to the derived lists. From an exchange file it checks the count,
 * appends a blank item and has ReadAnItem fill it; from a user's file it decodes and splits the
 * text and hands each piece to ParseUserLine, which parses into the shared holder record and
 * appends a copy. A hook then runs over the finished list, which the keep list uses to pair its
 * tags. The holder is overwritten by each parsed line and by SetBase, so its content lasts only
 * until the next such call.
 */
#include "foundation/text_reading/tag_swap_lists.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>

#include "foundation/text_reading/tag_file_parser.h"
#include "foundation/tool_link/private_temp_files.h"
#include "platform/list_framework/vm_texts.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/char_kind_table.h"
#include "platform/text/char_kinds.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

namespace Tag_texts {
const char* const _VMTags = "tags";
const char* const _VMCharacterEntities = "character entities";
const char* const _VMTagFormatWrong = "The line \"%s\" is not in the right format for %s.";
const char* const _VMIncludeXQ =
    "%s does not look like a tag (it should begin with < and end with >). Include it anyway?";
const char* const _VMBadTagFile = "%s cannot be read in full: %s";
}  // namespace Tag_texts

namespace {

// Returns a reference so that SetCharKindFunction can assign through it. The pointer is one for
// the whole process, and null selects the platform's classifier.
Tag_swap_lists::TCharKindFunction& kindFunction() {
    static Tag_swap_lists::TCharKindFunction f = nullptr;
    return f;
}

// Locale comparison of two tag texts.
int32_t compareTexts(const std::u16string& a, const std::u16string& b) {
    UErrorCode status = U_ZERO_ERROR;
    // The collator is opened once, at the first call, and kept. If that fails, the null pointer is
    // kept too, and all comparisons fall back to plain code unit order.
    static UCollator* root = ucol_open("", &status);
    if (!root) return a < b ? -1 : (a == b ? 0 : 1);
    const UCollationResult r =
        ucol_strcoll(root, reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
                     reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()));
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

}  // namespace

namespace Tag_swap_lists {
// Reads into a local record and moves it at the end, so an exception half way leaves r as it was.
// The order of the reads must match WriteStoredTag.
void ReadStoredTag(TVMStream& s, int32_t version, TStoredTagRec& r) {
    TStoredTagRec t;
    t.tag_type = static_cast<TTag_OnOffUnique>(s.ReadByte());
    t.partner = s.ReadInt16();
    t.isMediaTag = s.ReadBool();
    t.foreground_colour = s.ReadInt32();
    t.background_colour = s.ReadInt32();
    // Version 0 has no such block, and the record keeps its zeros: 12 bytes of fixed fields there,
    // 12 + 72 = 84 otherwise.
    if (version != 0) s.ReadExact(&t.added, sizeof t.added);
    t.tag = ReadAString(s);
    t.description = ReadAString(s);
    r = std::move(t);
}

// Writes the 72-byte block in every case, so the result can only be read back with a version other
// than 0; SavedToTempfile sees to that.
void WriteStoredTag(TVMStream& s, const TStoredTagRec& r) {
    s.WriteByte(r.tag_type);
    s.WriteInt16(r.partner);
    s.WriteBool(r.isMediaTag);
    s.WriteInt32(r.foreground_colour);
    s.WriteInt32(r.background_colour);
    s.WriteBytes(&r.added, sizeof r.added);
    WriteAString(s, r.tag);
    WriteAString(s, r.description);
}

// Passing null goes back to the platform's classifier, which is called without the locale.
void SetCharKindFunction(TCharKindFunction f) { kindFunction() = f; }
uint16_t CharKindOf(char16_t ch, int32_t lcid) {
    return kindFunction() ? kindFunction()(ch, lcid) : Char_kinds::KindOf(ch);
}
}  // namespace Tag_swap_lists

// --- items ---

std::unique_ptr<TTagListObj> TTagStringItem::CreateBlank(TBaseSwapList* Aparent) {
    return std::make_unique<TTagStringItem>(Aparent);
}

// The cast needs a list whose holder is a TTagStringItem, that is, one constructed with this
// class's CreateBlank. The index and the sort stage are not used.
void TTagStringItem::SetBase(int32_t, TBaseSwapList* Aparent, int32_t) {
    static_cast<TTagStringItem*>(Aparent->Holder())->data = data;
}

// Call SetBase on the reference item first, then this on the others. The result is negative when
// this tag sorts before the holder's; colours, partner and description play no part.
int32_t TTagStringItem::CompareWithBase(int32_t, TBaseSwapList* Aparent, int32_t) const {
    return compareTexts(data.tag, static_cast<const TTagStringItem*>(Aparent->Holder())->data.tag);
}

std::unique_ptr<TTagListObj> TTranslateTagStringItem::CreateBlank(TBaseSwapList* Aparent) {
    return std::make_unique<TTranslateTagStringItem>(Aparent);
}

void TTranslateTagStringItem::SetBase(int32_t, TBaseSwapList* Aparent, int32_t) {
    static_cast<TTranslateTagStringItem*>(Aparent->Holder())->data = data;
}

int32_t TTranslateTagStringItem::CompareWithBase(int32_t, TBaseSwapList* Aparent, int32_t) const {
    return compareTexts(
        data.long_form,
        static_cast<const TTranslateTagStringItem*>(Aparent->Holder())->data.long_form);
}

// --- the base list ---

TBaseSwapList::TBaseSwapList(int32_t anLCID, int32_t aCodepage, TTagListObjClass entriesClass,
                             const char* currentTagType)
    : LCID(anLCID),
      Codepage(aCodepage),
      CurrentTagType(Utf8ToU16(currentTagType)),
      fEntriesClass(entriesClass),
      fHolder(entriesClass(this)) {}

TBaseSwapList::~TBaseSwapList() = default;

// Takes ownership and resets papai, so an item created for another list points to its new owner.
// The item must not be null.
void TBaseSwapList::Add(std::unique_ptr<TTagListObj> item) {
    item->papai = this;
    fItems.push_back(std::move(item));
}

// Removes the items only; the holder, the version and the counters stay.
void TBaseSwapList::Clear() { fItems.clear(); }

// Always answers false, so that a caller can record, log and return the failure in one statement.
bool TBaseSwapList::failLoad(const std::string& why) {
    fLastError = why;
    Vm_log::AddToLog(Vm_format::Format(Tag_texts::_VMBadTagFile, TempFilename(), why));
    return false;
}

// A missing or unreadable file leaves the present items alone. Once the bytes are in memory the
// old items are cleared, so a bad header ends with an empty list.
bool TBaseSwapList::LoadFromTempFile() {
    std::vector<uint8_t> bytes;
    std::string error;
    switch (Private_temp_files::Read(TempFilename(), bytes, error)) {
        case Private_temp_files::TReadResult::Missing:
            return false;
        case Private_temp_files::TReadResult::Failed:
            return failLoad(error);
        case Private_temp_files::TReadResult::Ok:
            break;
    }
    fLastError.clear();
    TVMMemoryStream s(std::move(bytes));
    s.fName = TempFilename();
    Clear();
    int32_t count = 0;
    try {
        const int32_t first = s.ReadInt32();
        // The negation of this value does not fit in 32 bits, so it has to be refused before the
        // next line.
        if (first == INT32_MIN) s.Fail("item count -2147483648 is out of range");
        count = first < 0 ? -first : first;
        // The sign of the count tells whether a version follows: -3 means three items after a
        // version number, 3 means three items directly, with fVersion left as it is.
        if (first < 0) fVersion = s.ReadInt32();
        // Must come after the version, on which the smallest item size depends. Ten tags of
        // version 1 need at least 10 * 92 = 920 more bytes; the 64-bit product cannot overflow,
        // and a false count is refused before any item is created.
        if (count > 0 && static_cast<uint64_t>(count) * MinStoredItemBytes() >
                             static_cast<uint64_t>(s.Remaining())) {
            s.Fail(Vm_format::Format("item count %d exceeds the file", count));
        }
    } catch (const std::exception& e) {
        return failLoad(e.what());
    }
    for (int32_t i = 0; i < count; ++i) {
        // The blank item goes in first because ReadAnItem reaches it by its index; if reading
        // fails it is taken out again, leaving just the items before it.
        fItems.push_back(fEntriesClass(this));
        bool ok = false;
        std::string why;
        try {
            ok = ReadAnItem(s, i);
            if (!ok) why = Vm_format::Format("%s: item %d cannot be read", s.fName, i);
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (!ok) {
            fItems.pop_back();
            return failLoad(why);
        }
    }
    try {
        s.ExpectEnd(Vm_format::Format("%d items", count));
    } catch (const std::exception& e) {
        // Bytes left over after the last item reject the whole file, whereas a bad item keeps
        // those before it.
        Clear();
        return failLoad(e.what());
    }
    return true;
}

bool TBaseSwapList::SavedToTempfile() {
    TVMMemoryStream s;
    // Three tags are written as -3, the version, then the items. The version written is at least
    // 1, but fVersion itself is not changed.
    s.WriteInt32(-Count());
    // The version follows a negative count only: an empty list is its count alone.
    if (Count() > 0) s.WriteInt32(std::max<int32_t>(1, fVersion));
    for (int32_t i = 0; i < Count(); ++i) WriteAnItem(s, i);
    if (!Private_temp_files::Write(TempFilename(), s.Data(), fLastError)) return false;
    fLastError.clear();
    return true;
}

// The counters are reset before the file is looked at, but the items are cleared only after it was
// read, so a failure keeps the old list with its counts at zero. LastError is set when reading
// fails, not when the file is missing.
bool TBaseSwapList::ReadFromUserSpecifiedFile(const std::string& filename) {
    bad_lines = 0;
    quotes = 0;
    fWrong_Format_strs = 0;
    std::error_code ec;
    if (filename.empty() || !std::filesystem::is_regular_file(filename, ec)) return false;
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(filename);
    } catch (const std::exception& e) {
        fLastError = e.what();
        return false;
    }
    Clear();
    const std::u16string text = Tag_file_parser::DecodeUserText(bytes, Codepage);
    Tag_file_parser::SplitUserTagText(text, quotes,
                                      [this](const std::u16string& item) { ParseUserLine(item); });
    // Has to wait for the last line, since pairing tags needs the complete list.
    UserFileRead();
    return true;
}

// With 12 bad lines bad_lines reaches 12 while five warnings appear, as fWrong_Format_strs stops
// at 5. Both start again at 0 with the next user file.
void TBaseSwapList::TryToFuss(const std::u16string& s) {
    ++bad_lines;
    if (fWrong_Format_strs >= 5) return;
    ++fWrong_Format_strs;
    const std::string text = Vm_format::Format(Tag_texts::_VMTagFormatWrong, s, CurrentTagType);
    Vm_dialogs::Dialogs().Show(TDialogRequest{Utf8ToU16(text), Utf8ToU16(Vm_texts::_VMWarning),
                                              TMsgIcon::Warning, TMsgButtons::OK, 0});
}

// --- keep and exclude lists ---

TTagStringSwapList::TTagStringSwapList(int32_t anLCID, int32_t aCodepage)
    : TBaseSwapList(anLCID, aCodepage, &TTagStringItem::CreateBlank, Tag_texts::_VMTags) {}

// Compares whole records, so a tag with the same text but another colour or partner is not found.
int32_t TTagStringSwapList::IndexOf(const TStoredTagRec& ATag) const {
    for (int32_t i = 0; i < Count(); ++i) {
        if (Item(i)->data == ATag) return i;
    }
    return -1;
}

TStoredTagRec TTagStringSwapList::Items(int32_t i) const {
    if (i < 0 || i >= Count()) return {};
    return Item(i)->data;
}

// Stores a copy, which lets callers pass the holder's record and reuse it for the next line.
void TTagStringSwapList::AddTag(const TStoredTagRec& rec) {
    auto item = std::make_unique<TTagStringItem>(this);
    item->data = rec;
    Add(std::move(item));
}

// Never answers false: damaged data shows up as an exception from ReadStoredTag, which
// LoadFromTempFile catches.
bool TTagStringSwapList::ReadAnItem(TVMStream& s, int32_t index) {
    Tag_swap_lists::ReadStoredTag(s, fVersion, Item(index)->data);
    return true;
}

void TTagStringSwapList::WriteAnItem(TVMStream& s, int32_t index) const {
    Tag_swap_lists::WriteStoredTag(s, Item(index)->data);
}

// Gives 12 + 8 = 20 bytes for version 0 and 84 + 8 = 92 otherwise, the 8 being the least that the
// two strings take.
size_t TTagStringSwapList::MinStoredItemBytes() const {
    return (fVersion == 0 ? kStoredTagFixedBytesV0 : kStoredTagFixedBytes) + 4 + 4;
}

TTagsToKeepList::TTagsToKeepList(int32_t anLCID, int32_t aCodepage)
    : TTagStringSwapList(anLCID, aCodepage) {}

void TTagsToKeepList::ParseUserLine(const std::u16string& line) {
    TStoredTagRec& rec = static_cast<TTagStringItem*>(Holder())->data;
    switch (Tag_file_parser::ParseKeepLine(line, StyleColours, rec)) {
        case Tag_file_parser::TLineResult::Added:
            AddTag(rec);
            break;
        case Tag_file_parser::TLineResult::Dropped:
            break;
        case Tag_file_parser::TLineResult::Bad:
            ++bad_lines;
            break;
        case Tag_file_parser::TLineResult::NotATag: {
            // Counted as bad even if the user then accepts the tag. In quiet mode nobody is asked
            // and the tag is left out.
            ++bad_lines;
            if (Vm_dialogs::QuietMode()) break;
            const std::string q = Vm_format::Format(Tag_texts::_VMIncludeXQ, rec.tag);
            const TMsgResult answer = Vm_dialogs::Dialogs().Show(TDialogRequest{
                Utf8ToU16(q), Utf8ToU16(My_types::Tool_Name(My_types_mini::current_tool_var)),
                TMsgIcon::Question, TMsgButtons::YesNo, 1850});
            if (answer == TMsgResult::Yes) AddTag(rec);
            break;
        }
    }
}

// Tags are grouped by their text without blanks, asterisks and slashes, so "<b>" and "</b>" share
// the key "<b>". Within a group each tag looks for the first one of the opposite type.
void TTagsToKeepList::CheckTagPartners() {
    const int32_t n = Count();
    std::vector<std::u16string> keys(static_cast<size_t>(n));
    std::map<std::u16string, std::vector<int32_t>> byKey;
    for (int32_t i = 0; i < n; ++i) {
        for (char16_t c : Item(i)->data.tag) {
            if (c != u' ' && c != u'*' && c != u'/') keys[static_cast<size_t>(i)].push_back(c);
        }
        byKey[keys[static_cast<size_t>(i)]].push_back(i);
    }
    // Runs only for tags that share a key with another one; a tag alone in its group keeps the
    // type it came with.
    auto setType = [this](int32_t i) {
        TStoredTagRec& r = Item(i)->data;
        r.tag_type = r.tag.find(u'/') == std::u16string::npos ? on_tag : off_tag;
    };
    // Only a partner of -1 is replaced, so the first pairing stands and a record still at the
    // default 0 is left alone. An index above 32767 does not fit the field and is not stored.
    auto setPartner = [this](int32_t i, int32_t other) {
        TStoredTagRec& r = Item(i)->data;
        if (r.partner == -1 && other <= INT16_MAX) r.partner = static_cast<int16_t>(other);
    };
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j : byKey[keys[static_cast<size_t>(i)]]) {
            if (j == i) continue;
            setType(j);
            setType(i);
            // With "<b>", "</b>", "<b>" as items 0 to 2, items 0 and 1 become partners of each
            // other. Item 2 then gets partner 1, but item 1 keeps 0, so a partner need not point
            // back.
            if (Item(j)->data.tag_type != Item(i)->data.tag_type) {
                setPartner(i, j);
                setPartner(j, i);
                break;
            }
        }
    }
}

TTagsToDeleteList::TTagsToDeleteList(int32_t anLCID, int32_t aCodepage)
    : TTagStringSwapList(anLCID, aCodepage) {}

// Any result but Added counts as a bad line, even Dropped, which the keep list passes over
// uncounted. No message is shown.
void TTagsToDeleteList::ParseUserLine(const std::u16string& line) {
    TStoredTagRec& rec = static_cast<TTagStringItem*>(Holder())->data;
    if (Tag_file_parser::ParseExcludeLine(line, rec) == Tag_file_parser::TLineResult::Added) {
        AddTag(rec);
    } else {
        ++bad_lines;
    }
}

// --- entities ---

TTagsToTranslateList::TTagsToTranslateList(int32_t anLCID, int32_t aCodepage)
    : TBaseSwapList(anLCID, aCodepage, &TTranslateTagStringItem::CreateBlank,
                    Tag_texts::_VMCharacterEntities) {}

int32_t TTagsToTranslateList::IndexOf(const TTranslateTagRec& ATag) const {
    for (int32_t i = 0; i < Count(); ++i) {
        if (Item(i)->data == ATag) return i;
    }
    return -1;
}

TTranslateTagRec TTagsToTranslateList::Items(int32_t i) const {
    if (i < 0 || i >= Count()) return {};
    return Item(i)->data;
}

void TTagsToTranslateList::AddTag(const TTranslateTagRec& rec) {
    auto item = std::make_unique<TTranslateTagStringItem>(this);
    item->data = rec;
    Add(std::move(item));
}

void TTagsToTranslateList::ParseUserLine(const std::u16string& line) {
    TTranslateTagRec& rec = static_cast<TTranslateTagStringItem*>(Holder())->data;
    if (Tag_file_parser::ParseEntityLine(line, rec) != Tag_file_parser::TLineResult::Added) {
        TryToFuss(line);
        return;
    }
    // The parser leaves short_C1 unset, and the holder may still carry the value of the previous
    // line, so it must be set before the record is copied into the list.
    rec.short_C1 = Tag_swap_lists::CharKindOf(rec.short_form, LCID);
    AddTag(rec);
}

// Too few bytes for the two 16-bit fields answer false, which the loader turns into its own
// message; a fault in the string arrives as an exception. The character kind is taken from the
// file and not worked out again for this list's locale.
bool TTagsToTranslateList::ReadAnItem(TVMStream& s, int32_t index) {
    if (s.Remaining() < 4) return false;
    TTranslateTagRec r;
    r.short_form = static_cast<char16_t>(s.ReadUInt16());
    r.short_C1 = s.ReadUInt16();
    r.long_form = ReadAString(s);
    Item(index)->data = std::move(r);
    return true;
}

// The layout is the same for every version: two bytes each for short form and kind, then the long
// form, in the order ReadAnItem expects.
void TTagsToTranslateList::WriteAnItem(TVMStream& s, int32_t index) const {
    const TTranslateTagRec& r = Item(index)->data;
    s.WriteUInt16(r.short_form);
    s.WriteUInt16(r.short_C1);
    WriteAString(s, r.long_form);
}
