/*
 * Keeps one process-wide list of forms and repaints them when the style changes. A form joins the
 * list in Create, through DoCreateStuff, and leaves it in Destroy. RestyleAll loads the stored
 * style into Global_TMSStyle first, because the base MudancaDeEstilo takes its palette from there.
 */
#include "shell/core/styled_form.h"

#include <algorithm>

namespace {
std::vector<TTMSStyleableRepositoryForm*>& registry() {
    static std::vector<TTMSStyleableRepositoryForm*> forms;
    return forms;
}
}  // namespace

TTMSStyleableRepositoryForm::TTMSStyleableRepositoryForm(IFormView* view, std::u16string name)
    : fView(view), fName(std::move(name)) {}

// Covers a form whose Destroy never ran, so the list keeps no dangling pointer; after a normal
// Destroy this finds nothing to remove.
TTMSStyleableRepositoryForm::~TTMSStyleableRepositoryForm() { Form_stylers::Unregister(this); }

void TTMSStyleableRepositoryForm::Create() {
    if (fCreated) return;
    fCreated = true;
    DoCreateStuff();
}

void TTMSStyleableRepositoryForm::Destroy() {
    // Destroy before Create does nothing and leaves fDestroyed false, so the one teardown is still
    // available.
    if (!fCreated || fDestroyed) return;
    fDestroyed = true;
    DoDestroyStuff();
}

void TTMSStyleableRepositoryForm::DoCreateStuff() { Form_stylers::Register(this); }

void TTMSStyleableRepositoryForm::MudancaDeEstilo() {
    if (fView) fView->ApplyPalette(StylePalette(My_tmsstylebase::Global_TMSStyle));
}

void TTMSStyleableRepositoryForm::DoDestroyStuff() { Form_stylers::Unregister(this); }

namespace Form_stylers {
const std::vector<TTMSStyleableRepositoryForm*>& Registered() { return registry(); }

void Register(TTMSStyleableRepositoryForm* form) {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), form) == r.end()) r.push_back(form);
}

void Unregister(TTMSStyleableRepositoryForm* form) {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), form), r.end());
}

void RestyleAll() {
    My_tmsstylebase::Global_TMSStyle = Shell_styles::GetCurrentTMSStyle();
    const auto forms = registry();  // a restyle may register or unregister forms
    for (TTMSStyleableRepositoryForm* f : forms) f->MudancaDeEstilo();
}
}  // namespace Form_stylers
