// A user filter library for the concordance tests (docs/concordance-processor.md):
// drops a line whose hit is followed by " dog", throws for a hit followed by " boom",
// and keeps every other line. UTF-16 and 8-bit lines alike.
#include <cstdint>
#include <string>

#include "concordance/conc_line_filter_api.h"

namespace {
std::u16string after(const void* line, int32_t len, int32_t from, int32_t format) {
    std::u16string s;
    for (int32_t i = from; i < len; ++i)
        s.push_back(format == CONC_FILTER_UTF16
                        ? static_cast<const char16_t*>(line)[i]
                        : static_cast<char16_t>(static_cast<const unsigned char*>(line)[i]));
    return s;
}
}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t ConcordanceFilterApiVersion() {
    return CONC_FILTER_API_VERSION;
}

extern "C" __attribute__((visibility("default"))) int32_t HandleConcordanceLine(
    const void* line, int32_t line_len, int32_t midpoint, int32_t hit_length, int32_t byte_position,
    int32_t holder_field, int32_t char_format, const char* filename) {
    (void)byte_position;
    (void)holder_field;
    if (!filename || filename[0] != '/') return CONC_FILTER_DROP;
    const std::u16string rest = after(line, line_len, midpoint + hit_length, char_format);
    if (rest.rfind(u" boom", 0) == 0) throw 1;
    return rest.rfind(u" dog", 0) == 0 ? CONC_FILTER_DROP : CONC_FILTER_KEEP;
}
