// Sorting of TKeyWordList: grid columns to sort keys, and each key's comparison.
// Word keys (0 to 3) sort in their natural order on an ascending level; number keys
// (4 to 9, 12, 14 to 16) sort from the highest down, so that the default sort (BIC
// corrected for negatives, ascending) shows the strongest key words first and the
// negative ones last.
#include <cmath>

#include "platform/runtime/maths_routines.h"
#include "wordlist_stuff/keyword_list.h"

namespace {
namespace C = Keyword_columns;
namespace K = Keyword_sort;
using TKey = TSortComparison;

const TKeyword_entry_rec& recordOf(const TVMBaseListObject& e) {
    // The cast is not checked, so every row that reaches these comparisons must be a
    // TKeyWordEntry. The reference holds only as long as the row does.
    return static_cast<const TKeyWordEntry&>(e).data();
}

TKey highestFirst(int64_t (*f)(const TKeyword_entry_rec&)) {
    // Negating the value makes an ascending sort run from the highest down: 50 and 20 become -50
    // and -20, so 50 comes first. The parameter is a plain function pointer, so a lambda given to
    // it cannot capture anything.
    return TKey::ByInteger([f](const TVMBaseListObject& e, int32_t) { return -f(recordOf(e)); });
}

TKey highestFirstReal(double (*f)(const TKeyword_entry_rec&)) {
    // Does for real values what highestFirst does for whole ones, so fractions still decide the
    // order.
    return TKey::ByFloat([f](const TVMBaseListObject& e, int32_t) { return -f(recordOf(e)); });
}

}  // namespace

int32_t TKeyWordList::HeaderColumnToSortNeeded(int32_t index, int32_t ATrueCol) {
    if (ATrueCol == C::kDefaultMainSort) return K::kPositive;
    // Set columns are caught here, before the switch, which therefore has no case for the Set
    // column.
    if (IsASetColumnColumn(ATrueCol)) return K::kCategory;
    // Only columns beyond the standard ones can be entropy or formula columns, and a column
    // without a heading falls through to the switch.
    if (const TGridHeading* h = GridHeadings().OfTrueColumn(ATrueCol); h && ATrueCol > C::kSet) {
        if (h->computed_kind == kColumnRelEntropy) return K::kRelEntropy;
        if (h->computed_kind == kColumnFunction) return K::kComputed;
    }
    switch (ATrueCol) {
        case C::kRowNumber:
            // Pressing the row-number column sorts by word, whatever word_sort_mode says.
            return K::kWord;
        case C::kWord:
            switch (SortSettings().word_sort_mode) {
                case 0:
                    return K::kWord;
                case 1:
                    return K::kReversedWord;
                case 2:
                    return K::kWordLength;
                case 3:
                    return K::kCapital;
                default:
                    return TVMEldestSister::HeaderColumnToSortNeeded(index, ATrueCol);
            }
        case C::kFreq:
        case C::kFreqShare:
            // The share columns sort by the plain count, not by the percentage shown.
            return K::kFreq;
        case C::kTexts:
            return K::kTexts;
        case C::kRefFreq:
        case C::kRefShare:
            return K::kRefFreq;
        case C::kBIC:
            return K::kBIC;
        case C::kKeyness:
        case C::kPValue:
            // P is worked out from keyness alone, so it needs no key of its own.
            return K::kKeyness;
        case C::kLogRatio:
            return K::kLogRatio;
        case C::kLemmas:
            return K::kLemmas;
        default:
            return TVMEldestSister::HeaderColumnToSortNeeded(index, ATrueCol);
    }
}

void TKeyWordList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    // The framework must go first: GetSortKind below reads the key it has left for this level.
    // Without the second step the level would lack this class's comparison.
    TVMEldestSister::Set1Sort(index, ColumnPressed, Toggle);
    // For a level outside the range the framework's call still runs, but no comparison is set.
    if (index < 0 || index >= kSortLevels) return;
    setKeyComparison(index, GetSortKind(index));
}

