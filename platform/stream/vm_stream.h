// TVMStream: the one stream abstraction every stored file goes through.
// Memory and file streams share little-endian helpers that check every read
// against the bytes left, so a damaged file fails with EStreamError instead of
// reading garbage. String form: docs/file-formats.md.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class EStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TVMStream {
public:
    virtual ~TVMStream() = default;

    virtual int64_t Size() const = 0;
    virtual int64_t Position() const = 0;
    // Throws EStreamError for a position outside 0..Size().
    virtual void Seek(int64_t pos) = 0;
    // Reads at most n bytes; returns how many were read.
    virtual size_t ReadSome(void* buf, size_t n) = 0;
    // Writes all n bytes at the position, growing the stream; throws on failure.
    virtual void WriteBytes(const void* buf, size_t n) = 0;

    int64_t Remaining() const { return Size() - Position(); }

    // Reads exactly n bytes or throws (the message names the offset).
    void ReadExact(void* buf, size_t n);
    std::vector<uint8_t> ReadBytes(size_t n);

    void WriteByte(uint8_t v) { WriteBytes(&v, 1); }
    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
    void WriteUInt16(uint16_t v);
    void WriteInt16(int16_t v) { WriteUInt16(static_cast<uint16_t>(v)); }
    void WriteUInt32(uint32_t v);
    void WriteInt32(int32_t v) { WriteUInt32(static_cast<uint32_t>(v)); }
    void WriteInt64(int64_t v);
    void WriteSingle(float v);
    void WriteDouble(double v);

    uint8_t ReadByte();
    bool ReadBool() { return ReadByte() != 0; }
    uint16_t ReadUInt16();
    int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
    uint32_t ReadUInt32();
    int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
    int64_t ReadInt64();
    float ReadSingle();
    double ReadDouble();

    // Reads an int32 count and checks it: not negative, at most maxCount, and
    // count * minBytesEach not more than the bytes left.
    int32_t ReadCount(size_t minBytesEach, int32_t maxCount = INT32_MAX);

    // Throws unless n more bytes can be read.
    void Require(int64_t n, const char* what);
    // Throws unless the stream ends here: a reader of a whole file (or of a part whose
    // end is known) calls it after its last field, so that bytes left over, a count
    // that was changed or a length that read a field out of place fail.
    void ExpectEnd(const std::string& what);
    // Throws EStreamError "name: offset N: what", and keeps that reason (LastError).
    [[noreturn]] void Fail(const std::string& what) const;
    // The reason of the stream's last failure, read or write ("" none yet): a writer
    // that only learns that a part did not write itself reports it.
    const std::string& LastError() const { return fLastError; }

    // The name used in error messages (a file name, or "memory").
    std::string fName = "memory";

protected:
    mutable std::string fLastError;
    // Bytes at the position that a stream has in memory and lets ReadExact copy without
    // a call of ReadSome (none: both null). Every byte of it lies before Size().
    const uint8_t* fWindow = nullptr;
    const uint8_t* fWindowEnd = nullptr;
};

// A growable in-memory stream.
class TVMMemoryStream : public TVMStream {
public:
    TVMMemoryStream() = default;
    explicit TVMMemoryStream(std::vector<uint8_t> bytes) : fData(std::move(bytes)) {}

    int64_t Size() const override { return static_cast<int64_t>(fData.size()); }
    int64_t Position() const override { return fPos; }
    void Seek(int64_t pos) override;
    size_t ReadSome(void* buf, size_t n) override;
    void WriteBytes(const void* buf, size_t n) override;

    const std::vector<uint8_t>& Data() const { return fData; }
    std::vector<uint8_t>& Data() { return fData; }
    void Clear() {
        fData.clear();
        fPos = 0;
    }

private:
    std::vector<uint8_t> fData;
    int64_t fPos = 0;
};

