/*
 * Typed reads and writes of numbers, counts and strings are built here on four operations that the
 * memory, borrowed and file streams supply: size, position, seek and raw byte transfer. A typed
 * read ends in ReadExact, which copies from the window if a stream offers one and otherwise checks
 * the bytes left and calls ReadSome. Failures go through Fail or throw EStreamError directly. A
 * file stream opened to Read fills that window block by block, while the other file modes go
 * through stdio at fPos. TAtomicFileWriter wraps a file stream on a temporary file, and Commit
 * must be called or its destructor discards the bytes.
 */
#include "platform/stream/vm_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/stream/sync_group.h"

// The number and UTF-16 string helpers copy the machine's own bytes to and from the stream, so a
// big-endian build would store every multi-byte value reversed.
static_assert(std::endian::native == std::endian::little, "stored files are little-endian");

// The reason is stored before the throw, so LastError still has it when a caller swallows the
// exception. fLastError is mutable because const methods may fail too.
void TVMStream::Fail(const std::string& what) const {
    fLastError = fName + ": offset " + std::to_string(Position()) + ": " + what;
    throw EStreamError(fLastError);
}

void TVMStream::Require(int64_t n, const char* what) {
    // A size_t above INT64_MAX arrives here as a negative number after the callers' cast, so the
    // first test refuses it as well.
    if (n < 0 || n > Remaining()) {
        Fail(std::string(what) + " needs " + std::to_string(n) + " bytes, " +
             std::to_string(Remaining()) + " left");
    }
}

void TVMStream::ExpectEnd(const std::string& what) {
    const int64_t left = Remaining();
    if (left != 0) Fail(std::to_string(left) + " bytes left over after " + what);
}

void TVMStream::ReadExact(void* buf, size_t n) {
    if (n == 0) return;
    // Moving fWindow is all the bookkeeping needed, because a stream with a window derives its
    // position from it. Streams without one have two null pointers, so the difference is 0 and
    // they go on to ReadSome.
    if (static_cast<size_t>(fWindowEnd - fWindow) >= n) {
        std::memcpy(buf, fWindow, n);
        fWindow += n;
        return;
    }
    // Checked before ReadSome, so a read that asks for too much leaves the position where it was.
    Require(static_cast<int64_t>(n), "read");
    // Size() can promise more than the source delivers, for example when a file shrinks after it
    // was opened.
    if (ReadSome(buf, n) != n) Fail("short read");
}

std::vector<uint8_t> TVMStream::ReadBytes(size_t n) {
    // Checked before the vector is made, so a damaged length fails here instead of asking for a
    // huge allocation.
    Require(static_cast<int64_t>(n), "read");
    std::vector<uint8_t> out(n);
    ReadExact(out.data(), n);
    return out;
}

void TVMStream::WriteUInt16(uint16_t v) { WriteBytes(&v, 2); }
void TVMStream::WriteUInt32(uint32_t v) { WriteBytes(&v, 4); }
void TVMStream::WriteInt64(int64_t v) { WriteBytes(&v, 8); }
void TVMStream::WriteSingle(float v) { WriteBytes(&v, 4); }
void TVMStream::WriteDouble(double v) { WriteBytes(&v, 8); }

namespace {
// A value of the machine's (little-endian) layout, all its bytes or a failure.
template <typename T>
T readPlain(TVMStream& s) {
    T v;
    s.ReadExact(&v, sizeof v);
    return v;
}
}  // namespace

uint8_t TVMStream::ReadByte() { return readPlain<uint8_t>(*this); }
uint16_t TVMStream::ReadUInt16() { return readPlain<uint16_t>(*this); }
uint32_t TVMStream::ReadUInt32() { return readPlain<uint32_t>(*this); }
int64_t TVMStream::ReadInt64() { return readPlain<int64_t>(*this); }
float TVMStream::ReadSingle() { return readPlain<float>(*this); }
double TVMStream::ReadDouble() { return readPlain<double>(*this); }

int32_t TVMStream::ReadCount(size_t minBytesEach, int32_t maxCount) {
    const int32_t n = ReadInt32();
    if (n < 0) Fail("negative count " + std::to_string(n));
    if (n > maxCount) Fail("count " + std::to_string(n) + " exceeds " + std::to_string(maxCount));
    // Remaining() is taken after the count's own four bytes. With minBytesEach 2 and 12 bytes
    // left, a count of 6 passes and 7 fails, since 14 > 12. The product is formed in 64 bits so
    // that a large count does not wrap in 32. A minBytesEach of 0 skips this test and leaves only
    // maxCount.
    if (minBytesEach > 0 &&
        static_cast<uint64_t>(n) * minBytesEach > static_cast<uint64_t>(Remaining())) {
        Fail("count " + std::to_string(n) + " exceeds the file");
    }
    return n;
}

