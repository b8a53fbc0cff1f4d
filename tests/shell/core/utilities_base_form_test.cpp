/*
 * Takes the base form through its life and checks what it tells its surroundings. Construction is
 * quiet; Create announces the form to the controller and sets program-wide hooks, Show connects
 * the status bar clicks and the styler, and Destroy reports the end and raises the closing flag. A
 * recording subclass and fake ports capture the calls, so their order can be compared. The closing
 * flag, yield pump, styles and settings are shared by the whole process, so the fixture resets the
 * flag and the pump.
 */
#include "shell/core/utilities_base_form.h"

#include <gtest/gtest.h>

#include "fake_form_view.h"
#include "platform/runtime/window_ports.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "shell/core/controller_link.h"
#include "shell/core/multi_tool_base.h"
#include "support/scratch.h"

namespace {

// Records the order of its steps; each calls the inherited step first.
class TStepForm : public TUtilitiesBaseRepositoryForm {
public:
    using TUtilitiesBaseRepositoryForm::TUtilitiesBaseRepositoryForm;
    // Runs the base step first and records afterwards, so "create" in the list also means that the
    // base step returned.
    void DoCreateStuff() override {
        TUtilitiesBaseRepositoryForm::DoCreateStuff();
        steps.push_back("create");
    }
    // This override and the two after it record without calling the base, so the inherited
    // versions do not run in these tests.
    void SettingsChanged(int v) override { steps.push_back("settings " + std::to_string(v)); }
    void RegisterFormStyler(bool on) override { steps.push_back(on ? "styler on" : "styler off"); }
    void StatusPanelClick(const void*, int panel) override {
        steps.push_back("click " + std::to_string(panel));
    }
    std::vector<std::string> steps;
};

struct FormFixture : ::testing::Test {
    FormFixture() { Multi_tool_base::SetClosingFlag(false); }
    ~FormFixture() override {
        // Create installs a pump that belongs to this fixture. The destructor body runs before the
        // members are destroyed, so the global hook is cleared while the pump still exists.
        My_kpsmall::SetYieldPump(nullptr);
        Multi_tool_base::SetClosingFlag(false);
    }
    // Hands out the addresses of fixture members, which outlive a form declared inside a test
    // body.
    TUtilitiesPorts ports() { return {&controller, &pump, &desktop}; }
    TEnvironmentGuard env;
    TRecordingControllerLink controller;
    TCountingEventPump pump;
    TRecordingDesktop desktop;
    TFakeFormView view;
};

}  // namespace

TEST_F(FormFixture, CreateAndDestroyTellTheControllerOnceEach) {
    {
        TStepForm form(&view, u"FormMain", ports());
        EXPECT_TRUE(controller.codes.empty()) << "nothing is sent before the second phase";
        form.Create();
        // Calling Create or Destroy twice must have the effect of one call, so neither code 4601
        // nor 4600 is sent again.
        form.Create();
        EXPECT_EQ(controller.codes, std::vector<uint32_t>{4601});
        EXPECT_EQ(controller.starts, 1);
        EXPECT_EQ(controller.registrations, 1);
        EXPECT_EQ(form.steps, std::vector<std::string>{"create"}) << "the derived step ran";
        form.Destroy();
        form.Destroy();
        EXPECT_EQ(controller.codes, (std::vector<uint32_t>{4601, 4600}));
        EXPECT_EQ(form.steps.back(), "styler off");
        EXPECT_TRUE(Multi_tool_base::ClosingFlag());
    }
    // The scope has ended, so the form's destructor has run after an explicit Destroy and must not
    // repeat the closing message.
    EXPECT_EQ(controller.codes.size(), 2u) << "the destructor sends nothing more";
}

TEST_F(FormFixture, CreateSetsTheProgramWideHooks) {
    // The style is chosen before Create, which has to pick it up and copy it to the global style
    // checked below.
    Shell_styles::SetCurrentTMSStyle(TTMSStyle::OfficeBlue);
    TStepForm form(&view, u"FormMain", ports());
    form.Create();
    EXPECT_EQ(Wdef_mini::global_own_HWnd, view.id);
    My_kpsmall::MyYieldProcess();
    EXPECT_GE(pump.count, 1) << "the yield runs the window's event pump";
    EXPECT_EQ(My_tmsstylebase::Global_TMSStyle, TTMSStyle::OfficeBlue);
    const TPanelStatusBar& bar = form.AdvOfficeStatusBar1();
    ASSERT_EQ(bar.PanelCount(), 11);
    EXPECT_FALSE(bar.Panel(8).enabled) << "the stop button starts disabled";
    EXPECT_EQ(Velbuf::GetToolWnd(kToolProminor), 0) << "the fake link registers";
}

