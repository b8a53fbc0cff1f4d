/*
 * Finds and rewrites sentence ends, tags, punctuation and numbers in a chunk of text by walking it
 * in step with its array of kind words. Both sentence searches share one scanner, which carries a
 * tag state and a cached look-ahead, and the two tag passes share one routine with a switch for
 * marking or blanking. Kinds, not characters, carry results from pass to pass: a kind with the
 * ignored bit shows no class bits to a later pass, and a kind of 0 stops the look-ahead for a
 * sentence end.
 */
#include "foundation/text_reading/text_buffer_passes.h"

#include <algorithm>
#include <iterator>

using namespace Char_kinds;
using Text_buffer_passes::ClassBits;

namespace {

// Going through unsigned char keeps bytes above 127 positive: 0xE9 becomes 0x00E9, where a signed
// char would widen to 0xFFE9 and match nothing.
constexpr char16_t code(char c) { return static_cast<unsigned char>(c); }
constexpr char16_t code(char16_t c) { return c; }

bool isLetter(uint16_t kind) { return (ClassBits(kind) & kAlpha) != 0; }

// The look-ahead of rule 5, cached so that a run of enders without letters is
// walked once: a later ender inside the same tag-free stretch has the same answer.
struct TLookahead {
    // Start positions from `from` to `to`, both inclusive, share `result`, but only while tagFree
    // is true. The defaults can't give a hit because tagFree starts false.
    int32_t from = -1;
    int32_t to = -1;
    bool result = false;
    bool tagFree = false;
};

// An ender counts unless the first letter after it, outside tags, is lower case; a letter without
// case therefore lets it count. In "Wait... then" the first dot, at 4, walks from 5 to the 't' at
// 8 and answers false, and the dots at 5 and 6 take that answer from the cache.
template <typename CharT>
bool isSentenceEndAt(const CharT* t, const uint16_t* k, int32_t i, int32_t n, TLookahead& cache) {
    // A full stop right before a digit, as in "3.14", ends nothing. This depends on the very next
    // character, so it must come before the cache, which knows only about the next letter.
    if (Text_buffer_passes::IsFullStop(code(t[i])) && i + 1 < n && (ClassBits(k[i + 1]) & kDigit)) {
        return false;
    }
    const int32_t from = i + 1;
    if (cache.tagFree && from >= cache.from && from <= cache.to) return cache.result;
    bool inTag = false;
    bool tagFree = true;
    bool result = true;  // a kind of 0, or the end of the chunk, came first
    int32_t j = from;
    for (; j < n; ++j) {
        const uint16_t kj = k[j];
        if (kj == kNotLookedAt) break;
        const char16_t c = code(t[j]);
        if (c == u'<') {
            inTag = true;
            tagFree = false;
        } else if (c == u'>') {
            inTag = false;
            tagFree = false;
        } else if (!inTag && isLetter(kj)) {
            result = (ClassBits(kj) & kLower) == 0;
            break;
        }
    }
    // A walk that met '<' or '>' is stored but not reused, since a start in the middle of it could
    // see a different tag state.
    cache = TLookahead{from, j, result, tagFree};
    return result;
}

struct TTagState {
    bool inTag = false;
    int32_t counter = 0;
};

// Answers the index of the ender and doesn't step past it, so a caller that wants more must resume
// behind it. The tag state belongs to the caller and survives between calls.
template <typename CharT>
int32_t nextEnd(const CharT* t, const uint16_t* k, int32_t i, int32_t n, int32_t tagMax,
                TTagState& st, TLookahead& cache) {
    for (; i < n; ++i) {
        const char16_t c = code(t[i]);
        if (c == u'<') {
            st.inTag = true;
            st.counter = 0;
            continue;
        }
        if (c == u'>') {
            st.inTag = false;
            continue;
        }
        if (st.inTag) {
            // An unclosed '<' hides at most tagMax - 1 characters. With tagMax 3 and "<ab.", 'a'
            // and 'b' are skipped, then the '.' brings the counter to 3, closes the tag and is
            // itself tested as an ender.
            if (++st.counter < tagMax) continue;
            st.inTag = false;
        }
        if (Text_buffer_passes::IsSentenceEnder(c) && isSentenceEndAt(t, k, i, n, cache)) return i;
    }
    return -1;
}

template <typename CharT>
int32_t unwantedTags(bool marking, char16_t on, char16_t off, CharT* t, uint16_t* k, int32_t n,
                     int32_t limit) {
    int32_t found = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (code(t[i]) != on) continue;
        // The limit counts both delimiters: from i = 10 with limit 5 the last place for the
        // switch-off character is 14. The sum is made in 64 bits so that a huge limit can't
        // overflow.
        const int32_t last = static_cast<int32_t>(std::min<int64_t>(n - 1, int64_t(i) + limit - 1));
        int32_t end = -1;
        for (int32_t j = i + 1; j <= last; ++j) {
            const uint16_t kj = k[j];
            // Characters already ignored end the search, so tags don't overlap earlier ones.
            // Marking alone reads past an automatic sentence end, which also carries the ignored
            // bit.
            if ((kj & kIgnored) && !(marking && kj == kSentenceEnd)) break;
            const char16_t c = code(t[j]);
            // Testing `off` before `on` lets a tag use the same character for both delimiters.
            if (c == off) {
                end = j;
                break;
            }
            if (c == on) break;
        }
        if (end < 0) continue;
        for (int32_t m = i; m <= end; ++m) {
            // This also overwrites a sentence end mark inside the tag.
            k[m] = kIgnored;
            if (!marking) t[m] = static_cast<CharT>(' ');
        }
        if (marking) {
            t[i] = static_cast<CharT>(0x19);
            t[end] = static_cast<CharT>(0x18);
        }
        ++found;
        i = end;  // no switch-on character lies inside a tag found
    }
    return found;
}

}  // namespace

