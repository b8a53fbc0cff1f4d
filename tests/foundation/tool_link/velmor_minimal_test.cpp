/*
 * Tests the link between a tool and the controller, along with help addresses, logging, menu and
 * list settings and the private temp folder. Most tests first set process-wide state, such as the
 * own window id, the controller window, the current tool or stored settings records, then call one
 * function and read the effect from the recorded messages, dialogs or files. The guard object
 * supplies those recorders and a scratch folder. State that a test changes outside the guard is
 * put back by hand at its end.
 */
#include "foundation/tool_link/velmor_minimal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

using namespace Velmor_minimal;

namespace {
constexpr TWindowId kOwn = 501;
constexpr TWindowId kShell = 900;
}  // namespace

TEST(ControllerLink, CommandPackingAndAnnounceBeforeCommand) {
    TEnvironmentGuard env;
    Wdef_mini::global_own_HWnd = kOwn;
    Velbuf::SetShellWnd(kShell, true);
    // 0x12345 keeps 0x2345, and 2 goes into the high word, giving 0x22345. An announcement with
    // the own window precedes each command, so two calls leave four messages.
    ASSERT_TRUE(PostCommandToController(0x12345));  // only the low 16 bits are kept
    // The signed value travels in the last message field, where a plain command carries the own
    // window id, so -42 must arrive with its sign.
    ASSERT_TRUE(PostToControllerWithParam(7, -42));
    const std::vector<TPostedMessage> expected = {
        {kShell, kMsgAnnounce, kToolProminor, kOwn},
        {kShell, kMsgCommand, 0x2345u | (2u << 16), kOwn},
        {kShell, kMsgAnnounce, kToolProminor, kOwn},
        {kShell, kMsgCommandValue, 7u | (2u << 16), -42},
    };
    EXPECT_EQ(env.port.posted, expected);
}

// Each row breaks one condition for posting while the others hold. In the last row the controller
// window is the own window and the current tool is the controller.
TEST(ControllerLink, NothingIsPostedWithoutControllerOwnWindowOrWhenWeAreTheController) {
    struct Case {
        const char* name;
        TWindowId own;
        TWindowId shell;
        uint8_t tool;
    };
    const Case cases[] = {
        {"no controller", kOwn, 0, kToolProminor},
        {"no own window", 0, kShell, kToolProminor},
        {"the controller is the tool itself", kShell, kShell, kToolController},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop so that each row starts with an empty message record.
        TEnvironmentGuard env;
        Wdef_mini::global_own_HWnd = c.own;
        My_types_mini::current_tool_var = c.tool;
        Velbuf::SetShellWnd(c.shell, true);
        EXPECT_FALSE(PostCommandToController(5));
        EXPECT_FALSE(PostToControllerWithParam(5, 1));
        EXPECT_TRUE(env.port.posted.empty());
    }
}

TEST(ControllerLink, CommandToSelfAndRegistration) {
    TEnvironmentGuard env;
    Wdef_mini::global_own_HWnd = kOwn;
    // Registration files the own window id under the current tool, so the id has to be set first.
    RegisterMainToolWindow();
    EXPECT_EQ(Velbuf::GetToolWnd(kToolProminor), kOwn);
    EXPECT_TRUE(PostCommandToSelf(99));
    // A command to the own window goes without an announcement, hence one message, with the own
    // window as both receiver and sender.
    ASSERT_EQ(env.port.posted.size(), 1u);
    EXPECT_EQ(env.port.posted[0], (TPostedMessage{kOwn, kMsgCommand, 99u | (2u << 16), kOwn}));
    UnregisterMainToolWindow();
    EXPECT_EQ(Velbuf::GetToolWnd(kToolProminor), 0);
    EXPECT_EQ(Wdef_mini::global_own_HWnd, 0);
}

