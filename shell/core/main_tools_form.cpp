/*
 * Steers a tool's main window through start-up, teardown, menu commands, page changes, autosave
 * and dropped files. Pending work is kept as bits in fLastActions until IdleAfterStart or
 * SwitchToPage acts on it and clears it. Commands that replace or close the data first ask
 * MayDropData, which offers to save and can refuse; its callers set terminating_app beforehand to
 * tell it whether the window is closing. Menu clicks enter at MenuCommand, go through
 * Menu_dispatch and come back by way of TDispatchHandlers.
 */
#include "shell/core/main_tools_form.h"

#include <stdexcept>
#include <string>

#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/lists/lemma_match_capable_list.h"
#include "foundation/text_reading/tag_swap_lists.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/idle_steps.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/text_settings.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "shell/core/busy_guard.h"
#include "shell/core/controller_link.h"
#include "shell/core/data_module.h"
#include "shell/core/menu_dispatch.h"
#include "shell/core/menu_items.h"
#include "shell/core/menu_tag_sets.h"
#include "shell/core/multi_tool_base.h"
#include "shell/core/tool_files.h"
#include "shell/core/tool_window_list.h"

namespace {
constexpr char16_t kTagFileText[] = u"Tag file";
constexpr char16_t kUnsavedText[] = u"unsaved";
constexpr int kCodeOpenTempFile = 613;
constexpr int kCodeChosenTextsChanged = 1241;
constexpr uint32_t kCodeStartNewInstance = 4602;
constexpr int kTagTypeIn = 176;
constexpr int kTagSetCategories = 177;
constexpr int kTagEditingData = 178;
constexpr int kTagStatusBar = 80;
constexpr int kTagUniformPlot = 55;
constexpr int kTagRuler = 46;
constexpr TVelmorianList kListTypeNotes = 26;
constexpr int kGridKindKeyWords = 11;
constexpr int kGridKindDatabaseTimeline = 26;
}  // namespace

TMainToolsForm::TMainToolsForm(IFormView* view, std::u16string name, TUtilitiesPorts ports)
    : TUtilitiesBaseRepositoryForm(view, std::move(name), ports) {}

// Idle steps already queued look at this flag, so one that runs after the form has gone does
// nothing.
TMainToolsForm::~TMainToolsForm() { *fAlive = false; }

void TMainToolsForm::DoCreateStuff() {
    TUtilitiesBaseRepositoryForm::DoCreateStuff();
    InMouseMove = false;
    // The handlers stay null until CreateTagHandlers makes them, so code that uses them in between
    // has to allow for that.
    fTextTagHandler.reset();
    fTagsToTranslateList.reset();
    const uint8_t tool = My_types_mini::current_tool_var;
    // Typing and setting categories are alternatives, so one is checked and the other unchecked.
    // Tool 1 starts with categories, tools 0, 2 and 3 with typing; for other numbers both items
    // stay as they were.
    if (tool == 1) {
        Velbuf::SetMenuItemChecked(kTagTypeIn, false);
        Velbuf::SetMenuItemChecked(kTagSetCategories, true);
    } else if (tool == 0 || tool == 2 || tool == 3) {
        Velbuf::SetMenuItemChecked(kTagTypeIn, true);
        Velbuf::SetMenuItemChecked(kTagSetCategories, false);
    }
    if (TDataModuleVelmorian* module = Data_module::DataModuleVelmorian()) {
        module->UpdateAllMenuShortCutsFromTextbuf();
    }
    SetGridColours();
    SetUpKeyboardAndControls();
    fChosenTexts = std::make_unique<TVMFileDetails>(
        false, [](const std::string&) { throw std::runtime_error("Text filename handling error"); },
        tool);
}

// Both handlers are built from one reading of the text settings, so they agree on locale and code
// page. The call also starts the tool afresh: the shared main-file record loses its list type,
// current_tool_var becomes tool and the caption is emptied.
void TMainToolsForm::CreateTagHandlers(uint8_t tool, TVelmorianList listType) {
    TTextSettingsRec ts;
    Velbuf::GetTextSettings(ts);
    fTagsToTranslateList = std::make_unique<TTagsToTranslateList>(ts.LocaleId(), ts.CodePage());
    fTextTagHandler = std::make_unique<TTextTagHandler>(ts.LocaleId(), ts.CodePage());
    Multi_tool_base::MainFileRec().list_type = kListTypeNone;
    My_types_mini::current_tool_var = tool;
    SetCaption(u"");
    SetDialogFilters(listType);
}

