// The values of a list's computed columns: formulas, Set columns read as numbers and
// the relative entropy of joined forms.
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/list_framework/vm_base_data_class.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/list_framework/vm_formula.h"
#include "platform/list_framework/vm_formula_state.h"
#include "platform/runtime/maths_routines.h"

namespace {
// Folds only A to Z. Accented and other letters come back unchanged, so captions that differ in
// the case of such a letter do not match.
char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool sameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

// "#c": true column c; -1 for any other text.
int32_t columnNumberOf(std::u16string_view h) {
    // At most nine digits may follow the "#", so c stays at or below 999999999 and cannot
    // overflow. Longer texts are looked up as captions instead.
    if (h.size() < 2 || h.size() > 10 || h[0] != u'#') return -1;
    int64_t c = 0;
    for (char16_t ch : h.substr(1)) {
        if (ch < u'0' || ch > u'9') return -1;
        c = c * 10 + (ch - u'0');
    }
    return c > INT32_MAX ? -1 : static_cast<int32_t>(c);
}

// A category as a number: plain ASCII with nothing after the number.
double categoryNumber(const std::u16string& text) {
    if (text.empty() || text.size() > 64) return kMissingValue;
    std::string ascii;
    for (char16_t c : text) {
        if (c > 0x7F) return kMissingValue;
        ascii.push_back(static_cast<char>(c));
    }
    char* end = nullptr;
    // strtod sets errno on a range error but does not reset it on success, so a leftover value
    // would make a good number look bad.
    errno = 0;
    const double v = std::strtod(ascii.c_str(), &end);
    // Refuses a number out of range ("1e999"), text with no number at its start, anything left
    // after it ("12 kg", even "12 "), and the "inf" and "nan" that strtod accepts.
    if (errno != 0 || end == ascii.c_str() || *end != '\0' || !std::isfinite(v))
        return kMissingValue;
    return v;
}

// The list's rows as a formula reads them. The places are the order the grid shows:
// the frequency order in a frequency window (Cumulative_distinguisher 2), else the
// rows' own order.
class TListFormulaRows : public IFormulaRows {
public:
    TListFormulaRows(TVMBaseDataClass& list, TVMBaseDataClass::TFormulaState& state)
        : fList(list), fState(state) {}

    int32_t RowCount() override { return fList.Count(); }

    // The result is not checked here: the evaluator compares it with RowCount before reading the
    // row.
    int32_t RowAtPlace(int32_t place) override {
        if (fList.Cumulative_distinguisher() != 2) return place;
        return fList.Converted_Freq_Overall(place, fList.GridKind());
    }

    int32_t ColumnOfHeading(std::u16string_view heading) override {
        const TGridHeaderList& hs = fList.GridHeadings();
        // The "#c" form is decided first and finally: if no heading has true column 7, "#7" gives
        // -1 even when a caption reads "#7".
        if (const int32_t c = columnNumberOf(heading); c >= 0) return hs.OfTrueColumn(c) ? c : -1;
        // An exact caption wins over one that differs in case. With captions "Freq" and "freq",
        // "freq" finds the second, while "FREQ" finds the first in heading order.
        for (const TGridHeading& h : hs.Items())
            if (h.caption == heading) return h.true_column;
        for (const TGridHeading& h : hs.Items())
            if (sameIgnoringCase(h.caption, heading)) return h.true_column;
        return -1;
    }

    double ColumnValue(int32_t trueColumn, int32_t row) override {
        return fList.NumericalDataOfDataRow(trueColumn, row);
    }

    bool CountsInRunningTotal(int32_t row) override { return fList.IsAnExportableGridRow(row); }

    // The key is the address of a node in a tree held by fState.parsed, so it keeps its meaning
    // between evaluations. A changed list only raises the stamp; each entry is emptied when next
    // asked for. A new entry has stamp 0 and the state starts at 1, so it counts as out of date
    // too.
    std::vector<double>* RunningTotals(const void* key) override {
        if (!stateStillHolds()) {
            fState.epoch = fList.ValuesEpoch();
            fState.count = fList.Count();
            fState.grid_kind = fList.GridKind();
            fState.headings.clear();
            for (const TGridHeading& h : fList.GridHeadings().Items())
                fState.headings.emplace_back(h.caption, h.true_column);
            ++fState.stamp;
        }
        TVMBaseDataClass::TFormulaState::TTotals& t = fState.totals[key];
        if (t.stamp != fState.stamp) {
            t.values.clear();
            t.stamp = fState.stamp;
        }
        // The evaluator holds this pointer while nested totals add entries. A rehash of an
        // unordered_map moves no elements, so the pointer stays good.
        return &t.values;
    }

private:
    bool stateStillHolds() const {
        if (fState.epoch != fList.ValuesEpoch() || fState.count != fList.Count() ||
            fState.grid_kind != fList.GridKind())
            return false;
        // Captions are compared as well as columns, since renaming a heading can make the same
        // formula text refer to another column.
        const std::vector<TGridHeading>& hs = fList.GridHeadings().Items();
        if (hs.size() != fState.headings.size()) return false;
        for (size_t i = 0; i < hs.size(); ++i)
            if (hs[i].true_column != fState.headings[i].second ||
                hs[i].caption != fState.headings[i].first)
                return false;
        return true;
    }

