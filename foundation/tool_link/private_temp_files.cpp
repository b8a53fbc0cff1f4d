/*
 * Maps base names into the private temporary folder and reads or writes whole files there. The
 * other functions all go through PathOf and stop before touching the disk when it returns an empty
 * path. Writing fills a sibling file and renames it, so the target name shows either the old
 * content or the complete new one.
 */
#include "foundation/tool_link/private_temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/runtime/globals.h"

namespace {

// An embedded NUL is refused because c_str() would end there and name a different file.
bool isPlainBaseName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string errnoText(const std::string& path, const char* what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

// Closes the descriptor on every return path; -1 means there is nothing to close.
struct TFd {
    int fd = -1;
    ~TFd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

namespace Private_temp_files {

std::string PathOf(const std::string& baseName) {
    const std::string& folder = Velmor_paths::my_temp_path();
    if (folder.empty() || !isPlainBaseName(baseName)) return {};
    // No separator is added, so the folder path must end with one.
    return folder + baseName;
}

bool Exists(const std::string& baseName) {
    const std::string path = PathOf(baseName);
    struct stat st;
    // lstat does not follow links, so a dangling link also counts as existing.
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

TReadResult Read(const std::string& baseName, std::vector<uint8_t>& bytes, std::string& error) {
    const std::string path = PathOf(baseName);
    if (path.empty()) {
        error = baseName + ": not a file of the private temporary folder";
        return TReadResult::Failed;
    }
    TFd f;
    // O_NONBLOCK keeps the open from waiting on a FIFO, which the file-type check then rejects.
    f.fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (f.fd < 0) {
        if (errno == ENOENT) return TReadResult::Missing;
        error = errnoText(path, "cannot open");
        return TReadResult::Failed;
    }
    struct stat st;
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + ": not a regular file";
        return TReadResult::Failed;
    }
    std::vector<uint8_t> data;
    // The size is only a hint; the loop reads until end of file.
    data.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errnoText(path, "cannot read");
            return TReadResult::Failed;
        }
        if (n == 0) break;
        data.insert(data.end(), buf, buf + n);
    }
    bytes = std::move(data);
    return TReadResult::Ok;
}

bool Write(const std::string& baseName, const std::vector<uint8_t>& bytes, std::string& error) {
    const std::string path = PathOf(baseName);
    if (path.empty()) {
        error = baseName + ": not a file of the private temporary folder";
        return false;
    }
    std::string temp = path + ".XXXXXX";
    TFd f;
    // Replaces the six X characters in `temp` with the name actually created.
    f.fd = ::mkostemp(temp.data(), O_CLOEXEC);  // O_CREAT | O_EXCL, mode 0600
    if (f.fd < 0) {
        error = errnoText(temp, "cannot create");
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The message is built before unlink, which could change errno.
            error = errnoText(temp, "cannot write");
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    const int closed = ::close(f.fd);
    // Stops the destructor from closing the same number again.
    f.fd = -1;
    // rename replaces the name itself, never what a link there points to.
    if (closed != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        error = errnoText(path, "cannot write");
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace Private_temp_files
