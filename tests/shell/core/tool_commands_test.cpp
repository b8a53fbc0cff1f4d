/*
 * Sends posted messages to the tool's command handler and watches what reaches the form. Code 233
 * is passed on as a settings change, and 703 makes the form take the current style again. The
 * return value tells whether the handler dealt with the message, which depends on the message
 * number as well as on the code packed into wParam.
 */
#include "shell/core/tool_commands.h"

#include <gtest/gtest.h>

#include "fake_form_view.h"
#include "foundation/tool_link/velmor_minimal.h"
#include "platform/runtime/messages.h"
#include "shell/core/controller_link.h"
#include "shell/core/multi_tool_base.h"
#include "shell/core/utilities_base_form.h"
#include "support/scratch.h"

namespace {
class TSettingsForm : public TUtilitiesBaseRepositoryForm {
public:
    using TUtilitiesBaseRepositoryForm::TUtilitiesBaseRepositoryForm;
    void SettingsChanged(int v) override { values.push_back(v); }
    std::vector<int> values;
};
TPostedMessage command(uint32_t code, uint32_t msg = Velmor_minimal::kMsgCommand) {
    return {77, msg, Velmor_minimal::PackedCommand(code, kToolProminor), 0};
}
}  // namespace

TEST(ToolCommands, SettingsAndStyleChangesReachTheForm) {
    TEnvironmentGuard env;
    TRecordingControllerLink link;
    TFakeFormView view;
    // The form is declared after the link and view it points to, so it is destroyed before them.
    TSettingsForm form(&view, u"FormMain", {&link, nullptr, nullptr});
    form.Create();
    Shell_styles::SetCurrentTMSStyle(TTMSStyle::OfficeBlue);

    EXPECT_TRUE(Tool_commands::HandleToolCommand(form, command(233)));
    EXPECT_EQ(form.values, std::vector<int>{233});
    EXPECT_TRUE(Tool_commands::HandleToolCommand(form, command(703)));
    ASSERT_FALSE(view.palettes.empty());
    EXPECT_EQ(view.palettes.back(), StylePalette(TTMSStyle::OfficeBlue).window);
    EXPECT_FALSE(Tool_commands::HandleToolCommand(form, command(613)));
    EXPECT_FALSE(
        Tool_commands::HandleToolCommand(form, command(233, Velmor_minimal::kMsgCommandValue)))
        << "only WM_USER+1 carries these commands";
    EXPECT_EQ(form.values.size(), 1u);
    form.Destroy();
    // Destroy raises a process-wide closing flag, which would leak into later tests if it stayed
    // set.
    Multi_tool_base::SetClosingFlag(false);
}
