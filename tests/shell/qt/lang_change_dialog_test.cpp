/*
 * Drives the language dialog by its widgets: the tab-separated alternatives fill the combo box,
 * the current language picks the entry, and Change copies the choice to SelectedLanguage. The Help
 * button is checked by the message it posts to the port of the test environment.
 */
#include "shell/qt/lang_change_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/runtime/globals.h"
#include "platform/settings/text_settings.h"
#include "platform/settings/velbuf.h"
#include "support/scratch.h"

TEST(LangChangeDialog, ChangeTakesTheChosenAlternative) {
    TEnvironmentGuard env;
    TTextSettingsRec ts;
    // The record is read first so that writing it back changes the language alone.
    Velbuf::GetTextSettings(ts);
    ts.SetLanguageName(u"Fran\u00e7ais");
    Velbuf::SetTextSettings(ts);

    TFormLangChange dialog;
    dialog.SetAlternatives(u"English\tFran\u00e7ais\tDeutsch");
    dialog.SetCurrentLangTo(u"Fran\u00e7ais");
    EXPECT_EQ(dialog.Alternatives()->count(), 3);
    EXPECT_EQ(dialog.Alternatives()->currentIndex(), 1) << "the text settings' language";
    EXPECT_EQ(dialog.Existing()->text(), QString::fromUtf8("Fran\u00e7ais"));
    // Index 2 is Deutsch, as the alternatives count from 0.
    dialog.Alternatives()->setCurrentIndex(2);
    dialog.ChangeButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SelectedLanguage, u"Deutsch");

    // A language that is not among them leaves nothing selected; Change keeps the current.
    TFormLangChange other;
    other.SetAlternatives(u"English");
    other.SetCurrentLangTo(u"Fran\u00e7ais");
    EXPECT_EQ(other.Alternatives()->currentIndex(), -1);
    other.ChangeButton()->click();
    EXPECT_EQ(other.SelectedLanguage, u"Fran\u00e7ais");

    Wdef_mini::global_own_HWnd = 5;
    other.HelpButton()->click();
    ASSERT_EQ(env.port.posted.size(), 1u);
    EXPECT_EQ(env.port.posted[0].msg, 0x490u);
    EXPECT_EQ(env.port.posted[0].wParam, 5390u);
    // The handle is global, so it is put back to 0 for the tests that follow.
    Wdef_mini::global_own_HWnd = 0;
}
