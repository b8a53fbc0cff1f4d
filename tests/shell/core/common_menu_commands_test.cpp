/*
 * Feeds menu tags to HandleCommonMenuCommand and compares what the fake target and the recording
 * ports were asked to do. The fixture passes one target and one set of ports to each Run, so
 * recorded calls pile up and the loops clear them before the next case. The busy and closing flags
 * are global state, so the test that uses them puts them back.
 */
#include "shell/core/common_menu_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/runtime/globals.h"
#include "platform/runtime/window_ports.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "shell/core/controller_link.h"
#include "shell/core/multi_tool_base.h"
#include "support/scratch.h"

namespace {
// Commands are logged as text, which lets a test compare both the calls and their order. The
// public fields are the answers the handler gets back, such as closes = false for a cancelled
// close.
class TFakeTarget : public ICommonCommandTarget {
public:
    void OpenData() override { calls.push_back("open"); }
    bool CloseData() override {
        // The flag is read during the call, because the test must know that it was already raised
        // when the close began; a look afterwards could not show that.
        calls.push_back(Multi_tool_base::ClosingFlag() ? "close (closing)" : "close");
        return closes;
    }
    bool HasHolder() const override { return holder; }
    bool IsMainFormActive() const override { return mainFormActive; }
    void SendMainFormToBack() override { calls.push_back("back"); }
    std::optional<TSourceTextMemo> ActiveSourceTextMemo() override { return memo; }
    bool SetGridRuler(bool on) override {
        calls.push_back(on ? "ruler on" : "ruler off");
        return true;
    }
    void RepaintCurrentGrid() override { calls.push_back("repaint"); }
    bool SetToolbarAndStatusbarVisibility() override {
        calls.push_back("bars");
        return true;
    }
    void SetTagDisplay(int mode) override { calls.push_back("tags " + std::to_string(mode)); }

    bool closes = true;
    bool holder = true;
    bool mainFormActive = true;
    std::optional<TSourceTextMemo> memo;
    std::vector<std::string> calls;
};

struct TCommandFixture : testing::Test {
    bool Run(int tag, bool checked = false) {
        return Multi_tool_base::HandleCommonMenuCommand(tag, checked, target, ports);
    }
    TEnvironmentGuard env;
    TRecordingControllerLink link;
    TScriptedFileChooser chooser;
    TRecordingDesktop desktop;
    TFakeTarget target;
    TCommonCommandPorts ports{&link, &chooser, &desktop, nullptr};
};
}  // namespace

TEST_F(TCommandFixture, ControllerCommandsPostTheirCodes) {
    struct Case {
        int tag;
        uint32_t code;
        bool toBack;
    };
    // A tag may differ from its code: 60 is posted as 1260, yet 66 goes out as 66. The last three
    // rows must leave the main form where it is.
    const Case kCases[] = {
        {60, 1260, true},  {61, 1130, true},  {62, 1230, true},  {63, 1600, true}, {64, 1790, true},
        {65, 1460, true},  {66, 66, true},    {69, 1240, true},  {71, 4440, true}, {72, 72, true},
        {110, 110, false}, {111, 111, false}, {145, 951, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.tag);
        link.codes.clear();
        target.calls.clear();
        EXPECT_TRUE(Run(c.tag));
        EXPECT_EQ(link.codes, std::vector<uint32_t>{c.code});
        EXPECT_EQ(target.calls,
                  c.toBack ? std::vector<std::string>{"back"} : std::vector<std::string>{});
    }
}

TEST_F(TCommandFixture, WindowCommands) {
    struct Case {
        int tag;
        bool checked;
        bool result;
        std::vector<std::string> calls;
    };
    // A false result means the command was not taken, and then no call is expected. The display
    // mode is not simply the tag minus 219: 222 only repaints, and 223 sends mode 3.
    const Case kCases[] = {
        {3, false, true, {"open"}},
        {26, false, true, {"close (closing)"}},
        {46, true, true, {"ruler on", "repaint"}},
        {46, false, true, {"ruler off", "repaint"}},
        {80, false, true, {"bars"}},
        {81, false, true, {"bars"}},
        {84, false, true, {}},
        {219, true, true, {"tags 0", "repaint"}},
        {220, true, true, {"tags 1", "repaint"}},
        {221, true, true, {"tags 2", "repaint"}},
        {222, true, true, {"repaint"}},
        {223, true, true, {"tags 3", "repaint"}},
        {701, false, true, {}},
        {12, false, false, {}},
        {4, false, false, {}},
        {999, false, false, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.tag);
        target.calls.clear();
        EXPECT_EQ(Run(c.tag, c.checked), c.result);
        EXPECT_EQ(target.calls, c.calls);
    }
    // The table ran 223 with checked = true, and that state must have been stored as well as acted
    // on.
    EXPECT_TRUE(Velbuf::GetMenuItemChecked(223));
    // Tag 12 was declined in the table while the main form was active; this one change makes it
    // handled.
    target.mainFormActive = false;
    EXPECT_TRUE(Run(12));
    EXPECT_THROW(Run(56), std::runtime_error);
}

TEST_F(TCommandFixture, CloseAndOpenRespectCancelAndBusy) {
    target.closes = false;
    EXPECT_TRUE(Run(26));
    EXPECT_FALSE(Multi_tool_base::ClosingFlag());  // the user cancelled the close

    // A refused command still returns true, since it was recognised. The refusal shows in the two
    // dialogs and the untouched target.
    My_types_mini::global_busy = true;
    target.calls.clear();
    EXPECT_TRUE(Run(3));
    EXPECT_TRUE(Run(26));
    My_types_mini::global_busy = false;
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(env.dialogs.asked.size(), 2u);
    EXPECT_FALSE(Multi_tool_base::ClosingFlag());
    // EXPECT does not end the test, so this line is reached and clears the flag for later tests
    // even if the check above failed.
    Multi_tool_base::SetClosingFlag(false);
}

TEST_F(TCommandFixture, PlainTextSavesTheSourceMemo) {
    EXPECT_FALSE(Run(2));  // no source-text page
    target.memo = TSourceTextMemo{Utf8ToU16(env.temp.File("source.txt")), {u"a line"}};
    chooser.answers = {target.memo->fileName};
    EXPECT_TRUE(Run(2));
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_NE(env.dialogs.asked[0].text.find(u"Saved"), std::u16string::npos);
    std::ifstream in(env.temp.File("source.txt"), std::ios::binary);
    // Two bytes FF FE, six characters at two bytes and a two-byte line feed make 16. The length is
    // given because the text contains zero bytes, and the literal is split so that the "a" is not
    // read as part of the hex escape.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              std::string("\xFF\xFE"
                          "a\0 \0l\0i\0n\0e\0\n\0",
                          16));
}

TEST(CommonMenuCommands, HelpContextsByTool) {
    const int kContexts[] = {2700, 1910, 2190, 5810, 2480, 5170, 1000, 1000};
    for (uint8_t t = 0; t < 8; ++t) EXPECT_EQ(Multi_tool_base::ToolHelpContext(t), kContexts[t]);
}
