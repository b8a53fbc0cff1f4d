// The chosen-texts file, read through TVMFileDetails::ReadChosenFromFile as the tools
// read the one in the temporary folder; the stream reader it uses must change nothing
// when it fails.
#include <memory>

#include "foundation/chosen_texts/vm_file_details.h"
#include "fuzz/fuzz_support.h"
#include "platform/runtime/globals.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {

TVMFileDetails empty() { return {false, nullptr, kToolProminor}; }

// Makes two entries, the first with jump positions and the second with none. The record is reused,
// so the second keeps size 912 and words 157 and changes only its name, jumps and folder. The
// record points at a local, which must outlast the first AddedAFile.
void fill(TVMFileDetails& d) {
    TChosenFile_BaseRec r;
    r.filename = u"emma.txt";
    r.size = 912;
    r.words = 157;
    TJumpPositions jumps = {10, 2000};
    r.jumps = &jumps;
    d.AddedAFile(r, u"/corpus/austen");
    r.filename = u"texts.zip|sub/b.txt";
    r.jumps = nullptr;
    d.AddedAFile(r, u"/corpus");
    d.Notes() = {u"note one"};
}

std::vector<uint8_t> saved(const TVMFileDetails& d) {
    TVMMemoryStream s;
    d.SaveToStream(s);
    return s.Data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    const std::string path = Fuzz_support::WriteScratchFile("input.chosen_texts", data, size);

    TVMFileDetails kept = empty();
    fill(kept);
    const std::vector<uint8_t> before = saved(kept);
    bool streamOk = false;
    {
        // The block ends this stream's life before ReadChosenFromFile opens the same path below.
        TVMFileStream in(path, TFileMode::Read);
        streamOk = kept.ReadFromStream(in);
    }
    // The list was filled beforehand, so a read that emptied it or replaced part of it before
    // failing shows up as differing bytes.
    if (!streamOk) {
        FUZZ_CHECK(!kept.LastError().empty(), "a failed read gives no reason");
        FUZZ_CHECK(saved(kept) == before, "a failed read changed the chosen texts");
    }

    TVMFileDetails d = empty();
    const TVLFileReadMode mode = d.ReadChosenFromFile(Utf8ToU16(path));
    FUZZ_CHECK((mode == tvl_VM_Format) == streamOk, "the file and its stream read differently");
    if (mode != tvl_VM_Format) return 0;
    // One list started empty and the other with two entries, so equal bytes mean that a successful
    // read replaces what was there instead of adding to it.
    FUZZ_CHECK(saved(d) == saved(kept), "the file and its stream read into different lists");
    const std::string again = Fuzz_support::Scratch() + "saved.chosen_texts";
    FUZZ_CHECK(d.SaveAllChosenToFile(Utf8ToU16(again)), "chosen texts that read do not save");
    TVMFileDetails back = empty();
    FUZZ_CHECK(back.ReadChosenFromFile(Utf8ToU16(again)) == tvl_VM_Format,
               "a saved file does not read back: " + back.LastError());
    FUZZ_CHECK(saved(back) == saved(d), "a saved file reads back different");
    return 0;
}
