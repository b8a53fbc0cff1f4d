/*
 * Checks that showing and closing a real QWidget runs the steps of the form attached to it through
 * the view. A test wizard can refuse to close or throw, which shows that failures end in a dialog
 * and leave the window open. The last part restyles open forms and reads the widget's palette.
 */
#include "shell/qt/styled_form_view.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <stdexcept>

#include "platform/settings/velbuf.h"
#include "shell/core/controller_link.h"
#include "shell/core/vm_wizard.h"
#include "support/scratch.h"

namespace {
// A wizard that may refuse to close and may fail while it is shown.
class TTestWizard : public TFormVMWizard {
public:
    using TFormVMWizard::TFormVMWizard;
    // The base query stands first in the condition, so it runs even when mayClose then refuses.
    bool CloseQuery() override {
        if (failOnClose) throw std::runtime_error("could not ask");
        return TFormVMWizard::CloseQuery() && mayClose;
    }
    bool failOnClose = false;
    void DoShowStuff() override {
        TFormVMWizard::DoShowStuff();
        ++shows;
        // Thrown after the base step and the count, so the test can tell that the step was
        // reached.
        if (failOnShow) throw std::runtime_error("no chosen texts");
    }
    bool mayClose = true;
    bool failOnShow = false;
    int shows = 0;
};
}  // namespace

TEST(StyledFormView, WidgetEventsDriveTheFormSteps) {
    TEnvironmentGuard env;
    TVelmorControllerLink link;
    QWidget widget;
    auto* view = new TQtFormView(&widget, false);
    TTestWizard wizard(view, u"FormWizard", &link);
    // The form is attached before the widget is shown; its events have no form to drive otherwise.
    view->Attach(&wizard);
    wizard.Create();
    wizard.failOnShow = true;
    widget.show();
    EXPECT_EQ(wizard.shows, 1);
    ASSERT_EQ(env.dialogs.asked.size(), 1u) << "a failing step is reported, not thrown";
    EXPECT_EQ(env.dialogs.asked[0].text, u"showing a window: no chosen texts");
    wizard.Activate();
    EXPECT_EQ(Velbuf::GetActiveChildToolWindow(), view->Handle());

    wizard.mayClose = false;
    EXPECT_FALSE(widget.close());
    EXPECT_EQ(Velbuf::GetActiveChildToolWindow(), view->Handle());
    wizard.mayClose = true;
    // mayClose is true again, so the exception alone is what keeps the window open.
    wizard.failOnClose = true;
    EXPECT_FALSE(widget.close()) << "a failed close query keeps the window and its data";
    EXPECT_EQ(env.dialogs.asked.back().text, u"closing a window: could not ask");
    wizard.failOnClose = false;
    EXPECT_TRUE(widget.close());
    EXPECT_EQ(Velbuf::GetActiveChildToolWindow(), 0) << "closing clears the active child window";
    EXPECT_FALSE(wizard.ReadyToFuss);

    Shell_styles::SetCurrentTMSStyle(TTMSStyle::OfficeBlue);
    Form_stylers::RestyleAll();
    // rgb() carries the alpha in its top byte; the mask leaves the 24 colour bits that the palette
    // holds.
    EXPECT_EQ(widget.palette().color(QPalette::Window).rgb() & 0xFFFFFF,
              StylePalette(TTMSStyle::OfficeBlue).window);
    wizard.Destroy();
}
