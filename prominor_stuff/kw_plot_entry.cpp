/*
 * Keeps each plot row's record together with the position list it owns, and moves both to and from
 * a stream. The record carries a plain pointer to that list, so each method that replaces the
 * record or the list must set the pointer again. Streaming runs in a fixed order: the stored
 * fields, the word, then the positions. The owning list, if there is one, decides the record
 * layout and the width of the word's characters.
 */
#include "prominor_stuff/kw_plot_entry.h"

#include <algorithm>
#include <exception>
#include <tuple>

#include "platform/list_framework/vm_base_data_class.h"
#include "platform/stream/vm_stream.h"
#include "prominor_stuff/kw_list_helpers.h"

namespace {
// The version rows of a list made here are read by (a row outside a list).
constexpr int32_t kCurrentVersion = 22;

// Both numbers may come straight from a stream, so they are brought into range before the list is
// built.
std::unique_ptr<TGeneralPlotDataList> emptyPositionsFor(int32_t words, int32_t divisions) {
    return std::make_unique<TGeneralPlotDataList>(
        std::max(words, TGeneralPlotDataList::kUndeterminedWords),
        std::clamp(divisions, 0, TGeneralPlotDataList::kMaxDivisions));
}

// The order of these calls is the stored format, and readStoredPart must mirror it: six 4-byte
// values (24), four flags (28), the entry number (32) and 28 spare bytes make 60.
void writeStoredPart(TVMStream& s, const TKWPlot_entry_rec& d) {
    s.WriteSingle(d.plot_keyness);
    s.WriteSingle(d.dispersion);
    s.WriteInt32(d.divisions);
    s.WriteInt32(d.link_tokens);
    s.WriteInt32(d.words_in_file);
    s.WriteInt32(d.hits);
    s.WriteBool(d.IsOverallEntryRec);
    s.WriteBool(d.spareB2);
    s.WriteBool(d.spareB3);
    s.WriteBool(d.spareB4);
    s.WriteInt32(d.wd_entry_number);
    s.WriteBytes(d.spare.data(), d.spare.size());
}

void readStoredPart(TVMStream& s, TKWPlot_entry_rec& d) {
    d.plot_keyness = s.ReadSingle();
    d.dispersion = s.ReadSingle();
    d.divisions = s.ReadInt32();
    d.link_tokens = s.ReadInt32();
    d.words_in_file = s.ReadInt32();
    d.hits = s.ReadInt32();
    d.IsOverallEntryRec = s.ReadBool();
    d.spareB2 = s.ReadBool();
    d.spareB3 = s.ReadBool();
    d.spareB4 = s.ReadBool();
    d.wd_entry_number = s.ReadInt32();
    s.ReadExact(d.spare.data(), d.spare.size());
}

// Divisions were not stored in this layout, so link_tokens follows dispersion directly and the
// fixed number is filled in. Fields not read keep the values d came with.
void readOldStoredPart(TVMStream& s, TKWPlot_entry_rec& d) {
    d.plot_keyness = s.ReadSingle();
    d.dispersion = s.ReadSingle();
    d.link_tokens = s.ReadInt32();
    d.words_in_file = s.ReadInt32();
    d.hits = s.ReadInt32();
    d.divisions = Kw_plot_rec::kOldDivisions;
}
}  // namespace

// fPositions is made at once because the other methods use it without a null check.
TKWPlotEntry::TKWPlotEntry(TVMBaseDataClass* AParent)
    : TConcOrKWPlotEntry(AParent), fPositions(emptyPositionsFor(-1, 0)) {
    data.plot_positions = fPositions.get();
}

TKWPlotEntry::TKWPlotEntry(TVMBaseDataClass* AParent, const TKWPlot_entry_rec& d,
                           std::unique_ptr<TGeneralPlotDataList> positions, bool IsOverall)
    : TConcOrKWPlotEntry(AParent) {
    SetData(d, std::move(positions));
    // Set after SetData, which keeps the row's previous mark and ignores the one in d.
    data.IsOverallEntryRec = IsOverall;
}

TKWPlotEntry::~TKWPlotEntry() = default;

void TKWPlotEntry::SetData(const TKWPlot_entry_rec& d,
                           std::unique_ptr<TGeneralPlotDataList> positions) {
    // Saved first, since assigning d overwrites it.
    const bool overall = data.IsOverallEntryRec;
    fPositions = positions ? std::move(positions) : emptyPositionsFor(d.words_in_file, d.divisions);
    data = d;
    data.IsOverallEntryRec = overall;
    // The pointer copied from d may refer to another row's list.
    data.plot_positions = fPositions.get();
}

void TKWPlotEntry::ZeroTheDataRec() {
    TConcOrKWPlotEntry::ZeroTheDataRec();
    data = TKWPlot_entry_rec{};
    fPositions->Clear();
    // Resetting the record cleared this pointer, although the list itself stays.
    data.plot_positions = fPositions.get();
}

// The numbers in the record are left alone; only the word and positions go.
void TKWPlotEntry::ClearData() {
    data.w.Clear();
    fPositions->Clear();
}

void TKWPlotEntry::ConvertEntryToUnicode(int32_t codePage) {
    data.w = Kw_list_helpers::ConvertedFromCodePage(data.w.View(), codePage);
}

std::u16string TKWPlotEntry::MainWordOnly() const { return data.w.Str(); }

std::u16string TKWPlotEntry::GetAWordAsString(int32_t, int32_t AColNum) const {
    return AColNum == 1 ? data.w.Str() : std::u16string();
}

void TKWPlotEntry::SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) {
    if (AColNum != 1) return TConcOrKWPlotEntry::SetAWordAsString(ARowNum, AColNum, Value);
    data.w = Value;
    // A row outside a list has nothing to mark as edited.
    if (fList) fList->MarkEdited(AColNum);
}

std::u16string_view TKWPlotEntry::MainWordAsPointer() const { return data.w.View(); }
int32_t TKWPlotEntry::MainWordLength() const { return data.w.Length(); }
TGeneralPlotDataList* TKWPlotEntry::PlotPositions() const { return fPositions.get(); }

bool TKWPlotEntry::familyIsUnicode() const { return !fList || fList->IsTextFormatUnicode(); }
// A row with no list is read in the newest layout known here.
int32_t TKWPlotEntry::listVersion() const {
    return fList ? fList->GetVersionNumber() : kCurrentVersion;
}

bool TKWPlotEntry::SaveToStream(TVMStream& Stream) const {
    try {
        writeStoredPart(Stream, data);
        // The character width follows the list's text format, so the list must report the same
        // format when the row is read back.
        My_filestreamu::WriteUnknownLengthPointer(Stream, data.w.View(), familyIsUnicode());
        fPositions->SaveToStream(Stream);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Everything is read into locals and moved into the row only after the last read, so an exception
// midway leaves the old record and positions in place.
bool TKWPlotEntry::ReadFromStream(TVMStream& Stream) {
    try {
        TKWPlot_entry_rec d;
        if (listVersion() < 15) {
            readOldStoredPart(Stream, d);
        } else {
            readStoredPart(Stream, d);
        }
        d.w = My_filestreamu::ReadUnknownLengthPointer(Stream, familyIsUnicode());
        // The record has to be read first, as its words and divisions size the position list.
        auto positions = emptyPositionsFor(d.words_in_file, d.divisions);
        positions->ReadFromStream(Stream);
        fPositions = std::move(positions);
        data = std::move(d);
        // The record just read has a null pointer here, so it is aimed at the new list.
        data.plot_positions = fPositions.get();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
