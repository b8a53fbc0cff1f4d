// The tag handler's selection of parts of a text: line-start cuts and pairs of
// select-within contexts; everything cut, or outside what is kept, is blanked.
#include <algorithm>
#include <string_view>

#include "foundation/text_reading/text_tag_handler.h"

using namespace Char_kinds;
using Text_buffer_passes::ClassBits;

namespace {

// The detour through unsigned char matters where char is signed: byte 0xE9 becomes 0x00E9, not
// 0xFFE9.
constexpr char16_t code(char c) { return static_cast<unsigned char>(c); }
constexpr char16_t code(char16_t c) { return c; }
constexpr int32_t kLongestLineCut = 100;

struct TStretch {
    int32_t start;
    int32_t end;  // exclusive
};

// Blanks the half-open stretch [from, to) in text and kinds together, so the two stay in step and
// no position moves. Only the lower bound is clamped; callers must pass a `to` within the buffer.
// A stretch with from >= to does nothing, which the blanking between kept parts relies on.
template <typename CharT>
void blankOut(CharT* text, uint16_t* kinds, int32_t from, int32_t to) {
    for (int32_t i = std::max(from, 0); i < to; ++i) {
        text[i] = static_cast<CharT>(' ');
        kinds[i] = kControl;
    }
}

// Each pattern code checked against the kinds from q on.
bool patternPasses(std::u16string_view pattern, const uint16_t* kinds, int32_t q, int32_t n) {
    for (char16_t c : pattern) {
        if (c == User_input_wildcard_parsing::kWildDigits) {
            // The whole run of digits is consumed, at least one being required. With kinds for
            // "123a", a digit code followed by a letter code passes, while two digit codes in a
            // row fail at the "a".
            if (q >= n || !(ClassBits(kinds[q]) & kDigit)) return false;
            while (q < n && (ClassBits(kinds[q]) & kDigit)) ++q;
        } else if (c == User_input_wildcard_parsing::kWildLetter) {
            if (q >= n || !(ClassBits(kinds[q]) & kAlpha)) return false;
            ++q;
        } else {
            // Reads no kind, so q may move past n here; a later digit or letter code then fails on
            // its own bounds test.
            ++q;
        }
    }
    return true;
}

// Line-start cuts: from each line's start (lines end at character 10) up to the
// character before its first letter (-1), up to and including its first tab (-2;
// a line without a tab ends the step) or its first `mode` characters; only
// stretches of 1 to 100 characters within the chunk count.
template <typename CharT>
void lineStartCuts(const CharT* text, const uint16_t* kinds, int32_t n, int32_t mode,
                   std::vector<TStretch>& cuts) {
    int32_t start = 0;
    while (start < n) {
        int32_t lineEnd = start;
        int32_t firstTab = -1;
        int32_t firstLetter = -1;
        for (; lineEnd < n && code(text[lineEnd]) != 10; ++lineEnd) {
            if (firstTab < 0 && code(text[lineEnd]) == 9) firstTab = lineEnd;
            if (firstLetter < 0 && (ClassBits(kinds[lineEnd]) & kAlpha)) firstLetter = lineEnd;
        }
        // Stays -1 when the mode finds nothing on this line, and the length test below then drops
        // it. With mode -1, a line starting at 40 whose first letter is at 43 gives {40, 43}; a
        // letter at 40 gives length 0 and no cut.
        int32_t end = -1;
        if (mode == -1) {
            end = firstLetter;
        } else if (mode == -2) {
            if (firstTab < 0) return;
            end = firstTab + 1;
        } else if (mode > 0 && int64_t(start) + mode <= n) {
            end = start + mode;
        }
        if (end - start >= 1 && end - start <= kLongestLineCut) cuts.push_back({start, end});
        // Steps over the line end itself, so even an empty line moves the scan forward.
        start = lineEnd + 1;
    }
}

}  // namespace

template <typename CharT>
TContextMatch TTextTagHandler::MatchedContext(const TContextRecW& w, const TContextRecA& a,
                                              bool isEndContext, const CharT* fStartOfText,
                                              const uint16_t* wchars, int32_t from,
                                              int32_t n_characters) const {
    // A search starting at or beyond the chunk's end finds nothing, so a start context that ends
    // exactly there can have no end context.
    from = std::max(from, 0);
    if (from >= n_characters) return {};
    if (w.Mode() == 1) {
        const int32_t e =
            NextAutoFoundSentenceEnd(fStartOfText, wchars, from, n_characters, fTagClearingMax);
        return e < 0 ? TContextMatch{} : TContextMatch{e, e + 1};
    }
    if (w.Mode() == 2) {
        // A character count can only close a stretch, since it is counted from where the start
        // context ended. With from 10, a count of 50 and a chunk of 40, the answer is the empty
        // match {40, 40}: clamped to the chunk, summed in 64 bits, a negative count taken as 0.
        if (!isEndContext) return {};
        const int32_t at = static_cast<int32_t>(
            std::min<int64_t>(n_characters, int64_t(from) + std::max<int16_t>(w.NCharacters(), 0)));
        return {at, at};
    }
    std::basic_string<CharT> find, notAfter;
    // 8-bit text is searched with the code-page strings of `a`; the mode, the pattern and its
    // switch come from `w` for both widths.
    if constexpr (sizeof(CharT) == 2) {
        find = w.FindText();
        notAfter = w.NotFollowedBy();
    } else {
        find = a.FindText();
        notAfter = a.NotFollowedBy();
    }
    // An empty search string would match at every position.
    if (find.empty()) return {};
    const std::basic_string_view<CharT> text(fStartOfText, static_cast<size_t>(n_characters));
    const std::u16string pattern = w.KindsPattern();
    // A rejected hit resumes one character further on, not after the hit, so overlapping
    // candidates are tried too. Finding "aa" not followed by "b" in "aab aa" rejects 0 and answers
    // {4, 6}.
    for (size_t at = text.find(find, static_cast<size_t>(from));
         at != std::basic_string_view<CharT>::npos; at = text.find(find, at + 1)) {
        const size_t after = at + find.size();
        // Near the chunk's end the substring is shorter than notAfter and cannot equal it, so such
        // a hit is accepted.
        if (!notAfter.empty() && text.substr(after, notAfter.size()) == notAfter) continue;
        if (w.CheckPattern() &&
            !patternPasses(pattern, wchars, static_cast<int32_t>(after), n_characters)) {
            continue;
        }
        return {static_cast<int32_t>(at), static_cast<int32_t>(after)};
    }
    return {};
}

