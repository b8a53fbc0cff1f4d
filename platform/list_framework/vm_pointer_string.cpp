#include "platform/list_framework/vm_pointer_string.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/stream/vm_stream.h"

void TVMPointerString::Assign(std::u16string_view s) {
    if (s.empty()) {
        fBlock.reset();
        return;
    }
    if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2))
        throw std::length_error("row string too long");
    const auto n = static_cast<int32_t>(s.size());
    auto block = std::make_unique<char16_t[]>(s.size() + 3);
    std::memcpy(block.get(), &n, sizeof n);
    std::memcpy(block.get() + 2, s.data(), s.size() * sizeof(char16_t));
    block[s.size() + 2] = 0;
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

std::u16string ReadUnknownLengthPointer(TVMStream& s, bool unicode, bool* absent) {
    const int32_t n = s.ReadInt32();
    if (absent) *absent = (n == -1);
    if (n == -1) return {};
    if (n < 0) s.Fail("string length " + std::to_string(n));
    const size_t unit = unicode ? 2 : 1;
    s.Require(static_cast<int64_t>(n) * static_cast<int64_t>(unit), "string");
    const std::vector<uint8_t> bytes = s.ReadBytes(static_cast<size_t>(n) * unit);
    std::u16string out(static_cast<size_t>(n), u'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = unicode ? static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8))
                         : static_cast<char16_t>(bytes[i]);
    return out;
}

}  // namespace My_filestreamu
