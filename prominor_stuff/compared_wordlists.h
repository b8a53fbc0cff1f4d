// The key-word comparison of two word lists that the word-list holder's
// ComparedWordlists calls: a key-words holder on the word-list holder's tag handlers and
// events computes the key words of the first list against the second as reference (one
// list, no batch, fast minimal processing), and hands its key-word list over.
// The program installs it once (Compared_wordlists::Install) at start-up.
#pragma once

#include <cstdint>
#include <string>

#include "wordlist_stuff/wordlist_holder.h"

namespace Compared_wordlists {
TComparedWordlistsOutcome Compute(T_WholeWordlistHolder& holder,
                                  const std::u16string& Wordlist1Filename,
                                  const std::u16string& WordList2Filename, uint8_t Ahandle_amount);
// T_WholeWordlistHolder::SetComparedWordlistsHook(Compute).
void Install();
}  // namespace Compared_wordlists
