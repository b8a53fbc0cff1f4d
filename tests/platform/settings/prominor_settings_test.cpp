/*
 * Tests the keyword settings record at two levels: its fields and fixed byte positions, and its
 * way through the settings library by the Velbuf calls. The maximum wanted has a written form that
 * differs from the one in memory, so AsWritten comes before storing in that form and AfterRead
 * after reading it. The library calls keep the record's bytes as they are.
 */
#include "platform/settings/prominor_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/settings/velbuf.h"
#include "support/scratch.h"

TEST(KeyWordsSettings, WrittenFormNegatesMaxWantedAndReadingRestoresIt) {
    TVM_prominor_settings_type32 r{};
    // Zero has no negative form, so it must be written as something below zero too and comes back
    // as 1. A value of -7 comes back as 7: the sign it had in memory is lost.
    for (int32_t n : {0, 1, 500, -7}) {
        r.max_wanted = n;
        TVM_prominor_settings_type32 w = r.AsWritten();
        EXPECT_LE(w.max_wanted, -1) << n;
        EXPECT_EQ(w.language_part[TTextSettingsRec::kSavedMark], 1);
        EXPECT_GE(w.settings_version, 7);
        w.AfterRead();
        EXPECT_EQ(w.max_wanted, n == 0 ? 1 : std::abs(n));
    }
}

TEST(KeyWordsSettings, FieldsSitAtTheirBytesAndNamesAreCut) {
    TVM_prominor_settings_type32 r{};
    r.max_wanted = 0x01020304;
    r.SetSourceName(std::u16string(300, u'a'));
    r.SetLanguageId(2057);
    uint8_t b[2664];
    std::memcpy(b, &r, sizeof b);
    // The lowest byte comes first, so 0x01020304 puts 0x04 at byte 1048.
    EXPECT_EQ(b[1048], 0x04);
    EXPECT_EQ(b[4], 2057 & 0xFF);
    EXPECT_EQ(r.SourceName().size(), 260u);
    // The name is cut to 260 units of two bytes, 520 bytes in all. Byte 1616 + 520 = 2136 must
    // still hold the zero it started with.
    EXPECT_EQ(b[1616 + 520], 0);
}

TEST(KeyWordsSettings, UserDefaultsComeFromTheSettingsLibrary) {
    TEnvironmentGuard env;
    TVM_prominor_settings_type32 r;
    Velbuf::GetProminorSettings(kToolProminor, r);
    EXPECT_FLOAT_EQ(r.max_p_value, 0.000001f);
    EXPECT_EQ(r.max_wanted, 500);
    Velbuf::SetProminorSettingsMaxWanted(kToolProminor, 5000);
    Velbuf::GetProminorSettings(kToolProminor, r);
    EXPECT_EQ(r.max_wanted, 5000);
    EXPECT_FLOAT_EQ(r.max_p_value, 0.000001f);
}

// The record goes to the settings library and back as its 2664 stored bytes; setting the
// maximum wanted changes bytes 1048 to 1051 only.
TEST(KeyWordsSettings, TheLibraryKeepsTheRecordByteForByte) {
    TEnvironmentGuard env;
    std::array<uint8_t, 2664> pattern;
    // Neighbouring bytes differ by 13 and the values repeat only after 256 bytes (5, 18, 31 and so
    // on), so a byte moved or dropped on the way shows up.
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i * 13 + 5);
    TVM_prominor_settings_type32 r;
    std::memcpy(&r, pattern.data(), sizeof r);
    Velbuf::SetProminorSettings(kToolProminor, r);
    std::array<uint8_t, 2664> stored{};
    Velbuf::Library().GetRecord("ProminorSettings", kToolProminor, stored.data(), stored.size());
    EXPECT_EQ(stored, pattern);

    Velbuf::SetProminorSettingsMaxWanted(kToolProminor, 0x01020304);
    Velbuf::Library().GetRecord("ProminorSettings", kToolProminor, stored.data(), stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        // These four bytes are the int32 just set. Its lowest and highest bytes are checked after
        // the loop.
        if (i >= 1048 && i < 1052) continue;
        ASSERT_EQ(stored[i], pattern[i]) << i;
    }
    EXPECT_EQ(stored[1048], 0x04);
    EXPECT_EQ(stored[1051], 0x01);
    TVM_prominor_settings_type32 back;
    Velbuf::GetProminorSettings(kToolProminor, back);
    EXPECT_EQ(std::memcmp(&back, stored.data(), stored.size()), 0);
}
