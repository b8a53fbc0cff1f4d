/*
 * Serves the key-word plot to the grid, the word cloud, the sorter and the stream. The overall row
 * is held apart from the list, so the grid methods first turn a grid row into an entry with
 * EntryAtGridRow, while sorting and the word lookups work on list rows. Mixing the two numberings
 * shifts results by one row. NumericalData is the common source of figures for number cells and
 * cloud weights. Saving and reading go through the same sequence: list, overall row, plot
 * settings.
 */
#include "prominor_stuff/kw_plot_list.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "prominor_stuff/kw_list_helpers.h"

namespace {
constexpr TGrid_alternatives kGridKindPlot = 16;

// The cast is unchecked. It holds because the constructor gives the base list TKWPlotEntry as its
// entry class.
const TKWPlotEntry& plotRow(const TVMBaseListObject& e) {
    return static_cast<const TKWPlotEntry&>(e);
}

int32_t rulerDivisions() {
    TRulerPlotWordCloudFeaturesRec r;
    Velbuf::GetRulerPlotWordCloudFeatures(r);
    // The setting is forced into 0 to kMaxDivisions, so a stored -3 becomes 0 and no position list
    // is built with more divisions than the maximum.
    return std::clamp(r.Get<int32_t>(TRulerPlotWordCloudFeaturesRec::kPlotDivisions), 0,
                      TGeneralPlotDataList::kMaxDivisions);
}

}  // namespace

TKWPlotList::TKWPlotList(TVMBaseHolder* APatrao, TVMEldestSister* AKWList)
    : TVMPlottingList(APatrao, AKWList, &EntryClassOf<TKWPlotEntry>,
                      My_types::CurrentSignature(My_types_mini::current_tool_var), kListTypePlot,
                      kGridKindPlot) {
    SetGridHeadings(BaseGridHeadings());
    SetSortSettingsToDefault(true);
    TKWPlot_entry_rec overall;
    // The record and its position list must get the same number of divisions, because
    // GetTopRowDataRec reads the record's value for the heading above the plots.
    overall.divisions = rulerDivisions();
    // This entry is never added to the list, so Count() and Row() do not see it; each operation
    // meant for all rows has to handle it separately.
    Overall_PlotEntry = std::make_unique<TKWPlotEntry>(
        this, overall,
        std::make_unique<TGeneralPlotDataList>(TGeneralPlotDataList::kUndeterminedWords,
                                               overall.divisions),
        true);
}

TKWPlotList::~TKWPlotList() = default;

TGridHeaderList TKWPlotList::BaseGridHeadings() {
    TGridHeaderList h;
    h.Add(Kw_list_helpers::Heading(u"N", 0, 40, 1));
    h.Add(Kw_list_helpers::Heading(u"Key word", kColWord, 150, 0));
    h.Add(Kw_list_helpers::Heading(u"Dispersion", kColDispersion, 80, 1, 3));
    h.Add(Kw_list_helpers::Heading(u"Keyness", kColKeyness, 80, 1, 2));
    h.Add(Kw_list_helpers::Heading(u"Links", kColLinks, 60, 1));
    h.Add(Kw_list_helpers::Heading(u"Hits", kColHits, 60, 1));
    h.Add(Kw_list_helpers::Heading(u"Plot", kColPlot, 300, 0));
    return h;
}

// ---------------------------------------------------------------- rows

TKWPlotEntry* TKWPlotList::EntryAtGridRow(int32_t ARow) {
    if (ARow < 0) return nullptr;
    // With an overall row shown the count is 1: grid row 0 gives the overall entry and grid row 1
    // goes on to list row 0. Without one, 0 < 0 fails and grid row 0 is already a list row.
    if (ARow < OverallCount(GridKind())) return Overall_PlotEntry.get();
    const int32_t row = ListRowOfGridRow(ARow);
    return row < 0 ? nullptr : Row(row);
}

TKWPlot_entry_rec TKWPlotList::PlotData(int32_t ARow) {
    const TKWPlotEntry* e = EntryAtGridRow(ARow);
    return e ? e->data : TKWPlot_entry_rec{};
}

// Takes a list row, unlike PlotData, so the overall row cannot be reached here. When that row is
// shown, the word at grid row 3 is asked for with 2.
std::u16string TKWPlotList::PlotWordAtRow(int32_t row) const {
    const TKWPlotEntry* e = Row(row);
    return e ? e->data.w.Str() : std::u16string();
}

void TKWPlotList::SetSelectedSortDataTo(const std::u16string& aname) {
    // Reset first, so a word that is not found does not leave the previous selection standing.
    // With duplicates the first row wins.
    selected_sort_datum = -1;
    for (int32_t i = 0; i < Count(); ++i) {
        if (const TKWPlotEntry* e = Row(i); e && e->data.w.View() == aname) {
            selected_sort_datum = i;
            return;
        }
    }
}

