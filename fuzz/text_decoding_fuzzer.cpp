// A source text as the buffer processor reads it: its format found from its first
// bytes, decoded from its code page chunk by chunk (a character cut at a chunk's end
// goes to the next) and pre-processed, in an 8-bit locale and a multi-byte one.
#include "fuzz/buffer_reading_common.h"
#include "fuzz/fuzz_support.h"
#include "platform/text/file_formats.h"

namespace {

void readAs(int32_t lcid, int32_t codepage, const std::string& path, size_t size) {
    std::unique_ptr<TBufferHolderPart> holder = Fuzz_support::HolderFor(lcid);
    TTextTagHandler handler(lcid, codepage);
    Fuzz_support::TKeepingProcessor p(holder.get(), &handler, path);
    const int32_t answer = p.RunTheText(0);
    FUZZ_CHECK(answer == 0 || answer == 1, "a text read gives " + std::to_string(answer));
    if (size > 0) FUZZ_CHECK(answer == 1, "a text that exists was not read");
    size_t units = 0;
    for (const std::u16string& c : p.chunks) units += c.size();
    // A character takes one byte at least, and two UTF-16 units at most.
    FUZZ_CHECK(units <= 2 * size, "a text reads into more characters than its bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    const std::string path = Fuzz_support::WriteScratchFile("text.txt", data, size);
    size_t bom = 0;
    const File_utils::TVMFileFormat f = File_utils::FileBufferType(data, size, &bom);
    FUZZ_CHECK(bom <= size && bom <= 3, "a byte-order mark longer than the text");
    FUZZ_CHECK(f <= File_utils::kFormatUtf16BE, "an unknown format");
    readAs(1033, 1252, path, size);
    readAs(1041, 932, path, size);
    return 0;
}
