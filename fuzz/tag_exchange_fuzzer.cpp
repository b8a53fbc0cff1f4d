// The tag exchange files of the private temporary folder (tags to keep, tags to
// exclude, character entities), loaded through LoadFromTempFile as each tool does.
#include "foundation/tool_link/private_temp_files.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/tag_lists_common.h"

namespace {

template <class L>
void load(const uint8_t* data, size_t size) {
    L list(1033, 1252);
    std::string error;
    FUZZ_CHECK(Private_temp_files::Write(list.TempFilename(),
                                         std::vector<uint8_t>(data, data + size), error),
               error);
    if (!list.LoadFromTempFile()) {
        FUZZ_CHECK(!list.LastError().empty(), "a failed load gives no reason");
        return;
    }
    Fuzz_support::CheckExchangeRoundTrip("tag_exchange", list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    load<TTagsToKeepList>(data, size);
    load<TTagsToDeleteList>(data, size);
    load<TTagsToTranslateList>(data, size);
    return 0;
}
