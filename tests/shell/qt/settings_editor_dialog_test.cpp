/*
 * Tests the settings dialog against a settings library: editors start from the stored values,
 * edits stay in the dialog until OK or Apply, and a refused value blocks OK with an explanation.
 * Editors are found by setting name, whichever page they are on. The first test also reads the
 * file into a second library, which shows that OK wrote to disk and not just to memory.
 */
#include "shell/qt/settings_editor_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include "platform/settings/velbuf.h"
#include "support/scratch.h"

namespace {
// The name has to be that of a known field, because the found pointer is dereferenced at once.
std::string stored(const char* name, const TSettingsLibrary& lib) {
    return Setting_fields::SettingValueText(*Setting_fields::FindSettingField(name), lib);
}
}  // namespace

TEST(SettingsEditorDialog, WritesWhatItShowsAndShowsWhatWasStored) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TSettingsLibrary lib(dir.File("settings.dat"));
    {
        TSettingsEditorDialog dialog(lib, "keywords");
        EXPECT_EQ(dialog.findChild<QTabWidget*>()->tabText(0), "Key words");
        // Each cast gives null if the editor is of another widget kind, so the assertion below
        // also checks the kinds.
        auto* minFreq = qobject_cast<QSpinBox*>(dialog.EditOf("keywords.min-freq"));
        auto* negatives = qobject_cast<QCheckBox*>(dialog.EditOf("keywords.negatives-excluded"));
        auto* maxP = qobject_cast<QLineEdit*>(dialog.EditOf("keywords.max-p"));
        auto* codePage = qobject_cast<QLineEdit*>(dialog.EditOf("text.code-page"));
        ASSERT_TRUE(minFreq && negatives && maxP && codePage);
        EXPECT_EQ(minFreq->value(), 3) << "the stored default is shown";
        EXPECT_EQ(minFreq->minimum(), 1) << "the table's range";
        EXPECT_FALSE(dialog.ApplyButton()->isEnabled()) << "nothing to apply yet";

        minFreq->setValue(9);
        negatives->setChecked(true);
        maxP->setText("0.01");
        // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by
        // hand. The spin box and the check box announce changes made from code by themselves.
        emit maxP->textEdited("0.01");
        codePage->setText("1251");
        emit codePage->textEdited("1251");
        EXPECT_EQ(stored("keywords.min-freq", lib), "3") << "nothing is stored before OK";
        dialog.OkButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(stored("keywords.min-freq", lib), "9");
    EXPECT_EQ(stored("keywords.negatives-excluded", lib), "yes");
    EXPECT_EQ(stored("text.code-page", lib), "1251");

    // A fresh library has nothing but what Load finds in the file.
    TSettingsLibrary reread(dir.File("settings.dat"));
    ASSERT_TRUE(reread.Load());
    TSettingsEditorDialog again(reread, "text");
    EXPECT_EQ(qobject_cast<QSpinBox*>(again.EditOf("keywords.min-freq"))->value(), 9);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(again.EditOf("keywords.negatives-excluded"))->isChecked());
    // Compared as a number, so the way the text is formatted does not matter.
    EXPECT_EQ(qobject_cast<QLineEdit*>(again.EditOf("keywords.max-p"))->text().toDouble(), 0.01);
    // Page 0 is the key words page; keyword editors are reachable although the dialog opened on
    // page 1.
    EXPECT_EQ(again.findChild<QTabWidget*>()->currentIndex(), 1) << "opened at the text page";
}

TEST(SettingsEditorDialog, ARefusedValueIsShownAndBlocksOk) {
    TEnvironmentGuard env;
    TSettingsLibrary lib;
    TSettingsEditorDialog dialog(lib, "keywords");
    auto* percent = qobject_cast<QLineEdit*>(dialog.EditOf("keywords.min-texts-percent"));
    ASSERT_NE(percent, nullptr);
    // 150 lies outside the allowed 0 to 100.
    percent->setText("150");
    emit percent->textEdited("150");
    EXPECT_TRUE(
        dialog.ProblemText("keywords.min-texts-percent").startsWith("a number from 0 to 100"))
        << dialog.ProblemText("keywords.min-texts-percent").toStdString();
    // The summary puts the page and the field's caption before the problem, so that it can be
    // found from another page.
    EXPECT_TRUE(dialog.SummaryText().startsWith("Key words, Minimum percentage of texts: "));
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    percent->setText("50");
    emit percent->textEdited("50");
    EXPECT_TRUE(dialog.ProblemText("keywords.min-texts-percent").isEmpty());
    EXPECT_TRUE(dialog.SummaryText().isEmpty());
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    // Apply stores the value without the dialog being closed by OK.
    dialog.ApplyButton()->click();
    EXPECT_EQ(stored("keywords.min-texts-percent", lib), "50");
    EXPECT_TRUE(env.dialogs.asked.empty());
}
