// Sorting of TVMBaseDataClass. Each level in use has a comparison (installed by
// Set1Sort); SortThem draws every row's key for every level once (a word's key is its
// collation sort key), sorts small items holding the first 64 bits of each key (so
// most comparisons touch no key bytes), breaks ties on the whole keys and then on the
// rows' places before the sort (so the sort is stable), and then moves the rows.
// Custom comparisons are called per pair.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/list_framework/vm_base_data_class.h"

namespace {
// Limits rather than wraps: 40000 becomes 32767, where a plain cast would give a negative column.
int16_t clamp16(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// Holds one level's keys, indexed by a row's position among the gathered rows, not by its row
// number. The kind decides which of ints, reals, bytes with offsets, or compare is filled.
struct TLevelKeys {
    TSortComparison::TKeyKind kind = TSortComparison::TKeyKind::Word;
    bool ascending = true;
    bool exact = false;  // equal prefixes mean equal keys (integers, reals)
    std::vector<int64_t> ints;
    std::vector<double> reals;
    std::string bytes;
    std::vector<size_t> offsets;  // key k is bytes[offsets[k], offsets[k + 1])
    // Points into the list's fComparisons, so that entry must not be replaced while the keys are
    // in use.
    const TSortComparison::TCompare* compare = nullptr;

    int compareBytes(uint32_t a, uint32_t b) const {
        const size_t la = offsets[a + 1] - offsets[a];
        const size_t lb = offsets[b + 1] - offsets[b];
        const int r =
            std::memcmp(bytes.data() + offsets[a], bytes.data() + offsets[b], std::min(la, lb));
        if (r != 0) return r < 0 ? -1 : 1;
        // When one key is the start of the other, the shorter comes first.
        return la < lb ? -1 : (la > lb ? 1 : 0);
    }
};

uint64_t bytesPrefix(const TLevelKeys& k, size_t i) {
    uint64_t p = 0;
    const size_t len = std::min<size_t>(k.offsets[i + 1] - k.offsets[i], 8);
    const auto* b = reinterpret_cast<const uint8_t*>(k.bytes.data() + k.offsets[i]);
    // The first byte lands in the highest bits, so comparing the numbers compares the bytes in
    // order. Short keys are filled with zeros: the bytes 41 42 give 0x4142000000000000. Equal
    // prefixes prove nothing about the rest, which compareBytes settles.
    for (size_t j = 0; j < 8; ++j) p = (p << 8) | (j < len ? b[j] : 0);
    return p;
}

uint64_t realPrefix(double d) {
    // NaN gets the lowest value, below even minus infinity, so it comes first ascending and last
    // descending. It also gives std::sort a consistent order, which comparing NaN as a double
    // would not.
    if (std::isnan(d)) return 0;
    if (d == 0) d = 0;  // -0 and 0 are equal
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    // Turns the bits of a double into an unsigned number of the same order. Negatives are
    // inverted, because a larger magnitude must sort lower, and the others get the top bit to
    // stand above them: -1.0 becomes 0x400FFFFFFFFFFFFF and 1.0 becomes 0xBFF0000000000000.
    return (bits >> 63) ? ~bits : (bits | (uint64_t{1} << 63));
}

uint64_t prefixOf(const TLevelKeys& k, size_t i) {
    using K = TSortComparison::TKeyKind;
    uint64_t p = 0;
    switch (k.kind) {
        case K::Word:
        case K::Text:
            p = bytesPrefix(k, i);
            break;
        case K::Integer:
            // Flipping the sign bit puts negatives below positives when compared unsigned: -1
            // becomes 0x7FFFFFFFFFFFFFFF and 0 becomes 0x8000000000000000.
            p = static_cast<uint64_t>(k.ints[i]) ^ (uint64_t{1} << 63);
            break;
        case K::Float:
            p = realPrefix(k.reals[i]);
            break;
        case K::Custom:
            // Equal prefixes for all rows send each pair on to the custom comparison.
            return 0;
    }
    // Inverting the bits reverses the order, so orderRows can compare prefixes with < for both
    // directions.
    return k.ascending ? p : ~p;
}

// Whether the rows (in slot order) are already in the order an ascending sort on their
// words gives, so that the sort, being stable, would move none: a word before the next
// ignoring case has the smaller key (the comparison's contract), and words equal
// ignoring case are judged by their whole keys.
bool inAscendingWordOrder(const IWordComparison& cmp,
                          const std::vector<std::unique_ptr<TVMBaseListObject>>& rows,
                          const std::vector<int32_t>& slots, bool prefixes, bool suffixes) {
    // Word, prefix and suffix must be joined in the same sequence as in SortThem, or this check
    // and the sort would disagree about equal words.
    auto wholeKey = [&](const TVMBaseListObject& e, std::string& key) {
        key.clear();
        cmp.AppendSortKey(e.MainWordAsPointer(), key);
        if (prefixes) cmp.AppendSortKey(e.MainWordPrefix(), key);
        if (suffixes) cmp.AppendSortKey(e.MainWordSuffix(), key);
    };
    std::string ka, kb;
    // Comparing neighbours is enough because the order is transitive; the first pair out of order
    // ends the check.
    for (size_t i = 1; i < slots.size(); ++i) {
        const TVMBaseListObject& a = *rows[static_cast<size_t>(slots[i - 1])];
        const TVMBaseListObject& b = *rows[static_cast<size_t>(slots[i])];
        const int r = cmp.Compare(a.MainWordAsPointer(), b.MainWordAsPointer(), false);
        if (r > 0) return false;
        if (r < 0) continue;
        wholeKey(a, ka);
        wholeKey(b, kb);
        if (ka > kb) return false;
    }
    return true;
}

bool isWholeRange(int32_t start, int32_t finish, int32_t count) {
    return start <= 0 && finish >= count - 1;
}

// The order of the rows 0..m-1 on the levels' keys. Each row is sorted as a small item:
// the first 64 bits of each level's key, in an order that already holds the level's
// direction, and the row's place before the sort (ties keep it: the sort is stable).
// fullCompare(level keys, a, b) compares two rows' whole keys of a level.
template <size_t N, typename TFull>
std::vector<uint32_t> orderRows(const std::vector<TLevelKeys>& keys, size_t m, TFull fullCompare) {
    struct TItem {
        std::array<uint64_t, N> prefix;
        uint32_t index;
    };
    std::vector<TItem> items(m);
    for (size_t i = 0; i < m; ++i) {
        items[i].index = static_cast<uint32_t>(i);
        // N must equal the number of levels in keys, since keys[0] to keys[N - 1] are read here
        // and in the comparison.
        for (size_t l = 0; l < N; ++l) items[i].prefix[l] = prefixOf(keys[l], i);
    }
    std::sort(items.begin(), items.end(), [&](const TItem& a, const TItem& b) {
        for (size_t l = 0; l < N; ++l) {
            if (a.prefix[l] != b.prefix[l]) return a.prefix[l] < b.prefix[l];
            const TLevelKeys& k = keys[l];
            // Equal integers or reals have nothing more to compare, so the next level decides.
            if (k.exact) continue;
            const int r = fullCompare(k, a.index, b.index);
            // The whole-key comparison knows nothing of direction, unlike the prefixes, so a
            // descending level is reversed here.
            if (r != 0) return k.ascending ? r < 0 : r > 0;
        }
        // std::sort does not keep equal items in place by itself; the old position makes every
        // pair of different rows distinct.
        return a.index < b.index;
    });
    std::vector<uint32_t> order(m);
    // order[i] is the old position of the row that belongs at place i, not the new place of row i.
    for (size_t i = 0; i < m; ++i) order[i] = items[i].index;
    return order;
}
}  // namespace

// Picks the key by column, and the first match wins: the main word, then set columns by their
// category text, then column 0 by row number, and the rest as numbers.
TSortComparison TVMBaseDataClass::baseComparisonFor(int32_t ATrueCol) {
    if (ATrueCol == MainWordColumn()) return TSortComparison::ByWord();
    if (IsASetColumnColumn(ATrueCol))
        return TSortComparison::ByText(
            [ATrueCol](const TVMBaseListObject& e, int32_t) { return e.GetCategory(ATrueCol); });
    if (ATrueCol == 0)
        return TSortComparison::ByInteger(
            [](const TVMBaseListObject&, int32_t row) { return row; });
    // The comparison captures this list, so it must not be used after the list is gone or handed
    // to another one.
    return TSortComparison::ByFloat([this, ATrueCol](const TVMBaseListObject&, int32_t row) {
        return NumericalDataOfDataRow(ATrueCol, row);
    });
}

void TVMBaseDataClass::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    if (index < 0 || index >= kSortLevels) return;
    TVMSortLevel& lv = fSort.levels[static_cast<size_t>(index)];
    lv.column = clamp16(ColumnPressed);
    lv.kind = clamp16(HeaderColumnToSortNeeded(index, ColumnPressed));
    if (Toggle) lv.ascending = !lv.ascending;
    // The count of levels only grows here: setting index 1 when one level is in use makes it 2,
    // while setting index 0 again leaves 2.
    fSort.level_count = std::max(fSort.level_count, index + 1);
    // Replaces whatever comparison the level had, including one given through SetLevelComparison.
    fComparisons[static_cast<size_t>(index)] = baseComparisonFor(ColumnPressed);
}

