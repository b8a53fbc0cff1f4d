// Search words and the word-list search engine: the small part of the search layer
// that lists use to find the rows matching typed search words.
//
// TSearchWordItems holds search words, each with its own case rule. A typed text holds
// one or more search words separated by '/'; blanks around each are dropped. Within a
// search word, words are separated by spaces; in a word '*' stands for any run of
// characters (also none) and '?' for one character.
//
// TWLSearchAndDo searches one buffer at a time (a row's text plus a space): a search
// word is found when its words match consecutive words of the buffer, "<...>" tags of
// the buffer being ignored. Without its case rule a search word matches regardless of
// case (simple case folding, the same for every locale).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TSearchWordRec {
    std::u16string typed;        // the search word as typed
    bool case_sensitive = false; // the word's own flag
    int32_t hits = 0;
};

class TSearchWordItems {
public:
    TSearchWordItems() = default;
    // The search words of a typed text (see above).
    explicit TSearchWordItems(std::u16string_view typed, bool caseSensitive = false);

    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    // REQUIRES: 0 <= i < Count().
    const TSearchWordRec& Get(int32_t i) const { return fItems.at(static_cast<size_t>(i)); }
    void Put(int32_t i, const TSearchWordRec& r) { fItems.at(static_cast<size_t>(i)) = r; }
    void Add(const TSearchWordRec& r) { fItems.push_back(r); }
    const std::u16string& TypedWord(int32_t i) const { return Get(i).typed; }
    // Adds the search words of a typed text; returns how many were added.
    int32_t AddedSearchWords(std::u16string_view typed, bool caseSensitive = false);
    bool SearchWordHasSpaces(int32_t i) const;
    // Every typed word, joined by '/'.
    std::u16string AllTypedWords() const;
    void ClearHits();
    void Clear() { fItems.clear(); }

private:
    std::vector<TSearchWordRec> fItems;
};

class TWLSearchAndDo {
public:
    static constexpr int32_t kBufferUnicode = 4;

    explicit TWLSearchAndDo(int32_t lcid) : fLCID(lcid) {}

    // The text searched next. kind 4 is UTF-16 (the only kind lists use).
    void SetBuffer(std::u16string_view text, int32_t kind = kBufferUnicode);
    // Whether the search word is found in the buffer, tags ignored.
    bool QuickSearchFoundIgnoringTags(const TSearchWordRec& w) const;
    int32_t LCID() const { return fLCID; }

private:
    int32_t fLCID;
    std::vector<std::u16string> fWords;        // the buffer's words, tags left out
    std::vector<std::u16string> fFoldedWords;  // the same, case folded
};

namespace Search_engines {
// Whether word matches pattern ('*' any run, '?' one character), both as given.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view word);
// Simple case folding of every unit (surrogate pairs kept as they are).
std::u16string Folded(std::u16string_view s);
}  // namespace Search_engines
