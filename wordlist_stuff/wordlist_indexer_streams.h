// The files of a text index: ".tokens" (one 16-byte record per running word, in text
// order, then the 3352-byte index settings block), ".types" (an offset table and one
// record per word type with its word, then the grid headings and the notes), ".stats"
// and ".markup". Layouts: docs/formats/text-index-files.md.
//
// TIndexFileStream: the common 61-byte header (the check header and the entry count).
// TTokenFileStream: random access to token records. TTypeFileStream: the type records.
// Each stream owns its file. Positions are 64-bit in memory; a position that the file's
// 32-bit fields cannot hold is refused with an error rather than stored cut.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/list_framework/vm_grid_headings.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/streamable_stringlist.h"
#include "platform/stream/vm_stream.h"

// Index modes (fIndexMode) and their open modes (IndexFileOpenMode).
constexpr int32_t kIndexCreate = 0;
constexpr int32_t kIndexAdd = 1;
constexpr int32_t kIndexRead = 2;
TFileMode IndexFileOpenMode(int32_t indexMode);

// Bits 28-31 of a type field: the word's boundary marks, bit 31 the end of a text.
namespace Index_marks {
constexpr uint32_t kMarkBits = 0xF0000000u;
constexpr uint32_t kPunctEnd = 0x10000000u;
constexpr uint32_t kSentEnd = 0x20000000u;
constexpr uint32_t kParaHeadEnd = 0x40000000u;
constexpr uint32_t kTextEnd = 0x80000000u;
// The most types the 28 bits of a type number hold.
constexpr uint32_t kMaxTypes = 0x10000000u;
inline uint32_t TypeRecWithoutTextMarker(uint32_t t) { return t & ~kMarkBits; }
inline bool TypeRecIsPunctEnd(uint32_t t) { return (t & kPunctEnd) != 0; }
inline bool TypeRecIsSentEnd(uint32_t t) { return (t & kSentEnd) != 0; }
inline bool TypeRecIsParaHeadEnd(uint32_t t) { return (t & kParaHeadEnd) != 0; }
inline bool TypeRecIsTextEnd(uint32_t t) { return (t & kTextEnd) != 0; }
inline bool TypeRecIsUnmarked(uint32_t t) { return (t & kMarkBits) == 0; }
}  // namespace Index_marks

#pragma pack(push, 1)
struct TTokensFileRec {
    uint32_t word_type_number = 0xFFFFFFFFu;  // bits 0-27 type, 28-31 marks
    int32_t next_known_token = -1;            // next token of the same type; -1 none
    int32_t file_number = -1;                 // the text, 1-based
    int32_t file_byte_position = -1;          // byte position of the word in its text
};
#pragma pack(pop)
static_assert(sizeof(TTokensFileRec) == 16);

// One word type. The first 36 bytes are stored field by field; the word follows as a
// pointer string.
struct TIndexTypeRec {
    static constexpr size_t kStoredSize = 36;
    static constexpr size_t kStoredSizeV0 = 24;
    int32_t first_token_place = -1;
    int32_t last_token_place = -1;
    uint32_t word_type_num = 0xFFFFFFFFu;
    int32_t last_running_word_count = -1;
    int32_t n_texts = -1;
    int32_t freq = -1;
    uint8_t spare[12] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::u16string w;
};

class TIndexFileStream {
public:
    static constexpr int64_t kHeaderSize = 61;
    static constexpr int32_t kIndexListType = 23;

    // Opens path in the file mode; throws EStreamError when it cannot.
    TIndexFileStream(const std::string& path, TFileMode Mode);
    virtual ~TIndexFileStream();

    // The header at position 0 is the current tool's and names list type 23.
    bool CheckSignature();
    // -1 when CheckSignature fails, else the entry count.
    int64_t ReadNEntries();
    // The header (version 1, save width -1) and the count at position 0.
    void WriteNEntries(int64_t total_entries_now);
    int32_t VersionNum() const { return Check.rec.field2; }
    int32_t CheckSaveWidth() const { return Check.rec.field3; }

