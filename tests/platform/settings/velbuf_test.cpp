/*
 * Tests the settings store from single values up to its file on disk. A TSettingsLibrary is given
 * a path, Load reads the file, and each change is saved as it is made, so another library on the
 * same path sees it after its own Load. The Velbuf calls work on a shared library and gather
 * notices for the user until ShowPendingNotices shows them. The later tests cover trouble with the
 * file: no home folder, damage, two programs writing, and a folder that cannot be made.
 */
#include "platform/settings/velbuf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/settings/prominor_settings.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {
TTextSettingsRec patternedTextSettings() {
    TTextSettingsRec r;
    // A step of 7 gives different neighbours and repeats only after 256 bytes, so bytes that are
    // shifted or lost do not compare equal.
    for (size_t i = 0; i < r.bytes.size(); ++i) r.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return r;
}
}  // namespace

TEST(SettingsLibrary, RecordsAndValuesComeBackByteForByteAfterReload) {
    TScratchDir dir;
    const std::string path = dir.File("cfg/settings.dat");
    const TTextSettingsRec text = patternedTextSettings();
    TVM_prominor_settings_type32 kw{};
    kw.max_wanted = 1234;
    {
        TSettingsLibrary lib(path);
        lib.SetRecord("TextSettings", 0, text.bytes.data(), text.kSize);
        lib.SetRecord("ProminorSettings", 2, &kw, sizeof kw);
        lib.SetText("LogFilename", u"/tmp/log \u00e9.txt");
        lib.SetInt("MenuChecked.176", 1);
    }
    // A second library on the same path starts without the first one's memory, so what it returns
    // after Load came from the file.
    TSettingsLibrary again(path);
    ASSERT_TRUE(again.Load());
    TTextSettingsRec text2;
    again.GetRecord("TextSettings", 0, text2.bytes.data(), text2.kSize);
    EXPECT_EQ(text2, text);
    TVM_prominor_settings_type32 kw2;
    // The number 2 is part of the record's key. The same name with 0 is another record, which was
    // never stored.
    again.GetRecord("ProminorSettings", 2, &kw2, sizeof kw2);
    EXPECT_EQ(kw2.max_wanted, 1234);
    // Another tool's record is still its default.
    again.GetRecord("ProminorSettings", 0, &kw2, sizeof kw2);
    EXPECT_EQ(kw2.max_wanted, 500);
    EXPECT_EQ(again.GetText("LogFilename"), u"/tmp/log \u00e9.txt");
    EXPECT_EQ(again.GetInt("MenuChecked.176"), 1);
}

TEST(SettingsLibrary, DamagedOrMissingFileGivesDefaults) {
    TScratchDir dir;
    const std::string path = dir.File("settings.dat");
    {
        TSettingsLibrary lib(path);
        lib.SetText("LogFilename", u"x");
    }
    const auto good = ReadWholeFile(path);
    // Every truncation and a flipped magic byte give defaults, never a half-loaded store.
    ForEachTruncation(good, [&](const std::vector<uint8_t>& cut) {
        WriteWholeFileAtomically(path, cut.data(), cut.size());
        TSettingsLibrary lib(path);
        EXPECT_FALSE(lib.Load());
        EXPECT_EQ(lib.GetText("LogFilename"), u"");
    });
    auto bad = good;
    // Turning all the bits of the first byte makes sure that it differs, whatever it was.
    bad[0] ^= 0xFF;
    WriteWholeFileAtomically(path, bad.data(), bad.size());
    TSettingsLibrary lib(path);
    EXPECT_FALSE(lib.Load());
    EXPECT_FALSE(TSettingsLibrary(dir.File("missing.dat")).Load());
}

TEST(SettingsLibrary, UnknownRecordOrWrongSizeIsRefused) {
    TSettingsLibrary lib;
    uint8_t buf[10];
    EXPECT_THROW(lib.GetRecord("NoSuchRecord", 0, buf, sizeof buf), std::invalid_argument);
    // The caller's size must match the record exactly. The buffer has 10 bytes and the record
    // 3028, so the call must throw before it copies anything.
    EXPECT_THROW(lib.GetRecord("TextSettings", 0, buf, sizeof buf), std::invalid_argument);
}

