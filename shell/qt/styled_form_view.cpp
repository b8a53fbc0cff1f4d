/*
 * Connects a widget to a core form in both directions. Calls from the form set the palette, show
 * the widget and read the help context; events of the widget come in through eventFilter() and run
 * the form's Show, Activate, CloseQuery and FormClose. Nothing is forwarded until Attach() has
 * stored the form and installed the filter.
 */
#include "shell/qt/styled_form_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QVariant>

#include "platform/runtime/guarded_call.h"

namespace {
TWindowId nextWindowId() {
    static TWindowId next = 1000;
    return ++next;
}
// Takes a colour as 0xRRGGBB: 0xB00020 gives red 176, green 0, blue 32.
QColor rgb(uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
constexpr char kHelpContext[] = "helpContext";
}  // namespace

QPalette PaletteOf(const TStylePalette& p) {
    QPalette q;
    q.setColor(QPalette::Window, rgb(p.window));
    q.setColor(QPalette::WindowText, rgb(p.windowText));
    q.setColor(QPalette::Base, rgb(p.base));
    q.setColor(QPalette::AlternateBase, rgb(p.alternateBase));
    q.setColor(QPalette::Text, rgb(p.text));
    q.setColor(QPalette::Button, rgb(p.button));
    q.setColor(QPalette::ButtonText, rgb(p.buttonText));
    q.setColor(QPalette::Highlight, rgb(p.highlight));
    q.setColor(QPalette::HighlightedText, rgb(p.highlightText));
    q.setColor(QPalette::ToolTipBase, rgb(p.base));
    q.setColor(QPalette::ToolTipText, rgb(p.text));
    // setColor() without a group sets the role for all groups, the disabled one included, so the
    // disabled text colours have to be set after the general ones.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        q.setColor(QPalette::Disabled, role, rgb(p.disabledText));
    }
    return q;
}

TQtFormView::TQtFormView(QWidget* widget, bool applyToApplication)
    : QObject(widget),
      fWidget(widget),
      fApplyToApplication(applyToApplication),
      fId(nextWindowId()) {}

void TQtFormView::Attach(TTMSStyleableRepositoryForm* form) {
    fForm = form;
    fWidget->installEventFilter(this);
}

void TQtFormView::ApplyPalette(const TStylePalette& palette) {
    const QPalette q = PaletteOf(palette);
    if (fApplyToApplication) QApplication::setPalette(q);
    fWidget->setPalette(q);
}

void TQtFormView::ShowForm() { fWidget->show(); }

// Walks from the widget under the pointer up through its parents and stops at the first context
// above 1000. A button without one in a panel with 1200 gives 1200. If no widget passes 1000, the
// result is the value of the topmost parent, 0 when it has none. There is no value when the
// pointer is over no widget of the application.
std::optional<int> TQtFormView::HelpContextUnderMouse() const {
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (!under) return std::nullopt;
    int last = 0;
    for (QWidget* w = under; w; w = w->parentWidget()) {
        last = w->property(kHelpContext).toInt();
        if (last > 1000) break;
    }
    return last;
}

void TQtFormView::SetHelpContext(QWidget* w, int context) { w->setProperty(kHelpContext, context); }

void TQtFormView::UseContextHelpPopup() {
    // A second call must not add another menu and connect the request signal twice.
    if (fContextHelpMenu) return;
    fContextHelpMenu = new QMenu(fWidget);
    QAction* item = fContextHelpMenu->addAction(QObject::tr("Context help"));
    item->setObjectName("Whatsthis1");
    QObject::connect(item, &QAction::triggered, [this] {
        // onContextHelp is looked up at the click, so it may be set after the menu is made.
        if (onContextHelp) Vm_guard::Guarded("context help", onContextHelp);
    });
    fWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(fWidget, &QWidget::customContextMenuRequested, [this](const QPoint& at) {
        fContextHelpMenu->popup(fWidget->mapToGlobal(at));
    });
}

bool TQtFormView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != fWidget || !fForm) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Show:
            Vm_guard::Guarded("showing a window", [this] { fForm->Show(); });
            break;
        case QEvent::WindowActivate:
            Vm_guard::Guarded("activating a window", [this] { fForm->Activate(); });
            break;
        case QEvent::Close: {
            bool mayClose = false;  // a close query that fails keeps the window (and its data)
            Vm_guard::Guarded("closing a window", [&] {
                mayClose = fForm->CloseQuery();
                // mayClose is already true here, so a failure in FormClose() does not keep the
                // window open, whereas one in CloseQuery() does.
                if (mayClose) fForm->FormClose();
            });
            if (!mayClose) {
                event->ignore();
                // Returning true keeps the event from the widget, which would otherwise accept it
                // and close.
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
