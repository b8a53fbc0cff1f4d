// The seed keys of the gathering trees: one character from a table and "_£".
#include <array>
#include <stdexcept>

#include "foundation/trees/base_tree.h"
#include "foundation/trees/tree_codepage.h"

namespace {
// Builds seed keys by putting one table character in front of a fixed tail. Unicode seeds 0 to 6
// can come from the row of the locale's primary language; seeds 7 to 18, and languages without a
// row, use the default table. The 8-bit seeds use the default table whatever the locale.
constexpr std::array<char16_t, TBase_Tree::kSeedCount> kDefaultSeeds = {
    0x004D, 0x0046, 0x0053, 0x0043, 0x0055, 0x00C0, 0x007D, 0x0050, 0x00E0, 0x004A,
    0x0054, 0x006D, 0x0066, 0x0073, 0x0063, 0x0075, 0x0070, 0x006A, 0x0074};

struct TLanguageSeeds {
    uint32_t primaryLanguage;
    std::array<char16_t, 7> seeds;
};

constexpr TLanguageSeeds kLanguageSeeds[] = {
    {1, {0x0643, 0x0621, 0x0669, 0x068E, 0x06AE, 0x06FC, 0x06CB}},
    {41, {0x0643, 0x0621, 0x0669, 0x068E, 0x06AE, 0x06FC, 0x06CB}},
    {4, {0xF9D0, 0xD43F, 0x99FF, 0x86E0, 0x7C60, 0x63E0, 0x4EE0}},
    {8, {0x03B4, 0x038A, 0x03DA, 0x03F3, 0x03A5, 0x039B, 0x03EB}},
    {13, {0x05D7, 0x05E7, 0x05DB, 0x05F2, 0x0598, 0x05B8, 0x05F4}},
    {17, {0x3050, 0x3090, 0x30D0, 0x30A0, 0x30FF, 0x72C0, 0xC3A0}},
    {18, {0x1148, 0x0472, 0x1158, 0x1168, 0x1178, 0xB13F, 0xC7FF}},
    {25, {0x0485, 0x04A5, 0x04D5, 0x04E5, 0x04F5, 0x04F4, 0x04A5}},
    {34, {0x0485, 0x04A5, 0x04D5, 0x04E5, 0x04F5, 0x04F4, 0x04A5}},
    {30, {0x0E25, 0x0E46, 0x0E56, 0x0E08, 0x0E01, 0x0E5A, 0x0E0C}},
    {42, {0x3050, 0x1138, 0x30D0, 0x1168, 0xB13F, 0xC3A0, 0xC7FF}},
};

constexpr char16_t kSeedTail[] = u"_\u00A3";

// Runs before each table access, because the array's operator[] does not check its index.
void checkIndex(int32_t index) {
    if (index < 0 || index >= TBase_Tree::kSeedCount) {
        throw std::out_of_range("foundation/trees/tree_seeds.cpp: no seed " +
                                std::to_string(index));
    }
}
}  // namespace

std::u16string TBase_Tree::GetASeedW(int32_t index, uint32_t fLCID) {
    checkIndex(index);
    char16_t first = kDefaultSeeds[static_cast<size_t>(index)];
    // The low 10 bits of a locale id are its primary language: 0x0411 gives 17, so index 0 takes
    // 0x3050 while index 7 keeps the default 0x0050.
    const uint32_t primary = fLCID & 0x3FF;
    if (index < 7) {
        for (const TLanguageSeeds& t : kLanguageSeeds) {
            if (t.primaryLanguage == primary) first = t.seeds[static_cast<size_t>(index)];
        }
    }
    return std::u16string(1, first) + kSeedTail;
}

std::string TBase_Tree::GetASeedA(int32_t index) {
    checkIndex(index);
    const std::u16string w =
        std::u16string(1, kDefaultSeeds[static_cast<size_t>(index)]) + kSeedTail;
    // Each default character and the pound sign has a single byte in 1252, so a key is three
    // bytes: index 5 gives C0 5F A3.
    return Tree_codepage::U16ToCodePage(Tree_codepage::kSystemCodePage, w);
}
