/*
 * Shows a word list as a table view and turns keys, clicks, drags and posted commands into calls
 * to the host or changes of the list. Three row numberings meet here: model rows, which Qt uses;
 * grid rows, where row 0 is the heading; and entries of the list, negative for rows without one.
 * fModel converts between the first two and Layout() between the last two. Frozen top rows are a
 * second table, fFrozen, laid over the viewport with the same model and delegate. After the model
 * is reread, applyLayout() must run to bring column hiding and the overlay into line.
 */
#include "shell/qt/vm_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <set>

#include "foundation/lists/lemma_match_capable_list.h"
#include "platform/list_framework/vm_base_data_class.h"
#include "platform/qt/qt_message_port.h"
#include "platform/qt/qt_strings.h"
#include "platform/runtime/guarded_call.h"
#include "platform/runtime/window_ports.h"
#include "shell/qt/list_grid_model.h"

namespace {
// Grid ids: a range of their own above the forms' ids.
TWindowId nextGridId() {
    static TWindowId next = 0x10000000;
    return ++next;
}

QColor fromRgb(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
}  // namespace

// Draws every cell through the shared cell painter.
class TVM_Grid::TDelegate : public QStyledItemDelegate {
public:
    explicit TDelegate(TVM_Grid* grid) : QStyledItemDelegate(grid), fGrid(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const TListGridModel& m = fGrid->Model();
        const int32_t gridRow = m.GridRowOfModelRow(index.row());
        const int32_t gridCol = index.column();
        const TGridLayout& l = m.Layout();
        // Fixed cells are drawn unselected even when Qt marks their row as selected.
        const bool fixed = gridRow < l.FixedRows() || gridCol < l.FixedColumns();
        const bool selected = (option.state & QStyle::State_Selected) && !fixed;
        TGridCellLook look = fGrid->Look();
        if (const TVMBaseDataClass* list = m.List()) {
            // Headings are kept by true column, not by the column shown, hence the conversion
            // before the lookup.
            if (const TGridHeading* h = list->GridHeadings().OfTrueColumn(l.TrueColumn(gridCol)))
                look.alignment = h->alignment;
        }
        // An overall row borrows the background of fixed cells but is not fixed itself, so a
        // selection still shows on it.
        if (l.KindOfRow(gridRow) == TGridLayout::TRowKind::Overall)
            look.background = look.fixed_background;
        Grid_cell_painter::Paint(*p, option.rect, m.Datum(gridRow, gridCol), look, fixed, selected);
    }

private:
    TVM_Grid* fGrid;
};

// The heading row: plain captions as the style draws them; a heading with a ruler
// through the cell painter.
class TVM_Grid::THeading : public QHeaderView {
public:
    explicit THeading(TVM_Grid* grid) : QHeaderView(Qt::Horizontal, grid), fGrid(grid) {}

protected:
    void paintSection(QPainter* p, const QRect& rect, int section) const override {
        // Grid row 0 is the heading, which the model rows leave out; its datum is read directly.
        const TGrid_data_rec& d = fGrid->Model().Datum(0, section);
        if (d.plot_divisions <= 0) return QHeaderView::paintSection(p, rect, section);
        Grid_cell_painter::Paint(*p, rect, d, fGrid->Look(), true, false);
    }

private:
    TVM_Grid* fGrid;
};

TVM_Grid::TVM_Grid(TVelmorianList listType, TGrid_alternatives kind, QWidget* parent)
    : QTableView(parent),
      fListType(listType),
      fKind(kind),
      fModel(std::make_unique<TListGridModel>()),
      fDelegate(new TDelegate(this)),
      fId(nextGridId()) {
    // The header is replaced before it is configured and connected, since those settings belong to
    // the header object and would be lost with the old one.
    setHorizontalHeader(new THeading(this));
    setModel(fModel.get());
    setItemDelegate(fDelegate);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { Vm_guard::Guarded("sorting", [&] { headingClicked(s); }); });
    fModel->onCellEdited = [this](int32_t trueCol, int32_t entry, const std::u16string& text) {
        // Stays false without a host or when the host's call fails, so the model is told that
        // nothing was stored.
        bool stored = false;
        Vm_guard::Guarded("editing", [&] {
            stored = fHost && fHost->GridCellEdited(this, trueCol, entry, text);
        });
        return stored;
    };
    SetLinesPerRow(1);
    SetComponentStyle(My_tmsstylebase::Global_TMSStyle);
}

