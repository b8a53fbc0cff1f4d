// TTMSIniStyleableRepositoryForm: a styled form that keeps its own settings file,
// named by the form: the user read/write folder, '/', the form's Name and ".ini".
// The Qt side reads and writes it as an ini file (shell/qt/ini_form_settings.h).
#pragma once

#include "shell/core/styled_form.h"

class TTMSIniStyleableRepositoryForm : public TTMSStyleableRepositoryForm {
public:
    using TTMSStyleableRepositoryForm::TTMSStyleableRepositoryForm;
    std::u16string TheIniName() override;
};
