/*
 * Wraps libzip handles in classes that own them and turns its error codes into EZipError. A reader
 * holds one read-only archive and hands out entry readers that count the bytes they unpack. A
 * writer gathers its changes in an open handle, together with the buffers that libzip will read,
 * until Commit closes the handle; after that the null handle makes further changes throw.
 * SharedReader keeps the last reader opened for reuse.
 */
#include "platform/zip/vm_zip.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <ctime>
#include <deque>

#include "platform/zip/zip_names.h"

namespace Vm_zip {
namespace {

// Every EZipError here is built by this function; an empty entry leaves out the middle part, as
// for failures of the whole archive.
[[noreturn]] void fail(const std::string& archive, const std::string& entry,
                       const std::string& what) {
    std::string text = archive;
    if (!entry.empty()) text += ": " + entry;
    throw EZipError(text + ": " + what);
}

// The message belongs to err, so it is copied into text before zip_error_fini releases it.
std::string errorText(int code) {
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    std::string text = zip_error_strerror(&err);
    zip_error_fini(&err);
    return text;
}

// Holds the latest error of the handle, so it must be read before another libzip call on za can
// replace it.
std::string archiveError(zip_t* za) { return zip_error_strerror(zip_get_error(za)); }

zip_t* openArchive(const std::string& path, int flags) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), flags, &code);
    if (za == nullptr) fail(path, "", "cannot open: " + errorText(code));
    return za;
}

// Fills an info from what libzip knows of the entry. The valid bits say which fields of st were
// set; the others keep the defaults of TZipEntryInfo, so an entry without a known size reports 0.
TZipEntryInfo statEntry(zip_t* za, const std::string& path, int32_t index) {
    if (index < 0 || index >= zip_get_num_entries(za, 0))
        fail(path, "", "no entry " + std::to_string(index));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, static_cast<zip_uint64_t>(index), 0, &st) != 0)
        fail(path, std::to_string(index), archiveError(za));
    TZipEntryInfo info;
    info.index = index;
    if (st.valid & ZIP_STAT_NAME) info.name = st.name;
    if (st.valid & ZIP_STAT_SIZE) info.size = static_cast<int64_t>(st.size);
    if (st.valid & ZIP_STAT_COMP_SIZE) info.compressedSize = static_cast<int64_t>(st.comp_size);
    if (st.valid & ZIP_STAT_MTIME) info.modified = static_cast<int64_t>(st.mtime);
    info.isDirectory = !info.name.empty() && info.name.back() == '/';
    info.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    return info;
}

// The view need not end in a null character, which libzip's C interface needs, hence the copy.
int32_t findEntry(zip_t* za, std::string_view name) {
    zip_int64_t i = zip_name_locate(za, std::string(name).c_str(), 0);
    return i < 0 ? -1 : static_cast<int32_t>(i);
}

// Caps the count so that it fits the 32-bit indexes used throughout.
int32_t entryCount(zip_t* za) {
    zip_int64_t n = zip_get_num_entries(za, 0);
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

}  // namespace

// ---- reading ----

struct TZipReader::Rep {
    std::string path;
    zip_t* za = nullptr;
};

TZipReader::TZipReader(const std::string& path) : fRep(std::make_unique<Rep>()) {
    // Entry times go through mktime; without TZ, glibc checks /etc/localtime on every
    // call, which made listing a large archive slow. Read the zone once instead.
    static const bool zoneFixed = [] {
        // Both calls act on the whole process, not just on this reader. A TZ that is already set
        // is kept.
        if (std::getenv("TZ") == nullptr) ::setenv("TZ", ":/etc/localtime", 0);
        ::tzset();
        return true;
    }();
    (void)zoneFixed;
    fRep->path = path;
    fRep->za = openArchive(path, ZIP_RDONLY);
}

TZipReader::~TZipReader() {
    // Closes the handle without writing anything.
    if (fRep->za != nullptr) zip_discard(fRep->za);
}

const std::string& TZipReader::Path() const { return fRep->path; }
int32_t TZipReader::Count() const { return entryCount(fRep->za); }

TZipEntryInfo TZipReader::Entry(int32_t index) const {
    return statEntry(fRep->za, fRep->path, index);
}

std::vector<TZipEntryInfo> TZipReader::Entries() const {
    std::vector<TZipEntryInfo> all;
    const int32_t n = Count();
    all.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) all.push_back(Entry(i));
    return all;
}

