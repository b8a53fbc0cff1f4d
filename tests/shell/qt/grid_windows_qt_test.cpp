/*
 * Runs the grid's own operations through a real event host and checks their effect on a key-word
 * list, then feeds plot details to the lemma shower window. In the first test mouse and key events
 * go to the grid, the host changes the list, and the list_changed port collects the notifications.
 * The second test reads the resulting table back cell by cell, before and after sorting.
 */
#include "shell/qt/grid_windows_qt.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include "platform/qt/qt_strings.h"
#include "platform/runtime/general_plotlist.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/window_ports.h"
#include "shell/core/grid_event_handlers.h"
#include "shell/qt/list_grid_model.h"
#include "shell/qt/vm_grid.h"
#include "support/scratch.h"
#include "wordlist_stuff/keyword_list.h"

namespace {
namespace C = Keyword_columns;

// Words run from w100 upwards, so up to 900 entries have the same length and their text order
// equals their numeric order.
void Fill(TKeyWordList& l, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        TKeyword_entry_rec r;
        r.freq = 10 + i;
        r.ref_freq = 1;
        std::u16string w = u"w";
        for (char c : std::to_string(100 + i)) w.push_back(static_cast<char16_t>(c));
        l.AddKeyword(r, w);
    }
}

// A cell without an item reads as an empty string, so a missing cell fails a comparison instead of
// crashing.
QString Cell(const QTableWidget& t, int r, int c) {
    const QTableWidgetItem* i = t.item(r, c);
    return i ? i->text() : QString();
}
}  // namespace

TEST(GridWindowsQt, TheGridOperationsRunOnAGridThroughTheEventHost) {
    TEnvironmentGuard env;
    TKeyWordList list(nullptr, nullptr, My_types::CurrentSignature(kToolProminor));
    Fill(list, 8);
    TVM_Grid grid(kListTypeKeyWords, kGridKeyWords);
    std::vector<uint32_t> changes;
    TGridEventPorts ports;
    ports.list_changed = [&](uint32_t bits) { changes.push_back(bits); };
    TGridEventHandlers host(ports);
    grid.SetGridHost(&host);
    grid.resize(700, 400);
    grid.SetList(&list);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_EQ(grid.ViewFixedRows(), 1);
    // Eight entries and the heading row.
    EXPECT_EQ(grid.ViewRowCount(), 9);

    // A row dragged onto another row's word joins under it.
    const int col = grid.Layout().GridColumnOfTrue(C::kWord);
    // Model rows count from 0 without the heading, so this is entry 1 and the target below is
    // entry 4.
    const QPoint from = grid.visualRect(grid.Model().index(1, col)).center();
    const QPoint to = grid.visualRect(grid.Model().index(4, col)).center();
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, from);
    // The button that caused a move is none, while the left one is given as held, which is what
    // marks the move as a drag.
    QMouseEvent move(QEvent::MouseMove, to, grid.viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &move);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, to);
    EXPECT_TRUE(list.GetHasJoined(4));
    EXPECT_TRUE(list.GetJoinedElsewhere(1));
    EXPECT_EQ(grid.ViewDraggedRow(), -1);

    // "set categories": a key sets the category and the grid moves down.
    grid.SetTypingMode(TGridTypingMode::SetCategories);
    // Grid row 3 is entry 2, because the heading is grid row 0.
    grid.GoToCell(3, col);
    QTest::keyClick(&grid, Qt::Key_X);
    EXPECT_EQ(list.GetACategoryString(2, C::kSet), u"x");
    EXPECT_EQ(grid.CurrentGridRow(), 4);

    // The grid command "Delete" (tag 12) deletes the selected rows.
    grid.GoToCell(6, col);
    EXPECT_TRUE(grid.HandleGridCommand(5000 + 12));
    EXPECT_TRUE(list.GetDeleted(5));
    EXPECT_EQ(grid.CurrentGridRow(), 7);
    // Three edits were made, the join, the category and the deletion, and three notifications are
    // expected in total.
    EXPECT_EQ(changes.size(), 3u);
}

TEST(GridWindowsQt, TheLemmaShowerHoldsTheDetailLinesAndSortsBelowTheTopLine) {
    TMemoryClipboard clipboard;
    QWidget parent;
    TQtGridWindows windows(&parent, &clipboard);
    // A text of 100 words in 2 sections: 10 and 45 fall in the first half, 80 in the second.
    TGeneralPlotDataList hits(100, 2);
    for (int32_t p : {80, 10, 45}) hits.Add(p);
    windows.ShowLemmaShower(Grid_operations::PlotDetailsText(100, u"cat", hits, 2));
    TFormLemmaShower* shower = windows.LemmaShower();
    ASSERT_NE(shower, nullptr);
    EXPECT_TRUE(shower->isVisible());
    EXPECT_EQ(shower->windowTitle(), "Plot details: cat");
    const QTableWidget& t = *shower->Table();
    // The total, two section lines and three hits.
    ASSERT_EQ(t.rowCount(), 6);
    EXPECT_EQ(t.horizontalHeaderItem(0)->text(), "Plot positions");
    EXPECT_EQ(Cell(t, 0, 0), "Total");
    EXPECT_EQ(Cell(t, 0, 1), "3");
    EXPECT_EQ(Cell(t, 1, 2), "2");  // section 1: 10 and 45
    EXPECT_EQ(Cell(t, 2, 2), "1");
    // Hits are listed in the order they were added, so 80 comes before 10 until the table is
    // sorted.
    EXPECT_EQ(Cell(t, 3, 0), "word 80");
    EXPECT_EQ(Cell(t, 3, 2), "80.00%");

    shower->SortOn(2);  // the percentages, ascending; the total stays on top
    EXPECT_EQ(Cell(t, 0, 0), "Total");
    EXPECT_EQ(Cell(t, 5, 0), "word 80");
    // A second sort on the same column reverses its direction.
    shower->SortOn(2);  // descending
    EXPECT_EQ(Cell(t, 1, 0), "word 80");

    shower->CopyAll();
    const QString copied = ToQ(clipboard.Text());
    EXPECT_TRUE(copied.startsWith("Plot positions\tGaps\t%\nTotal\t3"));
}
