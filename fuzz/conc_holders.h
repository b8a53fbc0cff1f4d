// The concordance holders the .cnc target reads into: an empty one, and one holding a
// concordance of a small text with its plot and saved tags (what a failed read must
// leave as it was).
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "concordance/quindle_holder.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "fuzz/fuzz_support.h"
#include "platform/text/utf.h"

namespace Fuzz_conc_holders {

using THolder = T_WholeQuindleHolder;

inline TTextTagHandler& Handler() {
    static TTextTagHandler handler(1033, 1252);
    return handler;
}

inline std::unique_ptr<THolder> Empty() {
    return std::make_unique<THolder>(nullptr, nullptr, &Handler(), nullptr);
}

inline std::unique_ptr<THolder> Filled() {
    std::unique_ptr<THolder> h = Empty();
    h->fSettings.Set<int32_t>(Conc_settings::kEntriesWanted, 2147483647);
    h->fSettings.Set<uint16_t>(Conc_settings::kCharactersToSave, 80);
    h->fSettings.Set<int32_t>(Conc_settings::kAllowedGap, -1);
    const std::string text = Fuzz_support::Scratch() + "source.txt";
    std::ofstream(text, std::ios::binary) << "the whale and the sea, the whale again";
    h->fSWs = std::make_unique<TSearchWordItems>(u"whale/sea");
    h->fConcordanceList->SetSearchWordsToSeek(h->fSWs->Count());
    TChosenFileDetailsFullRec details;
    details.folder = Utf8ToU16(Fuzz_support::Scratch());
    details.filename = u"source.txt";
    details.date = 2450000;
    TSearchAndDoEngine engine;
    h->MadeOneFileConcordance(0, 1, -1, false, details, nullptr, &engine, h->fSWs.get(), nullptr,
                              nullptr, nullptr, 0, kListTypeConcordance);
    h->ComputePlot(false);
    TVisibleTagRec tag;
    tag.tag.tag = u"<b>";
    tag.tag.foreground_colour = 1;
    tag.tag.background_colour = 2;
    h->fArrayOfSavedTags.push_back(tag);
    h->MainNotes().Add(u"kept note");
    return h;
}

}  // namespace Fuzz_conc_holders