    TVMBaseDataClass& fList;
    TVMBaseDataClass::TFormulaState& fState;
};

// Keeps a column marked as being evaluated for the length of a scope.
class TInProgress {
public:
    TInProgress(std::vector<int32_t>& cols, int32_t c) : fCols(cols) { fCols.push_back(c); }
    // Removes the last mark, whichever column it holds, so scopes must end in the reverse order of
    // their start.
    ~TInProgress() { fCols.pop_back(); }
    TInProgress(const TInProgress&) = delete;
    TInProgress& operator=(const TInProgress&) = delete;

private:
    std::vector<int32_t>& fCols;
};
}  // namespace

// The parse serves only as a check and is dropped; the list keeps the text. Headings must exist at
// the time of the call, and a text added twice is stored twice.
bool TVMBaseDataClass::NewParseStringAdded(const std::u16string& formula) {
    const std::unique_ptr<TVMFormula> f = TVMFormula::Parse(formula);
    if (!f) return false;
    if (!fFormulas) fFormulas = std::make_unique<TFormulaState>();
    TListFormulaRows rows(*this, *fFormulas);
    for (const std::u16string& h : f->Headings())
        if (rows.ColumnOfHeading(h) < 0) return false;
    formula_list.push_back(formula);
    return true;
}

bool TVMBaseDataClass::IsAComputedColumn(int32_t ATrueCol) const {
    const TGridHeading* h = fHeadings.OfTrueColumn(ATrueCol);
    return h && h->computed_kind != kColumnStandard;
}

double TVMBaseDataClass::GetParsedValue(int32_t ATrueCol, int32_t ARow) {
    if (!Get(ARow)) return kMissingValue;
    const TGridHeading* h = fHeadings.OfTrueColumn(ATrueCol);
    if (h && h->computed_kind == kColumnFunction) return formulaValue(*h, ARow);
    if (h && h->computed_kind == kColumnRelEntropy)
        return RelativeEntropyOfRow(ARow, RelativeEntropyBasis());
    return categoryNumber(GetACategoryString(ARow, ATrueCol));
}

double TVMBaseDataClass::formulaValue(const TGridHeading& h, int32_t ARow) {
    if (!fFormulas) fFormulas = std::make_unique<TFormulaState>();
    TFormulaState& st = *fFormulas;
    for (int32_t c : st.in_progress)
        if (c == h.true_column) return kMissingValue;  // the formula reaches back to itself
    // A value reached again within one evaluation is taken as worked out: a column on a
    // loop does not apply whichever column the evaluation starts from, so no value
    // depends on the path that reached it.
    const bool outermost = st.in_progress.empty();
    // Column in the upper 32 bits, row in the lower: column 3, row 5 gives 12884901893. The inner
    // cast to uint32_t keeps a negative number from spreading its sign over the other half.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(h.true_column)) << 32) |
                         static_cast<uint32_t>(ARow);
    if (outermost) {
        if (!st.values.empty()) st.values.clear();
    } else if (const auto known = st.values.find(key); known != st.values.end()) {
        return known->second;
    }
    const std::u16string& text = h.formula.empty() ? h.caption : h.formula;
    auto it = st.parsed.find(text);
    // A text that does not parse is stored as null, so it is not parsed again for each row.
    // Columns with the same text share one tree, and with it the running totals keyed by its
    // nodes.
    if (it == st.parsed.end()) it = st.parsed.emplace(text, TVMFormula::Parse(text)).first;
    // The plain pointer outlasts the iterator, which a nested evaluation can invalidate by adding
    // another text.
    const TVMFormula* f = it->second.get();
    if (!f) return kMissingValue;
    TListFormulaRows rows(*this, st);
    // References are compared by the column they resolve to, so a column naming itself by caption,
    // in another case or as "#c" is caught alike.
    for (const std::u16string& name : f->Headings())
        if (rows.ColumnOfHeading(name) == h.true_column) return kMissingValue;
    // Must stand before Evaluate, which may come back here through ColumnValue. If column 1 refers
    // to 2 and 2 to 1, the second arrival at 1 finds the mark and gives kMissingValue.
    TInProgress mark(st.in_progress, h.true_column);
    const double v = f->Evaluate(rows, ARow);
    if (!outermost) st.values.emplace(key, v);
    return v;
}

double TVMBaseDataClass::RelativeEntropyOfForms(const TVMBaseListObject& head, int32_t basis) {
    const std::vector<TVMJoinedForm>* joins = head.OwnJoinlist();
    if (!head.HasJoined() || !joins || joins->empty()) return kMissingValue;
    // The head's own frequency comes first, then the joined forms in list order: a head of 60 with
    // forms of 30 and 10 gives {60, 30, 10}.
    std::vector<double> freqs{static_cast<double>(head.MainWordFrequency())};
    for (const TVMJoinedForm& j : *joins)
        freqs.push_back(static_cast<double>(j.form->MainWordFrequency()));
    return Maths_routines::RelativeEntropy(freqs, basis);
}

double TVMBaseDataClass::RelativeEntropyOfRow(int32_t ARow, int32_t basis) const {
    const TVMBaseListObject* e = Get(ARow);
    return e ? RelativeEntropyOfForms(*e, basis) : kMissingValue;
}

int32_t TVMBaseDataClass::RelativeEntropyBasis() const {
    return fPatrao ? fPatrao->GetRelativeEntropyBasis() : 0;
}
