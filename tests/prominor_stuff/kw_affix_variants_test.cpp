// Affix variants: the rows of the other list with the walked word and other tags.
#include "prominor_stuff/kw_affix_variants.h"

#include <gtest/gtest.h>

#include "kw_testlib.h"
#include "platform/text/utf.h"
#include "prominor_stuff/kw_passes.h"
#include "support/scratch.h"

using namespace Kw_compare;

namespace {
// Sorted: bang, <c>bank, <a>bank, <b>bank, banks (equal words keep their order).
std::unique_ptr<TVMWordList> bankReference() {
    // After sorting, the rows and their frequencies are 0 bang 4, 1 <c> 9, 2 <a> 5, 3 <b> 9 and 4
    // banks 2. The two nines give the tie the tests need.
    return MakeSortedWordList({{"bank", 9, 1, "<c>"},
                               {"bang", 4},
                               {"bank", 5, 1, "<a>"},
                               {"banks", 2},
                               {"bank", 9, 1, "<b>"}},
                              true);
}

// The entry a pass would hold while walking the text's list: the word and its prefix, with the
// other fields left at their defaults.
TWordlist_entry_rec walked(const char* word, const char* prefix = "") {
    TWordlist_entry_rec r;
    r.w = U16(word);
    r.prefixo = U16(prefix);
    return r;
}

std::string prefixOf(TVMWordList& list, int32_t row) {
    return U16ToUtf8(list.WordlistEntry(row)->MainWordPrefix());
}
}  // namespace

TEST(KWAffixVariants, GatherTheFoundRowThenUpwardThenDownward) {
    TEnvironmentGuard env;
    auto ref = bankReference();
    // The search lands on the first of the equal words, which is why the gathering also has to
    // look downward.
    const int32_t found = ref->Find_Word(u"bank");
    ASSERT_EQ(found, 1);
    EXPECT_EQ(RowsMatchingIgnoringAffixes(found, walked("bank"), *ref),
              (std::vector<int32_t>{1, 2, 3}));
    // Starting in the middle gives the start row itself, then row 1 above it, then row 3 below;
    // "bang" and "banks" end the two walks.
    EXPECT_EQ(RowsMatchingIgnoringAffixes(2, walked("bank"), *ref),
              (std::vector<int32_t>{2, 1, 3}));
    // The gathering has to leave the list comparing affixes again, since later searches use the
    // same list.
    EXPECT_EQ(ref->affix_ignore_mode, TVMWordList::kAffixesCompared);

    // The first of the equal highest in that order; the found row when none is above 0.
    EXPECT_EQ(prefixOf(*ref, MostFrequentAffixVariant(2, walked("bank"), *ref)), "<c>");
    auto zero = MakeSortedWordList({{"bank", 0, 1, "<a>"}, {"bank", 0, 1, "<b>"}}, true);
    EXPECT_EQ(MostFrequentAffixVariant(1, walked("bank"), *zero), 1);

    // The row with the walked prefix and suffix, else the found row.
    EXPECT_EQ(prefixOf(*ref, ExactAffixVariant(found, walked("bank", "<b>"), *ref)), "<b>");
    EXPECT_EQ(ExactAffixVariant(found, walked("bank", "<x>"), *ref), found);
    EXPECT_EQ(ref->affix_ignore_mode, TVMWordList::kAffixesCompared);
}

TEST(KWAffixVariants, ThePassTakesTheVariantTheListsCallFor) {
    TEnvironmentGuard env;
    struct Case {
        const char* name;
        const char* textPrefix;
        bool textAffixes;
        bool affixSwitch;
        int32_t refFreq;
    };
    // The search finds row 1, <c> with 9, which is also the highest frequency. A 5 can therefore
    // only come from matching the prefix <a>.
    const Case cases[] = {
        {"no affixes in the text: the most frequent", "", false, false, 9},
        {"both with affixes, switch on: the same prefix", "<a>", true, true, 5},
        {"both with affixes, switch on, no such prefix: the row found", "<x>", true, true, 9},
        {"both with affixes, switch off: the row found", "<a>", true, false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = MakeSortedWordList({{"bank", 20, 1, c.textPrefix}}, c.textAffixes);
        auto ref = bankReference();
        auto kw = MakeKeyWordList();
        // A p limit of 1 keeps the word whatever its keyness, so each case yields exactly one key
        // word to look at.
        SetComparisonSettings(kw->KWSettings, 1000, 100000, 1.0f);
        TTextSettingsRec settings{};
        settings.SetTagHandlingOn(c.affixSwitch);
        TKWRunState run;
        ASSERT_EQ(ComputeKeyWordPasses(*text, *ref, {}, settings, 1, *kw, run), 1);
        EXPECT_EQ(kw->Entry(0)->data().ref_freq, c.refFreq);
        // The key word carries the prefix of the text's entry, even when its reference frequency
        // comes from a row with another one.
        EXPECT_EQ(U16ToUtf8(kw->Entry(0)->MainWordPrefix()), c.textPrefix);
    }
}