void TKeyWordList::setKeyComparison(int32_t index, int32_t key) {
    switch (key) {
        case K::kWord:
            SetLevelComparison(index, TKey::ByWord());
            // Only the first level decides whether the list counts as alphabetical; a word key on
            // a lower level leaves the flag alone.
            if (index == 0) SortSettings().main_sort_alphabetical = true;
            break;
        case K::kCapital:
            SetLevelComparison(index,
                               TKey::ByInteger([](const TVMBaseListObject& e, int32_t) -> int64_t {
                                   // This value is not negated, so on an ascending level words
                                   // without a capital come first.
                                   return FirstLetterIsCaps(e.MainWordAsPointer()) ? 1 : 0;
                               }));
            break;
        case K::kReversedWord:
            SetLevelComparison(index, TKey::ByText([](const TVMBaseListObject& e, int32_t) {
                                   return ComputeReversedBaseWord(e.MainWordAsPointer());
                               }));
            break;
        case K::kWordLength:
            SetLevelComparison(index,
                               TKey::ByInteger([](const TVMBaseListObject& e, int32_t) -> int64_t {
                                   return e.MainWordLength();
                               }));
            break;
        case K::kFreq:
            SetLevelComparison(
                index, highestFirst([](const TKeyword_entry_rec& r) -> int64_t { return r.freq; }));
            break;
        case K::kRefFreq:
            SetLevelComparison(index, highestFirst([](const TKeyword_entry_rec& r) -> int64_t {
                                   return r.ref_freq;
                               }));
            break;
        case K::kKeyness:
            SetLevelComparison(index, highestFirstReal([](const TKeyword_entry_rec& r) -> double {
                                   return r.keyness;
                               }));
            break;
        case K::kPositive:
            SetLevelComparison(index, highestFirst([](const TKeyword_entry_rec& r) -> int64_t {
                                   // The test gives just two groups: a keyness of 12.3 becomes -1
                                   // and sorts ahead of -4 or 0, which both become 0. Order within
                                   // a group has to come from other levels.
                                   return r.keyness > 0;
                               }));
            break;
        case K::kBIC:
            SetLevelComparison(index, highestFirstReal([](const TKeyword_entry_rec& r) -> double {
                                   // The correction takes is_negative into account before the
                                   // value is negated, so a negative key word with a large BIC
                                   // does not land among the strongest.
                                   return Maths_routines::FloatCorrectedIfBelowZero(
                                       r.is_negative != 0, r.BIC);
                               }));
            break;
        case K::kLogRatio:
            SetLevelComparison(index, highestFirstReal([](const TKeyword_entry_rec& r) -> double {
                                   // log_ratio is used with its own sign, so negative values sort
                                   // last without a correction.
                                   return r.log_ratio;
                               }));
            break;
        case K::kTexts:
            SetLevelComparison(index, highestFirst([](const TKeyword_entry_rec& r) -> int64_t {
                                   return r.n_texts;
                               }));
            break;
        case K::kLemmas:
            SetLevelComparison(index,
                               TKey::ByInteger([](const TVMBaseListObject& e, int32_t) -> int64_t {
                                   // The key is the number of joined forms, not their summed
                                   // frequency that the column shows: a head with two rare forms
                                   // comes before one with a single frequent form.
                                   return -static_cast<int64_t>(e.JoinCount());
                               }));
            break;
        case K::kRelEntropy:
            // The basis is worked out once, when the comparison is set, and kept in it. It is not
            // refreshed when rows change later; setting the sort again renews it.
            SetLevelComparison(index, TKey::ByFloat([basis = RelativeEntropyBasis()](
                                                        const TVMBaseListObject& e, int32_t) {
                                   return -RelativeEntropyOfForms(e, basis);
                               }));
            break;
        case K::kComputed:
            // Works from the row number, since the value comes through the list's own
            // NumericalData, and each call overwrites ftemp_KW_Rec. The comparison holds this, so
            // it must not outlive the list. The column is fixed when the sort is set.
            SetLevelComparison(index, TKey::ByFloat([this, col = GetSortColumn(index)](
                                                        const TVMBaseListObject&, int32_t row) {
                                   return -NumericalData(col, row);
                               }));
            break;
        default:
            break;  // prefix, suffix, categories: the framework's comparison
    }
}

void TKeyWordList::SetBase(int32_t level, const TVMBaseListObject& pivot) {
    TVMEldestSister::SetBase(level, pivot);
    // Keeps the pivot's record for CompareWords. Its pointers lead into the pivot row, which must
    // stay alive until the comparing is done.
    ftemp_KW_Rec = recordOf(pivot);
}

int TKeyWordList::CompareWords(const TVMBaseListObject& Item) {
    const IWordComparison& cmp = WordComparison();
    const TKeyword_entry_rec& base = ftemp_KW_Rec;
    const std::u16string empty;
    // A base whose word pointer is null compares as an empty word; the affixes below are treated
    // the same way.
    const std::u16string& baseWord = base.w ? *base.w : empty;
    int r = cmp.Compare(Item.MainWordAsPointer(), baseWord, false);
    // Different words settle the result at once. The sign turns round only when reversed_words is
    // on and level 0 is descending: -1 becomes 1. Results from the affixes below are never turned.
    if (r != 0) return SortSettings().reversed_words && !GetSortAscending(0) ? -r : r;
    if (SortSettings().compare_prefixes)
        r = cmp.Compare(Item.MainWordPrefix(), base.prefixo ? *base.prefixo : empty, false);
    // The suffix is looked at only when word and prefix leave a tie, or when prefixes are not
    // compared.
    if (r == 0 && SortSettings().compare_suffixes)
        r = cmp.Compare(Item.MainWordSuffix(), base.suffixo ? *base.suffixo : empty, false);
    return r;
}

int TKeyWordList::CompareWordsReverse(const TVMBaseListObject& a, const TVMBaseListObject& b) {
    return TVMEldestSister::CompareWordsReverse(a, b);
}

void TKeyWordList::SetSortSettingsToDefault(bool clearing) {
    TVMEldestSister::SetSortSettingsToDefault(clearing);
    // Comes after the framework's reset, so that BIC is what stays on level 0.
    Set1Sort(0, C::kBIC, false);
}

void TKeyWordList::SetSortAlphAscending() {
    // The reset must come first: it puts BIC on level 0, which the word sort below then replaces.
    // Run later, it would undo the word sort.
    SetSortSettingsToDefault(false);
    SetMainSortAlphabetical();
    Set1Sort(0, MainWordColumn(), false);
    // The word column is set without a toggle, so the direction is settled here, whichever way the
    // level stood before.
    ToggleMainSortAscendsUntilAscending();
}
