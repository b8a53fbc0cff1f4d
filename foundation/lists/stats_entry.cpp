// TVMBaseStatsEntry: one text's row of a statistics list.
#include <exception>

#include "foundation/lists/stats_list.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/julian_dates.h"

namespace {
// File names longer than this are damage when read.
constexpr int32_t kMaxNameUnits = 32768;

// The length is a single byte, so at most 255 characters follow. Each byte becomes the UTF-16 unit
// of the same value, with no code page applied.
std::u16string readShortString(TVMStream& s) {
    const uint8_t n = s.ReadByte();
    const std::vector<uint8_t> bytes = s.ReadBytes(n);
    return std::u16string(bytes.begin(), bytes.end());
}

// Numbers are formatted with the datum's own number kind, so the text follows the column's
// decimals. A kind not handled here gives an empty text.
std::u16string cellText(const TGrid_data_rec& d) {
    switch (d.kind) {
        case TGridDatumKind::Text:
            return d.prefix + d.word + d.suffix;
        case TGridDatumKind::Number:
            return TVMBaseDataClass::FormatDataAsString(d.number, d.number_kind);
        case TGridDatumKind::NotApplicable:
            return d.word;
        default:
            return {};
    }
}

// "YYYY.MM.DD" as "YYYY-MM-DD", which the date texts know.
std::u16string dottedDateAsDashed(std::u16string text) {
    // The length test comes first so that positions 4 and 7 exist. Whatever follows the date is
    // kept: "2024.03.05 10:20" becomes "2024-03-05 10:20".
    if (text.size() >= 10 && text[4] == u'.' && text[7] == u'.') {
        text[4] = u'-';
        text[7] = u'-';
    }
    return text;
}
}  // namespace

TVMBaseStatsEntry::TVMBaseStatsEntry(TVMBaseDataClass* AList) : TVMBaseListObject(AList) {
    // Index 0 is a real folder, so a row without one needs -1.
    fdata.folder_index = -1;
}

TVMBaseStatsEntry::~TVMBaseStatsEntry() = default;

TVMStatsList* TVMBaseStatsEntry::owner() const { return dynamic_cast<TVMStatsList*>(fList); }

std::unique_ptr<TVMBaseStatsEntry> TVMBaseStatsEntry::Create(const TOne_text_stats_rec& d,
                                                             TVMStatsList& owned,
                                                             bool clear_folderlist) {
    // Rows already in the list keep their old indexes when the folders are cleared, so clearing
    // suits only a list that is being filled anew.
    if (clear_folderlist) owned.ClearFolders();
    auto e = std::make_unique<TVMBaseStatsEntry>(&owned);
    e->SetDataFormatted(d);
    return e;
}

// "/a/b.txt" is kept as the name "b.txt" and the index of "/a". The whole record is copied first
// because the copy brings d's own name and folder index, which must then be replaced. A row
// without a statistics list has nowhere to keep the folder: its index becomes -1 and FullName
// gives the bare name.
void TVMBaseStatsEntry::SetDataFormatted(const TOne_text_stats_rec& d) {
    std::u16string folder, name;
    Stats_list::SplitFullName(d.filename, folder, name);
    fdata = d;
    fdata.filename = name;
    TVMStatsList* list = owner();
    fdata.folder_index = list ? list->FolderIndexOf(folder, true) : -1;
    if (fdata.date == 0) fdata.date = Stats_record::JulianNow();
}

std::u16string TVMBaseStatsEntry::Folder() const {
    const TVMStatsList* list = owner();
    // The index is checked against the present folder list, so one left over from a longer list
    // gives "" and no read past the end.
    if (!list || fdata.folder_index < 0 ||
        fdata.folder_index >= static_cast<int32_t>(list->folderlist().size()))
        return {};
    const std::u16string& f = list->folderlist()[static_cast<size_t>(fdata.folder_index)];
    if (f.empty() || f.back() == u'/') return f;
    return f + u'/';
}

std::u16string TVMBaseStatsEntry::FullName() const { return Folder() + fdata.filename; }

// The result can go back through SetDataFormatted, which splits the full name again and finds the
// folder's index in the receiving list.
TOne_text_stats_rec TVMBaseStatsEntry::GetDataFormatted() const {
    TOne_text_stats_rec r = fdata;
    r.filename = FullName();
    return r;
}

TChosenFileDetailsFullRec TVMBaseStatsEntry::DataAsChosenFileRec() const {
    TChosenFileDetailsFullRec r;
    r.filename = fdata.filename;
    r.folder = Folder();
    r.size = fdata.file_size;
    r.date = fdata.date;
    r.wanted = 1;
    r.jumps = nullptr;
    // The folder travels as text, since an index means something only within this list.
    r.folder_index = -1;
    return r;
}

std::u16string TVMBaseStatsEntry::GetTextualDate() const {
    return Stats_record::JulianAsDateText(fdata.date);
}

bool TVMBaseStatsEntry::SetTextualDate(const std::u16string& text) {
    double julian = 0;
    // A text that cannot be read leaves both the date and the list's modified flag as they were.
    if (!Juliandateroutines::UserStrDateAndTimeParsed(dottedDateAsDashed(text), julian))
        return false;
    fdata.date = julian;
    if (fList) fList->SetModifiedFlag(kModifiedEdit);
    return true;
}

void TVMBaseStatsEntry::ZeroTheDataRec() {
    TVMBaseListObject::ZeroTheDataRec();
    fdata = TOne_text_stats_rec();
    fdata.folder_index = -1;
}

// With the overall row showing, data row 4 is grid row 5; without it the two are equal. Callers
// must have checked fList.
int32_t TVMBaseStatsEntry::gridRowOf(int32_t dataRow) const {
    return dataRow + fList->OverallCount(fList->GridKind());
}

std::u16string TVMBaseStatsEntry::GetAWordAsString(int32_t ARowNum, int32_t AColNum) const {
    if (!fList) return {};
    return cellText(fList->DrawgridDataRec(AColNum, gridRowOf(ARowNum)));
}

float TVMBaseStatsEntry::GetAValueAsSingle(int32_t rownum, int32_t ColNum) const {
    if (!fList) return static_cast<float>(kMissingValue);
    return static_cast<float>(fList->NumericalData(ColNum, gridRowOf(rownum)));
}

bool TVMBaseStatsEntry::SaveToStream(TVMStream& Stream) const {
    try {
        // ReadFromStream takes the fixed part and then the name, so this order is part of the
        // format.
        Stats_record::WriteFixed(Stream, fdata);
        WriteAString(Stream, fdata.filename, kMaxNameUnits);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TVMBaseStatsEntry::ReadFromStream(TVMStream& Stream) {
    try {
        // A row outside any list is read in the current layout.
        const int32_t version = fList ? fList->GetVersionNumber() : kStatsListVersion;
        TOne_text_stats_rec r;
        if (version > 21)
            Stats_record::ReadFixed(Stream, r);
        else
            Stats_record::ReadOldFixed(Stream, r);
        // The standardised ratios are divided by the basis, and the list shows no value for them
        // while it is 0.
        if (r.sttr_basis == 0) r.sttr_basis = Stats_list::WordlistSettingsRatioBasis();
        r.filename = version >= 11 ? ReadAString(Stream, kMaxNameUnits) : readShortString(Stream);
        // The row changes only after everything was read, so a failed read leaves its earlier data
        // whole.
        fdata = std::move(r);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The view points into fdata and holds only until the name changes or the row is destroyed.
std::u16string_view TVMBaseStatsEntry::MainWordAsPointer() const { return fdata.filename; }