// The port goes first, so that no command reaches a half-destroyed grid. Both views then let go of
// the model: fModel is destroyed with the members, before the base class and the child table.
TVM_Grid::~TVM_Grid() {
    if (fPort) fPort->Unregister(fId);
    if (fFrozen) fFrozen->setModel(nullptr);
    setModel(nullptr);
}

const TGridLayout& TVM_Grid::Layout() const { return fModel->Layout(); }
TVMBaseDataClass* TVM_Grid::List() const { return fModel->List(); }

void TVM_Grid::SetList(TVMBaseDataClass* list, int32_t extraHeaderRows) {
    fModel->SetList(list, fKind, extraHeaderRows);
    // The columns are hidden or shown first and sized afterwards, from the headings of the new
    // list.
    applyLayout();
    resizeColumnsToHeadings();
}

// Keeps the current cell by position, not by entry: after a sort the same row is current but may
// hold another word. If the list shrank, the last row is taken; row 12 of a grid that now has 10
// rows becomes row 9. Column widths are left as they are.
void TVM_Grid::Reload() {
    const int32_t row = CurrentGridRow();
    const int32_t col = CurrentGridCol();
    fModel->Reload();
    applyLayout();
    if (row >= 0) GoToCell(std::min(row, Layout().RowCount() - 1), col);
}

void TVM_Grid::SetupForPage(const TGridPageSetup& setup) {
    fCellHandler = setup.cell_handler;
    // Must be set before SetLinesPerRow(), which reads it. The minimum width of column 1 has no
    // effect until the columns are next sized to their headings.
    fDefaultRowHeight = setup.default_row_height;
    fMinColumn1Width = setup.min_column1_width;
    SetLinesPerRow(setup.preferred_lines_per_row);
    SetComponentStyle(setup.style);
}

void TVM_Grid::MatchGridToListType(TVelmorianList listType, TGrid_alternatives kind,
                                   TVMBaseLemmaMatchCapableList* list) {
    fListType = listType;
    // The kind is stored before SetList(), which passes it to the model. A list that is already
    // shown is just reread, which keeps the current position and the column widths.
    fKind = kind;
    TVMBaseDataClass* base = list;
    if (base != List()) {
        SetList(base);
    } else {
        Reload();
    }
}

void TVM_Grid::Repaint() {
    fModel->Repaint();
    viewport()->update();
    if (fFrozen) fFrozen->viewport()->update();
}

void TVM_Grid::SetComponentStyle(TTMSStyle style) {
    const TStylePalette& p = StylePalette(style);
    fLook.text = fromRgb(p.text);
    fLook.background = fromRgb(p.base);
    fLook.fixed_background = fromRgb(p.button);
    fLook.highlight = fromRgb(p.highlight);
    fLook.highlight_text = fromRgb(p.highlightText);
    viewport()->update();
}

// Fewer than one line counts as one. The page's default height is a lower bound for single-line
// rows: with a default of 24, one line that needs 18 gives 24, while two lines that need 34 give
// 34.
void TVM_Grid::SetLinesPerRow(int32_t lines) {
    fLines = std::max(1, lines);
    const int32_t h = std::max(TGridLayout::RowHeightForLines(fLines, fontMetrics().height()),
                               fLines == 1 ? fDefaultRowHeight : 0);
    verticalHeader()->setDefaultSectionSize(h);
    // Qt's own minimum for a section could be more than a low row needs, so it is brought down to
    // 8, or to h if that is smaller.
    verticalHeader()->setMinimumSectionSize(std::min(h, 8));
    if (fFrozen) fFrozen->verticalHeader()->setDefaultSectionSize(h);
    placeFrozen();
}

