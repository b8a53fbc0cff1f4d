/*
 * Checks the character-set, sub-range and grid-heading tables around one Startup and Shutdown
 * pair. Names are read before Startup, the font lists and heading tables between the two calls,
 * and both must be null after Shutdown.
 */
#include "shell/core/ini_file_tables.h"

#include <gtest/gtest.h>

#include "foundation/holder/holder_list_kinds.h"

TEST(IniFileTables, StartupFillsTheTablesAndShutdownEmptiesThem) {
    using namespace Ini_file_tables;
    EXPECT_EQ(Charsets()[0].nome, u"Vietnamese symbols");
    EXPECT_EQ(Charsets()[0].n, 163);
    EXPECT_EQ(Charsets()[14].nome, u"Western European symbols");
    EXPECT_EQ(Charsets()[14].n, 0);
    EXPECT_EQ(SubRangeName(0), u"Basic Latin");
    EXPECT_EQ(SubRangeName(57), SubRangeName(58));
    EXPECT_EQ(SubRangeName(83), u"Yi, Yi Radicals");
    EXPECT_EQ(SubRangeName(84), u"");

    // The heading registry is shared, so the entry for type 1 is saved here and put back once the
    // built table has been compared.
    const TGridHeaderList saved = Base_headings::CopyOfBaseHeadings(1);
    TGridHeaderList keyWords;
    keyWords.Add(TGridHeading{});
    keyWords.Add(TGridHeading{});
    Base_headings::RegisterBaseHeadings(1, keyWords);
    Startup();
    ASSERT_NE(HeadingTable(1), nullptr);
    EXPECT_EQ(*HeadingTable(1), keyWords);
    Base_headings::RegisterBaseHeadings(1, saved);
    for (const charset_info& c : Charsets()) {
        ASSERT_NE(c.fonts, nullptr);
        EXPECT_TRUE(c.fonts->empty());
        EXPECT_FALSE(c.installed);
    }
    for (int t = -1; t <= kMaxHeadingListType + 1; ++t) {
        // Types 0, 1 and 10 get a table. The loop also tries -1 and one past the maximum, which
        // must give null.
        const bool filled = t == 0 || t == 1 || t == 10;
        EXPECT_EQ(HeadingTable(t) != nullptr, filled) << t;
    }
    Shutdown();
    for (const charset_info& c : Charsets()) EXPECT_EQ(c.fonts, nullptr);
    for (int t = 0; t <= kMaxHeadingListType; ++t) EXPECT_EQ(HeadingTable(t), nullptr) << t;
}
