/*
 * Keeps the yield pump and the temporary folder as function-local statics behind accessors, and
 * turns tool numbers into names, file names and program paths. The folder path stays empty until
 * MakePrivateTempFolder or SetTempPathForTesting fills it, and from then on my_temp_path returns
 * that text. A tool's full path joins its short file name to the folder of the running program.
 */
#include "platform/runtime/globals.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {
std::function<void()>& pump() {
    static std::function<void()> p;
    return p;
}
std::string& tempPath() {
    static std::string p;
    return p;
}
}  // namespace

namespace My_kpsmall {
void MyYieldProcess() {
    // Calling an empty std::function throws, so the pump is tested first.
    if (pump()) pump()();
}
void SetYieldPump(std::function<void()> p) { pump() = std::move(p); }
}  // namespace My_kpsmall

namespace My_types {
const char* const VelmorianHelpURL = "https://prominor.invalid/help/";

std::string Tool_Name(uint8_t tool) {
    switch (tool) {
        case kToolWordlist:
            return "WordList";
        case 1:
            return "Concordancer";
        case kToolProminor:
            return "Prominor";
        case kToolController:
            return "Controller";
        default:
            return "Tool" + std::to_string(tool);
    }
}

std::string ToolShortFilename(uint8_t tool) {
    switch (tool) {
        case kToolWordlist:
            return "velmorian-wordlist";
        case kToolProminor:
            return "prominor";
        case kToolController:
            return "velmorian-controller";
        default:
            return "velmorian-tool" + std::to_string(tool);
    }
}

std::string GetFullToolFilename(uint8_t tool) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link to the running program cannot be read, /usr/bin stands in for its folder.
    const auto dir = ec ? std::filesystem::path("/usr/bin") : self.parent_path();
    return (dir / ToolShortFilename(tool)).string();
}

void SetCurrentTool(uint8_t tool) { My_types_mini::current_tool_var = tool; }
}  // namespace My_types

namespace Velmor_paths {
const std::string& my_temp_path() { return tempPath(); }

void SetTempPathForTesting(const std::string& path) {
    tempPath() = path;
    if (!tempPath().empty() && tempPath().back() != '/') tempPath() += '/';
}

const std::string& MakePrivateTempFolder() {
    // A path that is already set, by an earlier call or by a test, is returned without another
    // check.
    if (!tempPath().empty()) return tempPath();
    std::string base;
    if (const char* rt = std::getenv("XDG_RUNTIME_DIR"); rt && *rt) {
        base = rt;
    } else {
        base = std::filesystem::temp_directory_path().string();
    }
    const std::string dir = base + "/prominor-" + std::to_string(::getuid());
    // A folder left by an earlier run is accepted here; mkdir does not change its mode, so the
    // owner and permission checks below decide.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        throw std::runtime_error("cannot make the temporary folder " + dir + ": " +
                                 std::strerror(errno));
    }
    struct stat st {};
    // lstat: a link planted in place of the folder is refused, not followed.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0) {
        throw std::runtime_error("the temporary folder " + dir + " is not private to this user");
    }
    // Stored only after the checks, so a throw leaves the path empty and a later call tries again.
    tempPath() = dir + "/";
    return tempPath();
}
}  // namespace Velmor_paths
