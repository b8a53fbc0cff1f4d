// A signal during a run: the list being made is not saved and nothing of it is left.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/interrupts.h"
#include "support/scratch.h"
#include "tools/velmorian-wordlist/wordlist_making.h"

namespace fs = std::filesystem;

namespace {
// In a child process: makes a list after the signal came; exits with the code a program
// gives, or 1 when something of the list was left.
[[noreturn]] void makeAfterSignal(const std::string& folder, int sig) {
    TEnvironmentGuard env;
    Interrupts::InstallInterruptHandlers();
    const std::string text = folder + "/emma.txt";
    { std::ofstream(text) << "Emma Woodhouse, handsome, clever, and rich\n"; }
    TToolChosenTexts texts;
    std::string error;
    if (!texts.AddInput(text, "*.txt", true, error)) std::exit(3);
    ::raise(sig);
    TMadeWordlist made;
    const bool ok =
        MakeAndSaveWordlist(texts, folder + "/emma.lst", folder + "/words.txt", made, error);
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder)) files += e.path() != text;
    std::exit(ok || files != 0 || error != "stopped" ? 1 : Interrupts::InterruptExitCode());
}
}  // namespace

TEST(WordlistInterrupt, SigintAndSigtermLeaveNothingAndGiveTheirExitCodes) {
    TScratchDir dir;
    fs::create_directories(dir.File("a"));
    fs::create_directories(dir.File("b"));
    EXPECT_EXIT(makeAfterSignal(dir.File("a"), SIGINT), ::testing::ExitedWithCode(130), "");
    EXPECT_EXIT(makeAfterSignal(dir.File("b"), SIGTERM), ::testing::ExitedWithCode(143), "");
}
