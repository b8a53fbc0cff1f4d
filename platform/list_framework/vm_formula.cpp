// TVMFormula: a recursive-descent parser into a small tree, and its evaluation.
#include "platform/list_framework/vm_formula.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <utility>

#include "platform/list_framework/vm_list_types.h"

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Deeper nesting than this is refused (the tree is walked recursively). A run of terms
// or factors is one node, so its length does not make the tree deeper.
constexpr int kMaxDepth = 100;

enum class TOp : uint8_t {
    Number,
    Negate,
    Sum,      // a, then each of more added or subtracted
    Product,  // a, then each of more multiplied or divided
    Add,
    Subtract,
    Multiply,
    Divide,
    Function,      // a function of the table applied to a
    Column,        // col("heading")
    Cell,          // cell("heading"; row)
    RunningTotal,  // cum(a), colC("heading") as cum(col("heading"))
};

// Indexes into the function table, and the further functions after it.
enum TFunction : int {
    kPi = 0,
    kCum = 1,
    kSqrt = 2,
    kExp = 3,
    kSin = 4,
    kCos = 5,
    kLog = 6,
    kSqr = 7,
    kCol = 8,
    kCell = 9,
    kLn = 10,
    kAbs = 11,
    kRound = 12,
    kInt = 13,
};

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// The function of a name (any case), -1 when there is none; *runningTotal is set for
// the table's column name followed by "C".
int functionOf(std::u16string_view name, bool* runningTotal) {
    std::u16string low;
    for (char16_t c : name) low.push_back(lower(c));
    *runningTotal = false;
    for (size_t i = 0; i < Wdef::maths_functions.size(); ++i)
        if (low == Wdef::maths_functions[i]) return static_cast<int>(i);
    for (size_t i = 0; i < Wdef::more_maths_functions.size(); ++i)
        if (low == Wdef::more_maths_functions[i])
            return static_cast<int>(Wdef::maths_functions.size() + i);
    if (low.size() > 1 && low.back() == u'c' &&
        std::u16string_view(low).substr(0, low.size() - 1) == Wdef::maths_functions[kCol]) {
        *runningTotal = true;
        return kCol;
    }
    return -1;
}

double applyFunction(int f, double x) {
    switch (f) {
        case kSqrt:
            return x < 0 ? kNaN : std::sqrt(x);
        case kExp:
            return std::exp(x);
        case kSin:
            return std::sin(x);
        case kCos:
            return std::cos(x);
        case kLog:
            return x <= 0 ? kNaN : std::log10(x);
        case kSqr:
            return x * x;
        case kLn:
            return x <= 0 ? kNaN : std::log(x);
        case kAbs:
            return std::fabs(x);
        case kRound:
            return std::round(x);
        case kInt:
            return std::trunc(x);
        default:
            return kNaN;
    }
}

struct EFormula {
    std::string why;
};
}  // namespace

struct TVMFormula::TNode {
    TOp op = TOp::Number;
    double number = 0;
    int function = -1;
    std::u16string heading;
    int64_t row = 0;  // Cell: counted from 1
    std::unique_ptr<TNode> a;
    // Sum, Product: the operands after a, each with its operator.
    std::vector<std::pair<TOp, std::unique_ptr<TNode>>> more;
};

namespace {
using TNode = TVMFormula::TNode;

std::unique_ptr<TNode> node(TOp op, std::unique_ptr<TNode> a = {}) {
    auto n = std::make_unique<TNode>();
    n->op = op;
    n->a = std::move(a);
    return n;
}

class TParser {
public:
    TParser(std::u16string_view text, std::vector<std::u16string>& headings)
        : fText(text), fHeadings(headings) {}

    std::unique_ptr<TNode> Whole() {
        skipBlanks();
        if (fAt == fText.size()) fail("the formula is empty");
        auto n = sum();
        skipBlanks();
        if (fAt < fText.size()) {
            const char16_t c = fText[fAt];
            if (c == u')' || c == u']') fail("a closing bracket has no opening one");
            fail("an operator is missing");
        }
        return n;
    }

private:
    [[noreturn]] void fail(std::string why) {
        throw EFormula{why + " (at character " + std::to_string(fAt + 1) + ")"};
    }
    void skipBlanks() {
        while (fAt < fText.size() && isBlank(fText[fAt])) ++fAt;
    }
    // The next character after blanks, 0 at the end.
    char16_t peek() {
        skipBlanks();
        return fAt < fText.size() ? fText[fAt] : 0;
    }
    void expect(char16_t c, const char* what) {
        if (peek() != c) fail(std::string("expected ") + what);
        ++fAt;
    }