namespace Text_buffer_passes {

bool IsFullStop(char16_t c) {
    // For 8-bit text only values below 256 can match, here 0x2E.
    static constexpr char16_t kFullStops[] = {0x002E, 0x0589, 0x06D4, 0x1362, 0x1803,
                                              0x1809, 0x3002, 0xFE52, 0xFF0E, 0xFF61};
    return std::find(std::begin(kFullStops), std::end(kFullStops), c) != std::end(kFullStops);
}

// Built on IsFullStop because only full stops get the digit test; a question mark before a digit
// can still end a sentence.
bool IsSentenceEnder(char16_t c) {
    static constexpr char16_t kOthers[] = {
        0x003F, 0x061F, 0x1367, 0x2047, 0x2048, 0x2049, 0x203D, 0x2E2E, 0xFE56, 0xFF1F,  // ?
        0x0021, 0x203C, 0xFE57, 0xFF01,                                                  // !
    };
    return IsFullStop(c) ||
           std::find(std::begin(kOthers), std::end(kOthers), c) != std::end(kOthers);
}

}  // namespace Text_buffer_passes

template <typename CharT>
int32_t TTextBufferPasses::AutoMarkSentenceEnds(CharT* fStartOfText, uint16_t* p,
                                                int32_t n_characters, int32_t tag_clearing_max) {
    TTagState st;
    TLookahead cache;
    int32_t count = 0;
    int32_t i = 0;
    for (;;) {
        const int32_t e = nextEnd(fStartOfText, p, i, n_characters, tag_clearing_max, st, cache);
        if (e < 0) break;
        p[e] = kSentenceEnd;
        ++count;
        // Skipping to the next letter gives a run of enders a single mark: in "A?! B" the '?' at 1
        // is marked, and the search resumes at 5, behind the 'B'.
        int32_t j = e + 1;
        while (j < n_characters && !isLetter(p[j])) ++j;
        i = j + 1;  // the next letter is passed over too
    }
    return count;
}

template <typename CharT>
int32_t TTextBufferPasses::NextAutoFoundSentenceEnd(const CharT* fStartOfText, const uint16_t* p,
                                                    int32_t from, int32_t n_characters,
                                                    int32_t tag_clearing_max) {
    TTagState st;
    TLookahead cache;
    // A negative `from` starts at 0; one at or past the end gives -1.
    return nextEnd(fStartOfText, p, std::max(from, 0), n_characters, tag_clearing_max, st, cache);
}

template <typename CharT>
void TTextBufferPasses::BlankOutMidWordPunctuation(CharT* fStartOfText, const uint16_t* p,
                                                   uint16_t unwanted, uint16_t surrounded,
                                                   int32_t n_characters) {
    // The first and last characters lack a neighbour and are left alone. Kinds stay unchanged, so
    // blanking one character doesn't affect the test of the next.
    for (int32_t i = 1; i + 1 < n_characters; ++i) {
        if ((ClassBits(p[i]) & unwanted) && (ClassBits(p[i - 1]) & surrounded) &&
            (ClassBits(p[i + 1]) & surrounded)) {
            fStartOfText[i] = static_cast<CharT>(' ');
        }
    }
}

