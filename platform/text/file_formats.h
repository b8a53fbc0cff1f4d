// Text file formats (the runtime's TVMFileFormat values) recognised from a text's
// first bytes, and conversion of a text file into a UTF-16 copy. A user's text is
// never rewritten: copies go to a folder of their own inside the private
// temporary folder (one folder per source folder, so texts keep their grouping).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace File_utils {

using TVMFileFormat = uint8_t;
constexpr TVMFileFormat kFormatUnknown = 0;
constexpr TVMFileFormat kFormat8Bit = 1;  // 8-bit text taken as it is (ASCII)
constexpr TVMFileFormat kFormatAnsi = 2;  // 8-bit text in the text settings' code page
constexpr TVMFileFormat kFormatUtf8 = 3;
constexpr TVMFileFormat kFormatUtf16 = 4;   // little-endian
constexpr TVMFileFormat kFormatZipped = 7;  // a text read from a zip archive (holders only)
constexpr TVMFileFormat kFormatUtf16BE = 8;

// The format of a text from its first bytes, and the length of its byte-order mark
// (bomBytes may be null). With a mark: FF FE UTF-16, FE FF UTF-16 big-endian, EF BB BF
// UTF-8. Without one: UTF-16 when one byte of most pairs is zero; else ASCII gives
// kFormat8Bit, well-formed UTF-8 with a multi-byte character kFormatUtf8 (a character
// cut at the end of the sample does not count against it), anything else kFormatAnsi.
TVMFileFormat FileBufferType(const uint8_t* bytes, size_t n, size_t* bomBytes = nullptr);

// The bytes of a text that FileContentsFormat looks at (one chunk of the buffer
// processor, so both come to the same answer).
constexpr size_t kFormatSampleBytes = 2 * 1024 * 1024;
// The format of a file's contents; kFormatUnknown for a file that cannot be read.
TVMFileFormat FileContentsFormat(const std::string& path);

// True when both formats are forms of UTF-16 (4 and 8).
constexpr bool VariantFlavoursOfUTF16(TVMFileFormat a, TVMFileFormat b) {
    return (a == kFormatUtf16 || a == kFormatUtf16BE) && (b == kFormatUtf16 || b == kFormatUtf16BE);
}
// Orders formats by number, with UTF-16 big-endian just after UTF-16: <0, 0, >0.
int FileFormatComparison(TVMFileFormat a, TVMFileFormat b);

// Writes a UTF-16 little-endian copy (with a byte-order mark) of the text at
// source, read as format (kFormat8Bit and kFormatAnsi in codePage; 0 means 1252),
// to dest, atomically. Its own byte-order mark is dropped. Throws std::runtime_error
// when dest is source, on a read or write failure, or for an unknown code page.
void ConvertTextFileToUnicode(const std::string& source, const std::string& dest,
                              TVMFileFormat format, int32_t codePage);

// The folder inside the private temporary folder that holds copies of the texts of
// folder (made with mode 0700 when missing; ends with '/'). Throws when it cannot be made.
// REQUIRES: Velmor_paths::my_temp_path() is set.
std::string MadeTempCopyFolderFor(const std::string& folder);

}  // namespace File_utils
