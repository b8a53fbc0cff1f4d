/*
 * Carries a tool's main window through its stages and ties each stage to the controller, the
 * status bar and the current style. Creation installs the yield pump, starts the controller and
 * readies the status bar; activation registers the settings callback; showing hooks the panel
 * clicks and turns the styler on. Teardown turns the styler off and posts its code before the base
 * class finishes. Status bar events and settings changes arrive at virtual methods that are empty
 * here, so a derived tool reacts by overriding them. The progress setters also let pending events
 * run, so other handlers can execute in the middle of a long job.
 */
#include "shell/core/utilities_base_form.h"

#include <filesystem>
#include <stdexcept>

#include "foundation/tool_link/velmor_minimal.h"
#include "platform/runtime/window_ports.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "shell/core/controller_link.h"
#include "shell/core/multi_tool_base.h"

namespace {
// Adds the separator only when it is missing: "data" and "data/" both give "data/", and an empty
// folder becomes "/".
std::u16string withDelimiter(std::u16string folder) {
    if (folder.empty() || folder.back() != u'/') folder += u'/';
    return folder;
}
}  // namespace

TUtilitiesBaseRepositoryForm::TUtilitiesBaseRepositoryForm(IFormView* view, std::u16string name,
                                                           TUtilitiesPorts ports)
    : TTMSStyleableRepositoryForm(view, std::move(name)),
      fPorts(ports),
      fStatusBar(std::make_unique<TPanelStatusBar>()) {
    // Creation and teardown use the controller without testing it, so a null link is refused here.
    // The pump and the desktop may be null and are tested where they are used.
    if (!fPorts.controller) throw std::invalid_argument("a tool form needs a controller link");
    // The lambdas call virtual methods, so a derived class's override receives the event. Single
    // clicks are hooked later, in HookStatusBarClicks.
    fStatusBar->OnPanelDblClick = [this](int panel) { StatusPanelDblClick(panel); };
    fStatusBar->OnPanelRightClick = [this](int panel) { StatusPanelRightClick(panel); };
}

TUtilitiesBaseRepositoryForm::~TUtilitiesBaseRepositoryForm() {
    // The progress reporter must not keep a status bar that is gone.
    TProgressClass* progress = Velmor_minimal_progress::Progress();
    if (progress) progress->SetProgressStatusBar(nullptr);
}

void TUtilitiesBaseRepositoryForm::DoCreateStuff() {
    TTMSStyleableRepositoryForm::DoCreateStuff();
    if (fPorts.pump) {
        IEventPump* pump = fPorts.pump;
        // The callback copies the pump pointer instead of capturing the form, so running it never
        // touches the form.
        My_kpsmall::SetYieldPump([pump] { pump->ProcessEvents(); });
    }
    Wdef_mini::global_own_HWnd = View() ? View()->Handle() : 0;
    fPorts.controller->StartController();
    fPorts.controller->PostCommand(kCodeToolFormCreated);
    CorrigeFormScreenRes();
    Statusbar_panel_handlingu::InitStatusBar(*fStatusBar);
    // Passing true means the stop button starts disabled; both progress panels start at 0.
    ResetStatusProgress(true);
    My_tmsstylebase::Global_TMSStyle = Shell_styles::GetCurrentTMSStyle();
    Multi_tool_base::InitToolFormSettings(*fPorts.controller);
}

void TUtilitiesBaseRepositoryForm::CorrigeFormScreenRes() {
    TTMSStyleableRepositoryForm::CorrigeFormScreenRes();
}

void TUtilitiesBaseRepositoryForm::DoActivateStuff() {
    TTMSStyleableRepositoryForm::DoActivateStuff();
    Multi_tool_base::ActivateToolForm([this](int value) { SettingsChanged(value); });
}

void TUtilitiesBaseRepositoryForm::DoShowStuff() {
    TTMSStyleableRepositoryForm::DoShowStuff();
    HookStatusBarClicks();
    if (View()) View()->UseContextHelpPopup();
    RegisterFormStyler(true);
}