int32_t TZipReader::Find(std::string_view name) const { return findEntry(fRep->za, name); }

std::string TZipReader::Comment() const {
    int len = 0;
    const char* c = zip_get_archive_comment(fRep->za, &len, 0);
    return c == nullptr ? std::string() : std::string(c, static_cast<size_t>(len));
}

// Refuses on the declared facts before anything is unpacked. The same maxBytes goes on to the
// entry reader, whose Read counts the real bytes, since the declared size may be wrong or absent.
std::unique_ptr<TZipEntryReader> TZipReader::OpenEntry(int32_t index, int64_t maxBytes) const {
    TZipEntryInfo info = Entry(index);
    if (info.encrypted) fail(fRep->path, info.name, "the entry is enciphered");
    if (info.isDirectory) fail(fRep->path, info.name, "the entry is a folder");
    if (info.size > maxBytes)
        fail(fRep->path, info.name,
             "unpacks to " + std::to_string(info.size) + " bytes, more than the limit of " +
                 std::to_string(maxBytes));
    zip_file_t* f = zip_fopen_index(fRep->za, static_cast<zip_uint64_t>(index), 0);
    if (f == nullptr) fail(fRep->path, info.name, "cannot open: " + archiveError(fRep->za));
    // The constructor is private and open to TZipReader as a friend, so std::make_unique could not
    // call it.
    return std::unique_ptr<TZipEntryReader>(
        new TZipEntryReader(f, std::move(info), fRep->path, maxBytes));
}

std::vector<uint8_t> TZipReader::ReadEntry(int32_t index, int64_t maxBytes) const {
    std::unique_ptr<TZipEntryReader> r = OpenEntry(index, maxBytes);
    // OpenEntry has already held the declared size against maxBytes, so this allocation is bounded
    // by the cap.
    std::vector<uint8_t> bytes(static_cast<size_t>(r->Info().size));
    size_t got = 0;
    while (got < bytes.size()) {
        size_t n = r->Read(bytes.data() + got, bytes.size() - got);
        // Without this check an entry shorter than declared would keep the loop running for ever.
        if (n == 0) fail(fRep->path, r->Info().name, "the entry ends early");
        got += n;
    }
    uint8_t extra;
    // Asks for one byte past the declared size. For an entry declared as 10 bytes with a cap of
    // 100, an eleventh byte fails here; with a cap of 10, Read itself throws first.
    if (r->Read(&extra, 1) != 0)
        fail(fRep->path, r->Info().name, "the entry is longer than declared");
    return bytes;
}

TZipEntryReader::TZipEntryReader(void* file, TZipEntryInfo info, std::string archive, int64_t cap)
    : fFile(file), fInfo(std::move(info)), fArchive(std::move(archive)), fCap(cap) {}

// Uses the archive's handle, so it must run before the TZipReader is destroyed.
TZipEntryReader::~TZipEntryReader() { zip_fclose(static_cast<zip_file_t*>(fFile)); }

// Adds each chunk to fRead and compares the total with the cap after unpacking, so buf may already
// hold bytes beyond the cap when this throws. A total equal to the cap passes.
size_t TZipEntryReader::Read(void* buf, size_t n) {
    zip_file_t* f = static_cast<zip_file_t*>(fFile);
    zip_int64_t got = zip_fread(f, buf, n);
    if (got < 0) fail(fArchive, fInfo.name, std::string("damaged: ") + zip_file_strerror(f));
    fRead += got;
    if (fRead > fCap)
        fail(fArchive, fInfo.name, "unpacks to more than the limit of " + std::to_string(fCap));
    return static_cast<size_t>(got);
}

// ---- writing ----

struct TZipWriter::Rep {
    std::string path;
    zip_t* za = nullptr;
    std::deque<std::vector<uint8_t>> buffers;  // kept alive until the archive is written
    std::function<bool(double)> progress;
    // Set by the progress callback, read by the cancel callback and by Commit, which words its
    // error by it.
    bool cancelled = false;
};

TZipWriter::TZipWriter(const std::string& path, TZipWriteMode mode)
    : fRep(std::make_unique<Rep>()) {
    fRep->path = path;
    // Without ZIP_TRUNCATE an existing archive is opened with its entries; with it they are
    // ignored.
    int flags = ZIP_CREATE;
    if (mode == TZipWriteMode::CreateNew) flags |= ZIP_TRUNCATE;
    fRep->za = openArchive(path, flags);
}

