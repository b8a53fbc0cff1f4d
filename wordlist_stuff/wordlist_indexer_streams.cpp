/*
 * Stores a text index on disk and reads it back, as fixed-size token records in one file and
 * variable-length word types reached through a slot table in another. Both streams share a base
 * that opens the file and handles the header with its entry count. New token records gather in
 * memory and go out in blocks, so token reads must take the held records into account. A type file
 * is written as header, empty slots, then records that fill the slots, and fTypeEntries must be
 * set before that starts.
 */
#include "wordlist_stuff/wordlist_indexer_streams.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <stdexcept>

#include "foundation/holder/holder_list_kinds.h"
#include "foundation/tool_link/velmor_minimal.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/list_framework/vm_pointer_string.h"
#include "platform/runtime/globals.h"
#include "platform/text/utf.h"
#include "wordlist_stuff/wordlist_indexer_texts.h"

namespace {
// Takes the 16 bytes in one read and splits them at offsets 0, 4, 8 and 12. writeRecTo and Flush
// write the same layout, so the three must change together.
void readRec(TVMStream& s, TTokensFileRec& r) {
    uint8_t b[16];
    s.ReadExact(b, 16);
    std::memcpy(&r.word_type_number, b, 4);
    std::memcpy(&r.next_known_token, b + 4, 4);
    std::memcpy(&r.file_number, b + 8, 4);
    std::memcpy(&r.file_byte_position, b + 12, 4);
}

void writeRecTo(TVMStream& s, const TTokensFileRec& r) {
    s.WriteUInt32(r.word_type_number);
    s.WriteInt32(r.next_known_token);
    s.WriteInt32(r.file_number);
    s.WriteInt32(r.file_byte_position);
}

// Checks a 64-bit value before it goes into a 32-bit field: 2147483647 passes, 2147483648 throws
// EStreamError. WriteAtEnd calls it for the check alone.
int32_t narrowed(int64_t v, const char* what) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        throw EStreamError(std::string("text index too large: ") + what);
    }
    return static_cast<int32_t>(v);
}
}  // namespace

TFileMode IndexFileOpenMode(int32_t indexMode) {
    switch (indexMode) {
        case kIndexCreate:
            return TFileMode::Create;
        case kIndexAdd:
            return TFileMode::ReadWrite;
        // An unknown mode opens read-only, so it cannot alter an index.
        default:
            return TFileMode::Read;
    }
}

// ======== TIndexFileStream ========

TIndexFileStream::TIndexFileStream(const std::string& path, TFileMode Mode) {
    // A new file is made empty, then opened for reading and writing both.
    if (Mode == TFileMode::Create) TVMFileStream(path, TFileMode::Create).Close();
    fFile = std::make_unique<TVMFileStream>(
        path, Mode == TFileMode::Read ? TFileMode::Read : TFileMode::ReadWrite);
    fFile->fName = path;
}

TIndexFileStream::~TIndexFileStream() = default;

bool TIndexFileStream::CheckSignature() {
    try {
        // Reading the header leaves the position right behind it, where ReadNEntries takes the
        // count without a seek. Check is overwritten even when the signature turns out not to
        // match.
        fFile->Seek(0);
        Check.ReadFrom(*fFile);
        return Check.rec.signature == My_types::CurrentSignature(My_types_mini::current_tool_var) &&
               Wdef::ListTypeFromSignatureText(Check.Name()) == kIndexListType;
    } catch (const std::exception&) {
        return false;
    }
}

int64_t TIndexFileStream::ReadNEntries() {
    if (!CheckSignature()) return -1;
    try {
        const int32_t n = fFile->ReadInt32();
        // A negative stored count gives the same -1 as a bad header, so one test covers both.
        return n < 0 ? -1 : n;
    } catch (const std::exception&) {
        return -1;
    }
}

void TIndexFileStream::WriteNEntries(int64_t total_entries_now) {
    TCheckSignature c;
    c.rec.signature = My_types::CurrentSignature(My_types_mini::current_tool_var);
    c.rec.field1 = 0;
    c.rec.field2 = 1;
    c.rec.field3 = -1;
    const std::string name = Wdef::list_signature32(kIndexListType);
    // The length is capped at 40 so that the copy below moves no more than 40 bytes.
    c.rec.nameLength = static_cast<uint8_t>(std::min<size_t>(name.size(), 40));
    std::memcpy(c.rec.name, name.data(), c.rec.nameLength);
    fFile->Seek(0);
    c.WriteTo(*fFile);
    // The position ends at kHeaderSize, where WriteAllData goes on to write its slots without
    // seeking.
    fFile->WriteInt32(narrowed(total_entries_now, "entry count"));
    Check = c;
}