TEST_F(FormFixture, ShowHooksPanelClicksAndActivationPassesMinusOne) {
    TStepForm form(&view, u"FormMain", ports());
    form.Create();
    form.AdvOfficeStatusBar1().Click(8);
    // The only step so far is "create", so the click on panel 8 before Show went nowhere.
    EXPECT_EQ(form.steps.size(), 1u) << "clicks reach the form only once hooked";
    form.Show();
    EXPECT_TRUE(view.contextHelpPopup);
    form.AdvOfficeStatusBar1().Click(8);
    // Activation reaches SettingsChanged with -1, a value that differs from the command codes
    // passed for real changes.
    form.Activate();
    EXPECT_EQ(form.steps,
              (std::vector<std::string>{"create", "styler on", "click 8", "settings -1"}));
    // Sets the flag directly instead of destroying the form, so that only the closing check can
    // stop the activation.
    Multi_tool_base::SetClosingFlag(true);
    form.Activate();
    EXPECT_EQ(form.steps.back(), "settings -1") << "no activation while closing";
    EXPECT_EQ(form.steps.size(), 4u);
}

TEST_F(FormFixture, StyleChangeTakesTheStoredStyle) {
    TStepForm form(&view, u"FormMain", ports());
    form.Create();
    Shell_styles::SetCurrentTMSStyle(TTMSStyle::OfficeBlue);
    Form_stylers::RestyleAll();
    ASSERT_FALSE(view.palettes.empty());
    EXPECT_EQ(view.palettes.back(), StylePalette(TTMSStyle::OfficeBlue).window);
    form.Destroy();
    // The count is taken after Destroy, so palettes applied during closing are not mistaken for a
    // later restyle.
    const size_t applied = view.palettes.size();
    Form_stylers::RestyleAll();
    EXPECT_EQ(view.palettes.size(), applied) << "a destroyed form is no longer restyled";
}

TEST_F(FormFixture, ProgressPanelsReportWhetherTheyChanged) {
    TStepForm form(&view, u"FormMain", ports());
    form.Create();
    // Create may already have run the pump, so the test counts from here: three calls add three,
    // even the one that changes nothing.
    const int pumped = pump.count;
    EXPECT_TRUE(form.SetStatusPanel2Progress(40));
    EXPECT_FALSE(form.SetStatusPanel2Progress(40));
    EXPECT_TRUE(form.SetStatusPanel3Progress(7));
    EXPECT_EQ(pump.count, pumped + 3) << "each call lets the message loop run once";
    EXPECT_EQ(form.AdvOfficeStatusBar1().Panel(2).progress, 40);
    // Passing false zeroes both progress panels and leaves the stop button enabled, though it was
    // disabled after Create.
    form.ResetStatusProgress(false);
    EXPECT_EQ(form.AdvOfficeStatusBar1().Panel(2).progress, 0);
    EXPECT_EQ(form.AdvOfficeStatusBar1().Panel(3).progress, 0);
    EXPECT_TRUE(form.AdvOfficeStatusBar1().Panel(8).enabled);
}

TEST_F(FormFixture, IniNamesFollowTheProgramFileOrTheFormName) {
    Velbuf::Library().SetText("UserReadWriteFolder", u"/home/ann/prominor");
    TStepForm form(&view, u"FormMain", ports());
    EXPECT_EQ(form.TheIniName(), u"/home/ann/prominor/prominor.ini");
    form.SetProgramFileName(u"/opt/bin/Prominor.bin");
    // The folder still comes from the settings, not from /opt/bin. Only the file name is taken
    // over, with its capital letter kept and .bin replaced by .ini.
    EXPECT_EQ(form.TheIniName(), u"/home/ann/prominor/Prominor.ini");
}

TEST_F(FormFixture, WhatsThisOpensTheBestHelpContext) {
    struct Case {
        const char* name;
        int own;
        std::optional<int> underMouse;
        int32_t mode;
        const char* url;
    };
    // The item's own context wins (1950 over 2100), and an own value of 0 gives way to the control
    // under the mouse. With neither, 1000 is used. An own value of 1000 does not win over a
    // control, even one whose context is 0. Modes 0 and 1 both open a page; mode 2 opens none.
    const Case cases[] = {
        {"the item's own context", 1950, 2100, 1, "?contextid=1950"},
        {"the control under the mouse", 0, 2100, 1, "?contextid=2100"},
        {"nothing under the mouse", 0, std::nullopt, 0, "?contextid=1000"},
        {"a control without a context of its own", 1000, 0, 0, "?contextid=0"},
        {"help switched off", 1950, 0, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The desktop is shared by all the cases, so its record is emptied to count only the pages
        // opened by this one.
        desktop.opened.clear();
        Velbuf::Library().SetInt("HelpAccessMode", c.mode);
        TStepForm form(&view, u"FormMain", ports());
        form.whatsThisHelpContext = c.own;
        view.helpUnderMouse = c.underMouse;
        form.Whatsthis1Click();
        // A null url marks the case in which nothing may open; the loop moves on before the url
        // would be used.
        if (!c.url) {
            EXPECT_TRUE(desktop.opened.empty());
            continue;
        }
        ASSERT_EQ(desktop.opened.size(), 1u);
        EXPECT_NE(desktop.opened[0].find(U16(c.url)), std::u16string::npos);
    }
}
