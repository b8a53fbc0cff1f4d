/*
 * Opens the ini file a form names as a QSettings that the caller owns.
 */
#include "shell/qt/ini_form_settings.h"

#include "platform/qt/qt_strings.h"
#include "shell/core/styled_form.h"

std::unique_ptr<QSettings> FormIniSettings(TTMSStyleableRepositoryForm& form) {
    return std::make_unique<QSettings>(ToQ(form.TheIniName()), QSettings::IniFormat);
}
