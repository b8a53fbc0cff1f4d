// TVMFormula: the formula of a computed column, parsed once and then evaluated for
// each row over the row's column values (the list's GetParsedValue does it for a
// heading of kind kColumnFunction). Syntax, functions and what does not apply:
// docs/grid-operations.md ("Formulas").
//
// A formula is numbers, + - * / (also × ÷), brackets ( ) and [ ], the names of the
// function table, and column references: col("heading") the row's value of that
// column, colC("heading") its running total down to the row, cell("heading";n) the
// value in the n-th row shown (counted from 1). A heading is named by its caption, or as "#c" by
// its true column c.
//
// Evaluation never throws: a value that cannot be worked out (division by zero, a
// heading or row not there, a column value that does not apply, a function outside
// its domain) gives kMissingValue, the list's "does not apply".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Wdef {
// The function table: 0 pi, 1 the running total of an expression, 2 square root,
// 3 exponential, 4 sine, 5 cosine, 6 log (base 10), 7 squared, 8 a column of the
// row (with "C" after it: its running total), 9 a column's value in a given row.
inline constexpr std::array<std::u16string_view, 10> maths_functions = {
    u"pi", u"cum", u"sqrt", u"exp", u"sin", u"cos", u"log", u"sqr", u"col", u"cell"};
// Further functions a formula may use: natural log, absolute value, rounding to the
// nearest whole number, the whole part.
inline constexpr std::array<std::u16string_view, 4> more_maths_functions = {u"ln", u"abs", u"round",
                                                                            u"int"};
}  // namespace Wdef

// What a formula reads from its list. Rows are the list's data rows (0-based).
class IFormulaRows {
public:
    virtual ~IFormulaRows() = default;
    virtual int32_t RowCount() = 0;
    // The row at a place of the order the grid shows (0-based), which running totals
    // and cell() follow.
    virtual int32_t RowAtPlace(int32_t place) = 0;
    // The true column a heading reference names, or -1.
    virtual int32_t ColumnOfHeading(std::u16string_view heading) = 0;
    // The number in a column of a row; kMissingValue when there is none.
    virtual double ColumnValue(int32_t trueColumn, int32_t row) = 0;
    // Whether a row counts in a running total (a deleted row or one joined under
    // another does not).
    virtual bool CountsInRunningTotal(int32_t row) = 0;
    // A place to keep the running totals of one part of a formula (key: that part),
    // one per row, empty when they are still to be worked out; null when nothing is
    // kept (the evaluation then keeps them for itself while it lasts).
    virtual std::vector<double>* RunningTotals(const void* key) = 0;
};

class TVMFormula {
public:
    ~TVMFormula();
    TVMFormula(const TVMFormula&) = delete;
    TVMFormula& operator=(const TVMFormula&) = delete;

    // The formula of text, or null with the reason in *error (when given): an empty
    // text, a character or name that is not known, a bracket that does not pair or
    // does not match its kind, an operator without an operand.
    static std::unique_ptr<TVMFormula> Parse(std::u16string_view text,
                                             std::string* error = nullptr);

    // The value for row; kMissingValue when it does not apply.
    double Evaluate(IFormulaRows& rows, int32_t row) const;

    // The headings the formula refers to, in order of first use.
    const std::vector<std::u16string>& Headings() const { return fHeadings; }

    struct TNode;

private:
    TVMFormula() = default;
    std::unique_ptr<TNode> fRoot;
    std::vector<std::u16string> fHeadings;
};
