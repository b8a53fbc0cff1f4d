#include "concordance/quindle_entry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/list_framework/vm_base_data_class.h"
#include "platform/list_framework/vm_pointer_string.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/code_pages.h"

// The base is written and read as raw bytes, which is valid for a trivially copyable type; a
// string or owning pointer added to it would stop the build here.
static_assert(std::is_trivially_copyable_v<TQuindleEntryRecBase>);

namespace {
template <typename T>
std::unique_ptr<T> copyOf(const std::unique_ptr<T>& p) {
    return p ? std::make_unique<T>(*p) : nullptr;
}

// The line of an owner-less row: newest version, UTF-16, nothing to report.
class TNoOwner : public IConcLineStreamOwner {
public:
    int32_t LineStreamVersion() const override { return TConcordanceEntry::kStreamVersion; }
    void OldFormatLineMet(bool) override {}
    bool HoldsOldFormatData() const override { return false; }
    // A negative count makes ReadFromStream skip its check of the file number.
    int32_t FileListCount() const override { return -1; }
    void LineOfMissingFileMet() override {}
    const std::vector<bool>* SearchWordTagFlags() const override { return nullptr; }
    void TagPositionsMet() override {}
    std::u16string LineFilename(int32_t) const override { return {}; }
};
TNoOwner gNoOwner;

// A missing list is written as a count of 0, and readCountedList makes a list for that too, so
// null comes back as an empty list.
void writeCountedList(TVMStream& s, const TSortInfoRecList* list) {
    s.WriteInt32(list ? list->Count() : 0);
    if (list) list->SaveToStream(s);
}

std::unique_ptr<TSortInfoRecList> readCountedList(TVMStream& s) {
    auto list = std::make_unique<TSortInfoRecList>();
    // 6 is the size of a TSortInfoRec: the 11 fixed ones fill bytes 34 to 99 of the base.
    const int32_t n = s.ReadCount(6);
    list->ReadFromStream(s, n);
    return list;
}
}  // namespace

// The unique_ptr members rule out a default copy. A new member must be added to this list by hand;
// left out, it would compile and be default-initialised in copies.
TQuindleEntryRec::TQuindleEntryRec(const TQuindleEntryRec& o)
    : TQuindleEntryRecBase(o),
      pExtraBase(copyOf(o.pExtraBase)),
      other_context_words(copyOf(o.other_context_words)),
      tag_positions_in_line(copyOf(o.tag_positions_in_line)),
      other_left_collocs(copyOf(o.other_left_collocs)),
      other_right_collocs(copyOf(o.other_right_collocs)),
      tagfile_tag_context(o.tagfile_tag_context),
      conc_line(o.conc_line) {}

TQuindleEntryRec& TQuindleEntryRec::operator=(const TQuindleEntryRec& o) {
    if (this != &o) {
        // Copying first means that a failed allocation leaves *this unchanged. The std::move picks
        // the move assignment; without it this operator would call itself.
        TQuindleEntryRec copy(o);
        *this = std::move(copy);
    }
    return *this;
}

// The left list runs away from the node, so position 44 is item 0 and 40 is item 4; on the right
// 56 is item 0 and 60 is item 4.
TSortInfoRec SortInfoAtSpanPosition(const TQuindleEntryRec& r, int32_t position) {
    if (position >= kFirstFixedPosition && position <= kLastFixedPosition)
        return r.fixed_sort_positions[static_cast<size_t>(position - kFirstFixedPosition)];
    if (position < kFirstFixedPosition)
        return r.other_left_collocs ? r.other_left_collocs->Item(44 - position) : TSortInfoRec{};
    return r.other_right_collocs ? r.other_right_collocs->Item(position - 56) : TSortInfoRec{};
}

// Three other left collocates give 45 - 3 = 42. This counts positions, and one of them may still
// hold a record of length 0.
int32_t LeftmostSpanPosition(const TQuindleEntryRec& r) {
    return kFirstFixedPosition - (r.other_left_collocs ? r.other_left_collocs->Count() : 0);
}

int32_t RightmostSpanPosition(const TQuindleEntryRec& r) {
    return kLastFixedPosition + (r.other_right_collocs ? r.other_right_collocs->Count() : 0);
}

