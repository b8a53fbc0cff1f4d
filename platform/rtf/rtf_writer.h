// TRtfWriter: builds one RTF document (plain 7-bit ASCII) in memory: a font table,
// a colour table and paragraphs of text runs, each run with its own font, size,
// colour, highlight, bold, italic and underline. What it does and its limits:
// docs/exports.md.
//
// Fonts and colours are added to their tables as the document is written and get
// an index that a character format names; the tables come first in the output.
// Saving writes a temporary file beside the target and renames it (TAtomicFileWriter).
// Not thread-safe.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TVMStream;

class ERtfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Vm_rtf {

// Text as RTF: '\', '{' and '}' escaped by '\', a tab as \tab, printable ASCII as it
// is, every other unit as \uN? (N the unit as a signed 16-bit number, so each half
// of a surrogate pair is its own \u); a lone surrogate becomes U+FFFD and other
// control characters are dropped. Line ends are the writer's business, not this.
std::string EscapedText(std::u16string_view text);

}  // namespace Vm_rtf

enum class TRtfAlign { Left, Centre, Right, Justify };

struct TRtfCharFormat {
    int32_t font = 0;       // index from AddFont; 0 is the default font
    double points = 12;     // written in half points
    int32_t colour = 0;     // index from AddColour; 0 is the reader's automatic colour
    int32_t highlight = 0;  // index from AddColour; 0 is none
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const TRtfCharFormat&, const TRtfCharFormat&) = default;
};

class TRtfWriter {
public:
    // The default font is font 0, the default size that of the first character format.
    explicit TRtfWriter(std::u16string_view defaultFont = u"Arial", double defaultPoints = 12);

    // Empties the text and resets the formats; the font and colour tables stay.
    void Clear();

    // Index of the font of that name, added when new.
    int32_t AddFont(std::u16string_view name);
    // Index (from 1) of the colour 0x00BBGGRR, added when new; the top byte is ignored.
    int32_t AddColour(uint32_t bgr);
    int32_t FontCount() const { return static_cast<int32_t>(fFonts.size()); }
    int32_t ColourCount() const { return static_cast<int32_t>(fColours.size()) + 1; }

    // The character format of what is written next. Throws ERtfError for a font or
    // colour index not in its table.
    const TRtfCharFormat& CharFormat() const { return fFormat; }
    void SetCharFormat(const TRtfCharFormat& format);
    void SetFont(int32_t font);
    void SetPoints(double points);
    void SetColour(int32_t colour);
    void SetHighlight(int32_t colour);
    void SetBold(bool on);
    void SetItalic(bool on);
    void SetUnderline(bool on);

    // The paragraph format from the current paragraph on when it holds nothing yet,
    // else from the next one.
    void SetParagraph(TRtfAlign align, bool rightToLeft = false);

    // Writes text in the current format. "\r\n", '\n', '\r' and U+2029 end the
    // paragraph, U+2028 breaks the line, a tab is a tab.
    void Write(std::u16string_view text);
    void Tab();
    void LineBreak();
    void EndParagraph();

    // Paragraphs ended, plus the current one when it holds anything.
    int32_t ParagraphCount() const;
    bool IsEmpty() const { return ParagraphCount() == 0; }

    // The whole document, from "{\rtf1" to its closing brace.
    std::string Document() const;
    void SaveToStream(TVMStream& stream) const;
    // Throws EStreamError when the file cannot be written; the target is then unchanged.
    void SaveToFile(const std::string& path) const;

private:
    struct TParagraphFormat {
        TRtfAlign align = TRtfAlign::Left;
        bool rightToLeft = false;
    };

    void checkFont(int32_t font) const;
    void checkColour(int32_t colour) const;
    void startParagraph();
    void startRun();
    void closeRun();

    std::vector<std::u16string> fFonts;
    std::vector<uint32_t> fColours;  // table entries 1.. (entry 0 is "auto")
    TRtfCharFormat fFormat;
    TParagraphFormat fParagraph;
    std::string fBody;
    bool fInParagraph = false;
    bool fParagraphHasContent = false;
    bool fRunOpen = false;
    TRtfCharFormat fRunFormat;
    int32_t fParagraphsEnded = 0;
};
