// A pre-parsed buffer file, read by the buffer processor in place of its text (the
// header, then chunk after chunk through ReadPreparsedBuffer). What was read, written
// again, reads back the same.
#include "fuzz/buffer_reading_common.h"
#include "fuzz/fuzz_support.h"
#include "platform/stream/vm_stream.h"

namespace {

struct TRead {
    int32_t answer = 0;
    std::vector<std::u16string> chunks;
    std::vector<std::vector<uint16_t>> kinds;
    std::vector<uint8_t> saved;
};

// Runs the processor over the text with the given buffer file named, and gathers what it kept. The
// holder and handler are handed over as plain pointers, so they are declared before the processor
// and outlive it.
TRead readBuffer(const std::string& text, const std::string& buffer) {
    std::unique_ptr<TBufferHolderPart> holder = Fuzz_support::HolderFor(1033);
    TTextTagHandler handler(1033, 1252);
    Fuzz_support::TKeepingProcessor p(holder.get(), &handler, text);
    p.bufferFilename = Utf8ToU16(buffer);
    TVMMemoryStream out;
    // The signature has to go in before RunTheText, because each chunk is appended behind it as it
    // is read; together they make a buffer file that can be read again.
    TBufferSignature().Write(out);
    p.saving = &out;
    TRead r;
    r.answer = p.RunTheText(0);
    r.chunks = std::move(p.chunks);
    r.kinds = std::move(p.kinds);
    r.saved = out.Data();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    // Written on the first input only and reused after that; it needs the scratch folder, so it
    // must come after Initialise.
    static const std::string text = [] {
        const std::string t = "A short text, read from its pre-parsed buffer.\n";
        return Fuzz_support::WriteScratchFile("text.txt",
                                              reinterpret_cast<const uint8_t*>(t.data()), t.size());
    }();
    const std::string buffer = Fuzz_support::WriteScratchFile("text.VMpreparsed", data, size);
    const TRead first = readBuffer(text, buffer);
    FUZZ_CHECK(first.answer == 0 || first.answer == 1,
               "a read gives " + std::to_string(first.answer));
    // With no chunks the saved bytes would be the signature alone, so there is nothing to compare.
    if (first.answer != 1 || first.chunks.empty()) return 0;
    const std::string again = Fuzz_support::Scratch() + "again.VMpreparsed";
    Fuzz_support::WriteScratchFile(again, first.saved);
    const TRead back = readBuffer(text, again);
    FUZZ_CHECK(back.answer == 1, "a saved buffer does not read back");
    FUZZ_CHECK(back.chunks == first.chunks, "a saved buffer reads back other text");
    FUZZ_CHECK(back.kinds == first.kinds, "a saved buffer reads back other kinds");
    return 0;
}
