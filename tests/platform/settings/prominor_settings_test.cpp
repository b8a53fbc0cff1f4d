#include "platform/settings/prominor_settings.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/settings/velbuf.h"
#include "support/scratch.h"

TEST(KeyWordsSettings, WrittenFormNegatesMaxWantedAndReadingRestoresIt) {
    TVM_prominor_settings_type32 r{};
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
    EXPECT_EQ(b[1048], 0x04);
    EXPECT_EQ(b[4], 2057 & 0xFF);
    EXPECT_EQ(r.SourceName().size(), 260u);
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