TEST(SettingsLibrary, TypedViewReadsAndWritesFieldsAtTheirOffsets) {
    TTextSettingsRec r;
    r.Set<int16_t>(1048, -5);
    r.SetWide(100, 3, u"abcdef");
    // As an int16, -5 is 0xFFFB, and its low byte comes first.
    EXPECT_EQ(r.bytes[1048], 0xFB);
    EXPECT_EQ(r.Get<int16_t>(1048), -5);
    // The field is three units wide, so "abcdef" was cut to "abc" when it was written.
    EXPECT_EQ(r.GetWide(100, 3), u"abc");
    // An int32 at 3026 would end at 3030, two bytes past the record's 3028.
    EXPECT_THROW(r.Get<int32_t>(3026), std::out_of_range);
}

namespace {
// Sets or unsets an environment variable for one test.
class TEnvVar {
public:
    TEnvVar(const char* name, const char* value) : fName(name) {
        // The old value is copied because setenv and unsetenv may make getenv's pointer invalid.
        // fHad keeps a variable that was unset apart from one that was set but empty.
        if (const char* old = std::getenv(name)) fOld = old, fHad = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts back what the constructor found. Guards on the same name may be nested, since the inner
    // one is destroyed first and restores the outer one's value.
    ~TEnvVar() {
        if (fHad)
            setenv(fName, fOld.c_str(), 1);
        else
            unsetenv(fName);
    }

private:
    // Only the pointer is kept, so the name must live as long as the guard. The string literals
    // used here do.
    const char* fName;
    std::string fOld;
    bool fHad = false;
};

// Counts the entries directly in the folder, not those in folders below it. The empty braces stand
// for the end iterator.
size_t filesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}
}  // namespace

TEST(SettingsLibrary, WithoutAHomeTheSettingsStayInMemoryAndTheUserIsToldOnce) {
    TEnvironmentGuard env;
    TEnvVar xdg("XDG_CONFIG_HOME", nullptr);
    TEnvVar home("HOME", nullptr);
    EXPECT_EQ(Velbuf::DefaultSettingsPath(), "");
    EXPECT_EQ(Velbuf::GetDefaultFolder(2), u"");  // no /tmp/Prominor either
    {
        // A relative home would make the path depend on the current folder, so it counts as having
        // none. At the end of the block HOME is unset again.
        TEnvVar relative("HOME", "relative/home");
        EXPECT_EQ(Velbuf::DefaultSettingsPath(), "");
    }
    // Shows any notices left from before and then clears the record of dialogs, so the counts
    // below belong to this test alone.
    Velbuf::ShowPendingNotices();
    env.dialogs.asked.clear();
    Velbuf::SetupVelbufSharing(2);
    // The second call must not add a second notice.
    Velbuf::SetupVelbufSharing(2);
    EXPECT_EQ(Velbuf::Library().Path(), "");
    Velbuf::SetLogging(true);
    // With no file to write to, a change must still be readable for as long as the program runs.
    EXPECT_TRUE(Velbuf::GetLogging());
    ASSERT_EQ(Velbuf::PendingNotices().size(), 1u);
    Velbuf::ShowPendingNotices();
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_NE(env.dialogs.asked[0].text.find(u"in memory"), std::u16string::npos);
    EXPECT_TRUE(Velbuf::PendingNotices().empty());
}

