// Sorting of TVMStatsList. The sort code of a level is its column. Integer keys sort
// in their natural order; real keys (ratios, means, spreads) sort in the reverse order
// on an ascending level, and the type/token ratio sorts by tokens per type so that it
// orders as the other real keys.
#include "foundation/lists/stats_list.h"

namespace {
using TKey = TSortComparison;

const TOne_text_stats_fixed& recordOf(const TVMBaseListObject& e) {
    return static_cast<const TVMBaseStatsEntry&>(e).fdata;
}

TKey byInteger(int64_t (*f)(const TOne_text_stats_fixed&)) {
    return TKey::ByInteger([f](const TVMBaseListObject& e, int32_t) { return f(recordOf(e)); });
}

bool isRealCode(int32_t code) {
    if (code == 8 || code == 11 || code == 12) return true;
    // Sentences, paragraphs, headings, sections: count, then mean and spread.
    return code >= 13 && code <= 24 && (code - 13) % 3 != 0;
}

bool isIntegerCode(int32_t code) {
    return code == 2 || code == 3 || code == 6 ||
           (code >= 13 && code <= 24 && (code - 13) % 3 == 0) || (code >= 28 && code <= 77);
}
}  // namespace

int32_t TVMStatsList::HeaderColumnToSortNeeded(int32_t, int32_t ATrueCol) { return ATrueCol; }

void TVMStatsList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    TVMEldestSister::Set1Sort(index, ColumnPressed, Toggle);
    if (index < 0 || index >= kSortLevels) return;
    const int32_t code = GetSortKind(index);
    if (GridKind() == kGridFilenames)
        setFilenamesSort(index, code);
    else
        setStatisticsSort(index, code);
}

void TVMStatsList::setStatisticsSort(int32_t index, int32_t code) {
    if (code == 1 || code == 10) {
        SetLevelComparison(index, TKey::ByWord());
        return;
    }
    if (code == 7) {
        SetLevelComparison(index, TKey::ByFloat([](const TVMBaseListObject& e, int32_t) {
                               return Stats_record::StatsRecRatioForSort(recordOf(e));
                           }));
        return;
    }
    if (isRealCode(code)) {
        SetLevelComparison(index,
                           TKey::ByFloat([this, code](const TVMBaseListObject& e, int32_t row) {
                               return -valueOf(code, recordOf(e), row);
                           }));
        return;
    }
    if (isIntegerCode(code)) {
        SetLevelComparison(index,
                           TKey::ByInteger([this, code](const TVMBaseListObject& e, int32_t row) {
                               return static_cast<int64_t>(valueOf(code, recordOf(e), row));
                           }));
        return;
    }
    // Other codes keep the framework's comparison; a number column compares the row's
    // own value (the framework's would read the grid row of the overall window).
    if (!IsASetColumnColumn(code) && code != MainWordColumn())
        SetLevelComparison(index,
                           TKey::ByFloat([this, code](const TVMBaseListObject& e, int32_t row) {
                               return valueOf(code, recordOf(e), row);
                           }));
}

void TVMStatsList::setFilenamesSort(int32_t index, int32_t code) {
    switch (code) {
        case 0:
        case 1:
            SetLevelComparison(index, TKey::ByWord());
            break;
        case 2:
            SetLevelComparison(index, byInteger([](const TOne_text_stats_fixed& r) -> int64_t {
                                   return r.words_counted;
                               }));
            break;
        case 3:
            SetLevelComparison(index, TKey::ByFloat([](const TVMBaseListObject& e, int32_t) {
                                   return recordOf(e).date;
                               }));
            break;
        default:
            break;
    }
}
