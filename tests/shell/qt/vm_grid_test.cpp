/*
 * Tests the grid widget and its image renderer with key-word lists that count, fail or draw plots.
 * A list supplies cells through DrawgridDataRec, the grid asks for them as it paints, and a
 * recording host notes what the grid reports back. Three numberings meet here: grid rows include
 * the heading as row 0, model rows start below it, and entries also leave out an overall row. The
 * cell counter serves to show that the work depends on the visible rows, not on the size of the
 * list.
 */
#include "shell/qt/vm_grid.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/qt/qt_message_port.h"
#include "platform/qt/qt_strings.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/window_ports.h"
#include "shell/qt/grid_render.h"
#include "shell/qt/list_grid_model.h"
#include "shell/qt/page_controls.h"
#include "support/scratch.h"
#include "wordlist_stuff/keyword_list.h"

namespace {
namespace C = Keyword_columns;

// A key-word list that counts the cells it fills and can show an overall row.
class TCountingList : public TKeyWordList {
public:
    explicit TCountingList(bool overall = false)
        : TKeyWordList(nullptr, nullptr, My_types::CurrentSignature(kToolProminor)),
          fOverall(overall) {}
    // Counts the request before anything else, then answers row 0 with the overall text if there
    // is one. The other rows are moved back by the overall row, so row 4 of the list on show is
    // entry 3.
    TGrid_data_rec DrawgridDataRec(int32_t col, int32_t row) override {
        ++cells;
        if (fOverall && row == 0) {
            TGrid_data_rec d;
            d.kind = TGridDatumKind::Text;
            d.word = u"Overall";
            return d;
        }
        return TKeyWordList::DrawgridDataRec(col, row - OverallCount(kGridKeyWords));
    }
    // A list with fewer than two entries has no overall row.
    int32_t OverallCount(TGrid_alternatives) override { return fOverall && Count() >= 2 ? 1 : 0; }
    int64_t cells = 0;

private:
    bool fOverall;
};

// Gives w0, w1 and so on without padding, so text order differs from numeric order: w10 sorts
// before w2.
std::u16string WordOf(int32_t i) {
    std::u16string w = u"w";
    for (char c : std::to_string(i)) w.push_back(static_cast<char16_t>(c));
    return w;
}

// Spreads the frequencies over 10 to 1009 so that they do not follow the entry order: entry 1 gets
// 10 + 919 = 929 and entry 2 gets 10 + 838 = 848. They repeat after 1000 entries. The product fits
// 32 bits for entry numbers up to 271181, well above the 100000 used here. Keyness and BIC equal
// the frequency.
void Fill(TKeyWordList& l, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        TKeyword_entry_rec r;
        r.freq = 10 + (i * 7919) % 1000;
        r.ref_freq = 1 + i % 50;
        r.keyness = static_cast<float>(r.freq);
        r.BIC = r.keyness;
        r.n_texts = 1;
        l.AddKeyword(r, WordOf(i));
    }
}

// Stands in for the window that owns a grid: it writes down what it is told and changes nothing in
// the list. A test can therefore tell what the grid did by itself from what it left to the host.
class TRecordingHost : public IGridHost {
public:
    // Stored as row, then column, the reverse of the argument order.
    void GridCellSelected(IVMGrid*, int32_t c, int32_t r) override { selected = {r, c}; }
    bool GridHeadingClicked(IVMGrid*, int32_t trueCol) override {
        headings.push_back(trueCol);
        // With false the host reports that it did not sort.
        return false;
    }
    void GridKeyTyped(IVMGrid*, int32_t entry, char16_t key, TGridTypingMode mode) override {
        keys.push_back({entry, key, mode});
    }
    bool GridCellEdited(IVMGrid*, int32_t trueCol, int32_t entry,
                        const std::u16string& t) override {
        edits.push_back({trueCol, entry, t});
        return true;
    }
    // The target comes first and the dragged row second, so moving 1 onto 4 is noted as {4, 1}.
    void GridRowDropped(IVMGrid*, int32_t target, int32_t dragged) override {
        drops.push_back({target, dragged});
    }
    void GridPlotMarkClicked(IVMGrid*, int32_t row, int32_t mark) override {
        marks.push_back({row, mark});
    }
    void GridCommand(IVMGrid*, int32_t tag) override { commands.push_back(tag); }

