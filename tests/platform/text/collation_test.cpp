#include "platform/text/collation.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>
#include <unicode/uset.h>

#include <string>
#include <utility>
#include <vector>

namespace {
int sign(int r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); }

std::string key(const TIcuCollator& c, std::u16string_view w) {
    std::string k;
    c.AppendSortKey(w, k);
    return k;
}

// Words of ASCII letters in both cases, prefixes of one another, and neighbours that
// are not: apostrophes, hyphens, digits, spaces, accents, combining marks, letters of
// other scripts, and the letter pairs that some languages treat as one letter.
const std::vector<std::u16string> kWords = {
    u"",       u"a",      u"A",       u"aa",      u"AA",     u"aA",     u"ab",     u"Ab",
    u"abc",    u"abd",    u"b",       u"B",       u"z",      u"Z",      u"zz",     u"the",
    u"THE",    u"then",   u"they",    u"THEY",    u"ch",     u"CH",     u"cha",    u"h",
    u"hz",     u"ll",     u"lla",     u"lz",      u"v",      u"w",      u"vw",     u"wv",
    u"y",      u"i",      u"I",       u"ij",      u"dz",     u"dzs",    u"cz",     u"cs",
    u"ng",     u"ny",     u"o",       u"oe",      u"ae",     u"ss",     u"th",     u"don't",
    u"dont",   u"don",    u"well-",   u"well",    u"wells",  u"a-b",    u"a b",    u"ab1",
    u"a1",     u"1",      u"10",      u"9",       u"\u00e9", u"e",      u"E",      u"ez",
    u"\u00f6", u"oz",     u"o\u0308", u"\u00e5",  u"aZ",     u"\u0131", u"\u0130", u"\u03b1",
    u"\u0430", u"\u05d0", u"\u4e00",  u"a\u4e00", u"\uFFFF",
};

// Locale ids: English, and languages whose collation tailors ASCII letters or
// differs in other ways (Czech ch, Danish aa, Swedish, Lithuanian y, Estonian z,
// Turkish i, Hungarian digraphs, traditional Spanish ll, German, French, Japanese).
const int32_t kLocales[] = {1033, 2057, 1029, 1030, 1053, 1063, 1061, 1055,
                            1038, 1034, 3082, 1031, 1036, 1041, 2052, 1049};
}  // namespace

// Every answer of Compare is ICU's, whether or not it was reached without ICU: the
// sort key (always ICU's) orders words as Compare(.., true) does, and as
// Compare(.., false) does wherever that tells two words apart.
TEST(IcuCollator, ComparisonsAgreeWithIcuSortKeys) {
    for (int32_t lcid : kLocales) {
        const TIcuCollator c(lcid);
        ASSERT_TRUE(c.IsValid()) << lcid;
        for (const auto& a : kWords) {
            for (const auto& b : kWords) {
                const int keys = sign(key(c, a).compare(key(c, b)));
                EXPECT_EQ(sign(c.Compare(a, b, true)), keys)
                    << c.LocaleName() << " " << std::string(a.begin(), a.end()) << " / "
                    << std::string(b.begin(), b.end());
                const int folded = sign(c.Compare(a, b, false));
                if (folded != 0) {
                    EXPECT_EQ(folded, keys)
                        << c.LocaleName() << " " << std::string(a.begin(), a.end()) << " / "
                        << std::string(b.begin(), b.end());
                }
            }
        }
    }
}

// The comparison without ICU is used where the locale leaves ASCII letters as the root
// collation has them, and not where it makes a letter pair one letter or moves a letter.
TEST(IcuCollator, AsciiLettersAsRootOnlyWhereLettersAreUntailored) {
    for (int32_t lcid : {1033, 2057, 1031, 1036, 1049})
        EXPECT_TRUE(TIcuCollator(lcid).AsciiLettersAsRoot()) << lcid;
    // Czech ch, Danish aa, Lithuanian y, Estonian z, traditional Spanish ll, Hungarian cs.
    for (int32_t lcid : {1029, 1030, 1063, 1061, 1034, 1038})
        EXPECT_FALSE(TIcuCollator(lcid).AsciiLettersAsRoot()) << lcid;
}

// What the comparison without ICU takes from the root collation: no contraction (nor
// prefix context) made only of ASCII letters, and no ASCII letter that expands.
TEST(IcuCollator, RootCollationHasNoLetterContractionsOrExpansions) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* root = ucol_open("", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    USet* contractions = uset_openEmpty();
    USet* expansions = uset_openEmpty();
    ucol_getContractionsAndExpansions(root, contractions, expansions, true, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    auto letter = [](UChar32 c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (USet* set : {contractions, expansions}) {
        for (int32_t i = 0; i < uset_getItemCount(set); ++i) {
            UChar32 first = 0, last = 0;
            UChar str[256];
            UErrorCode e = U_ZERO_ERROR;
            const int32_t len = uset_getItem(set, i, &first, &last, str, 256, &e);
            ASSERT_TRUE(U_SUCCESS(e));
            if (len == 0) {
                for (UChar32 c = first; c <= last && c <= 'z'; ++c) EXPECT_FALSE(letter(c)) << c;
                continue;
            }
            bool all = true;
            for (int32_t k = 0; k < len; ++k) all = all && letter(str[k]);
            EXPECT_FALSE(all) << "a contraction of letters";
        }
    }
    uset_close(contractions);
    uset_close(expansions);
    ucol_close(root);
}

// Where the comparison goes without ICU, words equal ignoring case still get ICU's
// finer answer (lower case first), and words with other characters ICU's own.
TEST(IcuCollator, AsciiLetterWordsEqualIgnoringCaseAndMixedWords) {
    const TIcuCollator en(1033);
    ASSERT_TRUE(en.AsciiLettersAsRoot());
    EXPECT_EQ(en.Compare(u"the", u"THE", false), 0);
    EXPECT_LT(en.Compare(u"the", u"THE", true), 0);
    EXPECT_LT(en.Compare(u"THE", u"then", false), 0);
    EXPECT_LT(en.Compare(u"the", u"THEN", true), 0);
    EXPECT_GT(en.Compare(u"zebra", u"ZEBR", true), 0);
    // Words with an apostrophe or a hyphen go to ICU.
    for (const auto& [a, b] : {std::pair<std::u16string, std::u16string>{u"don't", u"dont"},
                               {u"well-known", u"wellknown"},
                               {u"o'clock", u"ock"}})
        EXPECT_EQ(sign(en.Compare(a, b, true)), sign(key(en, a).compare(key(en, b))));
}
