/*
 * Drives one main window in two phases. The constructor builds the core form, status bar, menus,
 * empty view and result pages, and Start then attaches the form, registers for posted messages,
 * runs the form's create step and fills the popup and toolbar. Menu clicks, posted messages,
 * drops, resizes and timer ticks are mostly turned into calls on the core form, which holds the
 * data. Page changes go to that form while it has data, otherwise straight to the program's page
 * list. The menu models live in a data module that may be shared, and the Qt widgets only mirror
 * them.
 */
#include "app/prominor_main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/prominor_main_form.h"
#include "foundation/tool_link/velmor_minimal.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/qt/qt_message_port.h"
#include "platform/qt/qt_ports.h"
#include "platform/qt/qt_strings.h"
#include "platform/runtime/guarded_call.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "shell/core/busy_guard.h"
#include "shell/core/common_menu_commands.h"
#include "shell/core/controller_link.h"
#include "shell/core/data_module.h"
#include "shell/core/grid_event_handlers.h"
#include "shell/core/grid_host.h"
#include "shell/core/grid_operations.h"
#include "shell/core/main_tools_form.h"
#include "shell/core/menu_fitting.h"
#include "shell/core/multi_tool_base.h"
#include "shell/core/settings_editor.h"
#include "shell/core/tool_commands.h"
#include "shell/core/tool_window_list.h"
#include "shell/qt/grid_windows_qt.h"
#include "shell/qt/page_controls.h"
#include "shell/qt/panel_status_bar_widget.h"
#include "shell/qt/qt_menu_mirror.h"
#include "shell/qt/settings_editor_dialog.h"
#include "shell/qt/styled_form_view.h"
#include "shell/qt/vm_grid.h"
#include "wordlist_stuff/keyword_list.h"

namespace {
// The result pages in tab order: caption, grid name, list type, grid kind.
struct TGridPage {
    // Used as the page widget's object name, while the grid field names the TVM_Grid inside it.
    const char* page;
    const char* caption;
    const char* grid;
    TVelmorianList listType;
    TGrid_alternatives kind;
};
// The row order fixes the tab numbers, which count from 1 in the page list. "KWs" has to stay
// first because ShowKeyWordList selects index 0 and tab 1. The eight rows take tabs 1 to 8, so the
// source text becomes tab 9 and the notes tab 10.
constexpr TGridPage kGridPages[] = {
    {"AdvOfficePageKWs", "KWs", "VMGridKWs", 1, 11},
    {"AdvOfficePagePlot", "plot", "VMGridPlot", 11, 16},
    {"AdvOfficePageLinks", "links", "VMGridLinks", 18, 17},
    {"AdvOfficePageClusters", "clusters", "VMGridKWClusters", 24, 14},
    {"AdvOfficePageKWDB", "KW database", "VMGridKWDB", 2, 12},
    {"AdvOfficePageAssociates", "associates", "VMGridAssociates", 15, 13},
    {"AdvOfficePageKWDBTimeline", "KWDB Timeline", "VM_GridKWDBTimeline", 6, 26},
    {"AdvOfficePageFilenames", "filenames", "VMGridFilenames", 17, 9},
};
}  // namespace

// The grids' events go to the grid operations, with the window's prompts and detail
// windows; what they change goes to the page switch.
class TFormProminorWindow::TGridHost : public TGridEventHandlers {
public:
    explicit TGridHost(TFormProminorWindow* window);

private:
    // Serves as both the prompts and the detail windows in the ports.
    TQtGridWindows fWindows;
    TQtFileChooser fChooser;
};
#include "shell/qt/tool_window_qt.h"

// A data module of the window's own, for a window made without the program-wide one.
class TMenuSettingsOwner {
public:
    // Declared before the module, which is constructed from a reference to it and is destroyed
    // first.
    TVelbufMenuSettings settings;
    TDataModuleVelmorian module{settings};
};

namespace {
// Items the window adds to the Settings menu after the shared ones: the settings
// editor's pages and the styles. Their tags lie above every command tag.
constexpr int32_t kEditorGroupTag = 300;
// Style n gets tag 400 + n. The editor groups count up from 300, so the two ranges stay apart only
// while there are no more than 100 groups.
constexpr int32_t kStyleTag = 400;
// Posted by dialogs with the help context in wParam.
constexpr uint32_t kMsgShowHelpContext = 0x490;

}  // namespace