    struct Key {
        int32_t entry;
        char16_t key;
        TGridTypingMode mode;
    };
    struct Edit {
        int32_t col;
        int32_t entry;
        std::u16string text;
    };
    // -1 stands for no selection reported yet.
    std::pair<int32_t, int32_t> selected{-1, -1};
    std::vector<int32_t> headings, commands;
    std::vector<Key> keys;
    std::vector<Edit> edits;
    std::vector<std::pair<int32_t, int32_t>> drops, marks;
};

// Reads the display text by way of the model, so it works for rows scrolled out of sight. The
// column is given by its fixed number in the list and is translated to where the layout has put
// it.
QString Cell(const TVM_Grid& g, int32_t gridRow, int32_t trueCol) {
    const QModelIndex i =
        g.Model().index(g.Model().ModelRowOfGridRow(gridRow), g.Layout().GridColumnOfTrue(trueCol));
    return g.Model().data(i).toString();
}

TEST(VMGrid, AHundredThousandRowsShowAndScrollAtTheCostOfTheVisibleCells) {
    TCountingList list;
    Fill(list, 100000);
    TVM_Grid grid(kListTypeKeyWords, kGridKeyWords);
    grid.resize(900, 600);
    grid.SetList(&list);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();
    EXPECT_EQ(grid.Model().rowCount(), 100000);
    const int64_t cellsShown = list.cells;
    EXPECT_GT(cellsShown, 0);
    // A full pass over 100000 rows would cost at least 100000 requests, so this bound fails at
    // once if hidden rows are fetched.
    EXPECT_LT(cellsShown, 2000);

    // Entry 99999 sits on grid row 100000, below the heading.
    grid.GoToCell(grid.Layout().RowOfEntry(99999), 1);
    QApplication::processEvents();
    grid.viewport()->repaint();
    // The jump may cost about two more screens. If 400 cells were needed at first, the total may
    // reach 1699.
    EXPECT_LT(list.cells, 3 * cellsShown + 500);
    EXPECT_EQ(Cell(grid, grid.Layout().RowOfEntry(99999), C::kWord), QStringLiteral("w99999"));
    EXPECT_EQ(grid.CurrentGridRow(), 100000);
}