    std::unique_ptr<TNode> sum() {
        auto left = product();
        // Only a run made here is extended: a bracketed sum stays an operand of its own.
        bool run = false;
        for (;;) {
            const char16_t c = peek();
            if (c != u'+' && c != u'-') return left;
            ++fAt;
            auto right = product();
            if (!run) left = node(TOp::Sum, std::move(left));
            run = true;
            left->more.emplace_back(c == u'+' ? TOp::Add : TOp::Subtract, std::move(right));
        }
    }

    std::unique_ptr<TNode> product() {
        auto left = unary();
        bool run = false;
        for (;;) {
            const char16_t c = peek();
            TOp op;
            if (c == u'*' || c == u'\u00D7') {
                op = TOp::Multiply;
            } else if (c == u'/' || c == u'\u00F7') {
                op = TOp::Divide;
            } else {
                return left;
            }
            ++fAt;
            auto right = unary();
            if (!run) left = node(TOp::Product, std::move(left));
            run = true;
            left->more.emplace_back(op, std::move(right));
        }
    }

    std::unique_ptr<TNode> unary() {
        const char16_t c = peek();
        if (c == u'-' || c == u'+') {
            ++fAt;
            deeper();
            auto operand = unary();
            --fDepth;
            return c == u'-' ? node(TOp::Negate, std::move(operand)) : std::move(operand);
        }
        return primary();
    }

    void deeper() {
        if (++fDepth > kMaxDepth) fail("the formula is nested too deeply");
    }

    // An opening bracket of either kind; returns the closing one that must follow.
    char16_t open(const char* what) {
        const char16_t c = peek();
        if (c != u'(' && c != u'[') fail(std::string("expected an opening bracket after ") + what);
        ++fAt;
        return c == u'(' ? u')' : u']';
    }
    void close(char16_t closing) {
        const char16_t c = peek();
        if (c == closing) {
            ++fAt;
            return;
        }
        if (c == u')' || c == u']') fail("a bracket is closed by one of the other kind");
        if (c == 0) fail("a bracket is not closed");
        fail("an operator is missing");
    }

    std::unique_ptr<TNode> bracketed(char16_t closing) {
        deeper();
        auto inner = sum();
        close(closing);
        --fDepth;
        return inner;
    }

    std::unique_ptr<TNode> primary() {
        const char16_t c = peek();
        if (c == 0) fail("an operand is missing at the end");
        if (c == u'(' || c == u'[') {
            ++fAt;
            return bracketed(c == u'(' ? u')' : u']');
        }
        if (isDigit(c) || c == u'.') return numberLiteral();
        if (isLetter(c)) return named();
        if (c == u'"') fail("a heading must stand inside col( ), colC( ) or cell( )");
        if (c == u')' || c == u']') fail("an operand is missing before a closing bracket");
        fail("an operand is missing");
    }

    std::unique_ptr<TNode> numberLiteral() {
        std::string digits;
        bool point = false;
        while (fAt < fText.size() && (isDigit(fText[fAt]) || fText[fAt] == u'.')) {
            if (fText[fAt] == u'.') {
                if (point) fail("a number has two points");
                point = true;
            }
            digits.push_back(static_cast<char>(fText[fAt++]));
        }
        if (digits == ".") fail("a point stands without digits");
        auto n = node(TOp::Number);
        n->number = std::strtod(digits.c_str(), nullptr);
        return n;
    }

    std::u16string headingArgument() {
        if (peek() != u'"') fail("expected a heading in double quotes");
        const size_t from = ++fAt;
        while (fAt < fText.size() && fText[fAt] != u'"') ++fAt;
        if (fAt == fText.size()) fail("a heading's closing double quote is missing");
        std::u16string h(fText.substr(from, fAt - from));
        ++fAt;
        bool known = false;
        for (const std::u16string& k : fHeadings) known = known || k == h;
        if (!known) fHeadings.push_back(h);
        return h;
    }

    std::unique_ptr<TNode> named() {
        const size_t from = fAt;
        while (fAt < fText.size() && isLetter(fText[fAt])) ++fAt;
        const std::u16string_view name = fText.substr(from, fAt - from);
        bool running = false;
        const int f = functionOf(name, &running);
        if (f < 0) {
            fAt = from;
            fail("a name is not known");
        }
        if (f == kPi) {
            auto n = node(TOp::Number);
            n->number = std::numbers::pi;
            return n;
        }
        const char16_t closing = open("a function's name");
        if (f == kCol || f == kCell) {
            auto n = node(f == kCol ? TOp::Column : TOp::Cell);
            n->heading = headingArgument();
            if (f == kCell) {
                expect(u';', "a semicolon and a row number after the heading");
                skipBlanks();
                std::string digits;
                while (fAt < fText.size() && isDigit(fText[fAt]))
                    digits.push_back(static_cast<char>(fText[fAt++]));
                if (digits.empty() || digits.size() > 9) fail("expected a row number");
                n->row = std::stoll(digits);
            }
            close(closing);
            return running ? node(TOp::RunningTotal, std::move(n)) : std::move(n);
        }
        auto arg = bracketed(closing);
        if (f == kCum) return node(TOp::RunningTotal, std::move(arg));
        auto n = node(TOp::Function, std::move(arg));
        n->function = f;
        return n;
    }

