/*
 * Takes a wizard on a fake view with handle 321 through creation, activation, close query and
 * close, and checks that its handle becomes the active child tool window and is cleared by
 * FormClose.
 */
#include "shell/core/vm_wizard.h"

#include <gtest/gtest.h>

#include "fake_form_view.h"
#include "platform/settings/velbuf.h"
#include "shell/core/controller_link.h"
#include "support/scratch.h"

TEST(Wizard, ActiveChildWindowWhileActiveAndClearedOnClose) {
    TEnvironmentGuard env;
    TVelmorControllerLink link;
    TFakeFormView view(321);
    TFormVMWizard wizard(&view, u"FormWizard", &link);
    wizard.Create();
    EXPECT_FALSE(wizard.ReadyToFuss);
    EXPECT_EQ(wizard.ChosenFiles(), nullptr);
    wizard.ReadyToFuss = true;
    wizard.Activate();
    EXPECT_EQ(Velbuf::GetActiveChildToolWindow(), 321);
    EXPECT_EQ(view.shown, 1);
    EXPECT_TRUE(wizard.CloseQuery());
    // CloseQuery itself drops the flag, before FormClose runs.
    EXPECT_FALSE(wizard.ReadyToFuss);
    wizard.FormClose();
    EXPECT_EQ(Velbuf::GetActiveChildToolWindow(), 0);
}
