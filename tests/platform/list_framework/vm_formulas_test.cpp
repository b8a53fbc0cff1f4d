// The values of a list's computed columns: formulas over the rows, relative entropy.
#include <gtest/gtest.h>

#include "platform/list_framework/vm_base_holder.h"
#include "test_word_list.h"

namespace {
TGridHeading Computed(int8_t kind, int32_t column, std::u16string formula = {}) {
    TGridHeading h;
    h.true_column = column;
    h.computed_kind = kind;
    h.caption = formula.empty() ? u"#" : formula;
    h.formula = std::move(formula);
    h.number_kind = 2;
    return h;
}

std::vector<double> Column(TTestList& l, int32_t column) {
    std::vector<double> v;
    for (int32_t i = 0; i < l.Count(); ++i) v.push_back(l.NumericalData(column, i));
    return v;
}

// "#c", a heading naming true column c.
std::u16string Hash(int32_t c) {
    std::u16string h = u"#";
    for (char d : std::to_string(c)) h.push_back(static_cast<char16_t>(d));
    return h;
}

class THolderWithBasis : public TVMBaseHolder {
public:
    int32_t GetRelativeEntropyBasis() override { return basis; }
    int32_t basis = 0;
};
}  // namespace

TEST(ListFormulas, ComputedColumnsFollowTheRowsTheirMarksAndTheirOrder) {
    TTestList l;
    l.AddRow(u"a", 10);
    l.AddRow(u"b", 20);
    l.AddRow(u"c", 30);
    // A formula is kept only when it parses and its headings are the list's.
    EXPECT_FALSE(l.NewParseStringAdded(u"(col(\"Freq\")"));
    EXPECT_FALSE(l.NewParseStringAdded(u"col(\"Nope\") * 2"));
    EXPECT_TRUE(l.NewParseStringAdded(u"colC(\"Freq\") * 2"));
    ASSERT_EQ(l.formula_list.size(), 1u);
    l.GridHeadings().Add(Computed(kColumnFunction, 6, l.formula_list.back()));
    EXPECT_TRUE(l.IsAComputedColumn(6));
    EXPECT_FALSE(l.IsAComputedColumn(TTestList::kFreqCol));
    EXPECT_EQ(Column(l, 6), (std::vector<double>{20, 60, 120}));
    const TGrid_data_rec d = l.DrawgridDataRec(6, 2);
    EXPECT_EQ(d.kind, TGridDatumKind::Number);
    EXPECT_EQ(d.number, 120);

    // A deleted row no longer counts; a sort takes the totals down the new order.
    l.SetDeleted(1, true);
    EXPECT_EQ(Column(l, 6), (std::vector<double>{20, 20, 80}));
    l.Set1Sort(0, TTestList::kFreqCol, false);
    l.SetSortAscending(0, false);
    l.DoASort(TTestList::kFreqCol, 0, l.Count() - 1);
    EXPECT_EQ(l.Words(), (std::vector<std::u16string>{u"c", u"b", u"a"}));
    EXPECT_EQ(Column(l, 6), (std::vector<double>{60, 60, 80}));

    // A value changed behind the list's back shows once the list is told.
    l.Row(2)->freq = 100;
    l.ValuesMayHaveChanged();
    EXPECT_EQ(l.NumericalData(6, 2), 260);
    // A heading renamed: the formula no longer finds it.
    l.GridHeadings().Get(2).caption = u"Frequency";
    EXPECT_EQ(l.NumericalData(6, 2), kMissingValue);
}

TEST(ListFormulas, FormulasThatReachThemselvesOrDoNotParseDoNotApply) {
    TTestList l;
    l.AddRow(u"a", 10);
    l.GridHeadings().Add(Computed(kColumnFunction, 6, u"col(\"#7\") + 1"));
    l.GridHeadings().Add(Computed(kColumnFunction, 7, u"col(\"#6\") + 1"));
    l.GridHeadings().Add(Computed(kColumnFunction, 8, u"colC(\"#8\")"));
    l.GridHeadings().Add(Computed(kColumnFunction, 9, u"col(\"Freq\") +"));  // from a file
    l.GridHeadings().Add(Computed(kColumnFunction, 10, u"col(\"#6\") * 0 + col(\"Freq\")"));
    for (int32_t c = 6; c <= 9; ++c) EXPECT_EQ(l.NumericalData(c, 0), kMissingValue) << c;
    EXPECT_EQ(l.NumericalData(10, 0), kMissingValue);
    EXPECT_EQ(l.DrawgridDataRec(9, 0).kind, TGridDatumKind::Empty);
}

TEST(ListFormulas, ColumnsReachedAlongManyPathsAreWorkedOutOnce) {
    // Each column reads the next one twice: 40 columns are 2^40 paths to the last.
    constexpr int32_t kFirst = 6, kColumns = 40;
    for (const bool loop : {false, true}) {
        TTestList l;
        l.AddRow(u"a", 3);
        l.AddRow(u"b", 5);
        for (int32_t c = kFirst; c < kFirst + kColumns; ++c) {
            const std::u16string next = c + 1 < kFirst + kColumns ? Hash(c + 1)
                                        : loop                    ? Hash(kFirst)
                                                                  : u"Freq";
            const std::u16string f = c + 1 < kFirst + kColumns || loop
                                         ? u"col(\"" + next + u"\") + col(\"" + next + u"\")"
                                         : u"colC(\"Freq\")";
            l.GridHeadings().Add(Computed(kColumnFunction, c, f));
        }
        const double twice39 = static_cast<double>(uint64_t{1} << (kColumns - 1));
        EXPECT_EQ(Column(l, kFirst), loop ? (std::vector<double>{kMissingValue, kMissingValue})
                                          : (std::vector<double>{3 * twice39, 8 * twice39}))
            << loop;
        EXPECT_EQ(l.NumericalData(kFirst + kColumns - 1, 1), loop ? kMissingValue : 8);
    }
}

TEST(ListFormulas, RelativeEntropyOfALemmaOnTheHoldersBasis) {
    TTestList l;
    l.AddRow(u"go", 6);
    l.AddRow(u"went", 6);
    l.AddRow(u"gone", 5);
    ASSERT_TRUE(l.Join(0, 1));
    l.GridHeadings().Add(Computed(kColumnRelEntropy, 6));
    EXPECT_DOUBLE_EQ(l.NumericalData(6, 0), 1.0);  // two equal forms
    // Rows that head no forms: "does not apply".
    EXPECT_EQ(l.NumericalData(6, 2), kMissingValue);
    EXPECT_EQ(l.DrawgridDataRec(6, 2).kind, TGridDatumKind::NotApplicable);
    EXPECT_EQ(l.DrawgridDataRec(6, 0).kind, TGridDatumKind::Number);

    THolderWithBasis holder;
    holder.basis = 4;
    l.SetPatrao(&holder);
    EXPECT_DOUBLE_EQ(l.NumericalData(6, 0), 0.5);  // ln 2 over ln 4
    l.SetPatrao(nullptr);
}
