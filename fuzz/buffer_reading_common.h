// What the buffer-processor targets share: a processor that keeps every chunk it is
// handed (as UTF-16, with its kinds) and checks that each chunk has a kind for every
// character.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/holder/holder_settings.h"
#include "foundation/text_reading/buffer_processor.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "fuzz/fuzz_support.h"
#include "platform/text/code_pages.h"
#include "platform/text/utf.h"

namespace Fuzz_support {

class TKeepingProcessor : public TBufferProcessor {
public:
    TKeepingProcessor(TBufferHolderPart* holder, TTextTagHandler* handler, const std::string& text)
        : TBufferProcessor(holder, true, false, false, 0, nullptr, Utf8ToU16(text), 0, u"", 0,
                           handler, nullptr, nullptr) {}
    bool ProcessAChunkOfFile(int32_t, int32_t chunknum, int32_t chunksToDo) override {
        const size_t n = static_cast<size_t>(ValidBufferCharacters);
        FUZZ_CHECK(ValidBufferCharacters >= 0, "a chunk of negative length");
        FUZZ_CHECK(WChar_Kinds_End() - WChar_Kinds_Start() >= static_cast<std::ptrdiff_t>(n),
                   "a chunk has fewer kinds than characters");
        if (ChunkIsUnicode()) {
            chunks.emplace_back(TextW(), n);
        } else {
            chunks.push_back(Code_pages::ToUtf16(TextCodePage(), TextA(), n).text);
        }
        kinds.emplace_back(Wchar_Kinds(), Wchar_Kinds() + n);
        if (saving) SavePreparsedBuffer(*saving, std::max(chunknum, 0), chunksToDo);
        return true;
    }
    std::vector<std::u16string> chunks;
    std::vector<std::vector<uint16_t>> kinds;
    TVMStream* saving = nullptr;  // when set, each chunk is written to it as read
};

// A holder part whose text settings name the locale.
inline std::unique_ptr<TBufferHolderPart> HolderFor(int32_t lcid) {
    auto h = std::make_unique<TBufferHolderPart>();
    Holder_text_settings::SetLCID(h->ftextsettings, lcid);
    return h;
}

}  // namespace Fuzz_support