// A read-only view of bytes that somebody else owns (a zip entry in memory).
class TVMBorrowedStream : public TVMStream {
public:
    TVMBorrowedStream(const uint8_t* data, size_t size) : fData(data), fSize(size) {}
    int64_t Size() const override { return static_cast<int64_t>(fSize); }
    int64_t Position() const override { return fPos; }
    void Seek(int64_t pos) override;
    size_t ReadSome(void* buf, size_t n) override;
    void WriteBytes(const void*, size_t) override;

private:
    const uint8_t* fData;
    size_t fSize;
    int64_t fPos = 0;
};

enum class TFileMode { Read, Create, ReadWrite };

// A buffered file stream. Create truncates; errors throw EStreamError. A stream opened
// to Read reads the file in blocks of its own, so that each of the many small reads of a
// stored list is a copy, not a call of stdio.
class TVMFileStream : public TVMStream {
public:
    TVMFileStream(const std::string& path, TFileMode mode);
    // Takes over an open, empty file descriptor for writing (closed with the stream).
    TVMFileStream(int fd, const std::string& name);
    ~TVMFileStream() override;
    TVMFileStream(const TVMFileStream&) = delete;
    TVMFileStream& operator=(const TVMFileStream&) = delete;

    int64_t Size() const override;
    int64_t Position() const override;
    void Seek(int64_t pos) override;
    size_t ReadSome(void* buf, size_t n) override;
    void WriteBytes(const void* buf, size_t n) override;

    // Flushes (and with sync, syncs to disk) and closes, throwing on a failed write
    // (a destructor cannot report it).
    void Close(bool sync = false);

private:
    // stdio needs a seek between a read and a write on the same file.
    void switchTo(bool writing);

    std::FILE* fFile = nullptr;
    int64_t fSize = 0;
    int64_t fPos = 0;
    int fLastOp = 0;  // 0 none, 1 read, 2 write
    // Read mode: the block read last, from file offset fBlockStart (the file stands at
    // its end); the position is the window's start in it.
    bool fReadOnly = false;
    std::vector<uint8_t> fBlock;
    int64_t fBlockStart = 0;
    size_t fBlockLen = 0;
};

// Writes a file that a user keeps: the bytes go to a new temporary file beside the
// target (made with O_EXCL under a random name, so a link planted in the folder is
// never followed; mode 0600, or the target's permissions when it exists), which
// replaces the target's name only once it is complete and synced. A link at the
// target's name is replaced, not written through.
class TAtomicFileWriter {
public:
    explicit TAtomicFileWriter(const std::string& target);
    ~TAtomicFileWriter();  // removes the temporary file unless committed
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    TVMStream& Stream() { return *fStream; }
    // Flushes, syncs and renames over the target; throws EStreamError on failure. Inside a
    // TSyncGroup (platform/stream/sync_group.h) the group syncs and names the file later.
    void Commit();

private:
    std::string fTarget;
    std::string fTemp;
    std::unique_ptr<TVMFileStream> fStream;
    bool fCommitted = false;
};

// Whole-file helpers; throw EStreamError.
std::vector<uint8_t> ReadWholeFile(const std::string& path);
void WriteWholeFileAtomically(const std::string& path, const void* data, size_t size);
// A text file in UTF-16 little-endian with its byte-order mark, written atomically.
void WriteUtf16TextFileAtomically(const std::string& path, const std::u16string& text);

// Length-prefixed UTF-16 string: int32 count of UTF-16 code units, then the units
// little-endian. A count above maxUnits or beyond the bytes left fails. The writer
// takes the limit of the reader that will read the string: a longer text is refused
// (EStreamError) before anything is written, so that no file is saved that cannot be
// read back.
void WriteAString(TVMStream& s, const std::u16string& text, int32_t maxUnits = INT32_MAX / 2);
std::u16string ReadAString(TVMStream& s, int32_t maxUnits = INT32_MAX / 2);

// An 8-bit string: int32 count of bytes, then the bytes.
void WriteAnsiString(TVMStream& s, const std::string& text);
std::string ReadAnsiString(TVMStream& s, int32_t maxBytes = INT32_MAX);
