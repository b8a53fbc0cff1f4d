// Pre-parsed buffers: a processed chunk with its kinds and buffer details, written
// so that the text can be read again without being prepared and pre-processed.
// Layout: docs/formats/preparsed-buffer.md.
#include <algorithm>

#include "foundation/text_reading/buffer_chunks.h"
#include "foundation/text_reading/buffer_processor.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/vm_log.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {

using Fields = T1ChosenFileAlteredFields;

// The highest count of section starts accepted from a file: 16,777,216, which at 8 bytes each is
// 128 MB.
constexpr int32_t kMostSectionStarts = 1 << 24;

}  // namespace

// The order and widths here must stay in step with Read, which expects 840 bytes in all.
void TBufferSignature::Write(TVMStream& s) const {
    s.WriteInt32(version_num);
    s.WriteBytes(spare.data(), spare.size());
    for (char16_t c : signature_const) s.WriteUInt16(c);
}

void TBufferSignature::Read(TVMStream& s) {
    s.Require(840, "pre-parsed buffer header");
    // Filled apart and copied over at the end, so a header that is refused does not change this
    // object.
    TBufferSignature r;
    r.version_num = s.ReadInt32();
    s.ReadExact(r.spare.data(), r.spare.size());
    for (char16_t& c : r.signature_const) c = s.ReadUInt16();
    if (r.signature_const != kSignature) s.Fail("not a pre-parsed buffer file");
    if (r.version_num < 1 || r.version_num > kCurrentVersion) {
        s.Fail("pre-parsed buffer version " + std::to_string(r.version_num) + " not known");
    }
    *this = r;
}

// Reads one chunk in the order SavePreparsedBuffer writes it. Everything goes into locals first
// and reaches the processor only after the last read has succeeded, so a damaged chunk leaves the
// previous text, kinds and details in place.
bool TBufferProcessor::ReadPreparsedBuffer(TVMStream& stream, int32_t chunk, int32_t chunksToDo) {
    (void)chunksToDo;
    try {
        T1ChosenFileAlteredFields fc = WH->filechanges;
        // Only the first chunk carries these bytes; later ones rely on the copy in WH that chunk 0
        // left there.
        if (chunk == 0) stream.ReadExact(fc.bytes.data(), fc.bytes.size());
        const bool wide = fc.bytes[Fields::kFileFormat] == File_utils::kFormatUtf16;
        std::u16string w;
        std::string a;
        if (wide) {
            w = ReadAString(stream);
        } else {
            a = ReadAnsiString(stream);
        }
        const int32_t length = static_cast<int32_t>(wide ? w.size() : a.size());
        const int32_t count = stream.ReadCount(2);
        // Each character needs a kind. More kinds than characters are normal, since the writer
        // stores its whole array and not just the part that covers the text.
        if (count < length) stream.Fail("fewer kinds than characters");
        std::vector<uint16_t> kinds(static_cast<size_t>(count));
        for (uint16_t& k : kinds) k = stream.ReadUInt16();
        stream.Require(TBufferDetailsRec::kStoredBytes, "buffer details");
        const bool media = stream.ReadByte() != 0;
        const bool section = stream.ReadByte() != 0;
        stream.ReadUInt16();  // spare
        stream.ReadInt32();   // the section-starts list's place, not kept
        std::array<int32_t, 8> markers{};
        for (int32_t& m : markers) m = stream.ReadInt32();
        const int32_t nStarts = stream.ReadCount(8, kMostSectionStarts);
        std::vector<int64_t> starts(static_cast<size_t>(nStarts));
        for (int64_t& p : starts) p = stream.ReadInt64();

        WH->filechanges = fc;
        unic_str = std::move(w);
        ansi = std::move(a);
        fCharSize = wide ? 2 : 1;
        fTagHandler->CharSize = fCharSize;
        if (wide) WH->Unicode = true;
        // Taken from the member after the move, because a short string keeps its characters inside
        // the object and its address changes when it is moved.
        StartOfText = wide ? static_cast<void*>(unic_str.data()) : static_cast<void*>(ansi.data());
        ValidBufferCharacters = length;
        // Leaves at least two entries past the text: 100 characters stored with 100 kinds get 102,
        // the last two 0. The end pointer below is set after this, as resizing may move the array.
        kinds.resize(std::max<size_t>(kinds.size(), size_t(length) + 2), 0);
        fwchar_kinds = std::move(kinds);
        fWCharKindsEnd = fwchar_kinds.data() + length;
        BufferDetailsRec.HasMediaTags = media;
        BufferDetailsRec.HasSectionTags = section;
        BufferDetailsRec.Arr_OfTextMarkersFound = markers;
        *BufferDetailsRec.SectionStarts = std::move(starts);
        if (OnUnicodeDetermined) OnUnicodeDetermined(fc.bytes[Fields::kFileFormat]);
        // The place where the next chunk begins; readPreparsedChunk seeks to it.
        CurrentStreamSize = stream.Position();
        return true;
    } catch (const EStreamError& e) {
        fLastError = e.what();
        Vm_log::AddToLog(fLastError);
        return false;
    }
}

