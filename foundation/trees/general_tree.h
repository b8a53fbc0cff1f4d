// TVMGeneralTree: the gathering tree of words. Adds to TBase_Tree the record comparison
// slot (`compare`), the seeding slot (`Seed_Tree`) and the string routines for the tree's
// words (`newfunct`, `deletefunct`: UTF-16 while TreeInUnicode, 8-bit otherwise).
// TTreeString is the word those routines make. Design notes: docs/trees.md.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/trees/base_tree.h"

// A word of a tree record: its length and zero-terminated characters, UTF-16 code units
// or 8-bit bytes. Words of up to 9 units (19 bytes) live inside, longer ones in one heap
// block it owns. Views it hands out last while it is neither changed nor moved.
class TTreeString {
public:
    TTreeString() = default;
    TTreeString(const TTreeString& other);
    TTreeString& operator=(const TTreeString& other);
    TTreeString(TTreeString&& other) noexcept;
    TTreeString& operator=(TTreeString&& other) noexcept;
    ~TTreeString() = default;

    static TTreeString Wide(std::u16string_view s);
    static TTreeString Ansi(std::string_view s);

    bool Empty() const { return Length() == 0; }
    bool IsWide() const { return (fHeader & kWideBit) != 0; }
    int32_t Length() const { return static_cast<int32_t>(fHeader & ~kWideBit); }
    // The characters as stored; an empty view when the word is of the other width.
    std::u16string_view W() const;
    std::string_view A() const;
    // Zero-terminated characters ("" when of the other width).
    const char16_t* WChars() const;
    const char* AChars() const;

private:
    static constexpr uint32_t kWideBit = 1u << 31;
    static constexpr size_t kInlineUnits = 10;
    void assign(const void* chars, uint32_t length, bool wide);
    const char16_t* units() const { return fHeap ? fHeap.get() : fInline; }

    std::unique_ptr<char16_t[]> fHeap;
    uint32_t fHeader = 0;  // length, and the wide bit
    char16_t fInline[kInlineUnits] = {};
};
static_assert(sizeof(TTreeString) == 32);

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
