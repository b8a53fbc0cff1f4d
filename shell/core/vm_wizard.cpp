/*
 * Reports the wizard's window handle to the controller on activation, or 0 without a view, and
 * reports 0 again on closing.
 */
#include "shell/core/vm_wizard.h"

#include "shell/core/controller_link.h"

TFormVMWizard::TFormVMWizard(IFormView* view, std::u16string name, IControllerLink* controller)
    : TTMSStyleableRepositoryForm(view, std::move(name)), fController(controller) {}

bool TFormVMWizard::CloseQuery() {
    ReadyToFuss = false;
    return true;
}

void TFormVMWizard::DoActivateStuff() {
    TTMSStyleableRepositoryForm::DoActivateStuff();
    // The link is used untested here and in FormClose, so the constructor must receive a non-null
    // one.
    fController->SetActiveChildToolWindow(View() ? View()->Handle() : 0);
    if (View()) View()->ShowForm();
}

void TFormVMWizard::DoCreateStuff() {
    TTMSStyleableRepositoryForm::DoCreateStuff();
    // Creation resets both members, so values set earlier are lost.
    ReadyToFuss = false;
    fChosenFiles = nullptr;
}

void TFormVMWizard::DoShowStuff() { TTMSStyleableRepositoryForm::DoShowStuff(); }
void TFormVMWizard::MudancaDeEstilo() { TTMSStyleableRepositoryForm::MudancaDeEstilo(); }

void TFormVMWizard::FormClose() { fController->SetActiveChildToolWindow(0); }
