/*
 * Handles plot marks and plot sort preferences for the lists built on it.
 * WordNumFromPlotPixelPosition turns a pixel into a word number and NearestContextWord finds the
 * mark near a word number; that mark is kept in LastGoodContextHitnumAndWordNumRec, which
 * NextGeneralPlotList reads and moves. Stepping gets its marks from GeneralPlotListOfRow, which a
 * derived list has to override, as the version here returns null and ends the walk. The sort
 * methods are views of the bytes in plot_data_sort, so a changed preference reaches the sort only
 * when SetPlotColumnComparison is called again.
 */
#include "concordance/plotting_list.h"

#include <unicode/unistr.h>

#include <cmath>
#include <cstdlib>
#include <exception>

#include "concordance/plot_entry.h"
#include "concordance/plot_texts.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

namespace {
using TPrefs = TTimelineOrPlotMainSortPreferencesRec;

// Where a step that goes below the first mark of a row lands: the previous row's last.
constexpr int32_t kLastMarkOfRow = -99;

std::u16string lowerCased(const std::string& utf8) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
    u.toLower();
    // The length is passed because ICU's buffer need not end in a zero, and the copy is made while
    // u still owns the buffer.
    return std::u16string(reinterpret_cast<const char16_t*>(u.getBuffer()),
                          static_cast<size_t>(u.length()));
}
}  // namespace

TVMPlottingList::TVMPlottingList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList,
                                 TVMListObjectClass TheEntriesClass, int32_t ASignature,
                                 TVelmorianList AlistType, TGrid_alternatives AbaseGridKind)
    : TVMYoungerSister_W_Overall(APatrao, AMainList, TheEntriesClass, ASignature, AlistType,
                                 AbaseGridKind) {
    Velbuf::GetTimeLineOrPlotSortPreferences(plot_data_sort);
    SetSortSettingsToDefault(true);
}

TVMPlottingList::~TVMPlottingList() = default;

bool TVMPlottingList::CloudDataNeedsSorting() { return true; }

bool TVMPlottingList::SortColumnChanged() {
    return TVMYoungerSister_W_Overall::SortColumnChanged() &&
           PeriodsChosen()[0] == last_period_chosen;
}

TVMStringList TVMPlottingList::DetailsOfCurrentSettings() {
    using namespace Plot_texts;
    TVMStringList lines = TVMYoungerSister_W_Overall::DetailsOfCurrentSettings();
    const TPlotSettingsRecord& s = PlotSettings();
    // With the texts as they stand this gives "Plots: Compute Context", which lowerCased turns
    // into the line "plots: compute context: Yes", or the same with "No".
    const std::string what =
        Vm_format::Format(_VMVerbNounNoun, _VMPlots, _VMCompute, _VMContextPlain);
    lines.Add(Utf8ToU16(Vm_format::Format("%s: %s", lowerCased(what),
                                          Plot_settings_fields::ShowContext(s) ? _VMYes : _VMNo)));
    lines.Add(Utf8ToU16(Vm_format::Format(_VMMaximumXIs, _VMEntries,
                                          Plot_settings_fields::MostLinesForContext(s))));
    lines.Add(Utf8ToU16(Vm_format::Format(_VMMaximumXIs, _VMContextLength,
                                          Plot_settings_fields::ContextCharacters(s))));
    return lines;
}

TGeneralPlotDataList* TVMPlottingList::GeneralPlotListOfRow(int32_t) { return nullptr; }

// ---------------------------------------------------------------- plot marks

