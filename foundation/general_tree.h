// TVMGeneralTree: the gathering tree of words. Adds to TBase_Tree the record comparison
// slot (`compare`), the seeding slot (`Seed_Tree`) and the string routines for the tree's
// words (`newfunct`, `deletefunct`: UTF-16 while TreeInUnicode, 8-bit otherwise).
// TTreeString is the word those routines make. Design notes: docs/trees.md.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base_tree.h"

// A word of a tree record: one heap block with its length and zero-terminated characters,
// UTF-16 code units or 8-bit bytes. The empty word holds no block. Owns its block.
class TTreeString {
public:
    TTreeString() = default;
    static TTreeString Wide(std::u16string_view s);
    static TTreeString Ansi(std::string_view s);

    bool Empty() const { return Length() == 0; }
    bool IsWide() const { return fBlock && (header() & kWideBit) != 0; }
    int32_t Length() const { return fBlock ? static_cast<int32_t>(header() & ~kWideBit) : 0; }
    // The characters as stored; an empty view when the word is of the other width.
    std::u16string_view W() const;
    std::string_view A() const;
    // Zero-terminated characters ("" when empty or of the other width).
    const char16_t* WChars() const;
    const char* AChars() const;

private:
    static constexpr uint32_t kWideBit = 1u << 31;
    uint32_t header() const { return static_cast<uint32_t>(fBlock[0]) | (uint32_t{fBlock[1]} << 16); }
    // Units 0-1: length and the wide bit; then the characters and a zero.
    std::unique_ptr<char16_t[]> fBlock;
};

// Makes a word of len characters (char16_t when wide, char otherwise) in the tree's form.
using TTreeNewFunct = TTreeString (*)(const void* chars, int32_t len);
using TTreeDeleteFunct = void (*)(TTreeString& s);

class TVMGeneralTree : public TBase_Tree {
public:
    // The tree compares with its own `compare`; it starts 8-bit.
    TVMGeneralTree();

    void SetTreeInUnicode(bool value) override;
    // The record comparison: every tree made from this class supplies one.
    virtual int32_t compare(const void* a, const void* b) = 0;
    // Adds the tree's seeds (each with Add_Seed) and returns how many were added. The
    // base adds none.
    virtual int32_t Seed_Tree(uint32_t TheLCID);

    // Seed `index` as a word of the tree's form (GetASeedW for TheLCID when Unicode,
    // GetASeedA otherwise).
    TTreeString SeedWord(int32_t index, uint32_t TheLCID) const;

    TTreeNewFunct newfunct;
    TTreeDeleteFunct deletefunct;

private:
    void installStringRoutines();
};
