/*
 * Keeps a row of Qt widgets in step with the panels of a status bar model. The model's OnChanged
 * leads to modelChanged, which refreshes one panel or rebuilds them all when the count no longer
 * fits. Input goes back by panel index: buttons use their clicked signal, and an event filter on
 * the panel boxes reports the other clicks. fPanels runs parallel to the model's panels, so index
 * i means the same panel on both sides.
 */
#include "shell/qt/panel_status_bar_widget.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>

#include "platform/qt/qt_strings.h"
#include "platform/runtime/guarded_call.h"

TQtPanelStatusBar::TQtPanelStatusBar(TPanelStatusBar* model, QWidget* parent)
    : QStatusBar(parent), fModel(model) {
    setSizeGripEnabled(true);
    // Either may go first: the model holds only a guarded pointer to the widget.
    QPointer<TQtPanelStatusBar> self(this);
    fModel->OnChanged = [self](int panel) {
        if (self) self->modelChanged(panel);
    };
    rebuild();
}

TQtPanelStatusBar::~TQtPanelStatusBar() = default;

// With 11 panels built and 11 in the model, a change of panel 3 refreshes that one. Panel -1, or a
// model grown to 12 panels, rebuilds the whole row.
void TQtPanelStatusBar::modelChanged(int panel) {
    if (panel < 0 || panel >= static_cast<int>(fPanels.size()) ||
        static_cast<int>(fPanels.size()) != fModel->PanelCount()) {
        rebuild();
    } else {
        refresh(panel);
    }
}

QWidget* TQtPanelStatusBar::PanelWidget(int panel) const {
    return panel >= 0 && panel < static_cast<int>(fPanels.size()) ? fPanels[panel].box : nullptr;
}

void TQtPanelStatusBar::rebuild() {
    for (TPanelWidgets& p : fPanels) {
        // removeWidget only takes the box off the bar and hides it. Deleting the box then also
        // deletes its label, bar or button, which are its children.
        removeWidget(p.box);
        delete p.box;
    }
    // Fresh entries start with null pointers; refresh and eventFilter later tell from these which
    // parts a panel has.
    fPanels.assign(fModel->PanelCount(), {});
    for (int i = 0; i < fModel->PanelCount(); ++i) {
        const TStatusPanel& model = fModel->Panel(i);
        TPanelWidgets& p = fPanels[i];
        auto* frame = new QFrame(this);
        if (model.kind != TPanelKind::Button)
            frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        p.box = frame;
        p.box->setObjectName(QStringLiteral("panel%1").arg(i));
        auto* layout = new QHBoxLayout(p.box);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->setSpacing(0);
        if (model.kind == TPanelKind::Button) {
            p.button = new QToolButton(p.box);
            p.button->setAutoRaise(true);
            p.button->setFocusPolicy(Qt::NoFocus);
            if (i == 8) p.button->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
            layout->addWidget(p.button);
            connect(p.button, &QToolButton::clicked, this,
                    [this, i] { Vm_guard::Guarded("status bar", [&] { fModel->Click(i); }); });
        } else {
            p.label = new QLabel(p.box);
            p.label->setTextFormat(Qt::PlainText);
            layout->addWidget(p.label);
            if (model.kind == TPanelKind::Progress) {
                p.bar = new QProgressBar(p.box);
                p.bar->setRange(0, 100);
                p.bar->setTextVisible(false);
                p.bar->setFixedWidth(fontMetrics().averageCharWidth() * 14);
                p.bar->setMaximumHeight(fontMetrics().height());
                layout->addWidget(p.bar);
            } else {
                // Widths follow the font: at an average of 7 pixels a character, panel 10 gets at
                // least 140 pixels, other text panels 84, and a progress bar exactly 98.
                p.label->setMinimumWidth(fontMetrics().averageCharWidth() * (i == 10 ? 20 : 12));
            }
        }
        p.box->installEventFilter(this);    // the panel's parts pass unused clicks up to it
        addWidget(p.box, i == 10 ? 1 : 0);  // the message panel takes the space left
        refresh(i);
    }
}

// Copies the model's state onto widgets whose sorts were settled by the panel's kind in rebuild.
// The index must be valid in both the model and fPanels.
void TQtPanelStatusBar::refresh(int i) {
    const TStatusPanel& model = fModel->Panel(i);
    TPanelWidgets& p = fPanels[i];
    p.box->setVisible(model.visible);
    p.box->setEnabled(model.enabled);
    p.box->setToolTip(ToQ(model.hint));
    if (p.button) {
        p.button->setText(ToQ(model.text));
        p.button->setToolTip(ToQ(model.hint));
    }
    if (p.label) p.label->setText(ToQ(model.text));
    if (p.bar) {
        // A progress panel has both a label and a bar, and its style decides which one shows.
        // rebuild makes the label before the bar, so a panel with a bar has a label too.
        const bool drawsBar = model.style == kPanelStyleProgress;
        p.bar->setVisible(drawsBar);
        p.label->setVisible(!drawsBar);
        p.bar->setValue(model.progress);
    }
}

// Only the boxes carry the event filter, so only they are compared; another object gives -1.
int TQtPanelStatusBar::panelOf(QObject* o) const {
    for (size_t i = 0; i < fPanels.size(); ++i) {
        const TPanelWidgets& p = fPanels[i];
        if (o == p.box) return static_cast<int>(i);
    }
    return -1;
}

// Qt sends a release, a double click and a second release for one double click, so the left button
// on a text panel calls Click, DblClick and Click again. The handled events still go on to the
// base class.
bool TQtPanelStatusBar::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick) {
        return QStatusBar::eventFilter(watched, event);
    }
    const int panel = panelOf(watched);
    if (panel < 0) return QStatusBar::eventFilter(watched, event);
    // The cast holds because the two event types let through above both arrive as QMouseEvent.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool isButton = fPanels[panel].button != nullptr;
    Vm_guard::Guarded("status bar", [&] {
        if (t == QEvent::MouseButtonDblClick) {
            fModel->DblClick(panel);
        } else if (mouse->button() == Qt::RightButton) {
            fModel->RightClick(panel);
        } else if (!isButton && mouse->button() == Qt::LeftButton) {
            fModel->Click(panel);  // buttons report through their clicked signal
        }
    });
    return QStatusBar::eventFilter(watched, event);
}

void TQtPanelStatusBar::ApplyStyle(const TStylePalette& style) {
    QPalette p = palette();
    // Colours hold red in the third byte, green in the second and blue in the lowest: 0x3366CC
    // becomes red 51, green 102, blue 204.
    const auto rgb = [](uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); };
    p.setColor(QPalette::Window, rgb(style.statusBar));
    p.setColor(QPalette::WindowText, rgb(style.statusBarText));
    p.setColor(QPalette::ButtonText, rgb(style.statusBarText));
    p.setColor(QPalette::Button, rgb(style.statusBar));
    // Without this the bar need not paint the palette's Window colour as its background.
    setAutoFillBackground(true);
    setPalette(p);
}
