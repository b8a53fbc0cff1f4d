// Key-words databases (".kdb"), read through ReadWholeFromFile as Prominor opens them,
// into a holder that shows a key-word list: a failed read leaves that list as it was.
#include "fuzz/fuzz_support.h"
#include "fuzz/holder_checks.h"
#include "fuzz/kw_holders.h"
#include "platform/runtime/globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Fuzz_kw_holders::THolder;
    Fuzz_support::Initialise();
    static Fuzz_support::THolderReadCheck<THolder> check(
        "kdb_file", Fuzz_kw_holders::Filled, Fuzz_kw_holders::Empty,
        [](THolder& h, const std::string& path) {
            return h.ReadWholeFromFile(Utf8ToU16(path), kToolProminor).read_ok;
        });
    check.Check(Fuzz_support::WriteScratchFile("input", data, size));
    return 0;
}
