// The syntax of a user's tag file: decoding the file, cutting it into items and
// parsing one item as a tag to keep, a tag to exclude or a character entity.
//
// Items end at a character 0, 10 to 13 or U+2029; a comma ends an item only
// while the count of double-quote characters so far (over the whole file) is
// even. Items are trimmed; an item beginning with ";" is a comment to the end
// of its line. Keep lines take the options /colour="..." (or /color=),
// /description "...", /play media and /tagstring_only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/text_reading/tag_swap_lists.h"

namespace Tag_file_parser {

// The text of a user file: UTF-16 with a byte-order mark (either order) or without
// one (told by its zero bytes), UTF-8 (with or without its mark), otherwise 8-bit
// text in the code page.
std::u16string DecodeUserText(const std::vector<uint8_t>& bytes, int32_t codepage);

// Hands each item to onItem; `quotes` counts the double quotes seen.
void SplitUserTagText(const std::u16string& text, int32_t& quotes,
                      const std::function<void(const std::u16string&)>& onItem);

enum class TLineResult {
    Added,    // rec holds the tag
    Dropped,  // too short: left out without a word
    Bad,      // counted as a bad line
    NotATag,  // a keep line without angle brackets: bad, may be included on request
};

TLineResult ParseKeepLine(const std::u16string& line, const TTagStyleColours& style,
                          TStoredTagRec& rec);
TLineResult ParseExcludeLine(const std::u16string& line, TStoredTagRec& rec);
// Fills rec except short_C1; Bad for a line that goes to TryToFuss.
TLineResult ParseEntityLine(const std::u16string& line, TTranslateTagRec& rec);

// A colour name of a tag file (in upper case) as a colour 0x00BBGGRR.
std::optional<int32_t> ColourFromName(const std::u16string& upperName);

}  // namespace Tag_file_parser

namespace My_unicodenew {
bool IsHashOrBrace(char16_t c);
// A number as a user writes it: decimal, or hexadecimal after "x", "0x" or "$";
// a leading "-" gives a negative number; a closing "}" or ";" is passed over.
std::optional<int64_t> MyFormatValidNumberStr(const std::u16string& s);
}  // namespace My_unicodenew

namespace Colour_utils {
// A web colour name without blanks (any case; "GRAY" spellings) as 0x00BBGGRR.
std::optional<int32_t> NameToWebColour(const std::u16string& name);
}  // namespace Colour_utils
