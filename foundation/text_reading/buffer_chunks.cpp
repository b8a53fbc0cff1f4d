/*
 * Loads the bytes of one text, from a disk file or a zip entry, into the memory of a stream,
 * either chunk after chunk or as a single window. LoadChunk picks the range, load fills and pads
 * the buffer, and readAt fetches the bytes, handing zip texts to readFromEntry. The readers stay
 * open in Rep between calls, and because an entry is read forwards only, its latest bytes are kept
 * for short steps back. A std::exception while reading is logged and gives an empty result.
 */
#include "foundation/text_reading/buffer_chunks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/text_reading/buffer_processor.h"
#include "foundation/text_reading/buffer_settings.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"

namespace {

// The end of the last chunk kept from a zip entry: more than any cut moves back.
constexpr size_t kKeptTail = 64 * 1024;

// digits is a minimum width: 0x8000 with 6 gives "008000", and longer values are not cut.
std::string hex(int64_t v, int digits) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace

struct TMyMemoryStream::Rep {
    // A negative index means a plain file on disk.
    int32_t zipIndex = -1;
    std::unique_ptr<TVMFileStream> file;
    std::unique_ptr<Vm_zip::TZipEntryReader> entry;
    int64_t entryPos = 0;       // bytes taken from the entry so far
    std::vector<uint8_t> kept;  // the entry's bytes just before entryPos
};

TMyMemoryStream::TMyMemoryStream(TBufferProcessor* aBufferProcessor, Vm_zip::TZipReader* aZipper,
                                 int32_t zipIndex)
    : BufferProcessor(aBufferProcessor), Zipper(aZipper), fRep(std::make_unique<Rep>()) {
    fRep->zipIndex = zipIndex;
    fcomplete_file_size = aBufferProcessor->FileSize();
    fSpareBufferSize = aBufferProcessor->SpareBufferSize;
    the_lot = aBufferProcessor->ReadTheWholeFile();
    fMemStartReadingFromByte = aBufferProcessor->StartReadingFromByte;
}

TMyMemoryStream::~TMyMemoryStream() = default;

int32_t TMyMemoryStream::LoadChunk() {
    if (the_lot) {
        const int64_t left = fcomplete_file_size - Last_chunk_ended_at;
        // With Last_chunk_ended_at at or past the end of the text the count is 0, and the call
        // returns 0.
        const int64_t count =
            std::min<int64_t>(TBufferProcessor::kChunkBytes, std::max<int64_t>(left, 0));
        const int64_t from = Last_chunk_ended_at;
        const int32_t got = load(from, count);
        Last_chunk_ended_at += got;
        if (Vm_log::global_keeping_log) {
            Vm_log::AddToLog("Last chunk ended at " + hex(from, 8) + ", getting from " +
                             hex(from, 8) + ": have just read " + hex(got, 6) + " bytes");
        }
        return got;
    }
    // The window's start is rounded down to a multiple of 256, so 1000 gives 768. It does not
    // depend on Last_chunk_ended_at, so a second call with the same settings reads the same window
    // again.
    const int64_t from = std::max<int64_t>(fMemStartReadingFromByte, 0) / 256 * 256;
    const int64_t left = std::max<int64_t>(fcomplete_file_size - from, 0);
    const int64_t count = std::min<int64_t>(std::max(fSpareBufferSize - 2, 0), left);
    const int32_t got = load(from, count);
    Last_chunk_ended_at = from + got;
    return got;
}

int32_t TMyMemoryStream::load(int64_t from, int64_t count) {
    fGetChunkFrom = from;
    std::vector<uint8_t>& mem = Data();
    mem.assign(static_cast<size_t>(count) + kSpareBytes, 0);
    size_t got = 0;
    try {
        got = count > 0 ? readAt(from, mem.data(), static_cast<size_t>(count)) : 0;
    } catch (const std::exception& e) {
        Vm_log::AddToLog(std::string("reading a chunk: ") + e.what());
        Buffer_settings::NoteTextNotRead(BufferProcessor->FullFilename(), e.what());
        got = 0;
    }
    mem.resize(got + kSpareBytes);
    // A read that threw may have left bytes past got, so the tail is cleared again before the
    // closing space is set.
    std::fill(mem.begin() + static_cast<std::ptrdiff_t>(got), mem.end(), uint8_t{0});
    mem[got] = ' ';
    GotThisRun.loaded = static_cast<int32_t>(got);
    GotThisRun.allocated = static_cast<int32_t>(mem.size());
    Seek(0);
    return static_cast<int32_t>(got);
}

std::vector<uint8_t> TMyMemoryStream::HeadSample(size_t n) {
    std::vector<uint8_t> head(std::min<int64_t>(static_cast<int64_t>(n), fcomplete_file_size));
    try {
        // In a zip this moves the entry on; a first chunk from byte 0 then takes a sample of up to
        // kKeptTail bytes from kept. A failure here is logged but not passed to NoteTextNotRead.
        head.resize(readAt(0, head.data(), head.size()));
    } catch (const std::exception& e) {
        Vm_log::AddToLog(std::string("reading the start of a text: ") + e.what());
        head.clear();
    }
    return head;
}

size_t TMyMemoryStream::readAt(int64_t pos, uint8_t* out, size_t n) {
    if (fRep->zipIndex >= 0) return readFromEntry(pos, out, n);
    if (!fRep->file) {
        fRep->file = std::make_unique<TVMFileStream>(U16ToUtf8(BufferProcessor->FullFilename()),
                                                     TFileMode::Read);
    }
    TVMFileStream& f = *fRep->file;
    if (pos > f.Size()) return 0;
    f.Seek(pos);
    size_t got = 0;
    // ReadSome may give fewer bytes than asked for; only a 0 ends the loop early.
    while (got < n) {
        const size_t r = f.ReadSome(out + got, n - got);
        if (r == 0) break;
        got += r;
    }
    return got;
}

size_t TMyMemoryStream::readFromEntry(int64_t pos, uint8_t* out, size_t n) {
    Rep& r = *fRep;
    const int64_t keptStart = r.entryPos - static_cast<int64_t>(r.kept.size());
    // The entry cannot go back beyond kept, so an earlier position opens it again from its start.
    // With entryPos 100000 and 65536 bytes kept, 34464 is the earliest position that avoids this.
    if (!r.entry || pos < keptStart) {
        if (Zipper == nullptr) throw std::runtime_error("no zip archive open");
        const int64_t declared = Zipper->Entry(r.zipIndex).size;
        r.entry = Zipper->OpenEntry(r.zipIndex, declared);
        r.entryPos = 0;
        r.kept.clear();
    }
    size_t got = 0;
    if (pos < r.entryPos) {  // starts within the kept end of the last chunk
        const size_t off =
            static_cast<size_t>(pos - (r.entryPos - static_cast<int64_t>(r.kept.size())));
        got = std::min(n, r.kept.size() - off);
        std::memcpy(out, r.kept.data() + off, got);
        // The request ends inside kept, so out does not end at entryPos and kept must stay as it
        // is.
        if (got == n && pos + static_cast<int64_t>(n) < r.entryPos) return got;
    }
    std::vector<uint8_t> skip;
    while (r.entryPos < pos) {  // a window further on
        skip.resize(static_cast<size_t>(std::min<int64_t>(pos - r.entryPos, 1 << 16)));
        const size_t s = r.entry->Read(skip.data(), skip.size());
        if (s == 0) return 0;
        r.entryPos += static_cast<int64_t>(s);
        // Skipped bytes are not stored, so the old kept no longer adjoins entryPos.
        r.kept.clear();
    }
    // A part copied from kept ended exactly at entryPos, so reading goes on from there without a
    // gap.
    while (got < n) {
        const size_t s = r.entry->Read(out + got, n - got);
        if (s == 0) {
            // libzip checks the CRC as the entry ends; a length short of the header's is ours.
            const Vm_zip::TZipEntryInfo& info = r.entry->Info();
            if (r.entryPos < info.size)
                throw Vm_zip::EZipError(Zipper->Path() + ": " + info.name +
                                        ": the entry ends after " + std::to_string(r.entryPos) +
                                        " of the " + std::to_string(info.size) +
                                        " bytes its header gives");
            break;
        }
        got += s;
        r.entryPos += static_cast<int64_t>(s);
    }
    // out now ends where the entry stands: keep its end for a chunk starting a little back.
    const size_t keep = std::min(got, kKeptTail);
    r.kept.assign(out + got - keep, out + got);
    return got;
}
