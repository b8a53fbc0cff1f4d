// Helpers of the key-words list tests: rows made the way the computations make them,
// list bytes and cut copies of them, a one-level sort.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/stream/vm_stream.h"
#include "prominor_stuff/kw_plot_list.h"
#include "support/bytes.h"

namespace Kw_lists_testlib {

// A plot row of a 1000-word text with 8 divisions; wd_entry_number = number.
inline void AddPlotRow(TKWPlotList& l, std::u16string_view word, float keyness, float dispersion,
                       std::initializer_list<int32_t> marks, int32_t links, int32_t number) {
    TKWPlot_entry_rec d;
    d.w = word;
    d.plot_keyness = keyness;
    d.dispersion = dispersion;
    d.divisions = 8;
    d.link_tokens = links;
    d.words_in_file = 1000;
    d.hits = static_cast<int32_t>(marks.size());
    d.wd_entry_number = number;
    d.spare[27] = 0x5A;
    auto positions = std::make_unique<TGeneralPlotDataList>(1000, 8);
    for (int32_t m : marks) positions->Add(m);
    l.Add(std::make_unique<TKWPlotEntry>(&l, d, std::move(positions), false));
}

// The list's stream (the test fails when it does not write).
template <typename TList>
std::vector<uint8_t> BytesOf(TList& l) {
    TVMMemoryStream s;
    EXPECT_TRUE(l.SaveToStream(s));
    return s.Data();
}

// Sorts the whole list on one level: column, ascending or not.
template <typename TList>
void SortOn(TList& l, int32_t column, bool ascending) {
    l.Set1Sort(0, column, false);
    l.SetSortAscending(0, ascending);
    l.SortSettings().level_count = 1;
    l.DoASort(column, 0, l.Count() - 1);
}

}  // namespace Kw_lists_testlib
