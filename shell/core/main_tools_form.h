// TMainToolsForm: the main window of a suite tool in the abstract. It runs the one-shot
// start-up idle steps, the page switch driven by the pending actions, the questions
// before data is dropped, and the status-bar, plot and settings reactions. What it
// does to widgets goes through virtual steps that the concrete window supplies;
// the base steps do nothing. The ports are not owned.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/holder/velmorian_holder.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/window_ports.h"
#include "shell/core/parameter_handling.h"
#include "shell/core/utilities_base_form.h"

// Pending actions: what changed since the last page switch.
namespace Pending_actions {
constexpr uint32_t kPageChanged = 0x4;  // a page change, a timeline, the source text
constexpr uint32_t kSorting = 0x8;
constexpr uint32_t kColumnsChanged = 0x100;  // a computed column, relative entropy
constexpr uint32_t kKeyWordsComputed = 0x1000;
constexpr uint32_t kDatabaseComputed = 0x2000;
constexpr uint32_t kFileOpened = 0x4000;  // a results file or a batch entry
constexpr uint32_t kListEdited = 0x8000;
constexpr uint32_t kPlotsRecomputed = 0x10000;
}  // namespace Pending_actions

// The steps of a page switch, in the order they may run.
enum class TPageStep {
    ClearStatusBar,
    BeforePageSwitch,       // has-data flag set, the active grid begins its update
    FitMenuForNoGrid,       // without data
    StopAutosave,           // without data: interval 0, the minutes kept
    BindListsToPages,       // with data
    SetCurrentGridToTab,    // answers whether there is a current grid now
    SetGridLanguage,        // with pending actions
    ShowToolbarAndRestyle,  // page change, columns or a file opened: toolbar, colours, row 1
    WidthsNotesAndMenu,     // with pending actions
    MatchRowCount,          // a list edited
    EndUpdate,
    RecheckMenuItems,
};

// Status-bar panels by function.
constexpr int kStatusPanelMessage = 10;

class TTagsToTranslateList;
class TTextTagHandler;
class TVMFileDetails;

class TMainToolsForm : public TUtilitiesBaseRepositoryForm {
public:
    TMainToolsForm(IFormView* view, std::u16string name, TUtilitiesPorts ports);
    // Idle steps still queued for a form that is gone do nothing.
    ~TMainToolsForm() override;

    // Creation: the base steps; the type-mode items for the current tool (176
    // "type-in", 177 "set categories"); the data module's short-cuts from the settings;
    // the grid colours; the keyboard and controls; the chosen texts. Destruction: the
    // autosave timer stops, the data goes without a question (CloseData(false)), the
    // tag handlers and chosen texts go, then the base steps.
    void DoCreateStuff() override;
    void DoDestroyStuff() override;
    // Showing: the base step, then, when a controller runs, a wait (pumping, at most 16
    // seconds) until it reports the tool's window.
    void DoShowStuff() override;
    // Every activation: the base step, then SetMenuCheckStates.
    void DoActivateStuff() override;
    // The shared main menu's check marks from the settings: "Status bar" (and the bar
    // shown accordingly), the number display radio items, "Uniform plot", "set
    // categories", "editing data" and "Ruler". Nothing without the shared data module.
    virtual void SetMenuCheckStates();
    // The tags-to-translate list and the tag handler from the text settings' language
    // and code page; no main file (kind 25); the program-wide current tool; the caption
    // for no file; the dialog filters for listType. The concrete window calls it.
    void CreateTagHandlers(uint8_t tool, TVelmorianList listType);
    // Owned; null until CreateTagHandlers.
    TTextTagHandler* TextTagHandler() const { return fTextTagHandler.get(); }
    TTagsToTranslateList* TagsToTranslateList() const { return fTagsToTranslateList.get(); }
    // The texts chosen in the suite (owned, made at creation).
    TVMFileDetails& ChosenTexts() { return *fChosenTexts; }
    // Lets the message loop run, then answers whether actions are pending.
    bool HasLastAction();

    // The parameters after the program's name, for HandleStartupParameters.
    void SetCommandLine(std::vector<std::string> params) { fCommandLine = std::move(params); }

    // Start-up: InstallStartupIdle queues HandleStartupParameters; that queues
    // IdleAfterStart. Each runs once.
    void InstallStartupIdle();
    virtual void HandleStartupParameters();
    void IdleAfterStart();