    TVMFileStream& File() { return *fFile; }
    void Close() { fFile->Close(); }

    TCheckSignature Check;

protected:
    std::unique_ptr<TVMFileStream> fFile;
};

// Records appended lately are held in memory (at most kPendingRecords) and written in one
// go: most chain updates touch a recent record. Every read sees them; Flush writes them.
class TTokenFileStream : public TIndexFileStream {
public:
    static constexpr int32_t kRecordBuffer = 102;
    static constexpr size_t kPendingRecords = size_t{1} << 16;
    using TIndexFileStream::TIndexFileStream;
    ~TTokenFileStream() override;

    static int64_t PlaceOf(int64_t index) { return kHeaderSize + 16 * index; }

    // Record index into Current; true when it lies within the token records.
    bool ReadTextOrderRec(int64_t index);
    // how_many records from index into `into` (grown to at least kRecordBuffer and
    // how_many, every record first 0xFF-filled); true when all came.
    bool ReadSeveralTextOrderRecs(int64_t index, int32_t how_many,
                                  std::vector<TTokensFileRec>& into);
    // Record n; throws std::runtime_error "Index Seek problem" when it is not there.
    TTokensFileRec ReadTokenRec(int64_t n);
    uint32_t ReadTypeNumberAt(int64_t n);
    void UpdateNextKnownToken(int64_t old_index, int64_t new_next_known_position);
    // Appends a record after the last one (the settings block, if any, is overwritten).
    void WriteAtEnd(const TTokensFileRec& data);
    // The last record's marks become the end-of-text bit alone.
    void MakeLastEntryEOT();
    void JumpToIndexSettings();
    void Saved() {
        Flush();
        WriteNEntries(TokenEntries);
    }
    // Writes the records held in memory.
    void Flush();

    int64_t TokenEntries = 0;
    TTokensFileRec Current;

private:
    void writeRec(int64_t index, const TTokensFileRec& r);
    TTokensFileRec* pending(int64_t index);

    std::vector<TTokensFileRec> fPending;  // records fPendingStart onwards
    int64_t fPendingStart = 0;
};

class TTypeFileStream : public TIndexFileStream {
public:
    // A new file (create mode) gets the standard headings of list type 23.
    TTypeFileStream(const std::string& path, TFileMode Mode, bool Use_Unicode);

    // Type n through its slot; a missing slot, a record of another number or a short
    // read gives false and a record left as made.
    bool ReadEntry(int64_t n, TIndexTypeRec& record);
    // Appends the record and its word, and fills its slot. Returns the position.
    // REQUIRES: the slot table was written (WriteAllData). Throws on failure.
    int64_t AppendEntry(const TIndexTypeRec& record);
    // Header, fTypeEntries zero slots, then every type the walk hands over (in number
    // order), then the headings and the notes. False on any failure (LastError()).
    using TTypeWalk = std::function<void(const std::function<void(const TIndexTypeRec&)>&)>;
    bool WriteAllData(const TTypeWalk& walk);
    // Reads all types in a shuffled order (the last one last), handing each to `add`;
    // then the headings and notes. minFreq: in read mode (2), a type below it is not
    // handed on. totalTokens: the sum of frequencies; leastFreq: the lowest kept.
    // False on any failure.
    bool ReadAllData(int32_t mode, int32_t minFreq, const std::function<void(TIndexTypeRec&&)>& add,
                     int64_t& totalTokens, int32_t& leastFreq);
    // Seeks to fGridHeadingsStart and writes both again.
    void RewriteHeadingsAndNotes(const TMyStreamableStringlist& notes,
                                 const TGridHeaderList& headings);

    const std::string& LastError() const { return fLastError; }
    // Overall percent of the last write or read (for the progress reporter).
    int32_t OverallPercent() const { return fOverallPercent; }

    TGridHeaderList fGridHeadings;
    bool fUse_Unicode = false;
    TMyStreamableStringlist fNotes;
    int64_t fGridHeadingsStart = 0;
    int64_t fTypeEntries = 0;

private:
    std::string fLastError;
    int32_t fOverallPercent = 0;
};
