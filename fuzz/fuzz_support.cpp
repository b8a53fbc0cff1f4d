/*
 * Gives a fuzz process its own folder and quiet global state, and turns a failed check into an
 * abort. Initialise has to run first: until it stores the folder's path, Scratch() is empty and
 * WriteScratchFile would write relative to the working directory. A file that cannot be written
 * ends the process through Failed, and as abort runs no exit handlers, the folder then stays on
 * disk.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"

namespace Fuzz_support {
namespace {

std::string& scratchPath() {
    static std::string path;
    return path;
}

void removeScratch() {
    std::error_code ec;
    if (!scratchPath().empty()) std::filesystem::remove_all(scratchPath(), ec);
}

}  // namespace

void Initialise() {
    static bool done = false;
    if (done) return;
    done = true;
    // A memory file system where there is one: the readers' files are synced on saving.
    std::error_code ec;
    const std::string base =
        std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
            ? "/dev/shm"
            : std::filesystem::temp_directory_path().string();
    std::string tmpl = base + "/prominor-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so tmpl holds the real folder name afterwards.
    if (!::mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    scratchPath() = tmpl + "/";
    // Registered after the path's first use, so at exit the handler runs before that static string
    // is destroyed and can still read it.
    std::atexit(removeScratch);
    std::filesystem::create_directory(scratchPath() + "temp");
    std::filesystem::permissions(scratchPath() + "temp", std::filesystem::perms::owner_all);
    // An in-memory settings store: nothing a run does reaches the user's settings.
    Velbuf::SetLibrary(std::make_unique<TSettingsLibrary>());
    Vm_dialogs::SetDialogs(nullptr);
    Vm_dialogs::SetQuietMode(true);
    Velmor_paths::SetTempPathForTesting(scratchPath() + "temp");
    My_types_mini::current_tool_var = kToolProminor;
    My_types_mini::global_cancel_state = 0;
}

const std::string& Scratch() { return scratchPath(); }

std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchPath() + name;
    WriteScratchFile(path, std::vector<uint8_t>(data, data + size));
    return path;
}

void WriteScratchFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Failed("fuzz_support", "cannot write " + path);
    // An empty input skips fwrite, as its data() may be null; fopen has already left a file of
    // length 0.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        Failed("fuzz_support", "cannot write " + path);
    }
    std::fclose(f);
}

std::vector<uint8_t> FileBytes(const std::string& path) { return ReadWholeFile(path); }

void Failed(const char* target, const std::string& what) {
    std::fprintf(stderr, "\n%s: check failed: %s\n", target, what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace Fuzz_support