// The settings code is ignored: each change refreshes the handler. Before CreateTagHandlers there
// is nothing to refresh.
void TMainToolsForm::RefreshTagHandling(int) {
    if (fTextTagHandler) fTextTagHandler->RefreshFromSettings(fTagsToTranslateList.get());
}

void TMainToolsForm::ReloadChosenTexts() {
    if (fChosenTexts) Multi_tool_base::LoadChosenTexts(*fChosenTexts);
}

void TMainToolsForm::DoDestroyStuff() {
    // The timer stops and destroying is set before the data goes. SettingsChanged then returns
    // early during teardown, and MayDropData sets up no pages.
    setAutosaveInterval(0);
    destroying = true;
    CloseData(false);
    fData.reset();
    // The holder is gone, which kept the handlers.
    fTextTagHandler.reset();
    fTagsToTranslateList.reset();
    fChosenTexts.reset();
    TUtilitiesBaseRepositoryForm::DoDestroyStuff();
}

void TMainToolsForm::DoShowStuff() {
    TUtilitiesBaseRepositoryForm::DoShowStuff();
    // Without a controller nobody would answer: the tool runs on its own at once.
    if (Velbuf::GetShellWnd() == 0) return;
    Multi_tool_base::WaitForController([] { My_kpsmall::MyYieldProcess(); });
}

void TMainToolsForm::DoActivateStuff() {
    TUtilitiesBaseRepositoryForm::DoActivateStuff();
    SetMenuCheckStates();
}

void TMainToolsForm::SetMenuCheckStates() {
    TDataModuleVelmorian* module = Data_module::DataModuleVelmorian();
    if (!module) return;
    TMenu& menu = module->MainMenuDModule();
    const IMenuSettings& settings = module->Settings();
    // A tag the menu does not hold is passed over, so the same list of tags serves menus with
    // fewer items.
    const auto check = [&](int tag, bool on) {
        if (TMenuItem* e = Menu_items::FindByTag(menu.Items(), tag)) e->Checked = on;
    };
    // The one setting drives both the menu tick and the bar itself, so they cannot disagree.
    const bool bar = settings.GetMenuItemChecked(kTagStatusBar);
    check(kTagStatusBar, bar);
    ShowStatusBar(bar);
    using namespace Menu_command_tags;
    const int mode = Velbuf::GetDisplayWordsPerMillion();
    // An item is ticked when its mode equals the stored one, which makes the four tags act as
    // alternatives.
    for (const int tag : {kDefaultNumbers, kPercent, kPerThousand, kPerMillion}) {
        check(tag, Menu_dispatch::NumberDisplayModeForTag(tag) == mode);
    }
    for (const int tag : {kTagUniformPlot, kTagSetCategories, kTagEditingData, kTagRuler}) {
        check(tag, settings.GetMenuItemChecked(tag));
    }
}

void TMainToolsForm::SetData(std::unique_ptr<TVelmorianholder> data) { fData = std::move(data); }

// An empty set means there is nothing to save, and the save questions rely on that. Changed notes
// are added here as a list type of their own. Without a holder the set is empty whatever the notes
// hold.
TVelmorianListSet TMainToolsForm::CollectModifiedLists() {
    if (!fData) return {};
    TVelmorianListSet set = fData->GetModifiedLists();
    if (NotesModified()) set.Include(kListTypeNotes);
    return set;
}

// A null gridList gives false, as the cast of a null pointer is null.
bool TMainToolsForm::IsOwnListGrid(const TVMBaseDataClass* gridList) const {
    return HasData() && dynamic_cast<const TVMBaseLemmaMatchCapableList*>(gridList) != nullptr;
}

bool TMainToolsForm::HasLastAction() {
    My_kpsmall::MyYieldProcess();
    return fLastActions != 0;
}

// The queued step holds a bare this, so it is guarded by a weak pointer to fAlive. Once the form
// is destroyed, either the lock fails or the flag reads false, and the step is skipped.
void TMainToolsForm::postIdle(void (TMainToolsForm::*step)()) {
    std::weak_ptr<bool> alive = fAlive;
    Vm_idle::Steps().Post([this, alive, step] {
        if (const auto a = alive.lock(); a && *a) (this->*step)();
    });
}

