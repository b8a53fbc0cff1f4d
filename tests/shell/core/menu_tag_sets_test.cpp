/*
 * Pins which menu tags are offered for a tool, list type and grid kind, and the bit layout of the
 * set that holds them. Sets are compared in full through members where a stray tag matters, and by
 * sample tags in and out where only the differences between cases do.
 */
#include "shell/core/menu_tag_sets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<int> members(const TMenuTagSet& s) {
    std::vector<int> v;
    for (int t = 0; t <= TMenuTagSet::kMaxTag; ++t) {
        if (s.Contains(t)) v.push_back(t);
    }
    return v;
}

TMenuTagSet forType(int32_t lt, int32_t gk, uint8_t tool = 2, bool logging = false) {
    TMenuTagSet s;
    MenuTagSetForListType(lt, gk, tool, logging, false, s);
    return s;
}
}  // namespace

TEST(MenuTagSet, HoldsTags0To231InTwentyNineBytes) {
    // Tag t sits in byte t / 8 at bit t % 8: 0 and 7 give 0x81 in byte 0, 8 gives 0x01 in byte 1,
    // and 231 = 28 * 8 + 7 gives 0x80 in byte 28. Tags outside 0 to 231 are dropped without an
    // error.
    TMenuTagSet s = TMenuTagSet::Tags({0, 7, 8, 231, 232, -1, -999});
    EXPECT_EQ(members(s), (std::vector<int>{0, 7, 8, 231}));
    EXPECT_EQ(s.Bytes()[0], 0x81);
    EXPECT_EQ(s.Bytes()[1], 0x01);
    EXPECT_EQ(s.Bytes()[28], 0x80);
    // The pair is a range with both ends included: 7 goes as well, though only 0 and 8 are named.
    s -= TMenuTagSet::Of({{0, 8}});
    EXPECT_EQ(members(s), (std::vector<int>{231}));
}

TEST(MenuTagSet, BaseSetByToolAndLogging) {
    const std::vector<int> prominor{3,  8,  60, 61, 62,  63,  64,  65,  66,
                                    69, 71, 80, 91, 144, 145, 161, 207, 224};
    EXPECT_EQ(members(Menu_tags::MenuTagBaseSet(2, false, true)), prominor);
    EXPECT_TRUE(Menu_tags::MenuTagBaseSet(2, true, false).Contains(56));
    EXPECT_TRUE(Menu_tags::MenuTagBaseSet(0, false, false).Contains(72));
    // Tag 146 needs both tool 0 and the last flag; neither alone brings it in.
    EXPECT_FALSE(Menu_tags::MenuTagBaseSet(0, false, false).Contains(146));
    EXPECT_TRUE(Menu_tags::MenuTagBaseSet(0, false, true).Contains(146));
    EXPECT_FALSE(Menu_tags::MenuTagBaseSet(2, false, true).Contains(146));
}

TEST(MenuTagSet, ListTypesAndGridKinds) {
    struct Case {
        const char* name;
        int32_t listType, gridKind;
        std::vector<int> in, out;
    };
    // The first three rows share list type 0 and differ only in grid kind: of these, 89 appears
    // for kinds 7 and 6 but not 8, and 96 for kind 6 alone. Tags in neither column are not
    // checked.
    const Case kCases[] = {
        {"word list, frequency window", 0, 7, {89, 194, 25, 18, 48, 7}, {96, 202, 46}},
        {"word list, alphabetical window", 0, 6, {89, 96, 99, 112, 126, 202, 194}, {46}},
        {"word list, other window", 0, 8, {25, 48}, {89, 194, 96}},
        {"key words", 1, 11, {175, 194, 38, 41, 18, 19, 20, 47, 167, 164}, {46, 48, 147}},
        {"plot", 11, 16, {46, 147, 195, 38}, {175, 18, 48}},
        {"key-words database", 2, 12, {45, 58, 211, 175, 194, 18}, {164}},
        {"associates", 15, 13, {43, 175, 194}, {18, 167}},
        {"database timeline", 6, 26, {18, 30, 153, 167, 58, 7}, {194, 19, 20, 47}},
        {"concordance", 10, 2, {30, 40, 208, 181}, {7, 18, 48}},
        {"file names", 17, 9, {17, 23, 40, 58, 185}, {10, 11, 15, 194}},
        {"statistics", 19, 8, {105, 162, 185, 195}, {194, 48}},
        {"source text 21", 21, 0, {130, 17, 20, 23, 32, 70}, {4, 24, 66, 69, 81, 180, 194}},
        {"source text 22", 22, 0, {20, 32}, {130, 8}},
        {"text index", 23, 0, {38, 151, 175, 194, 48}, {164, 201}},
        {"relationships", 28, 0, {38, 151}, {164, 201}},
        {"empty 31", 31, 0, {}, {0, 3, 91, 144}},
        {"other list type", 7, 0, {0, 1, 22, 91}, {18, 25}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const TMenuTagSet s = forType(c.listType, c.gridKind);
        for (int t : c.in) EXPECT_TRUE(s.Contains(t)) << t;
        for (int t : c.out) EXPECT_FALSE(s.Contains(t)) << t;
    }
    // List type 31 gets nothing at all, not even the base set.
    EXPECT_TRUE(forType(31, 0).Empty());
    EXPECT_EQ(forType(3, 7), forType(0, 7));
    EXPECT_EQ(forType(28, 6), forType(23, 6));
}

TEST(MenuTagSet, NoListOffersTheBaseSetOnly) {
    EXPECT_EQ(members(forType(25, 29)), (std::vector<int>{3, 8, 60, 61, 62, 63, 64, 65, 66, 69, 71,
                                                          80, 91, 144, 145, 161, 207, 224}));
    const TMenuTagSet concordancer = forType(25, 29, 5);
    for (int t : {8, 66, 69}) EXPECT_FALSE(concordancer.Contains(t)) << t;
    EXPECT_TRUE(concordancer.Contains(3));
}

TEST(MenuTagSet, SavedListTypeOf) {
    // Several list types share one family: 0 and 19 go to 0, while 2, 15 and 23 come back as
    // themselves.
    const std::pair<int, int> kCases[] = {{0, 0},     {19, 0}, {1, 1},   {11, 1},  {18, 1},
                                          {24, 1},    {5, 10}, {10, 10}, {12, 10}, {14, 10},
                                          {0x8A, 10}, {2, 2},  {15, 15}, {23, 23}};
    for (const auto& [lt, family] : kCases) EXPECT_EQ(SavedListTypeOf(lt, 7), family) << lt;
}
