// TVMStatsList: construction, the overall record, folders, the columns and the grid
// cells. Sorting is in stats_list_sort.cpp, the operations on the texts' files and the
// merge in stats_list_files.cpp, streams and the stats file in stats_list_stream.cpp.
#include "foundation/lists/stats_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "foundation/lists/stats_texts.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"

namespace {
// Columns of the statistics window.
constexpr int32_t kColRowNumber = 0;
constexpr int32_t kColFileSize = 2;
constexpr int32_t kColWordsCounted = 3;
constexpr int32_t kColTokens = 4;
constexpr int32_t kColTokensUsed = 5;
constexpr int32_t kColTypes = 6;
constexpr int32_t kColTTR = 7;
constexpr int32_t kColSTTR = 8;
constexpr int32_t kColSTTRSpread = 9;
constexpr int32_t kColBasis = 10;
constexpr int32_t kColLengthMean = 11;
constexpr int32_t kColLengthSD = 12;
constexpr int32_t kColFirstUnit = 13;  // 13 to 24: four units, three columns each
constexpr int32_t kColNumbersRemoved = 25;
constexpr int32_t kColStopTokens = 26;
constexpr int32_t kColStopTypes = 27;
constexpr int32_t kColFirstLength = 28;  // 28 to 77: words of length 1 to 50
constexpr int32_t kColLastLength = kColFirstLength + kStatsMaxWordLength - 1;
// Columns of the file-names window.
constexpr int32_t kFnColName = 1;
constexpr int32_t kFnColWords = 2;
constexpr int32_t kFnColDate = 3;

// Column 1 holds the file name in both windows and gets alignment 0; the other columns get 1. The
// decimals also serve as the number kind, which cells later copy from their heading.
TGridHeading heading(const char* caption, int32_t col, int32_t width, uint8_t decimals) {
    TGridHeading h;
    h.caption = Utf8ToU16(caption);
    h.true_column = col;
    h.width = width;
    h.alignment = col == 1 ? 0 : 1;
    h.number_kind = decimals;
    h.number_format = decimals > 0 ? u"#,##0.00" : u"#,##0";
    return h;
}

// A zip entry is looked up by its archive alone, as the entry has no path of its own on disk:
// "/a/b.zip|c.txt" tests "/a/b.zip".
bool fileExists(const std::u16string& name) {
    struct stat st;
    std::u16string path = name;
    if (const size_t bar = path.find(u'|'); bar != std::u16string::npos) path.resize(bar);
    return ::stat(U16ToPath(path).c_str(), &st) == 0;
}

// The share scale of the type/token ratio: per thousand or per million by the display
// choice, otherwise percent.
int32_t shareDisplay() {
    const int32_t mode = Velbuf::GetDisplayWordsPerMillion();
    return mode == 3 || mode == 4 ? mode : 2;
}
}  // namespace