TGeneralPlotDataList* TKWPlotList::GeneralPlotListOfRow(int32_t row) {
    TKWPlotEntry* e = EntryAtGridRow(row);
    return e ? e->PlotPositions() : nullptr;
}

void TKWPlotList::ConvertEntriesToUnicode(int32_t codePage) {
    TVMPlottingList::ConvertEntriesToUnicode(codePage);
    // The base call covers list rows only, so the overall entry needs its own conversion.
    if (Overall_PlotEntry) Overall_PlotEntry->ConvertEntryToUnicode(codePage);
}

TVMStringList TKWPlotList::SearchWordsAsStringlist() {
    TVMStringList l = TVMPlottingList::SearchWordsAsStringlist();
    for (int32_t i = 0; i < Count(); ++i)
        if (const TKWPlotEntry* e = Row(i)) l.Add(e->data.w.Str());
    return l;
}

// ---------------------------------------------------------------- grid

double TKWPlotList::NumericalData(int32_t ACol, int32_t ARow) {
    const TKWPlotEntry* e = EntryAtGridRow(ARow);
    if (!e) return kMissingValue;
    const TKWPlot_entry_rec& d = e->data;
    switch (ACol) {
        case 0:
            // N counts grid rows: when the overall row is shown it is number 1 and the first key
            // word is number 2.
            return static_cast<double>(ARow) + 1;
        case kColWord:
            // Word and plot cells have no figure of their own; 1 keeps them apart from
            // kMissingValue.
            return 1;
        case kColDispersion:
            return d.dispersion;
        case kColKeyness:
            return d.plot_keyness;
        case kColLinks:
            return d.link_tokens;
        case kColHits:
            return d.hits;
        case kColPlot:
            return 1;
        default: {
            // The base class counts in list rows, so the row is converted first. The overall row
            // has no list row and gives a missing value.
            const int32_t row = ListRowOfGridRow(ARow);
            return row < 0 ? kMissingValue : TVMPlottingList::NumericalData(ACol, row);
        }
    }
}

TGrid_data_rec TKWPlotList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    const TKWPlotEntry* e = EntryAtGridRow(ARow);
    const int32_t listRow = ListRowOfGridRow(ARow);
    // For the overall row e is set but listRow is negative, so plotDatum gets null and the cell is
    // filled from e below.
    TGrid_data_rec d = plotDatum(ATrueCol, ARow, listRow >= 0 ? e : nullptr);
    if (!e || !d.shown || d.deleted) return d;
    d.is_overall = e->data.IsOverallEntryRec;
    if (ATrueCol == kColWord) {
        d.kind = TGridDatumKind::Text;
        d.word = e->data.w.Str();
    } else if (ATrueCol == kColPlot) {
        PlotPositionsToGridDataRec(d, e->PlotPositions());
        d.sort_by_segments = SortByChosenSegments();
        d.chosen_segments = PeriodsChosen();
        // Both lengths come from the row itself, so a text of 5,000 words gets 5,000 in each and
        // is not set against a longer one.
        d.plot_width = e->data.words_in_file;
        d.words_in_largest_file = e->data.words_in_file;
    } else if (IsASetColumnColumn(ATrueCol)) {
        d.kind = TGridDatumKind::Text;
        if (listRow >= 0) {
            d.word = e->GetCategory(ATrueCol);
            d.category_colour = e->GetCategoryColour(ATrueCol);
        }
    } else {
        // Pass the grid row here, since NumericalData does its own conversion.
        Kw_list_helpers::SetNumberCell(d, NumericalData(ATrueCol, ARow), ListType());
    }
    return d;
}

TGrid_data_rec TKWPlotList::GetTopRowDataRec(int32_t ATrueCol) {
    // Overall_PlotEntry is used without a check: the constructor creates it and ReadFromStream
    // replaces it only with another entry.
    return PlotTopRowDataRec(ATrueCol, kColPlot, Overall_PlotEntry->data.divisions);
}

int32_t TKWPlotList::GetPlotOrTimelineColumnNumber() { return kColPlot; }

TCloudDatum TKWPlotList::GetNextCloudDatum() {
    const int32_t row = cloud_position++;
    const TKWPlotEntry* e = Row(row);
    if (!e) return {};
    // The cursor counts list rows but NumericalData wants grid rows; with an overall row shown,
    // list row 0 asks for grid row 1.
    double weight = NumericalData(cloud_column, row + OverallCount(GridKind()));
    if (weight == kMissingValue) weight = 0;
    // Scaled before rounding: a dispersion of 0.456 becomes 46, where rounding alone would give 0.
    if (cloud_column == kColDispersion) weight *= 100;
    return {e->data.w.Str(), std::round(weight), row + 1};
}