void TMainToolsForm::InstallStartupIdle() { postIdle(&TMainToolsForm::HandleStartupParameters); }

void TMainToolsForm::HandleStartupParameters() {
    // The first argument alone decides: an empty one counts as no file, even when others follow
    // it.
    if (fCommandLine.empty() || fCommandLine.front().empty()) {
        ApplyStartupOptions();
    } else {
        ParseCommandLine(fCommandLine, parms);
        Vm_log::AddToLog("Loading " + parms.formatted_params);
        OpenFileFromCommandLine(parms.formatted_params);
    }
    // Since -1 is not 233, SettingsChanged takes its word-cloud branch and does not restyle the
    // grids.
    SettingsChanged(-1);
    // Queued, not called, so the start-up step has ended before the results of opening a file are
    // looked at.
    postIdle(&TMainToolsForm::IdleAfterStart);
}

void TMainToolsForm::IdleAfterStart() {
    if (const int n = CustomTagsWanted(); n > 0) {
        AdvOfficeStatusBar1().SetPanelText(
            kStatusPanelMessage,
            std::u16string(kTagFileText) + u": " + NumberText(n) + u" entries found");
    }
    if (fLastActions == 0) return;
    // The filters and the explanation belong to a newly opened file only. Other pending bits are
    // cleared below without further work.
    if (fLastActions & Pending_actions::kFileOpened) {
        SetDialogFilters(SharedMainFileKind());
        if (!HolderHasAllDataFields()) Velmor_error_dlgs::NotApplicableExplanation(this);
    }
    fLastActions = 0;
}

void TMainToolsForm::PageChanged() {
    if (HasData()) {
        GridPageEntered();
        SetPageAppropriateCaption();
    }
    // Set before the refresh, so code that reads fLastActions from there on sees the page change.
    // It is set even when there is no data.
    fLastActions |= Pending_actions::kPageChanged;
    RefreshAfterDataChange();
}

// Brings the page, menu and grid into line with the current tab, doing only the work that the bits
// of fLastActions call for.
void TMainToolsForm::SwitchToPage() {
    PageStep(TPageStep::ClearStatusBar);
    PageStep(TPageStep::BeforePageSwitch);
    if (!HasData()) {
        PageStep(TPageStep::FitMenuForNoGrid);
        PageStep(TPageStep::StopAutosave);
        // setAutosaveInterval ignores a value equal to the present one. Going through 0 makes
        // armAutosave count as a change, so with 5 minutes the interval goes from 300000 to 0 and
        // back to 300000, and AutosaveIntervalChanged is called for each step.
        setAutosaveInterval(0);
        autosaveMinutes = AutosaveMinutesSetting();
        armAutosave();
        return;
    }
    // Data on show: the timer runs from the minutes of the settings.
    autosaveMinutes = AutosaveMinutesSetting();
    armAutosave();
    PageStep(TPageStep::BindListsToPages);
    // Without a current grid the bits of fLastActions are kept, so the pending work waits for a
    // later switch.
    if (!PageStep(TPageStep::SetCurrentGridToTab) || !HasCurrentGrid()) return;
    if (fLastActions != 0) {
        PageStep(TPageStep::SetGridLanguage);
        // Only these changes call for a new toolbar and style. A list edit alone gets the widths,
        // notes and menu step and then the row count.
        constexpr uint32_t kRestyle = Pending_actions::kPageChanged |
                                      Pending_actions::kColumnsChanged |
                                      Pending_actions::kFileOpened;
        if (fLastActions & kRestyle) PageStep(TPageStep::ShowToolbarAndRestyle);
        PageStep(TPageStep::WidthsNotesAndMenu);
        if (fLastActions & Pending_actions::kListEdited) PageStep(TPageStep::MatchRowCount);
    }
    PageStep(TPageStep::EndUpdate);
    PageStep(TPageStep::RecheckMenuItems);
    // Cleared last, because the steps above are chosen by these bits.
    fLastActions = 0;
}

// A list type named "Words" with no file name gives "Words (unsaved)". The text is both shown and
// returned.
std::u16string TMainToolsForm::SetPageAppropriateCaption() {
    std::u16string file = ActivePageFileName();
    if (file.empty()) file = kUnsavedText;
    const std::u16string caption = ActivePageListTypeName() + u" (" + file + u")";
    ShowCaption(caption);
    return caption;
}