TContextHitnumAndWordnum_rec TVMPlottingList::NearestContextWord(const TGeneralPlotDataList* aList,
                                                                 int32_t words_in_file,
                                                                 int32_t wordnum, int32_t,
                                                                 int32_t GridRownum) {
    TContextHitnumAndWordnum_rec r;
    if (!aList) return r;
    // Whole-number division: a text of 5,000 words allows 50 words either way, one of fewer than
    // 100 words only an exact match.
    const int64_t tolerance = words_in_file / 100;
    int32_t best = -1;
    int64_t bestDistance = 0;
    for (int32_t i = 0; i < aList->Count(); ++i) {
        const int64_t offset = static_cast<int64_t>(aList->Position(i)) - wordnum;
        // Positions ascend, so once a mark lies too far beyond wordnum the later ones do as well.
        if (offset > tolerance) break;
        const int64_t distance = std::llabs(offset);
        if (distance <= tolerance && (best < 0 || distance < bestDistance)) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best < 0) return r;
    r.grid_row_number = GridRownum;
    r.total_hits = aList->Count();
    r.hitnum = best;
    r.wrdnum = aList->Position(best);
    r.ctx = std::u16string(aList->Context(best));
    // Only a hit gets this far, so a click on empty space leaves the earlier hit in place for
    // NextGeneralPlotList to step from.
    LastGoodContextHitnumAndWordNumRec = r;
    return r;
}

TGeneralPlotDataList* TVMPlottingList::NextGeneralPlotList(int32_t next, int32_t& datarow) {
    const int32_t overall = OverallCount(GridKind());
    TContextHitnumAndWordnum_rec& last = LastGoodContextHitnumAndWordNumRec;
    // The remembered row is a grid row; the loop counts data rows and adds overall back where a
    // grid row is needed.
    int32_t row = Converted_Freq_Overall(last.grid_row_number, GridKind());
    int32_t index = last.hitnum + next;
    while (row >= 0 && row < Count()) {
        TGeneralPlotDataList* list = GeneralPlotListOfRow(row + overall);
        if (!list) return nullptr;
        const int32_t total = list->Count();
        // The row's size is known only now. A row without marks gives -1 here, so the walk goes on
        // to the row before it.
        if (index == kLastMarkOfRow) index = total - 1;
        if (index >= 0 && index < total) {
            datarow = row;
            last.grid_row_number = row + overall;
            last.total_hits = total;
            last.hitnum = index;
            last.wrdnum = list->Position(index);
            last.ctx = std::u16string(list->Context(index));
            return list;
        }
        // Stepping +1 from mark 2 of a row with three marks gives 3, so the next row is tried from
        // mark 0; a row without marks is passed over the same way. The remembered hit changes only
        // on success, so running off either end leaves it as it was.
        if (index >= total) {
            ++row;
            index = 0;
        } else {
            --row;
            index = kLastMarkOfRow;
        }
    }
    return nullptr;
}

int32_t TVMPlottingList::WordNumFromPlotPixelPosition(const TGeneralPlotDataList* aList,
                                                      bool IsOverallEntry, int32_t words_in_file,
                                                      int32_t pixel_position, int32_t rect_width) {
    if (rect_width == 0) return 0;
    // Held as a double so that the product below cannot overflow a 32-bit integer. Pixel 250 of a
    // plot 1,000 pixels wide with 8,000 words gives word 2,000.
    const double words = (IsOverallEntry && aList) ? aList->Words() : words_in_file;
    return static_cast<int32_t>(
        std::lround(pixel_position * words / std::abs(static_cast<double>(rect_width))));
}

void TVMPlottingList::PlotPositionsToGridDataRec(TGrid_data_rec& d,
                                                 const TGeneralPlotDataList* list) {
    d.kind = TGridDatumKind::Plot;
    d.plot_marks = list ? list->Positions() : std::vector<int32_t>{};
}

// ---------------------------------------------------------------- plot settings