namespace Stats_list {

namespace {
// Column numbers are reused between the two windows: 2 is words among the file names but bytes in
// the statistics. A heading therefore makes sense only together with the list's grid kind.
TGridHeaderList madeStandardHeadings(TVelmorianList listType) {
    TGridHeaderList h;
    if (listType == kListTypeFilenames) {
        h.Add(heading("N", 0, 40, 0));
        h.Add(heading("File", kFnColName, 320, 0));
        h.Add(heading("Words", kFnColWords, 80, 0));
        h.Add(heading("Date", kFnColDate, 90, 0));
        return h;
    }
    h.Add(heading("N", kColRowNumber, 40, 0));
    h.Add(heading("File", 1, 200, 0));
    h.Add(heading("Bytes", kColFileSize, 80, 0));
    h.Add(heading("Words counted", kColWordsCounted, 80, 0));
    h.Add(heading("Tokens (running words) in text", kColTokens, 80, 0));
    h.Add(heading("Tokens used for word list", kColTokensUsed, 80, 0));
    h.Add(heading("Types (distinct words)", kColTypes, 80, 0));
    h.Add(heading("Type/token ratio (TTR)", kColTTR, 80, 2));
    h.Add(heading("Standardised TTR", kColSTTR, 80, 2));
    h.Add(heading("Standardised TTR std.dev.", kColSTTRSpread, 80, 2));
    h.Add(heading("Standardised TTR basis", kColBasis, 80, 0));
    h.Add(heading("Mean word length (in characters)", kColLengthMean, 80, 2));
    h.Add(heading("Word length std.dev.", kColLengthSD, 80, 2));
    const char* const units[4] = {"Sentences", "Paragraphs", "Headings", "Sections"};
    // The order of the units must match the record's triplets, which valueOf counts from
    // kStatsSentences. For u = 1 the paragraphs get columns 16, 17 and 18: count, mean and
    // deviation.
    for (int32_t u = 0; u < 4; ++u) {
        const std::string name = units[u];
        h.Add(heading(name.c_str(), kColFirstUnit + 3 * u, 80, 0));
        h.Add(heading((name + " mean (in words)").c_str(), kColFirstUnit + 3 * u + 1, 80, 2));
        h.Add(heading((name + " std.dev.").c_str(), kColFirstUnit + 3 * u + 2, 80, 2));
    }
    h.Add(heading("Numbers removed", kColNumbersRemoved, 80, 0));
    h.Add(heading("Stoplist tokens removed", kColStopTokens, 80, 0));
    h.Add(heading("Stoplist types removed", kColStopTypes, 80, 0));
    for (int32_t len = 1; len <= kStatsMaxWordLength; ++len)
        h.Add(heading((std::to_string(len) + "-letter words").c_str(), kColFirstLength + len - 1,
                      60, 0));
    return h;
}

// The two sets of standard headings, made once (every statistics list starts with one),
// and the sorted columns of each.
struct TStandardHeadings {
    TGridHeaderList headings;
    std::vector<int32_t> columns;
    // The loop reads the headings member, which is ready by then because the initialiser list
    // fills it before the body runs.
    explicit TStandardHeadings(TVelmorianList listType) : headings(madeStandardHeadings(listType)) {
        for (const TGridHeading& g : headings.Items()) columns.push_back(g.true_column);
        std::sort(columns.begin(), columns.end());
    }
};

// Both sets are built on the first call and shared from then on. Any type other than file names
// gets the statistics set.
const TStandardHeadings& standardHeadings(TVelmorianList listType) {
    static const TStandardHeadings files(kListTypeFilenames), statistics(kListTypeStatistics);
    return listType == kListTypeFilenames ? files : statistics;
}
}  // namespace

// The caller gets a copy, so a list can change its headings without touching the shared set.
TGridHeaderList StandardHeadings(TVelmorianList listType) {
    return standardHeadings(listType).headings;
}

// Both sides are compared in sorted order, so columns the user has moved still match, while a
// missing, extra or repeated one does not.
bool HasStandardHeadingsOf(const TGridHeaderList& h, TVelmorianList listType) {
    const std::vector<int32_t>& want = standardHeadings(listType).columns;
    std::vector<int32_t> have;
    for (const TGridHeading& g : h.Items())
        if (g.computed_kind == kColumnStandard) have.push_back(g.true_column);
    if (have.size() != want.size()) return false;
    std::sort(have.begin(), have.end());
    return have == want;
}

int32_t WordlistSettingsRatioBasis() {
    TWordlistSettingsRec r;
    Velbuf::GetWordlistSettings(r);
    return r.Get<int16_t>(0);
}

void SplitFullName(const std::u16string& full, std::u16string& folder, std::u16string& name) {
    // The folder of a zip entry is the archive's.
    const size_t bar = full.find(u'|');
    // The search runs backwards from the bar, so slashes inside the entry's name do not count:
    // "/a/b.zip|c/d.txt" gives the folder "/a" and the name "b.zip|c/d.txt".
    const size_t slash = full.rfind(u'/', bar == std::u16string::npos ? std::u16string::npos : bar);
    if (slash == std::u16string::npos) {
        folder.clear();
        name = full;
        return;
    }
    // For "/b.txt" the part before the slash is empty, which would look like no folder at all, so
    // the root is kept as "/".
    folder = slash == 0 ? u"/" : full.substr(0, slash);
    name = full.substr(slash + 1);
}

// Puts back together what SplitFullName took apart, the root included: "/" and "b.txt" give
// "/b.txt".
std::u16string JoinFolderAndName(const std::u16string& folder, const std::u16string& name) {
    if (folder.empty()) return name;
    if (folder.back() == u'/') return folder + name;
    return folder + u'/' + name;
}

}  // namespace Stats_list