// True means the caller may go on to replace or close the data, which this method does not do
// itself. It is false when a running job forbids it, when the user cancels and when the save
// fails. Answering No to the save question lets the caller go on.
bool TMainToolsForm::MayDropData() {
    if (!Shell_busy::MayRunDataDroppingCommand(this)) return false;
    if (terminating_app)
        setAutosaveInterval(0);
    else
        armAutosave();
    StopSearchReplace();
    CopyMainFileToShared();
    const TMsgResult answer = AskToSaveModified();
    if (answer == TMsgResult::Cancel) return false;
    // The pages are made ready for new data only when the window stays open.
    if (!terminating_app && !destroying) {
        StopSearchByConditions();
        SetUpPagesAndGrids();
    }
    return true;
}

TMsgResult TMainToolsForm::AskToSaveModified() {
    // OK here means go on without a question. With the setting off, changed lists are let go
    // unasked.
    if (CollectModifiedLists().Empty() || !AskToSaveSetting()) return TMsgResult::OK;
    return ConfirmSaveModified();
}

// The answer has three meanings: OK when nothing needed saving or the save worked, No when the
// user gives up the changes, and Cancel when the data must stay.
TMsgResult TMainToolsForm::ConfirmSaveModified() {
    if (CollectModifiedLists().Empty()) return TMsgResult::OK;
    const TMsgResult r = Velmor_error_dlgs::DoYouWantToSave(this, MainFileName());
    if (r == TMsgResult::Cancel) return r;
    // A failed save is turned into Cancel, so the changes are not lost with the data.
    if (r == TMsgResult::Yes && !SaveCurrentList()) return TMsgResult::Cancel;
    return r == TMsgResult::Yes ? TMsgResult::OK : r;
}

void TMainToolsForm::CloseDataAndRefresh() {
    // FormCloseQuery leaves this flag true even when the user cancels the close. Without the
    // reset, MayDropData would take this call for the end of the program and skip setting up the
    // pages.
    terminating_app = false;
    if (MayDropData()) CloseData(true);
}

bool TMainToolsForm::FormCloseQuery() {
    terminating_app = true;
    return MayDropData();
}

void TMainToolsForm::StatusPanelClick(const void* sender, int panel) {
    TUtilitiesBaseRepositoryForm::StatusPanelClick(sender, panel);
    // Typing, setting and moving between entries need a list in the current grid; without one
    // those clicks are ignored. Stop and Help work without data.
    const bool onList = HasDataAndGrid() && CurrentGridShowsList();
    switch (Statusbar_panel_handlingu::PanelIndexToPanelFunction(panel)) {
        case TPanelFunction::TypingMode:
            if (onList) SetKeyPressMode(0);
            break;
        case TPanelFunction::SetMode:
            if (onList) SetKeyPressMode(1);
            break;
        case TPanelFunction::Previous:
        case TPanelFunction::Next:
            if (onList)
                GotoPreviousOrNext(Statusbar_panel_handlingu::PanelIndexToPanelFunction(panel) ==
                                   TPanelFunction::Next);
            break;
        case TPanelFunction::Stop:
            // The panel is tested first, so a disabled one raises no question. Agreeing only sets
            // a flag; nothing is stopped here.
            if (AdvOfficeStatusBar1().Panel(panel).enabled &&
                Velmor_error_dlgs::EscapePressedWantToQuit(this)) {
                My_types_mini::global_cancel_state = 1;
            }
            break;
        case TPanelFunction::Help:
            ShowHelp();
            break;
        default:
            break;
    }
}

void TMainToolsForm::PlotMouseMove(int row, int x) {
    // Handling one move may bring in another before PlotHover returns; the flag turns the inner
    // one away.
    if (InMouseMove || !HasPlotSettings()) return;
    InMouseMove = true;
    // Clears the flag when the scope ends, also by an exception. Otherwise one failure would block
    // later moves for good.
    struct TReset {
        bool& flag;
        ~TReset() { flag = false; }
    } reset{InMouseMove};
    PlotHover(row, x);
}

