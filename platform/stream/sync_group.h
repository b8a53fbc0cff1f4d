// TSyncGroup: the saves of a batch of many files reach the disk together. While a group
// is open on this thread, TAtomicFileWriter::Commit of a file in one of the group's
// folders writes its temporary file whole (flushed, not yet synced) and hands it to the
// group; files elsewhere are saved at once as ever. The group syncs the file systems
// once, then gives each file its final name and syncs the folders: at Finish, and by
// itself every kFlushEvery files. A crash before then leaves every target as it was,
// with only temporary files beside them; a group that ends without Finish removes the
// temporary files it holds. So each file is still whole or not there, at the cost of one
// sync per group of files in place of one per file.
//
// REQUIRES: what runs inside a group does not read back a file it saved in the group's
// folders (its final name appears only when the group names it). Groups nest: the inner
// one serves.
// Reasoning and figures: docs/speed.md.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class TSyncGroup {
public:
    static constexpr size_t kFlushEvery = 256;

    explicit TSyncGroup(const std::vector<std::string>& folders);
    ~TSyncGroup();  // removes the temporary files not yet named
    TSyncGroup(const TSyncGroup&) = delete;
    TSyncGroup& operator=(const TSyncGroup&) = delete;

    // Syncs and names every file handed over. THROWS: EStreamError naming the first file
    // that could not be synced or named (the others are named all the same).
    void Finish();
    size_t Pending() const { return fPending.size(); }

    // The group open on this thread, or null.
    static TSyncGroup* Current();
    // Whether a save of target is the group's (target lies directly in one of its folders).
    bool Covers(const std::string& target) const;
    // A complete temporary file and the target it is to replace. THROWS: EStreamError
    // when a flush it starts fails.
    void Take(std::string temp, std::string target);
    // Drops what the group holds for target (the target stays as it was).
    void Discard(const std::string& target);

private:
    void flush();

    std::vector<std::string> fFolders;                          // absolute, normal form
    std::vector<std::pair<std::string, std::string>> fPending;  // temporary, target
    TSyncGroup* fOuter;
};