// ---------------------------------------------------------------- construction

TVMStatsList::TVMStatsList(TVMBaseHolder* APatrao, TVelmorianList AlistType,
                           TGrid_alternatives AbaseGridKind, TVMListObjectClass TheEntriesClass,
                           int32_t signature)
    : TVMEldestSister(APatrao, TheEntriesClass ? TheEntriesClass : &EntryClassOf<TVMBaseStatsEntry>,
                      signature, AlistType, AbaseGridKind) {
    // Rows choose their record layout by the list's version when they are read, so a new list must
    // carry the current one.
    SetVersionNumber(kStatsListVersion);
    SetGridHeadings(Stats_list::StandardHeadings(AlistType));
    // The label sits in the name field because DrawgridDataRec takes the overall row's column 1
    // from there.
    Overall_stats.filename = Utf8ToU16(Stats_texts::_VMOverall);
    Overall_stats.folder_index = -1;
}

TVMStatsList::~TVMStatsList() = default;

// A row of another class also gives null, so callers test the result even for an index within the
// list.
TVMBaseStatsEntry* TVMStatsList::Entry(int32_t i) const {
    return dynamic_cast<TVMBaseStatsEntry*>(Get(i));
}

// The folder list is kept, since clearing it would break the folder indexes of the rows already
// added.
int32_t TVMStatsList::AddStats(const TOne_text_stats_rec& d) {
    return Add(TVMBaseStatsEntry::Create(d, *this, false));
}

void TVMStatsList::Remove(int32_t index) { TVMEldestSister::Remove(index); }

void TVMStatsList::ComputeColumnTotals(int32_t) {}

// ---------------------------------------------------------------- overall record

bool TVMStatsList::ShowsOverallRow(TGrid_alternatives k) const {
    // Adding the second text makes the overall row appear and moves every text down one grid row,
    // so grid rows must not be kept across additions or removals.
    return k == kGridStatistics && Count() >= 2;
}

int32_t TVMStatsList::OverallCount(TGrid_alternatives AGridKind) {
    return ShowsOverallRow(AGridKind) ? 1 : 0;
}

// With the overall row showing, grid rows 0 and 1 both give data row 0; grid row 5 gives data row
// 4.
int32_t TVMStatsList::Converted_Freq_Overall(int32_t ARow, TGrid_alternatives window) {
    return std::max(0, ARow - OverallCount(window));
}

// Callers recognise the overall record by comparing the returned pointer with &Overall_stats. The
// pointer leads into the list's own data and must not outlive the row.
const TOne_text_stats_fixed* TVMStatsList::RecordOfGridRow(int32_t gridRow) const {
    if (ShowsOverallRow(GridKind())) {
        if (gridRow == 0) return &Overall_stats;
        // Below the overall row the texts start at grid row 1, so grid row 3 is data row 2.
        --gridRow;
    }
    const TVMBaseStatsEntry* e = Entry(gridRow);
    return e ? &e->fdata : nullptr;
}

// Rows, folders and the overall record stay as they are. The grid kind and the headings must
// change together, because valueOf reads a column number by the grid kind.
void TVMStatsList::ConvertToFilenamesList() {
    ChangeListType(kListTypeFilenames);
    SetGridKind(kGridFilenames);
    SetGridHeadings(Stats_list::StandardHeadings(kListTypeFilenames));
}

