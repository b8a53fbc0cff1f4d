/*
 * Guesses how a text is encoded from its leading bytes and rewrites a text file as UTF-16 through
 * a one-megabyte buffer. FileContentsFormat hands the head of a file to FileBufferType, which
 * tries the byte-order marks, then the pattern of zero bytes, then UTF-8. ConvertTextFileToUnicode
 * trusts the format its caller gives and asks FileBufferType just for the mark to drop.
 * MadeTempCopyFolderFor is independent of the conversion and gives a folder where such copies can
 * go.
 */
#include "platform/text/file_formats.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/runtime/globals.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/code_pages.h"
#include "platform/text/utf.h"

namespace File_utils {
namespace {

constexpr size_t kUtf16Probe = 4096;

// UTF-16 without a mark: most pairs have a zero in the same half.
TVMFileFormat utf16WithoutMark(const uint8_t* b, size_t n) {
    // A trailing odd byte is ignored. With at least two pairs, 40% or more zeros in one half and
    // under 5% in the other decide: 48 00 69 00 has 2 odd zeros in 2 pairs (20 >= 8) and no even
    // ones (0 < 2), so it is little-endian. Zeros in both halves, as in binary data, give
    // kFormatUnknown.
    const size_t pairs = std::min(n, kUtf16Probe) / 2;
    if (pairs < 2) return kFormatUnknown;
    size_t evenZeros = 0, oddZeros = 0;
    for (size_t i = 0; i < pairs; ++i) {
        evenZeros += b[2 * i] == 0;
        oddZeros += b[2 * i + 1] == 0;
    }
    if (oddZeros * 10 >= pairs * 4 && evenZeros * 20 < pairs) return kFormatUtf16;
    if (evenZeros * 10 >= pairs * 4 && oddZeros * 20 < pairs) return kFormatUtf16BE;
    return kFormatUnknown;
}

// kFormat8Bit for ASCII, kFormatUtf8 for well-formed UTF-8, else kFormatAnsi.
TVMFileFormat eightBitKind(const uint8_t* b, size_t n) {
    bool multi = false;
    size_t i = 0;
    while (i < n) {
        if (b[i] < 0x80) {
            ++i;
            continue;
        }
        uint32_t cp;
        const size_t len = Utf8SequenceAt(b + i, n - i, cp);
        if (len == 0) {
            // No sequence was recognised here: either the bytes are not UTF-8 or the sample stops
            // inside a character. It counts as cut when the lead byte asks for more bytes than are
            // left. In 61 E2 82, i is 1 and three bytes are wanted where two remain; 82 is a
            // continuation byte, so the answer is kFormatUtf8.
            const size_t wanted = Utf8LeadLength(b[i]);
            if (wanted == 0 || i + wanted <= n) return kFormatAnsi;
            // cut at the end of the sample
            for (size_t j = i + 1; j < n; ++j)
                if ((b[j] & 0xC0) != 0x80) return kFormatAnsi;
            // A sample that is nothing but one cut character has no earlier text to support UTF-8,
            // so it is taken as kFormatAnsi.
            return multi || i > 0 ? kFormatUtf8 : kFormatAnsi;
        }
        if (cp == kNotACodePoint) return kFormatAnsi;
        multi = true;
        i += len;
    }
    return multi ? kFormatUtf8 : kFormat8Bit;
}

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(path + ": " + what);
}

// The Unicode formats fix their own code page and ignore codePage. The default branch takes the
// 8-bit formats and also kFormatUnknown and kFormatZipped.
int32_t sourceCodePage(TVMFileFormat format, int32_t codePage) {
    switch (format) {
        case kFormatUtf8:
            return Code_pages::kUtf8;
        case kFormatUtf16:
            return Code_pages::kUtf16LE;
        case kFormatUtf16BE:
            return Code_pages::kUtf16BE;
        default:
            return codePage > 0 ? codePage : Code_pages::kWindowsLatin1;
    }
}

// The result becomes part of the folder names in MadeTempCopyFolderFor, so a change to either
// constant sends the same source folder to a different copy folder. The multiplication wraps
// modulo 2^64, which unsigned arithmetic allows.
uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

// A mark settles the format with no look at the rest. The zero-byte test has to precede
// eightBitKind, which sees 48 00 69 00 as four bytes below 0x80 and would answer kFormat8Bit. An
// empty buffer falls through to kFormat8Bit with a mark length of 0.
TVMFileFormat FileBufferType(const uint8_t* bytes, size_t n, size_t* bomBytes) {
    size_t bom = 0;
    TVMFileFormat f;
    if (n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        f = kFormatUtf16, bom = 2;
    else if (n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        f = kFormatUtf16BE, bom = 2;
    else if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        f = kFormatUtf8, bom = 3;
    else if ((f = utf16WithoutMark(bytes, n)) == kFormatUnknown)
        f = eightBitKind(bytes, n);
    if (bomBytes != nullptr) *bomBytes = bom;
    return f;
}

TVMFileFormat FileContentsFormat(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return kFormatUnknown;
    std::vector<uint8_t> sample(kFormatSampleBytes);
    const size_t n = std::fread(sample.data(), 1, sample.size(), f);
    // The error flag belongs to the stream, so it is read before fclose. A short read without an
    // error is just a file smaller than the sample.
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return kFormatUnknown;
    return FileBufferType(sample.data(), n);
}

int FileFormatComparison(TVMFileFormat a, TVMFileFormat b) {
    // Doubling the numbers leaves a free place after each format: UTF-16 ranks 8, its big-endian
    // form 9 and kFormatZipped 14.
    auto rank = [](TVMFileFormat f) { return f == kFormatUtf16BE ? 2 * kFormatUtf16 + 1 : 2 * f; };
    return rank(a) < rank(b) ? -1 : rank(a) > rank(b) ? 1 : 0;
}

void ConvertTextFileToUnicode(const std::string& source, const std::string& dest,
                              TVMFileFormat format, int32_t codePage) {
    std::error_code ec;
    // The equivalence test catches two paths to one file, such as a link. When dest does not exist
    // yet the call reports through ec and returns false, so the conversion goes on.
    if (source == dest || std::filesystem::equivalent(source, dest, ec))
        fail(source, "a text is never converted in place");
    const int32_t cp = sourceCodePage(format, codePage);
    if (!Code_pages::IsKnown(cp)) fail(source, "unknown code page " + std::to_string(cp));

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(source.c_str(), "rb"),
                                                       &std::fclose);
    if (!in) fail(source, "cannot open");
    // Created after the checks and the opening of the source, so those failures come before any
    // output is begun. An exception in the loop below leaves Commit uncalled.
    TAtomicFileWriter out(dest);
    out.Stream().WriteUInt16(0xFEFF);
    std::vector<uint8_t> buf(1 << 20);
    // Bytes at the front of buf that the previous round read but could not decode, such as the
    // first part of a character split between two reads.
    size_t carried = 0;
    bool first = true;
    for (;;) {
        const size_t got = std::fread(buf.data() + carried, 1, buf.size() - carried, in.get());
        if (std::ferror(in.get())) fail(source, "cannot read");
        const size_t have = carried + got;
        // When the file ends exactly where a read ends, feof is not yet set; the next round then
        // reads 0 bytes and passes the carried ones on as the last.
        const bool atEnd = got == 0 || std::feof(in.get());
        size_t skip = 0;
        if (first) {
            // The mark is skipped just when it belongs to the requested format. A file beginning
            // EF BB BF but converted as kFormatAnsi keeps those three bytes as text.
            if (FileBufferType(buf.data(), have, &skip) != format) skip = 0;
            first = false;
        }
        Code_pages::TDecoded d = Code_pages::ToUtf16(cp, buf.data() + skip, have - skip, atEnd);
        for (char16_t u : d.text) out.Stream().WriteUInt16(u);
        // With have 1048576, a 3-byte mark skipped and 1048571 bytes consumed, 2 bytes are carried
        // to the front for the next read.
        carried = have - skip - d.consumed;
        if (atEnd) break;
        std::copy(buf.begin() + static_cast<long>(skip + d.consumed),
                  buf.begin() + static_cast<long>(have), buf.begin());
    }
    out.Commit();
}

std::string MadeTempCopyFolderFor(const std::string& folder) {
    const std::string& temp = Velmor_paths::my_temp_path();
    if (temp.empty()) throw std::runtime_error("no temporary folder");
    // Without its trailing slashes "/a/b/" gets the same name and hash as "/a/b", and filename()
    // returns "b" instead of an empty name. A lone "/" is kept.
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    std::string base = std::filesystem::path(trimmed).filename().string();
    if (base.size() > 60) {
        // Cut before a character, never inside one.
        size_t cut = 60;
        while (cut > 0 && (static_cast<uint8_t>(base[cut]) & 0xC0) == 0x80) --cut;
        // base[cut] is the first byte dropped. If a three-byte character covers bytes 59 to 61,
        // byte 60 is a continuation byte, so the cut moves back to 59 and the whole character
        // goes.
        base.resize(cut);
    }
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(trimmed)));
    // Joined without a separator, so the temporary path must end with '/'. The hash covers the
    // whole trimmed path and keeps apart folders of the same name, such as "/a/x" and "/b/x".
    const std::string texts = temp + "texts/";
    const std::string made = texts + base + "_" + hash + "/";
    // The parent comes first because mkdir makes a single level. A folder that already exists is
    // reused with the mode it has.
    for (const std::string& dir : {texts, made})
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
            throw std::runtime_error(dir + ": cannot make the folder");
    return made;
}

}  // namespace File_utils
