#include "platform/list_framework/vm_formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string>

#include "platform/list_framework/vm_list_types.h"
#include "platform/text/utf.h"

namespace {
// Rows of two columns: "Freq" (true column 2) and "Texts" (3, missing in row 2).
// Row 1 does not count in running totals; the places can be shown in reverse.
class TTableRows : public IFormulaRows {
public:
    std::vector<double> freq = {10, 20, 30, 40};
    std::vector<double> texts = {2, 4, kMissingValue, 8};
    bool keep = true;
    bool reversed = false;
    int filled = 0;
    int reads = 0;

    int32_t RowCount() override { return static_cast<int32_t>(freq.size()); }
    int32_t RowAtPlace(int32_t p) override { return reversed ? RowCount() - 1 - p : p; }
    int32_t ColumnOfHeading(std::u16string_view h) override {
        if (h == u"Freq" || h == u"#2") return 2;
        if (h == u"Texts") return 3;
        return -1;
    }
    double ColumnValue(int32_t c, int32_t row) override {
        ++reads;
        return (c == 2 ? freq : texts).at(static_cast<size_t>(row));
    }
    bool CountsInRunningTotal(int32_t row) override { return row != 1; }
    std::vector<double>* RunningTotals(const void* key) override {
        if (!keep) return nullptr;
        std::vector<double>& v = kept[key];
        if (v.empty()) ++filled;
        return &v;
    }
    std::map<const void*, std::vector<double>> kept;
};

std::optional<double> ValueOf(const std::u16string& text, int32_t row, TTableRows& rows) {
    std::string why;
    const auto f = TVMFormula::Parse(text, &why);
    EXPECT_NE(f, nullptr) << why;
    if (!f) return std::nullopt;
    const double v = f->Evaluate(rows, row);
    if (v == kMissingValue) return std::nullopt;
    return v;
}
}  // namespace

TEST(VMFormula, TableOfFormulasAndValues) {
    struct Case {
        const char16_t* formula;
        int32_t row;
        std::optional<double> value;  // none: does not apply
    };
    const double pi = std::numbers::pi;
    const Case cases[] = {
        {u"1+2*3", 0, 7},
        {u"2*3+4", 0, 10},
        {u"(1+2)*3", 0, 9},
        {u"[1 + 2] × 3", 0, 9},
        {u"8 ÷ 2 - 1", 0, 3},
        {u"10/4/5", 0, 0.5},
        {u"7-2-1", 0, 4},
        {u"-2*-3", 0, 6},
        {u"-(1+1)", 0, -2},
        {u".5 * 4", 0, 2},
        {u"pi", 0, pi},
        {u"2*PI", 0, 2 * pi},
        {u"sqrt(16)", 0, 4},
        {u"sqr[3]", 0, 9},
        {u"exp(0)", 0, 1},
        {u"log(1000)", 0, 3},
        {u"ln(exp(2))", 0, 2},
        {u"abs(-3)", 0, 3},
        {u"round(2.5)", 0, 3},
        {u"int(-2.7)", 0, -2},
        {u"sin(0) + cos(0)", 0, 1},
        // Column references: by caption (any case), by "#" and the true column.
        {u"col(\"Freq\")", 1, 20},
        {u"COL( \"Freq\" ) / col(\"Texts\")", 3, 5},
        {u"col(\"#2\") * 2", 0, 20},
        {u"cell(\"Freq\";1) + col(\"Freq\")", 3, 50},
        {u"cell(\"Freq\"; 4)", 0, 40},
        // Running totals leave out row 1 (it does not count) and missing values.
        {u"colC(\"Freq\")", 0, 10},
        {u"colC(\"Freq\")", 2, 40},
        {u"colC(\"Freq\")", 3, 80},
        {u"cum(col(\"Texts\") * 2)", 3, 20},
        {u"col(\"Freq\") / colC(\"Freq\") * 100", 3, 50},
        // Does not apply: division by zero, headings and rows not there, a missing
        // value, functions outside their domain.
        {u"1/0", 0, std::nullopt},
        {u"col(\"Freq\") / (col(\"Freq\") - 10)", 0, std::nullopt},
        {u"col(\"Nope\")", 0, std::nullopt},
        {u"col(\"Texts\") + 1", 2, std::nullopt},
        {u"cell(\"Freq\";0)", 0, std::nullopt},
        {u"cell(\"Freq\";5)", 0, std::nullopt},
        {u"sqrt(-1)", 0, std::nullopt},
        {u"log(0)", 0, std::nullopt},
        {u"exp(1000)", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U16ToUtf8(c.formula));
        TTableRows rows;
        const std::optional<double> v = ValueOf(c.formula, c.row, rows);
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_NEAR(*v, *c.value, 1e-12);
        }
    }
}

