/*
 * Turns user text files into items and turns text into forms fit for HTML, XML and Excel exports.
 * File loading runs from the path to a memory stream, then decodes the bytes to UTF-16 and cuts
 * them into items, which go one by one to the reader's virtual AddIfFormatOK. The export functions
 * keep no state between calls: the string ones build a new string from their input, XML text being
 * filtered before it goes through the HTML escaping, and the Excel ones fill a request and pass it
 * to the writer.
 */
#include "foundation/text_reading/text_helpers.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "foundation/text_reading/ansi_text.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {

// Wide files also split at parentheses and at character 11, which 8-bit files keep inside an item.
// The line versions below differ only in leaving out the comma, so that a comment can run across
// commas.
bool endsWideItem(char16_t c) {
    return c == 0 || (c >= 10 && c <= 13) || c == u'(' || c == u')' || c == u',';
}
bool endsNarrowItem(char16_t c) { return c == 0 || c == 10 || c == 12 || c == 13 || c == u','; }
bool endsWideLine(char16_t c) { return c == 0 || (c >= 10 && c <= 13) || c == u'(' || c == u')'; }
bool endsNarrowLine(char16_t c) { return c == 0 || c == 10 || c == 12 || c == 13; }

// Cuts the text into items as the reader's file kind (wide or 8-bit) has it.
void splitItems(std::u16string_view t, bool wide, TSimpleUserTextFileReader& reader) {
    const size_t n = t.size();
    size_t i = 0;
    while (i < n) {
        const size_t start = i;
        while (i < n && !(wide ? endsWideItem(t[i]) : endsNarrowItem(t[i]))) ++i;
        // Items are trimmed before the tests, so blank ones vanish and an indented ';' still
        // starts a comment. A ';' further inside an item is ordinary text.
        const std::u16string item = Trimmed(t.substr(start, i - start));
        if (!item.empty()) {
            // The scan has stopped at the first separator, perhaps a comma; going on to the line
            // end drops the rest of the comment. For ";note, more" nothing is handed over, not
            // even "more".
            if (item[0] == u';') {
                while (i < n && !(wide ? endsWideLine(t[i]) : endsNarrowLine(t[i]))) ++i;
            } else {
                reader.AddIfFormatOK(item);
            }
        }
        // Steps over the separator, taking CR LF as one.
        if (i < n) i += (t[i] == 13 && i + 1 < n && t[i + 1] == 10) ? 2 : 1;
    }
}

void appendNumericEntity(std::u16string& out, unsigned code) {
    out += u"&#";
    out += Utf8ToU16(std::to_string(code));
    out += u';';
}

// These are the XML name start characters except the colon, which XML reserves for namespace
// prefixes.
bool isNameStartChar(char32_t c) {
    return (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0xEFFFF);
}

// Digits, '-', '.' and combining marks are legal inside a name but not as its first character.
bool isNameChar(char32_t c) {
    return isNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

}  // namespace

bool TSimpleUserTextFileReader::LoadedFromFile(const std::string& filename) {
    std::error_code ec;
    // The error_code overload reports a bad path as false instead of throwing.
    if (filename.empty() || !std::filesystem::is_regular_file(filename, ec)) return false;
    try {
        TVMMemoryStream s(ReadWholeFile(filename));
        return LoadedFromStream(s);
    } catch (const EStreamError&) {
        return false;
    }
}

bool TSimpleUserTextFileReader::LoadedFromStream(TVMStream& Stream) {
    try {
        // At least two bytes are needed, which also makes the look at b[0] and b[1] below valid.
        if (Stream.Remaining() < 2) return false;
        const std::vector<uint8_t> b = Stream.ReadBytes(static_cast<size_t>(Stream.Remaining()));
        if ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)) {
            const bool swapped = b[0] == 0xFE;
            std::u16string t;
            t.reserve(b.size() / 2);
            // Starts behind the byte order mark and ignores an odd last byte. After FF FE the
            // bytes 41 00 give 0x0041; after FE FF it is 00 41 that does.
            for (size_t i = 2; i + 1 < b.size(); i += 2) {
                t.push_back(swapped ? static_cast<char16_t>((b[i] << 8) | b[i + 1])
                                    : static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
            }
            splitItems(t, true, *this);
        } else {
            std::string_view bytes(reinterpret_cast<const char*>(b.data()), b.size());
            // Without this the UTF-8 mark would become part of the first item.
            if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
            const std::u16string t = Ansi_text::Utf8OrCodePage(bytes, 1252);
            splitItems(t, false, *this);
        }
        return true;
    } catch (const std::exception&) {
        // Exceptions from AddIfFormatOK that derive from std::exception end up here too, and items
        // handed over before the failure stay handed over.
        throw std::runtime_error("TSimpleUserTextFileReader.LoadedFromStream");
    }
}

namespace Text_helpers {

// Each input character is looked at once, so the '&' of an entity just written isn't escaped
// again. U+00E9 becomes "&#233;", and characters above 255 pass unchanged.
std::u16string HTMLEscaped(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
            case u'"':
                out += u"&quot;";
                break;
            case u'&':
                out += u"&amp;";
                break;
            case u'<':
                out += u"&lt;";
                break;
            case u'>':
                out += u"&gt;";
                break;
            default:
                if (c == u'\\' || (c >= 160 && c <= 255)) {
                    appendNumericEntity(out, c);
                } else {
                    out.push_back(c);
                }
        }
    }
    return out;
}