// Editing is the one mode in which Qt opens cell editors. In the others the triggers are off, and
// keyPressEvent() passes printable keys to the host.
void TVM_Grid::SetTypingMode(TGridTypingMode mode) {
    fTypingMode = mode;
    fModel->SetEditing(mode == TGridTypingMode::Editing);
    setEditTriggers(mode == TGridTypingMode::Editing
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
}

void TVM_Grid::SetFreezeTopRows(bool on) {
    fFreeze = on;
    applyLayout();
}

int32_t TVM_Grid::CurrentGridRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? fModel->GridRowOfModelRow(i.row()) : -1;
}

int32_t TVM_Grid::CurrentGridCol() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

void TVM_Grid::GoToCell(int32_t gridRow, int32_t gridCol) {
    // A column of -1, as CurrentGridCol() gives without a current cell, becomes column 0. A cell
    // the model does not have is ignored.
    const QModelIndex i = fModel->index(fModel->ModelRowOfGridRow(gridRow), std::max(0, gridCol));
    if (!i.isValid()) return;
    setCurrentIndex(i);
    scrollTo(i);
}

// Counts model rows, so the heading is not included. The result is 0 until applyLayout() has made
// the overlay.
int32_t TVM_Grid::frozenModelRows() const {
    if (!fFrozen || !fFreeze) return 0;
    return Layout().ExtraHeaderRows() + Layout().FrozenRows();
}

// The base class brings a row into the viewport but knows nothing of the overlay, which may cover
// it. With 2 frozen rows and row 5 scrolled to the top, the overlay hides rows 5 and 6; the bar is
// set back to 3, so that row 5 comes just below it. Rows that are frozen themselves need no
// correction.
void TVM_Grid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    // Rows scroll one at a time: with the first visible row v, the frozen rows cover
    // rows v to v + frozen - 1.
    const int32_t frozen = frozenModelRows();
    if (!index.isValid() || frozen == 0 || index.row() < frozen) return;
    if (verticalScrollBar()->value() > index.row() - frozen)
        verticalScrollBar()->setValue(index.row() - frozen);
}

std::vector<int32_t> TVM_Grid::SelectedEntries() const {
    // Whole rows are selected, so an entry comes up once per column; the set reduces these to one
    // and puts the entries in ascending order.
    std::set<int32_t> entries;
    for (const QModelIndex& i : selectionModel()->selectedIndexes()) {
        const int32_t e = Layout().EntryOfRow(fModel->GridRowOfModelRow(i.row()));
        if (e >= 0) entries.insert(e);
    }
    return {entries.begin(), entries.end()};
}

std::pair<int32_t, int32_t> TVM_Grid::MouseToCell(const QPoint& pos) const {
    const QModelIndex i = indexAt(pos);
    if (!i.isValid()) return {-1, -1};
    return {fModel->GridRowOfModelRow(i.row()), i.column()};
}

