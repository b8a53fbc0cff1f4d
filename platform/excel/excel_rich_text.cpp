/*
 * Reads marked-up text into runs of one look each, and gives the colour digits for writing such
 * markup. RunsFromHtml walks the text once, gathering plain characters and decoded entities until
 * a tag comes; the parse state then stores them under the look in force and applies the tag.
 * Whatever is not understood stays in the text as it stands, so no input is refused. The runs pass
 * through NormalisedRuns at the end, which callers with runs of their own can use too.
 */
#include "platform/excel/excel_rich_text.h"

#include <optional>

#include "platform/text/utf.h"

namespace {

// Folds ASCII letters only, which is enough for tag names and hexadecimal digits and does not
// depend on the locale.
char16_t lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// Only s is folded, so the prefix has to be given in lower case.
bool startsWithNoCase(std::u16string_view s, std::u16string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (lower(s[i]) != prefix[i]) return false;
    return true;
}

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    c = lower(c);
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// The colour of a font tag's content ("font color = \"#RRGGBB\""), if it names one.
uint32_t fontTagColour(std::u16string_view tag) {
    size_t p = 0;
    while (p < tag.size() && !startsWithNoCase(tag.substr(p), u"color")) ++p;
    // Also the way out for a bare <font>, whose content after the name is empty.
    if (p == tag.size()) return Vm_excel::kNoColour;
    p += 5;
    auto skipBlanks = [&] {
        while (p < tag.size() && tag[p] == u' ') ++p;
    };
    skipBlanks();
    if (p >= tag.size() || tag[p] != u'=') return Vm_excel::kNoColour;
    ++p;
    skipBlanks();
    if (p < tag.size() && (tag[p] == u'"' || tag[p] == u'\'')) ++p;
    if (p < tag.size() && tag[p] == u'#') ++p;
    uint32_t rgb = 0;
    for (int k = 0; k < 6; ++k, ++p) {
        const int d = p < tag.size() ? hexDigit(tag[p]) : -1;
        if (d < 0) return Vm_excel::kNoColour;
        // Each digit moves the earlier ones up four bits: "FF8000" builds 0xFF8000, which
        // ColourFromRgb turns into 0x000080FF.
        rgb = (rgb << 4) | static_cast<uint32_t>(d);
    }
    // A seventh hexadecimal digit means this was no six-digit colour, so "#1234567" names none.
    // Anything else may follow, a closing quote included.
    if (p < tag.size() && hexDigit(tag[p]) >= 0) return Vm_excel::kNoColour;
    return Vm_excel::ColourFromRgb(rgb);
}

// Decodes the entity at s[0] == '&'; gives the text and the units it spans.
std::optional<std::pair<std::u16string, size_t>> entityAt(std::u16string_view s) {
    // Looking at 12 units is enough for "&#x0010FFFF;" and keeps a stray '&' from searching the
    // whole remaining text.
    const size_t semi = s.substr(0, 12).find(u';');
    if (semi == std::u16string_view::npos) return std::nullopt;
    const std::u16string_view name = s.substr(1, semi - 1);
    std::u16string text;
    if (name == u"lt")
        text = u"<";
    else if (name == u"gt")
        text = u">";
    else if (name == u"amp")
        text = u"&";
    else if (name == u"quot")
        text = u"\"";
    else if (name == u"apos")
        text = u"'";
    else if (name.size() >= 2 && name[0] == u'#') {
        const bool hex = lower(name[1]) == u'x';
        const std::u16string_view digits = name.substr(hex ? 2 : 1);
        // Reached by "&#x;", which would otherwise count as character 0.
        if (digits.empty()) return std::nullopt;
        uint32_t cp = 0;
        for (char16_t c : digits) {
            const int d = hex ? hexDigit(c) : (c >= u'0' && c <= u'9' ? c - u'0' : -1);
            if (d < 0) return std::nullopt;
            cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(d);
            // Testing after each digit keeps cp from overflowing: the largest value carried on,
            // 0x10FFFF, times 16 plus 15 still fits in 32 bits.
            if (cp > 0x10FFFF) return std::nullopt;
        }
        // Zero would end the text early where it is handed on as a C string, and a surrogate on
        // its own is no character.
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        AppendUtf16(text, cp);
    } else {
        return std::nullopt;
    }
    return std::make_pair(text, semi + 1);
}

// The look in force while the text is read, and the runs made so far. Bold and italic are depths,
// so in "<b>x<b>y</b>z</b>" the z is still bold. Colours are a stack with one entry for each open
// font tag, the innermost last.
struct TParseState {
    std::vector<TExcelRun> runs;
    std::vector<uint32_t> colours;
    int bold = 0;
    int italic = 0;

