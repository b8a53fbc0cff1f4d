/*
 * Runs the keyword comparison through RunRoad on small word lists built in a scratch folder, then
 * checks exit codes, messages, output files and the inputs that must stay untouched. The fixture
 * builds its lists with MakeAndSaveWordlist from texts lying beside them, which is what the
 * overwrite refusals are tested on. Where a message matters, the standard streams are captured
 * around the run. The signal case runs in a child process, so its handlers and its exit do not
 * reach the test program.
 */
#include "tools/keywords_road/road.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/runtime/globals.h"
#include "platform/runtime/interrupts.h"
#include "support/scratch.h"
#include "tools/keywords_road/road_options.h"
#include "tools/velmorian-wordlist/wordlist_making.h"

namespace fs = std::filesystem;

namespace {

std::string repeated(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\n";
    return s;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class RoadTest : public ::testing::Test {
protected:
    // Members are constructed before SetUp runs, so dir already exists here; the final 1 replaces
    // a value inherited from the user's environment.
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", dir.File("cfg").c_str(), 1); }

    // A text and its word list beside it.
    std::string listOf(const std::string& name, const std::string& text) {
        // The stream that writes the text is a temporary, closed at the end of its statement, so
        // the bytes are on disk before AddInput and MakeAndSaveWordlist use the file.
        const std::string path = dir.File(name + ".txt");
        { std::ofstream(path) << text; }
        TToolChosenTexts texts;
        std::string error;
        EXPECT_TRUE(texts.AddInput(path, "*.txt", true, error)) << error;
        TMadeWordlist made;
        const std::string list = dir.File(name + ".lst");
        EXPECT_TRUE(MakeAndSaveWordlist(texts, list, "", made, error)) << error;
        return list;
    }

    TEnvironmentGuard env;
    TScratchDir dir;
};

}  // namespace

TEST_F(RoadTest, ForceNeverReplacesTheTextAListWasMadeFrom) {
    const std::string novel = repeated("Emma the Emma a Emma and Emma of Emma to Emma", 10);
    TOptions o;
    o.reference = listOf("ref", repeated("the a and of to in that it was he for on", 60));
    o.texts = {listOf("emma", novel)};
    // The output folder is the one holding emma.txt. A run writes a text of its own under that
    // name, as results/emma.txt shows below, so this run would land on the source text.
    o.outDir = dir.Path();
    o.force = true;
    testing::internal::CaptureStderr();
    const int code = RunRoad(o);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("emma.txt is a text emma.lst was made from"), std::string::npos) << err;
    // The whole text is compared, so a partial overwrite would show as well as a replaced file.
    EXPECT_EQ(contents(dir.File("emma.txt")), novel);

    o.outDir = dir.File("results");  // elsewhere the same run goes through
    EXPECT_EQ(RunRoad(o), 0);
    EXPECT_TRUE(fs::exists(dir.File("results/emma.kws")));
    EXPECT_TRUE(fs::exists(dir.File("results/emma.txt")));

    o.outDir = dir.File("again");  // and the batch zip is never the text either
    // The output folder is now a new one, which leaves the zip path as the only collision with the
    // source text.
    o.batchZip = dir.File("emma.txt");
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunRoad(o), 1);
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("is a text the word lists were made from"),
        std::string::npos);
    EXPECT_EQ(contents(dir.File("emma.txt")), novel);
}

TEST_F(RoadTest, AWordListOfTheRunIsNeverAnOutput) {
    TOptions o;
    o.reference = listOf("ref", repeated("the a and of to in that it was he for on", 60));
    o.texts = {listOf("emma", repeated("Emma the Emma a Emma and", 10))};
    o.outDir = dir.Path();
    o.force = true;
    // The zip path is the reference list itself. Force is on, so the refusal has to come from the
    // list being an input; the bytes taken before the run show that it was left alone.
    o.batchZip = o.reference;
    const std::string before = contents(o.reference);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunRoad(o), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is a word list this run reads"), std::string::npos) << err;
    EXPECT_EQ(contents(o.reference), before);
}

TEST_F(RoadTest, ATextWithNoWordOfTheReferenceIsNamedAndTheRestNotCompared) {
    TOptions o;
    o.reference = listOf("ref", repeated("the a and of to in that it was he for on", 60));
    // The first and last texts share "the", "a" and "and" with the reference, while the second
    // shares nothing. The run therefore stops at greek.lst, and last.lst is the "1 text after it"
    // in the message.
    o.texts = {listOf("first", repeated("Emma the Emma a Emma and", 10)),
               listOf("greek", repeated("alpha beta gamma delta", 300)),
               listOf("last", repeated("Emma the Emma a Emma and", 10))};
    o.outDir = dir.File("out");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunRoad(o), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("greek.lst: none of its words is in the reference word list"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("the 1 text after it was not compared"), std::string::npos) << err;
    // Here npos is the wanted result: a list that reads well but shares no word must not be
    // reported as unreadable.
    EXPECT_EQ(err.find("not a word list that could be read"), std::string::npos) << err;
    EXPECT_NE(out.find("not compared"), std::string::npos) << out;
}

namespace {
// In a child: a run asked to stop before it began saves nothing and leaves no batch
// folder; the exit code says which signal came.
[[noreturn]] void roadAfterSignal(TOptions o) {
    // The handlers must be in place before the raise, because the default action of SIGTERM would
    // kill the child and the parent would see a death by signal instead of an exit code.
    Interrupts::InstallInterruptHandlers();
    ::raise(SIGTERM);
    const int code = RunRoad(o);
    const bool left =
        fs::exists(o.outDir + "/emma.kws") ||
        fs::exists(Velmor_paths::my_temp_path() + "keywords_road_" + std::to_string(::getpid()));
    // Leftovers turn the result into 1, so the parent's expected 143 (128 + 15 for SIGTERM) proves
    // both the stop and the clean folder.
    std::exit(left ? 1 : code);
}
}  // namespace

