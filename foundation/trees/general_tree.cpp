// TVMGeneralTree and TTreeString.
#include "foundation/trees/general_tree.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace {
// Stores tree words of either width in one kind of char16_t buffer and links the base tree to the
// virtual compare. The wide bit in a word's header decides which accessors show its characters.
// The tree's mode decides whether newfunct makes wide or 8-bit words, so the routines are
// installed again whenever SetTreeInUnicode runs.
TTreeString newWide(const void* chars, int32_t len) {
    return TTreeString::Wide(std::u16string_view(static_cast<const char16_t*>(chars),
                                                 len > 0 ? static_cast<size_t>(len) : 0));
}

TTreeString newAnsi(const void* chars, int32_t len) {
    return TTreeString::Ansi(
        std::string_view(static_cast<const char*>(chars), len > 0 ? static_cast<size_t>(len) : 0));
}

void deleteWord(TTreeString& s) { s = TTreeString(); }

// The object must be passed as a TVMGeneralTree pointer, as both installations here do, because
// the cast from void* adjusts nothing.
int32_t compareTrampoline(void* object, const void* a, const void* b) {
    return static_cast<TVMGeneralTree*>(object)->compare(a, b);
}
}  // namespace

void TTreeString::assign(const void* chars, uint32_t length, bool wide) {
    if (length >= kWideBit)
        throw std::length_error("foundation/trees/general_tree.cpp: word too long");
    const size_t bytes = wide ? size_t{length} * sizeof(char16_t) : length;
    // Rounds up and leaves room for the zero: 19 bytes give (19 + 2) / 2 = 10 units and stay
    // inside, 20 bytes give 11 and go to the heap.
    const size_t units = (bytes + sizeof(char16_t)) / sizeof(char16_t);  // with the zero
    std::unique_ptr<char16_t[]> heap;
    char16_t* to = fInline;
    if (units > kInlineUnits) {
        heap = std::make_unique<char16_t[]>(units);
        to = heap.get();
    } else {
        std::fill(std::begin(fInline), std::end(fInline), u'\0');
    }
    std::memcpy(to, chars, bytes);
    if (wide) to[length] = u'\0';  // 8-bit words: the zero comes with the zeroed block
    // The old block is freed only after the copy. For an inline word this sets fHeap to null,
    // which units() needs in order to pick fInline.
    fHeap = std::move(heap);
    fHeader = length | (wide ? kWideBit : 0u);
}

TTreeString::TTreeString(const TTreeString& other) { *this = other; }

TTreeString& TTreeString::operator=(const TTreeString& other) {
    if (this != &other) {
        const uint32_t length = static_cast<uint32_t>(other.Length());
        // An empty word takes over the other's header, so it stays wide or 8-bit as it was.
        if (length == 0) {
            fHeap.reset();
            fInline[0] = u'\0';
            fHeader = other.fHeader;
        } else {
            assign(other.units(), length, other.IsWide());
        }
    }
    return *this;
}

TTreeString::TTreeString(TTreeString&& other) noexcept { *this = std::move(other); }

TTreeString& TTreeString::operator=(TTreeString&& other) noexcept {
    if (this != &other) {
        fHeap = std::move(other.fHeap);
        fHeader = other.fHeader;
        std::copy(std::begin(other.fInline), std::end(other.fInline), std::begin(fInline));
        // The source is left as an empty 8-bit word, even if it was wide.
        other.fHeader = 0;
        other.fInline[0] = u'\0';
    }
    return *this;
}

TTreeString TTreeString::Wide(std::u16string_view s) {
    TTreeString t;
    if (!s.empty()) t.assign(s.data(), static_cast<uint32_t>(s.size()), true);
    t.fHeader |= kWideBit;
    return t;
}

TTreeString TTreeString::Ansi(std::string_view s) {
    TTreeString t;
    if (!s.empty()) t.assign(s.data(), static_cast<uint32_t>(s.size()), false);
    return t;
}

std::u16string_view TTreeString::W() const {
    if (!IsWide()) return {};
    return {units(), static_cast<size_t>(Length())};
}

std::string_view TTreeString::A() const {
    if (IsWide()) return {};
    return {reinterpret_cast<const char*>(units()), static_cast<size_t>(Length())};
}

const char16_t* TTreeString::WChars() const { return IsWide() ? units() : u""; }

const char* TTreeString::AChars() const {
    return IsWide() ? "" : reinterpret_cast<const char*>(units());
}

// compare is pure virtual at this point, so no record may be added until the derived tree is
// constructed.
TVMGeneralTree::TVMGeneralTree() : TBase_Tree(compareTrampoline, this) { installStringRoutines(); }

void TVMGeneralTree::installStringRoutines() {
    newfunct = fTreeInUnicode ? newWide : newAnsi;
    deletefunct = deleteWord;
}

void TVMGeneralTree::SetTreeInUnicode(bool value) {
    // The base goes first because installStringRoutines reads the mode it sets; until then
    // newfunct still makes words of the earlier form.
    TBase_Tree::SetTreeInUnicode(value);
    InstallCompare(compareTrampoline, this);
    installStringRoutines();
}

int32_t TVMGeneralTree::Seed_Tree(uint32_t) { return 0; }

TTreeString TVMGeneralTree::SeedWord(int32_t index, uint32_t TheLCID) const {
    if (fTreeInUnicode) return TTreeString::Wide(GetASeedW(index, TheLCID));
    return TTreeString::Ansi(GetASeedA(index));
}
