// The lemma, match and stop passes and the search-word finds of
// TVMBaseLemmaMatchCapableList.
#include "foundation/lemma_match_capable_list.h"

void TVMBaseLemmaMatchCapableList::CheckLemmas(const TLemMatchStopRelHolder&, TWhileAfterOnRequest,
                                               bool, bool) {}
int32_t TVMBaseLemmaMatchCapableList::CheckMatches(const TLemMatchStopRelHolder&, bool, int32_t,
                                                   const TMatchListSettingsRec&, bool) {
    // The count is 0 for any list and settings, and no row is changed.
    return 0;
}
void TVMBaseLemmaMatchCapableList::CheckStops(const TLemMatchStopRelHolder&, bool) {}
void TVMBaseLemmaMatchCapableList::HandleStoplistStops(const TLemMatchStopRelHolder&, bool) {}
T1LongintList TVMBaseLemmaMatchCapableList::ItemsWhichMatch(const TSearchWordItems&, int32_t, int32_t,
                                                            bool) {
    // An empty list of items, whatever the search words.
    return {};
}
T1LongintList TVMBaseLemmaMatchCapableList::ItemsWhichMatchBreakdown(const TSearchWordItems&, int32_t,
                                                                     int32_t, int32_t,
                                                                     const std::u16string&) {
    return {};
}
int32_t TVMBaseLemmaMatchCapableList::FilesStillExisting(bool) { return 0; }

namespace Wdef {
// Turns the number of a chosen option into the action for matching rows. Four tags have an action
// of their own and any other number falls back to marking, so 157 gives kMatchKeepOnly while 158
// gives kMatchMark. A new action needs its own case here, or it will only mark.
int32_t TagToMatchAction(int32_t tag) {
    switch (tag) {
        case 156: return kMatchDelete;
        case 157: return kMatchKeepOnly;
        case 208: return kMatchCopyToSetColumn;
        case 209: return kMatchUnmatch;
        default: return kMatchMark;
    }
}
}  // namespace Wdef