bool TVMPlottingList::ReadPlotSettings(TVMStream& Stream) {
    try {
        // The bytes go into a local record first, so a read that fails halfway does not touch the
        // block in use.
        TPlotSettingsRecord s;
        Stream.ReadExact(s.bytes.data(), TPlotSettingsRecord::kSize);
        PlotSettings() = s;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TVMPlottingList::SavePlotSettings(TVMStream& Stream) {
    try {
        Stream.WriteBytes(PlotSettings().bytes.data(), TPlotSettingsRecord::kSize);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The block is looked up on each call, so SetHolderPlotSettings takes effect at once; values
// already in the list's own block are not carried over.
TPlotSettingsRecord& TVMPlottingList::PlotSettings() {
    return fHolderPlotSettings ? *fHolderPlotSettings : fOwnPlotSettings;
}

const TPlotSettingsRecord& TVMPlottingList::PlotSettings() const {
    return fHolderPlotSettings ? *fHolderPlotSettings : fOwnPlotSettings;
}

// ---------------------------------------------------------------- sort preferences

TPeriodsChosen TVMPlottingList::PeriodsChosen() const {
    TPeriodsChosen p;
    // The segments lie one after another as 4-byte integers, hence the step of 4 bytes.
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = plot_data_sort.Get<int32_t>(TPrefs::kPeriodsChosen + 4 * i);
    return p;
}

float TVMPlottingList::MinBurstGapPercent() const {
    return plot_data_sort.Get<float>(TPrefs::kMinBurstGapPercent);
}
int32_t TVMPlottingList::MinBurstMembers() const {
    return plot_data_sort.Get<int32_t>(TPrefs::kMinBurstLength);
}
bool TVMPlottingList::SortByChosenSegments() const {
    return plot_data_sort.Get<uint8_t>(TPrefs::kSortByChosenPeriods) != 0;
}
void TVMPlottingList::SetSortByChosenSegments(bool on) {
    plot_data_sort.Set<uint8_t>(TPrefs::kSortByChosenPeriods, on ? 1 : 0);
}
uint8_t TVMPlottingList::PlotSortKind() const {
    return plot_data_sort.Get<uint8_t>(TPrefs::kPlotSortSystem);
}

// ---------------------------------------------------------------- cells

TGrid_data_rec TVMPlottingList::plotDatum(int32_t ATrueCol, int32_t gridRow,
                                          const TVMBaseListObject* e) const {
    return rowDatum(ATrueCol, gridRow, e);
}

void TVMPlottingList::SetPlotColumnComparison(int32_t index) {
    // The preferences are read once, here, and copied into the comparison, so they stay the same
    // throughout a sort.
    const uint8_t kind = PlotSortKind();
    const TPeriodsChosen segments = PeriodsChosen();
    const float gap = MinBurstGapPercent();
    const int32_t members = MinBurstMembers();
    // The flag follows from the sort kind and is what PlotTopRowDataRec puts in the heading.
    SetSortByChosenSegments(kind == 0);
    SetLevelComparison(index, TSortComparison::ByFloat([=](const TVMBaseListObject& e, int32_t) {
                           // The cast is not checked at run time: the list's rows have to derive
                           // from TConcOrKWPlotEntry.
                           const auto& r = static_cast<const TConcOrKWPlotEntry&>(e);
                           switch (kind) {
                               case 0:
                                   return r.RulerSegmentsHitsPercent(segments);
                               case 1:
                                   return r.Burstiness(gap, members);
                               case 2:
                                   return r.FirstPositionAsPercent();
                               // Kind 3 and any higher value land here.
                               default:
                                   return r.LastPositionAsPercent();
                           }
                       }));
}

TGrid_data_rec TVMPlottingList::PlotTopRowDataRec(int32_t ATrueCol, int32_t plotColumn,
                                                  int32_t overallDivisions) {
    // The qualified name skips overrides, so a derived list can call this method from its own
    // GetTopRowDataRec without recursion.
    TGrid_data_rec d = TVMBaseDataClass::GetTopRowDataRec(ATrueCol);
    if (ATrueCol == plotColumn) {
        d.sort_by_segments = SortByChosenSegments();
        d.plot_divisions = overallDivisions;
        d.chosen_segments = PeriodsChosen();
    }
    return d;
}
