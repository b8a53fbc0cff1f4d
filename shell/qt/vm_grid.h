// TVM_Grid: a list grid of the main window: a QTableView over a TListGridModel, its
// cells drawn by TGridCellPainter through a delegate. It shows the fixed heading row
// and row-number column, extra header rows and the overall rows frozen at the top, a
// number of text lines per row, plot cells (a click on a mark is reported), and the
// three typing modes: "type-in" and "set categories" hand typed keys to the host,
// "editing" edits the cells the list allows. Dragging a row onto another is reported
// for joining. Everything that changes the list goes to the host (IGridHost).
// Not owned: the list, the host and the cell handler.
#pragma once

#include <QTableView>
#include <memory>
#include <vector>

#include "platform/runtime/globals.h"
#include "shell/core/grid_host.h"
#include "shell/core/grid_layout.h"
#include "shell/core/grid_operations.h"
#include "shell/core/tool_window_list.h"
#include "shell/qt/grid_cell_painter.h"

class IClipboard;
class TQtMessagePort;
class TListGridModel;

class TVM_Grid : public QTableView, public IVMGrid, public IListGridView {
public:
    TVM_Grid(TVelmorianList listType, TGrid_alternatives kind, QWidget* parent = nullptr);
    ~TVM_Grid() override;

    void SetHost(IGridHost* host) { fHost = host; }
    // The clipboard "Copy" writes the selection to (null: Copy is not taken).
    void SetClipboard(IClipboard* clipboard) { fClipboard = clipboard; }
    TListGridModel& Model() const { return *fModel; }
    const TGridLayout& Layout() const;
    TVMBaseDataClass* List() const;

    // Shows a list (null: none) as this grid's list type and kind.
    void SetList(TVMBaseDataClass* list, int32_t extraHeaderRows = 0);
    // After the list's rows, headings or sort changed.
    void Reload();

    // ---- IVMGrid ----
    TVelmorianList ListType() const override { return fListType; }
    TGrid_alternatives KindOfDisplay() const override { return fKind; }
    void SetupForPage(const TGridPageSetup& setup) override;
    void MatchGridToListType(TVelmorianList listType, TGrid_alternatives kind,
                             TVMBaseLemmaMatchCapableList* list) override;
    bool IsShowing() const override { return isVisible(); }
    void Repaint() override;
    void SetComponentStyle(TTMSStyle style) override;
    void SetGridHost(IGridHost* host) override { fHost = host; }
    // Rows dropped on the grid go here (else to the host).
    void SetDragHost(IGridHost* host) override { fDragHost = host; }

    // ---- IListGridView (the grid operations) ----
    TVMBaseDataClass* ViewList() const override { return List(); }
    TVelmorianList ViewListType() const override { return fListType; }
    TGrid_alternatives ViewKind() const override { return fKind; }
    int32_t ViewFixedRows() const override;
    int32_t ViewFixedCols() const override;
    int32_t ViewRowCount() const override;
    int32_t ViewRow() const override { return CurrentGridRow(); }
    int32_t ViewCol() const override { return CurrentGridCol(); }
    void ViewGoToRow(int32_t gridRow) override;
    std::vector<int32_t> ViewSelectedRows() const override;
    int32_t ViewDraggedRow() const override { return fDroppedRow; }
    std::pair<int32_t, int32_t> ViewMouseToCell(int32_t x, int32_t y) const override;
    bool ViewIsDragSource(const void* source) const override { return source == this; }
    void ViewMatchRowCount() override { Reload(); }
    void ViewRepaint() override { Repaint(); }
    void ViewSetBusyCursor(bool busy) override;

    // ---- navigation and modes ----
    int32_t LinesPerRow() const { return fLines; }
    void SetLinesPerRow(int32_t lines);
    TGridTypingMode TypingMode() const { return fTypingMode; }
    void SetTypingMode(TGridTypingMode mode);
    bool FreezesTopRows() const { return fFreeze; }
    void SetFreezeTopRows(bool on);
    // The grid row and column of the current cell (-1 when none).
    int32_t CurrentGridRow() const;
    int32_t CurrentGridCol() const;
    // Makes a grid cell current and scrolls it into view.
    void GoToCell(int32_t gridRow, int32_t gridCol);
    // The entries of the selected rows, in order.
    std::vector<int32_t> SelectedEntries() const;
    // The entry of the row being dragged, -1 when none.
    int32_t DraggedEntry() const { return fDragEntry; }
    // The grid row and column under a point of the viewport, -1 outside.
    std::pair<int32_t, int32_t> MouseToCell(const QPoint& viewportPos) const;
    // The selected cells as tab-separated lines.
    QString SelectionAsText() const;
    // Message 6024: wParam 5000 + a menu tag. True when the grid took it.
    bool HandleGridCommand(int64_t wParam);
    // The grid's window id, to which the window posts message 6024.
    TWindowId Handle() const { return fId; }
    // Receives the messages posted to Handle() through `port` (null: none) while both
    // exist.
    void ListenTo(TQtMessagePort* port);
    const TGridCellLook& Look() const { return fLook; }
    // The frozen rows' view (null while none are frozen).
    QTableView* FrozenView() const { return fFrozen; }

    // Scrolls a cell into view below the frozen rows.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    class TDelegate;
    class THeading;
    void headingClicked(int section);
    void applyLayout();
    void placeFrozen();
    int32_t frozenModelRows() const;
    void resizeColumnsToHeadings();

    TVelmorianList fListType;
    TGrid_alternatives fKind;
    std::unique_ptr<TListGridModel> fModel;
    TDelegate* fDelegate;           // a child
    QTableView* fFrozen = nullptr;  // a child
    IGridHost* fHost = nullptr;
    IGridHost* fDragHost = nullptr;
    int32_t fDroppedRow = -1;  // the dragged grid row while a drop is reported
    IClipboard* fClipboard = nullptr;
    TVMGridCellHandler* fCellHandler = nullptr;
    TGridCellLook fLook;
    int32_t fLines = 1;
    int32_t fDefaultRowHeight = 24;
    int32_t fMinColumn1Width = 0;
    bool fFreeze = true;
    TGridTypingMode fTypingMode = TGridTypingMode::TypeIn;
    int32_t fPressEntry = -1;
    int32_t fDragEntry = -1;
    QPoint fPressPos;
    TWindowId fId;
    TQtMessagePort* fPort = nullptr;
};
