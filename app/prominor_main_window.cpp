#include "app/prominor_main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/tool_link/velmor_minimal.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/qt/qt_message_port.h"
#include "platform/qt/qt_strings.h"
#include "platform/runtime/guarded_call.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "shell/core/busy_guard.h"
#include "shell/core/settings_editor.h"
#include "shell/core/tool_commands.h"
#include "shell/qt/panel_status_bar_widget.h"
#include "shell/qt/settings_editor_dialog.h"
#include "shell/qt/styled_form_view.h"

// The main window's form: style changes also restyle the window's own parts.
class TFormProminorWindow::TMainForm : public TUtilitiesBaseRepositoryForm {
public:
    TMainForm(TFormProminorWindow* window, IFormView* view, TUtilitiesPorts ports)
        : TUtilitiesBaseRepositoryForm(view, u"FormProminor", ports), fWindow(window) {}
    void SettingsChanged(int value) override {
        TUtilitiesBaseRepositoryForm::SettingsChanged(value);
        if (value == static_cast<int>(kCodeSettingsChanged)) {
            AdvOfficeStatusBar1().SetPanelText(10, u"Settings changed");
        }
    }
    // Closing drops the data, which a running computation still fills.
    bool CloseQuery() override { return Shell_busy::MayRunDataDroppingCommand(this); }
    void MudancaDeEstilo() override {
        TUtilitiesBaseRepositoryForm::MudancaDeEstilo();
        fWindow->fStatusBar->ApplyStyle(StylePalette(My_tmsstylebase::Global_TMSStyle));
        fWindow->update();
    }

private:
    TFormProminorWindow* fWindow;
};

TFormProminorWindow::TFormProminorWindow(TUtilitiesPorts ports, TQtMessagePort* messages)
    : fView(new TQtFormView(this, true)), fMessages(messages) {
    setObjectName("FormProminor");
    setWindowTitle(QStringLiteral("Prominor"));
    fForm = std::make_unique<TMainForm>(this, fView, ports);
    fView->onContextHelp = [this] { fForm->Whatsthis1Click(); };
    fStatusBar = new TQtPanelStatusBar(&fForm->AdvOfficeStatusBar1(), this);
    setStatusBar(fStatusBar);
    buildMenus();
    buildEmptyView();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize(std::min(1100, screen.width() * 9 / 10), std::min(700, screen.height() * 9 / 10));
}

TFormProminorWindow::~TFormProminorWindow() {
    if (fMessages) fMessages->Unregister(fView->Handle());
    Vm_guard::Guarded("closing the window", [this] { fForm->Destroy(); });
}

TUtilitiesBaseRepositoryForm& TFormProminorWindow::Form() { return *fForm; }

void TFormProminorWindow::Start() {
    fView->Attach(fForm.get());
    if (fMessages) {
        fMessages->Register(
            fView->Handle(), [this](const TPostedMessage& m) { handleMessage(m); }, this);
    }
    fForm->Create();
    fForm->StyleChanged();
    if (TProgressClass* progress = Velmor_minimal_progress::Progress()) {
        progress->SetProgressStatusBar(&fForm->AdvOfficeStatusBar1());
    }
}

void TFormProminorWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* exit = file->addAction(tr("E&xit"));
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* settings = menuBar()->addMenu(tr("&Settings"));
    for (const std::string& group : TSettingsEditor::Groups()) {
        QAction* item = settings->addAction(ToQ(TSettingsEditor::GroupCaption(group)) + tr("..."));
        connect(item, &QAction::triggered, this, [this, group] { OpenSettingsEditor(group); });
    }
    settings->addSeparator();
    QMenu* styles = settings->addMenu(tr("St&yle"));
    auto* styleGroup = new QActionGroup(this);
    for (int32_t n = 0; n < kTMSStyleCount; ++n) {
        const TTMSStyle style = StyleFromNumber(n);
        QAction* item = styles->addAction(ToQ(StyleName(style)));
        item->setCheckable(true);
        item->setChecked(style == Shell_styles::GetCurrentTMSStyle());
        styleGroup->addAction(item);
        connect(item, &QAction::triggered, this, [style] {
            Vm_guard::Guarded("style", [style] {
                Shell_styles::SetCurrentTMSStyle(style);
                Velmor_minimal::PostCommandToSelf(kCodeStyleChanged);
            });
        });
    }
}

void TFormProminorWindow::buildEmptyView() {
    auto* panel = new QWidget(this);
    panel->setObjectName("AdvPanelToolname");
    auto* layout = new QVBoxLayout(panel);
    layout->addStretch(2);
    fToolName =
        new QLabel(ToQ(Utf8ToU16(My_types::Tool_Name(My_types_mini::current_tool_var))), panel);
    fToolName->setObjectName("ElLabelTool");
    QFont big = fToolName->font();
    big.setPointSizeF(big.pointSizeF() * 3.5);
    big.setBold(true);
    fToolName->setFont(big);
    fToolName->setAlignment(Qt::AlignCenter);
    fVersion = new QLabel(tr("version %1").arg(QStringLiteral(PROMINOR_VERSION_TEXT)), panel);
    fVersion->setObjectName("LabelVersion");
    fVersion->setAlignment(Qt::AlignCenter);
    layout->addWidget(fToolName);
    layout->addWidget(fVersion);
    layout->addStretch(3);
    setCentralWidget(panel);
}

void TFormProminorWindow::OpenSettingsEditor(const std::string& group) {
    Vm_guard::Guarded("settings editor", [&] {
        TSettingsEditorDialog dialog(Velbuf::Library(), group, this);
        dialog.exec();
    });
}

void TFormProminorWindow::handleMessage(const TPostedMessage& m) {
    Tool_commands::HandleToolCommand(*fForm, m);
}

void TFormProminorWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        Vm_guard::Guarded("closing the window", [this] { fForm->Destroy(); });
    }
}