TZipWriter::~TZipWriter() {
    // After a successful Commit za is null and nothing is left to discard. Otherwise the pending
    // changes are dropped here, while the buffers in Rep still exist.
    if (fRep->za != nullptr) zip_discard(fRep->za);
}

namespace {
// Guards the methods that use the handle, because Commit frees it.
zip_t* live(const std::string& path, zip_t* za) {
    if (za == nullptr) fail(path, "", "already written");
    return za;
}
}  // namespace

int32_t TZipWriter::Count() const { return entryCount(live(fRep->path, fRep->za)); }
int32_t TZipWriter::Find(std::string_view name) const {
    return findEntry(live(fRep->path, fRep->za), name);
}

namespace {
// Unix mode 0644 in the high half, the DOS archive attribute (32) in the low byte.
constexpr zip_uint32_t kExternalAttributes = (0100644u << 16) | 0x20u;
// Entries this small are stored: deflating them gains nothing and costs a
// compressor set-up each.
constexpr uint64_t kStoreBelow = 256;

// Hands src to the archive under name and sets its time, attributes and compression.
// ZIP_FL_OVERWRITE replaces an entry of the same name instead of failing.
int32_t addSource(zip_t* za, const std::string& archive, const std::string& name, zip_source_t* src,
                  time_t modified, uint64_t size) {
    zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
        std::string why = archiveError(za);
        // libzip takes ownership of src only when the add succeeds, so a failed add must free it
        // here. The later failures below must not, as the archive owns it by then.
        zip_source_free(src);
        fail(archive, name, "cannot add: " + why);
    }
    const auto i = static_cast<zip_uint64_t>(idx);
    // Contents of 255 bytes are stored as they are; from 256 bytes on libzip's default compression
    // is used.
    if (zip_file_set_mtime(za, i, modified, 0) != 0 ||
        zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, kExternalAttributes) != 0 ||
        zip_set_file_compression(za, i, size < kStoreBelow ? ZIP_CM_STORE : ZIP_CM_DEFAULT, 0) != 0)
        fail(archive, name, "cannot set attributes: " + archiveError(za));
    return static_cast<int32_t>(idx);
}

void checkNewName(const std::string& archive, const std::string& name) {
    if (Zip_utils::EntryNameRefused(name)) fail(archive, name, "refused: unsafe entry name");
}
}  // namespace

