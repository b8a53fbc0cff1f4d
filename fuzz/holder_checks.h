// The checks every results-file target makes, for any tool holder H:
//   - a failed read leaves the holder as it was (what it saves is what it saved
//     before the read) and names no opened file;
//   - a successful read saves again, the saved file reads back into a new holder
//     through the same entry point, and that holder saves the same bytes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace Fuzz_support {

// The header and the holder, as SaveToFile writes them; empty when the save failed.
template <class H>
std::vector<uint8_t> SavedBytes(H& h) {
    TVMMemoryStream s;
    if (!h.StartSaveToFile(s, u"fuzz", 600, 800, 96) || !h.SaveToStream(s)) return {};
    return s.Data();
}

// Reads the file at path into h as the program opens a results file.
template <class H>
using TReadFile = std::function<bool(H& h, const std::string& path)>;

template <class H>
void CheckHolderRead(const char* target, const uint8_t* data, size_t size,
                     const std::function<std::unique_ptr<H>()>& makeFilled,
                     const std::function<std::unique_ptr<H>()>& makeEmpty,
                     const TReadFile<H>& read) {
    const std::string path = WriteScratchFile("input", data, size);
    std::unique_ptr<H> h = makeFilled();
    const std::vector<uint8_t> before = SavedBytes(*h);
    if (before.empty()) Failed(target, "the filled holder does not save: " + h->LastFileError());
    if (!read(*h, path)) {
        FUZZ_CHECK(h->OpenedFilename.empty(), "a failed read leaves a file named as opened");
        if (SavedBytes(*h) != before) Failed(target, "a failed read changed the holder");
        return;
    }
    const std::vector<uint8_t> first = SavedBytes(*h);
    if (first.empty()) Failed(target, "a file that read does not save: " + h->LastFileError());
    const std::string again = Scratch() + "saved";
    WriteScratchFile(again, first);
    std::unique_ptr<H> back = makeEmpty();
    if (!read(*back, again))
        Failed(target, "a saved file does not read back: " + back->LastFileError());
    if (SavedBytes(*back) != first) Failed(target, "a saved file reads back different");
}

}  // namespace Fuzz_support
