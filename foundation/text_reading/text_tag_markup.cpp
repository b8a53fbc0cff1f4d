// The tag handler's passes over a chunk: tag-file tags, entities, text markers.
#include <algorithm>
#include <string_view>

#include "foundation/text_reading/ansi_text.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/utf.h"

using namespace Char_kinds;
using Text_buffer_passes::ClassBits;

namespace {

template <typename CharT>
using TView = std::basic_string_view<CharT>;

// Selects the stored search text in the same character width as the chunk, so one scanning body
// can serve both ANSI and UTF-16 buffers. The view refers to the record's own string, so the tag
// array must not change while it is in use.
template <typename CharT>
TView<CharT> compareOf(const TextTagRec& t);
template <>
TView<char> compareOf<char>(const TextTagRec& t) {
    return t.compare_stringA;
}
template <>
TView<char16_t> compareOf<char16_t>(const TextTagRec& t) {
    return t.compare_stringW;
}

// Gives the closing part of an exclude tag in the chunk's width. When it is empty, the scan looks
// for the single switch-off character instead.
template <typename CharT>
TView<CharT> restOf(const TextTagRec& t);
template <>
TView<char> restOf<char>(const TextTagRec& t) {
    return t.compare_string_restA;
}
template <>
TView<char16_t> restOf<char16_t>(const TextTagRec& t) {
    return t.compare_string_restW;
}

// The detour through unsigned char stops sign extension: byte 0xE9 becomes 0x00E9 and not 0xFFE9,
// so it compares correctly with the 16-bit switch-off and wildcard characters.
constexpr char16_t code(char c) { return static_cast<unsigned char>(c); }
constexpr char16_t code(char16_t c) { return c; }

// The index of `off` in [from, last], or -1.
template <typename CharT>
int32_t findChar(const CharT* text, char16_t off, int32_t from, int32_t last) {
    // Both ends are inclusive, so callers must keep `last` below the chunk length. An empty range,
    // with `last` before `from`, simply gives -1.
    for (int32_t j = std::max(from, 0); j <= last; ++j) {
        if (code(text[j]) == off) return j;
    }
    return -1;
}

// Overwrites the half-open range [from, to) in the text and in its kinds. Nothing is removed, so
// the chunk keeps its length and offsets already taken from it stay valid.
template <typename CharT>
void blankIgnored(CharT* text, uint16_t* kinds, int32_t from, int32_t to) {
    for (int32_t i = from; i < to; ++i) {
        text[i] = static_cast<CharT>(' ');
        kinds[i] = kIgnored;
    }
}

std::string shown(const std::u16string& s) { return U16ToUtf8(s); }

// A found tag as the log shows it (delimiter marks as "<" and ">", controls left out).
template <typename CharT>
std::string shownTag(const CharT* p, int32_t len, int32_t codepage) {
    std::basic_string<CharT> kept;
    for (int32_t i = 0; i < len; ++i) {
        const char16_t c = code(p[i]);
        if (c == 0x18) {
            kept.push_back(static_cast<CharT>('>'));
        } else if (c == 0x19) {
            kept.push_back(static_cast<CharT>('<'));
        } else if (c >= 32) {
            kept.push_back(p[i]);
        }
    }
    // Narrow text is widened through the code page first, because its bytes above 127 mean nothing
    // in UTF-8 on their own.
    if constexpr (sizeof(CharT) == 2) {
        return U16ToUtf8(kept);
    } else {
        return U16ToUtf8(Ansi_text::ToWide(kept, codepage));
    }
}

}  // namespace

