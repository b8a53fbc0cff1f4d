// Key-words databases (".kdb"), read through ReadWholeFromFile as Prominor opens them,
// into a holder that shows a key-word list: a failed read leaves that list as it was.
#include <memory>

#include "foundation/holder/holder_settings.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/holder_checks.h"
#include "platform/runtime/globals.h"
#include "prominor_stuff/prominor_holder.h"

namespace {

using THolder = T_WholeProminorHolder;

std::unique_ptr<THolder> empty() {
    return std::make_unique<THolder>(nullptr, nullptr, nullptr, nullptr);
}

std::unique_ptr<THolder> filled() {
    std::unique_ptr<THolder> h = empty();
    TTextSettingsRec ts = h->TextSettings();
    Holder_text_settings::SetLCID(ts, 1033);
    h->SetTextSettings(ts);
    h->MainNotes().Add(u"kept note");
    TKeyWordList& kw = *h->KWList();
    kw.KWSettings.min_freq = 3;
    TKeyword_entry_rec r;
    r.freq = 40;
    r.ref_freq = 90;
    r.keyness = 120.5f;
    kw.AddKeyword(r, u"whale");
    TOne_text_stats_rec st;
    st.tokens = 1000;
    st.filename = u"/texts/a.txt";
    kw.fKWStats->AddStats(st);
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    static Fuzz_support::THolderReadCheck<THolder> check(
        "kdb_file", filled, empty, [](THolder& h, const std::string& path) {
            return h.ReadWholeFromFile(Utf8ToU16(path), kToolProminor).read_ok;
        });
    check.Check(Fuzz_support::WriteScratchFile("input", data, size));
    return 0;
}
