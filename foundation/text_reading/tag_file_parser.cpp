/*
 * Turns the bytes of a user's tag file into text, cuts the text into items and parses an item into
 * a tag or entity record. Bytes pass through DecodeUserText, and SplitUserTagText hands each item
 * of a text to a callback; which of the three line parsers an item goes to is the caller's choice.
 * Colour values in a line run through applyColours and ColourFromName to a sorted table of web
 * colours, and numbers through MyFormatValidNumberStr. Nothing is kept between calls here: results
 * go into the caller's record, and the running count of quotes belongs to the caller.
 */
#include "foundation/text_reading/tag_file_parser.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "foundation/text_reading/ansi_text.h"
#include "platform/text/utf.h"

namespace {

// U+2028 is missing on purpose of the test below: it ends a comment line but does not split an
// item.
bool endsItem(char16_t c) { return c == 0 || (c >= 10 && c <= 13) || c == 0x2029; }
bool endsCommentLine(char16_t c) {
    return c == 0 || (c >= 10 && c <= 13) || c == 0x2028 || c == 0x2029;
}

// Changes a to z only, so the result does not depend on the locale and accented letters stay as
// they are.
std::u16string upperAscii(std::u16string s) {
    for (char16_t& c : s) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return s;
}

std::u16string withoutBlanks(const std::u16string& s) {
    std::u16string out;
    for (char16_t c : s) {
        if (c != u' ') out.push_back(c);
    }
    return out;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void replaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to) {
    for (size_t p = s.find(from); p != std::u16string::npos; p = s.find(from, p + to.size())) {
        s.replace(p, from.size(), to);
    }
}

// Unclosed means that the key was found without a closing quote; the line and the value are then
// unchanged.
enum class TOption { Absent, Found, Unclosed };

// Finds `key` (which ends with a double quote) and takes the value up to the next
// double quote, removing both from the line.
TOption takeQuotedOption(std::u16string& line, std::u16string_view key, std::u16string& value) {
    const size_t at = line.find(key);
    if (at == std::u16string::npos) return TOption::Absent;
    const size_t from = at + key.size();
    const size_t close = line.find(u'"', from);
    if (close == std::u16string::npos) return TOption::Unclosed;
    value = line.substr(from, close - from);
    // Removes everything from the key to the closing quote, so what is left after all options are
    // taken is the tag itself.
    line.erase(at, close + 1 - at);
    return TOption::Found;
}

bool takeFlagOption(std::u16string& line, std::u16string_view key) {
    const size_t at = line.find(key);
    if (at == std::u16string::npos) return false;
    line.erase(at, key.size());
    return true;
}

// Sets the colours of rec from a value such as "RED ON YELLOW", which must be in upper case
// already. The " ON " at 3 gives "RED" before it and "YELLOW" from 7 onwards. A name that is not
// known leaves the colour rec already had.
void applyColours(const std::u16string& upperValue, const TTagStyleColours& style,
                  TStoredTagRec& rec) {
    // The blanks are part of the search, so the "ON" inside "CRIMSON" does not split the name.
    const size_t on = upperValue.find(u" ON ");
    std::u16string fore = upperValue;
    std::u16string back;
    if (on != std::u16string::npos) {
        fore = upperValue.substr(0, on);
        back = upperValue.substr(on + 4);
    }
    if (auto c = Tag_file_parser::ColourFromName(Trimmed(fore))) {
        rec.foreground_colour = *c;
    }
    if (on == std::u16string::npos) {
        // With no " ON " the background is the style's general one, not the tag background that
        // ParseKeepLine set before.
        rec.background_colour = style.background;
    } else if (auto c = Tag_file_parser::ColourFromName(Trimmed(back))) {
        rec.background_colour = *c;
    }
    // Text in the colour of its own background could not be read, so "RED ON RED" becomes black on
    // white.
    if (rec.foreground_colour == rec.background_colour) {
        rec.foreground_colour = 0x000000;
        rec.background_colour = 0xFFFFFF;
    }
}

// Names are in upper case without blanks and with GRAY, never GREY, because NameToWebColour brings
// its key into that form. The table has to stay in order of name, as it is searched by halving.
struct TNamedColour {
    const char* name;
    uint32_t rgb;
};

// Web colour names (as 0xRRGGBB), sorted by name.
constexpr TNamedColour kWebColours[] = {
    {"ALICEBLUE", 0xF0F8FF},
    {"ANTIQUEWHITE", 0xFAEBD7},
    {"AQUA", 0x00FFFF},
    {"AQUAMARINE", 0x7FFFD4},
    {"AZURE", 0xF0FFFF},
    {"BEIGE", 0xF5F5DC},
    {"BISQUE", 0xFFE4C4},
    {"BLACK", 0x000000},
    {"BLANCHEDALMOND", 0xFFEBCD},
    {"BLUE", 0x0000FF},
    {"BLUEVIOLET", 0x8A2BE2},
    {"BROWN", 0xA52A2A},
    {"BURLYWOOD", 0xDEB887},
    {"CADETBLUE", 0x5F9EA0},
    {"CHARTREUSE", 0x7FFF00},
    {"CHOCOLATE", 0xD2691E},
    {"CORAL", 0xFF7F50},
    {"CORNFLOWERBLUE", 0x6495ED},
    {"CORNSILK", 0xFFF8DC},
    {"CRIMSON", 0xDC143C},
    {"CYAN", 0x00FFFF},
    {"DARKBLUE", 0x00008B},
    {"DARKCYAN", 0x008B8B},
    {"DARKGOLDENROD", 0xB8860B},
    {"DARKGRAY", 0xA9A9A9},
    {"DARKGREEN", 0x006400},
    {"DARKKHAKI", 0xBDB76B},
    {"DARKMAGENTA", 0x8B008B},
    {"DARKOLIVEGREEN", 0x556B2F},
    {"DARKORANGE", 0xFF8C00},
    {"DARKORCHID", 0x9932CC},
    {"DARKRED", 0x8B0000},
    {"DARKSALMON", 0xE9967A},
    {"DARKSEAGREEN", 0x8FBC8F},
    {"DARKSLATEBLUE", 0x483D8B},
    {"DARKSLATEGRAY", 0x2F4F4F},
    {"DARKTURQUOISE", 0x00CED1},
    {"DARKVIOLET", 0x9400D3},
    {"DEEPPINK", 0xFF1493},
    {"DEEPSKYBLUE", 0x00BFFF},
    {"DIMGRAY", 0x696969},
    {"DODGERBLUE", 0x1E90FF},
    {"FIREBRICK", 0xB22222},
    {"FLORALWHITE", 0xFFFAF0},
    {"FORESTGREEN", 0x228B22},
    {"FUCHSIA", 0xFF00FF},
    {"GAINSBORO", 0xDCDCDC},
    {"GHOSTWHITE", 0xF8F8FF},
    {"GOLD", 0xFFD700},
    {"GOLDENROD", 0xDAA520},
    {"GRAY", 0x808080},
    {"GREEN", 0x008000},
    {"GREENYELLOW", 0xADFF2F},
    {"HONEYDEW", 0xF0FFF0},
    {"HOTPINK", 0xFF69B4},
    {"INDIANRED", 0xCD5C5C},
    {"INDIGO", 0x4B0082},
    {"IVORY", 0xFFFFF0},
    {"KHAKI", 0xF0E68C},
    {"LAVENDER", 0xE6E6FA},
    {"LAVENDERBLUSH", 0xFFF0F5},
    {"LAWNGREEN", 0x7CFC00},
    {"LEMONCHIFFON", 0xFFFACD},
    {"LIGHTBLUE", 0xADD8E6},
    {"LIGHTCORAL", 0xF08080},
    {"LIGHTCYAN", 0xE0FFFF},
    {"LIGHTGOLDENRODYELLOW", 0xFAFAD2},
    {"LIGHTGRAY", 0xD3D3D3},
    {"LIGHTGREEN", 0x90EE90},
    {"LIGHTPINK", 0xFFB6C1},
    {"LIGHTSALMON", 0xFFA07A},
    {"LIGHTSEAGREEN", 0x20B2AA},
    {"LIGHTSKYBLUE", 0x87CEFA},
    {"LIGHTSLATEGRAY", 0x778899},
    {"LIGHTSTEELBLUE", 0xB0C4DE},
    {"LIGHTYELLOW", 0xFFFFE0},
    {"LIME", 0x00FF00},
    {"LIMEGREEN", 0x32CD32},
    {"LINEN", 0xFAF0E6},
    {"MAGENTA", 0xFF00FF},
    {"MAROON", 0x800000},
    {"MEDIUMAQUAMARINE", 0x66CDAA},
    {"MEDIUMBLUE", 0x0000CD},
    {"MEDIUMGRAY", 0xA0A0A4},
    {"MEDIUMORCHID", 0xBA55D3},
    {"MEDIUMPURPLE", 0x9370DB},
    {"MEDIUMSEAGREEN", 0x3CB371},
    {"MEDIUMSLATEBLUE", 0x7B68EE},
    {"MEDIUMSPRINGGREEN", 0x00FA9A},
    {"MEDIUMTURQUOISE", 0x48D1CC},
    {"MEDIUMVIOLETRED", 0xC71585},
    {"MIDNIGHTBLUE", 0x191970},
    {"MINTCREAM", 0xF5FFFA},
    {"MISTYROSE", 0xFFE4E1},
    {"MOCCASIN", 0xFFE4B5},
    {"NAVAJOWHITE", 0xFFDEAD},
    {"NAVY", 0x000080},
    {"OLDLACE", 0xFDF5E6},
    {"OLIVE", 0x808000},
    {"OLIVEDRAB", 0x6B8E23},
    {"ORANGE", 0xFFA500},
    {"ORANGERED", 0xFF4500},
    {"ORCHID", 0xDA70D6},
    {"PALEGOLDENROD", 0xEEE8AA},
    {"PALEGREEN", 0x98FB98},
    {"PALETURQUOISE", 0xAFEEEE},
    {"PALEVIOLETRED", 0xDB7093},
    {"PAPAYAWHIP", 0xFFEFD5},
    {"PEACHPUFF", 0xFFDAB9},
    {"PERU", 0xCD853F},
    {"PINK", 0xFFC0CB},
    {"PLUM", 0xDDA0DD},
    {"POWDERBLUE", 0xB0E0E6},
    {"PURPLE", 0x800080},
    {"REBECCAPURPLE", 0x663399},
    {"RED", 0xFF0000},
    {"ROSYBROWN", 0xBC8F8F},
    {"ROYALBLUE", 0x4169E1},
    {"SADDLEBROWN", 0x8B4513},
    {"SALMON", 0xFA8072},
    {"SANDYBROWN", 0xF4A460},
    {"SEAGREEN", 0x2E8B57},
    {"SEASHELL", 0xFFF5EE},
    {"SIENNA", 0xA0522D},
    {"SILVER", 0xC0C0C0},
    {"SKYBLUE", 0x87CEEB},
    {"SLATEBLUE", 0x6A5ACD},
    {"SLATEGRAY", 0x708090},
    {"SNOW", 0xFFFAFA},
    {"SPRINGGREEN", 0x00FF7F},
    {"STEELBLUE", 0x4682B4},
    {"TAN", 0xD2B48C},
    {"TEAL", 0x008080},
    {"THISTLE", 0xD8BFD8},
    {"TOMATO", 0xFF6347},
    {"TURQUOISE", 0x40E0D0},
    {"VIOLET", 0xEE82EE},
    {"WHEAT", 0xF5DEB3},
    {"WHITE", 0xFFFFFF},
    {"WHITESMOKE", 0xF5F5F5},
    {"YELLOW", 0xFFFF00},
    {"YELLOWGREEN", 0x9ACD32},
};

}  // namespace

