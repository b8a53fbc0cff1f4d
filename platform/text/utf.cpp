/*
 * Decodes and encodes UTF-8 by hand and carries text to and from UTF-16. Reading rests on
 * Utf8SequenceAt, which takes one sequence at a time and tells a broken start (length 0) from a
 * complete sequence with a forbidden value (kNotACodePoint). IsValidUtf8 stops at either, while
 * Utf8ToU16 puts in U+FFFD and goes on. U16ToUtf8 joins surrogate pairs before it encodes.
 */
#include "platform/text/utf.h"

#include <cstdint>

size_t Utf8LeadLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only spell values below 0x80, which fit one byte, so two-byte leads
    // start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

size_t Utf8SequenceAt(const uint8_t* b, size_t n, uint32_t& cp) {
    const size_t len = Utf8LeadLength(b[0]);
    if (len == 0 || len > n) return 0;
    if (len == 1) {
        cp = b[0];
        return 1;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4. E2 82 AC gives 2, then 0x82, then 0x20AC.
    cp = b[0] & (0xFFu >> (len + 1));
    for (size_t k = 1; k < len; ++k) {
        if ((b[k] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b[k] & 0x3Fu);
    }
    // The least value that needs each length, indexed by length. E0 80 80 decodes to 0, below
    // 0x800, so it is overlong; its length is still returned, so a caller can step over it whole.
    constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kNotACodePoint;
    return len;
}

bool IsValidUtf8(std::string_view bytes) {
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t i = 0; i < bytes.size();) {
        uint32_t cp;
        const size_t len = Utf8SequenceAt(b + i, bytes.size() - i, cp);
        if (len == 0 || cp == kNotACodePoint) return false;
        i += len;
    }
    return true;
}

void AppendUtf16(std::u16string& out, uint32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

std::u16string Utf8ToU16(std::string_view s) {
    std::u16string out;
    // Enough for any input, as no sequence yields more units than it has bytes.
    out.reserve(s.size());
    const auto* b = reinterpret_cast<const uint8_t*>(s.data());
    for (size_t i = 0; i < s.size();) {
        uint32_t cp;
        size_t len = Utf8SequenceAt(b + i, s.size() - i, cp);
        // Skips a single byte so that decoding resumes at the next one: a text cut off after E2 82
        // gives two U+FFFD.
        if (len == 0) len = 1, cp = 0xFFFD;
        AppendUtf16(out, cp == kNotACodePoint ? 0xFFFD : cp);
        i += len;
    }
    return out;
}

std::string U16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            cp = CodePointOfSurrogates(s[i], s[i + 1]);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner has no UTF-8 form.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// The result points into the caller's text and must not outlive it. A no-break space (U+00A0) lies
// above the space and stays.
std::u16string_view TrimmedView(std::u16string_view s) {
    while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
    while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
    return s;
}

std::u16string NumberText(int64_t v) {
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}
