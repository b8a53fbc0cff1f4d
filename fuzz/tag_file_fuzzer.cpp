// A user's tag file, read by each of the three tag lists (tags to keep, tags to
// exclude, character entities) through ReadFromUserSpecifiedFile; what a list made
// of it must survive its exchange file.
#include "fuzz/fuzz_support.h"
#include "fuzz/tag_lists_common.h"

namespace {

template <class L>
void readInto(L& list, const std::string& path) {
    FUZZ_CHECK(list.ReadFromUserSpecifiedFile(path), "an existing tag file is not read");
    FUZZ_CHECK(list.BadLines() >= 0, "bad lines counted below zero");
    Fuzz_support::CheckExchangeRoundTrip("tag_file", list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    const std::string path = Fuzz_support::WriteScratchFile("tags.txt", data, size);
    TTagsToKeepList keep(1033, 1252);
    readInto(keep, path);
    for (int32_t i = 0; i < keep.Count(); ++i) {
        const int16_t p = keep.Items(i).partner;
        FUZZ_CHECK(p >= -1 && p < keep.Count(), "a tag's partner is outside the list");
    }
    TTagsToDeleteList exclude(1049, 1251);
    readInto(exclude, path);
    TTagsToTranslateList entities(1041, 932);
    readInto(entities, path);
    return 0;
}
