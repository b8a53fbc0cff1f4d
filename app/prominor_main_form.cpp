#include "app/prominor_main_form.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "foundation/holder/holder_list_kinds.h"
#include "foundation/lists/stats_list.h"
#include "platform/qt/qt_strings.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "prominor_stuff/prominor_holder.h"
#include "shell/core/busy_guard.h"
#include "shell/core/common_menu_commands.h"
#include "shell/core/controller_link.h"
#include "shell/core/data_module.h"
#include "shell/core/grid_commands.h"
#include "shell/core/menu_fitting.h"
#include "shell/core/menu_items.h"
#include "shell/core/multi_tool_base.h"
#include "shell/core/settings_editor.h"
#include "shell/core/tool_window_list.h"
#include "shell/qt/panel_status_bar_widget.h"
#include "shell/qt/tool_window_qt.h"
#include "shell/qt/vm_grid.h"

namespace {
using namespace Prominor_pages;
constexpr int kTagStatusBar = 80;
constexpr int kTagMainToolbar = 81;
constexpr int kHelpContextWindow = 2200;
constexpr char16_t kBatchNotBuilt[] =
    u"This is a batch of key-word lists. Opening its lists one at a time is not possible "
    u"yet: extract the list you want from the archive and open it.";

}  // namespace

// What the shared menu commands act on.
class TFormProminorWindow::TMainForm::TCommonTarget : public ICommonCommandTarget {
public:
    explicit TCommonTarget(TMainForm& f) : f(f) {}
    void OpenData() override {
        f.terminating_app = false;
        // Opening replaces the data: the user is asked first.
        if (f.MayDropData()) f.ChooseAndOpenFile();
    }
    bool CloseData() override {
        f.CloseDataAndRefresh();
        return !f.HasData();
    }
    bool HasHolder() const override { return f.HasData(); }
    bool IsMainFormActive() const override { return f.fWindow->isActiveWindow(); }
    void SendMainFormToBack() override { f.fWindow->lower(); }
    std::optional<TSourceTextMemo> ActiveSourceTextMemo() override { return std::nullopt; }
    bool SetGridRuler(bool on) override {
        TVM_Grid* g = f.currentGrid();
        if (!g) return false;
        g->setShowGrid(on);
        return true;
    }
    void RepaintCurrentGrid() override {
        if (TVM_Grid* g = f.currentGrid()) g->Repaint();
    }
    bool SetToolbarAndStatusbarVisibility() override {
        TMenu& menu = f.fWindow->fModule->MainMenuDModule();
        const TMenuItem* bar = Menu_items::FindByTag(menu.Items(), kTagStatusBar);
        const TMenuItem* tools = Menu_items::FindByTag(menu.Items(), kTagMainToolbar);
        if (bar) f.fWindow->fStatusBar->setVisible(bar->Checked);
        if (tools) f.fWindow->fToolbarWidget->setVisible(tools->Checked);
        return true;
    }
    void SetTagDisplay(int mode) override {
        if (f.Data()) f.Data()->SetTextSettingsTagDisplay(static_cast<uint8_t>(mode));
    }

private:
    TMainForm& f;
};

TFormProminorWindow::TMainForm::TMainForm(TFormProminorWindow* window, IFormView* view,
                                          TUtilitiesPorts ports)
    : TMainToolsForm(view, u"FormProminor", ports), fWindow(window) {}

void TFormProminorWindow::TMainForm::DoCreateStuff() {
    TMainToolsForm::DoCreateStuff();
    SetUpPagesAndGrids();
    CreateTagHandlers(My_types_mini::current_tool_var, kListKeyWords);
}

void TFormProminorWindow::TMainForm::SettingsChanged(int value) {
    if (destroying) return;
    TMainToolsForm::SettingsChanged(value);
    // Check states another window or the settings changed come back into the menu.
    if (fWindow->fModule) fWindow->fModule->RedoMenuItemsCheckStates(0);
    if (value == static_cast<int>(kCodeSettingsChanged)) {
        AdvOfficeStatusBar1().SetPanelText(kStatusPanelMessage, u"Settings changed");
    }
}

void TFormProminorWindow::TMainForm::MudancaDeEstilo() {
    TMainToolsForm::MudancaDeEstilo();
    fWindow->fStatusBar->ApplyStyle(StylePalette(My_tmsstylebase::Global_TMSStyle));
    fWindow->applyMenuStyle();
    SetGridColours();
    fWindow->update();
}