TEST(VMGrid, AHeadingClickSortsTheListAndTheGridFollows) {
    TCountingList list;
    Fill(list, 50);
    TVM_Grid grid(kListTypeKeyWords, kGridKeyWords);
    grid.resize(700, 400);
    grid.SetList(&list);
    grid.show();
    const int wordSection = grid.Layout().GridColumnOfTrue(C::kWord);
    // Clicks five pixels inside the section's left edge, at half height. The event goes to the
    // header's viewport, which is the widget that receives the mouse.
    const auto clickHeading = [&](int section) {
        QHeaderView* h = grid.horizontalHeader();
        const QPoint at(h->sectionViewportPosition(section) + 5, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    };
    clickHeading(wordSection);
    const QString first = Cell(grid, 1, C::kWord);
    clickHeading(wordSection);
    const QString again = Cell(grid, 1, C::kWord);
    EXPECT_NE(first, again);
    // w0 is the smallest of the words, so it is on top in one of the two directions; the test
    // leaves open which comes first.
    EXPECT_TRUE(first == QStringLiteral("w0") || again == QStringLiteral("w0"));
    // The list itself was reordered, not just the view of it.
    EXPECT_EQ(ToQ(list.GetKWAsString(0)), again);

    // With a host, the host decides; it did not sort here.
    TRecordingHost host;
    grid.SetHost(&host);
    // A third click would have turned the order round again had the grid sorted by itself.
    clickHeading(wordSection);
    EXPECT_EQ(host.headings, std::vector<int32_t>{C::kWord});
    EXPECT_EQ(Cell(grid, 1, C::kWord), again);
}

TEST(VMGrid, TheOverallRowStaysOnTopAndIsNoEntry) {
    TCountingList list(true);
    Fill(list, 300);
    TVM_Grid grid(kListTypeKeyWords, kGridKeyWords);
    grid.resize(700, 400);
    grid.SetList(&list);
    grid.show();
    QApplication::processEvents();
    EXPECT_EQ(Cell(grid, 1, C::kWord), QStringLiteral("Overall"));
    EXPECT_EQ(Cell(grid, 2, C::kWord), QStringLiteral("w0"));
    ASSERT_NE(grid.FrozenView(), nullptr);
    EXPECT_TRUE(grid.FrozenView()->isVisible());
    // The frozen view covers the overall row exactly, which is model row 0.
    EXPECT_EQ(grid.FrozenView()->height(), grid.rowHeight(0));

    grid.selectRow(grid.Model().ModelRowOfGridRow(1));
    // The overall row can be selected but yields no entry.
    EXPECT_TRUE(grid.SelectedEntries().empty());
    grid.selectRow(grid.Model().ModelRowOfGridRow(5));
    // Grid row 5 less the heading and the overall row is entry 3.
    EXPECT_EQ(grid.SelectedEntries(), std::vector<int32_t>{3});
    // Moving down to a row keeps it out from under the frozen row.
    grid.GoToCell(200, 1);
    // Coming back from row 200, the target is scrolled in from above, where the frozen row lies
    // over the viewport.
    grid.GoToCell(150, 1);
    const QRect r = grid.visualRect(grid.currentIndex());
    EXPECT_GE(r.top(), grid.FrozenView()->height());
    // So does moving up with the keyboard.
    grid.setFocus();
    for (int i = 0; i < 30; ++i) QTest::keyClick(&grid, Qt::Key_Up);
    // 30 steps up from row 150.
    EXPECT_EQ(grid.CurrentGridRow(), 120);
    EXPECT_GE(grid.visualRect(grid.currentIndex()).top(), grid.FrozenView()->height());

    // A taller overall row keeps the frozen rows' height in step.
    grid.GoToCell(1, 1);
    // Command 199 grows the current row alone, here the overall row.
    EXPECT_TRUE(grid.HandleGridCommand(5000 + 199));
    EXPECT_GT(grid.rowHeight(0), grid.rowHeight(1));
    EXPECT_EQ(grid.FrozenView()->height(), grid.rowHeight(0));

    EXPECT_TRUE(grid.HandleGridCommand(5000 + 195));  // unfreeze
    EXPECT_FALSE(grid.FrozenView()->isVisible());
}

TEST(VMGrid, CommandsTypingAndEditing) {
    TCountingList list;
    Fill(list, 20);
    TVM_Grid grid(kListTypeKeyWords, kGridKeyWords);
    TRecordingHost host;
    TMemoryClipboard clipboard;
    grid.SetHost(&host);
    grid.SetClipboard(&clipboard);
    grid.resize(700, 400);
    grid.SetList(&list);
    grid.show();

    const int h1 = grid.verticalHeader()->defaultSectionSize();
    // Commands arrive as 5000 plus the tag; further down the bare 24 is refused.
    EXPECT_TRUE(grid.HandleGridCommand(5000 + 30));  // grow
    EXPECT_EQ(grid.LinesPerRow(), 2);
    EXPECT_GT(grid.verticalHeader()->defaultSectionSize(), h1);
    grid.HandleGridCommand(5000 + 31);
    // The second shrink has nothing left to take: one line per row is the least.
    grid.HandleGridCommand(5000 + 31);
    EXPECT_EQ(grid.LinesPerRow(), 1);
    // True means the command was accepted, even though the grid passes this one on and deletes
    // nothing itself.
    EXPECT_TRUE(grid.HandleGridCommand(5000 + 12));  // delete: the window's
    EXPECT_EQ(host.commands, std::vector<int32_t>{12});
    EXPECT_FALSE(grid.HandleGridCommand(24));
    // The same through a posted message 6024.
    {
        TQtMessagePort port;
        grid.ListenTo(&port);
        port.Post({grid.Handle(), kGridCommandMessage, 5000 + 30, 0});
        // A message with another number must be ignored. If it were taken as a command too, the
        // rows would be three lines high.
        port.Post({grid.Handle(), kGridCommandMessage + 1, 5000 + 30, 0});
        // Posted messages wait in the queue until events are processed.
        QApplication::processEvents();
        EXPECT_EQ(grid.LinesPerRow(), 2);
        grid.HandleGridCommand(5000 + 31);
        // The grid has to let go of the port before the block ends and destroys it.
        grid.ListenTo(nullptr);
    }

    grid.GoToCell(3, grid.Layout().GridColumnOfTrue(C::kWord));
    // Grid row 3, with the word column as grid column 1.
    EXPECT_EQ(host.selected, (std::pair<int32_t, int32_t>{3, 1}));
    grid.HandleGridCommand(5000 + 22);
    // Command 22 copies the current row; grid row 3 is entry 2, whose word is w2.
    EXPECT_TRUE(clipboard.Text().find(u"w2") != std::u16string::npos);

    grid.setFocus();
    QTest::keyClicks(&grid, "a");
    // Command 177 switches typing to setting categories, so the second key carries that mode,
    // while the first was typed before the switch.
    grid.HandleGridCommand(5000 + 177);
    QTest::keyClicks(&grid, "b");
    ASSERT_EQ(host.keys.size(), 2u);
    EXPECT_EQ(host.keys[0].entry, 2);
    EXPECT_EQ(host.keys[0].key, u'a');
    EXPECT_EQ(host.keys[1].mode, TGridTypingMode::SetCategories);

    // Editing: the word column of an entry is editable; the host stores the text.
    const QModelIndex word = grid.Model().index(2, grid.Layout().GridColumnOfTrue(C::kWord));
    EXPECT_FALSE(grid.Model().flags(word) & Qt::ItemIsEditable);
    // Command 178 makes the word cell editable; before it the flag is off.
    grid.HandleGridCommand(5000 + 178);
    EXPECT_TRUE(grid.Model().flags(word) & Qt::ItemIsEditable);
    // The edit goes to the host, which answers true, and that answer becomes the result here.
    EXPECT_TRUE(grid.Model().setData(word, QStringLiteral("new")));
    ASSERT_EQ(host.edits.size(), 1u);
    EXPECT_EQ(host.edits[0].entry, 2);
    EXPECT_EQ(host.edits[0].text, u"new");
}

TEST(VMGrid, ARowDraggedOntoAnotherWordIsHandedToTheHost) {
    TCountingList list;
    Fill(list, 20);
    TVM_Grid grid(kListTypeKeyWords, kGridKeyWords);
    TRecordingHost host;
    grid.SetHost(&host);
    grid.resize(700, 400);
    grid.SetList(&list);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const int col = grid.Layout().GridColumnOfTrue(C::kWord);
    const QPoint from = grid.visualRect(grid.Model().index(1, col)).center();
    const QPoint to = grid.visualRect(grid.Model().index(4, col)).center();
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, from);
    // A first short move takes the pointer away from the press point before the jump to the target
    // row.
    QTest::mouseMove(grid.viewport(), from + QPoint(0, 20));
    QMouseEvent move(QEvent::MouseMove, to, grid.viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &move);
    // The dragged entry is known while the button is down and goes back to -1 after the release.
    EXPECT_EQ(grid.DraggedEntry(), 1);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(host.drops, (std::vector<std::pair<int32_t, int32_t>>{{4, 1}}));
    EXPECT_EQ(grid.DraggedEntry(), -1);
}