TEST_F(RoadTest, ASignalStopsTheRunAndStaleBatchFoldersAreRemoved) {
    TOptions o;
    o.reference = listOf("ref", repeated("the a and of to in that it was he for on", 60));
    o.texts = {listOf("emma", repeated("Emma the Emma a Emma and", 10))};
    o.outDir = dir.File("out");
    EXPECT_EXIT(roadAfterSignal(o), ::testing::ExitedWithCode(143), "");

    // A folder of a process that is gone is removed at start-up; one of a live one stays.
    const pid_t child = ::fork();
    // The child leaves by _exit, which skips the exit handlers and stream buffers copied from the
    // test program. The parent then reaps it, so its number no longer belongs to a process, not
    // even a zombie.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string temp = Velmor_paths::MakePrivateTempFolder();
    const std::string stale = temp + "keywords_road_" + std::to_string(child);
    // The parent of the test program serves as a live process other than the one running the test.
    const std::string live = temp + "keywords_road_" + std::to_string(::getppid());
    // The subfolder makes the stale folder non-empty, so removing it has to be recursive.
    fs::create_directories(stale + "/copy");
    fs::create_directories(live);
    EXPECT_EQ(RunRoad(o), 0);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    fs::remove_all(live);
}

TEST(RoadOptions, HelpAsksForTheUsageWhichNamesEveryOption) {
    const char* argv[] = {"keywords_road", "--reference", "r.lst", "--help"};
    try {
        parse(4, const_cast<char**>(argv));
        // Reached only if parse returns instead of throwing, which would otherwise let the test
        // pass unnoticed.
        ADD_FAILURE() << "--help gives the usage";
    } catch (const EUsage& e) {
        EXPECT_STREQ(e.what(), "");  // main prints the usage on stdout and exits with 0
    }
    for (const char* option : {"--reference", "--out", "--batch", "--max-p", "--min-freq",
                               "--max-wanted", "--negatives", "--force", "--help"})
        EXPECT_NE(std::string(kUsage).find(option), std::string::npos) << option;
}

namespace {
// The files of a folder, name -> bytes.
std::map<std::string, std::string> folderFiles(const std::string& dir) {
    // The map sorts by name, so comparing two folders does not depend on the unspecified order of
    // directory_iterator.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = contents(e.path().string());
    return files;
}

// The per-text lines of the run's report without the times and memory.
std::vector<std::string> textLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // A result of 0 from rfind with position 0 is a prefix test: it drops the reference's own
        // line, which may also hold ".lst".
        if (line.find(".lst") == std::string::npos || line.rfind("reference", 0) == 0) continue;
        std::istringstream cells(line);
        std::string name, running, ref, keys;
        // Only the first four blank-separated cells are kept: "t0.lst 25 12 1 7 ms" would become
        // "t0.lst 25 12 1". Later cells may differ from run to run and would spoil the comparison.
        cells >> name >> running >> ref >> keys;
        lines.push_back(name + " " + running + " " + ref + " " + keys);
    }
    return lines;
}
}  // namespace

TEST_F(RoadTest, AmongWorkerProcessesTheResultsAreThoseOfOneProcess) {
    TOptions o;
    o.reference = listOf("ref", repeated("the a and of to in that it was he for on", 60));
    const char* names[] = {"Emma", "Harriet", "Knightley", "Elton", "Jane", "Frank"};
    // Each name serves four texts, but the line counts run from 5 to 28 without repeating: t0 has
    // 5 lines of Emma and t6 has 11. Results swapped between workers would therefore show up.
    for (int i = 0; i < 24; ++i) {
        const std::string name = names[i % 6];
        o.texts.push_back(
            listOf("t" + std::to_string(i), repeated(name + " the " + name + " a and of", 5 + i)));
    }
    std::map<std::string, std::string> files[2];
    std::vector<std::string> lines[2];
    for (int jobs : {1, 3}) {
        o.jobs = jobs;
        o.outDir = dir.File("out" + std::to_string(jobs));
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunRoad(o), 0);
        const std::string out = testing::internal::GetCapturedStdout();
        // Integer division turns the job count into an index: 1 / 3 is 0 and 3 / 3 is 1, so slot 0
        // holds the single-process run.
        lines[jobs / 3] = textLines(out);
        files[jobs / 3] = folderFiles(o.outDir);
        // The time of reading and comparing a text, over all the texts of all workers.
        EXPECT_NE(out.find("read + compare a text (24 texts): mean "), std::string::npos) << out;
        EXPECT_NE(out.find(" ms; CPU time mean "), std::string::npos) << out;
    }
    // 24 texts with two files each, a .kws and a .txt, make 48; a stray file left by the run would
    // break the count.
    EXPECT_EQ(files[0].size(), 48u);
    EXPECT_EQ(lines[0].size(), 24u);
    EXPECT_EQ(files[1], files[0]);
    EXPECT_EQ(lines[1], lines[0]);

    // A text that stops the run is named from its worker; texts of its share after it
    // are not compared, and the run fails.
    o.texts[4] = listOf("greek", repeated("alpha beta gamma delta", 300));
    // o.jobs still holds 3 from the last turn of the loop, so this run too is shared among
    // workers.
    o.outDir = dir.File("stopped");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunRoad(o), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("greek.lst: none of its words is in the reference word list"),
              std::string::npos)
        << err;
    EXPECT_NE(out.find("not compared"), std::string::npos) << out;
}