    uint32_t PendingActions() const { return fLastActions; }
    void AddPendingActions(uint32_t bits) { fLastActions |= bits; }
    void ClearPendingActions() { fLastActions = 0; }

    // The pager's change event, then the switch that brings the page up to date.
    void PageChanged();
    void SwitchToPage();
    virtual void RefreshAfterDataChange() {}
    virtual void GridPageEntered() {}
    // The pages of a list type shown and made active; the base does nothing.
    virtual void ShowPageForListType(TVelmorianList /*listType*/) {}
    // Every page's list from the holder (run by the page switch); the base binds none.
    virtual void BindListsToPages() {}
    // The heading a grid column gets; the base keeps it as it is.
    virtual void ColumnHeading(const TVMBaseDataClass* /*gridList*/, int /*columnKind*/,
                               std::u16string& /*heading*/) {}
    // The text an Excel export adds; the base gives none.
    virtual std::u16string GetExcelExportText() { return u""; }
    // Spare grid events: nothing; whether the grid is the window's own; false.
    virtual void GridEventSpare1(const TVMBaseDataClass* /*gridList*/) {}
    virtual bool GridEventSpare2(const TVMBaseDataClass* gridList) {
        return IsOwnListGrid(gridList);
    }
    virtual bool GridEventSpare3() { return false; }
    // "%s (%s)": the page's list-type name and the file (or "unsaved").
    std::u16string SetPageAppropriateCaption();

    // The current result holder; null while the window has no data.
    TVelmorianholder* Data() const { return fData.get(); }
    void SetData(std::unique_ptr<TVelmorianholder> data);
    std::unique_ptr<TVelmorianholder> TakeData() { return std::move(fData); }
    virtual bool HasData() const { return fData != nullptr; }
    virtual bool HasCurrentGrid() const { return false; }
    bool HasDataAndGrid() const { return HasData() && HasCurrentGrid(); }

    // Before data is dropped. False while a computation runs (told to the user) or
    // when the user cancels; true when the data may go.
    bool MayDropData();
    virtual TMsgResult AskToSaveModified();
    virtual TMsgResult ConfirmSaveModified();
    // The kinds of the modified lists: empty without data; the holder's, plus the notes
    // (list type 26) when the notes memo was modified.
    virtual TVelmorianListSet CollectModifiedLists();
    virtual bool NotesModified() const { return false; }
    // True when the window has data and the grid shows a list that is lemma-, match-
    // and stop-capable: the one guard of the grid-event handlers.
    bool IsOwnListGrid(const TVMBaseDataClass* gridList) const;
    virtual bool SaveCurrentList() { return false; }
    virtual void SetUpPagesAndGrids() {}
    // The autosave timer stops; with data, the pages forget its lists and the holder goes.
    // With the caption reset (and unless destroying), the shared main file is cleared
    // and the caption names no file.
    virtual void CloseData(bool withCaptionReset);
    virtual void CloseDataAndRefresh();

    // ---- opening (stored formats: the holders' pages in docs/formats/) ----
    // The chooser of the open dialog (not owned; null: nothing can be chosen).
    void SetFileChooser(IFileChooser* chooser) { fChooser = chooser; }
    // ChooseFileToOpen, then OpenMainFile; after an open the dialog filters follow the
    // holder's kind.
    virtual bool ChooseAndOpenFile();
    // The open chooser starts on the tool's last main file; the chosen file goes into
    // the shared main-file record (Multi_tool_base::MainFileRec) and must be the
    // tool's. False on cancel or refusal (the refusal is told; the caption names the
    // file).
    virtual bool ChooseFileToOpen();
    // The tool window's step: a file that exists replaces the data (CloseData(false),
    // SetUpPagesAndGrids) with a new holder of the shared record's kind, which takes
    // the record; a missing one is told (FailedToFind) and the data stays. The tool's
    // window reads the file after this step.
    virtual bool OpenMainFile(const std::u16string& fileName);
    // The shared main-file kind becomes kind; the base makes no holder.
    virtual std::unique_ptr<TVelmorianholder> CreateDataHolder(TVelmorianList kind);
    virtual std::unique_ptr<TVelmorianholder> CreateBareDataHolder(TVelmorianList kind);
    // After a read: success shows the notes and makes the file the last main file (and
    // the controller's temporary file, code 615); failure tells FailedToRead (or that
    // the user stopped it), clears the holder's main file and resets the caption.
    void ReportOpenResult(bool ok);
    // The open and save choices the dialog filters set.
    const TFileChoice& OpenDialog() const { return fOpenDialog; }
    const TFileChoice& SaveDialog() const { return fSaveDialog; }
    // The window's caption (SetToolCaption for text).
    void SetCaption(const std::u16string& text);
    // The close query: the window may close only when the data may go.
    bool FormCloseQuery();

