// Small shared text helpers: the reader of simple user text files (one item per
// line), HTML escaping and tag colouring for exports, XML element names made from
// column headings and safe XML text, and the number formats of Excel exports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TVMStream;

// Reads a user's text file and hands each item to AddIfFormatOK. UTF-16 when the
// file begins with FF FE or FE FF; otherwise 8-bit text (UTF-8 when it is valid
// UTF-8, else windows-1252).
class TSimpleUserTextFileReader {
public:
    virtual ~TSimpleUserTextFileReader() = default;
    // False when the file does not exist (or cannot be read).
    virtual bool LoadedFromFile(const std::string& filename);
    // True when the stream holds at least 2 bytes. Throws std::runtime_error
    // "TSimpleUserTextFileReader.LoadedFromStream" when reading fails.
    bool LoadedFromStream(TVMStream& Stream);
    virtual void AddIfFormatOK(const std::u16string& s) = 0;
};

namespace Text_helpers {

// '"' "&quot;", '&' "&amp;", '<' "&lt;", '>' "&gt;"; the backslash and
// characters 160 to 255 as "&#N;".
std::u16string HTMLEscaped(const std::u16string& text);
// Each "<...>" stretch becomes a coloured font element showing the tag; colour
// is 0x00BBGGRR and is written as #RRGGBB.
std::u16string TagsAsColouredHTML(const std::u16string& text, uint32_t colour);
// A legal XML element name made from a column heading (n >= 1 prefixes "Col_n_").
std::u16string XMLNameFromHeading(const std::u16string& heading, int32_t n);
// Text for XML element content: escaped as HTMLEscaped does, with characters
// below 32 other than tab, CR and LF (and unpaired surrogates) left out.
std::u16string XMLTextEscaped(const std::u16string& text);

}  // namespace Text_helpers

// What the Excel writer is given for one cell format.
struct TExcelFormatRequest {
    int32_t first = 0;
    std::u16string formatText;
    int32_t alignment = 2;  // 1 left, 2 right
    bool usesStyleColour = false;
    int32_t fifth = 0;
    int32_t sixth = -1;
    uint32_t seventh = 0x1FFFFFFF;
    int32_t textColour = 0;
    int32_t background = 0;
    int32_t last = 1;
    bool operator==(const TExcelFormatRequest&) const = default;
};

// The Excel writer's format definition: answers the format number to use.
class IExcelFormatWriter {
public:
    virtual ~IExcelFormatWriter() = default;
    virtual int32_t DefinedFormatNum0Based(const TExcelFormatRequest& request) = 0;
};

// The parts of a grid heading a number format needs; the caller fills the two
// "accepted" flags with the runtime's colour test (text mode 1, background mode 0).
struct TExcelHeadingFormatData {
    int32_t textColour = 0;
    bool textColourAccepted = false;
    int32_t background = 0;
    bool backgroundAccepted = false;
    uint8_t dataKind = 0;
    uint8_t decimals = 0;
};

// The style's word colours: GetWordHandling4Colour(style, 0, 2) and (style, 0, 0).
struct TExcelStyleColours {
    int32_t wordColour = 0;
    int32_t wordBackground = 0xFFFFFF;
};

namespace Text_helpers {
int32_t DefineExcelNumberFormat(IExcelFormatWriter& writer, const TExcelHeadingFormatData& heading,
                                const TExcelStyleColours& style);
int32_t DefineExcelTwoDecimalsFormat(IExcelFormatWriter& writer, const TExcelStyleColours& style);
}  // namespace Text_helpers
