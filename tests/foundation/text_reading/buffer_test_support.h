// Helpers for the buffer-processor tests: a processor that records every chunk it
// is handed, texts in the encodings a reader meets, and archives made on the spot.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text_reading/buffer_processor.h"
#include "foundation/text_reading/text_tag_handler.h"

namespace Buffer_test {

// A text's bytes in an encoding: "ascii", "utf-8", "windows-1252", "windows-1251",
// "utf-16le", "utf-16be" (both with a byte-order mark when bom is set).
std::string Encoded(const std::u16string& text, const std::string& encoding, bool bom = false);
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
void WriteZip(const std::string& path, const std::string& entry, const std::string& bytes);

// Records each chunk handed to ProcessAChunkOfFile, as UTF-16 whatever its width.
class TRecordingProcessor : public TBufferProcessor {
public:
    TRecordingProcessor(TBufferHolderPart* holder, TTextTagHandler* handler,
                        const std::u16string& name, int32_t zipnum = 0,
                        TJumpPositions* jumps = nullptr, bool encrypted = false);
    bool ProcessAChunkOfFile(int32_t filenum, int32_t chunknum, int32_t chunksToDo) override;

    std::u16string Joined() const;
    std::vector<std::u16string> chunks;
    std::vector<std::vector<uint16_t>> kinds;
    std::vector<int32_t> chunkNumbers;
    std::vector<int64_t> starts;       // StartReadingFromByte of each chunk
    std::vector<int32_t> lowestJumps;  // the shared lowest-jump value at each chunk
    std::vector<int32_t> charSizes;
    std::vector<File_utils::TVMFileFormat> formatsDetermined;
    std::function<void(TRecordingProcessor&)> onChunk;  // runs inside the hook
    bool answer = true;
};

}  // namespace Buffer_test
