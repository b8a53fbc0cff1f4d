/*
 * Drives the tool form through start-up, page switches, save questions, menu and controller
 * commands, autosave and destruction without a real window. A recording subclass turns the form's
 * hooks into short strings in a log, and its public fields script what the hooks answer, so a test
 * sets fields, calls one entry point and compares the log. The fixture supplies scripted dialogs,
 * a message port, a controller and a view, and resets the process-wide idle, busy, cancel, log and
 * closing state. Where one form serves several cases, the test clears the log between them.
 */
#include "shell/core/main_tools_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_form_view.h"
#include "foundation/lists/list_sisters.h"
#include "memory_menu_settings.h"
#include "platform/list_framework/test_word_list.h"
#include "platform/runtime/idle_steps.h"
#include "platform/runtime/vm_log.h"
#include "platform/runtime/window_ports.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "shell/core/controller_link.h"
#include "shell/core/data_module.h"
#include "shell/core/menu_dispatch.h"
#include "shell/core/menu_items.h"
#include "shell/core/menu_tag_sets.h"
#include "shell/core/multi_tool_base.h"
#include "support/scratch.h"

namespace {
// Gives each page step the words used in the expected sequences. The switch has no default label,
// so a compiler that warns about unhandled enumerators can point out a new step; until it is added
// here it shows as "?".
const char* stepName(TPageStep s) {
    switch (s) {
        case TPageStep::ClearStatusBar:
            return "clear status";
        case TPageStep::BeforePageSwitch:
            return "before";
        case TPageStep::FitMenuForNoGrid:
            return "menu no grid";
        case TPageStep::StopAutosave:
            return "stop autosave";
        case TPageStep::BindListsToPages:
            return "bind";
        case TPageStep::SetCurrentGridToTab:
            return "grid to tab";
        case TPageStep::SetGridLanguage:
            return "language";
        case TPageStep::ShowToolbarAndRestyle:
            return "restyle";
        case TPageStep::WidthsNotesAndMenu:
            return "widths";
        case TPageStep::MatchRowCount:
            return "row count";
        case TPageStep::EndUpdate:
            return "end";
        case TPageStep::RecheckMenuItems:
            return "recheck";
    }
    return "?";
}

// Records the window-side steps the base runs.
class TRecordingToolForm : public TMainToolsForm {
public:
    using TMainToolsForm::TMainToolsForm;
    // Answered from a field, so a test can claim that data or a grid is present without building a
    // holder or a window.
    bool HasData() const override { return data; }
    bool HasCurrentGrid() const override { return grid; }
    TVelmorianListSet CollectModifiedLists() override {
        TVelmorianListSet set;
        for (int t : modified) set.Include(static_cast<TVelmorianList>(t));
        return set;
    }
    bool SaveCurrentList() override {
        steps.push_back("save");
        return saveWorks;
    }
    void SetUpPagesAndGrids() override { steps.push_back("set up pages"); }
    // Only logged; the base version does not run, so nothing is freed and the autosave fields keep
    // their values.
    void CloseData(bool) override { steps.push_back("close data"); }
    void SettingsChanged(int code) override {
        steps.push_back("settings " + std::to_string(code));
        // The base runs after the entry is logged, so the steps it causes follow "settings N" in
        // the log.
        TMainToolsForm::SettingsChanged(code);
    }
    void RefreshAfterDataChange() override { steps.push_back("refresh"); }
    void GridPageEntered() override { steps.push_back("entered"); }

