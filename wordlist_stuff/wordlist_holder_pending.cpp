// The stand-in lists of the word-list holder (wordlist_holder_pending.h).
#include "wordlist_stuff/wordlist_holder_pending.h"

#include "platform/list_framework/vm_list_object.h"
#include "platform/stream/vm_stream.h"

namespace {
constexpr TGrid_alternatives kPlaceholderGrid = 0;

// The row class of a stand-in: it is never written, and reading one fails.
class TPlaceholderRow : public TVMBaseListObject {
public:
    explicit TPlaceholderRow(TVMBaseDataClass* AList) : TVMBaseListObject(AList) {}
    bool ReadFromStream(TVMStream& Stream) override {
        Stream.Fail("rows of list type " + std::to_string(fList ? fList->ListType() : 0) +
                    " cannot be read by this build");
    }
    bool SaveToStream(TVMStream&) const override { return false; }
};
}  // namespace

TPlaceholderList::TPlaceholderList(TVMBaseHolder* APatrao, int32_t signature,
                                   TVelmorianList ListType)
    : TVMEldestSister(APatrao, &EntryClassOf<TPlaceholderRow>, signature, ListType,
                      kPlaceholderGrid) {
    SetSortSettingsToDefault(true);
}

TPlaceholderList::~TPlaceholderList() = default;

bool TPlaceholderList::MergeWith(TVMSister&) { return true; }
