// TFormProminorWindow::TMainForm: the key-words window's tool form. It fills the hooks
// of TMainToolsForm for the key-words holder (T_WholeProminorHolder): the holder it
// makes, opening a key-word list or database, the pages shown for a list type, the
// lists bound to the pages, the steps of a page switch on the window's widgets, and the
// commands the window answers before the shared ones. Private to app/.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/prominor_main_window.h"
#include "shell/core/main_tools_form.h"

class TVM_Grid;
class T_WholeProminorHolder;

namespace Prominor_pages {
// Pager pages, from 0, in tab order.
enum TPage : int {
    kPageKWs,
    kPagePlot,
    kPageLinks,
    kPageClusters,
    kPageKWDB,
    kPageAssociates,
    kPageKWDBTimeline,
    kPageFilenames,
    kPageSourceText,
    kPageNotes,
};
constexpr TVelmorianList kListKeyWords = 1;
constexpr TVelmorianList kListDatabase = 2;
constexpr TVelmorianList kListDatabaseTimeline = 6;
constexpr TVelmorianList kListAssociates = 15;
}  // namespace Prominor_pages

class TFormProminorWindow::TMainForm : public TMainToolsForm {
public:
    TMainForm(TFormProminorWindow* window, IFormView* view, TUtilitiesPorts ports);

    // ---- creation, settings, style ----
    void DoCreateStuff() override;
    void SettingsChanged(int value) override;
    bool CloseQuery() override { return FormCloseQuery(); }
    void MudancaDeEstilo() override;
    void SetMenuCheckStates() override;

    // ---- data ----
    bool HasCurrentGrid() const override;
    std::unique_ptr<TVelmorianholder> CreateDataHolder(TVelmorianList kind) override;
    std::unique_ptr<TVelmorianholder> CreateBareDataHolder(TVelmorianList kind) override;
    // The tool window's step, then the file read: a key-word list or database whole, a
    // batch zip not (its entries open one at a time, which is not built yet).
    bool OpenMainFile(const std::u16string& fileName) override;
    void CloseDataAndRefresh() override;
    void RefreshAfterDataChange() override;
    void SetUpPagesAndGrids() override;
    // Tabs for list types 1, 2, 6 and 15 and their page made active; others change nothing.
    void ShowPageForListType(TVelmorianList listType) override;
    void BindListsToPages() override;
    bool SaveCurrentList() override;
    bool SaveToNamedFile(const std::u16string& fileName) override;
    bool NotesModified() const override;
    T_WholeProminorHolder* Holder() const;

    // What the window's command handler tells the dispatch about the item clicked.
    bool commandChecked = false;
    std::u16string commandCaption;

protected:
    bool PageStep(TPageStep step) override;
    void ApplyStartupOptions() override;
    void OpenFileFromCommandLine(const std::string& text) override;
    void SetDialogFilters(int listType) override;
    void RecheckMenuItems() override;
    void UpdateSettingsFromTextbuf() override;
    void ReloadCurrentGrid() override;
    void SetGridColours() override;
    void SetUpKeyboardAndControls() override;
    bool CurrentGridShowsList() const override;
    void SetKeyPressMode(int mode) override;
    void GotoPreviousOrNext(bool next) override;
    void ShowHelp() override;
    std::u16string ActivePageListTypeName() const override;
    std::u16string ActivePageFileName() const override;
    int AutosaveMinutesSetting() const override;
    std::u16string MainFileName() const override;
    std::u16string SharedTempFileName() const override;
    void ShowWindow() override;
    int CurrentRow() const override;
    void ShowStatusBar(bool on) override;
    bool SourceTextPageActive() const override;
    void CopySourceTextSelection() override;
    void ActivateKeyWordsPage() override;
    bool HandleCommonMenuCommand(int tag) override;
    TWindowId CurrentGridId() const override;
    int CurrentGridKind() const override;
    void CloseWindow() override;
    void LastFileClick() override;
    void HandleDroppedFiles(const std::vector<std::u16string>& files) override;
    void ShowCaption(const std::u16string& caption) override;
    void ShowNotes(const std::vector<std::u16string>& lines) override;
    void ClearSourceText() override;
    void ForgetPageLists() override;
    void AutosaveIntervalChanged() override;
    bool HasChildToolbar() const override;
    void ToolbarButtonsFitted() override;

private:
    class TCommonTarget;
    // A key-words holder centred on the window; onEntriesKnown may be empty.
    std::unique_ptr<TVelmorianholder> newHolder(TVelmorianList kind,
                                                TOnMainListEntriesKnown onEntriesKnown);

    TVM_Grid* currentGrid() const;
    void setToolHasData();

    TFormProminorWindow* fWindow;
    TVM_Grid* fUpdating = nullptr;  // the grid whose update a page switch began
};
