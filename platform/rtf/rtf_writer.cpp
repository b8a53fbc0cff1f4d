/*
 * Builds an RTF body by appending to one string while flags record whether a paragraph and a run
 * group are open. Write splits text at line ends and passes each piece through startRun, which
 * opens the paragraph when needed and a new brace group when the format has changed. The setters
 * change stored state that the next write picks up. Document puts the font and colour tables in
 * front of the body, so entries can still be added after text is written, but an index already
 * used in the body must keep its meaning.
 */
#include "platform/rtf/rtf_writer.h"

#include <algorithm>
#include <cmath>

#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {

void appendUnicode(std::string& out, char16_t unit) {
    out += "\\u";
    out += std::to_string(static_cast<int16_t>(unit));
    out += '?';
}

const char* alignWord(TRtfAlign a) {
    switch (a) {
        case TRtfAlign::Centre:
            return "\\qc";
        case TRtfAlign::Right:
            return "\\qr";
        case TRtfAlign::Justify:
            return "\\qj";
        case TRtfAlign::Left:
            break;
    }
    return "\\ql";
}

// RTF sizes are in half points: 10.5 points give 21. A NaN or infinite size has no usable
// rounding, so it falls back to 24, which is 12 points.
int halfPoints(double points) {
    if (!std::isfinite(points)) return 24;
    return static_cast<int>(std::clamp(std::lround(points * 2), 2L, 3276L));
}

}  // namespace

namespace Vm_rtf {

std::string EscapedText(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\t') {
            // The space ends the control word and is not shown; without it a following "x" would
            // be read as "\tabx".
            out += "\\tab ";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            // other control characters have no place in the text
        } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            appendUnicode(out, c);
            // Advancing i here consumes the low half, which would otherwise be taken for a lone
            // surrogate on the next pass.
            appendUnicode(out, text[++i]);
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            appendUnicode(out, 0xFFFD);
        } else {
            appendUnicode(out, c);
        }
    }
    return out;
}

}  // namespace Vm_rtf

TRtfWriter::TRtfWriter(std::u16string_view defaultFont, double defaultPoints) {
    // Font 0 exists from the start, so a default TRtfCharFormat passes checkFont.
    fFonts.emplace_back(defaultFont.empty() ? u"Arial" : defaultFont);
    fFormat.points = defaultPoints;
}

// The current size survives, while the font index, colours and switches return to their defaults.
// The tables are kept, so indices handed out earlier stay valid.
void TRtfWriter::Clear() {
    const double points = fFormat.points;
    fFormat = TRtfCharFormat{};
    fFormat.points = points;
    fParagraph = TParagraphFormat{};
    fBody.clear();
    fInParagraph = fParagraphHasContent = fRunOpen = false;
    fParagraphsEnded = 0;
}

int32_t TRtfWriter::AddFont(std::u16string_view name) {
    const auto it = std::find(fFonts.begin(), fFonts.end(), name);
    if (it != fFonts.end()) return static_cast<int32_t>(it - fFonts.begin());
    fFonts.emplace_back(name);
    return static_cast<int32_t>(fFonts.size()) - 1;
}

int32_t TRtfWriter::AddColour(uint32_t bgr) {
    // Masking before the search lets values that differ only in the top byte share one entry. The
    // returned index is one above the vector position because entry 0 is the automatic colour.
    bgr &= 0xFFFFFFu;
    const auto it = std::find(fColours.begin(), fColours.end(), bgr);
    if (it != fColours.end()) return static_cast<int32_t>(it - fColours.begin()) + 1;
    fColours.push_back(bgr);
    return static_cast<int32_t>(fColours.size());
}

void TRtfWriter::checkFont(int32_t font) const {
    if (font < 0 || font >= FontCount()) throw ERtfError("RTF: no font " + std::to_string(font));
}

void TRtfWriter::checkColour(int32_t colour) const {
    if (colour < 0 || colour >= ColourCount())
        throw ERtfError("RTF: no colour " + std::to_string(colour));
}

void TRtfWriter::SetCharFormat(const TRtfCharFormat& format) {
    // The checks come before the assignment, so a throw leaves the old format in force.
    checkFont(format.font);
    checkColour(format.colour);
    checkColour(format.highlight);
    fFormat = format;
}

void TRtfWriter::SetFont(int32_t font) {
    checkFont(font);
    fFormat.font = font;
}

void TRtfWriter::SetPoints(double points) { fFormat.points = points; }

void TRtfWriter::SetColour(int32_t colour) {
    checkColour(colour);
    fFormat.colour = colour;
}

void TRtfWriter::SetHighlight(int32_t colour) {
    checkColour(colour);
    fFormat.highlight = colour;
}

void TRtfWriter::SetBold(bool on) { fFormat.bold = on; }
void TRtfWriter::SetItalic(bool on) { fFormat.italic = on; }
void TRtfWriter::SetUnderline(bool on) { fFormat.underline = on; }

