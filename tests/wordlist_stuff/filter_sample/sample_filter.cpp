// A user filter library for the word-list tests (docs/wordlist-filter.md): drops
// "the", makes "cats" "cat" and "dogs" "DOGS", fails on "fail", answers "big" with more
// units than it was given room for, and keeps every other word.
#include <cstring>
#include <string>

#include "wordlist_stuff/wordlist_filter_api.h"

namespace {
template <typename CharT>
int32_t change(const CharT* w, int32_t len, CharT* out, int32_t capacity, int32_t* outLen) {
    const std::basic_string<CharT> word(w, static_cast<size_t>(len));
    auto is = [&](const char* s) {
        return word == std::basic_string<CharT>(s, s + std::strlen(s));
    };
    auto give = [&](const char* s) {
        const int32_t n = static_cast<int32_t>(std::strlen(s));
        if (n > capacity) return -1;
        for (int32_t i = 0; i < n; ++i) out[i] = static_cast<CharT>(s[i]);
        *outLen = n;
        return WORDLIST_FILTER_CHANGED;
    };
    if (is("the")) return WORDLIST_FILTER_DROP;
    if (is("fail")) return -1;
    if (is("cats")) return give("cat");
    if (is("dogs")) return give("DOGS");
    if (is("big")) {
        *outLen = capacity + 1;
        return WORDLIST_FILTER_CHANGED;
    }
    return WORDLIST_FILTER_KEEP;
}
}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t WordlistFilterApiVersion(void) {
    return WORDLIST_FILTER_API_VERSION;
}

extern "C" __attribute__((visibility("default"))) int32_t WordlistChangeWord(
    const void* word, int32_t word_len, uint32_t, int32_t char_format, void* out,
    int32_t out_capacity, int32_t* out_len) {
    if (char_format == WORDLIST_FILTER_UTF16) {
        return change(static_cast<const char16_t*>(word), word_len, static_cast<char16_t*>(out),
                      out_capacity, out_len);
    }
    return change(static_cast<const char*>(word), word_len, static_cast<char*>(out), out_capacity,
                  out_len);
}
