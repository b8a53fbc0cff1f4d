// TVMTimelineList: sorting by the columns of grid kinds 10 and 26 and by periods.
#include "wordlist_stuff/timeline_list.h"

namespace {
// The cast is unchecked, so it may be used only on entries that really are TTimeLineEntry objects.
TTimeLineEntry& timelineRow(const TVMBaseListObject& e) {
    // The period keys note what they found in the row (chosen_state).
    return static_cast<TTimeLineEntry&>(const_cast<TVMBaseListObject&>(e));
}

// What a sort column of either grid kind compares.
enum class TKey { Framework, TotalWords, TotalHits, Per1000, Dispersion, Period };

// The same column number means different things in the two kinds: column 3 is the hits in kind 10
// but the hits per 1000 in kind 26. Any kind other than 26 is read with the columns of kind 10.
TKey keyOfColumn(int32_t col, TGrid_alternatives kind) {
    using L = TVMTimelineList;
    if (kind == L::kGridKindDatabaseTimeline) {
        switch (col) {
            case L::kDbColHits:
                return TKey::TotalHits;
            case L::kDbColPer1000:
                return TKey::Per1000;
            case L::kDbColDispersion:
                return TKey::Dispersion;
            case L::kDbColTimeline:
                return TKey::Period;
            default:
                return TKey::Framework;
        }
    }
    switch (col) {
        case L::kColWords:
            return TKey::TotalWords;
        case L::kColHits:
            return TKey::TotalHits;
        case L::kColPer1000:
            return TKey::Per1000;
        case L::kColDispersion:
            return TKey::Dispersion;
        case L::kColTimeline:
            return TKey::Period;
        default:
            return TKey::Framework;  // the word, Set and computed columns
    }
}
}  // namespace

// Systems 0 and 1 depend on the chosen periods; the others depend on the peaks and ignore that
// choice. Any value from 5 up gives the number of peaks.
double TVMTimelineList::PeriodKey(TTimeLineEntry& e) {
    switch (TimelineSortSystem()) {
        case 0:
            return e.PeriodHitsPercent(PeriodsChosen());
        case 1:
            return e.PeriodPer1000(PeriodsChosen());
        case 2:
            return e.PeakScoreSum();
        case 3:
            return e.FirstPeakPeriod();
        case 4:
            return e.LastPeakPeriod();
        default:
            return e.PeakCount();
    }
}

void TVMTimelineList::SetTimelineSortLevel(int32_t index, int32_t ColumnPressed,
                                           TGrid_alternatives kind) {
    // A level outside the range is ignored without a message, and no comparison is changed.
    if (index < 0 || index >= kSortLevels) return;
    using C = TSortComparison;
    using R = const TVMBaseListObject&;
    switch (keyOfColumn(ColumnPressed, kind)) {
        // For the number, the word and Set columns the comparison already in place is left alone.
        case TKey::Framework:
            // Computed columns take list rows here, not grid rows.
            if (ColumnPressed != 0 && ColumnPressed != MainWordColumn() &&
                !IsASetColumnColumn(ColumnPressed))
                SetLevelComparison(index, C::ByFloat([this, ColumnPressed](R, int32_t row) {
                                       // The call names the base class on purpose: this class's
                                       // own NumericalData takes grid rows, which are one ahead of
                                       // the list rows once there are two or more, so it would
                                       // read the neighbouring row.
                                       return TVMYoungerSister_W_Overall::NumericalData(
                                           ColumnPressed, row);
                                   }));
            return;
        case TKey::TotalWords:
            return SetLevelComparison(
                index, C::ByInteger([](R e, int32_t) { return timelineRow(e).data.total_words; }));
        case TKey::TotalHits:
            return SetLevelComparison(
                index, C::ByInteger([](R e, int32_t) { return timelineRow(e).data.total_hits; }));
        case TKey::Per1000:
            return SetLevelComparison(
                index, C::ByFloat([](R e, int32_t) { return timelineRow(e).data.per_1000; }));
        case TKey::Dispersion:
            return SetLevelComparison(
                index, C::ByFloat([](R e, int32_t) { return timelineRow(e).data.dispersion; }));
        case TKey::Period:
            // Only systems 0 and 1 look at the chosen periods, so only they raise the flag. For
            // level 0, Set1Sort has cleared it just before.
            if (TimelineSortSystem() < 2) SetSortByChosenPeriods(true);
            // The number of peaks is compared as an integer. The system is read here to pick the
            // comparison, while PeriodKey reads it again at each comparison, so set the level anew
            // after changing the system.
            if (TimelineSortSystem() >= 5)
                return SetLevelComparison(
                    index, C::ByInteger([](R e, int32_t) { return timelineRow(e).PeakCount(); }));
            return SetLevelComparison(
                index, C::ByFloat([this](R e, int32_t) { return PeriodKey(timelineRow(e)); }));
    }
}