void TFormProminorWindow::TMainForm::SetMenuCheckStates() {
    TMainToolsForm::SetMenuCheckStates();
    if (!fWindow->fModule || !fWindow->fToolbarWidget) return;
    const IMenuSettings& settings = fWindow->fModule->Settings();
    const bool on = settings.GetMenuItemChecked(kTagMainToolbar);
    if (TMenuItem* e =
            Menu_items::FindByTag(fWindow->fModule->MainMenuDModule().Items(), kTagMainToolbar)) {
        e->Checked = on;
    }
    fWindow->fToolbarWidget->setVisible(on);
}

T_WholeProminorHolder* TFormProminorWindow::TMainForm::Holder() const {
    return dynamic_cast<T_WholeProminorHolder*>(Data());
}

TVM_Grid* TFormProminorWindow::TMainForm::currentGrid() const {
    const TOneToolWindowDataRec* e = Tool_window_list::Instance().Current();
    if (!e || e->datatype != TTool_window_type::tw_grid) return nullptr;
    return dynamic_cast<TVM_Grid*>(Tool_window_list::Instance().CurrentGrid());
}

bool TFormProminorWindow::TMainForm::HasCurrentGrid() const { return currentGrid() != nullptr; }

std::unique_ptr<TVelmorianholder> TFormProminorWindow::TMainForm::CreateDataHolder(
    TVelmorianList kind) {
    return newHolder(kind, [this](int32_t entries) {
        if (HasDataAndGrid()) AdvOfficeStatusBar1().SetPanelText(0, NumberText(entries));
    });
}

std::unique_ptr<TVelmorianholder> TFormProminorWindow::TMainForm::CreateBareDataHolder(
    TVelmorianList kind) {
    return newHolder(kind, nullptr);
}

// A key-words holder centred on the window; onEntriesKnown (may be empty) hears how many
// entries a list read has.
std::unique_ptr<TVelmorianholder> TFormProminorWindow::TMainForm::newHolder(
    TVelmorianList kind, TOnMainListEntriesKnown onEntriesKnown) {
    TMainToolsForm::CreateDataHolder(kind);
    QWidget* w = fWindow;
    return std::make_unique<T_WholeProminorHolder>(
        [w] {
            const QPoint c = w->geometry().center();
            return TPoint32{c.x(), c.y()};
        },
        std::move(onEntriesKnown), TextTagHandler(), TagsToTranslateList());
}

bool TFormProminorWindow::TMainForm::OpenMainFile(const std::u16string& fileName) {
    if (!TMainToolsForm::OpenMainFile(fileName) || !Data()) return false;
    const TVM_MainFile_rec rec = Data()->MainFile;
    bool ok = false;
    if (rec.list_type == kListDatabase || rec.entry_count <= 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const TReadWholeResult r =
            Data()->ReadWholeFromFile(fileName, My_types_mini::current_tool_var);
        QApplication::restoreOverrideCursor();
        ok = r.read_ok;
        ReportOpenResult(ok);
    } else {
        Velmor_error_dlgs::InformationMessage(this, kBatchNotBuilt);
        CloseData(true);
        RefreshAfterDataChange();
        return false;
    }
    if (!ok) {
        CloseData(true);
        RefreshAfterDataChange();
        return false;
    }
    const QRect avail = fWindow->screen() ? fWindow->screen()->availableGeometry() : QRect();
    const Multi_tool_base::TFittedForm fit = Multi_tool_base::FitToolFormToHolder(
        *Data(), avail.height(), avail.width(), fWindow->logicalDpiY());
    if (fit.clientHeight && fit.clientWidth) fWindow->resize(*fit.clientWidth, *fit.clientHeight);
    SetCaption(fit.caption);
    Data()->CheckMenuItemsAfterLoadFromFile();
    SetDialogFilters(Data()->MainFile.list_type);
    AddPendingActions(Pending_actions::kFileOpened);
    RefreshAfterDataChange();
    return true;
}

void TFormProminorWindow::TMainForm::ApplyStartupOptions() {}

void TFormProminorWindow::TMainForm::OpenFileFromCommandLine(const std::string& text) {
    Multi_tool_base::OpenFileFromCommandLine(Utf8ToU16(text), Multi_tool_base::MainFileRec());
    const TVM_MainFile_rec rec = Multi_tool_base::MainFileRec();
    if (rec.list_type == kListKeyWords || rec.list_type == kListDatabase) {
        OpenMainFile(rec.file_name);
    }
    RefreshAfterDataChange();
}

void TFormProminorWindow::TMainForm::SetDialogFilters(int listType) {
    TMainToolsForm::SetDialogFilters(listType);
    ShowPageForListType(static_cast<TVelmorianList>(listType));
}

void TFormProminorWindow::TMainForm::RecheckMenuItems() {
    if (fWindow->fModule) fWindow->fModule->RedoMenuItemsCheckStates(0);
}