namespace Tag_file_parser {

// Chooses the encoding by the first bytes: a UTF-16 mark of either byte order, then a UTF-8 mark,
// and only without any mark does the code page come into play. The mark is not part of the result.
std::u16string DecodeUserText(const std::vector<uint8_t>& bytes, int32_t codepage) {
    const size_t n = bytes.size();
    if (n >= 2 &&
        ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        const bool bigEndian = bytes[0] == 0xFE;
        std::u16string out;
        out.reserve((n - 2) / 2);
        // Units are read in pairs of bytes from behind the mark, and a single byte left at the end
        // is ignored. FF FE 41 00 and FE FF 00 41 both give "A".
        for (size_t i = 2; i + 1 < n; i += 2) {
            out.push_back(bigEndian ? static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1])
                                    : static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
        }
        return out;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), n);
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") return Utf8ToU16(text.substr(3));
    return Ansi_text::Utf8OrCodePage(text, codepage);
}

// Items end at a line end, at a zero, or at a comma outside quotes. The count of quotes is not
// reset here, so a quote left open in one item still holds back commas in the next, and across
// calls when the caller passes the same variable.
void SplitUserTagText(const std::u16string& text, int32_t& quotes,
                      const std::function<void(const std::u16string&)>& onItem) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const size_t start = i;
        for (; i < n; ++i) {
            const char16_t c = text[i];
            if (endsItem(c)) break;
            if (c == u'"') {
                ++quotes;
            } else if (c == u',' && quotes % 2 == 0) {
                break;
            }
        }
        const std::u16string item = Trimmed(text.substr(start, i - start));
        // Blank lines and doubled commas end up here as empty items and are passed over.
        if (!item.empty()) {
            if (item[0] == u';') {
                while (i < n && !endsCommentLine(text[i])) ++i;
            } else {
                onItem(item);
            }
        }
        // Steps over the one character that ended the item or comment, taking a carriage return
        // and line feed together.
        if (i < n) i += (text[i] == 13 && i + 1 < n && text[i + 1] == 10) ? 2 : 1;
    }
}

