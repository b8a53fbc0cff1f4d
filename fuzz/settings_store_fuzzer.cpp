// The settings store's file, read through TSettingsLibrary::Load as every tool does at
// start-up: a damaged file gives the defaults, a good one saves again to a file that
// loads back the same.
#include "fuzz/fuzz_support.h"
#include "platform/settings/velbuf.h"

namespace {

// What a store that holds nothing writes.
std::vector<uint8_t> emptyStoreBytes() {
    const std::string path = Fuzz_support::Scratch() + "empty.dat";
    TSettingsLibrary lib(path);
    lib.SetAllDefaults();
    FUZZ_CHECK(lib.Save(), "an empty store does not save");
    return Fuzz_support::FileBytes(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    static const std::vector<uint8_t> empty = emptyStoreBytes();
    const std::string path = Fuzz_support::WriteScratchFile("settings.dat", data, size);
    TSettingsLibrary lib(path);
    const bool ok = lib.Load();
    FUZZ_CHECK(lib.Save(), "the store does not save");
    const std::vector<uint8_t> first = Fuzz_support::FileBytes(path);
    if (!ok) {
        FUZZ_CHECK(first == empty, "a file that did not load left settings behind");
        return 0;
    }
    TSettingsLibrary back(path);
    FUZZ_CHECK(back.Load(), "a saved store does not load back");
    FUZZ_CHECK(back.Save(), "the store does not save");
    FUZZ_CHECK(Fuzz_support::FileBytes(path) == first, "a saved store loads back different");
    return 0;
}