// ======== TTokenFileStream ========

TTokenFileStream::~TTokenFileStream() = default;  // records not flushed are dropped

// With fPendingStart 1000 and 5 records held, index 1004 is found and 1005 gives nullptr. Use the
// pointer at once: the next WriteAtEnd or Flush can invalidate it.
TTokensFileRec* TTokenFileStream::pending(int64_t index) {
    if (index < fPendingStart || index >= fPendingStart + static_cast<int64_t>(fPending.size())) {
        return nullptr;
    }
    return &fPending[static_cast<size_t>(index - fPendingStart)];
}

void TTokenFileStream::Flush() {
    if (fPending.empty()) return;
    fFile->Seek(PlaceOf(fPendingStart));
    std::vector<uint8_t> bytes(fPending.size() * 16);
    for (size_t i = 0; i < fPending.size(); ++i) {
        const TTokensFileRec& r = fPending[i];
        std::memcpy(&bytes[16 * i], &r.word_type_number, 4);
        std::memcpy(&bytes[16 * i + 4], &r.next_known_token, 4);
        std::memcpy(&bytes[16 * i + 8], &r.file_number, 4);
        std::memcpy(&bytes[16 * i + 12], &r.file_byte_position, 4);
    }
    fFile->WriteBytes(bytes.data(), bytes.size());
    // The start and the list change only after the write has returned, so if it throws, the
    // records stay held and a later Flush writes them to the same place.
    fPendingStart += static_cast<int64_t>(fPending.size());
    fPending.clear();
}

bool TTokenFileStream::ReadTextOrderRec(int64_t index) {
    Current = TTokensFileRec{};
    // TokenEntries sets the limit rather than the file size, because the settings block behind the
    // records would otherwise be read as tokens.
    if (index < 0 || index >= TokenEntries) return false;
    if (const TTokensFileRec* p = pending(index)) {
        Current = *p;
        return true;
    }
    try {
        fFile->Seek(PlaceOf(index));
        readRec(*fFile, Current);
        return true;
    } catch (const std::exception&) {
        Current = TTokensFileRec{};
        return false;
    }
}

bool TTokenFileStream::ReadSeveralTextOrderRecs(int64_t index, int32_t how_many,
                                                std::vector<TTokensFileRec>& into) {
    // Asking for 10 records gives 102 elements, asking for 250 gives 250. A negative how_many
    // counts as 0 here and is refused below.
    into.assign(static_cast<size_t>(std::max(kRecordBuffer, std::max(how_many, 0))),
                TTokensFileRec{});
    if (index < 0 || how_many < 0) return false;
    try {
        // The loop reads straight from the file and does not look at held records, so these must
        // be written first.
        Flush();
    } catch (const std::exception&) {
        return false;
    }
    for (int32_t i = 0; i < how_many; ++i) {
        if (index + i >= TokenEntries) return false;
        try {
            // One seek is enough, since the records lie next to each other. After a failure, the
            // records already read stay in the vector.
            if (i == 0) fFile->Seek(PlaceOf(index));
            readRec(*fFile, into[static_cast<size_t>(i)]);
        } catch (const std::exception&) {
            into[static_cast<size_t>(i)] = TTokensFileRec{};
            return false;
        }
    }
    return true;
}

TTokensFileRec TTokenFileStream::ReadTokenRec(int64_t n) {
    if (n < 0 || n >= TokenEntries) throw std::runtime_error("Index Seek problem");
    if (const TTokensFileRec* p = pending(n)) return *p;
    TTokensFileRec r;
    try {
        fFile->Seek(PlaceOf(n));
        readRec(*fFile, r);
    } catch (const std::exception&) {
        throw std::runtime_error("Index Seek problem");
    }
    return r;
}

uint32_t TTokenFileStream::ReadTypeNumberAt(int64_t n) {
    return Index_marks::TypeRecWithoutTextMarker(ReadTokenRec(n).word_type_number);
}

// A held record is changed in memory and reaches the file with the next Flush; an older one is
// rewritten in place.
void TTokenFileStream::writeRec(int64_t index, const TTokensFileRec& r) {
    if (TTokensFileRec* p = pending(index)) {
        *p = r;
        return;
    }
    fFile->Seek(PlaceOf(index));
    writeRecTo(*fFile, r);
}

