// Word-list files (".lst") as the programs read them: from a file (ReadWholeFromFile,
// the reference list and each text's list) and from an archive entry held in memory
// (ReadWholeFromBytes, as ReadWholeFromZipEntry hands it over).
#include <memory>

#include "foundation/holder/holder_settings.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/holder_checks.h"
#include "fuzz/wordlist_holders.h"
#include "platform/runtime/signatures.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace {

using Fuzz_wordlist_holders::Empty;
using THolder = Fuzz_wordlist_holders::THolder;

// A word list with a key-word row too.
std::unique_ptr<THolder> filled() {
    std::unique_ptr<THolder> h = Fuzz_wordlist_holders::Filled();
    TKeyword_entry_rec k;
    k.freq = 5;
    k.ref_freq = 50;
    h->ProminorList()->AddKeyword(k, u"cat");
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    static Fuzz_support::THolderReadCheck<THolder> fromFile(
        "wordlist_file", filled, Empty, [](THolder& h, const std::string& path) {
            return h.ReadWholeFromFile(Utf8ToU16(path), kToolWordlist).read_ok;
        });
    static Fuzz_support::THolderReadCheck<THolder> fromMemory(
        "wordlist_file", filled, Empty, [](THolder& h, const std::string& path) {
            const std::vector<uint8_t> bytes = Fuzz_support::FileBytes(path);
            return h.ReadWholeFromBytes(bytes.data(), bytes.size(), u"entry.lst");
        });
    const std::string path = Fuzz_support::WriteScratchFile("input", data, size);
    // An archive entry held in memory reads as the same bytes in a file do.
    FUZZ_CHECK(fromFile.Check(path) == fromMemory.Check(path),
               "a file and the same bytes in memory read differently");
    return 0;
}
