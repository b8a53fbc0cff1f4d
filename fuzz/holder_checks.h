// The checks every results-file target makes, for any tool holder H:
//   - a failed read leaves the holder as it was (what it saves is what it saved
//     before the read) and names no opened file;
//   - a successful read saves again, the saved file reads back into a new holder
//     through the same entry point, and that holder saves the same bytes.
// The filled holder is kept from one input to the next while reads fail (they must
// leave it as it was), so that most inputs build no holder.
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

template <class H>
class THolderReadCheck {
public:
    using TMake = std::function<std::unique_ptr<H>()>;
    // Reads the file at path into h as the program opens a results file.
    using TRead = std::function<bool(H& h, const std::string& path)>;

    THolderReadCheck(const char* target, TMake makeFilled, TMake makeEmpty, TRead read)
        : fTarget(target), fMakeFilled(makeFilled), fMakeEmpty(makeEmpty), fRead(read) {}

    // Reads the file; returns what the holder saves after a successful read, or
    // nothing after a failed one.
    std::vector<uint8_t> Check(const std::string& path) {
        if (!fFilled) {
            fFilled = fMakeFilled();
            fBefore = SavedBytes(*fFilled);
            if (fBefore.empty()) Failed(fTarget, "the filled holder does not save");
        }
        if (!fRead(*fFilled, path)) {
            FUZZ_CHECK(fFilled->OpenedFilename.empty(),
                       "a failed read leaves a file named as opened");
            if (SavedBytes(*fFilled) != fBefore)
                Failed(fTarget, "a failed read changed the holder");
            return {};
        }
        const std::unique_ptr<H> h = std::move(fFilled);
        const std::vector<uint8_t> first = SavedBytes(*h);
        if (first.empty()) Failed(fTarget, "a file that read does not save: " + h->LastError());
        const std::string again = Scratch() + "saved";
        WriteScratchFile(again, first);
        const std::unique_ptr<H> back = fMakeEmpty();
        if (!fRead(*back, again)) {
            Failed(fTarget, "a saved file does not read back: " + back->LastError());
        }
        if (SavedBytes(*back) != first) Failed(fTarget, "a saved file reads back different");
        return first;
    }

private:
    const char* fTarget;
    TMake fMakeFilled;
    TMake fMakeEmpty;
    TRead fRead;
    std::unique_ptr<H> fFilled;
    std::vector<uint8_t> fBefore;
};

}  // namespace Fuzz_support
