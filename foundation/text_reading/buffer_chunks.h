// TMyMemoryStream: the bytes of one chunk of a source text, loaded from a plain file
// or streamed from an entry of a zip archive, for the buffer processor that made
// it (buffer_processor.h). The memory holds the loaded bytes followed by a blank
// and zero bytes (12 spare bytes in all).
//
// A whole-file read loads each chunk from where the last one ended; the processor
// moves that place back by the bytes its cut left out, and the next load starts
// there. A zip entry is read as a stream that keeps the end of the last chunk, so
// moving back needs no second unpacking; a window read may reopen the entry.
// Owns its file or entry reader; the processor and the zip archive are not owned.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/stream/vm_stream.h"

class TBufferProcessor;
namespace Vm_zip {
class TZipReader;
}

struct TBytesLoadedRec {
    int32_t loaded = 0;
    int32_t allocated = 0;
};

class TMyMemoryStream : public TVMMemoryStream {
public:
    static constexpr int32_t kSpareBytes = 12;

    // zipIndex: the 0-based entry of aZipper to read, or -1 for the processor's file.
    TMyMemoryStream(TBufferProcessor* aBufferProcessor, Vm_zip::TZipReader* aZipper,
                    int32_t zipIndex);
    ~TMyMemoryStream() override;

    // Whole read (the_lot): the next chunk of at most 2 MiB from Last_chunk_ended_at,
    // which moves on by the bytes loaded. Window: SpareBufferSize - 2 bytes from
    // fMemStartReadingFromByte rounded down to 256. Answers the bytes loaded; 0 at
    // the end or when reading fails (the reason goes to the log).
    int32_t LoadChunk();
    // The first bytes of the text, at most n (for recognising a window's format).
    std::vector<uint8_t> HeadSample(size_t n);
    const uint8_t* Loaded() const { return Data().data(); }
    // The bytes left out by a cut at the end of the chunk just loaded.
    void MoveBack(int64_t bytes) { Last_chunk_ended_at -= bytes; }

    TBufferProcessor* BufferProcessor;
    int64_t fMemStartReadingFromByte = 0;
    int32_t fchunks_altogether = 0;
    int32_t encryption_mark_size = 0;  // enciphered texts are refused: always 0
    int64_t fGetChunkFrom = 0;         // where the chunk just loaded starts
    int64_t fcomplete_file_size = 0;
    bool has_VMBufferFile = false;
    bool encrypted_stream = false;
    bool the_lot = true;
    int32_t fSpareBufferSize = 10000;
    TBytesLoadedRec GotThisRun;
    Vm_zip::TZipReader* Zipper;
    int64_t Last_chunk_ended_at = 0;

private:
    size_t readAt(int64_t pos, uint8_t* out, size_t n);
    size_t readFromEntry(int64_t pos, uint8_t* out, size_t n);
    int32_t load(int64_t from, int64_t count);

    struct Rep;
    std::unique_ptr<Rep> fRep;
};