// ---------------------------------------------------------------- sorting

void TKWPlotList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    // A new main sort ends sorting by chosen segments; a change at a lower level leaves it alone.
    if (index == 0) SetSortByChosenSegments(false);
    // Runs first, so that the comparisons set below replace the one the base class chose for the
    // level.
    TVMPlottingList::Set1Sort(index, ColumnPressed, Toggle);
    if (index < 0 || index >= kSortLevels) return;
    using C = TSortComparison;
    switch (ColumnPressed) {
        case kColWord:
            Kw_list_helpers::SetWordSortLevel(*this, index);
            return;
        case kColDispersion:
            return SetLevelComparison(index, C::ByFloat([](const TVMBaseListObject& e, int32_t) {
                                          return plotRow(e).data.dispersion;
                                      }));
        case kColKeyness:
            return SetLevelComparison(index, C::ByFloat([](const TVMBaseListObject& e, int32_t) {
                                          return plotRow(e).data.plot_keyness;
                                      }));
        case kColLinks:
            return SetLevelComparison(index, C::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                          return plotRow(e).data.link_tokens;
                                      }));
        case kColHits:
            return SetLevelComparison(index, C::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                          return plotRow(e).data.hits;
                                      }));
        case kColPlot:
            return SetPlotColumnComparison(index);
        default:
            // Computed columns take data rows here, not grid rows.
            if (ColumnPressed >= kStandardColumns && !IsASetColumnColumn(ColumnPressed))
                SetLevelComparison(
                    index, C::ByFloat([this, ColumnPressed](const TVMBaseListObject&, int32_t row) {
                        // The qualified call bypasses this class's NumericalData, which would read
                        // list row 4 as grid row 4 and, with an overall row shown, return the
                        // figure of list row 3.
                        return TVMPlottingList::NumericalData(ColumnPressed, row);
                    }));
            return;
    }
}

void TKWPlotList::SetBase(int32_t level, const TVMBaseListObject& pivot) {
    TVMPlottingList::SetBase(level, pivot);
    // Keeps a copy of the pivot's record, which does not depend on where the entry stands in the
    // list.
    base_compare_data = plotRow(pivot).data;
}

void TKWPlotList::SetSortSettingsToDefault(bool clearing) {
    TVMPlottingList::SetSortSettingsToDefault(clearing);
    Set1Sort(0, MainWordColumn(), false);
}

void TKWPlotList::SetSortAlphAscending() {
    SetSortSettingsToDefault(false);
    Set1Sort(0, MainWordColumn(), false);
    // The direction has to be settled before DoASort runs.
    ToggleMainSortAscendsUntilAscending();
    DoASort(MainWordColumn(), 0, Count() - 1);
}

// ---------------------------------------------------------------- streams

bool TKWPlotList::SaveToStream(TVMStream& Stream) {
    SetLastError({});
    try {
        // Raised before anything is written, because the reader decides by version whether the
        // overall row and settings follow, and both are written unconditionally below. A list at
        // version 15 is saved as 22; one at 25 stays 25.
        SetVersionNumber(std::max(GetVersionNumber(), kMinVersionWritten));
        if (!TVMPlottingList::SaveToStream(Stream)) return false;
        if (!Overall_PlotEntry->SaveToStream(Stream)) {
            SetLastError("the overall plot row did not write itself");
            return false;
        }
        if (!SavePlotSettings(Stream)) {
            SetLastError("the plot settings were not written");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
}

bool TKWPlotList::ReadFromStream(TVMStream& Stream) {
    SetLastError({});
    try {
        if (!TVMPlottingList::ReadFromStream(Stream)) return false;
        // Read only after the base class has read its part, since the steps below depend on the
        // version of this stream.
        const int32_t version = GetVersionNumber();
        reliable_Kwlink_numbers = version > 21;
        // Must run while the rows are still in stream order, as the number is taken from the
        // position: the first row gets 1.
        if (version < 22)
            for (int32_t i = 0; i < Count(); ++i)
                if (TKWPlotEntry* e = Row(i)) e->data.wd_entry_number = i + 1;
        if (version >= 16) {
            // Read into a new entry, so a failure leaves the previous overall row in place,
            // although the list rows have already been read by then.
            auto overall = std::make_unique<TKWPlotEntry>(this);
            if (!overall->ReadFromStream(Stream)) {
                SetLastError("the overall plot row is short or damaged (offset " +
                             std::to_string(Stream.Position()) + ")");
                return false;
            }
            overall->data.IsOverallEntryRec = true;
            Overall_PlotEntry = std::move(overall);
        }
        // A version 16 stream has an overall row but no settings, so the two tests cannot be
        // merged.
        if (version >= 17 && !ReadPlotSettings(Stream)) {
            SetLastError("the plot settings are short");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
}
