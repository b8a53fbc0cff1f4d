/*
 * Sorts by the first value: 5, 9, 7 comes out as 9, 7, 5.
 */
#include "platform/runtime/string_list_2longint.h"

#include <algorithm>

void TStringListWith2LongintRec::SortOnFreq() {
    std::stable_sort(fItems.begin(), fItems.end(),
                     [](const TItem& x, const TItem& y) { return x.a > y.a; });
}
