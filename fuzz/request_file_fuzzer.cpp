// The concordancer's request file, read from the private temporary folder as the
// concordancer reads it; a request that reads writes again, and what it writes reads
// back and writes the same bytes.
#include <string>
#include <vector>

#include "concordance/communicate_with_quindle.h"
#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/tool_link/private_temp_files.h"
#include "fuzz/fuzz_support.h"
#include "platform/runtime/globals.h"

namespace {
std::vector<uint8_t> fileOf(const TTellQuindleList& l) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (Private_temp_files::Read(l.TempFilename(), bytes, error) !=
        Private_temp_files::TReadResult::Ok)
        Fuzz_support::Failed("request_file", "a written request cannot be read: " + error);
    return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    TTellQuindleList request(kToolProminor, kToolConcordancer);
    std::string error;
    FUZZ_CHECK(Private_temp_files::Write(request.TempFilename(),
                                         std::vector<uint8_t>(data, data + size), error),
               "the input cannot be written");
    if (!request.ReadFromTempfile()) {
        FUZZ_CHECK(!request.LastError().empty(), "a failed read says why");
        return 0;
    }
    request.OtherToolRequestFiles();
    FUZZ_CHECK(request.SavedToTempfile(), "a request that read does not write");
    const std::vector<uint8_t> first = fileOf(request);
    TTellQuindleList back(kToolProminor, kToolConcordancer);
    FUZZ_CHECK(back.ReadFromTempfile(), "a written request does not read back");
    FUZZ_CHECK(back.SavedToTempfile(), "a request read back does not write");
    FUZZ_CHECK(fileOf(back) == first, "a written request reads back different");
    return 0;
}
