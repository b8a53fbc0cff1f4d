// A list grid for the grid operations' tests: one fixed heading row, the list's overall
// rows, then its entries; the current row and the selection are set by the test.
#pragma once

#include <vector>

#include "platform/list_framework/vm_base_data_class.h"
#include "shell/core/grid_operations.h"

class TFakeListGrid : public IListGridView {
public:
    explicit TFakeListGrid(TVMBaseDataClass* l) : list(l) {}
    TVMBaseDataClass* ViewList() const override { return list; }
    TVelmorianList ViewListType() const override { return listType; }
    TGrid_alternatives ViewKind() const override { return kind; }
    int32_t ViewFixedRows() const override { return 1; }
    int32_t ViewFixedCols() const override { return 1; }
    int32_t ViewRowCount() const override {
        return list ? 1 + list->OverallCount(kind) + list->Count() : 2;
    }
    int32_t ViewRow() const override { return row; }
    int32_t ViewCol() const override { return col; }
    void ViewGoToRow(int32_t r) override { row = r; }
    std::vector<int32_t> ViewSelectedRows() const override {
        return selected.empty() ? std::vector<int32_t>{row} : selected;
    }
    int32_t ViewDraggedRow() const override { return dragged; }
    std::pair<int32_t, int32_t> ViewMouseToCell(int32_t x, int32_t y) const override {
        return {x, y};  // the tests pass the cell itself
    }
    bool ViewIsDragSource(const void* source) const override { return source == this; }
    void ViewMatchRowCount() override { ++rowCountMatches; }
    void ViewRepaint() override { ++repaints; }
    void ViewSetBusyCursor(bool) override {}

    TVMBaseDataClass* list;
    TVelmorianList listType = kListTypeKeyWords;
    TGrid_alternatives kind = 11;
    int32_t row = 1;
    int32_t col = 1;
    std::vector<int32_t> selected;
    int32_t dragged = -1;
    int repaints = 0;
    int rowCountMatches = 0;
};