void TVMStatsList::ComputeTotalWordStats() {
    // The sum is kept in 64 bits because a few large texts can pass the int32 range: 1.5 and 1
    // thousand million give 2.5, which is stored as 2147483647.
    int64_t sum = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (const TVMBaseStatsEntry* e = Entry(i)) sum += e->fdata.tokens;
    // A sum beyond int32 is the "not known" token count.
    Overall_stats.tokens = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

void TVMStatsList::SetOverallEntries(int32_t n) { Overall_stats.types = n; }

// The counts are subtracted from what the overall record holds now, so a second call with the same
// numbers takes them off twice. ComputeTotalWordStats and SetOverallEntries set tokens and types
// afresh and would undo the subtraction, so they belong before this call.
void TVMStatsList::SetStopListInfo(int32_t types, int32_t tokens,
                                   const std::array<int32_t, 51>& lengths) {
    Overall_stats.types -= types;
    Overall_stats.tokens -= tokens;
    for (size_t i = 0; i < lengths.size(); ++i) Overall_stats.word_lengths[i] -= lengths[i];
    Overall_stats.stoplist_tokens = tokens;
    Overall_stats.stoplist_types = types;
}

// ---------------------------------------------------------------- folders

int32_t TVMStatsList::FolderIndexOf(const std::u16string& folder, bool add) {
    // Folders are compared letter by letter, so "/a" and "/a/" would be two entries; SplitFullName
    // gives the form without the slash. The empty folder of a bare name is an entry like the
    // others.
    if (const auto it = fFolderIndex.find(folder); it != fFolderIndex.end()) return it->second;
    if (!add) return -1;
    const auto index = static_cast<int32_t>(ffolderlist.size());
    // An index is the position in the vector, and the rows store it. New folders therefore go at
    // the end, and the map gets the same number.
    ffolderlist.push_back(folder);
    fFolderIndex.emplace(folder, index);
    return index;
}

// The rows are not touched: their indexes point at nothing until the list is filled again, and
// then at whatever folder takes that position.
void TVMStatsList::ClearFolders() {
    ffolderlist.clear();
    fFolderIndex.clear();
}

// Only the lookup map is made anew; the vector keeps its order, so the rows' indexes stay valid.
// If a folder stands in it twice, later lookups find the first.
void TVMStatsList::rebuildFolderIndex() {
    fFolderIndex.clear();
    for (size_t i = 0; i < ffolderlist.size(); ++i)
        fFolderIndex.emplace(ffolderlist[i], static_cast<int32_t>(i));
}

// ---------------------------------------------------------------- columns and cells

double TVMStatsList::valueOf(int32_t col, const TOne_text_stats_fixed& r, int32_t dataRow) const {
    // The file-names window is dealt with first because its columns 2 and 3 mean other things in
    // the statistics window.
    if (GridKind() == kGridFilenames) {
        switch (col) {
            case kColRowNumber:
                // The overall record comes with data row -1 and so has no row number; the first
                // text shows 1.
                return dataRow >= 0 ? dataRow + 1.0 : kMissingValue;
            case kFnColWords:
                return r.words_counted;
            case kFnColDate:
                return r.date;
            default:
                return kMissingValue;
        }
    }
    if (col >= kColFirstUnit && col < kColNumbersRemoved) {
        // Column 17 is 4 past the first unit column: 4 / 3 = 1 picks the second unit, the
        // paragraphs, and 4 % 3 = 1 its mean.
        const int32_t k = kStatsSentences + (col - kColFirstUnit) / 3;
        const Maths_routines::StatsTriplet t = Stats_record::Triplet(r, k);
        switch ((col - kColFirstUnit) % 3) {
            case 0:
                return t.count;
            case 1:
                return t.mean;
            default:
                return t.spread;
        }
    }
    // The array is indexed by word length, so column 28 reads element 1 and column 77 element 50.
    // Element 0 has no column.
    if (col >= kColFirstLength && col <= kColLastLength)
        return r.word_lengths[static_cast<size_t>(col - kColFirstLength + 1)];
    double mean = 0, sd = 0;
    switch (col) {
        case kColRowNumber:
            return dataRow >= 0 ? dataRow + 1.0 : kMissingValue;
        case kColFileSize:
            return r.file_size;
        case kColWordsCounted:
            return r.words_counted;
        case kColTokens:
            return r.tokens;
        case kColTokensUsed:
            return r.tokens_used;
        case kColTypes:
            return r.types;
        case kColTTR:
            // Without tokens there is nothing to divide by, so the ratio counts as missing and not
            // as 0.
            if (r.tokens <= 0) return kMissingValue;
            return Maths_routines::AsPercentOrPPMOfTotal(r.types, r.tokens, shareDisplay());
        case kColSTTR:
            // The mean is a number of types per basis tokens, shown as a percentage: 420 at a
            // basis of 1000 gives 42. The deviation below is scaled the same way.
            return r.sttr_basis > 0 ? r.sttr_mean * 100.0 / r.sttr_basis : kMissingValue;
        case kColSTTRSpread:
            return r.sttr_basis > 0 ? r.sttr_spread * 100.0 / r.sttr_basis : kMissingValue;
        case kColBasis:
            return r.sttr_basis;
        case kColLengthMean:
        case kColLengthSD:
            // One call works out both figures, and the column decides which is returned.
            Stats_record::WordLengthMeanAndSD(r, mean, sd);
            return col == kColLengthMean ? mean : sd;
        case kColNumbersRemoved:
            return r.numbers_removed;
        case kColStopTokens:
            return r.stoplist_tokens;
        case kColStopTypes:
            return r.stoplist_types;
        default:
            return kMissingValue;
    }
}

double TVMStatsList::NumericalData(int32_t ACol, int32_t ARow) {
    const TOne_text_stats_fixed* r = RecordOfGridRow(ARow);
    if (!r) return kMissingValue;
    const int32_t dataRow = r == &Overall_stats ? -1 : ARow - OverallCount(GridKind());
    // A computed column is worked out per data row, so the overall record does not go this way and
    // falls through to valueOf.
    if (dataRow >= 0 && IsAComputedColumn(ACol)) return GetParsedValue(ACol, dataRow);
    return valueOf(ACol, *r, dataRow);
}

TGrid_data_rec TVMStatsList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    TGrid_data_rec d;
    d.row = ARow;
    d.true_column = ATrueCol;
    // Visibility and decimals come from the heading; a column without one keeps the datum's
    // defaults.
    if (const TGridHeading* h = GridHeadings().OfTrueColumn(ATrueCol)) {
        d.shown = h->visible;
        d.number_kind = h->number_kind;
    }
    const TOne_text_stats_fixed* r = RecordOfGridRow(ARow);
    if (!r) return d;
    const bool overall = r == &Overall_stats;
    const int32_t dataRow = overall ? -1 : ARow - OverallCount(GridKind());
    // For any row but the overall one e cannot be null here, because RecordOfGridRow found its
    // record through the same Entry. The name branch below relies on that.
    const TVMBaseStatsEntry* e = overall ? nullptr : Entry(dataRow);
    if (e) {
        d.deleted = e->Deleted();
        d.matched = e->Matched();
        d.mark_level = static_cast<uint8_t>(e->MarkLevel());
        d.marked = d.mark_level > 0;
        d.file_status = e->fstatus;
    }
    const bool filenames = GridKind() == kGridFilenames;
    if (ATrueCol == 1) {
        d.kind = TGridDatumKind::Text;
        if (overall) {
            d.word = Overall_stats.filename;
        } else if (filenames) {
            const std::u16string name = e->FullName();
            // The disk is asked each time the cell is drawn, so the datum shows the present state
            // whatever status was copied above. The row's own fstatus is not changed.
            d.file_status = fileExists(name) ? kFileStatusPresent : kStatsFileMissing;
            d.word = PathForDisplay(name);
        } else {
            d.word = PathForDisplay(e->fdata.filename);
        }
        return d;
    }
    // The overall row has no entry and so no category; it goes on to the number part.
    if (e && IsASetColumnColumn(ATrueCol)) {
        d.kind = TGridDatumKind::Text;
        d.word = e->GetCategory(ATrueCol);
        d.category_colour = e->GetCategoryColour(ATrueCol);
        return d;
    }
    // The cell shows the date as text, while NumericalData still answers with the Julian number
    // for the same column.
    if (filenames && ATrueCol == kFnColDate) {
        d.kind = TGridDatumKind::Text;
        d.word = Stats_record::JulianAsDateText(r->date);
        return d;
    }
    const double v = valueOf(ATrueCol, *r, dataRow);
    // A missing value leaves the datum's kind at its default, so it is not taken for a number.
    if (v == kMissingValue) return d;
    d.kind = TGridDatumKind::Number;
    d.is_number = true;
    d.number = v;
    // Row numbers are drawn without decimals whatever the heading asks for.
    if (ATrueCol == kColRowNumber) d.number_kind = 0;
    return d;
}

