/*
 * Copies one archive entry into a newly created file in the temporary folder and returns its path.
 * The name is checked and the reader opened before the file exists; from then on a failure closes
 * the descriptor and unlinks the file. Failures travel as exceptions naming archive and entry,
 * until the outer wrapper logs them and returns an empty string.
 */
#include "platform/zip/zip_extract.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/zip/zip_names.h"

namespace Vm_zip {
namespace {

constexpr size_t kChunk = 1 << 20;
constexpr size_t kMaxBaseBytes = 120;  // keeps the generated name well inside NAME_MAX

[[noreturn]] void fail(const TZipReader& zip, const std::string& entry, const std::string& what) {
    throw EZipError(zip.Path() + ": " + entry + ": " + what);
}

// Creates a new file with a generated name in the folder; never opens an existing one.
int createGenerated(const std::string& folder, const std::string& base, std::string& path) {
    // The counter runs on across calls and the process id keeps processes apart. The folder is
    // joined as it is, so it must end with a separator.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        path = folder + "unzipped_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        if (!base.empty()) path += "_" + base;
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a taken name is worth another try; other errors go straight back to the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void writeAll(int fd, const uint8_t* data, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) throw EZipError(std::strerror(errno));
        // A short write is not an error: the rest goes out in the next round.
        data += w;
        n -= static_cast<size_t>(w);
    }
}

}  // namespace

std::string ExtractEntryToTempFolder(const TZipReader& zip, int32_t entryIndex, int64_t maxBytes) {
    const TZipEntryInfo info = zip.Entry(entryIndex);
    if (Zip_utils::EntryNameRefused(info.name)) fail(zip, info.name, "refused: unsafe entry name");
    const std::string& folder = Velmor_paths::my_temp_path();
    if (folder.empty()) fail(zip, info.name, "no temporary folder");
    std::unique_ptr<TZipEntryReader> reader = zip.OpenEntry(entryIndex, maxBytes);

    std::string base = Zip_utils::SafeBaseName(info.name);
    // The tail is kept, so the extension survives: of 150 bytes the first 30 go.
    if (base.size() > kMaxBaseBytes) base = base.substr(base.size() - kMaxBaseBytes);
    std::string path;
    const int fd = createGenerated(folder, base, path);
    if (fd < 0) fail(zip, info.name, "cannot create a file in the temporary folder");
    bool open = true;
    try {
        std::vector<uint8_t> buf(kChunk);
        for (size_t n; (n = reader->Read(buf.data(), buf.size())) > 0;) writeAll(fd, buf.data(), n);
        if (reader->BytesRead() != info.size)
            throw EZipError("size differs from the declared size");
        // Cleared before the close, because the handler must not close the descriptor a second
        // time when close itself fails.
        open = false;
        if (::close(fd) != 0) throw EZipError(std::strerror(errno));
    } catch (const std::exception& e) {
        if (open) ::close(fd);
        ::unlink(path.c_str());
        const std::string what = e.what();
        // A message that already starts with the archive path goes on unchanged instead of getting
        // the prefix twice.
        if (what.rfind(zip.Path(), 0) == 0) throw;
        fail(zip, info.name, "cannot extract: " + what);
    }
    return path;
}

}  // namespace Vm_zip

namespace My_filestreamu {
std::string OpenedAZipFileToTempDir(const std::string& zipPath, int32_t zipnum, int64_t maxBytes) {
    try {
        Vm_zip::TZipReader zip(zipPath);
        return Vm_zip::ExtractEntryToTempFolder(zip, zipnum - 1, maxBytes);
    } catch (const std::exception& e) {
        Vm_log::AddToLog(std::string("OpenedAZipFileToTempDir: ") + e.what());
        return std::string();
    }
}
}  // namespace My_filestreamu