std::u16string TagsAsColouredHTML(const std::u16string& text, uint32_t colour) {
    static const char kHex[] = "0123456789ABCDEF";
    // Swaps the red and blue bytes and drops the top byte: 0x00123456 becomes 0x563412, written
    // "563412".
    const uint32_t rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    std::u16string hex;
    for (int shift = 20; shift >= 0; shift -= 4) {
        hex.push_back(static_cast<char16_t>(kHex[(rgb >> shift) & 0xF]));
    }
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find(u'<', i);
        const size_t close = open == std::u16string::npos ? open : text.find(u'>', open + 1);
        // Without a complete tag ahead, the rest is copied as it stands and the loop ends.
        if (close == std::u16string::npos) {
            out.append(text, i, std::u16string::npos);
            break;
        }
        out.append(text, i, open - i);
        out += u"<font color = \"#" + hex + u"\">&lt;";
        out.append(text, open + 1, close - open - 1);
        out += u"&gt;</font>";
        i = close + 1;
    }
    return out;
}

// With n = 2, "Price (%)" gives "Col_2_Price_Percent": the blank adds one underscore, the '(' adds
// no second one, '%' is spelled out, and the final ')' adds nothing.
std::u16string XMLNameFromHeading(const std::u16string& heading, int32_t n) {
    std::u16string name = n >= 1 ? Utf8ToU16("Col_" + std::to_string(n) + "_") : std::u16string();
    // Keeps separators from starting or ending the name, or from doubling an underscore.
    auto underscore = [&name](bool last) {
        if (!last && !name.empty() && name.back() != u'_') name.push_back(u'_');
    };
    for (size_t i = 0; i < heading.size(); ++i) {
        const char16_t c = heading[i];
        const bool last = i + 1 == heading.size();
        switch (c) {
            case u' ':
            case u'"':
            case u'&':
            case u'\'':
            // The full stop is a legal name character but is treated as a separator here, because
            // this switch runs before isNameChar.
            case u'.':
            case u':':
            case u'<':
            case u'>':
                underscore(last);
                continue;
            case u'#':
                name += u"Num";
                continue;
            case u'%':
                name += u"Percent";
                continue;
            default:
                break;
        }
        // A surrogate pair is judged as one code point and kept or replaced whole; the extra ++i
        // below steps over its second half.
        if (IsHighSurrogate(c) && !last && IsLowSurrogate(heading[i + 1])) {
            const char32_t cp = CodePointOfSurrogates(c, heading[i + 1]);
            if (isNameChar(cp)) {
                name.push_back(c);
                name.push_back(heading[i + 1]);
            } else {
                underscore(i + 2 == heading.size());
            }
            ++i;
            continue;
        }
        if (isNameChar(c) && !IsHighSurrogate(c) && !IsLowSurrogate(c)) {
            name.push_back(c);
        } else {
            underscore(last);
        }
    }
    char32_t first = name.empty() ? 0 : name[0];
    if (!name.empty() && IsHighSurrogate(name[0]) && name.size() > 1) {
        first = CodePointOfSurrogates(name[0], name[1]);
    }
    // A name that can't start as it is gets an underscore in front: "2nd" becomes "_2nd", and an
    // empty name becomes "_".
    if (!isNameStartChar(first)) name.insert(name.begin(), u'_');
    return name;
}

std::u16string XMLTextEscaped(const std::u16string& text) {
    std::u16string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 32 && c != 9 && c != 10 && c != 13) continue;
        if (c == 0xFFFE || c == 0xFFFF) continue;
        if (IsHighSurrogate(c)) {
            // A valid pair is consumed here in one go, so a low surrogate reached on its own
            // further down is unpaired.
            if (i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
                kept.push_back(c);
                kept.push_back(text[++i]);
            }
            continue;
        }
        if (IsLowSurrogate(c)) continue;
        kept.push_back(c);
    }
    // The result is valid XML because HTMLEscaped writes only numeric references and names that
    // XML predefines; a name such as "&nbsp;" added there would break this.
    return HTMLEscaped(kept);
}

int32_t DefineExcelNumberFormat(IExcelFormatWriter& writer, const TExcelHeadingFormatData& heading,
                                const TExcelStyleColours& style) {
    TExcelFormatRequest r;
    // Text colour and background fall back to the style separately, and usesStyleColour reports
    // the text colour only.
    if (heading.textColourAccepted) {
        r.textColour = heading.textColour;
    } else {
        r.textColour = style.wordColour;
        r.usesStyleColour = true;
    }
    r.background = heading.backgroundAccepted ? heading.background : style.wordBackground;
    r.alignment = (heading.dataKind == 0 || heading.dataKind == 4 || heading.dataKind == 6) ? 1 : 2;
    r.formatText = u"#,##0";
    // Two decimals give "#,##0.00"; zero leaves out the point as well.
    if (heading.decimals > 0) r.formatText += u"." + std::u16string(heading.decimals, u'0');
    return writer.DefinedFormatNum0Based(r);
}

// Builds the same request as DefineExcelNumberFormat does for a right-aligned heading with two
// decimals and neither colour accepted.
int32_t DefineExcelTwoDecimalsFormat(IExcelFormatWriter& writer, const TExcelStyleColours& style) {
    TExcelFormatRequest r;
    r.formatText = u"#,##0.00";
    r.alignment = 2;
    r.usesStyleColour = true;
    r.textColour = style.wordColour;
    r.background = style.wordBackground;
    return writer.DefinedFormatNum0Based(r);
}

}  // namespace Text_helpers