// Gives tabs between the cells of a row and a newline between rows, with none at the end. Qt
// promises no order for the selected cells, so they are sorted by row and column first.
QString TVM_Grid::SelectionAsText() const {
    QModelIndexList cells = selectionModel()->selectedIndexes();
    std::sort(cells.begin(), cells.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    QString text;
    int lastRow = -1;
    for (const QModelIndex& i : cells) {
        // The selection model also lists cells of hidden columns. They are skipped before lastRow
        // is touched, so they leave no stray tab.
        if (Layout().IsHidden(i.column())) continue;
        if (lastRow >= 0) text += i.row() == lastRow ? QStringLiteral("\t") : QStringLiteral("\n");
        text += fModel->data(i).toString();
        lastRow = i.row();
    }
    return text;
}

// The old registration is removed before the new one is made, so the grid listens to one port at a
// time. A null port just stops the listening.
void TVM_Grid::ListenTo(TQtMessagePort* port) {
    if (fPort) fPort->Unregister(fId);
    fPort = port;
    if (!port) return;
    port->Register(
        fId,
        [this](const TPostedMessage& m) {
            if (m.msg == kGridCommandMessage) HandleGridCommand(static_cast<int64_t>(m.wParam));
        },
        this);
}

// Returns whether the command was taken, not whether it changed anything: Resort is true even when
// the order stays. Host and Copy are false when there is no host or no clipboard to serve them.
bool TVM_Grid::HandleGridCommand(int64_t wParam) {
    const int32_t tag = Grid_commands::TagOfCommand(wParam);
    switch (Grid_commands::ActionForCommand(wParam)) {
        case TGridAction::None:
            return false;
        case TGridAction::Host:
            if (fHost) Vm_guard::Guarded("grid command", [&] { fHost->GridCommand(this, tag); });
            return fHost != nullptr;
        case TGridAction::Copy:
            if (fClipboard) fClipboard->SetText(FromQ(SelectionAsText()));
            return fClipboard != nullptr;
        case TGridAction::Resort:
            if (Grid_commands::Resort(List())) Reload();
            return true;
        case TGridAction::GrowRows:
            SetLinesPerRow(fLines + 1);
            return true;
        case TGridAction::ShrinkRows:
            SetLinesPerRow(fLines - 1);
            return true;
        case TGridAction::GrowCurrentRow:
        case TGridAction::ShrinkCurrentRow:
            if (const QModelIndex i = currentIndex(); i.isValid()) {
                const int step = verticalHeader()->defaultSectionSize();
                const int h = rowHeight(i.row());
                const bool grow = Grid_commands::ActionForTag(tag) == TGridAction::GrowCurrentRow;
                // The row changes by one default height and does not go below it: with a step of
                // 20, a row of 40 grows to 60 or shrinks to 20, and shrinking again leaves it at
                // 20.
                setRowHeight(i.row(), std::max(step, grow ? h + step : h - step));
                // The overlay keeps row heights of its own, so a frozen row has to be changed
                // there too before the overlay's total height is worked out.
                if (fFrozen) fFrozen->setRowHeight(i.row(), rowHeight(i.row()));
                placeFrozen();
            }
            return true;
        case TGridAction::AutoRowHeight:
            SetLinesPerRow(1);
            return true;
        case TGridAction::Repaint:
            Repaint();
            return true;
        case TGridAction::Bookmark:
            if (TVMBaseDataClass* l = List()) {
                const int32_t e = Layout().EntryOfRow(CurrentGridRow());
                if (e >= 0) l->SetABookmark(e);
            }
            return true;
        case TGridAction::FreezeTopRows:
            SetFreezeTopRows(!fFreeze);
            return true;
        case TGridAction::DefaultColumnWidths:
            resizeColumnsToHeadings();
            return true;
        case TGridAction::TypingModeTypeIn:
            SetTypingMode(TGridTypingMode::TypeIn);
            return true;
        case TGridAction::TypingModeSetCategories:
            SetTypingMode(TGridTypingMode::SetCategories);
            return true;
        case TGridAction::TypingModeEditing:
            SetTypingMode(TGridTypingMode::Editing);
            return true;
    }
    return false;
}

void TVM_Grid::headingClicked(int section) {
    const int32_t trueCol = Layout().TrueColumn(section);
    if (trueCol < 0) return;
    // A host decides about the sorting itself; without one the list is sorted directly. If neither
    // sorted, the rows and the arrow stay as they were.
    const bool sorted = fHost ? fHost->GridHeadingClicked(this, trueCol)
                              : Grid_commands::SortFromHeading(List(), trueCol);
    if (!sorted) return;
    Reload();
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(
        section, List()->GetSortAscending(0) ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TVM_Grid::applyLayout() {
    const TGridLayout& l = Layout();
    for (int32_t c = 0; c < l.ColumnCount(); ++c) setColumnHidden(c, l.IsHidden(c));
    // frozenModelRows() cannot be used here, because it gives 0 as long as the overlay does not
    // exist.
    const int32_t frozen = fFreeze ? l.ExtraHeaderRows() + l.FrozenRows() : 0;
    if (frozen > 0 && !fFrozen) {
        // Made at the first need and then kept, merely hidden when freezing is switched off. It
        // takes no focus or selection and has no scroll bars; the connections below make it follow
        // the grid's horizontal scrolling and column widths.
        fFrozen = new QTableView(this);
        fFrozen->setModel(fModel.get());
        fFrozen->setItemDelegate(fDelegate);
        fFrozen->horizontalHeader()->hide();
        fFrozen->verticalHeader()->hide();
        fFrozen->setFocusPolicy(Qt::NoFocus);
        fFrozen->setSelectionMode(NoSelection);
        fFrozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fFrozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fFrozen->setHorizontalScrollMode(ScrollPerPixel);
        fFrozen->setFrameShape(QFrame::NoFrame);
        fFrozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        fFrozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, fFrozen->horizontalScrollBar(),
                &QScrollBar::setValue);
        connect(horizontalHeader(), &QHeaderView::sectionResized, fFrozen,
                [this](int c, int, int w) { fFrozen->setColumnWidth(c, w); });
    }
    if (fFrozen) {
        // Visibility is set before placeFrozen(), which does nothing for a hidden overlay.
        fFrozen->setVisible(frozen > 0);
        for (int32_t c = 0; c < l.ColumnCount(); ++c) {
            fFrozen->setColumnHidden(c, l.IsHidden(c));
            // The resize signal reports later changes alone, so the widths that already exist are
            // copied here.
            fFrozen->setColumnWidth(c, columnWidth(c));
        }
    }
    placeFrozen();
}

void TVM_Grid::placeFrozen() {
    // isVisibleTo() asks whether the overlay would show together with the grid, so it can be
    // placed before the grid itself is on screen.
    if (!fFrozen || !fFrozen->isVisibleTo(this)) return;
    const TGridLayout& l = Layout();
    const int32_t frozen = l.ExtraHeaderRows() + l.FrozenRows();
    int h = 0;
    for (int32_t r = 0; r < frozen && r < fModel->rowCount(); ++r) h += rowHeight(r);
    const QRect vp = viewport()->geometry();
    // The overlay is a child of the grid, as the viewport is, so both use the same coordinates.
    // Two frozen rows of 20 give a height of 40, cut off at the viewport's height.
    fFrozen->setGeometry(vp.left(), vp.top(), vp.width(), std::min(h, vp.height()));
    fFrozen->raise();
}

void TVM_Grid::resizeColumnsToHeadings() {
    const TVMBaseDataClass* list = List();
    if (!list) return;
    const TGridLayout& l = Layout();
    for (int32_t c = 0; c < l.ColumnCount(); ++c) {
        const TGridHeading* h = list->GridHeadings().OfTrueColumn(l.TrueColumn(c));
        // A column without a heading gets 80. Column 1 is widened to the page's minimum: a heading
        // width of 90 with a minimum of 120 gives 120.
        int w = h ? h->width : 80;
        if (c == 1) w = std::max(w, fMinColumn1Width);
        setColumnWidth(c, w);
        if (fFrozen) fFrozen->setColumnWidth(c, w);
    }
}

void TVM_Grid::keyPressEvent(QKeyEvent* e) {
    const QString text = e->text();
    // Space counts as printable and goes to the host; Enter, Tab and the arrows do not and stay
    // with Qt, as do combinations with Ctrl or Alt.
    const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                       !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typed && fTypingMode != TGridTypingMode::Editing && fHost) {
        // The entry is negative when the current row holds none or there is no current cell; the
        // host is called all the same.
        const int32_t entry = Layout().EntryOfRow(CurrentGridRow());
        Vm_guard::Guarded("typing", [&] {
            fHost->GridKeyTyped(this, entry, static_cast<char16_t>(text.at(0).unicode()),
                                fTypingMode);
        });
        return;
    }
    QTableView::keyPressEvent(e);
}

void TVM_Grid::mousePressEvent(QMouseEvent* e) {
    // The base class runs first, so the selection and the current cell have already moved when the
    // host hears of a plot click.
    QTableView::mousePressEvent(e);
    const auto [row, col] = MouseToCell(e->position().toPoint());
    // Recorded before the returns below, because a drag may be served by fDragHost even when there
    // is no fHost.
    fPressEntry = Layout().EntryOfRow(row);
    fPressPos = e->position().toPoint();
    fDragEntry = -1;
    if (row < 0 || !fHost) return;
    const TGrid_data_rec& d = fModel->Datum(row, col);
    if (d.kind != TGridDatumKind::Plot) return;
    const QRect r =
        visualRect(fModel->index(fModel->ModelRowOfGridRow(row), col)).adjusted(2, 3, -2, -3);
    const int32_t mark = Grid_plot::PlotMarkAt(d, r.width(), fPressPos.x() - r.left());
    if (mark >= 0) {
        Vm_guard::Guarded("plot",
                          [&] { fHost->GridPlotMarkClicked(this, Layout().DataRow(row), mark); });
    }
}

void TVM_Grid::mouseMoveEvent(QMouseEvent* e) {
    // A drag starts when the distances across and down add up to the application's drag distance:
    // with 10, a move by 6 and 5 is enough. Returning here keeps the base class from extending the
    // selection during the drag.
    if ((e->buttons() & Qt::LeftButton) && fPressEntry >= 0 &&
        (e->position().toPoint() - fPressPos).manhattanLength() >=
            QApplication::startDragDistance()) {
        fDragEntry = fPressEntry;
        setCursor(Qt::DragMoveCursor);
        return;
    }
    QTableView::mouseMoveEvent(e);
}

void TVM_Grid::mouseReleaseEvent(QMouseEvent* e) {
    // The drag is copied and cleared before anything else runs, so neither an early return nor the
    // host's call leaves an old drag behind.
    const int32_t dragged = fDragEntry;
    fDragEntry = -1;
    fPressEntry = -1;
    unsetCursor();
    QTableView::mouseReleaseEvent(e);
    IGridHost* host = fDragHost ? fDragHost : fHost;
    if (dragged < 0 || !host || !List()) return;
    const auto [row, col] = MouseToCell(e->position().toPoint());
    const int32_t target = Layout().EntryOfRow(row);
    // A drop counts when it lands on another entry and in the main word column; elsewhere it is
    // dropped without a message.
    if (target >= 0 && target != dragged && Layout().TrueColumn(col) == List()->MainWordColumn()) {
        // Holds the grid row of the dragged entry while the host handles the drop, and is -1 again
        // afterwards.
        fDroppedRow = Layout().RowOfEntry(dragged);
        Vm_guard::Guarded("joining", [&] { host->GridRowDropped(this, target, dragged); });
        fDroppedRow = -1;
    }
}

void TVM_Grid::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    placeFrozen();
}