// ---- memory ----

void TVMMemoryStream::Seek(int64_t pos) {
    // The end itself is a valid position: a read there returns 0 bytes and a write appends.
    if (pos < 0 || pos > Size()) Fail("seek to " + std::to_string(pos) + " outside the stream");
    fPos = pos;
}

size_t TVMMemoryStream::ReadSome(void* buf, size_t n) {
    const size_t left = static_cast<size_t>(Size() - fPos);
    if (n > left) n = left;
    if (n > 0) std::memcpy(buf, fData.data() + fPos, n);
    fPos += static_cast<int64_t>(n);
    return n;
}

void TVMMemoryStream::WriteBytes(const void* buf, size_t n) {
    if (n == 0) return;
    const size_t end = static_cast<size_t>(fPos) + n;
    // Only a write past the end grows the data. At position 8 of 10 bytes, writing 4 gives end 12
    // and a resize; at position 2 it gives end 6 and overwrites in place.
    if (end > fData.size()) fData.resize(end);
    std::memcpy(fData.data() + fPos, buf, n);
    fPos = static_cast<int64_t>(end);
}

void TVMBorrowedStream::Seek(int64_t pos) {
    if (pos < 0 || pos > Size()) Fail("seek to " + std::to_string(pos) + " outside the stream");
    fPos = pos;
}

size_t TVMBorrowedStream::ReadSome(void* buf, size_t n) {
    // Seek and ReadSome keep fPos within 0..fSize, so this unsigned subtraction cannot wrap.
    const size_t left = fSize - static_cast<size_t>(fPos);
    if (n > left) n = left;
    if (n > 0) std::memcpy(buf, fData + fPos, n);
    fPos += static_cast<int64_t>(n);
    return n;
}

void TVMBorrowedStream::WriteBytes(const void*, size_t) { Fail("stream is read-only"); }

// ---- file ----

namespace {
// An existing file opened for reading (or rewriting) must be a regular file: a FIFO or a
// device would block the reader or never end. Opened without blocking, checked on the
// descriptor itself, then made a blocking stream.
std::FILE* openRegularFile(const std::string& path, bool writing) {
    const int flags = (writing ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) throw EStreamError(path + ": cannot open: " + std::strerror(errno));
    struct stat st {};
    // Testing the descriptor rather than the path means that the file checked is the file read,
    // even if the name is given to another file meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw EStreamError(path + ": not a regular file");
    }
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, writing ? "r+b" : "rb");
    if (!f) {
        // close may change errno, so the reason is saved first. A failed fdopen leaves the
        // descriptor open, hence the close here.
        const int e = errno;
        ::close(fd);
        throw EStreamError(path + ": cannot open: " + std::strerror(e));
    }
    return f;
}
}  // namespace

namespace {
// The block a read-mode stream reads at a time: stdio's own, so that a reader that seeks
// about (a text index) reads no more than before.
constexpr int64_t kReadBlock = 4096;
}  // namespace

TVMFileStream::TVMFileStream(const std::string& path, TFileMode mode) {
    fName = path;
    fReadOnly = mode == TFileMode::Read;
    if (mode == TFileMode::Create) {
        fFile = std::fopen(path.c_str(), "wb");
        if (!fFile) throw EStreamError(path + ": cannot open: " + std::strerror(errno));
    } else {
        fFile = openRegularFile(path, mode == TFileMode::ReadWrite);
    }
    // The size is found once, here. In Read mode it stays fixed for the life of the stream and
    // bounds the blocks that ReadSome loads.
    if (std::fseek(fFile, 0, SEEK_END) != 0) Fail("cannot find the size");
    fSize = std::ftell(fFile);
    std::rewind(fFile);
}

// The descriptor belongs to the stream from the call on: it is closed even when fdopen fails, so
// the caller must not close it again. fSize starts at 0 without a look at the file, which is why
// the descriptor has to be empty.
TVMFileStream::TVMFileStream(int fd, const std::string& name) {
    fName = name;
    fFile = ::fdopen(fd, "w+b");
    if (!fFile) {
        const int e = errno;
        ::close(fd);
        throw EStreamError(name + ": cannot open: " + std::strerror(e));
    }
}

TVMFileStream::~TVMFileStream() {
    if (fFile) std::fclose(fFile);
}

// fFile is cleared first, so neither the destructor nor a second Close touches the FILE again,
// even after a throw. The flush must precede fsync, which only covers bytes already handed to the
// system. fclose runs whatever failed before it, and the first error is the one reported.
void TVMFileStream::Close(bool sync) {
    if (!fFile) return;
    std::FILE* f = fFile;
    fFile = nullptr;
    bool ok = std::fflush(f) == 0;
    int e = ok ? 0 : errno;
    if (ok && sync && ::fsync(::fileno(f)) != 0) ok = false, e = errno;
    if (std::fclose(f) != 0 && ok) ok = false, e = errno;
    if (!ok) {
        fLastError = fName + ": write failed: " + std::strerror(e);
        throw EStreamError(fLastError);
    }
}

