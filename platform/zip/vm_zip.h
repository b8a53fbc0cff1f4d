// Zip archives on libzip: reading entries (whole with a size cap, or in chunks),
// writing entries into a new or existing archive, deleting entries.
// Every failure throws EZipError with "archive: entry: what". A writer's changes
// reach the disk only at Commit, which libzip writes to a temporary file beside
// the archive and renames over it, so a failure never leaves a half-written zip.
// Large archives (over 4 GiB, over 65,535 entries) are written as Zip64.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vm_zip {

class EZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most bytes one entry may unpack to in memory or in the temporary folder
// unless the caller passes its own cap.
constexpr int64_t kDefaultEntryCap = int64_t{512} << 20;

struct TZipEntryInfo {
    int32_t index = -1;  // 0-based position in the archive
    std::string name;    // as stored, UTF-8 (may hold '/' for sub-folders)
    int64_t size = 0;    // uncompressed bytes as the archive declares them
    int64_t compressedSize = 0;
    int64_t modified = 0;      // last-write time, Unix seconds
    bool isDirectory = false;  // name ends with '/'
    bool encrypted = false;
};

class TZipEntryReader;

// An archive opened for reading. Not copyable; entry readers made by it must not
// outlive it.
class TZipReader {
public:
    // Throws EZipError when the file is missing or not a zip archive.
    explicit TZipReader(const std::string& path);
    ~TZipReader();
    TZipReader(const TZipReader&) = delete;
    TZipReader& operator=(const TZipReader&) = delete;

    const std::string& Path() const;
    int32_t Count() const;
    // REQUIRES: 0 <= index < Count(), else EZipError.
    TZipEntryInfo Entry(int32_t index) const;
    std::vector<TZipEntryInfo> Entries() const;
    // The index of the entry stored under name, or -1.
    int32_t Find(std::string_view name) const;
    std::string Comment() const;

    // The whole entry in memory. Fails (before unpacking anything) when the declared
    // size exceeds maxBytes, and also when more bytes than that come out, so an
    // entry whose header lies cannot fill the memory. Enciphered entries fail.
    std::vector<uint8_t> ReadEntry(int32_t index, int64_t maxBytes = kDefaultEntryCap) const;
    // Reads the entry in chunks (for entries too large to hold at once).
    std::unique_ptr<TZipEntryReader> OpenEntry(int32_t index, int64_t maxBytes = INT64_MAX) const;

private:
    struct Rep;
    std::unique_ptr<Rep> fRep;
};

// Sequential reads of one entry. Made by TZipReader::OpenEntry.
class TZipEntryReader {
public:
    ~TZipEntryReader();
    TZipEntryReader(const TZipEntryReader&) = delete;
    TZipEntryReader& operator=(const TZipEntryReader&) = delete;

    // Reads up to n bytes; 0 at the end of the entry. Throws on a damaged entry
    // (bad data or checksum) or when more than the reader's cap comes out.
    size_t Read(void* buf, size_t n);
    const TZipEntryInfo& Info() const { return fInfo; }
    int64_t BytesRead() const { return fRead; }

private:
    friend class TZipReader;
    TZipEntryReader(void* file, TZipEntryInfo info, std::string archive, int64_t cap);
    void* fFile;  // zip_file_t
    TZipEntryInfo fInfo;
    std::string fArchive;
    int64_t fCap;
    int64_t fRead = 0;
};

enum class TZipWriteMode {
    OpenOrCreate,  // an existing archive keeps its entries
    CreateNew,     // an existing archive is replaced at Commit
};

// Changes to an archive, written at Commit. Without Commit (or when it fails)
// the archive on disk stays exactly as it was.
class TZipWriter {
public:
    // Throws when an existing file is not a zip archive or cannot be opened.
    TZipWriter(const std::string& path, TZipWriteMode mode);
    ~TZipWriter();
    TZipWriter(const TZipWriter&) = delete;
    TZipWriter& operator=(const TZipWriter&) = delete;

    // Index slots: entries added and not yet committed count; entries deleted
    // before Commit still hold their slot until then.
    int32_t Count() const;
    int32_t Find(std::string_view name) const;

    // Adds (or replaces) entry entryName with the contents of sourcePath, read at
    // Commit, with the file's last-write time. Names that are absolute or hold ".."
    // are refused. Returns the entry's index.
    int32_t AddFile(const std::string& entryName, const std::string& sourcePath);
    // Adds (or replaces) an entry holding bytes; modified is Unix seconds (0: now).
    int32_t AddBytes(const std::string& entryName, std::vector<uint8_t> bytes,
                     int64_t modified = 0);
    void Delete(int32_t index);
    void SetComment(const std::string& comment);
    // Called while Commit writes, with the fraction done; false stops the writing
    // (Commit then throws and the archive stays as it was).
    void SetProgress(std::function<bool(double)> progress);

    // Writes the archive. An archive left with no entries is removed (libzip writes
    // no empty archive). Throws EZipError on any failure.
    void Commit();

private:
    struct Rep;
    std::unique_ptr<Rep> fRep;
};

// A reader of the archive at path, shared with the last caller that asked for the same
// archive while the file is unchanged (same size and time), so that reading the many
// entries of one archive one text at a time opens it once. Throws as TZipReader does.
std::shared_ptr<TZipReader> SharedReader(const std::string& path);

}  // namespace Vm_zip