void TFormProminorWindow::TMainForm::SetGridColours() {
    TOneToolWindowList& pages = Tool_window_list::Instance();
    pages.GeneralCellHandler().TakeStyleColours(My_tmsstylebase::Global_TMSStyle);
    if (HasData()) {
        if (TVM_Grid* g = currentGrid()) g->Repaint();
    }
}

void TFormProminorWindow::TMainForm::SetUpKeyboardAndControls() {
    Tool_window_qt::SetUpKeyboardAndControls(*fWindow);
}

bool TFormProminorWindow::TMainForm::CurrentGridShowsList() const {
    const TVM_Grid* g = currentGrid();
    return g && g->List();
}

void TFormProminorWindow::TMainForm::ShowHelp() {
    Shell_help::HandleAHelpFileChoice(kHelpContextWindow, fWindow->fDesktop);
}

std::u16string TFormProminorWindow::TMainForm::ActivePageListTypeName() const {
    const TOneToolWindowList& pages = Tool_window_list::Instance();
    return Holder_list_kinds::ListTypeName(pages.ListTypeAt(fWindow->fPages->currentIndex() + 1));
}

std::u16string TFormProminorWindow::TMainForm::ActivePageFileName() const {
    return Data() ? Data()->MainFile.file_name : std::u16string();
}

int TFormProminorWindow::TMainForm::AutosaveMinutesSetting() const {
    return static_cast<int>(Velbuf::GetIntValue("AutosaveMinutes", 0));
}

std::u16string TFormProminorWindow::TMainForm::MainFileName() const {
    return Data() ? Data()->MainFile.file_name : std::u16string();
}

std::u16string TFormProminorWindow::TMainForm::SharedTempFileName() const {
    return Velbuf::GetMyTempFilename();
}

void TFormProminorWindow::TMainForm::ShowWindow() {
    fWindow->show();
    fWindow->raise();
}

int TFormProminorWindow::TMainForm::CurrentRow() const {
    const TVM_Grid* g = currentGrid();
    return g ? g->CurrentGridRow() : 0;
}

void TFormProminorWindow::TMainForm::ShowStatusBar(bool on) {
    if (fWindow->fStatusBar) fWindow->fStatusBar->setVisible(on);
}

bool TFormProminorWindow::TMainForm::SourceTextPageActive() const {
    return fWindow->fPages && fWindow->fPages->isVisible() &&
           fWindow->fPages->currentIndex() == kPageSourceText;
}

void TFormProminorWindow::TMainForm::CopySourceTextSelection() { fWindow->fSourceText->copy(); }

void TFormProminorWindow::TMainForm::ActivateKeyWordsPage() {
    fWindow->fPages->setCurrentIndex(kPageKWs);
}

bool TFormProminorWindow::TMainForm::HandleCommonMenuCommand(int tag) {
    // The settings the controller would show are edited in the window itself.
    switch (tag) {
        case 62:
            fWindow->OpenSettingsEditor("text");
            return true;
        case 64:
            fWindow->OpenSettingsEditor("tags");
            return true;
        case 66:
            fWindow->OpenSettingsEditor("keywords");
            return true;
        case kTagStatusBar:
        case kTagMainToolbar:
            if (TMenuItem* e =
                    Menu_items::FindByTag(fWindow->fModule->MainMenuDModule().Items(), tag)) {
                e->Checked = commandChecked;
            }
            break;
        default:
            break;
    }
    TCommonTarget target(*this);
    return Multi_tool_base::HandleCommonMenuCommand(
        tag, commandChecked, target,
        {Ports().controller, fWindow->fChooser, fWindow->fDesktop, this});
}

TWindowId TFormProminorWindow::TMainForm::CurrentGridId() const {
    const TVM_Grid* g = currentGrid();
    return g ? g->Handle() : 0;
}

int TFormProminorWindow::TMainForm::CurrentGridKind() const {
    const TVM_Grid* g = currentGrid();
    return g ? g->KindOfDisplay() : -1;
}

void TFormProminorWindow::TMainForm::CloseWindow() { fWindow->close(); }

void TFormProminorWindow::TMainForm::LastFileClick() {
    terminating_app = false;
    if (!MayDropData()) return;
    Multi_tool_base::OpenRecentFileItem(commandCaption, this, [this] {
        return OpenMainFile(Multi_tool_base::MainFileRec().file_name);
    });
}

void TFormProminorWindow::TMainForm::HandleDroppedFiles(const std::vector<std::u16string>& files) {
    const auto open =
        fWindow->onOpenMainFile ? fWindow->onOpenMainFile : std::function<bool()>([this] {
            return OpenMainFile(Multi_tool_base::MainFileRec().file_name);
        });
    Multi_tool_base::HandleDroppedFiles(files, this, My_types_mini::current_tool_var, open);
}

void TFormProminorWindow::TMainForm::ShowCaption(const std::u16string& caption) {
    fWindow->setWindowTitle(ToQ(caption));
}