void AlignTagPositionsWithSortPositions(TQuindleEntryRec& r) {
    if (!r.tag_positions_in_line) return;
    TTagPositionsList& tags = *r.tag_positions_in_line;
    int32_t from = 0;
    for (size_t p = 0; p < r.fixed_sort_positions.size(); ++p) {
        const int32_t wordStart = r.fixed_sort_positions[p].start_position + r.midpoint;
        for (int32_t t = from; t < tags.Count(); ++t) {
            const TTagPositionRec tr = tags.Item(t);
            // With midpoint 100 and a word starting at -8, wordStart is 92, which a tag at 87 with
            // used length 5 meets. If it is item 3, the number stored is 4 and the next position
            // searches from item 4, so the tags have to be in line order. A position without a
            // match keeps its number and does not move the search on.
            if (tr.tag_position + tr.used_length == wordStart) {
                tags.extrainfo.tag_sort_numbers_1Based[p] = static_cast<int16_t>(t + 1);
                from = t + 1;
                break;
            }
        }
    }
}

void ReadOldQuindleEntryRec(TVMStream& s, TQuindleEntryRec& r) {
    uint8_t b[104];
    s.ReadExact(b, sizeof(b));
    // The buffer is aligned for bytes only, so the integers are copied out rather than read
    // through a cast pointer.
    auto i32 = [&](size_t at) {
        int32_t v;
        std::memcpy(&v, b + at, 4);
        return v;
    };
    // Resets the base part alone; the texts and lists of r are not touched. Fields not filled
    // below keep their defaults, such as -1 for tag_number_1_based.
    static_cast<TQuindleEntryRecBase&>(r) = TQuindleEntryRecBase{};
    r.hit_characters = i32(4);
    r.byte_position = i32(8);
    r.word_num = i32(12);
    r.filenum_1_based_original = i32(20);
    r.sw_number = i32(24);
    r.percent_of_file = b[28];
    r.has_percent = b[29];
    r.ExtraQuindleEntryDatNum = b[30];
    r.tag_context_sort_Ptrpos = b[31];
    std::memcpy(&r.midpoint, b + 32, 2);
    std::memcpy(static_cast<void*>(r.fixed_sort_positions.data()), b + 40, 64);
}

TConcordanceEntry::TConcordanceEntry(TVMBaseDataClass* AList) : TVMBaseListObject(AList) {}

TConcordanceEntry::TConcordanceEntry(TVMBaseDataClass* AList, TQuindleEntryRec&& record)
    : TVMBaseListObject(AList), fData(std::move(record)) {}

TConcordanceEntry::~TConcordanceEntry() = default;

// Does not return null: dynamic_cast gives null both for a row without a list and for a list that
// lacks the interface, and both get gNoOwner.
IConcLineStreamOwner* TConcordanceEntry::owner() const {
    if (auto* o = dynamic_cast<IConcLineStreamOwner*>(fList)) return o;
    return &gNoOwner;
}

bool TConcordanceEntry::unicode() const { return !fList || fList->IsTextFormatUnicode(); }

bool TConcordanceEntry::IsCurrentGridRow() const { return fData.is_current_grid_row != 0; }

void TConcordanceEntry::SetCurrentGridRow(bool on) { fData.is_current_grid_row = on ? 1 : 0; }

// Packs the low byte of each unit into a byte string and decodes that with the code page. It
// expects 8-bit text: on a line already converted, the high bytes would be lost. The character
// count is taken again because multi-byte pages can turn several units into one.
void TConcordanceEntry::ConvertEntryToUnicode(int32_t codePage) {
    auto convert = [codePage](std::u16string& s) {
        std::string bytes(s.size(), '\0');
        for (size_t i = 0; i < s.size(); ++i) bytes[i] = static_cast<char>(s[i] & 0xFF);
        s = Unicode_string_conversion::ConvertedStringToUnicode(bytes, codePage);
    };
    convert(fData.conc_line);
    if (fData.tagfile_tag_context) convert(*fData.tagfile_tag_context);
    fData.conc_line_chars = static_cast<int32_t>(fData.conc_line.size());
    fData.converted_to_Unicode = 1;
}