    bool data = false;
    bool grid = false;
    // The fields down to tagsWanted and minutes are the answers the hooks give. The defaults
    // describe a form where each step works but there is neither data nor a grid.
    bool gridToTabWorks = true;
    bool saveWorks = true;
    bool askSetting = true;
    bool allFields = true;
    bool plotSettings = true;
    bool showsList = true;
    int tagsWanted = 0;
    int minutes = 0;
    std::vector<int> modified;
    std::vector<std::string> steps;
    // When set, PlotHover calls PlotMouseMove on this form from inside the hover, which is how a
    // nested mouse move is tried out.
    TMainToolsForm* hoverReenters = nullptr;

protected:
    bool PageStep(TPageStep s) override {
        steps.push_back(stepName(s));
        // Just one step can fail: SetCurrentGridToTab reports false when gridToTabWorks is off.
        // The other steps report success.
        return s != TPageStep::SetCurrentGridToTab || gridToTabWorks;
    }
    void ApplyStartupOptions() override { steps.push_back("start-up options"); }
    void OpenFileFromCommandLine(const std::string& t) override { steps.push_back("open " + t); }
    int CustomTagsWanted() const override { return tagsWanted; }
    int SharedMainFileKind() const override { return 11; }
    void SetDialogFilters(int kind) override { steps.push_back("filters " + std::to_string(kind)); }
    bool HolderHasAllDataFields() const override { return allFields; }
    void RefreshTagHandling(int code) override { steps.push_back("tags " + std::to_string(code)); }
    void UpdateSettingsFromTextbuf() override { steps.push_back("holder settings"); }
    void RecheckMenuItems() override { steps.push_back("recheck menus"); }
    void ReloadWordCloudSettings() override { steps.push_back("word cloud"); }
    bool CurrentGridShowsList() const override { return showsList; }
    void SetKeyPressMode(int m) override { steps.push_back("key mode " + std::to_string(m)); }
    void GotoPreviousOrNext(bool next) override { steps.push_back(next ? "next" : "previous"); }
    void ShowHelp() override { steps.push_back("help"); }
    bool HasPlotSettings() const override { return plotSettings; }
    void PlotHover(int row, int x) override {
        steps.push_back("hover " + std::to_string(row) + "," + std::to_string(x));
        // The nested call uses the next row, so a hover that slipped through would show as its own
        // entry, "hover 4,40" after "hover 3,40".
        if (hoverReenters) hoverReenters->PlotMouseMove(row + 1, x);
    }
    void StopSearchReplace() override { steps.push_back("stop search"); }
    int AutosaveMinutesSetting() const override { return minutes; }
    std::u16string ActivePageListTypeName() const override { return u"key words"; }
    std::u16string MainFileName() const override { return mainFile; }
    std::u16string SharedTempFileName() const override { return tempFile; }
    bool CheckFileForTool(const std::u16string&) override { return fileFits; }
    bool OpenMainFile(const std::u16string& f) override {
        steps.push_back("open main");
        // Opening succeeds for this one path, so a test picks success or failure by the file name
        // it supplies.
        return f == u"/t/x.kws";
    }
    void ShowWindow() override { steps.push_back("show"); }
    void ShowStatusBar(bool on) override { steps.push_back(on ? "bar shown" : "bar hidden"); }
    void ReloadChosenTexts() override { steps.push_back("reload texts"); }
    void ShowStartWizard() override { steps.push_back("wizard"); }
    void HandleDroppedFiles(const std::vector<std::u16string>& f) override {
        steps.push_back("dropped " + std::to_string(f.size()));
    }
    bool MayOpenAnyOf(const std::vector<std::u16string>& f) const override {
        // Looks at the first name alone and needs a list that is not empty, since front() on an
        // empty vector is undefined.
        return f.front() != u"/t/other.lst";
    }
    bool SourceTextPageActive() const override { return sourcePage; }
    void ActivateKeyWordsPage() override {
        steps.push_back("KWs page");
        // Leaves the source-text page as well, so code that asks for the active page afterwards
        // gets the new answer.
        sourcePage = false;
    }
    // Id 9 stands for the current grid in the posted messages and "normalised" entries; 0 means
    // there is no grid.
    TWindowId CurrentGridId() const override { return grid ? 9 : 0; }
    int CurrentGridKind() const override { return gridKind; }
    void MarkGridNormalised(TWindowId g, bool on) override {
        steps.push_back("normalised " + std::to_string(g) + (on ? " on" : " off"));
    }
    bool ChooseAndOpenFile() override {
        steps.push_back("choose and open");
        return true;
    }
    void ExportKeyWordListsAsText() override { steps.push_back("export lists"); }
    void ExportTimelineImages() override { steps.push_back("export timeline"); }
    bool SaveCopyToFile(const std::u16string& f) override {
        savedTo.push_back(f);
        return true;
    }
    std::u16string ActivePageFileName() const override { return fileName; }
    bool AskToSaveSetting() const override { return askSetting; }

public:
    std::u16string fileName;
    std::u16string mainFile;
    std::u16string tempFile;
    bool fileFits = true;
    bool sourcePage = false;
    int gridKind = 11;
    std::vector<std::u16string> savedTo;
};

struct ToolFormFixture : ::testing::Test {
    ToolFormFixture() {
        Multi_tool_base::SetClosingFlag(false);
        // Idle steps live in one global queue. Any left by an earlier test would run here and
        // upset the counts returned by RunAll.
        Vm_idle::Steps().Clear();
    }
    ~ToolFormFixture() override {
        // The destructor body runs before the members are destroyed, so waiting idle steps are
        // dropped while the form still exists.
        Vm_idle::Steps().Clear();
        My_types_mini::global_busy = false;
        My_types_mini::global_cancel_state = 0;
        Vm_log::global_keeping_log = false;
        Vm_log::SetLogFilename("");
        Multi_tool_base::SetClosingFlag(false);
    }
    TEnvironmentGuard env;
    TRecordingControllerLink controller;
    TFakeFormView view;
    TRecordingToolForm form{&view, u"FormMain", {&controller, nullptr, nullptr}};
};
}  // namespace