void TFormProminorWindow::TMainForm::ShowNotes(const std::vector<std::u16string>& lines) {
    QStringList text;
    for (const std::u16string& l : lines) text << ToQ(l);
    fWindow->fNotes->setPlainText(text.join(QLatin1Char('\n')));
    fWindow->fNotes->document()->setModified(false);
}

void TFormProminorWindow::TMainForm::ClearSourceText() {
    if (fWindow->fSourceText) fWindow->fSourceText->clear();
}

void TFormProminorWindow::TMainForm::ForgetPageLists() {
    TOneToolWindowList& pages = Tool_window_list::Instance();
    for (int32_t n = pages.Count() - 1; n > 0; --n) {
        pages.ClearBaseList(n);
        if (auto* g = dynamic_cast<TVM_Grid*>(pages.GridAt(n))) g->SetList(nullptr);
    }
    if (Data()) Data()->SetVMBaseFilenames(nullptr);
}

bool TFormProminorWindow::TMainForm::NotesModified() const {
    return fWindow->fNotes && fWindow->fNotes->document()->isModified();
}

bool TFormProminorWindow::TMainForm::SaveCurrentList() {
    if (!Data()) return false;
    std::u16string name = Data()->MainFile.file_name;
    if (name.empty()) {
        if (!fWindow->fChooser) return false;
        if (!Multi_tool_base::SetUpOpenDialog(*fWindow->fChooser, My_types_mini::current_tool_var,
                                              Data()->SuggestedFilename, name, this)) {
            return false;
        }
    }
    const bool ok = SaveToNamedFile(name);
    if (ok) {
        Velbuf::SetMyTempFilename(name);
        Velbuf::SetLastMainToolFileName(name);
    } else {
        Velmor_error_dlgs::FailedToSave(this, name);
        Data()->MainFile.file_name.clear();
        SetCaption(u"");
    }
    return ok;
}

bool TFormProminorWindow::TMainForm::SaveToNamedFile(const std::u16string& fileName) {
    if (!Data() || fileName.empty()) return false;
    std::vector<std::u16string> notes;
    for (const QString& l : fWindow->fNotes->toPlainText().split(QLatin1Char('\n'))) {
        notes.push_back(FromQ(l));
    }
    std::u16string caption;
    const bool ok = Multi_tool_base::SaveHolderWithNotes(
        *Data(), notes, fileName, {fWindow->height(), fWindow->width(), fWindow->logicalDpiY()},
        caption);
    if (ok) {
        fWindow->fNotes->document()->setModified(false);
        Data()->ListsNoLongerModified(true);
        SetCaption(caption);
    }
    return ok;
}

void TFormProminorWindow::TMainForm::AutosaveIntervalChanged() {
    if (fWindow->fAutosaveTimer) fWindow->followAutosave();
}

bool TFormProminorWindow::TMainForm::HasChildToolbar() const {
    return fWindow->fToolbarWidget && fWindow->fToolbarWidget->isVisible();
}

void TFormProminorWindow::TMainForm::ToolbarButtonsFitted() {
    fWindow->fToolbarWidget->updateGeometry();
}

void TFormProminorWindow::TMainForm::UpdateSettingsFromTextbuf() {
    if (!Data()) return;
    TVM_Grid* g = currentGrid();
    auto* list = g ? dynamic_cast<TVMBaseLemmaMatchCapableList*>(g->List()) : nullptr;
    if (list) {
        Data()->UpdateSettingsFromTextbuf(static_cast<int32_t>(kCodeSettingsChanged), list,
                                          g->ListType());
    } else {
        Data()->UpdateSettingsFromTextbuf(static_cast<int32_t>(kCodeSettingsChanged));
    }
}

void TFormProminorWindow::TMainForm::ReloadCurrentGrid() {
    if (TVM_Grid* g = currentGrid()) g->Reload();
}

void TFormProminorWindow::TMainForm::SetKeyPressMode(int mode) {
    if (TVM_Grid* g = currentGrid()) {
        g->SetTypingMode(mode == 0 ? TGridTypingMode::TypeIn : TGridTypingMode::SetCategories);
    }
}

void TFormProminorWindow::TMainForm::GotoPreviousOrNext(bool next) {
    TVM_Grid* g = currentGrid();
    TVMBaseDataClass* list = g ? g->List() : nullptr;
    if (!list) return;
    const int32_t position = next ? list->GotoNext() : list->GotoPrevious();
    if (position == -1) return;
    const int32_t row = list->ConvertedToFrequency(position, list->GridKind()) +
                        list->OverallCount(g->KindOfDisplay()) + 1;
    g->GoToCell(row, std::max(1, g->CurrentGridCol()));
}