void TRtfWriter::SetParagraph(TRtfAlign align, bool rightToLeft) {
    // A paragraph that already has content keeps the format it was started with; this one is used
    // by the next startParagraph.
    fParagraph = TParagraphFormat{align, rightToLeft};
    if (fInParagraph && !fParagraphHasContent) {
        // Nothing written yet: restate this paragraph's format.
        fBody += "\\pard";
        fBody += alignWord(align);
        fBody += rightToLeft ? "\\rtlpar" : "\\ltrpar";
    }
}

void TRtfWriter::startParagraph() {
    if (fInParagraph) return;
    // "\pard" clears the previous paragraph's properties, which would otherwise carry over.
    fBody += "\\pard";
    fBody += alignWord(fParagraph.align);
    fBody += fParagraph.rightToLeft ? "\\rtlpar" : "\\ltrpar";
    fInParagraph = true;
    fParagraphHasContent = false;
}

void TRtfWriter::startRun() {
    startParagraph();
    fParagraphHasContent = true;
    // Compares with the format the open group was started with, so switching bold on and off
    // between two writes does not split the run.
    if (fRunOpen && fRunFormat == fFormat) return;
    // The old group must end first: run groups then never nest, and one run's bold cannot leak
    // into the next.
    closeRun();
    const TRtfCharFormat& f = fFormat;
    fBody += "{\\f" + std::to_string(f.font) + "\\fs" + std::to_string(halfPoints(f.points));
    if (f.colour > 0) fBody += "\\cf" + std::to_string(f.colour);
    if (f.highlight > 0) fBody += "\\highlight" + std::to_string(f.highlight);
    if (f.bold) fBody += "\\b";
    if (f.italic) fBody += "\\i";
    if (f.underline) fBody += "\\ul";
    // Ends the last control word, as in "{\f0\fs24\b ", so that text starting with a letter or
    // digit is not read as part of it.
    fBody += ' ';
    fRunOpen = true;
    fRunFormat = f;
}

void TRtfWriter::closeRun() {
    if (!fRunOpen) return;
    fBody += '}';
    fRunOpen = false;
}

void TRtfWriter::Write(std::u16string_view text) {
    size_t start = 0;
    auto flush = [&](size_t end) {
        // An empty piece opens no run, so "\n\n" gives two paragraphs without groups.
        if (end > start) {
            startRun();
            fBody += Vm_rtf::EscapedText(text.substr(start, end - start));
        }
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\n' && c != u'\r' && c != 0x2028 && c != 0x2029) continue;
        flush(i);
        if (c == 0x2028) {
            LineBreak();
        } else {
            // Skips the '\n' of a "\r\n" pair so that it ends one paragraph, not two. Both units
            // must be in the same call for this.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            EndParagraph();
        }
        start = i + 1;
    }
    flush(text.size());
}

void TRtfWriter::Tab() {
    startRun();
    fBody += "\\tab ";
}

void TRtfWriter::LineBreak() {
    startRun();
    fBody += "\\line ";
}

void TRtfWriter::EndParagraph() {
    // Gives an empty paragraph its own alignment too. The run is closed before "\par", so no group
    // spans two paragraphs.
    startParagraph();
    closeRun();
    fBody += "\\par\n";
    fInParagraph = false;
    ++fParagraphsEnded;
}

int32_t TRtfWriter::ParagraphCount() const {
    return fParagraphsEnded + (fInParagraph && fParagraphHasContent ? 1 : 0);
}

std::string TRtfWriter::Document() const {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (size_t i = 0; i < fFonts.size(); ++i) {
        std::u16string name = fFonts[i];
        // ';' ends a font table entry, so it cannot stay in the name.
        std::erase(name, u';');
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 " + Vm_rtf::EscapedText(name) + ";}";
    }
    // The first ';' is the empty entry 0, the automatic colour; fColours[0] therefore becomes
    // entry 1, matching AddColour.
    out += "}\n{\\colortbl;";
    for (uint32_t c : fColours) {
        // The low byte is red: 0x00FF8000 gives red 0, green 128, blue 255.
        out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) +
               "\\blue" + std::to_string((c >> 16) & 0xFF) + ";";
    }
    out += "}\n{\\*\\generator Prominor;}\\viewkind4\n";
    out += fBody;
    // Closes the open run in the output alone, so writing can go on in the same run after a save.
    if (fRunOpen) out += '}';
    out += "}\n";
    return out;
}

void TRtfWriter::SaveToStream(TVMStream& stream) const {
    const std::string doc = Document();
    stream.WriteBytes(doc.data(), doc.size());
}

void TRtfWriter::SaveToFile(const std::string& path) const {
    const std::string doc = Document();
    WriteWholeFileAtomically(path, doc.data(), doc.size());
}
