// Compared_wordlists: two word lists compared by a key-words holder.
#include "prominor_stuff/compared_wordlists.h"

#include "platform/settings/velbuf.h"
#include "prominor_stuff/prominor_holder.h"

namespace Compared_wordlists {

namespace {
// Fast minimal processing for the comparison only; the user's choice comes back after.
class TFastMinimal {
public:
    TFastMinimal() : fWas(Velbuf::GetFastMinimalProcessing(kToolProminor)) {
        Velbuf::SetFastMinimalProcessing(kToolProminor, true);
    }
    // Runs on an exception too, so a failed comparison does not leave the setting switched.
    ~TFastMinimal() { Velbuf::SetFastMinimalProcessing(kToolProminor, fWas); }

private:
    bool fWas;
};
}  // namespace

TComparedWordlistsOutcome Compute(T_WholeWordlistHolder& holder,
                                  const std::u16string& Wordlist1Filename,
                                  const std::u16string& WordList2Filename, uint8_t Ahandle_amount) {
    TComparedWordlistsOutcome out;
    T_WholeProminorHolder kw(holder.OnGetCentreOfMainForm(), nullptr, holder.TextTagHandler,
                             holder.TextTranslateTagHandler);
    kw.CopyUnicodeSettingsFrom(holder);
    // Declared after kw, so the setting is restored before kw is destroyed. It needs a name: a
    // temporary would end at the semicolon and ComputeKWs would run with the user's setting.
    TFastMinimal fast;
    const Kw_compute_run::TVMComputeResultRec r = kw.ComputeKWs(
        {Wordlist1Filename}, WordList2Filename, u"", 0, Ahandle_amount, kListTypeKeyWords, false);
    out.OK = r.OK;
    out.TextFormat = r.TextFormat;
    out.suspended = r.suspended;
    out.insufficient_texts = r.insufficient_texts;
    // kw ends with this function, so the list is taken out of it here; after a failure out.list
    // keeps its initial value and the other fields tell the caller what happened.
    if (r.OK) out.list = kw.SetKWsToNil();
    return out;
}

void Install() { T_WholeWordlistHolder::SetComparedWordlistsHook(&Compute); }

}  // namespace Compared_wordlists
