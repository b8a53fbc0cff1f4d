/*
 * Checks the arithmetic that maps grid rows and columns to list entries and headings, the placing
 * of plot marks, and the reading of command messages and heading clicks. The layout is computed
 * from a list and its headings without a real grid. Positions that do not exist come back as -1,
 * and the tests pin this at both ends of the range. The sorting test depends on busy marks, on the
 * list and in the process, which must be cleared again before sorting is allowed.
 */
#include "shell/core/grid_layout.h"

#include <gtest/gtest.h>

#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "shell/core/grid_commands.h"
#include "wordlist_stuff/keyword_list.h"

namespace {
namespace C = Keyword_columns;

// A key-word list that shows an overall row above its entries once it has two rows.
class TListWithOverall : public TKeyWordList {
public:
    TListWithOverall()
        : TKeyWordList(nullptr, nullptr, My_types::CurrentSignature(kToolProminor)) {}
    // Worked out from the current count on each call, so the overall row appears with the second
    // word added.
    int32_t OverallCount(TGrid_alternatives) override { return Count() >= 2 ? 1 : 0; }
};

// Sets keyness equal to the frequency, and the reference frequency to half of it in whole numbers:
// 5 gives 2, and 1 gives 0.
void AddWords(TKeyWordList& l, std::initializer_list<std::pair<const char16_t*, int32_t>> rows) {
    for (const auto& [w, f] : rows) {
        TKeyword_entry_rec r;
        r.freq = f;
        r.ref_freq = f / 2;
        r.keyness = static_cast<float>(f);
        l.AddKeyword(r, w);
    }
}

TEST(GridLayout, RowsWithAnOverallRowAndExtraHeaderRows) {
    TListWithOverall list;
    AddWords(list, {{u"alpha", 5}, {u"beta", 3}, {u"gamma", 1}});
    // The last argument asks for one extra header row, which counts as fixed together with the
    // heading: 2 fixed + 1 overall + 3 entries = 6 rows.
    const TGridLayout l(&list, kGridKeyWords, 1);
    EXPECT_EQ(l.FixedRows(), 2);
    EXPECT_EQ(l.OverallRows(), 1);
    EXPECT_EQ(l.RowCount(), 6);  // heading, extra header, overall, three entries
    using K = TGridLayout::TRowKind;
    struct Case {
        int32_t row;
        K kind;
        int32_t data;
        int32_t entry;
    };
    // Data rows count from the overall row, entries from the row after it. Grid row 5 is data row
    // 5 - 2 = 3 and entry 3 - 1 = 2. The rows -1 and 6 lie just outside the grid.
    const Case cases[] = {
        {-1, K::None, -1, -1},  {0, K::Heading, -1, -1}, {1, K::ExtraHeader, -1, -1},
        {2, K::Overall, 0, -1}, {3, K::Entry, 1, 0},     {5, K::Entry, 3, 2},
        {6, K::None, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(l.KindOfRow(c.row), c.kind);
        EXPECT_EQ(l.DataRow(c.row), c.data);
        EXPECT_EQ(l.EntryOfRow(c.row), c.entry);
        // The way back is checked just for rows that hold an entry, since the other kinds share -1
        // and cannot be told apart by it.
        if (c.entry >= 0) {
            EXPECT_EQ(l.RowOfEntry(c.entry), c.row);
        }
    }
    EXPECT_EQ(l.RowOfEntry(-1), -1);
    EXPECT_EQ(l.RowOfEntry(3), -1);
    EXPECT_EQ(l.FrozenRows(), 1);
}

TEST(GridLayout, AnEmptyOrMissingListKeepsOneBlankRow) {
    TKeyWordList list(nullptr, nullptr, My_types::CurrentSignature(kToolProminor));
    const TGridLayout l(&list, kGridKeyWords);
    // One heading row and one blank row. The blank row exists in the grid but leads to no entry,
    // so callers must check for -1 before they use the result as an index.
    EXPECT_EQ(l.RowCount(), 2);
    EXPECT_EQ(l.EntryOfRow(1), -1);
    const TGridLayout none(nullptr, 0);
    EXPECT_EQ(none.ColumnCount(), 0);
    EXPECT_EQ(none.TrueColumn(0), -1);
    EXPECT_EQ(none.FixedColumns(), 0);
}

TEST(GridLayout, ColumnsFollowTheHeadingsInDisplayOrderWithHiddenOnes) {
    TKeyWordList list(nullptr, nullptr, My_types::CurrentSignature(kToolProminor));
    TGridHeaderList h = list.GridHeadings();
    ASSERT_GT(h.Count(), 3);
    // Show keyness before the word and hide the frequency column.
    const int32_t keynessAt = h.IndexOfTrueColumn(C::kKeyness);
    // Copied before the deletion, which removes it from the list it came from.
    TGridHeading keyness = h.Get(keynessAt);
    h.Delete(keynessAt);
    std::vector<TGridHeading> items(h.Items().begin(), h.Items().end());
    // Inserted at position 1, behind the first heading, so keyness takes grid column 1 and the
    // word moves to 2.
    items.insert(items.begin() + 1, keyness);
    TGridHeaderList reordered;
    for (TGridHeading& g : items) {
        // A hidden heading stays in the list. It still counts towards ColumnCount and keeps its
        // grid number, so the columns after it do not shift.
        if (g.true_column == C::kFreq) g.visible = false;
        reordered.Add(g);
    }
    list.SetGridHeadings(reordered);
    const TGridLayout l(&list, kGridKeyWords);
    EXPECT_EQ(l.ColumnCount(), reordered.Count());
    EXPECT_EQ(l.TrueColumn(1), C::kKeyness);
    EXPECT_EQ(l.GridColumnOfTrue(C::kKeyness), 1);
    EXPECT_EQ(l.GridColumnOfTrue(C::kWord), 2);
    EXPECT_EQ(l.GridColumnOfTrue(999), -1);
    EXPECT_TRUE(l.IsHidden(l.GridColumnOfTrue(C::kFreq)));
    EXPECT_FALSE(l.IsHidden(1));
    // A column that does not exist is reported as hidden, so a failed lookup giving -1 can be
    // passed on without a separate test.
    EXPECT_TRUE(l.IsHidden(-1));
    EXPECT_EQ(l.TrueColumn(l.ColumnCount()), -1);
}

TEST(GridPlot, MarksAreLaidAgainstThePlotWidthAndHitWhereDrawn) {
    TGrid_data_rec d;
    d.kind = TGridDatumKind::Plot;
    d.plot_marks = {0, 500, 1000};
    d.plot_width = 1000;
    // The marks are scaled to the last pixel, width - 1: for mark 500 of 1000 in 101 pixels, 500 *
    // 100 / 1000 = 50, and mark 1000 falls on pixel 100, still inside the cell.
    EXPECT_EQ(Grid_plot::PlotMarkX(d, 0, 101), 0);
    EXPECT_EQ(Grid_plot::PlotMarkX(d, 1, 101), 50);
    EXPECT_EQ(Grid_plot::PlotMarkX(d, 2, 101), 100);
    // A mark can be hit from a little beside it: 52 is two pixels from the mark at 50. 25 lies
    // midway between 0 and 50, too far from both, and gives -1.
    EXPECT_EQ(Grid_plot::PlotMarkAt(d, 101, 52), 1);
    EXPECT_EQ(Grid_plot::PlotMarkAt(d, 101, 25), -1);
    EXPECT_EQ(Grid_plot::PlotMarkAt(d, 101, 99), 2);
    TGrid_data_rec empty;
    EXPECT_EQ(Grid_plot::PlotMarkAt(empty, 100, 0), -1);
    EXPECT_EQ(Grid_plot::PlotMarkX(empty, 0, 100), 0);
}

TEST(GridCommands, TheMessageCarriesATagAboveFiveThousand) {
    struct Case {
        int64_t wParam;
        TGridAction action;
    };
    // The tag is wParam - 5000. 4999 is below the range and gives no action, while tags 12 and 40
    // do carry a command, but one the grid passes on to its host.
    const Case cases[] = {
        {4999, TGridAction::None},
        {5000 + 22, TGridAction::Copy},
        {5000 + 30, TGridAction::GrowRows},
        {5000 + 107, TGridAction::Repaint},
        {5000 + 195, TGridAction::FreezeTopRows},
        {5000 + 178, TGridAction::TypingModeEditing},
        {5000 + 12, TGridAction::Host},
        {5000 + 40, TGridAction::Host},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wParam);
        EXPECT_EQ(Grid_commands::ActionForCommand(c.wParam), c.action);
    }
    EXPECT_EQ(Grid_commands::TagOfCommand(5040), 40);
    EXPECT_EQ(Grid_commands::TagOfCommand(12), -1);
}

TEST(GridCommands, AHeadingSortsAndASecondClickTurnsTheOrderRound) {
    TKeyWordList list(nullptr, nullptr, My_types::CurrentSignature(kToolProminor));
    AddWords(list, {{u"beta", 3}, {u"alpha", 5}, {u"gamma", 1}});
    ASSERT_TRUE(Grid_commands::SortFromHeading(&list, C::kWord));
    const auto words = [&] {
        std::u16string s;
        for (int32_t i = 0; i < list.Count(); ++i) s += list.GetKWAsString(i) + u" ";
        return s;
    };
    const std::u16string first = words();
    ASSERT_TRUE(Grid_commands::SortFromHeading(&list, C::kWord));
    const std::u16string second = words();
    EXPECT_NE(first, second);
    // Which direction the first click gives is left open. The two orders must differ, and one of
    // them must be the alphabetical one.
    EXPECT_TRUE(first == u"alpha beta gamma " || second == u"alpha beta gamma ");
    // A busy list refuses to sort even though the process is idle. The next step swaps the two
    // marks, so each is seen to be enough on its own, and the order must be unchanged after both.
    list.busy_state = 3;
    EXPECT_FALSE(Grid_commands::SortFromHeading(&list, C::kFreq));
    EXPECT_EQ(words(), second);
    list.busy_state = 0;
    My_types_mini::global_busy = true;
    EXPECT_FALSE(Grid_commands::SortFromHeading(&list, C::kFreq));
    EXPECT_FALSE(Grid_commands::Resort(&list));
    My_types_mini::global_busy = false;
    EXPECT_EQ(words(), second);
    EXPECT_TRUE(Grid_commands::Resort(&list));
    EXPECT_EQ(words(), second);  // the same levels give the same order
    EXPECT_FALSE(Grid_commands::SortFromHeading(nullptr, C::kWord));
    EXPECT_FALSE(Grid_commands::SortFromHeading(&list, -1));
}

}  // namespace
