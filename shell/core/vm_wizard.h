// TFormVMWizard: the base of the start wizard. While active it is the tool's active
// child window in the settings library; closing it clears that.
#pragma once

#include "shell/core/styled_form.h"

class IControllerLink;
class TVMFileDetails;

class TFormVMWizard : public TTMSStyleableRepositoryForm {
public:
    // The controller link is not owned and must outlive the wizard.
    TFormVMWizard(IFormView* view, std::u16string name, IControllerLink* controller);

    bool CloseQuery() override;
    void DoActivateStuff() override;
    void DoCreateStuff() override;
    void DoShowStuff() override;
    void MudancaDeEstilo() override;
    bool ShowOnTaskbar() override { return true; }
    void FormClose() override;

    // Not owned; null at creation.
    TVMFileDetails* ChosenFiles() const { return fChosenFiles; }
    void SetChosenFiles(TVMFileDetails* files) { fChosenFiles = files; }
    bool ReadyToFuss = false;

private:
    IControllerLink* fController;
    TVMFileDetails* fChosenFiles = nullptr;
};