TEST(VMFormula, BadFormulasAreRefusedWithAReason) {
    const char16_t* bad[] = {
        u"",
        u"   ",
        u"(1+2",
        u"1+2)",
        u"(1+2]",
        u"1+",
        u"*2",
        u"1 2",
        u"1..2",
        u"2 $ 3",
        u"foo(2)",
        u"sqrt 2",
        u"sqrt()",
        u"col(Freq)",
        u"col(\"Freq\"",
        u"col(\"Freq)",
        u"\"Freq\" * 2",
        u"cell(\"Freq\")",
        u"cell(\"Freq\";x)",
        u"pi(2)",
    };
    for (const char16_t* text : bad) {
        SCOPED_TRACE(U16ToUtf8(text));
        std::string why;
        EXPECT_EQ(TVMFormula::Parse(text, &why), nullptr);
        EXPECT_FALSE(why.empty());
    }
    // Nesting deeper than the parser walks is refused, not a crash.
    for (const std::u16string& deep :
         {std::u16string(5000, u'(') + u"1" + std::u16string(5000, u')'),
          std::u16string(100000, u'('), std::u16string(5000, u'-') + u"1"}) {
        std::string why;
        EXPECT_EQ(TVMFormula::Parse(deep, &why), nullptr);
        EXPECT_NE(why.find("nested too deeply"), std::string::npos) << why;
    }
}

TEST(VMFormula, LongRunsOfTermsAndFactorsAreNotNesting) {
    // A run of operations is as long as the text allows; it is worked out left to
    // right without going deeper (a long sum once overflowed the stack).
    std::u16string sum = u"col(\"Freq\")";
    std::u16string product = u"1";
    for (int i = 0; i < 100000; ++i) {
        sum += i % 2 ? u" - 1" : u" + 2";
        product += i % 2 ? u"/2" : u"*2";
    }
    TTableRows rows;
    EXPECT_EQ(ValueOf(sum, 1, rows), 20 + 50000);
    EXPECT_EQ(ValueOf(product, 0, rows), 1);
    EXPECT_EQ(ValueOf(u"2*3/4*5-1-2+(3-4)*2", 0, rows), 2.0 * 3 / 4 * 5 - 1 - 2 + (3 - 4) * 2);
}

TEST(VMFormula, HeadingsAreListedOnceInOrder) {
    const auto f = TVMFormula::Parse(u"col(\"B\") + colC(\"A\") * cell(\"B\";2)");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Headings(), (std::vector<std::u16string>{u"B", u"A"}));
}

TEST(VMFormula, RunningTotalsAreKeptOnceAndFollowThePlacesShown) {
    const auto f = TVMFormula::Parse(u"colC(\"Freq\")");
    ASSERT_NE(f, nullptr);
    TTableRows kept;
    TTableRows fresh;
    fresh.keep = false;
    for (TTableRows* rows : {&kept, &fresh}) {
        rows->reversed = true;  // shown from the last row up
        EXPECT_EQ(f->Evaluate(*rows, 3), 40);
        EXPECT_EQ(f->Evaluate(*rows, 1), 70);  // row 1 counts 0
        EXPECT_EQ(f->Evaluate(*rows, 0), 80);
    }
    EXPECT_EQ(kept.filled, 1) << "the totals are worked out once for every row";
    // Totals of totals, kept by the rows or not, read each row's value once (summed
    // afresh at every place, 99 nested totals once read these rows 5151 times).
    std::u16string nested = u"colC(\"Freq\")";
    for (int i = 0; i < 99; ++i) nested = u"cum(" + nested + u")";
    const auto deep = TVMFormula::Parse(nested);
    ASSERT_NE(deep, nullptr);
    TTableRows keptDeep;
    TTableRows freshDeep;
    freshDeep.keep = false;
    const double v = deep->Evaluate(keptDeep, 3);
    EXPECT_EQ(deep->Evaluate(freshDeep, 3), v);
    EXPECT_GT(v, 0);
    EXPECT_EQ(freshDeep.reads, freshDeep.RowCount() - 1);  // row 1 does not count
    // cell() takes the n-th row shown.
    TTableRows rows;
    rows.reversed = true;
    const auto first = TVMFormula::Parse(u"cell(\"Freq\";1)");
    EXPECT_EQ(first->Evaluate(rows, 0), 40);
}
