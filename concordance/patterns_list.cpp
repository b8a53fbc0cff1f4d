/*
 * Holds rows of patterns, each with one word and one frequency for each fixed position around the
 * node, and serves them to the grid, to a word cloud and to streams. Columns become positions
 * through ColumnPosition, which takes the reading direction into account, and positions become
 * array slots by subtracting the first fixed position. Rows ask their list for the text format and
 * version when streamed, and report the frequencies they read back to it.
 */
#include "concordance/patterns_list.h"

#include <algorithm>
#include <exception>

#include "platform/list_framework/vm_pointer_string.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/code_pages.h"

namespace {
constexpr int32_t kCurrentVersion = TPatternsList::kMinVersionWritten;

// The index (0 to 10) of the position a column of the row's list shows; -1 outside.
int32_t slotOf(const TVMBaseDataClass* list, int32_t column) {
    // The list decides because its columns can run from right to left; a row outside such a list
    // takes the column as the slot.
    if (const auto* p = dynamic_cast<const TPatternsList*>(list)) {
        const int32_t position = p->ColumnPosition(column);
        return position < 0 ? -1 : position - kFirstFixedPosition;
    }
    return column >= 0 && column < kFixedPositions ? column : -1;
}

std::u16string positionCaption(int32_t position) {
    if (position == kNodePosition) return u"Centre";
    const int32_t n =
        position < kNodePosition ? kNodePosition - position : position - kNodePosition;
    std::u16string s = position < kNodePosition ? u"L" : u"R";
    // Adds a single digit, so the distance must stay below 10: three places left of the node gives
    // L3.
    s.push_back(static_cast<char16_t>(u'0' + n));
    return s;
}
}  // namespace

// ---------------------------------------------------------------- row

void TPatternEntry::ZeroTheDataRec() {
    TVMBaseListObject::ZeroTheDataRec();
    data = TPatternEntryRec{};
}

void TPatternEntry::ConvertEntryToUnicode(int32_t codePage) {
    // Expects words holding one byte per unit and keeps just the low byte of each, so running it
    // again on converted words would lose characters.
    for (std::u16string& w : data.words) {
        std::string bytes;
        for (char16_t c : w) bytes.push_back(static_cast<char>(c & 0xFF));
        w = Unicode_string_conversion::ConvertedStringToUnicode(bytes, codePage);
    }
}

std::u16string TPatternEntry::GetAWordAsString(int32_t, int32_t AColNum) const {
    const int32_t slot = slotOf(fList, AColNum);
    return slot < 0 ? std::u16string() : data.words[static_cast<size_t>(slot)];
}

void TPatternEntry::SetAWordAsString(int32_t ARowNum, int32_t AColNum,
                                     const std::u16string& Value) {
    const int32_t slot = slotOf(fList, AColNum);
    if (slot < 0) return TVMBaseListObject::SetAWordAsString(ARowNum, AColNum, Value);
    // Only the word changes; the frequency of the slot stays as it was.
    data.words[static_cast<size_t>(slot)] = Value;
    if (fList) fList->MarkEdited(AColNum);
}

std::u16string_view TPatternEntry::MainWordAsPointer() const {
    return data.words[kNodePosition - kFirstFixedPosition];
}

int32_t TPatternEntry::MainWordFrequency() const {
    return data.freqs[kNodePosition - kFirstFixedPosition];
}