// All stretches are collected on the untouched text before anything is blanked; otherwise one
// pair's cuts could hide the contexts another pair looks for.
template <typename CharT>
void TTextTagHandler::HandleOnlyPartsOfText(CharT* fStartOfText, uint16_t* wchars,
                                            int32_t n_characters) {
    const int32_t n = n_characters;
    if (n <= 0) return;
    std::vector<int32_t> keepStarts, keepEnds;
    std::vector<TStretch> cuts;
    if (fCutStartOfTextLine != 0) lineStartCuts(fStartOfText, wchars, n, fCutStartOfTextLine, cuts);
    int32_t activePairs = 0;
    bool anyCutOrLooseType = false;
    // i is the 1-based number of a start context and i + 1 that of its end context, giving 14
    // pairs at indices 0/1 to 26/27. A pair with either side empty does not count as active.
    for (int32_t i = 1; i <= 27; i += 2) {
        const size_t s = static_cast<size_t>(i - 1);
        const TContextRecW& startW = ftext_select_within_contextsW[s];
        const TContextRecW& endW = ftext_select_within_contextsW[s + 1];
        if (startW.IsEmpty() || endW.IsEmpty()) continue;
        ++activePairs;
        const int32_t type = Tag_settings::SelectWithinTypeFromNumber(i);
        // Type 2 cuts its stretches and type 3 keeps them, but both prevent the blanking of a
        // chunk where nothing was found.
        if (type == 2 || type == 3) anyCutOrLooseType = true;
        int32_t pos = 0;
        while (pos < n) {
            const TContextMatch st = MatchedContext(startW, ftext_select_within_contextsA[s], false,
                                                    fStartOfText, wchars, pos, n);
            if (!st.Found()) break;
            const TContextMatch en = MatchedContext(endW, ftext_select_within_contextsA[s + 1],
                                                    true, fStartOfText, wchars, st.end, n);
            if (!en.Found()) break;
            if (en.end <= st.pos) {  // nothing between: move on
                pos = st.pos + 1;
                continue;
            }
            if (type == 2) {
                cuts.push_back({st.pos, en.end});
            } else {
                keepStarts.push_back(st.pos);
                keepEnds.push_back(en.end);
            }
            // Resumes after the end context, so one pair's stretches do not overlap, and at least
            // one past the start, so the loop ends.
            pos = std::max(en.end, st.pos + 1);
        }
    }
    // Starts and ends are sorted separately, which merges overlapping keeps. For {10, 50}, {20,
    // 30} and {70, 80} the starts are 10, 20, 70 and the ends 30, 50, 80: 30 to 20 blanks nothing,
    // 50 to 70 is blanked.
    std::sort(keepStarts.begin(), keepStarts.end());
    std::sort(keepEnds.begin(), keepEnds.end());
    // With only strict pairs active and nothing found, the whole chunk is outside the selection
    // and counts as one cut.
    if (activePairs > 0 && !anyCutOrLooseType && cuts.empty() && keepStarts.empty()) {
        cuts.push_back({0, n});
    }
    // Cuts are blanked even inside a kept stretch.
    for (const TStretch& c : cuts) blankOut(fStartOfText, wchars, c.start, std::min(c.end, n));
    if (!keepStarts.empty()) {
        blankOut(fStartOfText, wchars, 0, keepStarts.front());
        for (size_t j = 0; j + 1 < keepStarts.size(); ++j) {
            blankOut(fStartOfText, wchars, keepEnds[j], keepStarts[j + 1]);
        }
        blankOut(fStartOfText, wchars, keepEnds.back(), n);
    }
    // Totals add up over chunks until ClearBeforeMulti_fileProcessing resets them; each line-start
    // cut counts as one.
    fparts_of_text_counts.cut_count += static_cast<int32_t>(cuts.size());
    fparts_of_text_counts.keep_count += static_cast<int32_t>(keepStarts.size());
}

// The member templates are defined in this source file, so both character types must be
// instantiated here for other sources to link.
#define PROMINOR_PARTS_FOR(CharT)                                                               \
    template TContextMatch TTextTagHandler::MatchedContext<CharT>(                              \
        const TContextRecW&, const TContextRecA&, bool, const CharT*, const uint16_t*, int32_t, \
        int32_t) const;                                                                         \
    template void TTextTagHandler::HandleOnlyPartsOfText<CharT>(CharT*, uint16_t*, int32_t);

PROMINOR_PARTS_FOR(char)
PROMINOR_PARTS_FOR(char16_t)
