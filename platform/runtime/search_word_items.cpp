// Search words and the word-list search engine.
#include "platform/runtime/search_word_items.h"

#include <unicode/uchar.h>

namespace {
bool isBlank(char16_t c) { return u_isUWhiteSpace(c) != 0; }

std::u16string_view trimmed(std::u16string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::u16string> wordsOf(std::u16string_view s) {
    std::vector<std::u16string> words;
    std::u16string cur;
    for (char16_t c : s) {
        if (isBlank(c)) {
            if (!cur.empty()) words.push_back(std::move(cur));
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) words.push_back(std::move(cur));
    return words;
}

// The text without its "<...>" tags (a '<' with no later '>' is text).
std::u16string withoutTags(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'<') {
            const size_t close = s.find(u'>', i + 1);
            if (close != std::u16string_view::npos) {
                i = close;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}
}  // namespace

TSearchWordItems::TSearchWordItems(std::u16string_view typed, bool caseSensitive) {
    AddedSearchWords(typed, caseSensitive);
}

int32_t TSearchWordItems::AddedSearchWords(std::u16string_view typed, bool caseSensitive) {
    int32_t added = 0;
    size_t from = 0;
    while (from <= typed.size()) {
        size_t to = typed.find(u'/', from);
        if (to == std::u16string_view::npos) to = typed.size();
        const std::u16string_view item = trimmed(typed.substr(from, to - from));
        if (!item.empty()) {
            fItems.push_back({std::u16string(item), caseSensitive, 0});
            ++added;
        }
        from = to + 1;
    }
    return added;
}

bool TSearchWordItems::SearchWordHasSpaces(int32_t i) const {
    return Get(i).typed.find(u' ') != std::u16string::npos;
}

std::u16string TSearchWordItems::AllTypedWords() const {
    std::u16string all;
    for (const TSearchWordRec& r : fItems) {
        if (!all.empty()) all += u'/';
        all += r.typed;
    }
    return all;
}

void TSearchWordItems::ClearHits() {
    for (TSearchWordRec& r : fItems) r.hits = 0;
}

void TWLSearchAndDo::SetBuffer(std::u16string_view text, int32_t) {
    fWords = wordsOf(withoutTags(text));
    fFoldedWords.clear();
    fFoldedWords.reserve(fWords.size());
    for (const std::u16string& w : fWords) fFoldedWords.push_back(Search_engines::Folded(w));
}

bool TWLSearchAndDo::QuickSearchFoundIgnoringTags(const TSearchWordRec& w) const {
    const std::vector<std::u16string> pattern =
        wordsOf(w.case_sensitive ? w.typed : Search_engines::Folded(w.typed));
    if (pattern.empty() || pattern.size() > fWords.size()) return false;
    const std::vector<std::u16string>& words = w.case_sensitive ? fWords : fFoldedWords;
    for (size_t start = 0; start + pattern.size() <= words.size(); ++start) {
        bool all = true;
        for (size_t k = 0; k < pattern.size() && all; ++k)
            all = Search_engines::WildcardMatch(pattern[k], words[start + k]);
        if (all) return true;
    }
    return false;
}

namespace Search_engines {
bool WildcardMatch(std::u16string_view pattern, std::u16string_view word) {
    // Greedy match with one remembered '*' (linear in practice).
    size_t p = 0, w = 0, starAt = std::u16string_view::npos, starW = 0;
    while (w < word.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == word[w])) {
            ++p;
            ++w;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            starW = w;
        } else if (starAt != std::u16string_view::npos) {
            p = starAt + 1;
            w = ++starW;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

std::u16string Folded(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out)
        if (!U16_IS_SURROGATE(c)) c = static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
    return out;
}
}  // namespace Search_engines
