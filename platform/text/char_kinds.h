// The 16-bit kind word kept for every character of a text chunk: character-type
// bits of class 1 plus the tag engine's marks.
#pragma once

#include <cstdint>

namespace Char_kinds {
constexpr uint16_t kUpper = 0x0001;
constexpr uint16_t kLower = 0x0002;
constexpr uint16_t kDigit = 0x0004;
constexpr uint16_t kSpace = 0x0008;
constexpr uint16_t kPunct = 0x0010;
constexpr uint16_t kControl = 0x0020;
constexpr uint16_t kBlank = 0x0040;
constexpr uint16_t kHexDigit = 0x0080;
constexpr uint16_t kAlpha = 0x0100;  // letter
constexpr uint16_t kDefined = 0x0200;
constexpr uint16_t kClassBits = 0x03FF;

// Tag-engine marks. 0x0800 alone: ignored; 0x0800 + n: a character of kept
// tag-file tag n; 0x8800: inside a text marker; 0x8800 + m: the first character
// of text marker m (14 to 21); 0x880F: a sentence end. 0: not looked at.
constexpr uint16_t kIgnored = 0x0800;
constexpr uint16_t kMarkerBit = 0x8000;      // set in every text-marker kind
constexpr uint16_t kTagNumberBits = 0x07FF;  // the tag number below kIgnored
constexpr uint16_t kTextMarker = 0x8800;
constexpr uint16_t kSentenceEnd = 0x880F;
constexpr uint16_t kNotLookedAt = 0;

constexpr bool IsTagOrMarker(uint16_t kind) { return (kind & kIgnored) != 0; }
constexpr bool IsMarker(uint16_t kind) { return (kind & kTextMarker) == kTextMarker; }
}  // namespace Char_kinds