// Scans the whole chunk once for each tag listed under the operation. The exclude operation blanks
// text and kinds from the opening to the end of the tag. Other operations leave the text alone and
// write a number for the tag into its kinds. The result is 0 on every path, so the effects are in
// the buffers, the log and BufsSectionStarts.
template <typename CharT>
int32_t TTextTagHandler::CheckBufferForTagFileMarkup(TTagHandleOperation operation,
                                                     bool Storing_Section_Positions,
                                                     bool preprocessing, CharT* fStartOfText,
                                                     uint16_t* wchars, int32_t aTag_clearingLimit,
                                                     int32_t first_valid_character,
                                                     int32_t n_characters) {
    const std::u16string& starters = ftag_starter_chars[operation];
    if (Vm_log::global_keeping_log) Vm_log::AddToLog("tag starter : \"" + shown(starters) + "\"");
    if (starters.empty() || n_characters <= 0) return 0;
    const bool exclude = operation == ttho_exclude;
    const std::vector<TextTagRec>& tags = exclude ? ArrayOfTagFileExcludeTags : ArrayOfTagfileTags;
    const TView<CharT> text(fStartOfText, static_cast<size_t>(n_characters));
    const int32_t n = n_characters;
    int32_t blanked = 0;
    for (int32_t idx : FirstArrayOfTags[operation]) {
        const TextTagRec& t = tags[static_cast<size_t>(idx)];
        // A preprocessing pass is concerned with media and section tags, whose positions get
        // recorded below. Excluding still handles every tag on its list.
        const bool recorded = t.FromSwapFile.isMediaTag || t.is_section_tag;
        if (preprocessing && !exclude && !recorded) continue;
        const TView<CharT> cmp = compareOf<CharT>(t);
        // An empty search text would match at every position.
        if (cmp.empty()) continue;
        const int32_t len = static_cast<int32_t>(cmp.size());
        size_t pos = 0;
        for (size_t at = text.find(cmp, pos); at != TView<CharT>::npos; at = text.find(cmp, pos)) {
            const auto occ = static_cast<int32_t>(at);
            if (exclude) {
                const TView<CharT> rest = restOf<CharT>(t);
                int32_t end;
                if (!rest.empty()) {
                    // The closing part may lie anywhere up to the chunk's end, because
                    // aTag_clearingLimit is applied only to tags that end with a single character.
                    const size_t c = text.find(rest, at + cmp.size());
                    if (c == TView<CharT>::npos) break;  // no closing part further on
                    end = static_cast<int32_t>(c + rest.size());
                } else {
                    // Last index to examine, counted from the tag's start and capped at the
                    // chunk's end. With n = 100 and a limit of 50, a tag at 10 is searched up to
                    // 59 and one at 90 up to 99. The sum is made in 64 bits so that a very large
                    // limit cannot overflow.
                    const int32_t last = static_cast<int32_t>(
                        std::min<int64_t>(n - 1, int64_t(occ) + aTag_clearingLimit - 1));
                    const int32_t e =
                        findChar(fStartOfText, t.switch_off_wchar, occ + len - 1, last);
                    if (e < 0) {
                        pos = at + 1;
                        continue;
                    }
                    end = e + 1;
                }
                blankIgnored(fStartOfText, wchars, occ, end);
                ++blanked;
                // Continues behind the blanked range and at least one character on, so that the
                // loop always advances.
                pos = static_cast<size_t>(std::max(end, occ + 1));
                continue;
            }
            // Set before the checks below, so that each `continue` already moves on. The next
            // search starts after the compared part of the tag, not after its closing character.
            pos = at + static_cast<size_t>(std::max(t.tag_comparison_length, 1));
            const int32_t last = static_cast<int32_t>(
                std::min<int64_t>(n - 1, int64_t(occ) + aTag_clearingLimit - 1));
            // Starts at the last character of the compared text, so a text that already contains
            // its own end is complete. A three-character tag at 10 that ends with the switch-off
            // character is found to end at 12, which gives tagLen 3.
            const int32_t e = findChar(fStartOfText, t.switch_off_wchar, occ + len - 1, last);
            if (e < 0) continue;
            int32_t tagLen = e - occ + 1;
            if (PreProcessTagFoundHandler) {
                // The handler's result replaces the length. Zero or less drops the tag before its
                // kinds are marked, and a longer result is cut at the chunk's end so that the fill
                // below stays inside the buffer.
                tagLen = PreProcessTagFoundHandler(wchars, fStartOfText, occ, tagLen,
                                                   sizeof(CharT) == 2, t);
                if (tagLen <= 0) continue;
                tagLen = std::min(tagLen, n - occ);
            }
            // The added 1 keeps tag 0 apart from plain kIgnored: index 4 is stored as kIgnored +
            // 5. Where tags overlap, the one later in the list overwrites the earlier.
            std::fill(wchars + occ, wchars + occ + tagLen,
                      static_cast<uint16_t>(kIgnored + idx + 1));
            if (preprocessing && recorded) {
                // Character offsets become byte offsets in the file. With FileBytePos 1000,
                // first_valid_character 2 and a tag at 10, the result is 1012 for char and 1024
                // for char16_t.
                const int64_t bytePos =
                    FileBytePos + (int64_t(first_valid_character) + occ) * int64_t(sizeof(CharT));
                if (Vm_log::global_keeping_log) {
                    Vm_log::AddToLog(shownTag(fStartOfText + occ, tagLen, Codepage) + " at " +
                                     std::to_string(bytePos));
                }
                if (Storing_Section_Positions && BufsSectionStarts) {
                    BufsSectionStarts->push_back(bytePos);
                }
            }
        }
    }
    if (Vm_log::global_keeping_log) Vm_log::AddToLog(std::to_string(blanked) + " blanked");
    if (!exclude && Storing_Section_Positions && BufsSectionStarts) {
        // Positions were gathered tag by tag, not in text order. The sort covers the whole list,
        // including entries from before this call.
        std::sort(BufsSectionStarts->begin(), BufsSectionStarts->end());
    }
    return 0;
}

