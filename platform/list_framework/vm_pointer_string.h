// TVMPointerString: a row's string held in one heap block (or none when empty), so a
// row with three strings costs three pointers and at most three allocations.
// In memory every string is UTF-16; a string read from an 8-bit list keeps each byte
// as one unit (0 to 255) until the list converts itself (ConvertEntryToUnicode).
//
// My_filestreamu: the stream form of such strings, in the list family's text format.
// Layout: docs/formats/base-list.md ("Strings of rows").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TVMStream;
class TVMPointerString;

namespace My_filestreamu {
void ReadUnknownLengthPointer(TVMStream& s, bool unicode, TVMPointerString& into, bool* absent);
}  // namespace My_filestreamu

class TVMPointerString {
public:
    TVMPointerString() = default;
    explicit TVMPointerString(std::u16string_view s) { Assign(s); }
    TVMPointerString(const TVMPointerString& o) { Assign(o.View()); }
    TVMPointerString& operator=(const TVMPointerString& o) {
        if (this != &o) Assign(o.View());
        return *this;
    }
    TVMPointerString(TVMPointerString&&) noexcept = default;
    TVMPointerString& operator=(TVMPointerString&&) noexcept = default;
    TVMPointerString& operator=(std::u16string_view s) {
        Assign(s);
        return *this;
    }

    void Assign(std::u16string_view s);
    void Clear() { fBlock.reset(); }

    bool Empty() const { return !fBlock; }
    int32_t Length() const;
    std::u16string_view View() const;
    // Zero-terminated units; "" when empty.
    const char16_t* c_str() const;
    std::u16string Str() const { return std::u16string(View()); }

    bool operator==(const TVMPointerString& o) const { return View() == o.View(); }

private:
    friend void My_filestreamu::ReadUnknownLengthPointer(TVMStream&, bool, TVMPointerString&,
                                                         bool*);
    // A block from Vm_block_pool, given back by its length.
    struct TRelease {
        void operator()(char16_t* block) const noexcept;
    };
    using TBlock = std::unique_ptr<char16_t[], TRelease>;
    // A block for n units, its length and its final 0 written.
    static TBlock newBlock(int32_t n);
    // [length as two units][the units][0]
    TBlock fBlock;
};

namespace My_filestreamu {
// Writes s in the family's format: UTF-16 when unicode, else one byte per unit
// (a unit above 255 becomes '?'). Throws EStreamError when the stream fails.
void WriteUnknownLengthPointer(TVMStream& s, std::u16string_view text, bool unicode);
// Reads a string written by WriteUnknownLengthPointer. A stored length of -1 is an
// absent string: it reads as empty and sets *absent. Throws EStreamError on a
// length below -1 or beyond the bytes left.
std::u16string ReadUnknownLengthPointer(TVMStream& s, bool unicode, bool* absent = nullptr);
// The same read straight into a row's string.
void ReadUnknownLengthPointer(TVMStream& s, bool unicode, TVMPointerString& into,
                              bool* absent = nullptr);
}  // namespace My_filestreamu
