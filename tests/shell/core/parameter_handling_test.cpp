/*
 * Feeds argument lists to the command-line parser and checks how each argument is sorted: into a
 * parameter string, a bit set of switches, a wanted tool or a log file name. Parsing also acts on
 * the process, since a log switch turns on global logging and starts writing a file. The fixture
 * therefore resets that global state around each test. The later tests check which file the log
 * goes to, and that existing files keep their content.
 */
#include "shell/core/parameter_handling.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "support/scratch.h"

namespace {
// Each test starts and ends with logging off and no log file.
class ParseCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override { resetLog(); }
    void TearDown() override { resetLog(); }
    // The logging flag and file name are globals that outlive a test, so they are reset both
    // before and after; otherwise a log opened in one test would break the checks that logging is
    // off in another.
    static void resetLog() {
        Vm_log::global_keeping_log = false;
        Vm_log::SetLogFilename("");
    }
    TVMParamsFound parse(const std::vector<std::string>& params) {
        TVMParamsFound found;
        ParseCommandLine(params, found);
        return found;
    }
    std::string defaultLog() const { return Velmor_paths::my_temp_path() + "VMlog.txt"; }
    TEnvironmentGuard env;
};

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST_F(ParseCommandLineTest, FilesSwitchesAndToolNames) {
    struct Case {
        const char* name;
        std::vector<std::string> params;
        std::string formatted;
        uint16_t bits;
        uint8_t tool;
    };
    // Empty arguments vanish and the rest are joined by single spaces, so a.kws, an empty string
    // and "b c.kws" give "a.kws b c.kws". Switch bits accumulate from left to right: /Y sets
    // 0x300, and a following /F clears bit 9, leaving 0x100. A tool name sets bit 0x4 and also
    // stays in the parameter string.
    const Case kCases[] = {
        {"nothing", {}, "", 0, kNoToolWanted},
        {"two files", {"a.kws", "", "b c.kws"}, "a.kws b c.kws", 0, kNoToolWanted},
        {"upper-case switches",
         {"/C", "-K", "\\W", "/I", "/G"},
         "",
         0x8 | 0x10 | 0x20 | 0x40 | 0x80,
         kNoToolWanted},
        {"lower case and unknown letters are consumed", {"/c", "-x", "--"}, "", 0, kNoToolWanted},
        {"double slashes are parameters", {"//", "\\\\"}, "// \\\\", 0, kNoToolWanted},
        {"three characters are a parameter", {"/CC"}, "/CC", 0, kNoToolWanted},
        {"Y sets bits 8 and 9", {"/Y"}, "", 0x300, kNoToolWanted},
        {"F after Y clears bit 9", {"/Y", "/F"}, "", 0x100, kNoToolWanted},
        {"Y after F", {"/F", "/Y"}, "", 0x300, kNoToolWanted},
        {"short tool name", {"velmorian-wordlist", "x.lst"}, "velmorian-wordlist x.lst", 0x4, 0},
        {"tool name compared exactly", {"Prominor"}, "Prominor", 0, kNoToolWanted},
        {"last tool name wins",
         {"prominor", "velmorian-controller"},
         "prominor velmorian-controller",
         0x4,
         kToolController},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const TVMParamsFound f = parse(c.params);
        EXPECT_EQ(f.formatted_params, c.formatted);
        EXPECT_EQ(f.parms_found, c.bits);
        EXPECT_EQ(f.tool_wanted, c.tool);
        EXPECT_EQ(f.logfilename, "");
        EXPECT_FALSE(Vm_log::global_keeping_log);
    }
}

TEST_F(ParseCommandLineTest, LogLastGoesToTheTemporaryFolder) {
    // The log switch is the last argument here, so no file name follows it and the default path is
    // used.
    const TVMParamsFound f = parse({"x.kws", "/log"});
    EXPECT_EQ(f.formatted_params, "x.kws");
    EXPECT_EQ(f.parms_found, kParmLog);
    EXPECT_EQ(f.logfilename, defaultLog());
    EXPECT_EQ(Vm_log::GetLogFilename(), defaultLog());
    EXPECT_TRUE(Vm_log::global_keeping_log);
    // The file is read while logging is still on, so the separator line of 50 equals signs must
    // already have reached the disk.
    EXPECT_NE(readFile(defaultLog()).find(std::string(50, '=')), std::string::npos);
}

TEST_F(ParseCommandLineTest, LogFileIsConsumedNotOpened) {
    TScratchDir dir;
    const std::string log = dir.File("run.log");
    // The argument after /log is taken as its file name and kept out of the parameters, while
    // x.kws and /K behind it are parsed as usual.
    const TVMParamsFound f = parse({"/log", log, "x.kws", "/K"});
    EXPECT_EQ(f.formatted_params, "x.kws");
    EXPECT_EQ(f.parms_found, kParmLog | kParmSwitchK);
    EXPECT_EQ(f.logfilename, log);
    EXPECT_FALSE(readFile(log).empty());
}

TEST_F(ParseCommandLineTest, LogNeverAppendsToAResultsFile) {
    TScratchDir dir;
    const std::string results = dir.File("results.kws");
    writeFile(results, "KWS\x01");
    writeFile(dir.File("old.TXT"), "before\r\n");
    struct Case {
        const char* name;
        std::string wanted;
        std::string used;
    };
    // A wanted path is replaced by the default log when it names a results file or a folder. A
    // path that does not exist yet, or an existing .TXT file, is used as given, and the extension
    // is matched without regard to case.
    const Case kCases[] = {
        {"a results file", results, defaultLog()},
        {"a folder", dir.Path(), defaultLog()},
        {"a new file", dir.File("new.out"), dir.File("new.out")},
        {"an existing log", dir.File("old.TXT"), dir.File("old.TXT")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse({"/log", c.wanted}).logfilename, c.used);
    }
    EXPECT_EQ(readFile(results), "KWS\x01");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
    // new log text may follow the old line but not replace it.
    EXPECT_EQ(readFile(dir.File("old.TXT")).rfind("before\r\n", 0), 0u);
}