bool TConcordanceEntry::IsDuplicateOf(const TVMBaseListObject& other) const {
    const auto* o = dynamic_cast<const TConcordanceEntry*>(&other);
    if (!o || o->fData.midpoint != fData.midpoint) return false;
    const size_t from = static_cast<size_t>(std::max(0, fData.midpoint - 250));
    const std::u16string& a = fData.conc_line;
    const std::u16string& b = o->fData.conc_line;
    const std::u16string_view ra = from < a.size() ? std::u16string_view(a).substr(from) : u"";
    const std::u16string_view rb = from < b.size() ? std::u16string_view(b).substr(from) : u"";
    // With midpoint 300 the comparison starts at 50: lines of 700 characters leave 650, and
    // characters 50 to 549 are compared. Lines of 400 leave 350, so the whole lines must be equal,
    // including the part before 50.
    if (ra.size() < 500 || rb.size() < 500) return a == b;
    return ra.substr(0, 500) == rb.substr(0, 500);
}

std::u16string TConcordanceEntry::MainWordOnly() const { return fData.conc_line; }

int32_t TConcordanceEntry::MainWordLength() const {
    return static_cast<int32_t>(fData.conc_line.size());
}

std::u16string TConcordanceEntry::GetAWordAsString(int32_t ARowNum, int32_t AColNum) const {
    switch (AColNum) {
        case 1:
            return fData.conc_line;
        case 2:
            return GetCategory(2);
        case 3:
            return fData.tagfile_tag_context.value_or(u"");
        case 13:
            return owner()->LineFilename(fData.filenum_1_based_original);
        default:
            return TVMBaseListObject::GetAWordAsString(ARowNum, AColNum);
    }
}

void TConcordanceEntry::SetAWordAsString(int32_t, int32_t AColNum, const std::u16string& Value) {
    if (AColNum != 2) return;
    // The present colour is passed back in, so a new text does not change it.
    SetCategory(2, Value, GetCategoryColour(2));
    if (fList) fList->MarkEdited(2);
}

std::u16string TConcordanceEntry::ConcordanceCharactersAroundMidpoint(int32_t n) const {
    if (n <= 0) return {};
    // n = 5 at midpoint 10 gives characters 8 to 12. Near the start the cut is not centred:
    // midpoint 3 with n = 20 begins at 0 and still takes up to 20 characters.
    const int64_t from = std::max<int64_t>(0, int64_t{fData.midpoint} - n / 2);
    if (from >= static_cast<int64_t>(fData.conc_line.size())) return {};
    return fData.conc_line.substr(static_cast<size_t>(from), static_cast<size_t>(n));
}

