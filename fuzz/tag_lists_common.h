// What the tag-list targets share: the three lists of a tool, their items as records,
// and the check that a list saved to its exchange file loads back the same.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/text_reading/tag_swap_lists.h"
#include "fuzz/fuzz_support.h"

namespace Fuzz_support {

template <class L>
auto ItemsOf(const L& list) {
    std::vector<decltype(list.Items(0))> items;
    for (int32_t i = 0; i < list.Count(); ++i) items.push_back(list.Items(i));
    return items;
}

// Saves the list to its exchange file and loads it into a new list of its kind.
template <class L>
void CheckExchangeRoundTrip(const char* target, L& list) {
    if (!list.SavedToTempfile()) Failed(target, "a list does not save: " + list.LastError());
    L back(list.LCID, list.Codepage);
    if (!back.LoadFromTempFile()) Failed(target, "a saved list does not load: " + back.LastError());
    if (ItemsOf(back) != ItemsOf(list)) Failed(target, "a saved list loads back different");
}

}  // namespace Fuzz_support