int64_t TVMFileStream::Size() const { return fSize; }
int64_t TVMFileStream::Position() const {
    // ReadExact moves only fWindow, so fPos is not kept current in Read mode. With fBlockStart
    // 4096 and the window 10 bytes into the block, the position is 4106.
    return fReadOnly ? fBlockStart + (fWindow - fBlock.data()) : fPos;
}

void TVMFileStream::Seek(int64_t pos) {
    if (pos < 0 || pos > fSize) Fail("seek to " + std::to_string(pos) + " outside the file");
    // The block's end counts as inside: with 4096 bytes from offset 4096, positions 4096 to 8192
    // need no file seek. At 8192 the window is empty and the next read loads the following block,
    // where the file already stands.
    if (fReadOnly && fFile && pos >= fBlockStart &&
        pos <= fBlockStart + static_cast<int64_t>(fBlockLen)) {
        fWindow = fBlock.data() + (pos - fBlockStart);  // inside the block: no seek of the file
        return;
    }
    if (!fFile || std::fseek(fFile, static_cast<long>(pos), SEEK_SET) != 0) Fail("seek failed");
    fPos = pos;
    // The fseek just done also satisfies stdio's rule, so the next read or write may come without
    // another one.
    fLastOp = 0;
    // An empty block at pos keeps the rule that the file stands at fBlockStart + fBlockLen.
    fBlockStart = pos;
    fBlockLen = 0;
    fWindow = fWindowEnd = fBlock.data();
}

void TVMFileStream::switchTo(bool writing) {
    const int op = writing ? 2 : 1;
    if (fLastOp != 0 && fLastOp != op) std::fseek(fFile, static_cast<long>(fPos), SEEK_SET);
    fLastOp = op;
}

size_t TVMFileStream::ReadSome(void* buf, size_t n) {
    if (!fFile) Fail("file is closed");
    if (!fReadOnly) {
        switchTo(false);
        const size_t got = std::fread(buf, 1, n, fFile);
        fPos += static_cast<int64_t>(got);
        return got;
    }
    auto* out = static_cast<uint8_t*>(buf);
    size_t done = 0;
    // Each pass either drains the window or refills it. With 100 bytes in the window, a read of
    // 300 copies 100, loads a block and copies 200 more. A read of 5000 copies 100 and fetches the
    // other 4900 directly.
    while (done < n) {
        if (const size_t left = static_cast<size_t>(fWindowEnd - fWindow); left > 0) {
            const size_t k = std::min(n - done, left);
            std::memcpy(out + done, fWindow, k);
            fWindow += k;
            done += k;
            continue;
        }
        const int64_t filePos = fBlockStart + static_cast<int64_t>(fBlockLen);
        if (n - done >= static_cast<size_t>(kReadBlock)) {  // large: straight to buf
            const size_t got = std::fread(out + done, 1, n - done, fFile);
            done += got;
            // The block is left empty at the offset the direct read reached, so Position() and the
            // next refill both start from there.
            fBlockStart = filePos + static_cast<int64_t>(got);
            fBlockLen = 0;
            fWindow = fWindowEnd = fBlock.data();
            break;
        }
        // The window never reaches past the size the file had when opened.
        const size_t want =
            static_cast<size_t>(std::clamp<int64_t>(fSize - filePos, 0, kReadBlock));
        // With a size of 5000 and filePos 4096, want is 904. ReadExact relies on this bound,
        // because its window path does not call Require.
        fBlock.resize(static_cast<size_t>(kReadBlock));
        fBlockLen = want > 0 ? std::fread(fBlock.data(), 1, want, fFile) : 0;
        fBlockStart = filePos;
        fWindow = fBlock.data();
        fWindowEnd = fWindow + fBlockLen;
        // Nothing was loaded, at the end of the file or on a read error, so the count so far is
        // returned.
        if (fBlockLen == 0) break;
    }
    return done;
}

void TVMFileStream::WriteBytes(const void* buf, size_t n) {
    if (n == 0) return;
    if (!fFile) Fail("file is closed");
    switchTo(true);
    // stdio may hold the bytes in its buffer, so a full disk can show up as late as Close.
    if (std::fwrite(buf, 1, n, fFile) != n)
        Fail(std::string("write failed: ") + std::strerror(errno));
    fPos += static_cast<int64_t>(n);
    if (fPos > fSize) fSize = fPos;
}

// ---- atomic writer ----

