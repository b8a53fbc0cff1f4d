// TVMGeneralTree and TTreeString.
#include "foundation/general_tree.h"

#include <cstring>
#include <stdexcept>

namespace {
std::unique_ptr<char16_t[]> makeBlock(uint32_t length, bool wide) {
    // Bit 31 of the header marks a wide word, so the length has to fit in the 31 bits below it.
    if (length >= (1u << 31)) throw std::length_error("foundation/general_tree.cpp: word too long");
    // Room for the characters and a closing zero. Bytes are packed two to a unit and rounded up: 3
    // bytes need 2 units, 4 bytes need 3. The zero fill below supplies the terminator.
    const size_t units = wide ? length + 1 : (length + 2) / 2;
    auto block = std::make_unique<char16_t[]>(2 + units);  // zero-filled
    const uint32_t header = length | (wide ? (1u << 31) : 0u);
    // The low half goes first, as header() expects: a wide word of 5 characters has the header
    // 0x80000005, stored as 5 and 0x8000.
    block[0] = static_cast<char16_t>(header & 0xFFFF);
    block[1] = static_cast<char16_t>(header >> 16);
    return block;
}

// A zero or negative len gives the empty word, which holds no block.
TTreeString newWide(const void* chars, int32_t len) {
    return TTreeString::Wide(
        std::u16string_view(static_cast<const char16_t*>(chars), len > 0 ? static_cast<size_t>(len) : 0));
}

TTreeString newAnsi(const void* chars, int32_t len) {
    return TTreeString::Ansi(
        std::string_view(static_cast<const char*>(chars), len > 0 ? static_cast<size_t>(len) : 0));
}

void deleteWord(TTreeString& s) { s = TTreeString(); }

// The object must be the TVMGeneralTree pointer that was installed with this function, since the
// cast from void* is unchecked.
int32_t compareTrampoline(void* object, const void* a, const void* b) {
    return static_cast<TVMGeneralTree*>(object)->compare(a, b);
}
}  // namespace

TTreeString TTreeString::Wide(std::u16string_view s) {
    TTreeString t;
    if (s.empty()) return t;
    t.fBlock = makeBlock(static_cast<uint32_t>(s.size()), true);
    std::memcpy(t.fBlock.get() + 2, s.data(), s.size() * sizeof(char16_t));
    return t;
}

TTreeString TTreeString::Ansi(std::string_view s) {
    TTreeString t;
    if (s.empty()) return t;
    t.fBlock = makeBlock(static_cast<uint32_t>(s.size()), false);
    std::memcpy(reinterpret_cast<char*>(t.fBlock.get() + 2), s.data(), s.size());
    return t;
}

std::u16string_view TTreeString::W() const {
    if (!IsWide()) return {};
    return {fBlock.get() + 2, static_cast<size_t>(Length())};
}

std::string_view TTreeString::A() const {
    if (!fBlock || IsWide()) return {};
    return {reinterpret_cast<const char*>(fBlock.get() + 2), static_cast<size_t>(Length())};
}

const char16_t* TTreeString::WChars() const { return IsWide() ? fBlock.get() + 2 : u""; }

const char* TTreeString::AChars() const {
    return fBlock && !IsWide() ? reinterpret_cast<const char*>(fBlock.get() + 2) : "";
}

// compare is pure virtual here, so no comparison may run before the derived class is constructed.
TVMGeneralTree::TVMGeneralTree() : TBase_Tree(compareTrampoline, this) { installStringRoutines(); }

void TVMGeneralTree::installStringRoutines() {
    newfunct = fTreeInUnicode ? newWide : newAnsi;
    deletefunct = deleteWord;
}

void TVMGeneralTree::SetTreeInUnicode(bool value) {
    // The base call comes first because installStringRoutines picks the word maker from
    // fTreeInUnicode; the comparison is then installed again for this object.
    TBase_Tree::SetTreeInUnicode(value);
    InstallCompare(compareTrampoline, this);
    installStringRoutines();
}

int32_t TVMGeneralTree::Seed_Tree(uint32_t) { return 0; }

TTreeString TVMGeneralTree::SeedWord(int32_t index, uint32_t TheLCID) const {
    if (fTreeInUnicode) return TTreeString::Wide(GetASeedW(index, TheLCID));
    return TTreeString::Ansi(GetASeedA(index));
}