// Takes the options out of the line one by one and treats what is left as the tag: <p>
// /colour="red" /play media leaves <p>. The options can stand in any order, but their keys are
// matched in lower case and with the blank before them. rec is reset first, so after Bad it holds
// only what was set up to that point.
TLineResult ParseKeepLine(const std::u16string& line, const TTagStyleColours& style,
                          TStoredTagRec& rec) {
    rec = TStoredTagRec{};
    rec.tag_type = unique_tag;
    rec.partner = -1;
    rec.foreground_colour = style.tagText;
    rec.background_colour = style.tagBackground;
    std::u16string s = line;
    std::u16string value;
    // Both spellings are tried, "color" second, so when a line has both, that one is applied last.
    for (std::u16string_view key :
         {std::u16string_view(u" /colour=\""), std::u16string_view(u" /color=\"")}) {
        const TOption o = takeQuotedOption(s, key, value);
        if (o == TOption::Unclosed) return TLineResult::Bad;
        // In upper case because the " ON " search and the colour names expect it.
        if (o == TOption::Found) applyColours(upperAscii(value), style, rec);
    }
    const TOption d = takeQuotedOption(s, u" /description \"", value);
    if (d == TOption::Unclosed) return TLineResult::Bad;
    if (d == TOption::Found) rec.description = value;
    if (takeFlagOption(s, u" /play media")) rec.isMediaTag = true;
    if (takeFlagOption(s, u" /tagstring_only")) rec.added.isTagForTagStringOnlyDisplay = 1;
    s = Trimmed(s);
    rec.tag = s;
    // The shortest tag is of the form <x>, so shorter remains, the empty one included, are
    // Dropped. Longer text without the angle brackets is NotATag, and rec.tag holds the text in
    // either case.
    if (s.size() < 3) return TLineResult::Dropped;
    return (s.front() == u'<' && s.back() == u'>') ? TLineResult::Added : TLineResult::NotATag;
}

