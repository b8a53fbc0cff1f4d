/*
 * Lets the user pick one of the favourite languages in a modal dialog. ChooseLanguage joins the
 * favourites' names with tabs, SetAlternatives splits them again into the combo box, and
 * SetCurrentLangTo fills the read-only field. SelectedLanguage carries the answer: it starts as
 * the current language, and change() replaces it with the combo box's choice before accepting.
 */
#include "shell/qt/lang_change_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/qt_strings.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/guarded_call.h"
#include "platform/runtime/messages.h"
#include "platform/settings/text_settings.h"
#include "platform/settings/velbuf.h"

namespace {
constexpr uint32_t kMsgShowHelpContext = 0x490;
constexpr int kHelpLanguageChange = 5390;
}  // namespace

TFormLangChange::TFormLangChange(QWidget* parent)
    : QDialog(parent),
      fExisting(new QLineEdit(this)),
      fAlternatives(new QComboBox(this)),
      fChange(new QPushButton(tr("Change"), this)),
      fHelp(new QPushButton(tr("Help"), this)) {
    setObjectName("FormLangChange");
    setWindowTitle(tr("Change language"));
    fExisting->setReadOnly(true);
    auto* form = new QFormLayout;
    form->addRow(tr("Existing"), fExisting);
    form->addRow(tr("Alternatives"), fAlternatives);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(fChange);
    buttons->addWidget(fHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    fChange->setDefault(true);
    connect(fChange, &QPushButton::clicked, this,
            [this] { Vm_guard::Guarded("Change language", [this] { change(); }); });
    connect(fHelp, &QPushButton::clicked, this, [] {
        Vm_messages::PostMessage(Wdef_mini::global_own_HWnd, kMsgShowHelpContext,
                                 kHelpLanguageChange, 0);
    });
}

void TFormLangChange::SetAlternatives(const std::u16string& names) {
    fAlternatives->clear();
    size_t start = 0;
    // For "A\tB" the first pass adds A and moves start to 2, and the second finds no further tab,
    // adds B and stops. Empty pieces, as from an empty string, a doubled tab or a trailing one,
    // add nothing.
    while (start <= names.size()) {
        const size_t tab = names.find(u'\t', start);
        const std::u16string name =
            names.substr(start, tab == std::u16string::npos ? std::u16string::npos : tab - start);
        if (!name.empty()) fAlternatives->addItem(ToQ(name));
        if (tab == std::u16string::npos) break;
        start = tab + 1;
    }
    TTextSettingsRec ts;
    Velbuf::GetTextSettings(ts);
    // Qt selects the first item added to an empty combo box; findText's -1 for an absent name
    // takes that selection away again.
    fAlternatives->setCurrentIndex(fAlternatives->findText(ToQ(ts.LanguageName())));
}

void TFormLangChange::SetCurrentLangTo(const std::u16string& nome) {
    SelectedLanguage = nome;
    fExisting->setText(ToQ(nome));
}

void TFormLangChange::change() {
    // With no alternative selected, SelectedLanguage keeps the name SetCurrentLangTo stored, so
    // "Change" then answers the current language.
    if (fAlternatives->currentIndex() >= 0) SelectedLanguage = FromQ(fAlternatives->currentText());
    accept();
}

namespace Lang_change_dialog {
std::optional<std::u16string> ChooseLanguage(
    QWidget* parent, const std::vector<Multi_tool_base::TFavouriteLanguage>& favourites,
    const std::u16string& current) {
    TFormLangChange dialog(parent);
    std::u16string names;
    for (const auto& f : favourites) {
        if (!names.empty()) names += u'\t';
        names += f.name;
    }
    dialog.SetAlternatives(names);
    dialog.SetCurrentLangTo(current);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.SelectedLanguage;
}
}  // namespace Lang_change_dialog
