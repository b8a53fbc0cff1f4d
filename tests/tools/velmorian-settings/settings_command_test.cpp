/*
 * Drives RunSettingsCommand as the program would, with argument lists against a settings file in a
 * scratch folder, and checks its exit code and printed text. Every run loads a fresh library from
 * the path, so a value seen by a later run or by storedCodePage has passed through the file and
 * not through memory.
 */
#include "tools/velmorian-settings/settings_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/settings/text_settings.h"
#include "platform/settings/velbuf.h"
#include "support/scratch.h"

namespace {

// Runs a command against the settings file at path; out and err hold what it printed.
struct TRun {
    // No test expects -1, so a result that was not filled in cannot pass for an exit code.
    int code = -1;
    std::string out, err;
};

std::string readAll(std::FILE* f) {
    // The command leaves the position at the end of what it wrote; rewinding goes back to the
    // start and also allows the switch from writing to reading.
    std::rewind(f);
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    // Closing deletes a tmpfile, so each stream can be read through here just once.
    std::fclose(f);
    return s;
}

TRun run(const std::string& path, const std::vector<std::string>& args) {
    TSettingsLibrary lib(path);
    // Presence must be noted before Load, which moves a damaged file aside; checked afterwards,
    // such a file would look as if it had never existed. A missing file counts as readable, a
    // present one that fails to load does not.
    const bool present = std::ifstream(path).good();
    const bool readable = lib.Load() || !present;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    TRun r;
    r.code = RunSettingsCommand(args, lib, readable, out, err);
    r.out = readAll(out);
    r.err = readAll(err);
    return r;
}

int32_t storedCodePage(const std::string& path) {
    TSettingsLibrary lib(path);
    lib.Load();
    TTextSettingsRec ts;
    lib.GetRecord("TextSettings", 0, ts.bytes.data(), ts.kSize);
    return ts.CodePage();
}

}  // namespace

TEST(SettingsCommand, SetStoresAndShowReadsBack) {
    TScratchDir dir;
    // The cfg folder does not exist yet, so the first set also has to create it.
    const std::string path = dir.File("cfg/settings.dat");
    TRun r = run(path, {"set", "text.code-page=1251", "keywords.min-freq=4"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(storedCodePage(path), 1251);
    r = run(path, {"show", "keywords"});
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("keywords.min-freq = 4"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("text.code-page"), std::string::npos) << "only the group asked for";
    r = run(path, {"show"});
    EXPECT_NE(r.out.find("text.code-page = 1251"), std::string::npos);
    EXPECT_NE(r.out.find("[links]"), std::string::npos);

    r = run(path, {"reset", "text"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(storedCodePage(path), 0);
    r = run(path, {"show", "keywords"});
    EXPECT_NE(r.out.find("keywords.min-freq = 4"), std::string::npos) << "other groups kept";
}

TEST(SettingsCommand, OneBadValueChangesNothing) {
    TScratchDir dir;
    const std::string path = dir.File("settings.dat");
    ASSERT_EQ(run(path, {"set", "text.code-page=1253"}).code, 0);
    // One good value is followed by an unknown code page, an unknown name and an argument without
    // "=". All three faults must be reported, and the good 1251 must not be stored either, so 1253
    // stays.
    const TRun r = run(path, {"set", "text.code-page=1251", "text.code-page=12345", "no.such=1",
                              "keywords.min-freq"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("ICU knows no code page 12345"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no setting no.such"), std::string::npos);
    EXPECT_NE(r.err.find("NAME=VALUE"), std::string::npos);
    EXPECT_NE(r.err.find("nothing was changed"), std::string::npos);
    EXPECT_EQ(storedCodePage(path), 1253);
}

// The store keeps a damaged file aside; the command then changes nothing.
TEST(SettingsCommand, ADamagedFileIsKeptAndNothingIsChanged) {
    TScratchDir dir;
    const std::string path = dir.File("settings.dat");
    { std::ofstream(path) << "not a settings file"; }
    const TRun r = run(path, {"set", "text.code-page=1251"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot be read"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        if (e.path().filename().string().rfind("settings.dat.damaged-", 0) != 0) continue;
        std::ifstream in(e.path());
        // The extra parentheses keep this from being parsed as a function declaration.
        std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(held, "not a settings file");
        ++kept;
    }
    EXPECT_EQ(kept, 1);
}

TEST(SettingsCommand, WrongCommandLinesAndHelp) {
    TScratchDir dir;
    const std::string path = dir.File("settings.dat");
    // Malformed command lines give 2, whereas refused values and an unreadable file give 1.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"frob"}, {"show", "nogroup"}, {"reset", "a", "b"}, {"set"}}) {
        EXPECT_EQ(run(path, args).code, 2);
    }
    const TRun h = run(path, {"--help"});
    EXPECT_EQ(h.code, 0);
    EXPECT_NE(h.out.find("velmorian-settings set NAME=VALUE"), std::string::npos);
    EXPECT_FALSE(std::ifstream(path).good()) << "nothing is written without a change";
}
