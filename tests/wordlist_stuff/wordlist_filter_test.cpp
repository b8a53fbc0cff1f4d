/*
 * Loads a user's filter library under good and bad conditions, then lets a sample filter work on
 * the words of a tree. Loading is tried first with paths that lead to no usable library, then with
 * files and folders whose permissions vary; a refusal must give a reason. The last tests go
 * through the local settings, which hold the path and a separate switch, and follow the filtered
 * words into the list.
 */
#include "wordlist_stuff/wordlist_filter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/text/utf.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_tree_settings.h"
#include "wordlist_tree_testlib.h"

namespace {
using namespace Wordlist_tree_test;
namespace WTS = Wordlist_tree_settings;

const std::string kSample = WORDLIST_FILTER_SAMPLE;

TEST(WordlistUserFilter, LoadsOnlyAnAbsolutePathToALibrary) {
    TScratchDir dir;
    // Two things that exist under a library's name without being one: a text file and a folder.
    // They show that the name and a successful lookup are not enough.
    std::ofstream(dir.File("not_a_library.so")) << "text";
    std::filesystem::create_directory(dir.File("folder.so"));
    // The bare file name of a library that does load, so the refusal can only come from the path
    // not being absolute.
    const std::string relative = std::filesystem::path(kSample).filename().string();
    struct Case {
        std::string path;
        bool loads;
    };
    const Case cases[] = {
        {kSample, true},
        {relative, false},
        {"", false},
        {dir.File("missing.so"), false},
        {dir.File("folder.so"), false},
        {dir.File("not_a_library.so"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_EQ(TWordlistUserFilter::Load(c.path, &why) != nullptr, c.loads) << why;
        if (!c.loads) {
            EXPECT_FALSE(why.empty());
        }
    }
}

// A library another user could have planted or replaced is never loaded: the file and
// every folder above it must be the user's or root's and not writable by others.
TEST(WordlistUserFilter, LoadsNoLibraryThatAnotherUserCouldChange) {
    // The folder is made beside the sample, whose parent folders pass the check, so the result
    // depends on the modes set below.
    std::string folder = std::filesystem::path(kSample).parent_path().string() + "/trust-XXXXXX";
    // Writes the random letters over the X's in the string itself, so the library's path may be
    // built only after this call.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string lib = folder + "/filter.so";
    std::filesystem::copy_file(kSample, lib);
    TScratchDir shared, sticky;
    ASSERT_EQ(::chmod(shared.Path().c_str(), 0777), 0);   // anyone may replace what is in it
    ASSERT_EQ(::chmod(sticky.Path().c_str(), 01777), 0);  // as /tmp: only the owner may
    // The link stands in a folder anyone can write to but leads to the private library: the file
    // it leads to is judged, not the place of the link.
    const std::string viaLink = shared.File("link.so");
    std::filesystem::create_symlink(lib, viaLink);
    std::filesystem::copy_file(kSample, shared.File("planted.so"));
    std::filesystem::copy_file(kSample, sticky.File("own.so"));
    struct Case {
        const char* name;
        std::string path;
        mode_t folderMode, fileMode;
        bool loads;
    };
    const Case cases[] = {
        {"private", lib, 0755, 0755, true},
        {"a link to it from a shared folder", viaLink, 0755, 0755, true},
        {"in a world-writable folder", shared.File("planted.so"), 0755, 0755, false},
        {"the user's own in a sticky shared folder", sticky.File("own.so"), 0755, 0755, true},
        {"its folder writable by others", lib, 0777, 0755, false},
        {"its folder writable by the group", lib, 0775, 0755, false},
        {"the file writable by others", lib, 0755, 0757, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder and library, so both modes are set anew each time. chmod sets
        // the bits exactly, where modes given on creation would be cut by the umask.
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        ASSERT_EQ(::chmod(lib.c_str(), c.fileMode), 0);
        std::string why;
        EXPECT_EQ(TWordlistUserFilter::Load(c.path, &why) != nullptr, c.loads) << why;
        if (!c.loads) {
            EXPECT_NE(why.find("other users"), std::string::npos) << why;
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(WordlistUserFilter, TakenFromTheLocalSettingsOnlyWhenWanted) {
    TEnvironmentGuard env;
    WTS::SetUserFilterLibrary(Utf8ToU16(kSample));
    // A path alone is not enough: the filter is also off until it is switched on.
    EXPECT_EQ(TWordlistUserFilter::FromLocalSettings(), nullptr);
    WTS::SetUserFilterWanted(true);
    EXPECT_NE(TWordlistUserFilter::FromLocalSettings(), nullptr);
}

// The filter drops, changes or keeps each type; a changed word that is already a row
// adds its frequency to that row; a failing filter or an answer too long drops the word.
TEST(WordlistUserFilter, ChangesTheTypesOfTheList) {
    TEnvironmentGuard env;
    WTS::SetUserFilterWanted(true);
    WTS::SetUserFilterLibrary(Utf8ToU16(kSample));
    // Traced through the text: both the are dropped, cats twice becomes cat and joins the one cat
    // for 2 + 1 = 3, dogs becomes DOGS, fail and big are dropped, and bird is kept.
    const std::map<std::string, std::pair<int32_t, int32_t>> want = {
        {"|DOGS", {1, 1}}, {"|bird", {1, 1}}, {"|cat", {3, 1}}};
    // The same words as 8-bit and as UTF-16 text, since the filter has to work on both kinds of
    // tree.
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        TTreeTestHolder holder;
        // The settings above must be in place by now, as the tree already knows here whether it
        // can filter.
        auto tree = holder.MakeTree();
        EXPECT_TRUE(tree->canUserFilter);
        tree->StartText(1);
        const std::string text = "the cats cat the cats dogs fail big bird";
        if (wide) {
            auto c = Utf16Chunk(text);
            Feed(*tree, c);
        } else {
            auto c = AnsiChunk(text);
            Feed(*tree, c);
        }
        tree->FinishText(true);
        ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
        std::map<std::string, std::pair<int32_t, int32_t>> got;
        for (const auto& [k, v] : Rows(holder.list)) got[k] = {v.freq, v.n_texts};
        EXPECT_EQ(got, want);
    }
}

}  // namespace
