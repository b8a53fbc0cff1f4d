// The Qt side of the page list's views: a QTabWidget as the pager and its widgets as
// page controls. A TVM_Grid is a grid, a QPlainTextEdit a memo, a QTextEdit a rich
// edit; any other widget is searched for them. The adapters are made on demand and
// owned by the pager adapter; the widgets are the window's.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <unordered_map>

#include "shell/core/tool_window_list.h"

class QMenu;
class QTabWidget;

class TQtPager : public IPager {
public:
    explicit TQtPager(QTabWidget* tabs);
    ~TQtPager() override;
    int32_t PageCount() const override;
    IPageControl* Page(int32_t index) override;
    int32_t ClientWidth() const override;
    void AlignHideAndActivateFirst() override;

    // The adapter of a widget (made once).
    IPageControl* ControlOf(QWidget* w);
    // The popup menus registration hands to controls (may be null).
    QMenu* grid_popup = nullptr;
    QMenu* source_text_popup = nullptr;
    QMenu* notes_popup = nullptr;

private:
    class TControl;
    QTabWidget* fTabs;
    std::unordered_map<QWidget*, std::unique_ptr<TControl>> fControls;
};