void TVMTimelineList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    // This must come before the level is set, because a timeline column may raise the flag again
    // below. Levels after 0 leave it as it is, so a second level cannot undo the choice made by
    // the first.
    if (index == 0) SetSortByChosenPeriods(false);
    TVMYoungerSister_W_Overall::Set1Sort(index, ColumnPressed, Toggle);
    // A database timeline maps its own columns after this (its Set1Sort).
    SetTimelineSortLevel(
        index, ColumnPressed,
        GridKind() == kGridKindDatabaseTimeline ? kGridKindDatabaseTimeline : kGridKindTimeline);
}

// Keeps a copy of the pivot's record beside what the framework stores.
void TVMTimelineList::SetBase(int32_t level, const TVMBaseListObject& pivot) {
    TVMYoungerSister_W_Overall::SetBase(level, pivot);
    base_compare_data = timelineRow(pivot).data;
}

// All rows are reset, not just those from start to finish, and before the sort begins, so that
// states noted for earlier chosen periods do not carry over into the new keys.
void TVMTimelineList::DoASort(int32_t ATrueCol, int32_t start, int32_t finish) {
    for (int32_t i = 0; i < Count(); ++i)
        if (TTimeLineEntry* e = Row(i)) e->data.chosen_state = kChosenNotJudged;
    TVMYoungerSister_W_Overall::DoASort(ATrueCol, start, finish);
}

void TVMTimelineList::SetTimelineFocussedSegment(int32_t m) {
    // Only the first place is used; -1 marks the other four as empty.
    SetPeriodsChosen({m, -1, -1, -1, -1});
    const int32_t timeline = GetPlotOrTimelineColumnNumber();
    const bool db = GridKind() == kGridKindDatabaseTimeline;
    // Levels left from an earlier sort are dropped before the two new ones are set.
    SortSettings().level_count = 0;
    Set1Sort(0, timeline, false);
    // The direction is set after Set1Sort for both levels, so it holds whatever that call leaves
    // behind.
    SetSortAscending(0, false);
    Set1Sort(1, db ? kDbColPer1000 : MainWordColumn(), false);
    // Rows with equal period keys follow the word from A to Z in kind 10, but the rate per 1000
    // from high to low in kind 26.
    SetSortAscending(1, !db);
    SetSortLevelsAvailable(1);
    DoASort(timeline, 0, Count() - 1);
}

bool TVMTimelineList::SortColumnChanged() {
    return TVMYoungerSister_W_Overall::SortColumnChanged() &&
           PeriodsChosen()[0] == last_period_chosen;
}

// Setting level 0 to the word also clears the sorting by chosen periods, through Set1Sort.
void TVMTimelineList::SetSortSettingsToDefault(bool clearing) {
    TVMYoungerSister_W_Overall::SetSortSettingsToDefault(clearing);
    Set1Sort(0, MainWordColumn(), false);
}

void TVMTimelineList::SetSortAlphAscending() {
    TVMYoungerSister_W_Overall::SetSortAlphAscending();
    Set1Sort(0, MainWordColumn(), false);
    // Comes last, so that level 0 ends up ascending whichever direction the calls above have set.
    SetSortAscending(0, true);
}