template <typename CharT>
void TTextBufferPasses::BlankOutUnwantedsTest(CharT* fStartOfText, const uint16_t* p,
                                              uint16_t unwanted, int32_t n_characters) {
    for (int32_t i = 0; i < n_characters; ++i) {
        if (ClassBits(p[i]) & unwanted) fStartOfText[i] = static_cast<CharT>(' ');
    }
}

template <typename CharT>
int32_t TTextBufferPasses::MarkUnwantedTags(char16_t switch_on, char16_t switch_off,
                                            CharT* fStartOfText, uint16_t* p, int32_t n_characters,
                                            int32_t aTag_clearingLimit) {
    return unwantedTags(true, switch_on, switch_off, fStartOfText, p, n_characters,
                        aTag_clearingLimit);
}

template <typename CharT>
int32_t TTextBufferPasses::BlankUnwantedTags(char16_t switch_on, char16_t switch_off,
                                             CharT* fStartOfText, uint16_t* p, int32_t n_characters,
                                             int32_t aTag_clearingLimit) {
    return unwantedTags(false, switch_on, switch_off, fStartOfText, p, n_characters,
                        aTag_clearingLimit);
}

int32_t TTextBufferPasses::RemoveNumbers(uint16_t* p, int32_t n_characters) {
    // A stretch reaches from the digit in both directions up to one of these bits, so letters and
    // punctuation joined to the number go with it: in "ab12 c" the first four kinds are cleared if
    // the blank carries a stop bit.
    constexpr uint16_t kStop = 0x8000 | kIgnored | kBlank | kControl | kSpace;
    int32_t count = 0;
    for (int32_t i = 0; i < n_characters; ++i) {
        if (!(ClassBits(p[i]) & kDigit)) continue;
        int32_t a = i;
        while (a > 0 && !(p[a - 1] & kStop)) --a;
        int32_t b = i;
        while (b + 1 < n_characters && !(p[b + 1] & kStop)) ++b;
        std::fill(p + a, p + b + 1, kNotLookedAt);
        ++count;
        // Continuing behind the stretch counts it once, however many digits it holds.
        i = b;
    }
    return count;
}

template <typename CharT>
int32_t TTextBufferPasses::ShrinkOutUnwanteds(CharT* fStartOfText, uint16_t* p, uint16_t unwanted,
                                              int32_t n_characters) {
    int32_t out = 0;
    for (int32_t i = 0; i < n_characters; ++i) {
        // The whole kind word is compared, not single bits, so passing 0 takes out what
        // RemoveNumbers cleared.
        if (p[i] == unwanted) continue;
        // `out` never exceeds i, so the copy can't overwrite a character still to be read.
        fStartOfText[out] = fStartOfText[i];
        p[out] = p[i];
        ++out;
    }
    std::fill(fStartOfText + out, fStartOfText + n_characters, CharT(0));
    std::fill(p + out, p + n_characters, kNotLookedAt);
    return out;
}

// The template bodies live in this source file, so each character type needs these explicit
// instantiations to link. A new template pass needs an entry here; RemoveNumbers is no template
// and needs none.
#define PROMINOR_PASSES_FOR(CharT)                                                              \
    template int32_t TTextBufferPasses::AutoMarkSentenceEnds<CharT>(CharT*, uint16_t*, int32_t, \
                                                                    int32_t);                   \
    template int32_t TTextBufferPasses::NextAutoFoundSentenceEnd<CharT>(                        \
        const CharT*, const uint16_t*, int32_t, int32_t, int32_t);                              \
    template void TTextBufferPasses::BlankOutMidWordPunctuation<CharT>(                         \
        CharT*, const uint16_t*, uint16_t, uint16_t, int32_t);                                  \
    template void TTextBufferPasses::BlankOutUnwantedsTest<CharT>(CharT*, const uint16_t*,      \
                                                                  uint16_t, int32_t);           \
    template int32_t TTextBufferPasses::MarkUnwantedTags<CharT>(char16_t, char16_t, CharT*,     \
                                                                uint16_t*, int32_t, int32_t);   \
    template int32_t TTextBufferPasses::BlankUnwantedTags<CharT>(char16_t, char16_t, CharT*,    \
                                                                 uint16_t*, int32_t, int32_t);  \
    template int32_t TTextBufferPasses::ShrinkOutUnwanteds<CharT>(CharT*, uint16_t*, uint16_t,  \
                                                                  int32_t);

PROMINOR_PASSES_FOR(char)
PROMINOR_PASSES_FOR(char16_t)
