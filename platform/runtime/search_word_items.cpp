// Search words and the word-list search engine.
#include "platform/runtime/search_word_items.h"

TSearchWordItems::TSearchWordItems(std::u16string_view typed, bool caseSensitive) {
    AddedSearchWords(typed, caseSensitive);
}
int32_t TSearchWordItems::AddedSearchWords(std::u16string_view, bool) { return 0; }
bool TSearchWordItems::SearchWordHasSpaces(int32_t i) const {
    return Get(i).typed.find(u' ') != std::u16string::npos;
}
std::u16string TSearchWordItems::AllTypedWords() const { return {}; }
void TSearchWordItems::ClearHits() {
    for (auto& r : fItems) r.hits = 0;
}
void TWLSearchAndDo::SetBuffer(std::u16string_view, int32_t) {}
bool TWLSearchAndDo::QuickSearchFoundIgnoringTags(const TSearchWordRec&) const { return false; }
namespace Search_engines {
bool WildcardMatch(std::u16string_view pattern, std::u16string_view word) { return pattern == word; }
std::u16string Folded(std::u16string_view s) { return std::u16string(s); }
}  // namespace Search_engines