// The order matters: the form needs the view, the status bar shows a panel model owned by the
// form, both view builders add to fCentre, and the grid host made in buildPages reads fForm. No
// posted messages arrive yet, since registration waits for Start.
TFormProminorWindow::TFormProminorWindow(TUtilitiesPorts ports, TQtMessagePort* messages)
    : fView(new TQtFormView(this, true)),
      fMessages(messages),
      fDesktop(ports.desktop),
      fController(ports.controller) {
    setObjectName("FormProminor");
    setWindowTitle(QStringLiteral("Prominor"));
    setAcceptDrops(true);
    fForm = std::make_unique<TMainForm>(this, fView, ports);
    fView->onContextHelp = [this] { fForm->Whatsthis1Click(); };
    fStatusBar = new TQtPanelStatusBar(&fForm->AdvOfficeStatusBar1(), this);
    setStatusBar(fStatusBar);
    buildMenus();
    fCentre = new QStackedWidget(this);
    setCentralWidget(fCentre);
    buildEmptyView();
    buildPages();
    fAutosaveTimer = new QTimer(this);
    fAutosaveTimer->setObjectName("TimerAutoSaving");
    connect(fAutosaveTimer, &QTimer::timeout, this,
            [this] { Vm_guard::Guarded("autosave", [this] { fForm->TimerAutoSavingTimer(); }); });
    // One tool open, on the first screen unless the settings name another.
    Tool_window_qt::PlaceToolFormOnMonitor(*this, 1, 0, My_types_mini::current_tool_var);
}

// The page list is cleared and the message handler unregistered while the pages and the form still
// exist, so neither is left pointing at a dying window. Destroy also runs from an accepted
// closeEvent, so it can be called twice for one window.
TFormProminorWindow::~TFormProminorWindow() {
    Tool_window_list::Instance().Clear();
    if (fMessages) fMessages->Unregister(fView->Handle());
    Vm_guard::Guarded("closing the window", [this] { fForm->Destroy(); });
}

TUtilitiesBaseRepositoryForm& TFormProminorWindow::Form() { return *fForm; }
TMainToolsForm& TFormProminorWindow::ToolForm() { return *fForm; }

// Reaches the tool form only; the grids' events go on using the chooser that TGridHost owns.
void TFormProminorWindow::SetFileChooser(IFileChooser* chooser) {
    fChooser = chooser;
    fForm->SetFileChooser(chooser);
}

// Call once after construction. The view is attached before the form's create step, and the main
// menu is fitted before the popup and toolbar are built, because those are then fitted as its
// copies.
void TFormProminorWindow::Start(std::vector<std::string> params) {
    fView->Attach(fForm.get());
    if (fMessages) {
        fMessages->Register(
            fView->Handle(), [this](const TPostedMessage& m) { handleMessage(m); }, this);
    }
    fForm->Create();
    fForm->StyleChanged();
    fForm->SetCommandLine(std::move(params));
    fForm->InstallStartupIdle();
    // With no list on show the menu offers the commands of no list.
    fMenuFitting->FitMenuToListType(
        &fModule->MainMenuDModule(), [this](TMenuItem& item) { MenuCommand(item); }, nullptr);
    BuildPopupAndToolbar();
    // The bars' first visibility comes from the check marks of items 80 and 81. Both tags must be
    // present in the main menu, as the lookups are dereferenced directly.
    fStatusBar->setVisible(Menu_items::FindByTag(fModule->MainMenuDModule().Items(), 80)->Checked);
    fToolbarWidget->setVisible(
        Menu_items::FindByTag(fModule->MainMenuDModule().Items(), 81)->Checked);
    TPageSetupContext pages;
    pages.pager = fPager.get();
    Tool_window_list::Instance().SetUpToolWindowPages(pages);
    if (TProgressClass* progress = Velmor_minimal_progress::Progress()) {
        progress->SetProgressStatusBar(&fForm->AdvOfficeStatusBar1());
    }
}