void TVM_Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!fHost || !current.isValid()) return;
    Vm_guard::Guarded("grid", [&] {
        // The host takes the column first and the row second, the reverse of MouseToCell().
        fHost->GridCellSelected(this, current.column(), fModel->GridRowOfModelRow(current.row()));
    });
}

// ---------------------------------------------------------------- the grid operations' view

int32_t TVM_Grid::ViewFixedRows() const { return Layout().FixedRows(); }
int32_t TVM_Grid::ViewFixedCols() const { return Layout().FixedColumns(); }
int32_t TVM_Grid::ViewRowCount() const { return Layout().RowCount(); }

void TVM_Grid::ViewGoToRow(int32_t gridRow) {
    // Keeps the current column but stays out of the fixed ones; without a current cell, -1 gives
    // way to the first column that is not fixed.
    GoToCell(gridRow, std::max(CurrentGridCol(), Layout().FixedColumns()));
}

// Gives grid rows, so rows without an entry are included, unlike in SelectedEntries(). With
// nothing selected the current row stands in; the result is empty if there is none either.
std::vector<int32_t> TVM_Grid::ViewSelectedRows() const {
    std::set<int32_t> rows;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        rows.insert(fModel->GridRowOfModelRow(i.row()));
    if (rows.empty() && CurrentGridRow() >= 0) rows.insert(CurrentGridRow());
    return {rows.begin(), rows.end()};
}

std::pair<int32_t, int32_t> TVM_Grid::ViewMouseToCell(int32_t x, int32_t y) const {
    // x and y are relative to the whole grid, headers included, whereas MouseToCell() expects
    // viewport coordinates. The pair is turned round to column, row; a point outside the cells
    // gives -1 for both.
    const auto [row, col] = MouseToCell(viewport()->mapFrom(this, QPoint(x, y)));
    return {col, row};
}

// Uses the same widget cursor as a drag does, so the later call wins and either one's
// unsetCursor() removes the other's shape.
void TVM_Grid::ViewSetBusyCursor(bool busy) {
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}