// Parses a line that names a stretch by its start and end tag, such as <a> </a>, kept together as
// one text in rec.tag. Unlike ParseKeepLine it takes no colours and does not test for angle
// brackets.
TLineResult ParseExcludeLine(const std::u16string& line, TStoredTagRec& rec) {
    rec = TStoredTagRec{};
    rec.tag_type = on_middle_and_off_again_tag;
    rec.partner = -1;
    if (line.find(u'/') == std::u16string::npos) return TLineResult::Bad;
    std::u16string s = line;
    std::u16string value;
    const TOption d = takeQuotedOption(s, u" /description \"", value);
    if (d == TOption::Unclosed) return TLineResult::Bad;
    if (d == TOption::Found) rec.description = value;
    rec.tag = Trimmed(s);
    return TLineResult::Added;
}

// Splits at the first blank: the long form stands before it, the short form is the single
// character after it. "&eacute; #233", "&eacute; #xE9" and "&eacute; {233}" all give character
// 233. On Bad, rec is left at its defaults.
TLineResult ParseEntityLine(const std::u16string& line, TTranslateTagRec& rec) {
    rec = TTranslateTagRec{};
    const size_t blank = line.find(u' ');
    if (blank == std::u16string::npos || blank + 1 >= line.size()) return TLineResult::Bad;
    // Only this one character counts, so a second blank in a row would itself become the short
    // form.
    const char16_t c = line[blank + 1];
    if (My_unicodenew::IsHashOrBrace(c)) {
        if (blank == 0) return TLineResult::Bad;
        const auto v = My_unicodenew::MyFormatValidNumberStr(line.substr(blank + 2));
        // The short form is one UTF-16 unit, so a number above 0xFFFF has no place in it.
        if (!v || *v < 0 || *v > 0xFFFF) return TLineResult::Bad;
        rec.short_form = static_cast<char16_t>(*v);
    } else {
        rec.short_form = c;
    }
    rec.long_form = line.substr(0, blank);
    return TLineResult::Added;
}

