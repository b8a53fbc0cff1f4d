/*
 * Turns test texts into bytes, puts those bytes into plain files or zip archives, and records the
 * chunks a buffer processor reads back. A test encodes a text, writes it, points a recording
 * processor at the path and compares the recorded chunks with what it wrote. The lists filled for
 * each chunk grow together, so one index finds a chunk's text, kinds, number and start.
 */
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "buffer_test_support.h"
#include "platform/runtime/search_state.h"
#include "platform/text/code_pages.h"
#include "platform/zip/vm_zip.h"

namespace Buffer_test {

// Works on UTF-16 code units, so a surrogate pair becomes two units in the chosen byte order.
// "ascii" has no branch of its own and uses Windows Latin 1, where bom has no effect.
std::string Encoded(const std::u16string& text, const std::string& encoding, bool bom) {
    if (encoding == "utf-16le" || encoding == "utf-16be") {
        const bool be = encoding == "utf-16be";
        std::string out;
        std::u16string all = bom ? u"\uFEFF" + text : text;
        for (char16_t c : all) {
            const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
            out += be ? std::string{hi, lo} : std::string{lo, hi};
        }
        return out;
    }
    const int32_t cp = encoding == "utf-8"          ? Code_pages::kUtf8
                       : encoding == "windows-1251" ? Code_pages::kWindowsCyrillic
                                                    : Code_pages::kWindowsLatin1;
    std::string out = Code_pages::FromUtf16(cp, text);
    if (bom && cp == Code_pages::kUtf8) out = "\xEF\xBB\xBF" + out;
    return out;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void WriteZip(const std::string& path, const std::string& entry, const std::string& bytes) {
    Vm_zip::TZipWriter w(path, Vm_zip::TZipWriteMode::CreateNew);
    w.AddBytes(entry, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    w.Commit();
}

// formatsDetermined is built after the base class, so the callback must not run before the base
// constructor has returned.
TRecordingProcessor::TRecordingProcessor(TBufferHolderPart* holder, TTextTagHandler* handler,
                                         const std::u16string& name, int32_t zipnum,
                                         TJumpPositions* jumps, bool encrypted)
    : TBufferProcessor(
          holder, true, false, encrypted, 0, jumps, name, zipnum, u"", 0, handler,
          [this](File_utils::TVMFileFormat f) { formatsDetermined.push_back(f); }, nullptr) {}

bool TRecordingProcessor::ProcessAChunkOfFile(int32_t, int32_t chunknum, int32_t) {
    const size_t n = static_cast<size_t>(ValidBufferCharacters);
    if (ChunkIsUnicode()) {
        chunks.emplace_back(TextW(), n);
    } else {
        // Decoding with the chunk's own code page makes 8-bit and wide chunks comparable.
        chunks.push_back(Code_pages::ToUtf16(TextCodePage(), TextA(), n).text);
    }
    kinds.emplace_back(Wchar_Kinds(), Wchar_Kinds() + n);
    chunkNumbers.push_back(chunknum);
    starts.push_back(StartReadingFromByte);
    lowestJumps.push_back(Search_engines::global_lowest_jump);
    charSizes.push_back(CharSize());
    // Runs after the lists have grown, so a hook finds the current chunk at their back.
    if (onChunk) onChunk(*this);
    return answer;
}

std::u16string TRecordingProcessor::Joined() const {
    std::u16string all;
    for (const auto& c : chunks) all += c;
    return all;
}

}  // namespace Buffer_test