void TVMBaseDataClass::SetLevelComparison(int32_t level, TSortComparison c) {
    // A bad level throws here, whereas Set1Sort ignores one.
    if (level < 0 || level >= kSortLevels) throw std::out_of_range("sort level");
    fComparisons[static_cast<size_t>(level)] = std::move(c);
}

void TVMBaseDataClass::SortThem(int32_t start, int32_t finish) {
    start = std::max(start, 0);
    finish = std::min(finish, Count() - 1);
    // A range of fewer than two slots returns before any setting, comparison or mark is touched.
    if (finish <= start) return;
    const int32_t levels = std::clamp(fSort.level_count, 1, kSortLevels);
    // Reinstalls each level's comparison from its stored column, since SetSortColumn and reading
    // the settings change the column alone. Passing false for Toggle keeps the direction.
    for (int32_t l = 0; l < levels; ++l)
        Set1Sort(l, fSort.levels[static_cast<size_t>(l)].column, false);

    // The rows of the range that exist; empty slots go to the end of the range.
    std::vector<int32_t> slots;
    slots.reserve(static_cast<size_t>(finish - start + 1));
    // From here on, keys and items use positions in slots. With rows 0 to 4 and slot 2 empty,
    // slots is 0, 1, 3, 4, so position 2 means row 3.
    for (int32_t i = start; i <= finish; ++i)
        if (fRows[static_cast<size_t>(i)]) slots.push_back(i);
    const size_t m = slots.size();

    // The word order known after the sort (1 ascending, -1 descending, 0 none), the sort
    // marked.
    auto finishSort = [&](int8_t wordOrder) {
        // Sorting a part tells nothing about the rest unless the list already had that same order.
        // Sorting rows 3 to 7 ascending in an ascending list keeps 1; sorting them descending
        // gives 0.
        if (isWholeRange(start, finish, Count()) || wordOrder == fWordOrder)
            fWordOrder = wordOrder;
        else
            fWordOrder = 0;
        // The order holds only for the locale it was made under, which ReadSortSettingsFromStream
        // compares later.
        if (fWordOrder != 0) fSort.lcid = fLCID;
        fSort.whole_list_ascending = fWordOrder > 0;
        MarkResorted();
    };
    const bool wordOnly = levels == 1 && fComparisons[0].kind == TSortComparison::TKeyKind::Word;
    // The shortcut needs a range without empty slots, because those would still have to move to
    // the end. As no row moves, fValuesEpoch stays as it is.
    if (wordOnly && fSort.levels[0].ascending && m == static_cast<size_t>(finish - start + 1) &&
        inAscendingWordOrder(*fWordComparison, fRows, slots, fSort.compare_prefixes,
                             fSort.compare_suffixes)) {
        finishSort(1);
        return;
    }

    std::vector<TLevelKeys> keys(static_cast<size_t>(levels));
    for (int32_t l = 0; l < levels; ++l) {
        const TSortComparison& c = fComparisons[static_cast<size_t>(l)];
        TLevelKeys& k = keys[static_cast<size_t>(l)];
        k.kind = c.kind;
        k.ascending = fSort.levels[static_cast<size_t>(l)].ascending;
        using K = TSortComparison::TKeyKind;
        if (k.kind == K::Word || k.kind == K::Text) {
            k.offsets.reserve(m + 1);
            // Twelve bytes a row only sizes the first allocation; longer keys make the string
            // grow.
            k.bytes.reserve(m * 12);
            for (int32_t slot : slots) {
                k.offsets.push_back(k.bytes.size());
                const TVMBaseListObject& e = *fRows[static_cast<size_t>(slot)];
                if (k.kind == K::Text) {
                    fWordComparison->AppendSortKey(c.text(e, slot), k.bytes);
                    continue;
                }
                fWordComparison->AppendSortKey(e.MainWordAsPointer(), k.bytes);
                if (fSort.compare_prefixes)
                    fWordComparison->AppendSortKey(e.MainWordPrefix(), k.bytes);
                if (fSort.compare_suffixes)
                    fWordComparison->AppendSortKey(e.MainWordSuffix(), k.bytes);
            }
            // The closing offset gives the last key an end, so m keys have m + 1 offsets.
            k.offsets.push_back(k.bytes.size());
        } else if (k.kind == K::Integer) {
            k.exact = true;
            k.ints.reserve(m);
            // Values are drawn before any row moves, so the callbacks still see the row numbers
            // from before the sort.
            for (int32_t slot : slots)
                k.ints.push_back(c.integer(*fRows[static_cast<size_t>(slot)], slot));
        } else if (k.kind == K::Float) {
            k.exact = true;
            k.reals.reserve(m);
            for (int32_t slot : slots)
                k.reals.push_back(c.real(*fRows[static_cast<size_t>(slot)], slot));
        } else {
            // Thrown while the rows are still in their old places.
            if (!c.compare) throw std::logic_error("custom sort level without a comparison");
            k.compare = &c.compare;
        }
    }

    auto fullCompare = [&](const TLevelKeys& k, uint32_t a, uint32_t b) {
        if (k.kind == TSortComparison::TKeyKind::Custom)
            return (*k.compare)(*fRows[static_cast<size_t>(slots[a])],
                                *fRows[static_cast<size_t>(slots[b])]);
        return k.compareBytes(a, b);
    };
    const bool wordFirst = keys[0].kind == TSortComparison::TKeyKind::Word;
    // The first level alone decides the word order, since later levels only arrange rows that tie
    // on it.
    const int8_t wordOrder = wordFirst ? (keys[0].ascending ? 1 : -1) : 0;
    std::vector<uint32_t> rowOrder;
    switch (keys.size()) {
        case 1:
            rowOrder = orderRows<1>(keys, m, fullCompare);
            break;
        case 2:
            rowOrder = orderRows<2>(keys, m, fullCompare);
            break;
        default:
            rowOrder = orderRows<3>(keys, m, fullCompare);
            break;
    }
    // Frees the key storage before room for the sorted rows is allocated, which keeps peak memory
    // down.
    keys.clear();

    std::vector<std::unique_ptr<TVMBaseListObject>> sorted;
    // This is the last allocation. Once rows start to leave fRows, the pushes and the resize stay
    // within the reserved size, so no failure can strand them halfway.
    sorted.reserve(static_cast<size_t>(finish - start + 1));
    for (uint32_t i : rowOrder) sorted.push_back(std::move(fRows[static_cast<size_t>(slots[i])]));
    sorted.resize(static_cast<size_t>(finish - start + 1));  // empty slots last
    std::move(sorted.begin(), sorted.end(), fRows.begin() + start);
    // Values remembered by row number no longer match once the rows have moved.
    ++fValuesEpoch;
    finishSort(wordOrder);
}

