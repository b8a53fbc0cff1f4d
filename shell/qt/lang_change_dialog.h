// TFormLangChange: the "Change language" window over Multi_tool_base::ChangeTextLanguage
// (shell/core/multi_tool_base.h): the current language in "Existing", the favourite
// languages in "Alternatives"; "Change" closes it with the chosen one, "Help" asks the
// main window for help 5390.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "shell/core/multi_tool_base.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TFormLangChange : public QDialog {
public:
    explicit TFormLangChange(QWidget* parent = nullptr);

    // The tab-separated names become the alternatives; the one equal to the text
    // settings' language name is selected (none when it is not among them).
    void SetAlternatives(const std::u16string& names);
    void SetCurrentLangTo(const std::u16string& nome);
    std::u16string SelectedLanguage;

    QComboBox* Alternatives() const { return fAlternatives; }
    QLineEdit* Existing() const { return fExisting; }
    QPushButton* ChangeButton() const { return fChange; }
    QPushButton* HelpButton() const { return fHelp; }

private:
    void change();

    QLineEdit* fExisting;
    QComboBox* fAlternatives;
    QPushButton* fChange;
    QPushButton* fHelp;
};

namespace Lang_change_dialog {
// The dialog's answer for ChangeTextLanguage: the chosen name, or nothing unless it
// closed with "Change".
std::optional<std::u16string> ChooseLanguage(
    QWidget* parent, const std::vector<Multi_tool_base::TFavouriteLanguage>& favourites,
    const std::u16string& current);
}  // namespace Lang_change_dialog