TEST(VMGrid, PagesOfATabWidgetRegisterTheirGrids) {
    QTabWidget tabs;
    auto* page1 = new QWidget;
    // The grid sits in a panel inside the page, so the search for grids has to go deeper than the
    // page's direct children.
    auto* panel = new QWidget(page1);
    auto* kw = new TVM_Grid(kListTypeKeyWords, kGridKeyWords, panel);
    auto* page2 = new QWidget;
    new QLabel(QStringLiteral("nothing"), page2);
    // addTab makes the pages children of the tab widget, which deletes them together with the
    // grid.
    tabs.addTab(page1, QStringLiteral("KWs"));
    tabs.addTab(page2, QStringLiteral("empty"));
    TQtPager pager(&tabs);
    TPageSetupContext c;
    c.pager = &pager;
    TOneToolWindowList pages;
    pages.SetUpToolWindowPages(c);
    // A page without a grid is registered as well, and pages are numbered from 1.
    ASSERT_EQ(pages.Count(), 2);
    EXPECT_EQ(pages.GridAt(1), kw);
    EXPECT_EQ(pages.PageIndexAt(1), 1);
    TCountingList list;
    Fill(list, 5);
    // The list is given to the page; after the page is made current, its grid shows that list.
    pages.SetListAt(1, &list);
    EXPECT_EQ(pages.SetCurrentGridToTab(1), TTool_window_type::tw_grid);
    EXPECT_EQ(kw->List(), &list);
    // Page 2 has no grid to make current, and the result says so.
    EXPECT_EQ(pages.SetCurrentGridToTab(2), TTool_window_type::tw_mainscreen);
}

}  // namespace