void TFormProminorWindow::buildMenus() {
    // The program-wide module is preferred. A private one is created only when there is none, and
    // fModule is a plain pointer to whichever is in use.
    fModule = Data_module::DataModuleVelmorian();
    if (!fModule) {
        fOwnModule = std::make_unique<TMenuSettingsOwner>();
        fOwnModule->module.Create();
        fModule = &fOwnModule->module;
    }
    fMenuFitting = std::make_unique<TMenuFitting>(*fModule);
    TMenu& main = fModule->MainMenuDModule();

    TMenuItem* settings = Menu_items::FindByTag(main.Items(), 69);
    // The main menu belongs to the module, which may already have been extended. Finding tag 300
    // there means the extra items exist, so they are not added twice.
    if (settings && !Menu_items::FindByTag(main.Items(), kEditorGroupTag)) {
        TMenuItem& menu = *settings->Parent();
        menu.AddSeparator();
        int32_t tag = kEditorGroupTag;
        for (const std::string& group : TSettingsEditor::Groups()) {
            TMenuItem& e = menu.Add(
                std::make_unique<TMenuItem>(tag++, TSettingsEditor::GroupCaption(group) + u"..."));
            // The group name is captured by value, because the loop's reference is gone by the
            // time the item is clicked.
            e.OnClick = [this, group](TMenuItem&) { OpenSettingsEditor(group); };
        }
        // The submenu's own tag is -400, which keeps it distinct from style 0, whose item has tag
        // 400.
        TMenuItem& styles = menu.Add(std::make_unique<TMenuItem>(-kStyleTag, u"St&yle"));
        for (int32_t n = 0; n < kTMSStyleCount; ++n) {
            const TTMSStyle style = StyleFromNumber(n);
            TMenuItem& e = styles.Add(std::make_unique<TMenuItem>(kStyleTag + n, StyleName(style)));
            e.RadioGroup = 1;
            e.AutoCheck = true;
            e.Checked = style == Shell_styles::GetCurrentTMSStyle();
            // The click stores the style and posts a command; it does not restyle the window
            // itself.
            e.OnClick = [style](TMenuItem&) {
                Shell_styles::SetCurrentTMSStyle(style);
                Velmor_minimal::PostCommandToSelf(kCodeStyleChanged);
            };
        }
    }
    fMainMenuMirror = std::make_unique<TQtMenuMirror>(&main, menuBar());

    fGridPopupWidget = new QMenu(this);
    fGridPopupWidget->setObjectName("PopupMenuGrid");
    // The popup and toolbar models are still empty here. The mirrors are tied to them now, and
    // BuildPopupAndToolbar fills them during Start.
    fGridPopupMirror = std::make_unique<TQtMenuMirror>(&fGridPopup, fGridPopupWidget);
    fToolbarWidget = addToolBar(tr("Main Toolbar"));
    fToolbarWidget->setObjectName("MainToolbar");
    fToolbarWidget->setMovable(false);
    fToolbarMirror = std::make_unique<TQtToolbarMirror>(&fToolbar, fToolbarWidget);
}

// Also fills fToolbarPairs, the tag and button pairs that fitMenu uses later. The fit comes last
// so that it covers the last-file items just appended to the popup.
void TFormProminorWindow::BuildPopupAndToolbar() {
    const auto handler = [this](TMenuItem& item) { MenuCommand(item); };
    BuildCustomToolbar(fGridPopup, fToolbar, logicalDpiX(), handler, fModule->PopupMenuItems(),
                       fToolbarPairs);
    AddLastFileMenuItems(fGridPopup, handler, fModule->Settings(), My_types_mini::current_tool_var);
    fMenuFitting->FitCopiesAlso(&fGridPopup, &fToolbar);
}

void TFormProminorWindow::applyMenuStyle() {
    fModule->SetMenuAndAppStylerToGLobalStyle();
    const TMenuStyler::TGradient& bar = fModule->MenuStyler().bars[0];
    // Pads to six hex digits, so 0xFF gives "#0000ff". The style sheet therefore reads red from
    // the highest of the three bytes, and a value above 0xFFFFFF would give too many digits.
    const auto hex = [](uint32_t c) {
        return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0'));
    };
    const QString gradient =
        QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
            .arg(hex(bar.startColor), hex(bar.endColor));
    menuBar()->setStyleSheet(QStringLiteral("QMenuBar { background: %1; }").arg(gradient));
}

// Fast exit and the help item are dealt with here; every other tag goes to the form. Fast exit
// first asks the busy guard and passes quitting as a callback, so the module decides when it runs.
void TFormProminorWindow::MenuCommand(TMenuItem& item) {
    switch (item.Tag) {
        case kFastExitTag:
            if (Shell_busy::MayRunDataDroppingCommand(fForm.get()))
                fModule->FastExit1Click([] { QApplication::quit(); });
            return;
        case 103:
            fForm->Whatsthis1Click();
            return;
        default:
            break;
    }
    // Handed over before the call, because the form's MenuCommand receives the tag and check state
    // but not the caption.
    fForm->commandChecked = item.Checked;
    fForm->commandCaption = item.Caption;
    fForm->MenuCommand(item.Tag, true, item.Checked);
}

