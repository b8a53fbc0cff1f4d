/*
 * Serves a list's cells to a Qt view one at a time. data() and headerData() turn model positions
 * into grid positions and ask Datum, which answers from the cache or has fetch read the list
 * through the layout. A fault while a cell is read leaves that cell blank and queues a report.
 * Edits run the other way, from setData to onCellEdited, which must be set before an edit can be
 * stored.
 */
#include "shell/qt/list_grid_model.h"

#include <stdexcept>

#include "platform/qt/qt_strings.h"
#include "platform/runtime/guarded_call.h"
#include "shell/qt/grid_cell_painter.h"

namespace {
// Enough for a few screens of cells; beyond it the cache starts again.
constexpr size_t kCacheCells = 8192;

// Packs the column into the low 20 bits and the row above them: row 3, column 5 gives 3 * 1048576
// + 5 = 3145733. Keys are distinct while columns stay within 0 to 1048575.
int64_t cellKey(int32_t row, int32_t col) {
    return (static_cast<int64_t>(row) << 20) | static_cast<uint32_t>(col);
}
}  // namespace

TListGridModel::TListGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// The layout, the cache and the counters change between beginResetModel and endResetModel, so
// views drop their old indexes and ask for everything afresh. The header row count is kept because
// Reload passes it in again.
void TListGridModel::SetList(TVMBaseDataClass* list, TGrid_alternatives kind,
                             int32_t extraHeaderRows) {
    beginResetModel();
    fExtraHeaderRows = extraHeaderRows;
    fLayout.Rebuild(list, kind, extraHeaderRows);
    fCache.clear();
    if (list) list->ValuesMayHaveChanged();
    fFetched = 0;
    fFailureReported = false;
    endResetModel();
}

void TListGridModel::Reload() { SetList(fLayout.List(), fLayout.Kind(), fExtraHeaderRows); }

// The cache must be empty before dataChanged goes out, or the view would redraw the old cells. An
// empty model has no last cell to name, so it sends no signal.
void TListGridModel::Repaint() {
    fCache.clear();
    if (TVMBaseDataClass* list = fLayout.List()) list->ValuesMayHaveChanged();
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

// A blank record answers for a missing list, a grid column with no true column and a row of no
// known kind; the first two are not counted as fetched.
TGrid_data_rec TListGridModel::fetch(int32_t gridRow, int32_t gridCol) const {
    TVMBaseDataClass* list = fLayout.List();
    const int32_t trueCol = fLayout.TrueColumn(gridCol);
    if (!list || trueCol < 0) return {};
    ++fFetched;
    switch (fLayout.KindOfRow(gridRow)) {
        case TGridLayout::TRowKind::Heading:
        case TGridLayout::TRowKind::ExtraHeader:
            return list->GetTopRowDataRec(trueCol);
        case TGridLayout::TRowKind::Overall:
        case TGridLayout::TRowKind::Entry: {
            TGrid_data_rec d = list->DrawgridDataRec(trueCol, fLayout.DataRow(gridRow));
            if (fLayout.KindOfRow(gridRow) == TGridLayout::TRowKind::Overall) d.is_overall = true;
            return d;
        }
        default:
            return {};
    }
}

// The reference points into the cache. It holds until that cell is erased or the cache is emptied,
// which a later call does on a miss with 8192 cells stored, so copy a record that must outlast
// another Datum call.
const TGrid_data_rec& TListGridModel::Datum(int32_t gridRow, int32_t gridCol) const {
    const int64_t key = cellKey(gridRow, gridCol);
    const auto it = fCache.find(key);
    if (it != fCache.end()) return it->second;
    if (fCache.size() >= kCacheCells) fCache.clear();
    TGrid_data_rec d;
    try {
        d = fetch(gridRow, gridCol);
    } catch (const std::exception& e) {
        cellFailed(e.what());
    } catch (...) {
        cellFailed("an unknown fault");
    }
    // A failed cell stays blank until the list changes, so it is not asked again.
    return fCache.emplace(key, std::move(d)).first->second;
}

void TListGridModel::cellFailed(const std::string& what) const {
    // Cells are fetched while the view paints: the report waits for the event loop, and
    // comes once until the next reload.
    if (fFailureReported) return;
    fFailureReported = true;
    // The text travels as a copy because the caught exception is gone when the event loop runs
    // this. With the model as receiver, Qt drops the call if the model is destroyed first.
    QMetaObject::invokeMethod(
        const_cast<TListGridModel*>(this),
        [what] {
            const std::runtime_error e(what);
            Vm_guard::ReportException("grid cell", &e);
        },
        Qt::QueuedConnection);
}

int TListGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !fLayout.List()) return 0;
    // Grid row 0 is shown through headerData, so a layout of 5 rows gives 4 model rows.
    return fLayout.RowCount() - 1;
}

int TListGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : fLayout.ColumnCount();
}

QVariant TListGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int32_t gridRow = GridRowOfModelRow(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::ToolTipRole:
            return Grid_cell_painter::CellText(Datum(gridRow, index.column()));
        case Qt::TextAlignmentRole: {
            const TGrid_data_rec& d = Datum(gridRow, index.column());
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (d.is_number ? Qt::AlignRight : Qt::AlignLeft));
        }
        default:
            return {};
    }
}

QVariant TListGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
    // Row labels count model rows from 1, so extra header rows and overall rows are numbered too.
    if (o == Qt::Vertical) return section + 1;
    if (section < 0 || section >= fLayout.ColumnCount()) return {};
    return Grid_cell_painter::CellText(Datum(0, section));
}

// A cell is editable only in editing mode, on an entry row, in a column with a true column the
// list agrees to edit. Overall and header rows have no entry and stay read-only.
Qt::ItemFlags TListGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f =
        QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (!index.isValid() || !fEditing || !fLayout.List()) return f;
    const int32_t entry = fLayout.EntryOfRow(GridRowOfModelRow(index.row()));
    const int32_t trueCol = fLayout.TrueColumn(index.column());
    bool editable = false;
    if (entry >= 0 && trueCol >= 0) {
        Vm_guard::Guarded("editing a cell", [&] { editable = fLayout.List()->CanEdit(trueCol); });
    }
    return editable ? f | Qt::ItemIsEditable : f;
}

bool TListGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !onCellEdited) return false;
    const int32_t entry = fLayout.EntryOfRow(GridRowOfModelRow(index.row()));
    const int32_t trueCol = fLayout.TrueColumn(index.column());
    if (entry < 0 || trueCol < 0) return false;
    bool stored = false;
    Vm_guard::Guarded("editing a cell",
                      [&] { stored = onCellEdited(trueCol, entry, FromQ(value.toString())); });
    if (stored) {
        // The old record must leave the cache before dataChanged, since the view answers that
        // signal by asking Datum again.
        fCache.erase(cellKey(GridRowOfModelRow(index.row()), index.column()));
        emit dataChanged(index, index);
    }
    return stored;
}
