// The concordance holder's collocates.
#include "concordance/quindle_holder.h"

void T_WholeQuindleHolder::makeCollocateList(int32_t signature) {
    fCollocateList = std::make_unique<TCollocateList>(this, fConcordanceList.get(), signature);
    fCollocateList->ComputeLeftAndRightSpan(
        fSettings.Get<uint16_t>(Conc_settings::kCollocSpanLeft),
        fSettings.Get<uint16_t>(Conc_settings::kCollocSpanRight));
    fCollocateList->SetGridHeadings(fCollocateList->BaseGridHeadings(false));
    fCollocateList->TextsWithHits = [this] {
        return fTextFilesWithSearchWord ? fTextFilesWithSearchWord->Count() : 0;
    };
    fCollocateList->SearchWordOfIndex = [this](int32_t i) {
        return fSWs && i >= 0 && i < fSWs->Count() ? fSWs->PlainSearchWord(i) : std::u16string();
    };
}