namespace {
TEST(GridRender, DrawsTheHeadingAndTheRowsAskedForWithTheScreensPainter) {
    TCountingList list;
    Fill(list, 1000);
    // Entry 1 is grid row 2, so its word belongs in the third band of the image, after the heading
    // and entry 0.
    list.SetDeleted(1, true);
    TVM_Grid grid(kListTypeKeyWords, kGridKeyWords);
    grid.resize(700, 400);
    grid.SetList(&list);
    const int hidden = grid.Layout().GridColumnOfTrue(C::kFreq);
    TGridHeaderList h = list.GridHeadings();
    h.Get(hidden).visible = false;
    // The headings are edited in a local list and handed back, and Reload then makes the grid take
    // up the hidden column.
    list.SetGridHeadings(h);
    grid.Reload();
    int width = 0;
    for (int32_t c = 0; c < grid.Layout().ColumnCount(); ++c) {
        if (c != hidden) width += grid.columnWidth(c);
    }
    const int rowH = grid.verticalHeader()->defaultSectionSize();
    const int64_t before = list.cells;
    const QImage image = Grid_render::RowsImage(grid, 1, 3);
    // The heading and three rows, as wide as the visible columns together.
    EXPECT_EQ(image.size(), QSize(width, 4 * rowH));
    const int64_t shownColumns = grid.Layout().ColumnCount() - 1;
    // The hidden column must not be fetched, so three rows may cost three times one column less
    // than the layout has.
    EXPECT_LE(list.cells - before, 3 * shownColumns);  // only the rows drawn
    // The deleted row's word is drawn in the deleted colour, the others not.
    const auto hasInk = [&](int row, const QColor& ink) {
        const int x0 = grid.columnWidth(0);
        for (int y = row * rowH; y < (row + 1) * rowH; ++y) {
            for (int x = x0; x < x0 + grid.columnWidth(1); ++x) {
                if (image.pixelColor(x, y) == ink) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasInk(2, grid.Look().deleted));
    EXPECT_FALSE(hasInk(1, grid.Look().deleted));
    // Past the end only the rows that exist are drawn.
    QImage tail(10, 10, QImage::Format_RGB32);
    QPainter p(&tail);
    // With 1000 entries the last grid row is 1000, so of the five rows asked for from 999 two
    // exist.
    EXPECT_EQ(Grid_render::RenderRows(p, grid, 999, 5), 2);
    EXPECT_EQ(Grid_render::RenderRows(p, grid, 5000, 5), 0);
}
}  // namespace

namespace {
// Key words whose BIC column is drawn as a plot with marks at 0, 50 and 100 of 100.
class TPlotList : public TCountingList {
public:
    // Marks are given on a scale of 0 to plot_width, not in pixels; the painter has to scale them
    // to the column.
    TGrid_data_rec DrawgridDataRec(int32_t col, int32_t row) override {
        if (col != C::kBIC) return TCountingList::DrawgridDataRec(col, row);
        TGrid_data_rec d;
        d.kind = TGridDatumKind::Plot;
        d.plot_marks = {0, 50, 100};
        d.plot_width = 100;
        return d;
    }
};

TEST(VMGrid, AClickOnAPlotMarkNamesTheMarkDrawnThere) {
    TPlotList list;
    Fill(list, 10);
    TVM_Grid grid(kListTypeKeyWords, kGridKeyWords);
    TRecordingHost host;
    grid.SetHost(&host);
    grid.resize(900, 400);
    grid.SetList(&list);
    const int col = grid.Layout().GridColumnOfTrue(C::kBIC);
    // Two pixels on either side are margin, which leaves 200. Mark 50 of 100 then falls on 50 *
    // 199 / 100 = 99, rounded down.
    grid.setColumnWidth(col, 204);  // marks at 0, 99 and 199 of the 200 inner pixels
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const QRect cell = grid.visualRect(grid.Model().index(3, col));
    const auto clickAt = [&](int x) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + x, cell.center().y()));
    };
    // The 2 skips the margin. Pixel 101 is two off the mark at 99, which is near enough to hit it.
    clickAt(2 + 101);
    clickAt(2 + 50);  // between marks: nothing
    // One pixel short of the last mark at 199.
    clickAt(2 + 198);
    // Row 3 with marks 1 and 2, counted from 0; the click at 50 left no record.
    EXPECT_EQ(host.marks, (std::vector<std::pair<int32_t, int32_t>>{{3, 1}, {3, 2}}));
    // The painter put the middle mark where the click found it.
    const QImage shot = grid.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(cell.left() + 2 + 99, cell.center().y()), grid.Look().plot_mark);
    EXPECT_NE(shot.pixelColor(cell.left() + 2 + 50, cell.center().y()), grid.Look().plot_mark);
}
}  // namespace

