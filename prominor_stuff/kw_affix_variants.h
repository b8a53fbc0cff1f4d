// The affix variants of a word in the other list of a key-word comparison: the rows
// next to a found row whose word is the same once prefixes and suffixes are left out
// (the same word with other tags), and the choice among them.
//
// Each routine sets the other list's base word to the walked row's word and affixes
// (TVMWordList::SetBaseWord) and leaves its affix-ignore mode at 0 afterwards.
// REQUIRES: `row` is a row of `other_list`, which is in ascending word order (rows
// with the same word are neighbours).
#pragma once

#include <cstdint>
#include <vector>

#include "wordlist_stuff/wordlist.h"

namespace Kw_compare {

// The found row, then the rows above it going up, then the rows below it going down,
// as long as each has the walked word (affixes ignored).
std::vector<int32_t> RowsMatchingIgnoringAffixes(int32_t row, const TWordlist_entry_rec& walked,
                                                 TVMWordList& other_list);
// The variant with the highest frequency (the first of equal highest); the found row
// when none has a frequency above 0.
int32_t MostFrequentAffixVariant(int32_t row, const TWordlist_entry_rec& walked,
                                 TVMWordList& other_list);
// The first variant with the walked row's prefix and suffix too; else the found row.
int32_t ExactAffixVariant(int32_t row, const TWordlist_entry_rec& walked, TVMWordList& other_list);

}  // namespace Kw_compare