TEST_F(ToolFormFixture, IdleStepsRunOnceInOrder) {
    form.Create();
    // Create may log steps of its own; they are dropped so the comparisons below see the idle work
    // alone.
    form.steps.clear();
    // The names and the switch are separated: "/K" ends up in parms_found, while the two names are
    // joined with a space and opened as "a.kws b.kws".
    form.SetCommandLine({"a.kws", "/K", "b.kws"});
    form.tagsWanted = 3;
    form.InstallStartupIdle();
    EXPECT_TRUE(form.steps.empty()) << "nothing runs before the loop is idle";
    EXPECT_EQ(Vm_idle::Steps().RunAll(), 2u);
    // The file is opened before the settings are applied. The entries after "settings -1" include
    // those made by the base version of SettingsChanged, which passes its code on as "tags -1".
    EXPECT_EQ(form.steps, (std::vector<std::string>{"open a.kws b.kws", "settings -1",
                                                    "recheck menus", "tags -1", "word cloud"}));
    EXPECT_EQ(form.parms.parms_found, kParmSwitchK);
    EXPECT_EQ(form.AdvOfficeStatusBar1().Panel(kStatusPanelMessage).text,
              u"Tag file: 3 entries found");
    // The steps remove themselves once run, so a second idle round finds nothing to do.
    EXPECT_EQ(Vm_idle::Steps().RunAll(), 0u);
    form.Destroy();
}

TEST_F(ToolFormFixture, WithoutParametersTheStartupOptionsApply) {
    // An empty first parameter counts as no parameters at all: "x.kws" after it is not opened, and
    // the start-up options apply as they do for an empty line.
    for (const std::vector<std::string>& line :
         {std::vector<std::string>{}, std::vector<std::string>{"", "x.kws"}}) {
        form.steps.clear();
        form.SetCommandLine(line);
        form.InstallStartupIdle();
        Vm_idle::Steps().RunAll();
        ASSERT_FALSE(form.steps.empty());
        EXPECT_EQ(form.steps.front(), "start-up options");
        EXPECT_EQ(form.parms.formatted_params, "");
    }
}

TEST_F(ToolFormFixture, IdleAfterStartActsOnAnOpenedFile) {
    // With no pending action the call does nothing, so it may run when no file was opened.
    form.IdleAfterStart();
    EXPECT_TRUE(form.steps.empty());

    form.allFields = false;
    // The opened file sets the dialog filters to the shared kind, 11, and the missing fields are
    // reported once. The page-change bit is cleared along with the file bit.
    form.AddPendingActions(Pending_actions::kFileOpened | Pending_actions::kPageChanged);
    form.IdleAfterStart();
    EXPECT_EQ(form.steps, std::vector<std::string>{"filters 11"});
    EXPECT_EQ(env.dialogs.asked.size(), 1u) << "the holder lacks data fields";
    EXPECT_EQ(form.PendingActions(), 0u);

    form.steps.clear();
    // Computed key words need no work at this point, yet their bit is still cleared.
    form.AddPendingActions(Pending_actions::kKeyWordsComputed);
    form.IdleAfterStart();
    EXPECT_TRUE(form.steps.empty());
    EXPECT_EQ(form.PendingActions(), 0u);
}