    void StatusPanelClick(const void* sender, int panel) override;
    void PlotMouseMove(int row, int x);
    void SettingsChanged(int code) override;
    // The base step of a menu command: a checkable item's state goes to the settings.
    virtual void HandleMenuCommand(int tag, bool isMenuItem, bool checked);

    // The controller's commands beyond those of the window foundations: 613 opens the
    // shared temporary file, 1241 the chosen texts changed. False for other codes.
    bool HandleToolCommand(int code);
    // The chosen texts reloaded; the start wizard shows them, except in the key-words tool.
    void ChosenTextsChanged();
    // From the suite's chosen-texts file (Multi_tool_base::LoadChosenTexts).
    virtual void ReloadChosenTexts();
    virtual void ShowStartWizard() {}

    // The autosave timer's tick: with data and a grid, and no computation running, the
    // data goes to the side file (AutosaveFileName), never over the main file; no dialog.
    void TimerAutoSavingTimer();
    // "<main file>.autosave" beside the main file; without one, "unsaved.autosave" in the
    // private temporary folder.
    std::u16string AutosaveFileName() const;
    virtual bool SaveToNamedFile(const std::u16string& /*fileName*/) { return false; }
    // A copy of the data in fileName: the main file, the caption and what counts as
    // modified stay as they were.
    virtual bool SaveCopyToFile(const std::u16string& fileName);

    // A command of a menu item, grid popup item or toolbar button (isCommandItem false
    // for other components, whose tag counts as -1): the base step, then the dispatch
    // (shell/core/menu_dispatch.h) over the window's hooks.
    void MenuCommand(int tag, bool isCommandItem, bool checked);
    // The view commands: number display (105 to 108), active column (207), clear all
    // matches (209). Never ends the command.
    void HandleViewCommand(int tag, TWindowId grid);
    // The window's own tags (Menu_dispatch::IsOwnWindowTag).
    void HandleOwnCommand(int tag, TWindowId grid);
    // "New...": a new instance with data, else the start wizard with the chosen texts.
    void NewOrChooseTexts();

    // Files dropped on the window: handed to HandleDroppedFiles, once the data may go
    // when one of them would open (MayOpenAnyOf).
    void WMDropFiles(const std::vector<std::u16string>& files);
    virtual void HandleDroppedFiles(const std::vector<std::u16string>& /*files*/) {}
    // Message $490 (help): the best help context for wParam is shown.
    void WMShowHelpContext(int wParam);

    TVMParamsFound parms;
    bool terminating_app = false;
    bool BusySavingAs = false;
    bool InMouseMove = false;
    bool destroying = false;
    // The autosave timer: armed only with minutes above 0 (read-only outside; the
    // window's timer follows AutosaveIntervalChanged).
    int autosaveIntervalMs = 0;
    int autosaveMinutes = 0;

