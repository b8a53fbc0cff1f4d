// The loaded lemma, match, stop and relation lists, and their loader.
#include "foundation/lem_match_stop_lists.h"

// The result is -1 for any arguments, and the lists already held stay as they were.
int32_t TLemMatchStopRelHolder::LoadFromFile(int32_t, const std::string&, uint8_t) { return -1; }
int32_t TLemMatchStopRelHolder::LoadFromLines(int32_t, const std::vector<std::u16string>&, uint8_t,
                                              const std::string&) {
    return 0;
}
void TLemMatchStopRelHolder::Clear(int32_t) {}
const std::vector<std::u16string>& TLemMatchStopRelHolder::Words(int32_t kind) const {
    // The result is a reference, so the empty answer needs static storage; a local vector would be
    // gone on return. For a valid kind the reference leads into the holder itself and lasts no
    // longer than the holder does.
    static const std::vector<std::u16string> none;
    return validKind(kind) ? fKinds[static_cast<size_t>(kind)].words : none;
}
int32_t TLemMatchStopRelHolder::WordCount(int32_t) const { return 0; }
bool TLemMatchStopRelHolder::AffixesCount(int32_t) const { return false; }
uint8_t TLemMatchStopRelHolder::LoadFlag(int32_t) const { return 0; }
const std::string& TLemMatchStopRelHolder::Filename(int32_t) const {
    // Static for the same reason as the empty list in Words: the returned reference must outlive
    // the call.
    static const std::string none;
    return none;
}
bool TLemMatchStopRelHolder::InList(int32_t, std::u16string_view) const { return false; }
void TLemMatchStopRelHolder::index(TKind&) {}

namespace Lem_match_stop_lists {
bool ListInUse(uint8_t, int32_t) { return false; }
void SetListInUse(uint8_t, int32_t, bool) {}
std::u16string ListFilename(uint8_t, int32_t) { return {}; }
void SetListFilename(uint8_t, int32_t, const std::u16string&) {}
int32_t LoadLemMatchStopListWithSettings(TLemMatchStopRelHolder&, int32_t, uint8_t) { return 0; }
// Returns 0 and leaves the holder untouched.
int32_t StartUpLemMatchStopList(TLemMatchStopRelHolder&, int32_t) { return 0; }
}  // namespace Lem_match_stop_lists