// The row number and the file name never count as empty. For other columns the search ends at the
// first value above 0, and the overall record is not consulted, so a list without rows has them
// all empty.
bool TVMStatsList::IsEmptyDataColumn(int32_t ATrueCol) {
    if (ATrueCol <= 1) return false;
    for (int32_t i = 0; i < Count(); ++i) {
        const TVMBaseStatsEntry* e = Entry(i);
        if (e && valueOf(ATrueCol, e->fdata, i) > 0) return false;
    }
    return true;
}

// A row outside the list answers the same as one whose file was not yet looked for.
TVMFilestatus TVMStatsList::GetAFileStatus(int32_t ARow) {
    const TVMBaseStatsEntry* e = Entry(ARow);
    return e ? e->fstatus : kStatsFileNotChecked;
}

void TVMStatsList::SetAFileStatus(int32_t ARow, TVMFilestatus status) {
    if (TVMBaseStatsEntry* e = Entry(ARow)) e->fstatus = status;
}

// ---------------------------------------------------------------- rows' values

TVMStringList TVMStatsList::AllFilenamesASList() const {
    // The names come in data-row order with their folders in front, so texts of the same bare name
    // in different folders stay distinct.
    TVMStringList names;
    for (int32_t i = 0; i < Count(); ++i)
        if (const TVMBaseStatsEntry* e = Entry(i)) names.Add(e->FullName());
    return names;
}

