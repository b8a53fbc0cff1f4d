// TListGridModel: one Qt model over a list's cells. Model row m is grid row m + 1 (grid
// row 0, the headings, is the view's header); the first model rows are the extra
// header rows, then the list's overall rows and entries (TGridLayout). Cells come from
// the list's DrawgridDataRec only when the view asks for them, so a list of any length
// shows at the cost of its visible cells; a small cache keeps the cells of the last
// rows asked for. The list is not owned; Reload after it changes.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "shell/core/grid_layout.h"

class TListGridModel : public QAbstractTableModel {
public:
    explicit TListGridModel(QObject* parent = nullptr);

    // Shows list (may be null) as grid kind `kind`.
    void SetList(TVMBaseDataClass* list, TGrid_alternatives kind, int32_t extraHeaderRows = 0);
    // The list's rows, headings or sort changed: the layout is rebuilt, the view reset.
    void Reload();
    // The cells changed but not their number: the cache is dropped (the list's kept
    // formula totals too) and the view redrawn.
    void Repaint();

    const TGridLayout& Layout() const { return fLayout; }
    TVMBaseDataClass* List() const { return fLayout.List(); }
    int32_t GridRowOfModelRow(int32_t m) const { return m + 1; }
    int32_t ModelRowOfGridRow(int32_t g) const { return g - 1; }

    // The cell of a grid row and column (a heading cell for a fixed row).
    const TGrid_data_rec& Datum(int32_t gridRow, int32_t gridCol) const;
    // How many cells the list has filled since the last reload (for tests and benches).
    int64_t CellsFetched() const { return fFetched; }

    // Whether cells may be edited (the grid's editing mode); the list says which.
    void SetEditing(bool on) { fEditing = on; }
    // Called with an edited cell (true column, entry, text); true when it was stored.
    std::function<bool(int32_t, int32_t, const std::u16string&)> onCellEdited;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    TGrid_data_rec fetch(int32_t gridRow, int32_t gridCol) const;
    void cellFailed(const std::string& what) const;

    TGridLayout fLayout;
    int32_t fExtraHeaderRows = 0;
    bool fEditing = false;
    mutable std::unordered_map<int64_t, TGrid_data_rec> fCache;
    mutable int64_t fFetched = 0;
    mutable bool fFailureReported = false;
};
