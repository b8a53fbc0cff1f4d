/*
 * Checks where a word list may be written: how one output name becomes a list path, and which
 * target paths are refused. The tests work on real files, links and folders in a scratch folder,
 * because the answers depend on what is on disk. Where a phrase of the error is checked beside the
 * false result, a refusal for some other reason does not pass.
 */
#include "tools/velmorian-wordlist/wordlist_targets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/scratch.h"

namespace fs = std::filesystem;

TEST(WordlistTargets, AFolderGivenAsOutputIsRefused) {
    TScratchDir dir;
    // Of the names below, "new/" is never created, so its trailing slash alone must mark it as a
    // folder; "." and ".." are folders without a slash.
    fs::create_directories(dir.File("lists"));
    for (const std::string& out : {dir.File("lists"), dir.File("lists/"), dir.File("new/"),
                                   std::string("."), std::string("..")}) {
        SCOPED_TRACE(out);
        std::string list, error;
        EXPECT_FALSE(OneListTarget(out, list, error));
        EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
        EXPECT_TRUE(list.empty());
    }
    // A name without an extension gets .lst, so ref becomes ref.lst, while ref.words keeps the one
    // it has.
    std::string list, error;
    ASSERT_TRUE(OneListTarget(dir.File("ref"), list, error));
    EXPECT_EQ(list, dir.File("ref.lst"));
    ASSERT_TRUE(OneListTarget(dir.File("ref.words"), list, error));
    EXPECT_EQ(list, dir.File("ref.words"));
}

TEST(WordlistTargets, AnInputIsNeverATargetWhateverNameLeadsToIt) {
    TScratchDir dir;
    const std::string text = dir.File("emma.txt");
    { std::ofstream(text) << "Emma Woodhouse, handsome, clever, and rich"; }
    // Comparing path strings would miss both links, and resolving paths would still miss the hard
    // link, which is a second name of equal standing for the same file.
    ASSERT_EQ(::symlink(text.c_str(), dir.File("link.txt").c_str()), 0);
    ASSERT_EQ(::link(text.c_str(), dir.File("hard.txt").c_str()), 0);
    TRunInputs inputs;
    ASSERT_TRUE(inputs.files.Add(text));
    for (const std::string& target :
         {text, dir.File("link.txt"), dir.File("hard.txt"), dir.File("./emma.txt")}) {
        // Force lets an old output be replaced, but it must not open the way to an input.
        for (bool force : {false, true}) {
            SCOPED_TRACE(target + (force ? " --force" : ""));
            std::string error;
            // The harmless target stands first, so the check has to go on past it to find the bad
            // one.
            EXPECT_FALSE(CheckTargets({dir.File("emma.lst"), target}, inputs, force, error));
            EXPECT_NE(error.find("never written over"), std::string::npos) << error;
        }
    }
    // Reading the text back shows that the refused checks did not empty or change it.
    std::ifstream in(text);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "Emma Woodhouse, handsome, clever, and rich");
}

TEST(WordlistTargets, ExistingOutputsNeedForceAndTwoOutputsAreNeverOne) {
    TScratchDir dir;
    { std::ofstream(dir.File("old.lst")) << "x"; }
    const TRunInputs none;
    std::string error;
    EXPECT_FALSE(CheckTargets({dir.File("old.lst")}, none, false, error));
    EXPECT_NE(error.find("--force"), std::string::npos);
    EXPECT_TRUE(CheckTargets({dir.File("old.lst")}, none, true, error)) << error;
    // Neither file exists, so the two spellings must be matched as paths and not as files on disk.
    // Force is on, which rules out a refusal for an existing output.
    EXPECT_FALSE(CheckTargets({dir.File("a.lst"), dir.File("./a.lst")}, none, true, error));
    EXPECT_FALSE(CheckTargets({dir.File("nofolder/a.lst")}, none, true, error));
    EXPECT_NE(error.find("there is no folder"), std::string::npos);
}

TEST(WordlistTargets, NoExistingFileOfAFolderReadIsReplaced) {
    TScratchDir dir;
    std::filesystem::create_directories(dir.File("corpus/sub"));
    { std::ofstream(dir.File("corpus/notes.txt")) << "mine"; }
    { std::ofstream(dir.File("corpus/sub/more.txt")) << "mine too"; }
    TRunInputs inputs;
    // The folder goes in as a canonical path, and the bool says whether its sub-folders are read
    // too.
    inputs.folders.emplace_back(std::filesystem::canonical(dir.File("corpus")).string(), true);
    std::string error;
    for (const char* t : {"corpus/notes.txt", "corpus/sub/more.txt"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(CheckTargets({dir.File(t)}, inputs, true, error));
        EXPECT_NE(error.find("a folder this run reads texts from"), std::string::npos) << error;
    }
    // A name not yet in the folder replaces nothing, so it is allowed even there.
    EXPECT_TRUE(CheckTargets({dir.File("corpus/new.lst")}, inputs, true, error)) << error;
    inputs.folders.back().second = false;  // without its sub-folders
    // With sub-folders left out, more.txt is an ordinary existing file and force is enough to
    // replace it.
    EXPECT_TRUE(CheckTargets({dir.File("corpus/sub/more.txt")}, inputs, true, error)) << error;
}
