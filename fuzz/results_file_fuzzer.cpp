// The results-file base of every tool holder: the check header, the extra block and
// the blocks a tool holder's part is made of (key-words settings, colours, notes, text
// settings), read through ReadWholeFromFile as the tools open their files.
#include <cstring>
#include <memory>

#include "foundation/holder/holder_settings.h"
#include "foundation/holder/velmorian_holder.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/holder_checks.h"
#include "platform/runtime/globals.h"

namespace {

// A tool part of only the shared blocks, in the order the key-words holder keeps them.
class TBlocksHolder : public TVelmorianholder {
public:
    TBlocksHolder() : TVelmorianholder({}, {}, TTextSettingsRec{}, nullptr, nullptr) {
        MainFile.list_type = kListTypeWordlist;
    }
    bool SaveToStream(TVMStream& s) override {
        if (!TVelmorianholder::SaveToStream(s)) return false;
        try {
            if (!KWSettingsSaved(s, kw) || !SavedColours(s) || !SavedNotes(s)) return false;
            SavedTextSettings(s);
            return true;
        } catch (const EStreamError&) {
            return false;
        }
    }
    bool ReadWholeFromStream(TVMStream& s) override {
        const TVM_prominor_settings_type32 kwBefore = kw;
        const bool ok = TVelmorianholder::ReadWholeFromStream(s) && KWSettingsRead(s, kw) &&
                        ReadColours(s) && ReadNotes(s) && ReadTextSettings(s);
        if (!ok) kw = kwBefore;
        return ok;
    }
    TVM_prominor_settings_type32 kw{};
};

std::unique_ptr<TBlocksHolder> filled() {
    auto h = std::make_unique<TBlocksHolder>();
    TTextSettingsRec ts = h->TextSettings();
    Holder_text_settings::SetLCID(ts, 1033);
    Holder_text_settings::SetLanguageName(ts, u"English");
    h->SetTextSettings(ts);
    h->MainNotes().Add(u"kept note");
    h->VestigialSpare()[5] = 7;
    h->kw.min_freq = 3;
    h->SaveAParentFilenameInExtraStuff(u"/texts/parent.lst");
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    static Fuzz_support::THolderReadCheck<TBlocksHolder> check(
        "results_file", filled, [] { return std::make_unique<TBlocksHolder>(); },
        [](TBlocksHolder& h, const std::string& path) {
            return h.ReadWholeFromFile(Utf8ToU16(path), My_types_mini::current_tool_var).read_ok;
        });
    check.Check(Fuzz_support::WriteScratchFile("input", data, size));
    return 0;
}
