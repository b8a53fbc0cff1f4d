// TUtilitiesBaseRepositoryForm: the base of a suite tool's main window. It connects
// the window to the controller (codes 4601 at creation, 4600 at destruction), the
// settings library, the help, the status bar and the styles. Owns its status bar
// model; the ports are not owned and must outlive the form.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "shell/core/panel_status_bar.h"
#include "shell/core/styled_form.h"

class IControllerLink;
class IDesktop;
class IEventPump;

struct TUtilitiesPorts {
    IControllerLink* controller = nullptr;  // required
    IEventPump* pump = nullptr;             // becomes the runtime layer's yield when given
    IDesktop* desktop = nullptr;            // help pages open through it when given
};

constexpr uint32_t kCodeToolFormCreated = 4601;
constexpr uint32_t kCodeToolFormDestroyed = 4600;

class TUtilitiesBaseRepositoryForm : public TTMSStyleableRepositoryForm {
public:
    TUtilitiesBaseRepositoryForm(IFormView* view, std::u16string name, TUtilitiesPorts ports);
    ~TUtilitiesBaseRepositoryForm() override;

    void CorrigeFormScreenRes() override;
    void DoActivateStuff() override;
    void DoCreateStuff() override;
    void DoShowStuff() override;
    TTMSStyleableRepositoryForm* GetChildForm() override { return this; }
    void MudancaDeEstilo() override;
    bool ShowOnTaskbar() override { return true; }
    // The user read/write folder, '/', and the program file's name with ".ini".
    std::u16string TheIniName() override;
    virtual void StatusPanelClick(const void* sender, int panel);
    virtual void StatusPanelDblClick(int panel);
    virtual void StatusPanelRightClick(int panel);
    virtual void RegisterFormStyler(bool reg);
    virtual void HookStatusBarClicks();
    virtual void SettingsChanged(int value);
    // Registers off, code 4600, the tool's closing noted, then the base's teardown.
    void DoDestroyStuff() override;

    // Let the message loop run once; true when the panel's progress changed to n.
    bool SetStatusPanel2Progress(int n);
    bool SetStatusPanel3Progress(int n);
    // Both progress panels to 0; the stop button enabled unless stopDisabled.
    void ResetStatusProgress(bool stopDisabled);
    // Help for the control under the mouse (or the item's own context).
    void Whatsthis1Click();

    TPanelStatusBar& AdvOfficeStatusBar1() { return *fStatusBar; }
    // The program file whose name the ini file takes; the current tool's by default.
    void SetProgramFileName(std::u16string name) { fProgramFileName = std::move(name); }
    // The help context of the "Context help" item itself.
    int whatsThisHelpContext = 0;

protected:
    const TUtilitiesPorts& Ports() const { return fPorts; }

private:
    bool setPanelProgress(int panel, int n);

    TUtilitiesPorts fPorts;
    std::unique_ptr<TPanelStatusBar> fStatusBar;
    std::u16string fProgramFileName;
};

namespace Shell_help {
// A suggestion above 1000 stands; else 1000 without a control under the mouse, or the
// context read from the control and its parents.
int GetTheBestHelpContext(int suggested, std::optional<int> underMouse);
// Help access mode 0 (the program's help) and 1 (online) open the online page for the
// context through the desktop; true only for mode 0. Other modes do nothing.
bool HandleAHelpFileChoice(int helpContext, IDesktop* desktop);
}  // namespace Shell_help
