/*
 * Checks that Windows language ids, ICU locale names and ANSI code pages agree, with one table
 * read in both directions, and that two ids are recognised as one language.
 */
#include "platform/text/locale_ids.h"

#include <gtest/gtest.h>

TEST(LocaleIds, LcidsMapToIcuLocalesAndCodePages) {
    struct Case {
        int32_t lcid;
        const char* name;
        int32_t codePage;
    };
    // Hindi has no ANSI code page and expects 0. The German phonebook id 0x10407 carries its sort
    // order above the low 16 bits, and the name keeps it as a collation keyword.
    const Case cases[] = {
        {1033, "en_US", 1252},      {2057, "en_GB", 1252},
        {1031, "de_DE", 1252},      {1036, "fr_FR", 1252},
        {1049, "ru_RU", 1251},      {1041, "ja_JP", 932},
        {2052, "zh_CN", 936},       {1028, "zh_Hant_TW", 950},
        {1045, "pl_PL", 1250},      {1032, "el_GR", 1253},
        {1055, "tr_TR", 1254},      {1037, "he_IL", 1255},
        {1025, "ar_SA", 1256},      {1042, "ko_KR", 949},
        {1081, "hi_IN", 0},         {0x10407, "de_DE@collation=phonebook", 1252},
        {3098, "sr_Cyrl_CS", 1251},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lcid);
        EXPECT_EQ(Wdef::LocaleNameOfLCID(c.lcid), c.name);
        EXPECT_EQ(Wdef::LCIDOfLocaleName(c.name), c.lcid);
        EXPECT_EQ(Wdef::AnsiCodePageOfLCID(c.lcid), c.codePage);
    }
    EXPECT_EQ(Wdef::LocaleNameOfLCID(0), "");
    EXPECT_EQ(Wdef::LocaleNameOfLCID(99999), "");
}

// 1033 is 0x409 and 2057 is 0x809: both leave 9 under the mask 0x3FF. 1049 leaves 0x19 and 1058
// leaves 0x22.
TEST(LocaleIds, SamePrimaryLanguageComparesTheLowTenBits) {
    EXPECT_TRUE(Wdef::SamePrimaryLanguage(1033, 2057));     // en-US, en-GB
    EXPECT_TRUE(Wdef::SamePrimaryLanguage(1031, 0x10407));  // de-DE, de-DE phonebook
    EXPECT_TRUE(Wdef::SamePrimaryLanguage(2052, 1028));     // zh-CN, zh-TW
    EXPECT_FALSE(Wdef::SamePrimaryLanguage(1033, 1031));
    EXPECT_FALSE(Wdef::SamePrimaryLanguage(1049, 1058));  // ru, uk
}
