// The statistics file: its check header and the statistics list stream, read through
// TVMStatsList::ReadFromFile.
#include <memory>

#include "foundation/lists/stats_list.h"
#include "fuzz/fuzz_support.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/text/utf.h"

namespace {

std::unique_ptr<TVMStatsList> empty() {
    return std::make_unique<TVMStatsList>(nullptr, kListTypeStatistics, kGridStatistics, nullptr,
                                          My_types::CurrentSignature(kToolProminor));
}

std::unique_ptr<TVMStatsList> filled() {
    // Two texts of 13 tokens each, with the total of 26 set by hand to fit.
    std::unique_ptr<TVMStatsList> l = empty();
    TOne_text_stats_rec r;
    r.filename = u"/corpus/a.txt";
    r.tokens = 13;
    l->AddStats(r);
    r.filename = u"b.txt";
    l->AddStats(r);
    l->Overall_stats.tokens = 26;
    return l;
}

// An empty result means that the save failed, and callers check for it. Each call overwrites the
// same scratch file.
std::vector<uint8_t> saved(TVMStatsList& l) {
    const std::string path = Fuzz_support::Scratch() + "saved";
    if (!l.SaveToFile(Utf8ToU16(path))) return {};
    return Fuzz_support::FileBytes(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    // Kept while reads fail, as they must leave it as it was.
    static std::unique_ptr<TVMStatsList> l;
    static std::vector<uint8_t> before;
    if (!l) {
        l = filled();
        before = saved(*l);
        FUZZ_CHECK(!before.empty(), "the filled list does not save");
    }
    const std::string path = Fuzz_support::WriteScratchFile("input", data, size);
    if (!l->ReadFromFile(Utf8ToU16(path))) {
        FUZZ_CHECK(!l->LastError().empty(), "a failed read gives no reason");
        FUZZ_CHECK(saved(*l) == before, "a failed read changed the list");
        return 0;
    }
    // Moving the list out leaves l null, so the next input starts from a newly filled list and not
    // from one changed by this input.
    const std::unique_ptr<TVMStatsList> read = std::move(l);
    const std::vector<uint8_t> first = saved(*read);
    FUZZ_CHECK(!first.empty(), "a list that read does not save: " + read->LastError());
    std::unique_ptr<TVMStatsList> back = empty();
    // Reads the file that the last saved() call wrote from *read. No other saved() call may come
    // in between.
    FUZZ_CHECK(back->ReadFromFile(Utf8ToU16(Fuzz_support::Scratch() + "saved")),
               "a saved file does not read back: " + back->LastError());
    // This overwrites the file just read, which does no harm: back is already loaded, and the
    // bytes to compare with are held in first.
    FUZZ_CHECK(saved(*back) == first, "a saved file reads back different");
    return 0;
}