TAtomicFileWriter::TAtomicFileWriter(const std::string& target) : fTarget(target) {
    std::string temp = target + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // O_CREAT | O_EXCL, mode 0600
    if (fd < 0)
        throw EStreamError(target + ": cannot create a temporary file: " + std::strerror(errno));
    // mkostemp has replaced the X's in temp, so the name can be kept only now.
    fTemp = temp;
    // A file replaced keeps its permissions; a new one stays private to the user.
    struct stat st;
    // lstat does not follow a link, so a link at the target's name leaves the new file at 0600. A
    // regular target with mode 0644 passes on 0644; the mask drops bits above the nine permission
    // bits.
    if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::fchmod(fd, st.st_mode & 0777) != 0) {
        const int e = errno;
        ::close(fd);
        ::unlink(fTemp.c_str());
        throw EStreamError(target + ": cannot set the mode: " + std::strerror(e));
    }
    // The destructor does not run for an object whose constructor throws, so the temporary file
    // has to be removed here.
    try {
        fStream = std::make_unique<TVMFileStream>(fd, target);
    } catch (...) {
        ::unlink(fTemp.c_str());
        throw;
    }
}

TAtomicFileWriter::~TAtomicFileWriter() {
    if (fCommitted) return;
    fStream.reset();
    ::unlink(fTemp.c_str());
}

void TAtomicFileWriter::Commit() {
    TSyncGroup* group = TSyncGroup::Current();
    if (group && group->Covers(fTarget)) {  // the group syncs and names it
        fStream->Close(false);
        // From here on the destructor leaves the temporary file alone, as its name is passed to
        // the group. If Close throws, the flag is still false and the file is removed.
        fCommitted = true;
        group->Take(fTemp, fTarget);
        return;
    }
    // The contents are synced before the rename, so the target's name is not moved to a file whose
    // data has yet to reach the disk.
    fStream->Close(true);
    // rename replaces the name itself, never what a link there points to.
    if (std::rename(fTemp.c_str(), fTarget.c_str()) != 0) {
        throw EStreamError(fTarget + ": cannot replace: " + std::strerror(errno));
    }
    // Set only after the rename: on failure the old target stays and the destructor removes the
    // temporary file.
    fCommitted = true;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    TVMFileStream f(path, TFileMode::Read);
    return f.ReadBytes(static_cast<size_t>(f.Size()));
}

void WriteWholeFileAtomically(const std::string& path, const void* data, size_t size) {
    TAtomicFileWriter w(path);
    // If this throws, w is destroyed uncommitted and the file at path is left as it was.
    w.Stream().WriteBytes(data, size);
    w.Commit();
}

void WriteUtf16TextFileAtomically(const std::string& path, const std::u16string& text) {
    std::vector<uint8_t> bytes{0xFF, 0xFE};
    bytes.reserve(2 + 2 * text.size());
    for (char16_t ch : text) {
        // Low byte first: U+0041 becomes 41 00. Surrogates are written unit by unit, unchanged.
        bytes.push_back(static_cast<uint8_t>(ch & 0xFF));
        bytes.push_back(static_cast<uint8_t>(ch >> 8));
    }
    WriteWholeFileAtomically(path, bytes.data(), bytes.size());
}

// ---- strings ----

void WriteAString(TVMStream& s, const std::u16string& text, int32_t maxUnits) {
    // A negative limit counts as 0; cast directly to size_t it would become a huge limit and let
    // any text through.
    if (text.size() > static_cast<size_t>(std::max(maxUnits, 0)))
        s.Fail("a text of " + std::to_string(text.size()) + " units is longer than the " +
               std::to_string(maxUnits) + " its reader takes");
    // "Hi" is stored as 02 00 00 00 48 00 69 00: the count is in units, not bytes.
    s.WriteInt32(static_cast<int32_t>(text.size()));
    if (!text.empty()) s.WriteBytes(text.data(), text.size() * 2);
}

std::u16string ReadAString(TVMStream& s, int32_t maxUnits) {
    // ReadCount checks the count against two bytes per unit before the string is allocated.
    const int32_t n = s.ReadCount(2, maxUnits);
    std::u16string out(static_cast<size_t>(n), u'\0');
    if (n > 0) s.ReadExact(out.data(), static_cast<size_t>(n) * 2);
    return out;
}

void WriteAnsiString(TVMStream& s, const std::string& text) {
    s.WriteInt32(static_cast<int32_t>(text.size()));
    if (!text.empty()) s.WriteBytes(text.data(), text.size());
}

std::string ReadAnsiString(TVMStream& s, int32_t maxBytes) {
    const int32_t n = s.ReadCount(1, maxBytes);
    std::string out(static_cast<size_t>(n), '\0');
    if (n > 0) s.ReadExact(out.data(), static_cast<size_t>(n));
    return out;
}
