// The in-place passes of the tag engine over one chunk of text and its kind words
// (platform/text/char_kinds.h): one kind word per character, same index. Every
// pass works for 8-bit text (char, compared by byte value) and UTF-16 text
// (char16_t) alike, walks the chunk once and allocates nothing.
//
// REQUIRES: the text and the kinds hold at least n_characters entries each.
// Kind tests look at the tag and marker bits (0x0800, 0x8000) first: a kind with
// 0x0800 set has no class bits (upper, lower, digit, letter ...).
#pragma once

#include <cstdint>

#include "platform/text/char_kinds.h"

struct TTextBufferPasses {
    // Marks the automatic sentence ends (kind 0x880F); answers how many.
    template <typename CharT>
    static int32_t AutoMarkSentenceEnds(CharT* fStartOfText, uint16_t* p, int32_t n_characters,
                                        int32_t tag_clearing_max);
    // The index of the next automatic sentence end at or after `from`, or -1.
    template <typename CharT>
    static int32_t NextAutoFoundSentenceEnd(const CharT* fStartOfText, const uint16_t* p,
                                            int32_t from, int32_t n_characters,
                                            int32_t tag_clearing_max);
    // Blanks (in the text only) each character with an `unwanted` kind bit between
    // two characters with a `surrounded` bit. Called with 0x0010 and 0x0104.
    template <typename CharT>
    static void BlankOutMidWordPunctuation(CharT* fStartOfText, const uint16_t* p,
                                           uint16_t unwanted, uint16_t surrounded,
                                           int32_t n_characters);
    // Blanks (in the text only) every run of characters with an `unwanted` bit.
    template <typename CharT>
    static void BlankOutUnwantedsTest(CharT* fStartOfText, const uint16_t* p, uint16_t unwanted,
                                      int32_t n_characters);
    // Finds tags from switch_on to switch_off of at most aTag_clearingLimit
    // characters; their kinds become ignored (0x0800). Marking puts U+0019 and
    // U+0018 in place of the delimiters, blanking blanks the whole tag. Answer: tags found.
    template <typename CharT>
    static int32_t MarkUnwantedTags(char16_t switch_on, char16_t switch_off, CharT* fStartOfText,
                                    uint16_t* p, int32_t n_characters, int32_t aTag_clearingLimit);
    template <typename CharT>
    static int32_t BlankUnwantedTags(char16_t switch_on, char16_t switch_off, CharT* fStartOfText,
                                     uint16_t* p, int32_t n_characters, int32_t aTag_clearingLimit);
    // Sets the kinds of every stretch holding a digit to 0; answers how many.
    static int32_t RemoveNumbers(uint16_t* p, int32_t n_characters);
    // Removes every character whose kind equals `unwanted`, moving the kinds with
    // the text; the freed tail of both is zeroed. Answers the new count.
    template <typename CharT>
    static int32_t ShrinkOutUnwanteds(CharT* fStartOfText, uint16_t* p, uint16_t unwanted,
                                      int32_t n_characters);
};

namespace Text_buffer_passes {
// The class bits of a kind, none for a tag or marker kind.
constexpr uint16_t ClassBits(uint16_t kind) {
    return (kind & Char_kinds::kIgnored) ? 0 : (kind & Char_kinds::kClassBits);
}
// A character that ends a sentence: full stops, question and exclamation marks.
bool IsSentenceEnder(char16_t c);
bool IsFullStop(char16_t c);
}  // namespace Text_buffer_passes