namespace {
class TFailingList : public TCountingList {
public:
    // Throws for the whole of row 2, whichever column is asked for, so several cells fail in one
    // painting.
    TGrid_data_rec DrawgridDataRec(int32_t col, int32_t row) override {
        if (row == 2) throw std::runtime_error("row 2 is damaged");
        return TCountingList::DrawgridDataRec(col, row);
    }
};

TEST(VMGrid, AFailingCellIsBlankAndReportedOnceAfterPainting) {
    TEnvironmentGuard env;
    TFailingList list;
    Fill(list, 10);
    TVM_Grid grid(kListTypeKeyWords, kGridKeyWords);
    grid.resize(700, 400);
    grid.SetList(&list);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // repaint() paints at once, without going through the event loop.
    grid.viewport()->repaint();
    EXPECT_TRUE(env.dialogs.asked.empty()) << "no dialog from inside a paint";
    // The report waits for the event loop, and the several failed cells of the row give one dialog
    // between them.
    QApplication::processEvents();
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_EQ(env.dialogs.asked[0].text, u"grid cell: row 2 is damaged");
    EXPECT_EQ(Cell(grid, 3, C::kWord), QString());
    // The row after the damaged one is drawn as usual: grid row 4 is entry 3.
    EXPECT_EQ(Cell(grid, 4, C::kWord), QStringLiteral("w3"));
    grid.Repaint();
    grid.viewport()->repaint();
    QApplication::processEvents();
    // Painting the same damage again adds no second dialog.
    EXPECT_EQ(env.dialogs.asked.size(), 1u);
}
}  // namespace

namespace {
// Key words whose BIC heading carries a ruler of four divisions, the second chosen.
class TRulerList : public TCountingList {
public:
    // Changes the heading of the BIC column alone. Segments count from 0, so 1 chooses the second
    // of the four.
    TGrid_data_rec GetTopRowDataRec(int32_t col) override {
        TGrid_data_rec d = TCountingList::GetTopRowDataRec(col);
        if (col == C::kBIC) {
            d.plot_divisions = 4;
            d.chosen_segments = {1, -1, -1, -1, -1};
        }
        return d;
    }
};

TEST(GridRender, APlotHeadingDrawsItsRuler) {
    TRulerList list;
    Fill(list, 3);
    TVM_Grid grid(kListTypeKeyWords, kGridKeyWords);
    grid.SetList(&list);
    const int col = grid.Layout().GridColumnOfTrue(C::kBIC);
    // Two margin pixels on either side leave 101, so the ticks stand at 0, 25, 50, 75 and 100.
    grid.setColumnWidth(col, 105);  // ticks every 25 of the 101 inner pixels
    const QImage image = Grid_render::RowsImage(grid, 1, 1);
    // Adds up the columns before this one to find where it starts in the image.
    int left = 0;
    for (int c = 0; c < col; ++c) left += grid.columnWidth(c);
    // The heading is the first band of the image, so its foot is measured from one row height.
    const int bottom = grid.verticalHeader()->defaultSectionSize() - 3;
    const QColor ink = grid.Look().plot_mark;
    for (int k = 0; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(image.pixelColor(left + 2 + 25 * k, bottom - 2), ink);
    }
    // Pixel 12 lies between the ticks at 0 and 25, where the background shows.
    EXPECT_NE(image.pixelColor(left + 2 + 12, bottom - 2), ink);
    EXPECT_EQ(image.pixelColor(left + 2 + 37, bottom - 1), ink);  // the chosen segment
    // The chosen segment runs from 25 to 50, with 37 near its middle; 62 is in the next one, which
    // stays unmarked.
    EXPECT_NE(image.pixelColor(left + 2 + 62, bottom - 1), ink);
}
}  // namespace