void TMainToolsForm::SettingsChanged(int code) {
    TUtilitiesBaseRepositoryForm::SettingsChanged(code);
    // The base class still hears of the change during teardown, but the menu, handlers and grids
    // are left alone.
    if (destroying) return;
    RecheckMenuItems();
    RefreshTagHandling(code);
    // Code 233 restyles the grids of all tool windows, not just this one. The other branch takes
    // the remaining codes, and also 233 when there is no data.
    if (HasData() && code == 233) {
        UpdateSettingsFromTextbuf();
        Multi_tool_base::ApplyStyleToAllGrids(Tool_window_list::Instance());
        if (HasCurrentGrid()) {
            SetGridColours();
            ReloadCurrentGrid();
        }
    } else {
        ReloadWordCloudSettings();
    }
}

void TMainToolsForm::HandleMenuCommand(int tag, bool isMenuItem, bool checked) {
    // Only a real menu item with a checkable tag has its tick stored; other commands leave the
    // settings untouched.
    if (isMenuItem && Wdef::CheckableMenuItems().Contains(tag)) {
        Velbuf::SetMenuItemChecked(tag, checked);
    }
}

void TMainToolsForm::armAutosave() {
    // Minutes become milliseconds: 10 gives 600000. Zero or a negative number gives 0, which means
    // no autosave.
    setAutosaveInterval(autosaveMinutes > 0 ? autosaveMinutes * 60 * 1000 : 0);
}

void TMainToolsForm::setAutosaveInterval(int ms) {
    // Arming again with the same minutes changes nothing and raises no notification.
    if (ms == autosaveIntervalMs) return;
    autosaveIntervalMs = ms;
    AutosaveIntervalChanged();
}

// True means the code was recognised, not that it succeeded: an unsuitable file or a refusal by
// the user also gives true. False leaves the code to the caller.
bool TMainToolsForm::HandleToolCommand(int code) {
    switch (code) {
        case kCodeOpenTempFile: {
            const std::u16string name = SharedTempFileName();
            if (name.empty() || !CheckFileForTool(name)) return true;
            terminating_app = false;
            // Opening replaces the data: the user is asked first.
            if (MayDropData() && OpenMainFile(name)) ShowWindow();
            return true;
        }
        case kCodeChosenTextsChanged:
            ChosenTextsChanged();
            return true;
        default:
            return false;
    }
}

void TMainToolsForm::ChosenTextsChanged() {
    ReloadChosenTexts();
    const uint8_t tool = My_types_mini::current_tool_var;
    if (tool == 0 || tool == 1 || tool == 3) ShowStartWizard();
}

std::u16string TMainToolsForm::AutosaveFileName() const {
    const std::u16string main = MainFileName();
    // The ending is added, not exchanged, so "a.lst" is copied to "a.lst.autosave" and the main
    // file is not overwritten. Data without a file name goes to the temporary folder.
    if (!main.empty()) return main + u".autosave";
    return PathToU16(Velmor_paths::my_temp_path()) + u"unsaved.autosave";
}

void TMainToolsForm::TimerAutoSavingTimer() {
    // A tick during a busy spell is dropped, not put off; the next one tries again.
    if (!HasDataAndGrid() || My_types_mini::global_busy) return;
    AdvOfficeStatusBar1().SetPanelText(kStatusPanelMessage,
                                       u"AutoSaving " + NumberText(CurrentRow()));
    SaveCopyToFile(AutosaveFileName());
}

bool TMainToolsForm::SaveCopyToFile(const std::u16string& fileName) {
    // The copy is written with height and width 0 at 96 dpi. Without data the result is false and
    // nothing is written.
    return fData && fData->SaveToFile(fileName, 0, 0, 96);
}

// The dispatch's view of the form.
class TMainToolsForm::TDispatchHandlers : public IMenuCommandHandlers {
public:
    // In f(f) the outer name is the member and the inner one the parameter. A reference is enough,
    // since MenuCommand makes the object on its stack for a single dispatch.
    explicit TDispatchHandlers(TMainToolsForm& f) : f(f) {}
    bool SourceTextPageActive() const override { return f.SourceTextPageActive(); }
    void CopySourceTextSelection() override { f.CopySourceTextSelection(); }
    void ShowSourceTextsOfSelectedRows() override { f.ShowSourceTextsOfSelectedRows(); }
    void ActivateKeyWordsPage() override { f.ActivateKeyWordsPage(); }
    bool HandleCommonMenuCommand(int tag) override { return f.HandleCommonMenuCommand(tag); }
    void HandleViewCommand(int tag, TWindowId grid) override { f.HandleViewCommand(tag, grid); }
    void HandleOwnCommand(int tag) override { f.HandleOwnCommand(tag, f.CurrentGridId()); }
    TWindowId CurrentGrid() const override { return f.CurrentGridId(); }

private:
    TMainToolsForm& f;
};

