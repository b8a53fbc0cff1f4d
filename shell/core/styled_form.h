// TTMSStyleableRepositoryForm: the styled base of every form, as plain C++ over a
// small view (the widget). Its steps DoCreateStuff, DoActivateStuff, DoShowStuff and
// MudancaDeEstilo are virtual; every override calls the inherited step first.
//
// Two-phase life: C++ does not dispatch to a derived class in a constructor or a
// destructor, so the widget calls Create() after both are constructed and Destroy()
// before either is destroyed. Create and Destroy each run once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/globals.h"
#include "shell/core/tms_styles.h"

// What a form needs from its widget. Not owned by the form.
class IFormView {
public:
    virtual ~IFormView() = default;
    // The window id posted messages reach the form by.
    virtual TWindowId Handle() const = 0;
    virtual void ApplyPalette(const TStylePalette& palette) = 0;
    virtual void ShowForm() = 0;
    // The help context of the control under the mouse pointer, or of its nearest parent
    // with one above 1000 (the last one read when none is); nothing without a control.
    virtual std::optional<int> HelpContextUnderMouse() const { return std::nullopt; }
    // The form's popup menu becomes the context-help menu.
    virtual void UseContextHelpPopup() {}
};

class TTMSStyleableRepositoryForm {
public:
    // `name` is the form's Name (the ini file of an ini-file form is named by it).
    TTMSStyleableRepositoryForm(IFormView* view, std::u16string name);
    virtual ~TTMSStyleableRepositoryForm();
    TTMSStyleableRepositoryForm(const TTMSStyleableRepositoryForm&) = delete;
    TTMSStyleableRepositoryForm& operator=(const TTMSStyleableRepositoryForm&) = delete;

    // The phases the widget drives.
    void Create();
    void Activate() { DoActivateStuff(); }
    void Show() { DoShowStuff(); }
    void StyleChanged() { MudancaDeEstilo(); }
    void Destroy();
    bool Created() const { return fCreated; }

    virtual void CorrigeFormScreenRes() {}
    virtual void DoActivateStuff() {}
    // Registers the form's styler.
    virtual void DoCreateStuff();
    virtual void DoShowStuff() {}
    virtual TTMSStyleableRepositoryForm* GetChildForm() { return this; }
    // Applies the program-wide style to the form.
    virtual void MudancaDeEstilo();
    virtual bool ShowOnTaskbar() { return false; }
    virtual std::u16string TheIniName() { return {}; }
    // Whether the form may close now; then FormClose runs.
    virtual bool CloseQuery() { return true; }
    virtual void FormClose() {}
    // Teardown while the derived class still stands; the base unregisters the styler.
    virtual void DoDestroyStuff();

    const std::u16string& Name() const { return fName; }
    IFormView* View() const { return fView; }

private:
    IFormView* fView;
    std::u16string fName;
    bool fCreated = false;
    bool fDestroyed = false;
};

namespace Form_stylers {
// The forms whose stylers are registered, in registration order.
const std::vector<TTMSStyleableRepositoryForm*>& Registered();
void Register(TTMSStyleableRepositoryForm* form);
void Unregister(TTMSStyleableRepositoryForm* form);
// Restyles every registered form (a style change from the controller or the editor).
void RestyleAll();
}  // namespace Form_stylers
