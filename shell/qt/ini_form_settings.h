// The settings file of a form that keeps its own choices
// (TTMSIniStyleableRepositoryForm::TheIniName), read and written as an ini file
// through QSettings. Layout: docs/formats/form-ini-file.md.
#pragma once

#include <QSettings>
#include <memory>

class TTMSStyleableRepositoryForm;

// The form's ini file; QSettings writes it when it is synced or destroyed.
std::unique_ptr<QSettings> FormIniSettings(TTMSStyleableRepositoryForm& form);
