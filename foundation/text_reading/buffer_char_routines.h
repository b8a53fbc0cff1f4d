// Character passes the buffer processor runs over a chunk besides those of the tag
// engine: symbols kept inside words and numbers, capitals, curly apostrophes and
// the closing form of a tag. Each works in place on the text and its kind words
// (platform/text/char_kinds.h) for 8-bit text (char, in a code page) and UTF-16
// text (char16_t); the character type stands for the Unicode flag.
// REQUIRES: text and kinds hold n entries each.
#pragma once

#include <cstdint>
#include <string>

namespace Bare_assemb3 {

// The kind a kept symbol gets: a lower-case letter, so that the word goes on.
constexpr uint16_t kKeptInWordKind = 0x0302;
// The kind a mark inside a number gets: a digit.
constexpr uint16_t kKeptInNumberKind = 0x0204;

// With keepInnerMarks, a full stop, comma or colon (and the Arabic decimal and
// thousands marks) between two digits becomes part of the number ("3.14", "1,000").
template <typename CharT>
void HandleMiddleCharsInNumbers(bool keepInnerMarks, CharT* text, uint16_t* kinds, int32_t n);

// Each of the allowed symbols (8-bit text: bytes in the text's code page) between
// two letters or digits becomes part of the word; with atEnd also one after a
// letter or digit, with atStart one before. Tag and marker kinds are left alone.
template <typename CharT>
void HandleMiddleChars(CharT* text, uint16_t* kinds, const std::basic_string<CharT>& allowables,
                       int32_t n, bool atEnd, bool atStart);

// HandleMiddleChars, then the blanking of punctuation between two letters or digits
// (TTextBufferPasses::BlankOutMidWordPunctuation with 0x0010 and 0x0104), in one walk
// over the chunk: the text and kinds are those of the two passes run one after the other.
template <typename CharT>
void HandleMiddleCharsAndMidWordPunctuation(CharT* text, uint16_t* kinds,
                                            const std::basic_string<CharT>& allowables, int32_t n,
                                            bool atEnd, bool atStart);

}  // namespace Bare_assemb3

namespace Wdef {
// The allowed symbols with the straight and the curly apostrophe both in when
// either is: a text may write "don't" with U+0027 or U+2019.
std::u16string CheckForCurlyApostrophes(const std::u16string& allowables);
}  // namespace Wdef

namespace My_string_functions {

// Upper-cases the chunk in place, one character for one (Turkish and Azeri i
// become dotted capitals); the kinds of changed characters follow. 8-bit text is
// in codePage. Tag and marker kinds are kept.
void Capitalise(char16_t* text, uint16_t* kinds, int32_t n, int32_t lcid, int32_t codePage);
void Capitalise(char* text, uint16_t* kinds, int32_t n, int32_t lcid, int32_t codePage);

// The closing form of a tag: "<mwu>" gives "</mwu>"; a tag already closing, or
// shorter than 2 characters, is given back as it is.
std::u16string SameTagButSwitchedOff(const std::u16string& tag);

}  // namespace My_string_functions