    void append(std::u16string_view text) {
        TExcelRun look{
            {}, colours.empty() ? Vm_excel::kNoColour : colours.back(), bold > 0, italic > 0};
        // A new run starts only when the look changes; text that arrives in several pieces under
        // one look extends the last run.
        if (runs.empty() || runs.back().colour != look.colour || runs.back().bold != look.bold ||
            runs.back().italic != look.italic) {
            runs.push_back(look);
        }
        runs.back().text.append(text);
    }

    // Applies a tag's content; false when it is not one of ours.
    bool applyTag(std::u16string_view tag) {
        while (!tag.empty() && tag.front() == u' ') tag.remove_prefix(1);
        const bool closing = !tag.empty() && tag.front() == u'/';
        if (closing) tag.remove_prefix(1);
        while (!tag.empty() && tag.back() == u' ') tag.remove_suffix(1);
        size_t n = 0;
        while (n < tag.size() && tag[n] != u' ') ++n;
        const std::u16string_view name = tag.substr(0, n);
        // Compares the whole name, so that "bold" is not taken for "b".
        auto is = [&](std::u16string_view w) {
            return name.size() == w.size() && startsWithNoCase(name, w);
        };
        if (is(u"b") || is(u"i")) {
            // Blanks at the end are gone by now, so anything left after the name is an attribute,
            // and the tag stays in the text.
            if (n != tag.size()) return false;
            int& depth = is(u"b") ? bold : italic;
            // A closing tag without an opening one is swallowed and leaves the depth at 0.
            depth = closing ? (depth > 0 ? depth - 1 : 0) : depth + 1;
            return true;
        }
        if (!is(u"font")) return false;
        if (closing) {
            if (n != tag.size()) return false;
            if (!colours.empty()) colours.pop_back();
        } else {
            const uint32_t c = fontTagColour(tag.substr(n));
            const uint32_t outer = colours.empty() ? Vm_excel::kNoColour : colours.back();
            // A font tag without a usable colour still pushes an entry, a copy of the outer
            // colour, so that its closing tag removes its own level and not the outer one.
            colours.push_back(Vm_excel::IsColour(c) ? c : outer);
        }
        return true;
    }
};

}  // namespace

namespace Vm_excel {

std::vector<TExcelRun> RunsFromHtml(std::u16string_view html) {
    TParseState st;
    std::u16string pending;
    auto flush = [&] {
        if (!pending.empty()) st.append(pending);
        pending.clear();
    };
    size_t i = 0;
    while (i < html.size()) {
        const char16_t c = html[i];
        if (c == u'<') {
            const size_t close = html.find(u'>', i + 1);
            if (close != std::u16string_view::npos) {
                const std::u16string_view tag = html.substr(i + 1, close - i - 1);
                // The text before the tag has to be stored before applyTag changes the look. If
                // the tag is then refused nothing is lost, since the text that follows has the
                // same look and joins the run.
                flush();
                if (st.applyTag(tag)) {
                    i = close + 1;
                    continue;
                }
            }
        } else if (c == u'&') {
            if (auto e = entityAt(html.substr(i))) {
                pending += e->first;
                i += e->second;
                continue;
            }
        }
        // Only the '<' or '&' itself is taken as text here, and reading goes on right after it. In
        // "a < b <b>c</b>" the first '<' reaches to the '>' of "<b>" and is refused, yet "<b>" is
        // still found when its turn comes.
        pending.push_back(c);
        ++i;
    }
    flush();
    return NormalisedRuns(st.runs);
}

std::u16string HtmlColourHex(uint32_t bgr) {
    static const char16_t kDigits[] = u"0123456789ABCDEF";
    const uint32_t rgb = RgbFromColour(bgr & 0xFFFFFFu);
    std::u16string out(6, u'0');
    // Takes four bits at a time from the top, with shifts of 20, 16 and so on to 0: 0x000080FF
    // becomes 0xFF8000 and then "FF8000".
    for (int k = 0; k < 6; ++k) out[static_cast<size_t>(k)] = kDigits[(rgb >> (20 - 4 * k)) & 0xF];
    return out;
}

std::vector<TExcelRun> NormalisedRuns(const std::vector<TExcelRun>& runs) {
    std::vector<TExcelRun> out;
    for (TExcelRun r : runs) {
        // Dropped before the comparison, so an empty run between two of the same look does not
        // keep them apart.
        if (r.text.empty()) continue;
        // Gives all values that mean no colour the same number, or two uncoloured runs could
        // compare as different and stay unjoined.
        if (!IsColour(r.colour)) r.colour = kNoColour;
        if (!out.empty() && out.back().colour == r.colour && out.back().bold == r.bold &&
            out.back().italic == r.italic) {
            out.back().text += r.text;
        } else {
            out.push_back(r);
        }
    }
    return out;
}

}  // namespace Vm_excel