bool TPatternEntry::SaveToStream(TVMStream& Stream) const {
    const bool unicode = !fList || fList->IsTextFormatUnicode();
    try {
        // The order here must match ReadFromStream: frequencies, words, then sw_number. A failure
        // answers false but leaves what was already written in the stream.
        for (int32_t f : data.freqs) Stream.WriteInt32(f);
        for (const std::u16string& w : data.words)
            My_filestreamu::WriteUnknownLengthPointer(Stream, w, unicode);
        Stream.WriteInt32(data.sw_number);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TPatternEntry::ReadFromStream(TVMStream& Stream) {
    const bool unicode = !fList || fList->IsTextFormatUnicode();
    const int32_t v = fList ? fList->GetVersionNumber() : kCurrentVersion;
    try {
        // Read into a local record first, so a stream that fails midway leaves the row's data
        // unchanged.
        TPatternEntryRec d;
        for (int32_t& f : d.freqs) f = Stream.ReadInt32();
        for (std::u16string& w : d.words)
            w = My_filestreamu::ReadUnknownLengthPointer(Stream, unicode);
        // Versions below 11 have no such field in the stream; reading it would take bytes of
        // whatever follows.
        if (v >= 11) d.sw_number = Stream.ReadInt32();
        data = std::move(d);
        if (auto* list = dynamic_cast<TPatternsList*>(fList))
            for (int32_t f : data.freqs)
                if (f > 0) list->NoteFrequencyRead(f);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------- list

TPatternsList::TPatternsList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList, int32_t signature)
    : TVMYoungerSister(APatrao, AMainList, &EntryClassOf<TPatternEntry>, signature,
                       kListTypePatterns, kGridKindPatterns) {
    SetVersionNumber(kMinVersionWritten);
    SetGridHeadings(BaseGridHeadings());
    SetSortSettingsToDefault(true);
}

TPatternsList::~TPatternsList() = default;

TGridHeaderList TPatternsList::BaseGridHeadings() {
    TGridHeaderList h;
    for (int32_t c = 0; c < kFixedPositions; ++c) {
        TGridHeading g;
        g.caption = positionCaption(kFirstFixedPosition + c);
        g.true_column = c;
        g.width = 90;
        h.Add(std::move(g));
    }
    return h;
}

int32_t TPatternsList::ColumnPosition(int32_t c) const {
    if (c < 0 || c >= kFixedPositions) return -1;
    // Column 0 shows position 45, or 55 when the list runs from right to left.
    return right_to_left ? kLastFixedPosition - c : kFirstFixedPosition + c;
}

TPatternEntryRec TPatternsList::PatternData(int32_t ARow) const {
    const TPatternEntry* e = Row(ARow);
    return e ? e->data : TPatternEntryRec{};
}

double TPatternsList::NumericalData(int32_t ACol, int32_t ARow) {
    const TPatternEntry* e = Row(ARow);
    const int32_t position = ColumnPosition(ACol);
    if (!e || position < 0) return kMissingValue;
    return e->data.freqs[static_cast<size_t>(position - kFirstFixedPosition)];
}

TGrid_data_rec TPatternsList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    TGrid_data_rec d = rowDatum(ATrueCol, ARow, Row(ARow));
    const TPatternEntry* e = Row(ARow);
    const int32_t position = ColumnPosition(ATrueCol);
    if (!e || position < 0) return d;
    const size_t slot = static_cast<size_t>(position - kFirstFixedPosition);
    // An empty slot keeps the datum made by rowDatum, so no frequency is shown without a word.
    if (e->data.words[slot].empty()) return d;
    d.kind = TGridDatumKind::Text;
    d.word = e->data.words[slot];
    d.number = e->data.freqs[slot];
    return d;
}

TCloudDatum TPatternsList::GetOneCloudDatum(int32_t index) {
    TCloudDatum d;
    const TPatternEntry* e = Row(index);
    int32_t position = ColumnPosition(SortSettings().levels[0].column);
    // The cloud follows the first sort column; when that is not a position column, the node's
    // words are used.
    if (position < 0) position = kNodePosition;
    if (!e) return d;
    const size_t slot = static_cast<size_t>(position - kFirstFixedPosition);
    d.word = e->data.words[slot];
    d.value = e->data.freqs[slot];
    d.rank = index + 1;
    return d;
}

TCloudDatum TPatternsList::GetNextCloudDatum() {
    // The end is reported once with an empty datum, and the cursor goes back to the start. With
    // two rows the third call answers empty and the fourth gives row 0 again.
    if (fCloudRow >= Count()) {
        fCloudRow = 0;
        return {};
    }
    return GetOneCloudDatum(fCloudRow++);
}

void TPatternsList::NoteFrequencyRead(int32_t f) { fRead.Note(f); }

bool TPatternsList::SaveToStream(TVMStream& Stream) {
    // Rows are written with sw_number whatever version was read. Without raising the number, a
    // list read as version 10 would keep it, and a reader would then skip that field.
    SetVersionNumber(std::max(GetVersionNumber(), kMinVersionWritten));
    return TVMYoungerSister::SaveToStream(Stream);
}

bool TPatternsList::ReadFromStream(TVMStream& Stream) {
    // Cleared before the base class reads, because the rows add their frequencies through
    // NoteFrequencyRead during that call.
    fRead.Clear();
    return TVMYoungerSister::ReadFromStream(Stream);
}
