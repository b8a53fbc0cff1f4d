#include "platform/settings/velbuf.h"

#include <fstream>
#include <gtest/gtest.h>

#include "platform/stream/vm_stream.h"
#include "support/scratch.h"

namespace {
TTextSettingsRec patternedTextSettings() {
    TTextSettingsRec r;
    for (size_t i = 0; i < r.bytes.size(); ++i) r.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return r;
}
}  // namespace

TEST(SettingsLibrary, RecordsAndValuesComeBackByteForByteAfterReload) {
    TScratchDir dir;
    const std::string path = dir.File("cfg/settings.dat");
    const TTextSettingsRec text = patternedTextSettings();
    TProminorSettingsBytes kw;
    kw.Set<int32_t>(1048, 1234);
    {
        TSettingsLibrary lib(path);
        lib.SetRecord("TextSettings", 0, text.bytes.data(), text.kSize);
        lib.SetRecord("ProminorSettings", 2, kw.bytes.data(), kw.kSize);
        lib.SetText("LogFilename", u"/tmp/log \u00e9.txt");
        lib.SetInt("MenuChecked.176", 1);
    }
    TSettingsLibrary again(path);
    ASSERT_TRUE(again.Load());
    TTextSettingsRec text2;
    again.GetRecord("TextSettings", 0, text2.bytes.data(), text2.kSize);
    EXPECT_EQ(text2, text);
    TProminorSettingsBytes kw2;
    again.GetRecord("ProminorSettings", 2, kw2.bytes.data(), kw2.kSize);
    EXPECT_EQ(kw2.Get<int32_t>(1048), 1234);
    // Another tool's record is still its default.
    again.GetRecord("ProminorSettings", 0, kw2.bytes.data(), kw2.kSize);
    EXPECT_EQ(kw2.Get<int32_t>(1048), 500);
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
    for (size_t len = 0; len < good.size(); ++len) {
        WriteWholeFileAtomically(path, good.data(), len);
        TSettingsLibrary lib(path);
        EXPECT_FALSE(lib.Load()) << len;
        EXPECT_EQ(lib.GetText("LogFilename"), u"") << len;
    }
    auto bad = good;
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
    EXPECT_THROW(lib.GetRecord("TextSettings", 0, buf, sizeof buf), std::invalid_argument);
}

TEST(SettingsLibrary, TypedViewReadsAndWritesFieldsAtTheirOffsets) {
    TTextSettingsRec r;
    r.Set<int16_t>(1048, -5);
    r.SetWide(100, 3, u"abcdef");
    EXPECT_EQ(r.bytes[1048], 0xFB);
    EXPECT_EQ(r.Get<int16_t>(1048), -5);
    EXPECT_EQ(r.GetWide(100, 3), u"abc");
    EXPECT_THROW(r.Get<int32_t>(3026), std::out_of_range);
}
