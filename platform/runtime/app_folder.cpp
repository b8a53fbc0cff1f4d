/*
 * Replaces the program's folder at the start of a file name with a marker, and back again. Both
 * directions use AppFolder, which prefers the test override and otherwise keeps the folder found
 * on its first lookup.
 */
#include "platform/runtime/app_folder.h"

#include <filesystem>
#include <string_view>

#include "platform/text/utf.h"

namespace {
std::u16string& overrideFolder() {
    static std::u16string f;
    return f;
}

std::u16string ownFolder() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable link a fixed folder stands in, so AppFolder is never empty.
    if (ec) return u"/usr/bin";
    return Utf8ToU16(self.parent_path().string());
}

bool startsWithFolder(std::u16string_view name, std::u16string_view folder) {
    if (folder.empty() || name.substr(0, folder.size()) != folder) return false;
    // Matches whole folder names: "/opt/app" covers "/opt/app/x" but not "/opt/apple".
    return name.size() == folder.size() || name[folder.size()] == u'/';
}
}  // namespace

namespace Velmor_paths {
const std::u16string& AppFolder() {
    if (!overrideFolder().empty()) return overrideFolder();
    static const std::u16string folder = ownFolder();
    return folder;
}

void SetAppFolderForTesting(const std::u16string& folder) {
    overrideFolder() = folder;
    // Stops at one character so that "/" stays the root.
    while (overrideFolder().size() > 1 && overrideFolder().back() == u'/')
        overrideFolder().pop_back();
}

std::u16string ConvertedAppFolderInFilename(const std::u16string& name, bool toMarker) {
    const std::u16string& folder = AppFolder();
    const std::u16string_view marker(kAppFolderMarker);
    if (toMarker) {
        // The root folder would turn every absolute name into a marked one.
        if (folder == u"/" || !startsWithFolder(name, folder)) return name;
        // The rest keeps its leading '/', so swapping the prefix back restores the name.
        return std::u16string(marker) + name.substr(folder.size());
    }
    if (!startsWithFolder(name, marker)) return name;
    return folder + name.substr(marker.size());
}
}  // namespace Velmor_paths
