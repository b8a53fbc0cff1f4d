// Search words, the lists that hold them, and the word-list search engine.
#include "platform/runtime/search_word_items.h"

#include <unicode/uchar.h>

namespace {
// Unicode white space, so a no-break space (U+00A0) also separates words.
bool isBlank(char16_t c) { return u_isUWhiteSpace(c) != 0; }

// Answers a view into the caller's text, which must outlive it; a text of blanks only gives an
// empty view.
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
            // The string was moved from and its content is unspecified until cleared; without this
            // the next word could begin with leftovers.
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
                // The loop's own increment then steps past the '>'. Nothing is put in the tag's
                // place, so "a<b>c" gives "ac", one word.
                i = close;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}
}  // namespace

// A blank is only noted, and written as one space when the next character comes. As the text is
// trimmed first, no space can stand at either end: "  a   b " gives "a b".
std::u16string TSearchWordRec::Plain() const {
    std::u16string out;
    out.reserve(typed.size());
    bool blank = false;
    for (char16_t c : trimmed(typed)) {
        if (isBlank(c)) {
            blank = true;
            continue;
        }
        if (blank) out.push_back(u' ');
        blank = false;
        out.push_back(c);
    }
    return out;
}

namespace Useful_classes {
// Flags add up over the whole search word. "un* day" gets kStarAtEnd from the '*' before the
// blank, and kPhrase from the blank; "a*b" gets kInnerWildcard; a lone "*" gets both kStarAtStart
// and kStarAtEnd. Blanks inside markup count too, so such a word is also flagged as a phrase.
uint8_t FlagsFromSW(std::u16string_view sw, bool caseSensitive, char16_t tagOn, char16_t tagOff) {
    uint8_t flags = caseSensitive ? Search_flags::kCaseSensitive : 0;
    sw = trimmed(sw);
    for (size_t i = 0; i < sw.size(); ++i) {
        const char16_t c = sw[i];
        if (isBlank(c)) {
            flags |= Search_flags::kPhrase;
        } else if (c == u'?') {
            flags |= Search_flags::kInnerWildcard;
        } else if (c == u'*') {
            const bool atStart = i == 0 || isBlank(sw[i - 1]);
            const bool atEnd = i + 1 == sw.size() || isBlank(sw[i + 1]);
            if (atEnd) flags |= Search_flags::kStarAtEnd;
            if (atStart) flags |= Search_flags::kStarAtStart;
            if (!atStart && !atEnd) flags |= Search_flags::kInnerWildcard;
        } else if (c == tagOn && sw.find(tagOff, i + 1) != std::u16string_view::npos) {
            flags |= Search_flags::kHasTag;
        }
    }
    return flags;
}
}  // namespace Useful_classes

// Recomputes what depends on the typed text, the case setting and the list's markup characters.
// Call it after a change to any of these, or the flags go stale.
void TBaseSearchItems::settle(TSearchWordRec& r) const {
    r.kind = fKind;
    r.flags = Useful_classes::FlagsFromSW(r.typed, r.case_sensitive, fTagOn, fTagOff);
    r.contains_tag = (r.flags & Search_flags::kHasTag) != 0;
}

TSearchWordRec TBaseSearchItems::made(std::u16string_view word, bool caseSensitive) const {
    TSearchWordRec r;
    r.typed = std::u16string(word);
    r.case_sensitive = caseSensitive;
    settle(r);
    // Must follow settle, which sets contains_tag.
    r.record_sw_position = r.contains_tag;
    return r;
}

// An index outside the list throws std::out_of_range, a negative one included, as it becomes a
// huge size_t. Derived fields in the caller's record are overwritten by settle.
void TBaseSearchItems::Put(int32_t i, const TSearchWordRec& r) {
    TSearchWordRec& slot = fItems.at(static_cast<size_t>(i));
    slot = r;
    settle(slot);
}

void TBaseSearchItems::Add(const TSearchWordRec& r) {
    fItems.push_back(r);
    settle(fItems.back());
}

// Keeps fSingleWord on the same word: if it is 4, deleting item 2 makes it 3, and deleting item 4
// itself goes back to all words. An index outside the list does nothing.
void TBaseSearchItems::Delete(int32_t i) {
    if (i < 0 || i >= Count()) return;
    fItems.erase(fItems.begin() + i);
    if (fSingleWord == i)
        fSingleWord = kAllWords;
    else if (fSingleWord > i)
        --fSingleWord;
}

// Gives one entry per item, empty ones included, so the indexes agree with the list's.
std::vector<std::u16string> TBaseSearchItems::PlainSearchWords() const {
    std::vector<std::u16string> words;
    words.reserve(fItems.size());
    for (const TSearchWordRec& r : fItems) words.push_back(r.Plain());
    return words;
}

bool TBaseSearchItems::SearchWordHasSpaces(int32_t i) const {
    return (Get(i).flags & Search_flags::kPhrase) != 0;
}

bool TBaseSearchItems::AnyContainsTag() const {
    for (const TSearchWordRec& r : fItems)
        if (r.contains_tag) return true;
    return false;
}

