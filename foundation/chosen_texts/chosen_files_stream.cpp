// TSharedChosenFilesClass: the chosen-texts stream (docs/formats/chosen-texts-file.md).
#include <cstring>

#include "foundation/chosen_texts/chosen_files.h"
#include "platform/runtime/signatures.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/code_pages.h"
#include "platform/text/vm_format.h"

namespace {

// ReadFromStream hands this limit to ReadCount together with the smallest size of a file entry.
constexpr int32_t kMaxFiles = 10'000'000;
// The fixed part of a record as writeRecord lays it out, up to and including the int32 zero: 28
// bytes through words, 8 single bytes, then 4 + 8 + 4 + 8 + 4 = 28 more. Adding or resizing a
// field there changes this number too.
constexpr int32_t kRecordBytes = 64;

// Built from the current signature for writing and for checking alike, so a header must agree both
// in its number and in its text.
std::string headerText() {
    return Vm_format::Format("VELMORIAN_CHOSEN_TEXTS_(%d)", ChosenTextsSignature());
}

// The check header: signature, 0, the list's version, 0, and the header text.
void writeHeader(TVMStream& s, int32_t version) {
    TCheckSignature check;
    check.rec.signature = ChosenTextsSignature();
    check.rec.field2 = version;
    check.SetName(headerText());
    check.WriteTo(s);
}

// Throws unless the header is ours; returns its version.
int32_t readHeader(std::array<uint8_t, TCheckSignature::kSize>& raw, TVMStream& s) {
    // Remembered so that a header that is not ours puts the stream back where it stood before the
    // failure is raised.
    const int64_t at = s.Position();
    TCheckSignature check;
    check.ReadFrom(s);
    // The raw bytes are copied out before the check, but ReadFromStream keeps them only once the
    // whole stream has been read. Its buffer is declared with 57 bytes, so kSize has to stay equal
    // to that.
    std::memcpy(raw.data(), &check.rec, raw.size());
    if (check.rec.signature != ChosenTextsSignature() || check.Name() != headerText()) {
        s.Seek(at);
        s.Fail("not a chosen-texts file of this suite (signature " +
               std::to_string(check.rec.signature) + ")");
    }
    return check.rec.field2;
}

void writeExtraStats(TVMStream& s, const TFileInfoExtraStatsRec& x) {
    s.WriteInt64(x.total_bytes);
    s.WriteInt32(x.zips_added);
    // ReadFromStream takes version 0 as the mark of 8-bit folder and note lines. The lines are
    // written as UTF-16, so a record still at 0 goes out as 2 and is read back in the right width.
    s.WriteInt32(std::max(x.rec_version, 2));
    s.WriteBytes(x.unnamed.data(), x.unnamed.size());
}

TFileInfoExtraStatsRec readExtraStats(TVMStream& s) {
    TFileInfoExtraStatsRec x;
    x.total_bytes = s.ReadInt64();
    x.zips_added = s.ReadInt32();
    x.rec_version = s.ReadInt32();
    s.ReadExact(x.unnamed.data(), x.unnamed.size());
    return x;
}

// Folder indexes are stored as the complement of their value; an unknown one as 0.
int32_t storedFolder(int32_t index) { return index >= 0 ? ~index : 0; }
// Index 0 is stored as -1 and index 3 as -4, so a known folder is negative on disk. A stored 0, or
// any positive value, comes back as -1, the unknown folder.
int32_t folderFromStored(int32_t stored) { return stored < 0 ? ~stored : -1; }

// The order and width of these writes are the file format; readRecord has to mirror them step by
// step.
void writeRecord(TVMStream& s, const TChosenFile_BaseRec& r) {
    const auto& u = r.unnamed;
    s.WriteInt32(storedFolder(r.folder_index));
    s.WriteInt32(r.zip_number);
    s.WriteInt32(r.file_time);
    s.WriteInt32(r.file_more);
    s.WriteInt64(r.size);
    s.WriteInt32(r.words);
    s.WriteBool(r.encrypted);
    // The unnamed bytes are spread over the record: 0 to 2 here, 3 and 4 between the single-byte
    // fields, 5 to 12 after altered_value. They are carried through unchanged, so loading and
    // saving a file keeps them.
    s.WriteBytes(&u[0], 3);
    s.WriteByte(r.wanted);
    s.WriteByte(u[3]);
    s.WriteByte(r.text_format);
    s.WriteByte(u[4]);
    s.WriteInt32(std::max(r.rec_version, 2));
    s.WriteDouble(r.date);
    s.WriteInt32(r.altered_value);
    s.WriteBytes(&u[5], 8);
    s.WriteInt32(0);  // the jump list's place in memory
    WriteAString(s, r.filename);
    // A missing jump list and an empty one look the same on disk: a count of 0.
    const int32_t jumps = r.jumps == nullptr ? 0 : static_cast<int32_t>(r.jumps->size());
    s.WriteInt32(jumps);
    for (int32_t i = 0; i < jumps; ++i) s.WriteInt32((*r.jumps)[static_cast<size_t>(i)]);
}

std::unique_ptr<TChosenFileHolder> readRecord(TVMStream& s) {
    auto item = std::make_unique<TChosenFileHolder>();
    TChosenFile_BaseRec& r = item->data;
    auto& u = r.unnamed;
    r.folder_index = folderFromStored(s.ReadInt32());
    r.zip_number = s.ReadInt32();
    r.file_time = s.ReadInt32();
    r.file_more = s.ReadInt32();
    r.size = s.ReadInt64();
    r.words = s.ReadInt32();
    r.encrypted = s.ReadBool();
    s.ReadExact(&u[0], 3);
    r.wanted = s.ReadByte();
    u[3] = s.ReadByte();
    r.text_format = s.ReadByte();
    u[4] = s.ReadByte();
    r.rec_version = s.ReadInt32();
    r.date = s.ReadDouble();
    r.altered_value = s.ReadInt32();
    s.ReadExact(&u[5], 8);
    // Read and dropped; without this the file name would start four bytes too early.
    s.ReadInt32();
    r.filename = ReadAString(s);
    const int32_t jumps = s.ReadCount(4);
    item->Jumps().resize(static_cast<size_t>(jumps));
    for (int32_t i = 0; i < jumps; ++i) item->Jumps()[static_cast<size_t>(i)] = s.ReadInt32();
    return item;
}

// Lines ended by CR LF, as one text: int32 length in characters, then the characters.
void writeLines(TVMStream& s, const std::vector<std::u16string>& lines) {
    // Lines are told apart by CR LF alone, so a line must not contain that pair: it would come
    // back as two, and in the folder list each later folder index would then point at the wrong
    // line.
    std::u16string text;
    for (const std::u16string& l : lines) text += l + u"\r\n";
    WriteAString(s, text);
}

std::vector<std::u16string> readLines(TVMStream& s, bool eightBit) {
    const int32_t len = s.ReadInt32();
    if (len <= 0) return {};
    // Checked before any memory is taken for the text. The product is formed in 64 bits, since
    // twice a large int32 length would overflow.
    s.Require(static_cast<int64_t>(len) * (eightBit ? 1 : 2), "line text");
    std::u16string text;
    if (eightBit) {
        const std::vector<uint8_t> bytes = s.ReadBytes(static_cast<size_t>(len));
        text = Code_pages::ToUtf16(Code_pages::kWindowsLatin1, bytes.data(), bytes.size()).text;
    } else {
        text.resize(static_cast<size_t>(len));
        for (char16_t& c : text) c = s.ReadUInt16();
    }
    std::vector<std::u16string> lines;
    size_t start = 0;
    // An empty line inside the text is kept, which keeps folder indexes in step: "a", CR LF, CR
    // LF, "b" gives "a", "" and "b". A closing CR LF puts start at the end of the text and adds no
    // further line; a last line without one is still taken.
    while (start < text.size()) {
        size_t end = text.find(u"\r\n", start);
        if (end == std::u16string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

int32_t ChosenTextsSignature() { return My_types::CurrentSignature(kToolController); }

void TSharedChosenFilesClass::SaveToStream(TVMStream& Stream) const {
    writeHeader(Stream, version);
    writeExtraStats(Stream, fExtraStats);
    Stream.WriteInt32(FileCount());
    for (int32_t i = 0; i < FileCount(); ++i) writeRecord(Stream, fFiles.Get(i)->data);
    writeLines(Stream, fFolders);
    writeLines(Stream, fNotes);
}

// Everything is parsed into locals first and moved into the object at the end, so a stream that
// fails on the way leaves the present list as it was, with the reason in fLastError.
bool TSharedChosenFilesClass::ReadFromStream(TVMStream& Stream) {
    try {
        std::array<uint8_t, 57> check{};
        const int32_t fileVersion = readHeader(check, Stream);
        TFileInfoExtraStatsRec stats = readExtraStats(Stream);
        // An entry takes at least 72 bytes: the 64 fixed ones, an int32 name length and an int32
        // jump count.
        const int32_t count = Stream.ReadCount(kRecordBytes + 8, kMaxFiles);
        TChosenFilesList files;
        for (int32_t i = 0; i < count; ++i) files.Add(readRecord(Stream));
        std::vector<std::u16string> folders = readLines(Stream, stats.rec_version == 0);
        std::vector<std::u16string> notes = readLines(Stream, stats.rec_version == 0);
        // This has to wait until the folders are read, as they follow the records. With 3 folders
        // the indexes 0 to 2 pass, and so does -1 for an unknown one; 3 fails.
        for (int32_t i = 0; i < files.Count(); ++i)
            if (files.Get(i)->data.folder_index >= static_cast<int32_t>(folders.size()))
                Stream.Fail("file " + std::to_string(i) + ": folder index " +
                            std::to_string(files.Get(i)->data.folder_index) +
                            " beyond the folders");
        Stream.ExpectEnd("the notes");
        fCheck = check;
        version = fileVersion;
        fExtraStats = stats;
        // The swaps leave the former contents in the locals, which free them on return.
        fFiles.Items().swap(files.Items());
        fFolders.swap(folders);
        fNotes.swap(notes);
        // Called once the new folders are in place; the files now stand in the stream's order, so
        // the sorted mark is dropped as well.
        FoldersChanged();
        Has_Sorted = false;
        return true;
    } catch (const std::exception& e) {
        fLastError = e.what();
        return false;
    }
}