TEST(SettingsLibrary, ADamagedFileIsKeptAsABackupBeforeTheNextChange) {
    TEnvironmentGuard env;
    Velbuf::ShowPendingNotices();
    TScratchDir dir;
    const std::string path = dir.File("settings.dat");
    {
        TSettingsLibrary lib(path);
        lib.SetText("LogFilename", u"kept");
        lib.SetInt("MenuChecked.176", 1);
    }
    std::vector<uint8_t> damaged = ReadWholeFile(path);
    // Flipping some bits of the last byte always changes it, whatever its value, while the start
    // of the file stays intact.
    damaged.back() ^= 0x5A;
    damaged.push_back(0);  // a trailing byte
    WriteWholeFileAtomically(path, damaged.data(), damaged.size());

    TSettingsLibrary lib(path);
    EXPECT_FALSE(lib.Load());
    // The failed Load leaves the library at its defaults. This change is the first thing to write
    // over the damaged file, so the backup must be made by now.
    lib.SetInt("DisplayWordsPerMillion", 1);
    std::string backup;
    // The end of the backup's name is not known here, so the folder is searched for a name that
    // starts with the fixed part.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.path().filename().string().rfind("settings.dat.damaged-", 0) == 0)
            backup = e.path().string();
    ASSERT_FALSE(backup.empty());
    // The backup holds the damaged bytes exactly, including the extra one at the end, so nothing
    // the user had is lost.
    EXPECT_EQ(ReadWholeFile(backup), damaged);
    ASSERT_EQ(Velbuf::PendingNotices().size(), 1u);
    EXPECT_NE(Velbuf::PendingNotices()[0].find(Utf8ToU16(backup)), std::u16string::npos);
    Velbuf::ShowPendingNotices();
    TSettingsLibrary again(path);
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.GetInt("DisplayWordsPerMillion"), 1);
}

TEST(SettingsLibrary, TwoProgramsChangingSettingsKeepBothChanges) {
    TScratchDir dir;
    const std::string path = dir.File("settings.dat");
    {
        TSettingsLibrary first(path);
        first.SetText("LogFilename", u"before");
    }
    TSettingsLibrary a(path), b(path);
    ASSERT_TRUE(a.Load());
    ASSERT_TRUE(b.Load());
    // Both libraries loaded the same old state, and from here their changes take turns. If a save
    // wrote all of its own memory, b would drop item 176, and a's last change would put "before"
    // back. Each save must therefore keep what the other has stored and add only its own changes.
    a.SetInt("MenuChecked.176", 1);
    b.SetText("LogFilename", u"from b");
    b.SetInt("MenuChecked.177", 1);
    a.SetInt("DisplayWordsPerMillion", 2);
    TSettingsLibrary c(path);
    ASSERT_TRUE(c.Load());
    EXPECT_EQ(c.GetInt("MenuChecked.176"), 1);
    EXPECT_EQ(c.GetInt("MenuChecked.177"), 1);
    EXPECT_EQ(c.GetInt("DisplayWordsPerMillion"), 2);
    EXPECT_EQ(c.GetText("LogFilename"), u"from b");
    // A reset to the defaults wins over what the file held.
    c.SetAllDefaults();
    TSettingsLibrary d(path);
    EXPECT_TRUE(d.Load());
    EXPECT_EQ(d.GetInt("MenuChecked.176"), 0);
}

TEST(SettingsLibrary, AFailedSaveIsReportedOnceAndTheChangeKeptInMemory) {
    TEnvironmentGuard env;
    Velbuf::ShowPendingNotices();
    env.dialogs.asked.clear();
    TScratchDir dir;
    // A plain file cannot hold a folder, so making the path below it fails whatever rights the
    // user has.
    WriteWholeFileAtomically(dir.File("blocker"), "x", 1);  // a file where the folder should be
    TSettingsLibrary lib(dir.File("blocker/prominor/settings.dat"));
    lib.SetInt("MenuChecked.176", 1);
    lib.SetInt("MenuChecked.177", 1);
    EXPECT_FALSE(lib.Save());
    EXPECT_FALSE(lib.LastError().empty());
    EXPECT_EQ(lib.GetInt("MenuChecked.177"), 1);
    // Two changes and one direct Save have failed by now, but the user is asked only once.
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_NE(env.dialogs.asked[0].text.find(u"could not be saved"), std::u16string::npos);
    // Only the blocking file is there, so the failed saves left no partly written file beside it.
    EXPECT_EQ(filesIn(dir.Path()), 1u);
}
