// Menu tags and tag sets: which commands are offered for a list type and grid kind.
// A tag set holds the tags 0 to 231 in 29 bytes (bit n is tag n); negative tags and
// tags above 231 are never members. The sets of the runtime layer that the rules use
// (checkable items, lemmatisable list types) are here too: docs/menus.md.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

class TMenuTagSet {
public:
    static constexpr int kMaxTag = 231;

    TMenuTagSet() = default;
    // Tags and inclusive ranges: TMenuTagSet::Of({{0, 6}, {8, 8}}).
    static TMenuTagSet Of(std::initializer_list<std::pair<int, int>> ranges);
    static TMenuTagSet Tags(std::initializer_list<int> tags);

    bool Contains(int tag) const;
    void Include(int tag);
    void Exclude(int tag);
    bool Empty() const;
    int Count() const;

    TMenuTagSet& operator+=(const TMenuTagSet& o);
    TMenuTagSet& operator-=(const TMenuTagSet& o);
    friend TMenuTagSet operator+(TMenuTagSet a, const TMenuTagSet& b) { return a += b; }
    friend TMenuTagSet operator-(TMenuTagSet a, const TMenuTagSet& b) { return a -= b; }
    bool operator==(const TMenuTagSet&) const = default;

    const std::array<uint8_t, 29>& Bytes() const { return fBits; }

private:
    std::array<uint8_t, 29> fBits{};
};
static_assert(sizeof(TMenuTagSet) == 29);

// Fast Exit: a command tag of its own, offered wherever Exit (91) is.
constexpr int kFastExitTag = 224;

namespace Menu_tags {
// The tags that can appear in the customisable lists, the grid popup and the toolbar.
const TMenuTagSet& CustomisableTags();
// The tags every tool offers for the tool (and the logging state) given.
TMenuTagSet MenuTagBaseSet(uint8_t tool, bool logging, bool reservedForNextVersion);
}  // namespace Menu_tags

// The rules with the current tool, log switch and Wdef::Global_Reserved_For_Next_version.
void MenuTagBaseSet(TMenuTagSet& out);
void MenuTagSetForListType(int32_t listType, int32_t gridKind, TMenuTagSet& out);
// The same with the tool and switches given.
void MenuTagSetForListType(int32_t listType, int32_t gridKind, uint8_t tool, bool logging,
                           bool reservedForNextVersion, TMenuTagSet& out);
// The family a list type is saved as (the grid kind is not used).
int32_t SavedListTypeOf(int32_t listType, int32_t gridKind);

namespace Wdef {
// Items that check themselves when clicked and keep their state in the settings.
const TMenuTagSet& CheckableMenuItems();
// List types whose rows can be joined as lemmas.
bool IsLemmatisableListType(int32_t listType);
// Off: the features kept for the next version (the moving window) stay hidden.
inline bool Global_Reserved_For_Next_version = false;
// Set by Fast Exit: the tool closes without asking to save.
inline bool global_no_check_exit = false;
}  // namespace Wdef
