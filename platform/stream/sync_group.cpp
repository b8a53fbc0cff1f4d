/*
 * Keeps a per-thread chain of open groups and, for the innermost, a list of finished temporary
 * files with their targets. Take fills the list, and flush empties it in a fixed order: sync the
 * data, rename, then sync the folders. That order is what keeps a target from naming incomplete
 * data after a crash. Whatever is still listed at destruction is unlinked.
 */
#include "platform/stream/sync_group.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/stream/vm_stream.h"

namespace {
thread_local TSyncGroup* gCurrent = nullptr;

std::string folderOf(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

// Runs fn on an open descriptor of the folder; false with errno when it cannot be opened.
template <typename Fn>
bool withFolder(const std::string& folder, Fn&& fn) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fn(fd);
    // close may overwrite errno, which the caller's error text is built from.
    const int e = errno;
    ::close(fd);
    errno = e;
    return ok;
}

std::string normalFolder(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(folder, ec);
    // Works on the text alone, without resolving symbolic links: with /home/u as current folder,
    // "out/./a/" becomes "/home/u/out/a".
    std::string s = (ec ? std::filesystem::path(folder) : p).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

TSyncGroup::TSyncGroup(const std::vector<std::string>& folders) : fOuter(gCurrent) {
    for (const std::string& f : folders)
        if (!f.empty()) fFolders.push_back(normalFolder(f));
    gCurrent = this;
}

bool TSyncGroup::Covers(const std::string& target) const {
    const std::string folder = normalFolder(folderOf(target));
    for (const std::string& f : fFolders)
        if (f == folder) return true;
    return false;
}

TSyncGroup::~TSyncGroup() {
    // Groups must end in reverse order of opening, on the thread that opened them, or this
    // restores the wrong one.
    gCurrent = fOuter;
    for (const auto& [temp, target] : fPending) ::unlink(temp.c_str());
}

TSyncGroup* TSyncGroup::Current() { return gCurrent; }

void TSyncGroup::Take(std::string temp, std::string target) {
    fPending.emplace_back(std::move(temp), std::move(target));
    // The 256th file starts a flush, so the error thrown here may concern a file taken earlier.
    if (fPending.size() >= kFlushEvery) flush();
}

void TSyncGroup::Discard(const std::string& target) {
    std::erase_if(fPending, [&](const std::pair<std::string, std::string>& p) {
        if (p.second != target) return false;
        ::unlink(p.first.c_str());
        return true;
    });
}

void TSyncGroup::Finish() { flush(); }

void TSyncGroup::flush() {
    std::vector<std::pair<std::string, std::string>> pending;
    // Emptying the list first means that after a throw the destructor finds none of these files to
    // unlink again.
    pending.swap(fPending);
    if (pending.empty()) return;
    std::string error;
    auto fail = [&](const std::string& what) {
        // Only the first failure is kept, with errno read before later calls change it.
        if (error.empty()) error = what + ": " + std::strerror(errno);
    };
    // One sync of each file system the files lie on: every byte of every file is on the
    // disk before any of them takes its final name.
    std::set<std::string> folders;
    std::set<dev_t> synced;
    for (const auto& [temp, target] : pending) folders.insert(folderOf(target));
    for (const std::string& folder : folders) {
        struct stat st;
        // Two target folders on one device need a single syncfs.
        if (::stat(folder.c_str(), &st) != 0 || synced.count(st.st_dev)) continue;
        synced.insert(st.st_dev);
        if (!withFolder(folder, [](int fd) { return ::syncfs(fd) == 0; }))
            fail(folder + ": cannot sync");
    }
    if (!error.empty()) {  // nothing is named: the targets stay as they were
        for (const auto& [temp, target] : pending) ::unlink(temp.c_str());
        throw EStreamError(error);
    }
    for (const auto& [temp, target] : pending) {
        if (std::rename(temp.c_str(), target.c_str()) != 0) {
            fail(target + ": cannot replace");
            ::unlink(temp.c_str());
        }
    }
    // The renames themselves last through a crash only once their folder is synced, so this runs
    // even if some rename failed.
    for (const std::string& folder : folders)
        if (!withFolder(folder, [](int fd) { return ::fsync(fd) == 0; }))
            fail(folder + ": cannot sync");
    if (!error.empty()) throw EStreamError(error);
}
