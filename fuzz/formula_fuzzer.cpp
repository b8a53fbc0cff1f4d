// The formula of a computed column, as the grid headings of a results file hold it (the
// input is its text in UTF-8): parsed, and when it parses evaluated over a small table
// (running totals kept by the table and not, places in order and reversed) and as a
// computed column of a list whose other computed columns refer to it, to each other and
// to themselves. A formula that does not parse must say why; a value must be a finite
// number or "does not apply", and the same whatever way and however often it is asked.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/list_framework/vm_formula.h"
#include "platform/list_framework/vm_list_types.h"
#include "platform/list_framework/vm_pointer_string.h"
#include "platform/list_framework/vm_sister.h"
#include "platform/text/utf.h"

namespace {

constexpr int32_t kRows = 5;

// Rows of "Freq" (true column 2), "Texts" (3, does not apply in row 2) and "Big" (4,
// near the largest double, 0 and below); row 1 does not count in running totals.
class TTable : public IFormulaRows {
public:
    TTable(bool keep, bool reversed) : fKeep(keep), fReversed(reversed) {}

    int32_t RowCount() override { return kRows; }
    int32_t RowAtPlace(int32_t p) override { return fReversed ? kRows - 1 - p : p; }
    int32_t ColumnOfHeading(std::u16string_view h) override {
        if (h == u"Freq" || h == u"#2") return 2;
        if (h == u"Texts" || h == u"#3") return 3;
        if (h == u"Big" || h == u"#4") return 4;
        return -1;
    }
    double ColumnValue(int32_t c, int32_t row) override {
        FUZZ_CHECK(row >= 0 && row < kRows, "a column value asked for a row outside the table");
        static const double freq[kRows] = {10, 20, 30, 40, 50};
        static const double texts[kRows] = {2, 4, kMissingValue, 8, 1};
        static const double big[kRows] = {1e308, -1e308, 0, 5e-324, -0.0};
        if (c == 2) return freq[row];
        if (c == 3) return texts[row];
        FUZZ_CHECK(c == 4, "a column value asked for a column the table does not have");
        return big[row];
    }
    bool CountsInRunningTotal(int32_t row) override { return row != 1; }
    std::vector<double>* RunningTotals(const void* key) override {
        return fKeep ? &fKept[key] : nullptr;
    }

private:
    bool fKeep;
    bool fReversed;
    std::map<const void*, std::vector<double>> fKept;
};

class TRow : public TVMBaseListObject {
public:
    TRow(TVMBaseDataClass* list, std::u16string_view w, int32_t f, int32_t t)
        : TVMBaseListObject(list), word(w), freq(f), texts(t) {}
    std::u16string_view MainWordAsPointer() const override { return word.View(); }
    int32_t MainWordFrequency() const override { return freq; }
    int32_t MainNTexts() const override { return texts; }
    TVMPointerString word;
    int32_t freq;
    int32_t texts;
};

std::unique_ptr<TVMBaseListObject> noRow(TVMBaseDataClass&) { return nullptr; }

// Columns 0 N, 1 Word, 2 Freq, 3 Texts (a negative number does not apply), then the
// computed columns of Computed().
class TList : public TVMSister {
public:
    TList() : TVMSister(nullptr, &noRow, 6, kListTypeWordlist, 7) {}
    int32_t GetTextFormat() const override { return kTextFormatUnicode; }
    double NumericalData(int32_t col, int32_t row) override {
        const auto* e = static_cast<const TRow*>(Get(row));
        if (e && col == 2) return e->freq;
        if (e && col == 3) return e->texts < 0 ? kMissingValue : e->texts;
        return TVMSister::NumericalData(col, row);
    }
};

struct TComputed {
    int32_t column;
    const char16_t* caption;
    std::u16string formula;
};

// The formula under test as column 6 ("F") and again as column 9 ("Same", the same
// text: one parse, the same running totals), with columns that refer to it and to
// themselves.
std::vector<TComputed> Computed(const std::u16string& formula) {
    return {
        {6, u"F", formula},
        {7, u"G", u"col(\"F\") * 2 + colC(\"Freq\")"},
        {8, u"H", u"cum(col(\"G\") - col(\"#8\")) + cell(\"F\";2)"},
        {9, u"Same", formula},
        {10, u"K", u"colC(\"Texts\") / cell(\"Freq\";1)"},
    };
}

void fillList(TList& l, const std::u16string& formula) {
    TGridHeaderList hs;
    const char16_t* captions[] = {u"N", u"Word", u"Freq", u"Texts"};
    for (int32_t c = 0; c < 4; ++c) {
        TGridHeading h;
        h.caption = captions[c];
        h.true_column = c;
        hs.Add(h);
    }
    for (const TComputed& c : Computed(formula)) {
        TGridHeading h;
        h.caption = c.caption;
        h.true_column = c.column;
        h.computed_kind = kColumnFunction;
        h.formula = c.formula;
        hs.Add(h);
    }
    l.SetGridHeadings(hs);
    const int32_t freq[kRows] = {10, 20, 30, 40, 50};
    const int32_t texts[kRows] = {2, 4, -1, 8, 1};
    const char16_t* words[kRows] = {u"a", u"b", u"c", u"d", u"e"};
    for (int32_t i = 0; i < kRows; ++i)
        l.Add(std::make_unique<TRow>(&l, words[i], freq[i], texts[i]));
    l.SetDeleted(4, true);
    FUZZ_CHECK(l.Join(0, 3), "a row is not joined under another");
}

void checkValue(double v) {
    FUZZ_CHECK(v == kMissingValue || std::isfinite(v),
               "a value is neither a number nor \"does not apply\"");
}

// Every row's value (and the rows just outside) of the formula over a table.
std::vector<double> tableValues(const TVMFormula& f, bool keep, bool reversed) {
    TTable t(keep, reversed);
    std::vector<double> v;
    for (int32_t r = -1; r <= kRows; ++r) v.push_back(f.Evaluate(t, r));
    for (double x : v) checkValue(x);
    return v;
}

// Every computed column's value in every row, walked by column or by row, forwards or
// backwards.
std::vector<double> listValues(TList& l, bool byRow, bool backwards) {
    const std::vector<TComputed> cs = Computed(u"");
    std::vector<double> v(cs.size() * kRows);
    for (size_t i = 0; i < v.size(); ++i) {
        const size_t k = backwards ? v.size() - 1 - i : i;
        const size_t c = byRow ? k % cs.size() : k / kRows;
        const int32_t r = static_cast<int32_t>(byRow ? k / cs.size() : k % kRows);
        v[c * kRows + static_cast<size_t>(r)] = l.NumericalData(cs[c].column, r);
        checkValue(v[c * kRows + static_cast<size_t>(r)]);
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    const std::u16string text =
        Utf8ToU16(std::string_view(reinterpret_cast<const char*>(data), size));

    std::string why = "unset";
    const std::unique_ptr<TVMFormula> f = TVMFormula::Parse(text, &why);
    std::string again;
    const std::unique_ptr<TVMFormula> g = TVMFormula::Parse(text, &again);
    FUZZ_CHECK((f == nullptr) == (g == nullptr) && why == again,
               "the same text parses differently twice");
    if (!f) {
        FUZZ_CHECK(!why.empty() && why != "unset", "a formula is refused without a reason");
    } else {
        FUZZ_CHECK(why.empty(), "a formula that parses leaves a reason");
        FUZZ_CHECK(f->Headings() == g->Headings(), "the same text names other headings");
        for (bool reversed : {false, true}) {
            const std::vector<double> kept = tableValues(*f, true, reversed);
            FUZZ_CHECK(tableValues(*f, false, reversed) == kept,
                       "running totals kept by the table and not differ");
            FUZZ_CHECK(tableValues(*g, true, reversed) == kept,
                       "the same formula gives other values twice");
        }
    }

    TList l;
    fillList(l, text);
    FUZZ_CHECK(!l.NewParseStringAdded(text) || f, "a list keeps a formula that does not parse");
    const std::vector<double> first = listValues(l, false, false);
    FUZZ_CHECK(listValues(l, true, true) == first,
               "the computed columns give other values asked again in another order");
    l.ValuesMayHaveChanged();
    FUZZ_CHECK(listValues(l, true, true) == first,
               "the computed columns give other values worked out afresh in another order");
    if (!f) {
        for (int32_t r = 0; r < kRows; ++r)
            FUZZ_CHECK(first[static_cast<size_t>(r)] == kMissingValue,
                       "a formula that does not parse gives a value");
    }
    return 0;
}