bool TConcordanceEntry::SaveToStream(TVMStream& Stream) const {
    try {
        // Thrown before the first write and caught below, so the stream has gained nothing. A
        // failure further down can leave part of a line behind.
        if (!fData.pExtraBase) throw std::runtime_error("pExtraBase not assigned!");
        TQuindleEntryRecBase base = fData;
        base.sentinel = TQuindleEntryRecBase::kSentinel;
        base.ExtraQuindleEntryDatNum = TQuindleEntryRecBase::kExtraDatNum;
        base.pExtraBase_slot = 0;
        Stream.WriteBytes(&base, sizeof(base));
        Stream.WriteBytes(fData.pExtraBase.get(), sizeof(TQuindleEntryRecExtraBase));
        const bool wide = unicode();
        My_filestreamu::WriteUnknownLengthPointer(Stream, fData.conc_line, wide);
        if (fData.tagfile_tag_context)
            My_filestreamu::WriteUnknownLengthPointer(Stream, *fData.tagfile_tag_context, wide);
        else
            Stream.WriteInt32(-1);
        writeCountedList(Stream, fData.other_context_words.get());
        TTagPositionsList* tags = fData.tag_positions_in_line.get();
        // The tag count is stored negated, so three tags are written as -3; the reader passes the
        // signed value on and takes 0 as no tags.
        Stream.WriteInt32(tags ? -tags->Count() : 0);
        if (tags && tags->Count() != 0) tags->SaveToStream(Stream);
        writeCountedList(Stream, fData.other_left_collocs.get());
        writeCountedList(Stream, fData.other_right_collocs.get());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TConcordanceEntry::ReadFromStream(TVMStream& Stream) {
    IConcLineStreamOwner& own = *owner();
    const int32_t v = own.LineStreamVersion();
    const bool firstLine = !fList || fList->Count() == 0;
    try {
        TQuindleEntryRec r;
        const int64_t at = Stream.Position();
        const int32_t first = Stream.ReadInt32();
        Stream.Seek(at);
        // 0, 500 and -500 are accepted as a current line. The widening matters for the smallest
        // int32, whose absolute value does not fit in 32 bits.
        if (first != 0 && std::abs(static_cast<int64_t>(first)) != TQuindleEntryRecBase::kSentinel)
            own.OldFormatLineMet(firstLine);
        // Asked after OldFormatLineMet, since that call can change the answer.
        const bool oldData = own.HoldsOldFormatData();
        if (v < 24 && oldData) {
            ReadOldQuindleEntryRec(Stream, r);
        } else if (v < 24) {
            // An earlier base whose layout is not kept: consumed, the line left zeroed.
            Stream.Require(224, "line record");
            Stream.Seek(Stream.Position() + 224);
        } else {
            Stream.ReadExact(static_cast<TQuindleEntryRecBase*>(&r), sizeof(TQuindleEntryRecBase));
        }
        r.pExtraBase_slot = 0;
        // Made for every version, because SaveToStream refuses a line without it; before version
        // 25 it keeps its defaults.
        r.pExtraBase = std::make_unique<TQuindleEntryRecExtraBase>();
        if (v >= 25) Stream.ReadExact(r.pExtraBase.get(), sizeof(TQuindleEntryRecExtraBase));
        if (v < 23) r.percent_of_file = r.spare_percent_of_file;
        const int32_t files = own.FileListCount();
        if (files >= 0 && (r.filenum_1_based_original < 1 || r.filenum_1_based_original > files))
            own.LineOfMissingFileMet();
        if (const std::vector<bool>* flags = own.SearchWordTagFlags())
            if (r.sw_number >= 0 && static_cast<size_t>(r.sw_number) < flags->size())
                r.sw_contains_a_tag = (*flags)[static_cast<size_t>(r.sw_number)] ? 1 : 0;

        const bool wide = unicode();
        r.conc_line = My_filestreamu::ReadUnknownLengthPointer(Stream, wide);
        bool absent = false;
        std::u16string context = My_filestreamu::ReadUnknownLengthPointer(Stream, wide, &absent);
        // Keeps a missing tag context apart from an empty one, matching the -1 that SaveToStream
        // writes.
        if (!absent) r.tagfile_tag_context = std::move(context);
        if (v < 22) r.conc_line_chars = static_cast<int32_t>(r.conc_line.size());

        r.tag_positions_in_line = std::make_unique<TTagPositionsList>();
        r.tag_positions_in_line->extrainfo.centre_sw_position =
            r.fixed_sort_positions[kNodePosition - kFirstFixedPosition].start_position + r.midpoint;
        if (oldData) {
            Stream.Require(60, "old context block");
            Stream.Seek(Stream.Position() + 60);
            r.other_context_words = std::make_unique<TSortInfoRecList>();
        } else {
            r.other_context_words = readCountedList(Stream);
        }
        const int32_t tagCount = Stream.ReadInt32();
        if (tagCount != 0) {
            if (!r.tag_positions_in_line->ReadFromStream(tagCount, Stream))
                Stream.Fail("tag positions of a line");
            const auto& numbers = r.tag_positions_in_line->extrainfo.tag_sort_numbers_1Based;
            // Numbers that are all 0 are worked out here, which needs the midpoint and fixed
            // positions read above; stored numbers are left alone.
            if (std::all_of(numbers.begin(), numbers.end(), [](int16_t x) { return x == 0; }))
                AlignTagPositionsWithSortPositions(r);
            own.TagPositionsMet();
        }
        r.other_left_collocs = readCountedList(Stream);
        r.other_right_collocs = readCountedList(Stream);
        TSortInfoRec& node = r.fixed_sort_positions[kNodePosition - kFirstFixedPosition];
        if (r.sw_contains_a_tag && node.coll_length < 0)
            node.coll_length = static_cast<int16_t>(r.hit_characters & 0xFFFF);
        fData = std::move(r);
        fLastError.clear();
        return true;
    } catch (const std::exception& e) {
        fLastError = e.what();
        return false;
    }
}