void TMainToolsForm::MenuCommand(int tag, bool isCommandItem, bool checked) {
    // The tick is stored before the dispatch, so a handler that reads the setting finds the new
    // state. What is not a command item is dispatched as -1.
    HandleMenuCommand(tag, isCommandItem, checked);
    TDispatchHandlers handlers(*this);
    Menu_dispatch::DispatchMenuCommand(isCommandItem ? tag : -1, handlers);
}

void TMainToolsForm::HandleViewCommand(int tag, TWindowId grid) {
    // A negative mode means the tag is not one of the number displays. The choice is stored even
    // without a grid; with one, mode 0 marks it as not normalised and other modes as normalised.
    if (const int mode = Menu_dispatch::NumberDisplayModeForTag(tag); mode >= 0) {
        Velbuf::SetMenuItemChecked(tag, true);
        Velbuf::SetDisplayWordsPerMillion(mode);
        if (grid != 0) MarkGridNormalised(grid, mode != 0);
        return;
    }
    if (grid == 0) return;
    if (tag == 207) ShowActiveColumnChooser(grid);
    if (tag == 209) UnmatchAll(grid);
}

void TMainToolsForm::HandleOwnCommand(int tag, TWindowId grid) {
    using namespace Menu_command_tags;
    switch (tag) {
        case kOpen:
            // With data loaded there are three ways on: Cancel does nothing, Yes asks the
            // controller for a new instance and leaves this data alone, and No goes on to replace
            // the data here.
            if (HasData()) {
                const TMsgResult r = Velmor_error_dlgs::StartNewToolInstance(this);
                if (r == TMsgResult::Cancel) return;
                if (r == TMsgResult::Yes) {
                    Ports().controller->PostCommand(kCodeStartNewInstance);
                    return;
                }
            }
            terminating_app = false;
            // The data goes only when the user agrees.
            if (MayDropData()) ChooseAndOpenFile();
            return;
        case kNew:
            NewOrChooseTexts();
            return;
        case kFollowUp:
            if (HasKeyWordsDatabase()) ShowFollowUpWords();
            return;
        case kExit:
            CloseWindow();
            return;
        case kLastFile:
            LastFileClick();
            return;
        case kExportData:
            if (grid == 0) return;
            if (CurrentGridKind() == kGridKindKeyWords) ExportKeyWordListsAsText();
            if (CurrentGridKind() == kGridKindDatabaseTimeline) ExportTimelineImages();
            return;
        default:
            return;  // 211: taken, nothing shown
    }
}

void TMainToolsForm::NewOrChooseTexts() {
    // Loaded data is never replaced here: the controller is asked for a new instance instead,
    // without a question.
    if (HasData()) {
        Ports().controller->PostCommand(kCodeStartNewInstance);
        return;
    }
    ReloadChosenTexts();
    ShowStartWizard();
}

void TMainToolsForm::WMShowHelpContext(int wParam) {
    // Without a view there is no context under the mouse, and the choice rests on wParam alone.
    const std::optional<int> underMouse =
        View() ? View()->HelpContextUnderMouse() : std::optional<int>{};
    Shell_help::HandleAHelpFileChoice(Shell_help::GetTheBestHelpContext(wParam, underMouse),
                                      Ports().desktop);
}

void TMainToolsForm::WMDropFiles(const std::vector<std::u16string>& files) {
    if (files.empty()) return;
    // Files that cannot open leave the data alone: no question about it.
    if (!MayOpenAnyOf(files)) {
        HandleDroppedFiles(files);
        return;
    }
    terminating_app = false;
    if (MayDropData()) HandleDroppedFiles(files);
}

// One suitable file is enough. Both the tool found for the file and the tool of its list type must
// be the current one, so a file on which the two differ does not count.
bool TMainToolsForm::MayOpenAnyOf(const std::vector<std::u16string>& files) const {
    const uint8_t tool = My_types_mini::current_tool_var;
    for (const std::u16string& f : files) {
        if (Wdef::WhichToolsVelmorian32BitFile(f) == tool &&
            Wdef::ToolTypeFromListType(Wdef::ListTypeOfVelmorian32BitFile(f)) == tool) {
            return true;
        }
    }
    return false;
}