void TBufferProcessor::SavePreparsedBuffer(TVMStream& stream, int32_t chunk, int32_t chunksToDo) {
    (void)chunksToDo;
    const T1ChosenFileAlteredFields& fc = WH->filechanges;
    if (chunk == 0) stream.WriteBytes(fc.bytes.data(), fc.bytes.size());
    // A count of characters, not bytes, in both text forms.
    const size_t n = static_cast<size_t>(ValidBufferCharacters);
    if (fc.bytes[Fields::kFileFormat] == File_utils::kFormatUtf16) {
        WriteAString(stream, std::u16string(TextW(), n));
    } else {
        WriteAnsiString(stream, std::string(TextA(), n));
    }
    stream.WriteInt32(static_cast<int32_t>(fwchar_kinds.size()));
    for (uint16_t k : fwchar_kinds) stream.WriteUInt16(k);
    stream.WriteByte(BufferDetailsRec.HasMediaTags ? 1 : 0);
    stream.WriteByte(BufferDetailsRec.HasSectionTags ? 1 : 0);
    // These two writes fill the 6 bytes that the reader skips. They must stay, or the markers
    // would be read from the wrong place.
    stream.WriteUInt16(0);
    stream.WriteInt32(0);
    for (int32_t m : BufferDetailsRec.Arr_OfTextMarkersFound) stream.WriteInt32(m);
    const std::vector<int64_t>& starts = *BufferDetailsRec.SectionStarts;
    stream.WriteInt32(static_cast<int32_t>(starts.size()));
    for (int64_t p : starts) stream.WriteInt64(p);
}

// Reads chunk c of the pre-parsed file and moves the reading place in mem along with it; answers 1
// when a chunk was read and 0 on failure. The stream is opened on the first call and kept for the
// following ones. Chunks have to be read in order, since only the end of the previous one is
// known.
int32_t TBufferProcessor::readPreparsedChunk(TMyMemoryStream& mem, int32_t c) {
    try {
        if (!fPreparsedIn) {
            fPreparsedIn =
                std::make_unique<TVMFileStream>(U16ToUtf8(bufferFilename), TFileMode::Read);
        }
        TVMStream& in = *fPreparsedIn;
        // The signature stands once, at the start of the file, so only the first chunk passes over
        // it. A negative c counts as chunk 0.
        if (c <= 0) {
            in.Seek(0);
            Save_VMbufferfile_check.Read(in);
        } else {
            in.Seek(CurrentStreamSize);
        }
        if (!ReadPreparsedBuffer(in, std::max(c, 0), fChunksToDo)) return 0;
    } catch (const EStreamError& e) {
        fLastError = e.what();
        Vm_log::AddToLog(fLastError);
        return 0;
    }
    // The file keeps no place in the text: its end is the text's end.
    StartReadingFromByte = mem.Last_chunk_ended_at;
    fTagHandler->FileBytePos = mem.Last_chunk_ended_at;
    const int64_t size = mem.fcomplete_file_size;
    if (fPreparsedIn->Remaining() == 0) {
        mem.Last_chunk_ended_at = size;
    } else {
        // The step is the size of the chunk's text in bytes, held below the end while more chunks
        // follow. With a size of 1000 and a last end of 400, 250 UTF-16 characters give a step of
        // 500 and a new end of 900; the same again gives 999, not 1400.
        const int64_t step = std::max<int64_t>(1, int64_t(ValidBufferCharacters) * fCharSize);
        const int64_t next = std::min(size - 1, mem.Last_chunk_ended_at + step);
        mem.Last_chunk_ended_at = next > mem.Last_chunk_ended_at ? next : size;
    }
    return 1;
}