// The steps build on each other: the main menu is fitted first, the popup and toolbar follow it,
// the join buttons override the result by list type, and the sizes are adjusted once visibility is
// final.
void TFormProminorWindow::fitMenu(TVM_Grid* grid) {
    const auto handler = [this](TMenuItem& item) { MenuCommand(item); };
    if (grid) {
        fMenuFitting->FitMenuToListType(&fModule->MainMenuDModule(), handler, grid->ListType(),
                                        grid->KindOfDisplay());
    } else {
        fMenuFitting->FitMenuToListType(&fModule->MainMenuDModule(), handler, nullptr);
    }
    fMenuFitting->FitCopiesAlso(&fGridPopup, &fToolbar);
    // The fit shows buttons by the tag set; the join buttons then follow the list type.
    std::vector<TToolbarItemView> items;
    for (const TIntegerAndPointerRec& p : fToolbarPairs) {
        // Pairs without a button are skipped. The button pointer is copied into the callback, so
        // it does not depend on the loop variable.
        if (p.button) items.push_back({p.tag, true, [b = p.button](bool on) { b->Visible = on; }});
    }
    Grid_operations::ShowJoinButtonsForListType(items, grid ? grid->ListType() : kListTypeNone);
    fToolbar.AdjustSizes();
}

void TFormProminorWindow::followAutosave() {
    const int ms = fForm->autosaveIntervalMs;
    if (ms <= 0) {
        fAutosaveTimer->stop();
    } else if (!fAutosaveTimer->isActive() || fAutosaveTimer->interval() != ms) {
        // Starting a running timer would reset its countdown, so repeated calls with the same
        // interval leave it alone. With 60000 ms running, another 60000 changes nothing, while
        // 30000 starts a fresh 30 seconds.
        fAutosaveTimer->start(ms);
    }
}

// The panel must be the first widget added to fCentre, since ShowKeyWordList finds it as widget 0.
// Stretches of 2 above and 3 below put the labels a little above the middle.
void TFormProminorWindow::buildEmptyView() {
    auto* panel = new QWidget(this);
    panel->setObjectName("AdvPanelToolname");
    auto* layout = new QVBoxLayout(panel);
    layout->addStretch(2);
    fToolName =
        new QLabel(ToQ(Utf8ToU16(My_types::Tool_Name(My_types_mini::current_tool_var))), panel);
    fToolName->setObjectName("ElLabelTool");
    QFont big = fToolName->font();
    // Scales whatever the default font is: 10 points become 35.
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
    fCentre->addWidget(panel);
}

// The base class is constructed before fWindows and fChooser, so it starts with empty ports and
// gets the real ones through SetPorts in the body.
TFormProminorWindow::TGridHost::TGridHost(TFormProminorWindow* window)
    : TGridEventHandlers({}), fWindows(window), fChooser(window) {
    TGridEventPorts p;
    p.form = window->fForm.get();
    p.prompts = &fWindows;
    p.windows = &fWindows;
    p.chooser = &fChooser;
    p.desktop = window->fDesktop;
    p.status_bar = &window->fForm->AdvOfficeStatusBar1();
    // A callback, so the form is asked for its current data at each use and no holder pointer is
    // kept.
    p.holder = [window] { return window->fForm->Data(); };
    p.list_changed = [window](uint32_t bits) {
        // The pending bits are added before the refresh, so that the refresh can see them.
        window->fForm->AddPendingActions(bits);
        window->fForm->RefreshAfterDataChange();
    };
    p.file_text = [window] { return FromQ(window->windowTitle()); };
    p.lemma_list_loaded = [window] {
        TVelmorianholder* h = window->fForm->Data();
        // Without data the answer is false, and the null test also protects the inner callback,
        // which dereferences h.
        return h && Multi_tool_base::LemmaListLoaded([h] { return h->IsLMSRListNeeded(0) ? 1 : 0; },
                                                     *window->fController, window->fForm.get());
    };
    SetPorts(std::move(p));
}

