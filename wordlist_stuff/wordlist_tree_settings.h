// Wordlist_tree_settings: the settings the word-list tree and its buffer processor read
// beyond the word list's own (wordlist_settings.h): three fields of the text settings
// record (offsets of foundation/holder/holder_settings.h), one byte of the word-list settings
// part a holder keeps, and the local values of the settings library (never taken from
// a file) that name the user filter library. Keys: docs/wordlist-making.md ("Settings").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/settings/settings_records.h"

// How tags in the text become word types.
enum TWordListTagTreatment : uint8_t {
    kTagsIgnored = 0,     // the word alone
    kTagsAsPrefix = 1,    // the word with its tag as prefix
    kTagAsWord = 2,       // the tag stands for the word
    kOnlyTaggedWords = 3  // only tagged words, each with its tag as prefix
};

namespace Wordlist_tree_settings {

// ---- text settings (TTextSettingsRec) ----
// Whether words holding digits stay words (else each becomes "#").
bool NumbersIncluded(const TTextSettingsRec& r);
// The most texts a type may be in: the text limit, 0 or less (none) as the largest int32.
int32_t MaxTexts(const TTextSettingsRec& r);
// The word-list tag treatment; a value outside 0 to 3 counts as 0.
TWordListTagTreatment TagTreatment(const TTextSettingsRec& r);

// ---- the word-list settings part a holder keeps (the first 24 bytes) ----
constexpr size_t kExactWordLengths = 22;  // byte: long words are kept whole, not cut
bool ExactWordLengths(const TWordlistSettingsRec& r);
// The maximum word length as cutting applies it: 0 for none (a stored 0 or less),
// and never below 2, so that a cut word keeps one character before its "+".
int32_t EffectiveMaxWordLength(int32_t stored);

// ---- local values of the settings library ----
// Whether lower-case words are left out of word lists.
bool GetCutLowerCaseWords();
void SetCutLowerCaseWords(bool on);
// The user filter library (docs/wordlist-filter.md): whether it is wanted and its
// absolute path.
bool GetUserFilterWanted();
void SetUserFilterWanted(bool on);
std::u16string GetUserFilterLibrary();
void SetUserFilterLibrary(const std::u16string& path);

}  // namespace Wordlist_tree_settings