TEST_F(ToolFormFixture, PageSwitchRunsWhatThePendingActionsAsk) {
    using V = std::vector<std::string>;
    // With data present, these four steps run first in each case. The cases differ in the tail
    // that with() appends.
    const V head{"clear status", "before", "bind", "grid to tab"};
    auto with = [&](V tail) {
        V v = head;
        v.insert(v.end(), tail.begin(), tail.end());
        return v;
    };
    struct Case {
        const char* name;
        bool data, grid, gridToTab;
        uint32_t pending;
        V steps;
    };
    // A missing grid or a failed move to the tab stops after the head. Otherwise any pending bit
    // brings "language" and "widths"; a page change, new columns or an opened file adds "restyle",
    // and an edited list adds "row count". "end" and "recheck" run even when nothing is pending.
    const Case kCases[] = {
        {"no data",
         false,
         false,
         true,
         Pending_actions::kPageChanged,
         {"clear status", "before", "menu no grid", "stop autosave"}},
        {"no grid", true, false, true, Pending_actions::kPageChanged, head},
        {"grid to tab failed", true, true, false, Pending_actions::kPageChanged, head},
        {"nothing pending", true, true, true, 0, with({"end", "recheck"})},
        {"key words alone", true, true, true, Pending_actions::kKeyWordsComputed,
         with({"language", "widths", "end", "recheck"})},
        {"page change", true, true, true, Pending_actions::kPageChanged,
         with({"language", "restyle", "widths", "end", "recheck"})},
        {"columns", true, true, true, Pending_actions::kColumnsChanged,
         with({"language", "restyle", "widths", "end", "recheck"})},
        {"file opened and edited", true, true, true,
         Pending_actions::kFileOpened | Pending_actions::kListEdited,
         with({"language", "restyle", "widths", "row count", "end", "recheck"})},
        {"list edited", true, true, true, Pending_actions::kListEdited,
         with({"language", "widths", "row count", "end", "recheck"})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        form.steps.clear();
        form.data = c.data;
        form.grid = c.grid;
        form.gridToTabWorks = c.gridToTab;
        form.ClearPendingActions();
        form.AddPendingActions(c.pending);
        form.SwitchToPage();
        EXPECT_EQ(form.steps, c.steps);
        // A switch that stops early keeps its pending bits, so the work is still asked for at the
        // next switch. They are cleared only after a complete run.
        const bool completed = c.data && c.grid && c.gridToTab;
        EXPECT_EQ(form.PendingActions(), completed ? 0u : c.pending);
    }
}

TEST_F(ToolFormFixture, PageSwitchWithoutDataArmsAutosaveOnlyWithMinutes) {
    form.SwitchToPage();
    // The setting is 0 minutes at first, which leaves the timer off instead of arming it with a
    // zero interval.
    EXPECT_EQ(form.autosaveIntervalMs, 0);
    form.minutes = 5;
    form.SwitchToPage();
    EXPECT_EQ(form.autosaveMinutes, 5);
    // Minutes become milliseconds: 5 * 60 * 1000 = 300000.
    EXPECT_EQ(form.autosaveIntervalMs, 5 * 60 * 1000);
}

TEST_F(ToolFormFixture, PageChangedMarksThePageAndRefreshes) {
    form.PageChanged();
    EXPECT_EQ(form.steps, std::vector<std::string>{"refresh"});
    form.data = true;
    form.steps.clear();
    form.PageChanged();
    // The page is told it was entered before the refresh, and the page-change bit is left set for
    // a later SwitchToPage.
    EXPECT_EQ(form.steps, (std::vector<std::string>{"entered", "refresh"}));
    EXPECT_EQ(form.PendingActions(), Pending_actions::kPageChanged);
}

TEST_F(ToolFormFixture, CaptionNamesThePageAndTheFile) {
    // A page without a file name gets "(unsaved)" in place of the path.
    EXPECT_EQ(form.SetPageAppropriateCaption(), u"key words (unsaved)");
    form.fileName = u"/home/u/a.kws";
    EXPECT_EQ(form.SetPageAppropriateCaption(), u"key words (/home/u/a.kws)");
}

TEST_F(ToolFormFixture, MayDropDataAsksAndStopsOnCancel) {
    struct Case {
        const char* name;
        bool busy;
        std::vector<int> modified;
        bool askSetting;
        std::vector<TMsgResult> answers;
        bool saveWorks;
        bool terminating;
        bool mayDrop;
        size_t questions;
        std::vector<std::string> steps;
    };
    // The order of the checks shows in the steps. A busy form refuses with one message before
    // anything else; then the search is stopped, and the question comes only if a list is modified
    // and the setting is on. Yes must also save successfully. "set up pages" is logged when the
    // data may go and the application is not terminating.
    const Case kCases[] = {
        {"busy refuses", true, {1}, true, {}, true, false, false, 1, {}},
        {"nothing modified",
         false,
         {},
         true,
         {},
         true,
         false,
         true,
         0,
         {"stop search", "set up pages"}},
        {"not asked when the setting is off",
         false,
         {1},
         false,
         {},
         true,
         true,
         true,
         0,
         {"stop search"}},
        {"cancel keeps the data",
         false,
         {1},
         true,
         {TMsgResult::Cancel},
         true,
         true,
         false,
         1,
         {"stop search"}},
        {"a failed save keeps the data",
         false,
         {1},
         true,
         {TMsgResult::Yes},
         false,
         true,
         false,
         1,
         {"stop search", "save"}},
        {"yes saves",
         false,
         {1},
         true,
         {TMsgResult::Yes},
         true,
         false,
         true,
         1,
         {"stop search", "save", "set up pages"}},
        {"no drops without saving",
         false,
         {1},
         true,
         {TMsgResult::No},
         true,
         true,
         true,
         1,
         {"stop search"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        form.steps.clear();
        env.dialogs.asked.clear();
        // Replaces the answers as a whole, so one left unused by the previous case cannot be given
        // to this one.
        env.dialogs.answers = c.answers;
        My_types_mini::global_busy = c.busy;
        form.data = true;
        form.modified = c.modified;
        form.askSetting = c.askSetting;
        form.saveWorks = c.saveWorks;
        form.terminating_app = c.terminating;
        EXPECT_EQ(form.MayDropData(), c.mayDrop);
        EXPECT_EQ(env.dialogs.asked.size(), c.questions);
        EXPECT_EQ(form.steps, c.steps);
    }
}

TEST_F(ToolFormFixture, CloseQueryAndCloseData) {
    form.modified = {1};
    env.dialogs.answers = {TMsgResult::Cancel, TMsgResult::No};
    EXPECT_FALSE(form.FormCloseQuery());
    // The flag is set even though the user cancelled, so it cannot be read as "the close was
    // agreed". CloseDataAndRefresh sets it back to false.
    EXPECT_TRUE(form.terminating_app);
    form.CloseDataAndRefresh();
    EXPECT_FALSE(form.terminating_app);
    EXPECT_EQ(form.steps.back(), "close data");
}

TEST_F(ToolFormFixture, StatusPanelClicks) {
    form.Create();
    form.data = form.grid = true;
    // Panels 4 and 5 choose key mode 0 or 1, 6 and 7 move to the previous or next item, and 9
    // opens the help.
    for (int panel : {4, 5, 6, 7, 9}) form.StatusPanelClick(nullptr, panel);
    EXPECT_EQ(form.steps,
              (std::vector<std::string>{"key mode 0", "key mode 1", "previous", "next", "help"}));
    form.steps.clear();
    // Without a list in the grid, panels 4 to 7 have nothing to act on and must stay silent.
    form.showsList = false;
    for (int panel : {4, 5, 6, 7}) form.StatusPanelClick(nullptr, panel);
    EXPECT_TRUE(form.steps.empty());

    // The stop panel starts disabled: nothing is asked.
    form.StatusPanelClick(nullptr, 8);
    EXPECT_TRUE(env.dialogs.asked.empty());
    form.AdvOfficeStatusBar1().SetPanelEnabled(8, true);
    // The enabled stop panel asks first. No leaves the cancel state at 0, and only Yes raises it
    // to 1.
    env.dialogs.answers = {TMsgResult::No, TMsgResult::Yes};
    form.StatusPanelClick(nullptr, 8);
    EXPECT_EQ(My_types_mini::global_cancel_state, 0);
    form.StatusPanelClick(nullptr, 8);
    EXPECT_EQ(My_types_mini::global_cancel_state, 1);
    form.Destroy();
}

TEST_F(ToolFormFixture, PlotHoverIsNotReentered) {
    form.hoverReenters = &form;
    form.PlotMouseMove(3, 40);
    // The nested move for row 4 must be dropped while the hover for row 3 is running. The guard
    // flag has to be false again afterwards, or later moves would be ignored as well.
    EXPECT_EQ(form.steps, std::vector<std::string>{"hover 3,40"});
    EXPECT_FALSE(form.InMouseMove);
    form.plotSettings = false;
    form.PlotMouseMove(3, 40);
    // Without plot settings the move ends before the hover, so the count stays at the one entry
    // from the first call.
    EXPECT_EQ(form.steps.size(), 1u);
}

TEST_F(ToolFormFixture, SettingsChangedWithData) {
    form.data = true;
    form.SettingsChanged(233);
    EXPECT_EQ(form.steps, (std::vector<std::string>{"settings 233", "recheck menus", "tags 233",
                                                    "holder settings"}));
    form.steps.clear();
    // While the form is being destroyed the base returns at once: only the entry logged by the
    // override itself is left, and no menus, tags or holder settings are touched.
    form.destroying = true;
    form.SettingsChanged(233);
    EXPECT_EQ(form.steps, std::vector<std::string>{"settings 233"});
}

TEST_F(ToolFormFixture, CheckableMenuItemsKeepTheirState) {
    // Takes the lowest tag in the checkable set, so the test does not depend on a particular
    // number. An empty set gives -1 and stops at the assertion.
    const int tag = [] {
        for (int t = 0; t <= TMenuTagSet::kMaxTag; ++t)
            if (Wdef::CheckableMenuItems().Contains(t)) return t;
        return -1;
    }();
    ASSERT_GE(tag, 0);
    form.HandleMenuCommand(tag, true, true);
    EXPECT_TRUE(Velbuf::GetMenuItemChecked(tag));
    // The second argument says whether the command came from a menu item. With false, the
    // unchecked state passed here must not replace the stored one.
    form.HandleMenuCommand(tag, false, false);
    EXPECT_TRUE(Velbuf::GetMenuItemChecked(tag)) << "only a menu item stores its state";
    form.HandleMenuCommand(tag, true, false);
    EXPECT_FALSE(Velbuf::GetMenuItemChecked(tag));
}

TEST_F(ToolFormFixture, IdleStepsOfAFormThatIsGoneDoNothing) {
    auto gone = std::make_unique<TRecordingToolForm>(
        &view, u"FormOther", TUtilitiesPorts{&controller, nullptr, nullptr});
    gone->InstallStartupIdle();
    gone.reset();
    // The step outlives its form in the queue and still counts as run, but it has to notice that
    // the form is gone and leave it alone.
    EXPECT_EQ(Vm_idle::Steps().RunAll(), 1u);
}

TEST_F(ToolFormFixture, ControllerCommands) {
    struct Case {
        const char* name;
        int code;
        std::u16string temp;
        bool fits;
        bool handled;
        std::vector<std::string> steps;
    };
    // handled means that the code was recognised, not that a file was opened. An empty name or a
    // file of another tool ends 613 before the data is put at risk, so not even "stop search"
    // appears. A failed open comes later, when the pages have already been set up.
    const Case kCases[] = {
        {"613 with no temporary file opens nothing", 613, u"", true, true, {}},
        {"613 with a file of another tool", 613, u"/t/x.kws", false, true, {}},
        {"613 opens and shows",
         613,
         u"/t/x.kws",
         true,
         true,
         {"stop search", "set up pages", "open main", "show"}},
        {"613 shows nothing when the open fails",
         613,
         u"/t/bad.kws",
         true,
         true,
         {"stop search", "set up pages", "open main"}},
        {"1241 reloads; no wizard in the key-words tool", 1241, u"", true, true, {"reload texts"}},
        {"other codes are not these", 4602, u"", true, false, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        form.steps.clear();
        form.tempFile = c.temp;
        form.fileFits = c.fits;
        EXPECT_EQ(form.HandleToolCommand(c.code), c.handled);
        EXPECT_EQ(form.steps, c.steps);
    }
    My_types_mini::current_tool_var = kToolWordlist;
    form.steps.clear();
    form.HandleToolCommand(1241);
    EXPECT_EQ(form.steps, (std::vector<std::string>{"reload texts", "wizard"}));
    // The tool number is global, so it is put back by hand after the word-list part.
    My_types_mini::current_tool_var = kToolProminor;
}

TEST_F(ToolFormFixture, AutosaveGoesToASideFileAndNeverAsks) {
    form.Create();
    form.TimerAutoSavingTimer();
    EXPECT_TRUE(form.savedTo.empty()) << "no data";
    form.data = form.grid = true;
    My_types_mini::global_busy = true;
    form.TimerAutoSavingTimer();
    EXPECT_TRUE(form.savedTo.empty()) << "a computation runs";
    My_types_mini::global_busy = false;
    // The first save has no main file and goes to the temp folder as "unsaved.autosave". The
    // second appends to the full name, giving "a.kws.autosave", so the user's own file is not
    // overwritten.
    form.TimerAutoSavingTimer();
    form.mainFile = u"/home/u/a.kws";
    form.TimerAutoSavingTimer();
    ASSERT_EQ(form.savedTo.size(), 2u);
    EXPECT_EQ(form.savedTo[0], PathToU16(Velmor_paths::my_temp_path()) + u"unsaved.autosave");
    EXPECT_EQ(form.savedTo[1], u"/home/u/a.kws.autosave");
    EXPECT_EQ(form.AdvOfficeStatusBar1().Panel(kStatusPanelMessage).text, u"AutoSaving 0");
    EXPECT_TRUE(env.dialogs.asked.empty());
    form.Destroy();
}

TEST_F(ToolFormFixture, PerMillionSetsTheModeAndReachesTheGrid) {
    form.data = form.grid = true;
    form.MenuCommand(107, true, true);
    // Tag 107 selects display mode 4 and tag 108 mode 0. Only the first marks the grid as
    // normalised.
    EXPECT_EQ(Velbuf::GetDisplayWordsPerMillion(), 4);
    EXPECT_TRUE(Velbuf::GetMenuItemChecked(107));
    EXPECT_EQ(form.steps, std::vector<std::string>{"normalised 9 on"});
    ASSERT_EQ(env.port.posted.size(), 1u);
    // The command also goes to grid 9 as a posted message, whose number is the tag plus 5000: 107
    // becomes 5107.
    EXPECT_EQ(env.port.posted[0], (TPostedMessage{9, kMsgGridCommand, 5107, 0}));

    form.steps.clear();
    form.MenuCommand(108, true, true);
    EXPECT_EQ(Velbuf::GetDisplayWordsPerMillion(), 0);
    EXPECT_EQ(form.steps, std::vector<std::string>{"normalised 9 off"});
    form.MenuCommand(60, false, false);
    // Tags 107 and 108 have posted one message each. The call for 60 must not add a third.
    EXPECT_EQ(env.port.posted.size(), 2u) << "a component without a tag posts nothing";
}

TEST_F(ToolFormFixture, OpenFromTheSourceTextPage) {
    struct Case {
        const char* name;
        bool data;
        std::vector<TMsgResult> answers;
        std::vector<int> modified;
        std::vector<uint32_t> codes;
        std::vector<std::string> steps;
    };
    // With data present the first question is about a new instance. Cancel ends there, Yes sends
    // 4602 and leaves this form's data alone, and No goes on to the save question, where Cancel
    // still keeps everything. The file dialog is reached only after both have been passed.
    const Case kCases[] = {
        {"without data the file dialog opens",
         false,
         {},
         {},
         {},
         {"KWs page", "stop search", "set up pages", "choose and open"}},
        {"cancel the new instance", true, {TMsgResult::Cancel}, {}, {}, {"KWs page"}},
        {"yes starts a new instance", true, {TMsgResult::Yes}, {}, {4602}, {"KWs page"}},
        {"no, then cancel the save question: nothing is dropped",
         true,
         {TMsgResult::No, TMsgResult::Cancel},
         {1},
         {},
         {"KWs page", "stop search"}},
        {"no, then no to saving",
         true,
         {TMsgResult::No, TMsgResult::No},
         {1},
         {},
         {"KWs page", "stop search", "set up pages", "choose and open"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        form.steps.clear();
        controller.codes.clear();
        env.dialogs.asked.clear();
        env.dialogs.answers = c.answers;
        // ActivateKeyWordsPage clears this during the command, so it has to be set again for each
        // case.
        form.sourcePage = true;
        form.data = c.data;
        form.modified = c.modified;
        form.MenuCommand(3, true, false);
        EXPECT_EQ(form.steps, c.steps);
        EXPECT_EQ(controller.codes, c.codes);
    }
}

TEST_F(ToolFormFixture, NewAndExportData) {
    form.NewOrChooseTexts();
    EXPECT_EQ(form.steps, (std::vector<std::string>{"reload texts", "wizard"}));
    form.data = true;
    form.NewOrChooseTexts();
    // With data loaded the form keeps it and asks the controller for a new instance; the wizard is
    // for a form without data.
    EXPECT_EQ(controller.codes, std::vector<uint32_t>{4602});

    struct Case {
        bool grid;
        int kind;
        std::vector<std::string> steps;
    };
    // The kind of the current grid decides: 11 exports the lists, 26 the timeline images. Another
    // kind, or no grid at all, exports nothing.
    const Case kCases[] = {{true, 11, {"export lists"}},
                           {true, 26, {"export timeline"}},
                           {true, 4, {}},
                           {false, 11, {}}};
    for (const Case& c : kCases) {
        form.steps.clear();
        form.grid = c.grid;
        form.gridKind = c.kind;
        form.MenuCommand(175, true, false);
        EXPECT_EQ(form.steps, c.steps) << c.kind;
    }
    // The export is handled by the form itself, so no command may reach the grid as well.
    EXPECT_TRUE(env.port.posted.empty());
}

TEST_F(ToolFormFixture, CreationSetsTheTypeModeAndDestructionDropsTheDataUnasked) {
    struct Case {
        uint8_t tool;
        bool typeIn, setCategories;
    };
    for (const Case& c : {Case{2, true, false}, Case{1, false, true}}) {
        SCOPED_TRACE(c.tool);
        My_types_mini::current_tool_var = c.tool;
        // Both settings start at the opposite of the expected value, so Create has to write each
        // of them for the checks to pass.
        Velbuf::SetMenuItemChecked(176, !c.typeIn);
        Velbuf::SetMenuItemChecked(177, !c.setCategories);
        TRecordingToolForm f(&view, u"FormOther", {&controller, nullptr, nullptr});
        f.Create();
        EXPECT_EQ(Velbuf::GetMenuItemChecked(176), c.typeIn);
        EXPECT_EQ(Velbuf::GetMenuItemChecked(177), c.setCategories);
        f.data = true;
        f.modified = {1};
        f.autosaveIntervalMs = 60000;
        f.Destroy();
        EXPECT_EQ(f.steps.back(), "close data");
        // CloseData is only logged in this form, so the zero shows that the interval is also reset
        // outside it. A timer left running could fire on a form that is going away.
        EXPECT_EQ(f.autosaveIntervalMs, 0);
        // The data counts as modified, yet destruction asks nothing: the question belongs to the
        // close query, which comes earlier.
        EXPECT_TRUE(env.dialogs.asked.empty());
    }
    My_types_mini::current_tool_var = kToolProminor;
}

TEST_F(ToolFormFixture, MenuCheckMarksFollowTheSettings) {
    // Without a data module there are no menus to mark, and the call returns before it reaches the
    // status bar.
    form.SetMenuCheckStates();
    EXPECT_TRUE(form.steps.empty()) << "no shared data module";

    TMemoryMenuSettings settings;
    TDataModuleVelmorian module{settings};
    module.Create();
    Data_module::SetDataModuleVelmorian(&module);
    settings.SetMenuItemChecked(80, true);
    settings.SetMenuItemChecked(46, true);
    settings.SetMenuItemChecked(55, false);
    // Mode 3 belongs to tag 106, so 106 must be checked and 107 and 108 must not be.
    Velbuf::SetDisplayWordsPerMillion(3);
    const auto item = [&](int tag) {
        return Menu_items::FindByTag(module.MainMenuDModule().Items(), tag);
    };
    ASSERT_NE(item(55), nullptr);
    // These two marks are wrong on purpose: the call has to clear old marks as well as set new
    // ones.
    item(55)->Checked = true;
    item(108)->Checked = true;
    form.SetMenuCheckStates();
    // The global pointer refers to a local object, so it is taken back before module goes out of
    // scope.
    Data_module::SetDataModuleVelmorian(nullptr);
    EXPECT_EQ(form.steps, std::vector<std::string>{"bar shown"});
    EXPECT_TRUE(item(80)->Checked);
    EXPECT_TRUE(item(46)->Checked);
    EXPECT_FALSE(item(55)->Checked);
    EXPECT_TRUE(item(106)->Checked);
    EXPECT_FALSE(item(108)->Checked);
    EXPECT_FALSE(item(107)->Checked);
}

TEST_F(ToolFormFixture, TheHolderAndTheOwnListGuard) {
    // Uses the real class, since the recording form overrides the data and modified-list methods
    // that are checked here.
    TMainToolsForm plain(&view, u"FormPlain", {&controller, nullptr, nullptr});
    TVMEldestSister kws{nullptr, &EntryClassOf<TVMBaseListObject>, 7, kListTypeKeyWords, 11};
    TTestList other;
    // The list itself would qualify, but with no holder there is nothing it could belong to.
    EXPECT_FALSE(plain.IsOwnListGrid(&kws)) << "no data";
    EXPECT_TRUE(plain.CollectModifiedLists().Empty());

    plain.SetData(std::make_unique<TVelmorianholder>(TGetCentreOfMainFormEvent{},
                                                     TOnMainListEntriesKnown{}, TTextSettingsRec{},
                                                     nullptr, nullptr));
    EXPECT_TRUE(plain.HasData());
    EXPECT_TRUE(plain.IsOwnListGrid(&kws));
    EXPECT_FALSE(plain.IsOwnListGrid(&other)) << "not lemma-, match- and stop-capable";
    EXPECT_FALSE(plain.IsOwnListGrid(nullptr));
    EXPECT_TRUE(plain.CollectModifiedLists().Empty());
    // A holder with no modified list may be dropped at once, without a question.
    EXPECT_TRUE(plain.MayDropData());
    EXPECT_TRUE(env.dialogs.asked.empty());
    plain.Create();
    plain.Destroy();
    EXPECT_EQ(plain.Data(), nullptr) << "destruction frees the holder";
}

TEST_F(ToolFormFixture, HelpMessageOpensTheBestContext) {
    TRecordingDesktop desktop;
    TRecordingToolForm f(&view, u"FormHelp", {&controller, nullptr, &desktop});
    // The fake view reports this as the help context of the control under the mouse. A message
    // with 1360 uses its own number, while 5 is too small and falls back to this one, so both open
    // the same page.
    view.helpUnderMouse = 1360;
    f.WMShowHelpContext(1360);
    f.WMShowHelpContext(5);
    ASSERT_EQ(desktop.opened.size(), 2u);
    EXPECT_NE(desktop.opened[0].find(u"1360"), std::u16string::npos);
    EXPECT_EQ(desktop.opened[0], desktop.opened[1]) << "a small context takes the control's";
}

TEST_F(ToolFormFixture, OpeningFromOutsideAsksBeforeTheDataGoes) {
    form.data = true;
    form.modified = {1};
    form.tempFile = u"/t/x.kws";
    // One answer for each question, in order: Cancel for command 613, Cancel for the first drop
    // and No for the second.
    env.dialogs.answers = {TMsgResult::Cancel, TMsgResult::Cancel, TMsgResult::No};
    form.HandleToolCommand(613);
    form.WMDropFiles({u"/t/a.kws", u"/t/b.kws"});
    // Both cancelled attempts stop at the question: the search has ended, but the pages are
    // untouched and no file is passed on.
    EXPECT_EQ(form.steps, (std::vector<std::string>{"stop search", "stop search"}));
    form.steps.clear();
    form.WMDropFiles({u"/t/a.kws", u"/t/b.kws"});
    EXPECT_EQ(form.steps, (std::vector<std::string>{"stop search", "set up pages", "dropped 2"}));
    form.steps.clear();
    // An empty drop returns before any step, and so also before a check that would read the first
    // name.
    form.WMDropFiles({});
    EXPECT_TRUE(form.steps.empty());
    EXPECT_EQ(env.dialogs.asked.size(), 3u);
    // Nothing that could open: passed on without asking about the data.
    form.WMDropFiles({u"/t/other.lst"});
    EXPECT_EQ(form.steps, std::vector<std::string>{"dropped 1"});
    EXPECT_EQ(env.dialogs.asked.size(), 3u);
}