namespace {
// The search words of a typed text, trimmed, empty ones left out.
std::vector<std::u16string_view> typedWords(std::u16string_view typed) {
    std::vector<std::u16string_view> words;
    size_t from = 0;
    // The equal case lets a text ending in '/' finish with an empty item, which is dropped. After
    // the last item, from is size + 1 and the loop ends before substr could throw.
    while (from <= typed.size()) {
        size_t to = typed.find(u'/', from);
        if (to == std::u16string_view::npos) to = typed.size();
        const std::u16string_view item = trimmed(typed.substr(from, to - from));
        if (!item.empty()) words.push_back(item);
        from = to + 1;
    }
    return words;
}
}  // namespace

// Each new word joins the list at once, so a repeat within the same typed text is found as well:
// "cat/cat" on an empty list adds one and answers 1.
int32_t TBaseSearchItems::AddedSearchWords(std::u16string_view typed, bool caseSensitive) {
    int32_t added = 0;
    for (std::u16string_view w : typedWords(typed)) {
        const int32_t at = IndexOfTypedWord(w);
        if (at >= 0 && Get(at).case_sensitive == caseSensitive) continue;
        fItems.push_back(made(w, caseSensitive));
        ++added;
    }
    return added;
}

// Words already listed move to the top with their whole record, including their own case setting;
// caseSensitive applies only to new ones. With x, y, z listed, "z/w" gives z, w, x, y and answers
// 0, 1.
std::vector<int32_t> TBaseSearchItems::InsertSearchWordsAtTop(std::u16string_view typed,
                                                              bool caseSensitive) {
    const std::vector<std::u16string_view> words = typedWords(typed);
    std::vector<TSearchWordRec> top;
    for (std::u16string_view w : words) {
        const int32_t at = IndexOfTypedWord(w);
        if (at >= 0) {
            // Copied before Delete takes the item out of the list.
            TSearchWordRec r = Get(at);
            Delete(at);
            top.push_back(std::move(r));
        } else {
            // Words gathered so far are not in fItems, so IndexOfTypedWord cannot see them; a
            // repeated word is caught here.
            bool seen = false;
            for (const TSearchWordRec& r : top) seen = seen || r.typed == w;
            if (!seen) top.push_back(made(w, caseSensitive));
        }
    }
    fItems.insert(fItems.begin(), top.begin(), top.end());
    // Delete has already allowed for the items taken out; this allows for those put in front.
    if (fSingleWord >= 0) fSingleWord += static_cast<int32_t>(top.size());
    std::vector<int32_t> indexes;
    for (int32_t i = 0; i < static_cast<int32_t>(top.size()); ++i) indexes.push_back(i);
    return indexes;
}

// Compares the typed text exactly, case and inner blanks included, and answers the first match or
// -1.
int32_t TBaseSearchItems::IndexOfTypedWord(std::u16string_view typed) const {
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i].typed == typed) return static_cast<int32_t>(i);
    return -1;
}

void TBaseSearchItems::ClearHits() {
    for (TSearchWordRec& r : fItems) r.hits = 0;
}

// A single word whose index lies past the end of the list plans no search.
int32_t TBaseSearchItems::SearchesPlanned() const {
    if (fSingleWord >= 0) return fSingleWord < Count() ? 1 : 0;
    return Count();
}

std::u16string TBaseSearchItems::AllTypedWords() const {
    std::u16string all;
    for (const TSearchWordRec& r : fItems) {
        if (!all.empty()) all += u'/';
        all += r.typed;
    }
    return all;
}

void TBaseSearchItems::SetMarkup(char16_t on, char16_t off) {
    fTagOn = on;
    fTagOff = off;
    // kHasTag depends on the markup characters, so every word is settled again.
    for (TSearchWordRec& r : fItems) settle(r);
}

void TWLSearchAndDo::SetBuffer(std::u16string_view text, int32_t) {
    // Tags go before the split, since a blank inside a tag would otherwise cut it into words. The
    // words are copies, so the text need not outlive this call.
    fWords = wordsOf(withoutTags(text));
    fFoldedWords.clear();
    fFoldedWords.reserve(fWords.size());
    // Kept parallel to fWords, so one index means the same word in both lists.
    for (const std::u16string& w : fWords) fFoldedWords.push_back(Search_engines::Folded(w));
}

// Tries the pattern's words against each run of neighbouring words. "new *" in "the new car" fails
// at "the", then matches "new" and "car".
bool TWLSearchAndDo::QuickSearchFoundIgnoringTags(const TSearchWordRec& w) const {
    const std::vector<std::u16string> pattern =
        wordsOf(w.case_sensitive ? w.typed : Search_engines::Folded(w.typed));
    // An empty pattern must be refused here: the inner loop would not run and all would stay true.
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
// The pattern must cover the whole word. "a*c" on "abcc" first lets the '*' take "b" and matches
// the first 'c'; a 'c' is left over, so the '*' takes "bc" and the last 'c' completes the match.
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
            // On a mismatch the remembered '*' takes one more character, and matching resumes just
            // after it in the pattern.
            w = ++starW;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    // Pattern left over other than '*' means no match: "ab?" does not match "ab".
    return p == pattern.size();
}

// Folds unit by unit, so the length stays the same. Surrogates are left alone, so characters
// beyond U+FFFF keep their case.
std::u16string Folded(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out)
        if (!U16_IS_SURROGATE(c)) c = static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
    return out;
}
}  // namespace Search_engines
