/*
 * Joins the form's settings path, adding a slash only where the folder lacks one.
 */
#include "shell/core/ini_styleable_form.h"

#include "platform/settings/velbuf.h"

std::u16string TTMSIniStyleableRepositoryForm::TheIniName() {
    std::u16string folder = Velbuf::GetUserReadWriteFolder();
    if (folder.empty() || folder.back() != u'/') folder += u'/';
    return folder + Name() + u".ini";
}