    std::u16string_view fText;
    std::vector<std::u16string>& fHeadings;
    size_t fAt = 0;
    int fDepth = 0;
};

class TEvaluator {
public:
    explicit TEvaluator(IFormulaRows& rows) : fRows(rows) {}

    // NaN when the value does not apply.
    double value(const TNode& n, int32_t row) {
        switch (n.op) {
            case TOp::Number:
                return n.number;
            case TOp::Negate:
                return -value(*n.a, row);
            case TOp::Sum:
            case TOp::Product: {
                // Left to right, as (a op b) op c.
                double v = value(*n.a, row);
                for (const auto& [op, operand] : n.more) {
                    const double w = value(*operand, row);
                    switch (op) {
                        case TOp::Add:
                            v += w;
                            break;
                        case TOp::Subtract:
                            v -= w;
                            break;
                        case TOp::Multiply:
                            v *= w;
                            break;
                        default:
                            v = w == 0 ? kNaN : v / w;
                            break;
                    }
                }
                return v;
            }
            case TOp::Add:
            case TOp::Subtract:
            case TOp::Multiply:
            case TOp::Divide:
                break;  // only within a run
            case TOp::Function:
                return applyFunction(n.function, value(*n.a, row));
            case TOp::Column:
                return columnValue(n.heading, row);
            case TOp::Cell:
                if (n.row < 1 || n.row > fRows.RowCount()) return kNaN;
                return columnValue(n.heading, fRows.RowAtPlace(static_cast<int32_t>(n.row - 1)));
            case TOp::RunningTotal:
                return runningTotal(n, row);
        }
        return kNaN;
    }

private:
    double columnValue(const std::u16string& heading, int32_t row) {
        const int32_t c = fRows.ColumnOfHeading(heading);
        if (c < 0 || row < 0 || row >= fRows.RowCount()) return kNaN;
        const double v = fRows.ColumnValue(c, row);
        return v == kMissingValue || !std::isfinite(v) ? kNaN : v;
    }

    // What a row adds to a running total: NaN for a row that does not count or a value
    // that does not apply.
    double addend(const TNode& n, int32_t i) {
        if (i < 0 || i >= fRows.RowCount() || !fRows.CountsInRunningTotal(i)) return kNaN;
        return value(*n.a, i);
    }

    // The total of the rows shown down to row's place; "does not apply" until a first
    // value is added.
    double runningTotal(const TNode& n, int32_t row) {
        const int32_t count = fRows.RowCount();
        if (row < 0 || row >= count) return kNaN;
        std::vector<double>* kept = fRows.RunningTotals(&n);
        // Rows that keep no totals: kept for this evaluation, so that a total of totals
        // works each inner total out once and not once for every place above it.
        if (!kept) kept = &fOwnTotals[&n];
        double sum = kNaN;
        const auto add = [&sum](double v) {
            if (std::isfinite(v)) sum = std::isnan(sum) ? v : sum + v;
        };
        if (kept->empty()) {
            // Every row's total at once, by row. A reference back to the same total
            // while it is worked out (through a column whose formula is the same text)
            // starts its own count and cannot loop: a column never reaches itself.
            std::vector<double> fresh(static_cast<size_t>(count), kNaN);
            for (int32_t p = 0; p < count; ++p) {
                const int32_t r = fRows.RowAtPlace(p);
                if (r < 0 || r >= count) continue;
                add(addend(n, r));
                fresh[static_cast<size_t>(r)] = sum;
            }
            *kept = std::move(fresh);
        }
        return static_cast<size_t>(row) < kept->size() ? (*kept)[static_cast<size_t>(row)] : kNaN;
    }

    IFormulaRows& fRows;
    std::unordered_map<const TNode*, std::vector<double>> fOwnTotals;
};
}  // namespace

TVMFormula::~TVMFormula() = default;

std::unique_ptr<TVMFormula> TVMFormula::Parse(std::u16string_view text, std::string* error) {
    std::unique_ptr<TVMFormula> f(new TVMFormula());
    try {
        TParser p(text, f->fHeadings);
        f->fRoot = p.Whole();
    } catch (const EFormula& e) {
        if (error) *error = e.why;
        return nullptr;
    }
    if (error) error->clear();
    return f;
}

double TVMFormula::Evaluate(IFormulaRows& rows, int32_t row) const {
    if (!fRoot) return kMissingValue;
    TEvaluator e(rows);
    const double v = e.value(*fRoot, row);
    return std::isfinite(v) ? v : kMissingValue;
}