// Reads the whole record and changes only the link, so the type number with its marks and the text
// position are kept.
void TTokenFileStream::UpdateNextKnownToken(int64_t old_index, int64_t new_next_known_position) {
    TTokensFileRec r = ReadTokenRec(old_index);
    r.next_known_token = narrowed(new_next_known_position, "token place");
    writeRec(old_index, r);
}

void TTokenFileStream::WriteAtEnd(const TTokensFileRec& data) {
    // Throws before anything changes if the new count would not fit 32 bits.
    narrowed(TokenEntries + 1, "token count");
    if (fPending.empty()) fPendingStart = TokenEntries;
    // Held records must end exactly at TokenEntries. If the public count was changed from outside,
    // the old ones are flushed to their own place and a new run starts at the new count.
    if (fPendingStart + static_cast<int64_t>(fPending.size()) != TokenEntries) Flush();
    if (fPending.empty()) fPendingStart = TokenEntries;
    fPending.push_back(data);
    ++TokenEntries;
    // 65536 records of 16 bytes make one write of 1 MiB.
    if (fPending.size() >= kPendingRecords) Flush();
}

void TTokenFileStream::MakeLastEntryEOT() {
    if (TokenEntries <= 0) return;
    TTokensFileRec r = ReadTokenRec(TokenEntries - 1);
    // For example, 0x30000005 loses its marks to become 5, then becomes 0x80000005.
    r.word_type_number =
        Index_marks::TypeRecWithoutTextMarker(r.word_type_number) | Index_marks::kTextEnd;
    writeRec(TokenEntries - 1, r);
}

void TTokenFileStream::JumpToIndexSettings() {
    // Flushing comes first because it moves the file position and may lengthen the file, which the
    // size check below relies on. With 100 tokens the settings start at 61 + 1600 = 1661.
    Flush();
    const int64_t at = PlaceOf(TokenEntries);
    if (at > fFile->Size()) fFile->Fail("token records end beyond the file");
    fFile->Seek(at);
}

// ======== TTypeFileStream ========

TTypeFileStream::TTypeFileStream(const std::string& path, TFileMode Mode, bool Use_Unicode)
    : TIndexFileStream(path, Mode), fUse_Unicode(Use_Unicode) {
    if (Mode == TFileMode::Create)
        fGridHeadings = Base_headings::CopyOfBaseHeadings(kIndexListType);
}

bool TTypeFileStream::ReadEntry(int64_t n, TIndexTypeRec& record) {
    record = TIndexTypeRec{};
    if (n < 0 || n >= fTypeEntries) return false;
    try {
        TVMFileStream& s = *fFile;
        s.Seek(kHeaderSize + 4 * n);
        const int64_t at = static_cast<uint32_t>(s.ReadInt32());
        // With 10 types the slot table ends at 101, so a smaller position is refused, including
        // the 0 of a slot not yet filled.
        if (at < kHeaderSize + 4 * fTypeEntries || at >= s.Size()) return false;
        s.Seek(at);
        TIndexTypeRec r;
        r.first_token_place = s.ReadInt32();
        r.last_token_place = s.ReadInt32();
        r.word_type_num = s.ReadUInt32();
        r.last_running_word_count = s.ReadInt32();
        r.n_texts = s.ReadInt32();
        r.freq = s.ReadInt32();
        // Version 0 records are 24 bytes with no spare part, so the word follows freq directly and
        // spare keeps its 0xFF filling.
        if (VersionNum() != 0) s.ReadExact(r.spare, sizeof r.spare);
        // The comparison includes the mark bits, so a type stored with marks is not read back.
        if (r.word_type_num != static_cast<uint32_t>(n)) return false;
        r.w = My_filestreamu::ReadUnknownLengthPointer(s, fUse_Unicode);
        record = std::move(r);
        return true;
    } catch (const std::exception& e) {
        fLastError = e.what();
        return false;
    }
}