int32_t TZipWriter::AddFile(const std::string& entryName, const std::string& sourcePath) {
    checkNewName(fRep->path, entryName);
    live(fRep->path, fRep->za);
    struct stat st;
    // Follows symbolic links, so a link to a regular file is accepted, while folders and devices
    // are not. The time and size found now set the entry's time and compression, though the
    // contents are read only at Commit.
    if (::stat(sourcePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        fail(fRep->path, entryName, "cannot read " + sourcePath);
    zip_error_t err;
    zip_error_init(&err);
    // Start 0 and length -1 take the whole file.
    zip_source_t* src = zip_source_file_create(sourcePath.c_str(), 0, -1, &err);
    if (src == nullptr) {
        std::string why = zip_error_strerror(&err);
        zip_error_fini(&err);
        fail(fRep->path, entryName, "cannot read " + sourcePath + ": " + why);
    }
    zip_error_fini(&err);
    return addSource(fRep->za, fRep->path, entryName, src, st.st_mtime,
                     static_cast<uint64_t>(st.st_size));
}

int32_t TZipWriter::AddBytes(const std::string& entryName, std::vector<uint8_t> bytes,
                             int64_t modified) {
    checkNewName(fRep->path, entryName);
    live(fRep->path, fRep->za);
    // libzip gets a pointer to these bytes, not a copy, so they move into Rep first. Adding to the
    // end of a deque leaves the earlier elements in place.
    fRep->buffers.push_back(std::move(bytes));
    const std::vector<uint8_t>& kept = fRep->buffers.back();
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src =
        zip_source_buffer_create(kept.empty() ? nullptr : kept.data(), kept.size(), 0, &err);
    zip_error_fini(&err);
    if (src == nullptr) fail(fRep->path, entryName, "out of memory");
    const time_t when = modified == 0 ? std::time(nullptr) : static_cast<time_t>(modified);
    return addSource(fRep->za, fRep->path, entryName, src, when, kept.size());
}

void TZipWriter::Delete(int32_t index) {
    live(fRep->path, fRep->za);
    if (index < 0 || index >= Count()) fail(fRep->path, "", "no entry " + std::to_string(index));
    if (zip_delete(fRep->za, static_cast<zip_uint64_t>(index)) != 0)
        fail(fRep->path, std::to_string(index), "cannot delete: " + archiveError(fRep->za));
}

void TZipWriter::SetComment(const std::string& comment) {
    live(fRep->path, fRep->za);
    // The length is passed in 16 bits: 65,535 bytes fit, but 65,536 would turn into 0 in the cast
    // below.
    if (comment.size() > 0xFFFF) fail(fRep->path, "", "comment too long");
    if (zip_set_archive_comment(fRep->za, comment.c_str(),
                                static_cast<zip_uint16_t>(comment.size())) != 0)
        fail(fRep->path, "", "cannot set the comment: " + archiveError(fRep->za));
}

void TZipWriter::SetProgress(std::function<bool(double)> progress) {
    live(fRep->path, fRep->za);
    fRep->progress = std::move(progress);
    // An empty function removes both callbacks; left registered, onProgress would call the empty
    // function and throw.
    if (!fRep->progress) {
        zip_register_progress_callback_with_state(fRep->za, 0, nullptr, nullptr, nullptr);
        zip_register_cancel_callback_with_state(fRep->za, nullptr, nullptr, nullptr);
        return;
    }
    // libzip's progress callback returns nothing, so a refusal is noted in Rep and passed on by
    // onCancel, which libzip asks separately. The lambdas capture nothing, as they must convert to
    // C function pointers, and reach Rep through ud.
    auto onProgress = [](zip_t*, double done, void* ud) {
        Rep* rep = static_cast<Rep*>(ud);
        if (!rep->progress(done)) rep->cancelled = true;
    };
    auto onCancel = [](zip_t*, void* ud) -> int {
        return static_cast<Rep*>(ud)->cancelled ? 1 : 0;
    };
    // The step of 0.01 asks for a report about every hundredth of the work. Rep lives on the heap,
    // so its address holds as long as the writer does.
    zip_register_progress_callback_with_state(fRep->za, 0.01, onProgress, nullptr, fRep.get());
    zip_register_cancel_callback_with_state(fRep->za, onCancel, nullptr, fRep.get());
}

void TZipWriter::Commit() {
    if (fRep->za == nullptr) fail(fRep->path, "", "already written");
    // The sources are read and the archive is written inside zip_close, so errors in files added
    // earlier can first show here.
    if (zip_close(fRep->za) != 0) {
        std::string why = fRep->cancelled ? std::string("stopped") : archiveError(fRep->za);
        fail(fRep->path, "", "cannot write: " + why);  // za stays open; the destructor discards it
    }
    // zip_close has freed the handle, so the destructor must not discard it. The buffers can go
    // only now, as closing read from them.
    fRep->za = nullptr;
    fRep->buffers.clear();
}

// Keeps a single reader: asking for another path replaces it. Callers that still hold the former
// reader keep it alive through their own pointers.
std::shared_ptr<TZipReader> SharedReader(const std::string& path) {
    struct TCached {
        std::string path;
        int64_t size = -1;
        int64_t mtimeNs = -1;
        std::shared_ptr<TZipReader> reader;
    };
    static TCached cached;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::make_shared<TZipReader>(path);  // throws
    // Seconds and nanoseconds in one number, so that two writes within a second can differ: 5 s
    // and 7 ns give 5000000007.
    const int64_t mtimeNs =
        static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (!cached.reader || cached.path != path || cached.size != st.st_size ||
        cached.mtimeNs != mtimeNs) {
        // Opened before the other fields change, so if this throws, the cache still describes its
        // old reader. As the size and time were taken before opening, a file replaced in between
        // no longer matches at the next call and is opened again.
        cached.reader = std::make_shared<TZipReader>(path);
        cached.path = path;
        cached.size = st.st_size;
        cached.mtimeNs = mtimeNs;
    }
    return cached.reader;
}

}  // namespace Vm_zip