    // Resize: a toolbar's controls are fitted to the width again.
    void FormResize() {
        if (HasChildToolbar()) ToolbarButtonsFitted();
    }

protected:
    // The window's side of the steps; the base answers true and does nothing.
    virtual bool PageStep(TPageStep) { return true; }
    // Start-up hooks.
    virtual void ApplyStartupOptions() {}
    virtual void OpenFileFromCommandLine(const std::string& /*text*/) {}
    virtual int CustomTagsWanted() const { return 0; }
    virtual int SharedMainFileKind() const { return 25; }
    // The open and save dialogs' filters and folder for the list type and the holder.
    virtual void SetDialogFilters(int listType);
    virtual bool HolderHasAllDataFields() const { return true; }
    // The tag handler reloads what the settings changed, with the translations.
    virtual void RefreshTagHandling(int code);
    // The grid colours from the style and the settings (the window's grids).
    virtual void SetGridColours() {}
    // Creation step 9: the window's controls (Multi_tool_base::SetUpKeyboardAndControls).
    virtual void SetUpKeyboardAndControls() {}
    virtual void UpdateSettingsFromTextbuf() {}
    // After changed settings: the current grid's headings, widths and cells again.
    virtual void ReloadCurrentGrid() {}
    virtual void RecheckMenuItems() {}
    virtual void ReloadWordCloudSettings() {}
    // Status-bar panels 4 to 7 act on the current grid's list.
    virtual bool CurrentGridShowsList() const { return false; }
    virtual void SetKeyPressMode(int /*mode*/) {}
    virtual void GotoPreviousOrNext(bool /*next*/) {}
    virtual void ShowHelp() {}
    virtual bool HasPlotSettings() const { return false; }
    virtual void PlotHover(int /*row*/, int /*x*/) {}
    virtual void StopSearchReplace() {}
    // Before the save question: the holder's main-file record becomes the shared one.
    virtual void CopyMainFileToShared() {}
    // After it, unless closing: the search-by-conditions form is stopped and hidden.
    virtual void StopSearchByConditions() {}
    // Captions.
    virtual std::u16string ActivePageListTypeName() const { return u""; }
    virtual std::u16string ActivePageFileName() const { return u""; }
    virtual int AutosaveMinutesSetting() const { return 0; }
    // The main file's name for the save question.
    virtual std::u16string MainFileName() const { return u""; }
    virtual bool AskToSaveSetting() const { return true; }
    // The controller's temporary file (code 613).
    virtual std::u16string SharedTempFileName() const { return u""; }
    // The shared main-file record takes the name; true when the current tool takes it.
    virtual bool CheckFileForTool(const std::u16string& fileName);
    virtual void ShowWindow() {}
    virtual void AutosaveIntervalChanged() {}
    virtual bool HasChildToolbar() const { return false; }
    // Whether a dropped file is the tool's, with a list type of the tool.
    virtual bool MayOpenAnyOf(const std::vector<std::u16string>& files) const;
    virtual void ToolbarButtonsFitted() {}
    // The window's side of the caption, the notes memo and the pages.
    virtual void ShowCaption(const std::u16string& /*caption*/) {}
    virtual void ShowNotes(const std::vector<std::u16string>& /*lines*/) {}
    virtual void ClearSourceText() {}
    // Before the holder goes: the pages and grids forget its lists.
    virtual void ForgetPageLists() {}
    virtual int CurrentRow() const { return 0; }
    virtual void ShowStatusBar(bool /*on*/) {}
    // Menu dispatch hooks.
    virtual bool SourceTextPageActive() const { return false; }
    virtual void CopySourceTextSelection() {}
    virtual void ShowSourceTextsOfSelectedRows() {}
    virtual void ActivateKeyWordsPage() {}
    virtual bool HandleCommonMenuCommand(int /*tag*/) { return false; }
    virtual TWindowId CurrentGridId() const { return 0; }
    virtual int CurrentGridKind() const { return -1; }
    virtual void MarkGridNormalised(TWindowId /*grid*/, bool /*normalised*/) {}
    virtual void ShowActiveColumnChooser(TWindowId /*grid*/) {}
    virtual void UnmatchAll(TWindowId /*grid*/) {}
    virtual bool HasKeyWordsDatabase() const { return false; }
    virtual void ShowFollowUpWords() {}
    virtual void CloseWindow() {}
    virtual void LastFileClick() {}
    virtual void ExportKeyWordListsAsText() {}
    virtual void ExportTimelineImages() {}

private:
    class TDispatchHandlers;
    void armAutosave();
    void setAutosaveInterval(int ms);
    void postIdle(void (TMainToolsForm::*step)());

    std::unique_ptr<TVelmorianholder> fData;
    std::unique_ptr<TTagsToTranslateList> fTagsToTranslateList;
    std::unique_ptr<TTextTagHandler> fTextTagHandler;
    std::unique_ptr<TVMFileDetails> fChosenTexts;
    IFileChooser* fChooser = nullptr;
    TFileChoice fOpenDialog;
    TFileChoice fSaveDialog;
    std::vector<std::string> fCommandLine;
    uint32_t fLastActions = 0;
    std::shared_ptr<bool> fAlive = std::make_shared<bool>(true);
};
