// Concordance files (".cnc"), read through ReadWholeFromFile as a concordance is opened.
#include "fuzz/conc_holders.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/holder_checks.h"
#include "platform/runtime/globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Fuzz_conc_holders::THolder;
    Fuzz_support::Initialise();
    // Static, so one checker and its filled holder carry over between calls. Filled runs only
    // inside Check, by which time Initialise has made the scratch folder it writes source.txt to.
    static Fuzz_support::THolderReadCheck<THolder> check(
        "cnc_file", Fuzz_conc_holders::Filled, Fuzz_conc_holders::Empty,
        [](THolder& h, const std::string& path) {
            return h.ReadWholeFromFile(Utf8ToU16(path), kToolProminor).read_ok;
        });
    check.Check(Fuzz_support::WriteScratchFile("input", data, size));
    return 0;
}
