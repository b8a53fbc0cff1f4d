/*
 * Picks among neighbouring rows that share a word whatever their affixes. One walk gathers them
 * around a found row, and the choosers scan that result, so its order decides ties.
 */
#include "prominor_stuff/kw_affix_variants.h"

namespace Kw_compare {
namespace {
// Gathers with the affix-ignore mode 5; the mode is 0 again afterwards.
std::vector<int32_t> gather(int32_t row, const TWordlist_entry_rec& walked, TVMWordList& other) {
    other.SetBaseWord(walked.w.Str(), walked.prefixo.Str(), walked.suffixo.Str());
    other.affix_ignore_mode = TVMWordList::kAffixesIgnored;
    // The found row is taken without a test; with matches in rows 3 to 7 and row 5 found, the
    // order is 5, 4, 3, 6, 7.
    std::vector<int32_t> rows{row};
    for (int32_t i = row - 1; i >= 0 && other.CompareWithBaseWord(i) == 0; --i) rows.push_back(i);
    for (int32_t i = row + 1; i < other.Count() && other.CompareWithBaseWord(i) == 0; ++i)
        rows.push_back(i);
    // Reset here because ExactAffixVariant compares again with the same base word and needs the
    // affixes to count.
    other.affix_ignore_mode = TVMWordList::kAffixesCompared;
    return rows;
}
}  // namespace

std::vector<int32_t> RowsMatchingIgnoringAffixes(int32_t row, const TWordlist_entry_rec& walked,
                                                 TVMWordList& other_list) {
    return gather(row, walked, other_list);
}

int32_t MostFrequentAffixVariant(int32_t row, const TWordlist_entry_rec& walked,
                                 TVMWordList& other_list) {
    int32_t best = row;
    int32_t bestFreq = 0;
    for (int32_t r : gather(row, walked, other_list)) {
        const TWordlistEntry* e = other_list.WordlistEntry(r);
        // Strictly greater, so of equal frequencies the row gathered first stays; a null entry is
        // skipped.
        if (e && e->data.freq > bestFreq) {
            best = r;
            bestFreq = e->data.freq;
        }
    }
    return best;
}

int32_t ExactAffixVariant(int32_t row, const TWordlist_entry_rec& walked, TVMWordList& other_list) {
    const std::vector<int32_t> rows = gather(row, walked, other_list);
    // The base word is still the walked row's; mode 0 compares the affixes too.
    for (int32_t r : rows)
        if (other_list.CompareWithBaseWord(r) == 0) return r;
    return row;
}

}  // namespace Kw_compare
