/*
 * Presents a tab widget and the widgets inside it through the page interfaces. Page and Children
 * both go through ControlOf, so the tree is wrapped step by step as a caller walks down it. Each
 * adapter watches its widget through a guarded pointer and gives neutral answers once the widget
 * is gone.
 */
#include "shell/qt/page_controls.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

#include "shell/qt/vm_grid.h"

class TQtPager::TControl : public IPageControl {
public:
    TControl(TQtPager* pager, QWidget* w) : fPager(pager), fWidget(w) {}
    TPageControlKind ControlKind() const override {
        if (!fWidget) return TPageControlKind::Other;
        // A plain QTableView that is not a TVM_Grid falls through to Windowed, and its children
        // can then be searched.
        if (qobject_cast<const QTableView*>(fWidget) && dynamic_cast<TVM_Grid*>(fWidget.data()))
            return TPageControlKind::Grid;
        if (qobject_cast<const QPlainTextEdit*>(fWidget)) return TPageControlKind::Memo;
        if (qobject_cast<const QTextEdit*>(fWidget)) return TPageControlKind::RichEdit;
        return TPageControlKind::Windowed;
    }
    std::vector<IPageControl*> Children() const override {
        std::vector<IPageControl*> out;
        if (!fWidget) return out;
        for (QObject* o : fWidget->children()) {
            if (auto* w = qobject_cast<QWidget*>(o)) out.push_back(fPager->ControlOf(w));
        }
        return out;
    }
    int32_t Tag() const override { return fWidget ? fWidget->property("tag").toInt() : 0; }
    IVMGrid* AsGrid() override { return dynamic_cast<TVM_Grid*>(fWidget.data()); }
    void AlignToClient() override {
        if (!fWidget || !fWidget->parentWidget()) return;
        QWidget* parent = fWidget->parentWidget();
        // A parent with a layout places its children itself. Otherwise the widget fills the parent
        // once and does not follow later resizes.
        if (!parent->layout()) fWidget->setGeometry(parent->rect());
    }
    void SetPopup(TPagePopup popup) override {
        QMenu* menu = popup == TPagePopup::Grid         ? fPager->grid_popup
                      : popup == TPagePopup::SourceText ? fPager->source_text_popup
                                                        : fPager->notes_popup;
        if (!fWidget || !menu) return;
        fWidget->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is the connection's context object, so destroying it ends the connection and
        // the lambda cannot reach a dead menu.
        QObject::connect(
            fWidget, &QWidget::customContextMenuRequested, menu,
            [w = fWidget, menu](const QPoint& at) { menu->popup(w->mapToGlobal(at)); });
    }

private:
    TQtPager* fPager;
    QPointer<QWidget> fWidget;
};

TQtPager::TQtPager(QTabWidget* tabs) : fTabs(tabs) {}
// Defined here because destroying the map needs the complete TControl, which the header only
// declares.
TQtPager::~TQtPager() = default;

int32_t TQtPager::PageCount() const { return fTabs ? fTabs->count() : 0; }

IPageControl* TQtPager::Page(int32_t index) {
    if (!fTabs || index < 0 || index >= fTabs->count()) return nullptr;
    return ControlOf(fTabs->widget(index));
}

int32_t TQtPager::ClientWidth() const { return fTabs ? fTabs->contentsRect().width() : 0; }

void TQtPager::AlignHideAndActivateFirst() {
    if (!fTabs) return;
    fTabs->hide();
    if (fTabs->count() > 0) fTabs->setCurrentIndex(0);
}

IPageControl* TQtPager::ControlOf(QWidget* w) {
    // A first request creates an empty slot and fills it. Slots are not erased, so a returned
    // adapter lasts as long as the pager adapter.
    auto& slot = fControls[w];
    if (!slot) slot = std::make_unique<TControl>(this, w);
    return slot.get();
}
