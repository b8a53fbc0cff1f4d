// Files by identity (device and inode, symbolic links followed), so that a program can
// tell that a file it would write is one it reads, whatever names lead to it.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

struct TFileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    auto operator<=>(const TFileIdentity&) const = default;
};

// The identity of the file path leads to; none when nothing is there.
std::optional<TFileIdentity> FileIdentityOf(const std::string& path);

// The files a run reads.
class TFileIdentitySet {
public:
    // Adds the file path leads to; false when there is none.
    bool Add(const std::string& path);
    // Whether path leads to one of the files added.
    bool Holds(const std::string& path) const;
    bool Empty() const { return fIds.empty(); }

private:
    std::set<TFileIdentity> fIds;
};