void TVMBaseDataClass::DoAlphabeticalAscendingSort() {
    SetSortAlphAscending();
    DoASort(MainWordColumn(), 0, Count() - 1);
}

bool TVMBaseDataClass::GetSortAscending(int32_t level) const {
    if (level < 0 || level >= kSortLevels) return true;
    return fSort.levels[static_cast<size_t>(level)].ascending;
}

void TVMBaseDataClass::SetSortAscending(int32_t level, bool ascending) {
    if (level >= 0 && level < kSortLevels)
        fSort.levels[static_cast<size_t>(level)].ascending = ascending;
}

int32_t TVMBaseDataClass::GetSortLevelsAvailable() const {
    // Gives the highest level's index, not the count: three levels in use give 2, and both one and
    // none give 0.
    return std::max(fSort.level_count - 1, 0);
}

void TVMBaseDataClass::SetSortLevelsAvailable(int32_t highestLevel) {
    // Takes the highest index as well, so 1 puts two levels in use and a negative value still
    // leaves one.
    fSort.level_count = std::clamp(highestLevel, 0, kSortLevels - 1) + 1;
}

int32_t TVMBaseDataClass::GetSortColumn(int32_t level) const {
    if (level < 0 || level >= kSortLevels) return -1;
    return fSort.levels[static_cast<size_t>(level)].column;
}