void TUtilitiesBaseRepositoryForm::MudancaDeEstilo() {
    // The global style is refreshed before the base handler runs, so whatever that handler
    // restyles through it sees the new style.
    My_tmsstylebase::Global_TMSStyle = Shell_styles::GetCurrentTMSStyle();
    TTMSStyleableRepositoryForm::MudancaDeEstilo();
}

std::u16string TUtilitiesBaseRepositoryForm::TheIniName() {
    std::u16string program = fProgramFileName;
    // Without a name from SetProgramFileName, the current tool's short file name is used.
    if (program.empty()) {
        program = Utf8ToU16(My_types::ToolShortFilename(My_types_mini::current_tool_var));
    }
    std::filesystem::path p(U16ToUtf8(program));
    // Drops any folder and swaps the last extension: "bin/tool.exe" gives "tool.ini", and a name
    // without an extension simply gains ".ini".
    p = p.filename().replace_extension(".ini");
    return withDelimiter(Velbuf::GetUserReadWriteFolder()) + Utf8ToU16(p.string());
}

void TUtilitiesBaseRepositoryForm::StatusPanelClick(const void*, int) {}
void TUtilitiesBaseRepositoryForm::StatusPanelDblClick(int) {}
void TUtilitiesBaseRepositoryForm::StatusPanelRightClick(int) {}
void TUtilitiesBaseRepositoryForm::RegisterFormStyler(bool) {}
void TUtilitiesBaseRepositoryForm::SettingsChanged(int) {}

void TUtilitiesBaseRepositoryForm::HookStatusBarClicks() {
    // Assigning the handler replaces the earlier one, so showing the form again does not make a
    // click count twice.
    fStatusBar->OnPanelClick = [this](int panel) { StatusPanelClick(fStatusBar.get(), panel); };
}

void TUtilitiesBaseRepositoryForm::DoDestroyStuff() {
    RegisterFormStyler(false);
    fPorts.controller->PostCommand(kCodeToolFormDestroyed);
    Multi_tool_base::NoteToolClosing();
    TTMSStyleableRepositoryForm::DoDestroyStuff();
}

bool TUtilitiesBaseRepositoryForm::setPanelProgress(int panel, int n) {
    // Yields even when the value turns out unchanged, so a job that reports often keeps the window
    // responsive. Handlers run here may alter the panel, which is why the comparison comes
    // afterwards.
    My_kpsmall::MyYieldProcess();
    if (fStatusBar->Panel(panel).progress == n) return false;
    fStatusBar->SetPanelProgress(panel, n);
    return true;
}

bool TUtilitiesBaseRepositoryForm::SetStatusPanel2Progress(int n) { return setPanelProgress(2, n); }
bool TUtilitiesBaseRepositoryForm::SetStatusPanel3Progress(int n) { return setPanelProgress(3, n); }

void TUtilitiesBaseRepositoryForm::ResetStatusProgress(bool stopDisabled) {
    fStatusBar->SetPanelProgress(2, 0);
    fStatusBar->SetPanelProgress(3, 0);
    Statusbar_panel_handlingu::SetProcessStopButtonEnabled(*fStatusBar, !stopDisabled);
}

void TUtilitiesBaseRepositoryForm::Whatsthis1Click() {
    const std::optional<int> underMouse =
        View() ? View()->HelpContextUnderMouse() : std::optional<int>();
    Shell_help::HandleAHelpFileChoice(
        Shell_help::GetTheBestHelpContext(whatsThisHelpContext, underMouse), fPorts.desktop);
}

namespace Shell_help {
int GetTheBestHelpContext(int suggested, std::optional<int> underMouse) {
    // With 2040 under the mouse, a suggestion of 1200 gives 1200, while 1000 or the default 0
    // gives 2040.
    if (suggested > 1000) return suggested;
    return underMouse ? *underMouse : 1000;
}

bool HandleAHelpFileChoice(int helpContext, IDesktop* desktop) {
    const int32_t mode = Velbuf::GetVMHelpAccessMode();
    if (mode != 0 && mode != 1) return false;
    if (desktop) desktop->OpenUrl(Utf8ToU16(Velmor_minimal::HelpContextURL(helpContext)));
    // The result depends on the mode alone: with a null desktop, mode 0 still returns true
    // although no page is opened.
    return mode == 0;
}
}  // namespace Shell_help
