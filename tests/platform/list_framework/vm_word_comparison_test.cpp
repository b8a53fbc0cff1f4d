#include "platform/list_framework/vm_word_comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/list_framework/vm_base_data_class.h"
#include "platform/text/collation.h"
#include "platform/text/utf.h"

namespace {
int byteOrder(const std::string& a, const std::string& b) {
    const int r = a.compare(b);  // std::string compares bytes as unsigned char
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::string key(const IWordComparison& c, std::u16string_view w) {
    std::string k;
    c.AppendSortKey(w, k);
    return k;
}

// Short words, case variants, accents, a non-BMP character, the largest unit, a prefix
// of another word.
const std::u16string kWords[] = {
    u"",
    u"a",
    u"A",
    u"ab",
    u"aB",
    u"abc",
    u"b",
    u"\u00e9",
    u"e",
    u"E",
    u"\u00c9t\u00e9",
    u"z",
    u"\u00f6",
    u"\U0001F600",
    u"\uFFFF",
    u"a\uFFFF",
    u"a b",
    u"a-b",
};
}  // namespace

// The sort orders keys and the finds compare words: both must agree, also when keys
// of word, prefix and suffix are joined.
TEST(WordComparison, SortKeysAgreeWithTheComparisonIgnoringCase) {
    const TOrdinalWordComparison ordinal;
    auto english = MakeWordComparison(1033);
    const IWordComparison* comparisons[] = {&ordinal, english.get()};
    for (const IWordComparison* c : comparisons) {
        for (const auto& a : kWords) {
            for (const auto& b : kWords) {
                const int cmp = c->Compare(a, b, false);
                const int fine = c->Compare(a, b, true);
                const int bytes = byteOrder(key(*c, a), key(*c, b));
                if (cmp == 0) continue;
                SCOPED_TRACE(U16ToUtf8(a) + " / " + U16ToUtf8(b));
                EXPECT_EQ(bytes, cmp);
                EXPECT_EQ(fine, cmp);  // the finer order refines it
                for (const std::u16string p : {u"x", u"xx"}) {
                    const int joined =
                        byteOrder(key(*c, a) + key(*c, p), key(*c, b) + key(*c, u"x"));
                    EXPECT_EQ(joined, cmp);
                }
            }
        }
    }
}

TEST(WordComparison, LocaleIdsThatIcuDoesNotKnowFallBackToOrdinal) {
    EXPECT_EQ(TIcuCollator::LocaleNameOfLcid(1033), "en_US");
    EXPECT_FALSE(TIcuCollator(0x1234).IsValid());
    auto c = MakeWordComparison(0x1234);
    EXPECT_GT(c->Compare(u"B", u"a\u00e9", false), 0);  // ordinal: "b" after "a..."
    EXPECT_EQ(c->Compare(u"ABC", u"abc", false), 0);
    EXPECT_NE(c->Compare(u"ABC", u"abc", true), 0);
}

// With no locale id chosen the words sort in the system's collation (the root one
// for "C"), not by code units: accented words do not go after Z.
TEST(WordComparison, NoLocaleIdFollowsTheSystemsCollation) {
    struct Case {
        const char* lcAll;
        const char* locale;
    };
    const char* old = std::getenv("LC_ALL");
    const std::string saved = old ? old : "";
    for (const Case& c : {Case{"C.UTF-8", "root"}, Case{"POSIX", "root"},
                          Case{"en_GB.UTF-8@euro", "en_GB"}, Case{"", "root"}}) {
        SCOPED_TRACE(c.lcAll);
        setenv("LC_ALL", c.lcAll, 1);
        if (!*c.lcAll) {
            unsetenv("LC_ALL");
            setenv("LC_COLLATE", "C", 1);
        }
        EXPECT_EQ(TIcuCollator::SystemLocaleName(), c.locale);
        auto cmp = MakeWordComparison(0);
        EXPECT_LT(cmp->Compare(u"\u00c9CLAIR", u"THE", false), 0);
        EXPECT_LT(cmp->Compare(u"THE", u"ZEBRA", false), 0);
        EXPECT_EQ(cmp->Compare(u"\u00e9clair", u"\u00c9CLAIR", false), 0);
        unsetenv("LC_COLLATE");
    }
    if (old)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(ListComparisons, SmallHelpers) {
    using L = TVMBaseDataClass;
    struct DateCase {
        const char16_t *a, *b;
        int r;
    };
    const DateCase dates[] = {
        {u"2001.03.12", u"2001-03-13", -1},
        {u"12/03/2001", u"2001.03.12", 0},
        {u"2001.03.12 10:00", u"2001.03.12 09:59", 1},
        {u"no date", u"1999.01.01", -1},
        {u"2001.13.01", u"abc", -1},  // no date either: compared as texts
    };
    for (const DateCase& d : dates)
        EXPECT_EQ(L::TextDateComparison(d.a, d.b), d.r) << U16ToUtf8(d.a);
    EXPECT_EQ(L::FloatComparison(std::nan(""), -1e300), -1);
    EXPECT_EQ(L::IntegerComparisonSwapped(1, 2), 1);
    EXPECT_EQ(L::FormatDataAsString(2.5, 0), u"3");
    EXPECT_EQ(L::FormatDataAsString(2.345, 2), u"2.35");
    EXPECT_EQ(L::FormatDataAsString(kMissingValue, 2), u"");
    EXPECT_EQ(L::ComputeReversedBaseWord(u"ab\U0001F600"), u"\U0001F600ba");
    EXPECT_TRUE(L::FirstLetterIsCaps(u"\u00c9t\u00e9"));
    EXPECT_FALSE(L::FirstLetterIsCaps(u"\u00e9t\u00e9"));
}