void TVMBaseDataClass::SetSortColumn(int32_t level, int32_t ATrueCol) {
    // Only the column changes; the level's comparison follows when SortThem next calls Set1Sort.
    if (level >= 0 && level < kSortLevels)
        fSort.levels[static_cast<size_t>(level)].column = clamp16(ATrueCol);
}

int32_t TVMBaseDataClass::GetSortKind(int32_t level) const {
    if (level < 0 || level >= kSortLevels) return -1;
    return fSort.levels[static_cast<size_t>(level)].kind;
}

void TVMBaseDataClass::SetColumnSortStateAscending(int32_t ATrueCol, bool ascending) {
    // Touches the heading's state alone; the direction used for sorting is in fSort.levels.
    if (TGridHeading* h = fHeadings.OfTrueColumn(ATrueCol)) h->sort_ascending = ascending;
}

// Sets the direction outright instead of toggling, so repeated calls change nothing.
void TVMBaseDataClass::ToggleMainSortAscendsUntilAscending() { fSort.levels[0].ascending = true; }

void TVMBaseDataClass::ToggleASortAscends(int32_t level) {
    if (level >= 0 && level < kSortLevels) {
        auto& lv = fSort.levels[static_cast<size_t>(level)];
        lv.ascending = !lv.ascending;
    }
}

