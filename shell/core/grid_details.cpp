/*
 * Builds what the grid windows show beside the grid itself: status-bar texts, the spoken text of
 * the current cell, word-cloud requests, breakdown counts and the detail lines of plots and
 * timelines. The functions keep no state between calls; they read the list or view passed in and
 * either return a result or hand it to a status bar or to IDetailWindows. Plot and timeline
 * details leave as tab-separated lines with parse treatment 2, which CellsOfLine cuts back into
 * cells and SortLines orders. ComputeBreakdownCounts is the long loop: it holds a guard on the
 * list, yields between items and stops early on cancel.
 */
#include "shell/core/grid_details.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "foundation/lists/lemma_match_capable_list.h"
#include "foundation/lists/list_texts.h"
#include "platform/list_framework/vm_base_data_class.h"
#include "platform/runtime/general_plotlist.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "shell/core/grid_operation_texts.h"
#include "shell/core/grid_operations.h"
#include "shell/core/panel_status_bar.h"
#include "wordlist_stuff/timeline_list.h"

namespace Grid_operations {

namespace {
std::u16string fmt(const char* f) { return U16(f); }

// n with a comma between each group of three digits.
std::u16string grouped(int64_t n) {
    // The sign is taken off first and put back at the end, so it never counts as a digit: -123456
    // becomes -123,456 and not -,123,456.
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Works from the right, so an insertion does not shift the places still to come: 1234567 gets
    // commas at 4 and then at 1. The test i > 0 keeps a comma from the front of 123456.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return U16((n < 0 ? "-" : "") + digits);
}

// Drops everything from a < through the next >, so "a<b>c</b>" gives "ac". The order of the three
// tests matters: the flag is set before the copy and cleared after it, which removes both
// brackets. A > outside a tag is kept; a < that is never closed drops the rest.
std::u16string withoutMarkup(const std::u16string& s) {
    std::u16string out;
    bool inTag = false;
    for (char16_t c : s) {
        if (c == u'<') inTag = true;
        if (!inTag) out.push_back(c);
        if (c == u'>') inTag = false;
    }
    return out;
}
}  // namespace

// ---------------------------------------------------------------- status bar

void ShowEntriesInStatusBar(TPanelStatusBar& bar, int64_t n) {
    std::u16string text = U16(Grid_texts::_VMNEntries);
    // The grouped count is already text, so it replaces the %d instead of being formatted into it.
    // The text must contain %d, since replace throws std::out_of_range when find returns npos.
    text.replace(text.find(u"%d"), 2, grouped(n));
    bar.SetPanelText(0, text);
}

void ShowRowStatus(TPanelStatusBar& bar, int32_t row, int32_t entryCount,
                   const std::u16string& text, int32_t targetPanel) {
    bar.SetPanelText(0, entryCount == 1
                            ? fmt(Grid_texts::_VM1Entry)
                            : U16(Vm_format::Format(Grid_texts::_VMNEntries, entryCount)));
    // Written before the switch on purpose: target panel 1 then overwrites the row number, and the
    // other targets leave it standing.
    bar.SetPanelText(1, U16(Vm_format::Format(Grid_texts::_VMRowNumber, row)));
    switch (targetPanel) {
        case 1:
            bar.SetPanelText(1, text);
            break;
        case 3:
            // The style changes together with the text. From then on SetStatusPanelProgress
            // ignores panel 3 until something gives it the progress style again.
            bar.SetPanelStyle(3, kPanelStyleText);
            bar.SetPanelText(3, text);
            break;
        case 10:
            bar.SetPanelText(10, text);
            break;
        default:
            break;
    }
}

void SetStatusPanelProgress(TPanelStatusBar& bar, int32_t position, int32_t panel) {
    // Only the low seven bits choose the panel, so 131 and 3 both mean panel 3.
    const int32_t index = panel & 127;
    const TStatusPanel& p = bar.Panel(index);
    if (index >= bar.PanelCount() || p.style != kPanelStyleProgress || p.progress == position)
        return;
    bar.SetPanelProgress(index, position);
}

// ---------------------------------------------------------------- speech, cloud, sort

std::u16string GridLineToSpeak(IListGridView& grid) {
    TVMBaseDataClass* list = grid.ViewList();
    if (!list) return {};
    const int32_t col = list->Original_Column(grid.ViewCol());
    // The view counts its fixed rows and the list does not: with one fixed row, view row 1 is data
    // row 0. A heading row comes out negative and gives an empty text, which SpeakGridLine does
    // not speak.
    const int32_t dataRow = grid.ViewRow() - grid.ViewFixedRows();
    if (col < 0 || dataRow < 0) return {};
    const TGrid_data_rec d = list->DrawgridDataRec(col, dataRow);
    std::u16string text = d.is_number
                              ? TVMBaseDataClass::FormatDataAsString(d.number, d.number_kind)
                              : d.prefix + d.word + d.suffix;
    return withoutMarkup(text);
}

void SpeakGridLine(IListGridView& grid, IDetailWindows& windows, const TSpeechVoice& voice) {
    const std::u16string text = GridLineToSpeak(grid);
    if (!text.empty()) windows.Speak(text, voice);
}

bool ShowWordCloudForGrid(IListGridView& grid, IDetailWindows& windows, bool askOptionsFirst,
                          const std::u16string& fileText) {
    TVMBaseDataClass* list = grid.ViewList();
    if (!list || !windows.MakeWordCloudWindow()) return false;
    // Reset before the window starts to pull data, because the callback at the end passes no
    // position of its own.
    list->cloud_position = 0;
    if (askOptionsFirst && !windows.WordCloudOptions(grid.ViewListType(), *list)) return false;
    // Filled only after the options dialog, which receives the list itself, so the request carries
    // the settings as they stand when the dialog closes with OK.
    TWordCloudRequest r;
    r.min_frequency = list->cloud.min_frequency;
    r.max_frequency = list->cloud.max_frequency;
    r.output_case = list->cloud.output_case;
    r.case_may_change = list->cloud.case_may_change;
    r.needs_sorting = list->CloudDataNeedsSorting();
    r.caption = U16(Vm_format::Format(Grid_texts::_VMListTypeCloudFromFile,
                                      List_texts::ListTypeName(grid.ViewListType()), fileText));
    // The callback holds a plain pointer to the list, so the list must live as long as the window
    // may call it.
    return windows.ShowWordCloud(r, [list] { return list->GetNextCloudDatum(); });
}

int32_t ShowThreeWaySortDialog(IDetailWindows& windows, TVMBaseDataClass& list,
                               int32_t currentColumn, int32_t trueColumn, int32_t helpNumber) {
    const std::optional<int32_t> r =
        windows.SortDialog(list, currentColumn, trueColumn, helpNumber);
    // Without a dialog the caller gets 2 and cannot tell this from a dialog that returned 2.
    return r ? *r : 2;
}

// ---------------------------------------------------------------- breakdown

bool ComputeBreakdownCounts(TVMBaseLemmaMatchCapableList* list, bool sum, bool byCategory,
                            int32_t searchColumn, int32_t valueColumn, int32_t categoryColumn,
                            const std::vector<std::u16string>& items, TBreakdownResult& out) {
    // Tested before out is touched, so a refused call leaves its earlier contents in place.
    if (items.empty() || !MayRunListLoop(list)) return false;
    const size_t n = items.size();
    // All four vectors get one element per item up front, so index k belongs to items[k] even when
    // items are skipped or the run is cancelled.
    out.categories_with_hits.assign(n, 0);
    out.hits.assign(n, 0);
    out.sums.assign(n, 0.0f);
    out.per_category.assign(n, {});
    // Lives until the function ends and so spans the MyYieldProcess calls in the item loop.
    TListLoopGuard busy(*list);
    // A negative category column turns categories off even when they were asked for; per_category
    // then holds only empty vectors.
    const bool categories = byCategory && categoryColumn >= 0;
    std::vector<std::pair<std::u16string, int32_t>> counted;
    if (categories) {
        std::map<std::u16string, int32_t> counts;
        for (int32_t i = 0; i < list->Count(); ++i)
            if (const TVMBaseListObject* e = list->Get(i))
                ++counts[e->GetAWordAsString(i, categoryColumn)];
        counted.assign(counts.begin(), counts.end());
        // The map delivers the categories in text order and the stable sort keeps that order among
        // equal counts: a=2, b=5, c=2 becomes b, a, c.
        std::stable_sort(counted.begin(), counted.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        // Each item gets the full category list with zero hits, so a category has the same index
        // for every item, including items without a match.
        for (auto& cats : out.per_category)
            for (const auto& [text, count] : counted) cats.push_back({text, 0, count});
    }
    const int32_t overall = list->OverallCount(list->GridKind());
    for (size_t k = 0; k < n; ++k) {
        // A cancelled run still returns true, so the return value does not tell a partial result
        // from a complete one.
        if (My_types_mini::global_cancel_state != 0) break;
        if (items[k].empty()) continue;
        const TSearchWordItems sw(items[k], list->case_sensitive);
        list->ReportProgressPercent(static_cast<int32_t>(k * 100 / n));
        My_kpsmall::MyYieldProcess();
        const T1LongintList rows = list->ItemsWhichMatch(sw, list->GetLCID(), searchColumn, false);
        out.hits[k] = rows.Count();
        if (categories) {
            for (TBreakdownRec& c : out.per_category[k]) {
                // Runs one more search per category: 10 items and 20 categories make 200 searches
                // besides the 10 plain ones. Cancel is tested only between items, not in here.
                c.hits = list->ItemsWhichMatchBreakdown(sw, list->GetLCID(), searchColumn,
                                                        categoryColumn, c.category)
                             .Count();
                if (c.hits > 0) ++out.categories_with_hits[k];
            }
        }
        if (sum && valueColumn >= 0) {
            double total = 0;
            for (int32_t r : rows.Items()) {
                // Matches are entry indexes, while the value is read at an index that counts the
                // overall rows first: with 2 overall rows, match 0 is read at 2.
                const double v = list->NumericalData(valueColumn, r + overall);
                // Missing and non-finite values are left out, since a single NaN or infinity would
                // spoil the whole total.
                if (v != kMissingValue && std::isfinite(v)) total += v;
            }
            out.sums[k] = static_cast<float>(total);
        }
    }
    return true;
}

// ---------------------------------------------------------------- detail texts

int32_t PlotDivisionsSetting() {
    TRulerPlotWordCloudFeaturesRec r;
    Velbuf::GetRulerPlotWordCloudFeatures(r);
    return r.Get<int32_t>(TRulerPlotWordCloudFeaturesRec::kPlotDivisions);
}

TDetailsText PlotDetailsText(int32_t textLength, const std::u16string& caption,
                             const TGeneralPlotDataList& data, int32_t divisions) {
    TDetailsText t;
    t.caption = U16(Vm_format::Format(Grid_texts::_VMPlotDetails, caption));
    t.headers = {fmt(Grid_texts::_VMPlotPositions), fmt(Grid_texts::_VMGaps), u"%"};
    t.parse_treatment = 2;
    t.top_line_separate = true;
    if (textLength <= 0 || divisions <= 0) {
        // Without words or sections no position has a percentage.
        t.lines.Add(fmt(Grid_texts::_VMPlotDetailsDoNotApply));
        return t;
    }
    const double length = textLength;
    std::vector<double> starts(static_cast<size_t>(divisions) + 1);
    for (int32_t j = 0; j < divisions; ++j) starts[static_cast<size_t>(j)] = 100.0 * j / divisions;
    // The sections are half-open, so the last bound lies above 100 to let a hit at exactly 100%
    // fall into the last one. Four divisions give 0, 25, 50, 75, 101.
    starts.back() = 101;
    std::vector<int32_t> perSection(static_cast<size_t>(divisions), 0);
    TVMStringList hitLines;
    int32_t previous = 0;
    for (int32_t p : data.Positions()) {
        // Caps positions past the end of the text, so the percentage cannot exceed 100 and pass
        // the last bound.
        p = std::min(p, textLength);
        const double d = p * 100.0 / length;
        for (int32_t j = 0; j < divisions; ++j)
            if (starts[static_cast<size_t>(j)] <= d && d < starts[static_cast<size_t>(j) + 1]) {
                ++perSection[static_cast<size_t>(j)];
                break;
            }
        char pct[32];
        std::snprintf(pct, sizeof pct, "%3.2f%%", d);
        // Hit lines are held back because the total and the section counts go above them, and the
        // sections are known only after this loop. The gap runs from the previous hit, the first
        // from 0: hits at 120 and 150 give 120 and 30.
        hitLines.Add(U16(Vm_format::Format("%s %d", Grid_texts::_VMWord, p)) + u"\t" +
                     NumberText(p - previous) + u"\t" + U16(pct));
        previous = p;
    }
    t.lines.Add(fmt(Grid_texts::_VMTotal) + u"\t" + NumberText(data.Count()));
    // The two tabs leave the second cell empty, so a section's count stands in the third column
    // while the total above stands in the second.
    for (int32_t j = 0; j < divisions; ++j)
        t.lines.Add(U16(Vm_format::Format(Grid_texts::_VMSectionN, j + 1)) + u"\t\t" +
                    NumberText(perSection[static_cast<size_t>(j)]));
    for (const TVMStringItem& l : hitLines.Items()) t.lines.Add(l.text, l.object);
    return t;
}

TDetailsText PlotDetailsText(int32_t textLength, const std::u16string& caption,
                             const TGeneralPlotDataList& data) {
    return PlotDetailsText(textLength, caption, data, PlotDivisionsSetting());
}

TDetailsText TimelineDetailsText(TVMTimelineList& list, int32_t trueColumn, int32_t row) {
    TDetailsText t;
    const TTimeLineSettingsRec s = list.TimeLineSettings();
    const bool zeros = s.bytes[TTimeLineSettingsRec::kIncludeZeroHitPeriods] != 0;
    // The grid row includes the one heading row, so row 1 asks for data row 0.
    t.lines = list.TimeLineDataAsStringList(trueColumn, row - 1, u"\t", zeros, 0);
    t.headers = {fmt(Grid_texts::_VMPlotDivisions),
                 fmt(Grid_texts::_VMHits),
                 fmt(Grid_texts::_VMColumnPercent),
                 U16(Vm_format::Format(Grid_texts::_VMXCount, Grid_texts::_VMWord)),
                 fmt(Grid_texts::_VMColumnPercent),
                 fmt(Grid_texts::_VMPer1000Words)};
    t.caption = fmt(Grid_texts::_VMTimeLineData);
    t.parse_treatment = 2;
    t.top_line_separate = true;
    return t;
}

void ShowTextsInLemmaShower(IDetailWindows& windows, const std::u16string& caption,
                            const std::vector<std::u16string>& headers, int32_t parseTreatment,
                            const TVMStringList& lines, bool topLineSeparate) {
    TDetailsText t;
    t.caption = caption;
    t.headers = headers;
    t.parse_treatment = parseTreatment;
    t.lines = lines;
    t.top_line_separate = topLineSeparate;
    windows.ShowLemmaShower(t);
}

}  // namespace Grid_operations

namespace Lemma_shower {

std::vector<std::u16string> CellsOfLine(const TVMStringItem& line, int32_t parseTreatment) {
    if (parseTreatment == 1) return {line.text, NumberText(line.object)};
    if (parseTreatment != 2) return {line.text};
    std::vector<std::u16string> cells;
    size_t from = 0;
    for (;;) {
        const size_t tab = line.text.find(u'\t', from);
        // With no further tab the rest of the line is the last cell. Empty cells are kept to hold
        // the columns in place: "a", two tabs and "b" give three cells, and an empty line gives
        // one empty cell.
        cells.push_back(line.text.substr(from, tab == std::u16string::npos ? tab : tab - from));
        if (tab == std::u16string::npos) break;
        from = tab + 1;
    }
    return cells;
}

namespace {
// A cell as a number when it is one (a trailing % allowed).
std::optional<double> numberOf(const std::u16string& cell) {
    std::string s = U16ToUtf8(cell);
    // Undoes the display format before parsing: "1,234" reads as 1234 and "12.50%" as 12.5.
    s.erase(std::remove(s.begin(), s.end(), ','), s.end());
    if (!s.empty() && s.back() == '%') s.pop_back();
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole cell must be used up, so "12a" counts as text and not as 12.
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

void SortLines(TVMStringList& lines, int32_t parseTreatment, int32_t column, bool ascending,
               bool keepTopLine) {
    std::vector<TVMStringItem> items = lines.Items();
    // A kept top line stays outside the sorted range. The empty test prevents stepping past the
    // end of an empty list.
    const auto first = items.begin() + (keepTopLine && !items.empty() ? 1 : 0);
    const auto cellOf = [&](const TVMStringItem& l) {
        const std::vector<std::u16string> cells = CellsOfLine(l, parseTreatment);
        // A line without this column compares as empty text instead of reading past its cells.
        return column >= 0 && column < static_cast<int32_t>(cells.size())
                   ? cells[static_cast<size_t>(column)]
                   : std::u16string();
    };
    std::stable_sort(first, items.end(), [&](const TVMStringItem& a, const TVMStringItem& b) {
        const std::u16string ca = cellOf(a), cb = cellOf(b);
        const auto na = numberOf(ca), nb = numberOf(cb);
        const bool less = na && nb ? *na < *nb : ca < cb;
        const bool greater = na && nb ? *nb < *na : cb < ca;
        // Descending uses the mirrored comparison, not the negation of less. The negation would be
        // true for equal cells, which std::stable_sort does not permit; this way ties keep their
        // earlier order in both directions.
        return ascending ? less : greater;
    });
    lines.Clear();
    for (TVMStringItem& l : items) lines.Add(std::move(l.text), l.object);
}

}  // namespace Lemma_shower