void TVMStatsList::ClearCentralityScores() {
    for (int32_t i = 0; i < Count(); ++i)
        if (TVMBaseStatsEntry* e = Entry(i)) e->fdata.centrality = {0, 0};
}

TStatsFilenameRec TVMStatsList::GetFilenameRec(int32_t i) const {
    const TVMBaseStatsEntry* e = Entry(i);
    return e ? TStatsFilenameRec{e->FullName()} : TStatsFilenameRec{};
}

TStatsCentralityRec TVMStatsList::GetCentralityRec(int32_t i) const {
    const TVMBaseStatsEntry* e = Entry(i);
    if (!e) return {};
    return {e->fdata.centrality[0], e->fdata.centrality[1]};
}

void TVMStatsList::SetCentralityRec(int32_t i, const TStatsCentralityRec& rec) {
    if (TVMBaseStatsEntry* e = Entry(i)) e->fdata.centrality = {rec.mean, rec.sd};
}

int32_t TVMStatsList::Column3Rounded(int32_t i) const {
    const TVMBaseStatsEntry* e = Entry(i);
    return e ? e->fdata.words_counted : 0;
}

// A row outside the list gives 0, the same number as a text without a date.
double TVMStatsList::TextualDateAndTime(int32_t index) {
    const TVMBaseStatsEntry* e = Entry(index);
    return e ? e->fdata.date : 0;
}

void TVMStatsList::SetSelectedToJulianDate() { SetModifiedFlag(kModifiedEdit); }
