/*
 * Stores text in a single pool block and carries it to and from a stream. Assign and the in-place
 * stream read share one path: newBlock lays down the length and the closing zero, the units go in
 * from offset 2, and the finished block then replaces fBlock. The accessors rely on that layout,
 * and a null fBlock stands for the empty string.
 */
#include "platform/list_framework/vm_pointer_string.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/list_framework/vm_block_pool.h"
#include "platform/stream/vm_stream.h"

namespace {
// The 3 extra units are two for the int32_t length and one for the final zero: n = 5 takes 8
// units, 16 bytes.
size_t blockBytes(int32_t n) { return (static_cast<size_t>(n) + 3) * sizeof(char16_t); }
}  // namespace

void TVMPointerString::TRelease::operator()(char16_t* block) const noexcept {
    // The stored length is the block's only size record, so it must stay as newBlock wrote it for
    // Give to get the size that Take was asked for.
    int32_t n;
    std::memcpy(&n, block, sizeof n);
    Vm_block_pool::Give(block, blockBytes(n));
}

TVMPointerString::TBlock TVMPointerString::newBlock(int32_t n) {
    TBlock block(static_cast<char16_t*>(Vm_block_pool::Take(blockBytes(n))));
    std::memcpy(block.get(), &n, sizeof n);
    block[static_cast<size_t>(n) + 2] = 0;
    return block;
}

void TVMPointerString::Assign(std::u16string_view s) {
    if (s.empty()) {
        fBlock.reset();
        return;
    }
    if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2))
        throw std::length_error("row string too long");
    // The new block is filled before the old one goes, so s may view this string's own text, and a
    // failed allocation leaves the old value.
    TBlock block = newBlock(static_cast<int32_t>(s.size()));
    std::memcpy(block.get() + 2, s.data(), s.size() * sizeof(char16_t));
    fBlock = std::move(block);
}

int32_t TVMPointerString::Length() const {
    if (!fBlock) return 0;
    int32_t n;
    std::memcpy(&n, fBlock.get(), sizeof n);
    return n;
}

std::u16string_view TVMPointerString::View() const {
    if (!fBlock) return {};
    return std::u16string_view(fBlock.get() + 2, static_cast<size_t>(Length()));
}

const char16_t* TVMPointerString::c_str() const { return fBlock ? fBlock.get() + 2 : u""; }

namespace My_filestreamu {

void WriteUnknownLengthPointer(TVMStream& s, std::u16string_view text, bool unicode) {
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2))
        s.Fail("string too long to write");
    // The count is in units, not bytes: three units are written as 3 and then 6 bytes when
    // unicode, 3 bytes otherwise.
    s.WriteInt32(static_cast<int32_t>(text.size()));
    if (unicode) {
        std::vector<uint8_t> bytes(text.size() * 2);
        for (size_t i = 0; i < text.size(); ++i) {
            bytes[2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
            bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
        }
        s.WriteBytes(bytes.data(), bytes.size());
    } else {
        std::vector<uint8_t> bytes(text.size());
        for (size_t i = 0; i < text.size(); ++i)
            bytes[i] = text[i] <= 0xFF ? static_cast<uint8_t>(text[i]) : uint8_t('?');
        s.WriteBytes(bytes.data(), bytes.size());
    }
}

namespace {
// The length of a stored string (-1 absent, then 0), checked against the bytes left.
int32_t readLength(TVMStream& s, bool unicode, bool* absent) {
    const int32_t n = s.ReadInt32();
    if (absent) *absent = (n == -1);
    if (n == -1) return 0;
    if (n < 0) s.Fail("string length " + std::to_string(n));
    const int64_t unit = unicode ? 2 : 1;
    // The product is taken in 64 bits so that it cannot overflow, and the check comes before the
    // callers allocate room for n units.
    s.Require(static_cast<int64_t>(n) * unit, "string");
    return n;
}

// n stored units into out: UTF-16 little-endian (the machine's order), or a byte each.
void readUnits(TVMStream& s, bool unicode, size_t n, char16_t* out) {
    if (unicode) {
        s.ReadExact(out, n * sizeof(char16_t));
        return;
    }
    uint8_t bytes[256];
    for (size_t done = 0; done < n;) {
        // Long strings pass through the small buffer in pieces: n = 600 is read as 256, 256 and 88
        // bytes.
        const size_t k = std::min(n - done, sizeof bytes);
        s.ReadExact(bytes, k);
        for (size_t i = 0; i < k; ++i) out[done + i] = bytes[i];
        done += k;
    }
}
}  // namespace

std::u16string ReadUnknownLengthPointer(TVMStream& s, bool unicode, bool* absent) {
    const int32_t n = readLength(s, unicode, absent);
    std::u16string out(static_cast<size_t>(n), u'\0');
    readUnits(s, unicode, out.size(), out.data());
    return out;
}

void ReadUnknownLengthPointer(TVMStream& s, bool unicode, TVMPointerString& into, bool* absent) {
    const int32_t n = readLength(s, unicode, absent);
    // Absent and empty both end without a block, which is what Empty() tests; only *absent tells
    // them apart.
    if (n == 0) {
        into.Clear();
        return;
    }
    if (n > std::numeric_limits<int32_t>::max() / 2) throw std::length_error("row string too long");
    TVMPointerString::TBlock block = TVMPointerString::newBlock(n);
    // Reading into a separate block means that a failing stream leaves the old text of into in
    // place.
    readUnits(s, unicode, static_cast<size_t>(n), block.get() + 2);
    into.fBlock = std::move(block);
}

}  // namespace My_filestreamu