// Replaces each long form by its one-character short form without changing the chunk's length. An
// eight-character form at 20 leaves the short character at 20, blanks 21 to 27 and records the
// tail [21, 28). The view looks at the buffer being edited, so later entries search text that
// earlier ones have already changed.
template <typename CharT>
int32_t TTextTagHandler::CheckBufferForTranslationTags(CharT* fStartOfText, uint16_t* p,
                                                       int32_t n_characters) {
    if (n_characters <= 0) return 0;
    const TView<CharT> text(fStartOfText, static_cast<size_t>(n_characters));
    int32_t count = 0;
    for (size_t i = 0; i < ArrayOfTranslationTagfileTags.size(); ++i) {
        const TTranslateTagRec& e = ArrayOfTranslationTagfileTags[i];
        TView<CharT> longForm;
        if constexpr (sizeof(CharT) == 2) {
            longForm = e.long_form;
        } else {
            // The narrow forms are reached by the same index, so this list must stay parallel to
            // ArrayOfTranslationTagfileTags.
            longForm = fTranslationLongFormsA[i];
        }
        if (longForm.empty()) continue;
        for (size_t at = text.find(longForm); at != TView<CharT>::npos;
             at = text.find(longForm, at + longForm.size())) {
            fStartOfText[at] =
                static_cast<CharT>(sizeof(CharT) == 2 ? e.short_form : (e.short_form & 0xFF));
            p[at] = e.short_C1;
            blankIgnored(fStartOfText, p, static_cast<int32_t>(at + 1),
                         static_cast<int32_t>(at + longForm.size()));
            if (longForm.size() > 1)
                fEntityTails.emplace_back(static_cast<int32_t>(at + 1),
                                          static_cast<int32_t>(at + longForm.size()));
            ++count;
        }
    }
    // Tails were added entry by entry, so sorting brings them into text order.
    std::sort(fEntityTails.begin(), fEntityTails.end());
    return count;
}