void TVMBaseDataClass::SetMainSortAlphabetical() {
    fSort.main_sort_alphabetical = true;
    fSort.word_sort_mode = 0;
}

void TVMBaseDataClass::SetCompareAffixes(bool prefixes, bool suffixes) {
    // Affixes are part of the whole word key, so rows in order under the old choice may be out of
    // order under the new one.
    if (prefixes != fSort.compare_prefixes || suffixes != fSort.compare_suffixes) fWordOrder = 0;
    fSort.compare_prefixes = prefixes;
    fSort.compare_suffixes = suffixes;
}

void TVMBaseDataClass::SaveSortSettingsToStream(TVMStream& s) const {
    // Works on a copy because the method is const and the flag has to reflect the current
    // fWordOrder.
    TVMSortSettings b = fSort;
    b.whole_list_ascending = fWordOrder > 0;
    b.SaveToStream(s);
}

void TVMBaseDataClass::ReadSortSettingsFromStream(TVMStream& s) {
    fSort = TVMSortSettings::ReadFromStream(s);
    // A saved ascending order counts only under the same locale; otherwise, and for a descending
    // list, the order is unknown until the next sort.
    fWordOrder = (fSort.whole_list_ascending && fSort.saved_order && fSort.lcid == fLCID) ? 1 : 0;
}

void TVMBaseDataClass::SetBase(int32_t, const TVMBaseListObject& pivot) {
    // Only the address is kept, so the pivot row must stay alive for as long as non-word levels
    // are compared with it.
    fBasePivot = &pivot;
    fBaseWord = std::u16string(pivot.MainWordAsPointer());
    fBasePrefix = pivot.MainWordPrefix();
    fBaseSuffix = pivot.MainWordSuffix();
}

int TVMBaseDataClass::CompareToBase(int32_t level, const TVMBaseListObject& item) {
    if (level < 0 || level >= kSortLevels) throw std::out_of_range("sort level");
    const TSortComparison& c = fComparisons[static_cast<size_t>(level)];
    using K = TSortComparison::TKeyKind;
    // Word levels use the word and affixes stored by SetBase, so they alone can do without the
    // pivot.
    if (c.kind != K::Word && !fBasePivot) throw std::logic_error("no base to compare with");
    int r = 0;
    switch (c.kind) {
        case K::Word:
            r = fWordComparison->Compare(item.MainWordAsPointer(), fBaseWord, false);
            // Affixes count only when the words tie, and the suffix only when the prefix ties too.
            if (r == 0 && fSort.compare_prefixes)
                r = fWordComparison->Compare(item.MainWordPrefix(), fBasePrefix, false);
            if (r == 0 && fSort.compare_suffixes)
                r = fWordComparison->Compare(item.MainWordSuffix(), fBaseSuffix, false);
            break;
        case K::Text:
            r = fWordComparison->Compare(c.text(item, -1), c.text(*fBasePivot, -1), false);
            break;
        case K::Integer:
            r = IntegerComparison(c.integer(item, -1), c.integer(*fBasePivot, -1));
            break;
        case K::Float:
            r = FloatComparison(c.real(item, -1), c.real(*fBasePivot, -1));
            break;
        case K::Custom:
            r = c.compare(item, *fBasePivot);
            break;
    }
    // Negative means that item comes before the base in the level's own direction, so a descending
    // level turns the sign round.
    return GetSortAscending(level) ? r : -r;
}