int64_t TTypeFileStream::AppendEntry(const TIndexTypeRec& record) {
    TVMFileStream& s = *fFile;
    const int64_t at = s.Size();
    // Checked before the first write, so a position too large adds nothing to the file.
    const int32_t at32 = narrowed(at, "type file position");
    s.Seek(at);
    s.WriteInt32(record.first_token_place);
    s.WriteInt32(record.last_token_place);
    s.WriteUInt32(record.word_type_num);
    s.WriteInt32(record.last_running_word_count);
    s.WriteInt32(record.n_texts);
    s.WriteInt32(record.freq);
    s.WriteBytes(record.spare, sizeof record.spare);
    My_filestreamu::WriteUnknownLengthPointer(s, record.w, fUse_Unicode);
    const int64_t n = Index_marks::TypeRecWithoutTextMarker(record.word_type_num);
    // A slot beyond the table would overwrite the records behind it. The slot is filled last, so
    // it points only to a completely written record.
    if (n >= fTypeEntries) s.Fail("type number beyond the slot table");
    if (fTypeEntries > 0) fOverallPercent = static_cast<int32_t>(n * 100 / fTypeEntries);
    s.Seek(kHeaderSize + 4 * n);
    s.WriteInt32(at32);
    return at;
}

bool TTypeFileStream::WriteAllData(const TTypeWalk& walk) {
    try {
        WriteNEntries(fTypeEntries);
        const std::vector<uint8_t> zeros(static_cast<size_t>(4 * fTypeEntries), 0);
        if (!zeros.empty()) fFile->WriteBytes(zeros.data(), zeros.size());
        walk([this](const TIndexTypeRec& r) { AppendEntry(r); });
        fGridHeadingsStart = fFile->Size();
        fFile->Seek(fGridHeadingsStart);
        fGridHeadings.SaveToStream(*fFile);
        fNotes.SaveToStream(*fFile);
        return true;
    } catch (const std::exception& e) {
        fLastError = e.what();
        return false;
    }
}

bool TTypeFileStream::ReadAllData(int32_t mode, int32_t minFreq,
                                  const std::function<void(TIndexTypeRec&&)>& add,
                                  int64_t& totalTokens, int32_t& leastFreq) {
    Velmor_minimal::SetBugReportContext("reading type file", "ReadAllData");
    TProgressClass* progress = Velmor_minimal_progress::Progress();
    try {
        fTypeEntries = ReadNEntries();
        if (fTypeEntries <= 0) return false;
        if (kHeaderSize + 4 * fTypeEntries > fFile->Size()) return false;
        // The count is at least 1 here, so the size cannot go negative. With 5 types, 0 to 3 are
        // shuffled and 4 is added at the end.
        std::vector<int64_t> order(static_cast<size_t>(fTypeEntries - 1));
        std::iota(order.begin(), order.end(), int64_t{0});
        std::mt19937_64 rng{std::random_device{}()};
        std::shuffle(order.begin(), order.end(), rng);
        order.push_back(fTypeEntries - 1);
        if (progress)
            progress->ProgressShortMessage(Utf8ToU16(Wordlist_indexer_texts::_VMReadingIndex));
        totalTokens = 0;
        int64_t count = 0;
        int64_t end = 0;
        for (const int64_t n : order) {
            TIndexTypeRec r;
            if (!ReadEntry(n, r)) return false;
            // The headings follow the record that reaches furthest into the file, and taking the
            // maximum finds that end whatever the reading order.
            end = std::max(end, fFile->Position());
            if (++count % 1024 == 0) {
                fOverallPercent = static_cast<int32_t>(count * 100 / fTypeEntries);
                if (progress) progress->OverallPercent(fOverallPercent);
                My_kpsmall::MyYieldProcess();
            }
            // Counted before the frequency test, so the total includes types that are not handed
            // on.
            totalTokens += r.freq;
            if (mode == kIndexRead && r.freq < minFreq) continue;
            // Only ever lowers the caller's value, so the caller must start it high enough.
            leastFreq = std::min(leastFreq, r.freq);
            add(std::move(r));
        }
        fGridHeadingsStart = end;
        fFile->Seek(end);
        TGridHeaderList headings;
        headings.ReadFromStream(*fFile);
        if (!fNotes.ReadFromStream(*fFile)) return false;
        fGridHeadings = std::move(headings);
        if (progress) progress->ClearBarsOnly();
        return true;
    } catch (const std::exception& e) {
        fLastError = e.what();
        if (progress) progress->ClearBarsOnly();
        return false;
    }
}

// Call this only after WriteAllData or ReadAllData has set fGridHeadingsStart; until then it is 0,
// the place of the header. The arguments are written, while fGridHeadings and fNotes stay as they
// were.
void TTypeFileStream::RewriteHeadingsAndNotes(const TMyStreamableStringlist& notes,
                                              const TGridHeaderList& headings) {
    fFile->Seek(fGridHeadingsStart);
    headings.SaveToStream(*fFile);
    notes.SaveToStream(*fFile);
}