// Marks each occurrence of marker m in `kinds` and returns how many there were; the text is not
// changed. The digit test reads `kinds`, so the characters must have been classified before this
// runs.
template <typename CharT>
int32_t TTextTagHandler::markTextMarker(int32_t m, CharT* fStartOfText, uint16_t* kinds,
                                        int32_t n) {
    const TextMarkerTagrec& r = ArrayOfTextMarkers[static_cast<size_t>(m)];
    const TView<CharT> text(fStartOfText, static_cast<size_t>(n));
    TView<CharT> head, tail;
    std::u16string_view wild = r.tag_wildcards;
    if constexpr (sizeof(CharT) == 2) {
        // The caller skips records whose comparison length is not positive, since a negative one
        // would turn into a huge count here.
        head = TView<CharT>(r.tag).substr(0, static_cast<size_t>(r.tag_comparison_length));
        tail = r.tag_end;
    } else {
        head = fMarkerTagA[static_cast<size_t>(m)];
        tail = fMarkerEndA[static_cast<size_t>(m)];
    }
    if (head.empty()) return 0;
    // Without wildcards only the head is marked, and the tail is not looked for.
    const bool withCodes = r.tag_wildcard_pos > 0;
    int32_t marks = 0;
    size_t pos = 0;
    for (size_t at = text.find(head, pos); at != TView<CharT>::npos; at = text.find(head, pos)) {
        size_t endExcl = at + head.size();
        if (withCodes) {
            size_t q = endExcl;
            bool ok = true;
            for (char16_t c : wild) {
                // Needs at least one digit and then takes the whole run, so "123" moves q by
                // three.
                if (c == User_input_wildcard_parsing::kWildDigits) {
                    if (q >= text.size() || !(ClassBits(kinds[q]) & kDigit)) {
                        ok = false;
                        break;
                    }
                    while (q < text.size() && (ClassBits(kinds[q]) & kDigit)) ++q;
                } else if (c == User_input_wildcard_parsing::kWildAnyRun) {
                    break;  // any run: nothing further can be placed
                } else if (c == User_input_wildcard_parsing::kWildOneChar ||
                           c == User_input_wildcard_parsing::kWildLetter) {
                    // Takes one position without looking at it, so q can pass the chunk's end. The
                    // limits on q below allow for that.
                    ++q;
                } else {
                    if (q >= text.size() || code(text[q]) != c) {
                        ok = false;
                        break;
                    }
                    ++q;
                }
            }
            if (!ok) {
                pos = at + 1;
                continue;
            }
            if (tail.empty()) {
                endExcl = std::min(q, text.size());
            } else {
                const size_t e = text.find(tail, std::min(q, text.size()));
                if (e == TView<CharT>::npos) break;
                endExcl = e + 1;
            }
        }
        const size_t stop = std::max(endExcl, at + 1);
        // The first character carries the marker's number and the rest plain kTextMarker, so two
        // adjacent markers can be told apart. A two-character head at 5, digits at 7 to 9 and a
        // one-character tail at 10 give the number at 5, plain marks at 6 to 10, and a new search
        // from 11.
        kinds[at] = static_cast<uint16_t>(kTextMarker + kFirstTextMarker + m);
        for (size_t i = at + 1; i < stop; ++i) kinds[i] = kTextMarker;
        ++marks;
        pos = stop;
    }
    return marks;
}

// Runs the eight marker records in order, keeps a count for each and returns their sum. The counts
// are reset before the length check, so an empty chunk does not leave the previous chunk's numbers
// behind.
template <typename CharT>
int32_t TTextTagHandler::CheckBufferForTextMarkerTags(CharT* fStartOfText, uint16_t* p,
                                                      int32_t n_characters,
                                                      int32_t tag_clearing_max) {
    std::array<int32_t, 8>& counts = *markerCounts();
    counts.fill(0);
    if (n_characters <= 0) return 0;
    int32_t total = 0;
    for (int32_t m = 0; m < 8; ++m) {
        const TextMarkerTagrec& r = ArrayOfTextMarkers[static_cast<size_t>(m)];
        if (r.auto_process) {
            // This is the same numbering that markTextMarker adds to kTextMarker. Other automatic
            // records are passed over here.
            if (m + kFirstTextMarker == 15) {
                counts[1] = AutoMarkSentenceEnds(fStartOfText, p, n_characters, tag_clearing_max);
                total += counts[1];
            }
            continue;
        }
        if (r.tag_comparison_length <= 0) continue;
        if (Vm_log::global_keeping_log) {
            Vm_log::AddToLog((sizeof(CharT) == 2 ? "Unicode: " : "") + shown(r.tag));
        }
        counts[static_cast<size_t>(m)] = markTextMarker(m, fStartOfText, p, n_characters);
        total += counts[static_cast<size_t>(m)];
    }
    return total;
}

// The template bodies live in this source file, so other units can link only to the instantiations
// listed here. markTextMarker needs no entry because CheckBufferForTextMarkerTags instantiates it.
#define PROMINOR_MARKUP_FOR(CharT)                                                            \
    template int32_t TTextTagHandler::CheckBufferForTagFileMarkup<CharT>(                     \
        TTagHandleOperation, bool, bool, CharT*, uint16_t*, int32_t, int32_t, int32_t);       \
    template int32_t TTextTagHandler::CheckBufferForTranslationTags<CharT>(CharT*, uint16_t*, \
                                                                           int32_t);          \
    template int32_t TTextTagHandler::CheckBufferForTextMarkerTags<CharT>(CharT*, uint16_t*,  \
                                                                          int32_t, int32_t);

PROMINOR_MARKUP_FOR(char)
PROMINOR_MARKUP_FOR(char16_t)
