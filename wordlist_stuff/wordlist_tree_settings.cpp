/*
 * Turns stored settings into the values the word-list code works with, bringing out-of-range
 * numbers into range where a caller would otherwise have to check. The functions that take a
 * record read only that record. The others go through Velbuf::Library() under the keys below, with
 * switches kept as 0 or 1.
 */
#include "wordlist_stuff/wordlist_tree_settings.h"

#include <climits>

#include "platform/settings/velbuf.h"

namespace Wordlist_tree_settings {
namespace {
constexpr const char* kCutLowerCaseKey = "Wordlist.CutLowerCaseWords";
constexpr const char* kFilterWantedKey = "Wordlist.UserFilterWanted";
constexpr const char* kFilterLibraryKey = "Wordlist.UserFilterLibrary";
}  // namespace

bool NumbersIncluded(const TTextSettingsRec& r) { return r.NumbersIncluded(); }

int32_t MaxTexts(const TTextSettingsRec& r) {
    const int32_t v = r.TextLimit();
    // With the largest int32 as the limit, a test such as n_files > maxTexts can never be true, so
    // callers need no case for "no limit".
    return v <= 0 ? INT32_MAX : v;
}

TWordListTagTreatment TagTreatment(const TTextSettingsRec& r) {
    const uint8_t v = r.WordListTagTreatment();
    return v <= 3 ? static_cast<TWordListTagTreatment>(v) : kTagsIgnored;
}

bool ExactWordLengths(const TWordlistSettingsRec& r) {
    return r.Get<uint8_t>(kExactWordLengths) != 0;
}

int32_t EffectiveMaxWordLength(int32_t stored) {
    // This test comes first so that 0 stays "none" and isn't raised to 2: -5 gives 0, 1 gives 2,
    // 12 stays 12.
    if (stored <= 0) return 0;
    return stored < 2 ? 2 : stored;
}

// The fallback of 0 means the switch reads as off until a value has been stored.
bool GetCutLowerCaseWords() { return Velbuf::Library().GetInt(kCutLowerCaseKey, 0) != 0; }
void SetCutLowerCaseWords(bool on) { Velbuf::Library().SetInt(kCutLowerCaseKey, on ? 1 : 0); }
bool GetUserFilterWanted() { return Velbuf::Library().GetInt(kFilterWantedKey, 0) != 0; }
void SetUserFilterWanted(bool on) { Velbuf::Library().SetInt(kFilterWantedKey, on ? 1 : 0); }
std::u16string GetUserFilterLibrary() { return Velbuf::Library().GetText(kFilterLibraryKey); }
void SetUserFilterLibrary(const std::u16string& path) {
    Velbuf::Library().SetText(kFilterLibraryKey, path);
}

}  // namespace Wordlist_tree_settings