// Needs fForm and fCentre. The pages become widget 1 of fCentre, behind the empty view.
void TFormProminorWindow::buildPages() {
    fPages = new QTabWidget(fCentre);
    fPages->setObjectName("AdvOfficePager1");
    fGridHost = std::make_unique<TGridHost>(this);
    for (const TGridPage& p : kGridPages) {
        auto* page = new QWidget;
        page->setObjectName(p.page);
        auto* grid = new TVM_Grid(p.listType, p.kind, page);
        grid->setObjectName(p.grid);
        grid->SetHost(fGridHost.get());
        grid->ListenTo(fMessages);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        fPages->addTab(page, QString::fromUtf8(p.caption));
    }
    auto* source = new QWidget;
    source->setObjectName("AdvOfficePageSourceText");
    source->setProperty("tag", 27);
    auto* rich = new QTextEdit(source);
    fSourceText = rich;
    rich->setObjectName("SourceTextRichEdit1");
    rich->setReadOnly(true);
    (new QVBoxLayout(source))->addWidget(rich);
    fPages->addTab(source, tr("source text"));
    auto* notesPage = new QWidget;
    notesPage->setObjectName("AdvOfficePageNotes");
    notesPage->setProperty("tag", 26);
    auto* notes = new QPlainTextEdit(notesPage);
    fNotes = notes;
    notes->setObjectName("PromMemoNotes");
    notes->setProperty("tag", 26);
    (new QVBoxLayout(notesPage))->addWidget(notes);
    fPages->addTab(notesPage, tr("notes"));
    fCentre->addWidget(fPages);
    fPager = std::make_unique<TQtPager>(fPages);
    // Connected after the tabs are added, because QTabWidget emits currentChanged for the first
    // tab, and that signal must not reach the form during construction.
    connect(fPages, &QTabWidget::currentChanged, this, [this](int index) {
        Vm_guard::Guarded("page", [this, index] {
            if (fForm->Data()) {
                fForm->PageChanged();
            } else {
                // Qt counts tabs from 0 and the page list from 1, so the links tab at index 2 is
                // passed as 3.
                Tool_window_list::Instance().SetCurrentGridToTab(index + 1);
            }
        });
    });
}

// Null marks the page list as having no data and brings back the empty view; otherwise the pages
// are shown.
void TFormProminorWindow::ShowKeyWordList(TKeyWordList* list) {
    TOneToolWindowList& pages = Tool_window_list::Instance();
    pages.SetListAt(1, list);
    pages.SetHasData(list != nullptr);
    fPages->setVisible(list != nullptr);
    fCentre->setCurrentWidget(list ? static_cast<QWidget*>(fPages) : fCentre->widget(0));
    fPages->setCurrentIndex(0);
    // Called explicitly because setCurrentIndex(0) emits no signal when tab 0 is already current.
    pages.SetCurrentGridToTab(1);
}

void TFormProminorWindow::OpenSettingsEditor(const std::string& group) {
    Vm_guard::Guarded("settings editor", [&] {
        // The dialog is modal and lives on the stack, so the call returns only after it is closed.
        TSettingsEditorDialog dialog(Velbuf::Library(), group, this);
        dialog.exec();
    });
}

// Tries the help message first, then the shared tool commands, then the form by command code. Only
// a code the form declines falls through to program-level handling, which may quit. A negative
// code is not a command and is dropped.
void TFormProminorWindow::handleMessage(const TPostedMessage& m) {
    if (m.msg == kMsgShowHelpContext) {
        fForm->WMShowHelpContext(static_cast<int>(m.wParam));
        return;
    }
    if (Tool_commands::HandleToolCommand(*fForm, m)) return;
    const int code = Tool_commands::CommandCode(m);
    if (code >= 0 && !fForm->HandleToolCommand(code))
        Multi_tool_base::HandleCallingProgramMessage(code, [] { QApplication::quit(); });
}

// Escape is taken over only while global_busy is set; at other times it gets the normal Qt
// handling.
void TFormProminorWindow::keyPressEvent(QKeyEvent* event) {
    // Escape during a computation asks whether to stop it.
    if (event->key() == Qt::Key_Escape && My_types_mini::global_busy) {
        Vm_guard::Guarded("Escape", [this] { Multi_tool_base::AskEscapeStop(fForm.get()); });
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFormProminorWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Vm_guard::Guarded("resize", [this] { fForm->FormResize(); });
}

void TFormProminorWindow::closeEvent(QCloseEvent* event) {
    // The base class runs first because the form may be destroyed only once the close is known to
    // be accepted. A refused close leaves it working.
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        Vm_guard::Guarded("closing the window", [this] { fForm->Destroy(); });
    }
}

void TFormProminorWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only after the drag was accepted, so this test keeps drags without URLs
    // away from dropEvent.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TFormProminorWindow::dropEvent(QDropEvent* event) {
    const auto names = Tool_window_qt::DroppedFileNames(*event->mimeData());
    // Accepted before the files are opened, so the drag source gets its answer whatever the
    // opening does.
    event->acceptProposedAction();
    Vm_guard::Guarded("dropped files", [&] { fForm->WMDropFiles(names); });
}