// Maps a few names the web table does not have to ones it does, then looks the result up. The name
// must come in upper case, since the comparisons here are exact.
std::optional<int32_t> ColourFromName(const std::u16string& upperName) {
    std::u16string name = upperName;
    if (name == u"CREAM") {
        name = u"IVORY";
    } else if (name == u"DOLLAR GREEN") {
        // Returned as it is, past the table; red and blue are equal here (0xC0), so the byte order
        // makes no difference.
        return 0xC0DCC0;
    } else if (name == u"GREY-GREEN") {
        name = u"DARKSEAGREEN";
    } else if (name == u"LIGHT PURPLE") {
        name = u"ORCHID";
    } else if (name == u"GREY" || name == u"DARK GREY" || name == u"MEDIUM GREY") {
        name = withoutBlanks(name);
        // "DARK GREY" becomes "DARKGRAY" and "MEDIUM GREY" becomes "MEDIUMGRAY", the spellings in
        // the table.
        replaceAll(name, u"GREY", u"GRAY");
    } else {
        name = withoutBlanks(name);
    }
    return Colour_utils::NameToWebColour(name);
}

}  // namespace Tag_file_parser

namespace My_unicodenew {

bool IsHashOrBrace(char16_t c) { return c == u'#' || c == u'{' || c == u'}'; }

// Reads a whole number, in base 16 after "0x", "x" or "$" and otherwise in base 10; "-0x1F" gives
// -31. Closing braces and semicolons at the end are dropped first, so "233};" is 233. Any other
// stray character makes the whole text invalid.
std::optional<int64_t> MyFormatValidNumberStr(const std::u16string& text) {
    std::u16string s = Trimmed(text);
    while (!s.empty() && (s.back() == u'}' || s.back() == u';')) s.pop_back();
    bool negative = false;
    size_t i = 0;
    if (i < s.size() && s[i] == u'-') {
        negative = true;
        ++i;
    }
    int base = 10;
    if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    } else if (i < s.size() && (s[i] == u'x' || s[i] == u'X' || s[i] == u'$')) {
        base = 16;
        ++i;
    }
    // Catches an empty text as well as a sign or prefix with no digits after it.
    if (i >= s.size()) return std::nullopt;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i];
        int d;
        if (c >= u'0' && c <= u'9') {
            d = c - u'0';
        } else if (base == 16 && c >= u'a' && c <= u'f') {
            d = c - u'a' + 10;
        } else if (base == 16 && c >= u'A' && c <= u'F') {
            d = c - u'A' + 10;
        } else {
            return std::nullopt;
        }
        v = v * base + d;
        // Tested after each digit, so v cannot overflow its 64 bits however long the text is. The
        // range is the same on both sides of zero: -2147483647 to 2147483647.
        if (v > 0x7FFFFFFF) return std::nullopt;
    }
    return negative ? -v : v;
}

}  // namespace My_unicodenew

namespace Colour_utils {

std::optional<int32_t> NameToWebColour(const std::u16string& name) {
    // Case, blanks and the spelling of grey do not matter: "Dark Grey" is looked up as "DARKGRAY".
    std::u16string key = upperAscii(withoutBlanks(name));
    replaceAll(key, u"GREY", u"GRAY");
    const std::string k = U16ToUtf8(key);
    const auto* end = std::end(kWebColours);
    const auto* it =
        std::lower_bound(std::begin(kWebColours), end, k,
                         [](const TNamedColour& c, const std::string& s) { return s > c.name; });
    // The search gives the first name not below the key, which for an unknown name is just its
    // neighbour, so equality has to be tested.
    if (it == end || k != it->name) return std::nullopt;
    const uint32_t r = (it->rgb >> 16) & 0xFF, g = (it->rgb >> 8) & 0xFF, b = it->rgb & 0xFF;
    // The table has red in the high byte and the result has it in the low one: SALMON, 0xFA8072,
    // comes out as 0x7280FA.
    return static_cast<int32_t>((b << 16) | (g << 8) | r);
}

}  // namespace Colour_utils