TEST(ControllerLink, StartAToolOnlyRunsAnExistingProgram) {
    TEnvironmentGuard env;
    SetToolPathForTesting(kToolController, env.temp.File("no-such-program"));
    // A missing program is reported by the return value alone, without a dialog.
    EXPECT_FALSE(StartATool(kToolController, {}, false, false));
    EXPECT_TRUE(env.dialogs.asked.empty());
    // A known controller window means it runs already: nothing is started.
    Velbuf::SetShellWnd(kShell, true);
    EXPECT_TRUE(StartATool(kToolController, {}, false, false));
}

TEST(HelpAndLog, HelpAddressBugReportAndLogSwitch) {
    TEnvironmentGuard env;
    EXPECT_EQ(HelpContextURL(42),
              std::string(My_types::VelmorianHelpURL) + "index.html?contextid=42");
    const std::string log = env.temp.File("log.txt");
    Velbuf::SetTheLogFilename(U16(log));
    Velbuf::SetLogging(true);
    // Logging needs both the setting and an existing file: the first call leaves it off, and the
    // same call succeeds once the empty file is there.
    SetUpLoggingFromSettings();
    EXPECT_FALSE(Vm_log::global_keeping_log);  // the file must exist
    WriteWholeFileAtomically(log, "", 0);
    SetUpLoggingFromSettings();
    EXPECT_TRUE(Vm_log::global_keeping_log);
    SetBugReportContext("Reading", "ProcessAChunkOfFile");
    const auto bytes = ReadWholeFile(log);
    // With logging on, setting the context also writes it to the file as one line ending in CR LF.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Reading: ProcessAChunkOfFile\r\n");
    const std::string report = BugReportText();
    EXPECT_NE(report.find("Reading"), std::string::npos);
    EXPECT_LT(report.find("Reading"), report.find("ProcessAChunkOfFile"));
    // This flag is process-wide and would otherwise leave logging on for later tests.
    Vm_log::global_keeping_log = false;
}

TEST(MenuAndListSettings, ThreeWayChoiceAndLoadFlags) {
    TEnvironmentGuard env;
    // No item checked gives 2, item 177 gives 1, and item 176 gives 0 even though 177 is still
    // checked, so 176 is looked at first.
    EXPECT_EQ(ThreeWayChoiceFromMenuItems(), 2);
    Velbuf::SetMenuItemChecked(177, true);
    EXPECT_EQ(ThreeWayChoiceFromMenuItems(), 1);
    Velbuf::SetMenuItemChecked(176, true);
    EXPECT_EQ(ThreeWayChoiceFromMenuItems(), 0);

    // The three records get different values at different offsets, so reading the wrong record or
    // byte shows up. List 0 reads byte 1 of the lemma record, list 1 byte 104 of the match record
    // and list 2 byte 3 of the stop record; an unknown list number gives 0.
    TMatchListSettingsRec match;
    match.bytes[104] = 3;
    Velbuf::Library().SetRecord("MatchListSettings", 2, match.bytes.data(), match.kSize);
    TLemmaListSettingsRec lemma;
    lemma.bytes[1] = 5;
    Velbuf::Library().SetRecord("LemmaListSettings", 2, lemma.bytes.data(), lemma.kSize);
    TStopListSettingsRec stop;
    stop.bytes[3] = 7;
    Velbuf::Library().SetRecord("StopListSettings", 2, stop.bytes.data(), stop.kSize);
    EXPECT_EQ(ListLoadFlagForTool(2, 0), 5);
    EXPECT_EQ(ListLoadFlagForTool(2, 1), 3);
    EXPECT_EQ(ListLoadFlagForTool(2, 2), 7);
    EXPECT_EQ(ListLoadFlagForTool(2, 9), 0);
}

TEST(TempFolder, PrivateFolderIsMadeWithModeSevenHundred) {
    TScratchDir dir;
    // Clears the override so that the folder is chosen from the environment variable set next.
    Velmor_paths::SetTempPathForTesting("");
    setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    const std::string path = Velmor_paths::MakePrivateTempFolder();
    const auto perms = std::filesystem::status(path).permissions();
    // The mask covers the nine owner, group and other bits, so equality also proves that group and
    // others have no access.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    Velmor_paths::SetTempPathForTesting("");
    unsetenv("XDG_RUNTIME_DIR");
}
