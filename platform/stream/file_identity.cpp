/*
 * Looks paths up with stat at the moment of each call, so a file added to the set is also
 * recognised later through a hard link or a symbolic link.
 */
#include "platform/stream/file_identity.h"

#include <sys/stat.h>

std::optional<TFileIdentity> FileIdentityOf(const std::string& path) {
    struct stat st;
    // Any stat failure counts as no file.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return TFileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

bool TFileIdentitySet::Add(const std::string& path) {
    const std::optional<TFileIdentity> id = FileIdentityOf(path);
    if (!id) return false;
    fIds.insert(*id);
    return true;
}

bool TFileIdentitySet::Holds(const std::string& path) const {
    const std::optional<TFileIdentity> id = FileIdentityOf(path);
    return id && fIds.count(*id) != 0;
}
