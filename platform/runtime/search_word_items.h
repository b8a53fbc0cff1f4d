// Search words and the lists that hold them, and the word-list search engine.
//
// A typed text holds one or more search words separated by '/'; blanks around each
// are dropped. Within a search word, words are separated by spaces (a search word
// with spaces is a phrase); in a word '*' stands for any run of word characters (also
// none) and '?' for one word character. Wildcards are matched by our own matcher
// (Search_engines::WildcardMatch); typed text never becomes a regular expression or a
// shell pattern.
//
// TBaseSearchItems holds search-word records (TSearchWordRec); TSearchWordItems,
// TContextWordItems, TExclusionWordItems, TTagContextWordItems and TSimpleSearchlist
// are its kinds, each marking its records with its own kind byte. Stored form (the
// concordance file's search-words block): docs/file-formats.md, "Search items".
//
// TWLSearchAndDo searches one buffer at a time (a row's text plus a space) for lists:
// a search word is found when its words match consecutive words of the buffer,
// "<...>" tags of the buffer being ignored. Without its case rule a search word
// matches regardless of case (simple case folding, the same for every locale). The
// engine over text chunks is TSearchAndDoEngine (search_engines.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TVMStream;

// Search flags of a search word (FlagsFromSW).
namespace Search_flags {
constexpr uint8_t kStarAtEnd = 0x01;      // "word*": words that begin so
constexpr uint8_t kStarAtStart = 0x02;    // "*word": words that end so
constexpr uint8_t kCaseSensitive = 0x04;  // case as typed
constexpr uint8_t kInnerWildcard = 0x08;  // a '?', or a '*' inside the word
constexpr uint8_t kPhrase = 0x10;         // holds spaces
constexpr uint8_t kHasTag = 0x20;         // holds "<...>" markup
}  // namespace Search_flags

// The kind byte of a record: which list it belongs to.
enum class TSearchItemKind : uint8_t {
    SearchWord = 0,
    ContextWord = 1,
    ExclusionWord = 2,
    TagContextWord = 3,
    Simple = 4
};

struct TSearchWordRec {
    std::u16string typed;         // the search word as typed (trimmed)
    bool case_sensitive = false;  // the word's own case rule
    int32_t hits = 0;
    uint8_t flags = 0;  // Search_flags, case included (FlagsFromSW)
    TSearchItemKind kind = TSearchItemKind::SearchWord;
    bool contains_tag = false;        // the plain form holds paired markup
    bool record_sw_position = false;  // lines record where the node starts and ends
    int32_t limit = INT32_MAX;        // entries wanted for this word
    int32_t source_row = -1;          // the caller's row the word came from
    // Context words of this search word alone ('/'-separated; empty: none), searched
    // within own_context_left words to the left and own_context_right to the right.
    std::u16string own_context_words;
    int32_t own_context_left = 0;
    int32_t own_context_right = 0;
    bool own_require_all = false;

    // The form that is matched: the typed word with each run of blanks made one space.
    std::u16string Plain() const;
    bool HasOwnContextWords() const { return !own_context_words.empty(); }
    bool operator==(const TSearchWordRec&) const = default;
};

namespace Useful_classes {
// The search flags of a typed search word: its wildcards, spaces and markup, and
// kCaseSensitive when caseSensitive. Markup is a switch-on character followed later
// by a switch-off character.
uint8_t FlagsFromSW(std::u16string_view sw, bool caseSensitive = false, char16_t tagOn = u'<',
                    char16_t tagOff = u'>');
}  // namespace Useful_classes

class TBaseSearchItems {
public:
    static constexpr int32_t kStreamVersion = 1;
    static constexpr int32_t kAllWords = -1;

    virtual ~TBaseSearchItems() = default;

    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    // REQUIRES: 0 <= i < Count() (else std::out_of_range).
    const TSearchWordRec& Get(int32_t i) const { return fItems.at(static_cast<size_t>(i)); }
    const TSearchWordRec& GetSWR(int32_t i) const { return Get(i); }
    TSearchWordRec* GetPtr(int32_t i) { return &fItems.at(static_cast<size_t>(i)); }
    // Takes the record, with this list's kind and its flags recomputed.
    void Put(int32_t i, const TSearchWordRec& r);
    void Add(const TSearchWordRec& r);
    void Delete(int32_t i);
    void Clear() { fItems.clear(); }
    const std::u16string& TypedWord(int32_t i) const { return Get(i).typed; }
    std::u16string PlainSearchWord(int32_t i) const { return Get(i).Plain(); }
    std::vector<std::u16string> PlainSearchWords() const;
    bool SearchWordHasSpaces(int32_t i) const;
    bool AnyContainsTag() const;
    // Adds the search words of a typed text (see above), skipping words already in the
    // list with the same case rule; returns how many were added.
    int32_t AddedSearchWords(std::u16string_view typed, bool caseSensitive = false);
    // Puts the search words of a typed text at the top (a word already present moves
    // there); returns their indexes, in typed order.
    std::vector<int32_t> InsertSearchWordsAtTop(std::u16string_view typed,
                                                bool caseSensitive = false);
    // The index of a typed word (compared as typed), -1 when absent.
    int32_t IndexOfTypedWord(std::u16string_view typed) const;
    // Hits.
    void ClearHits();
    void SetHits(int32_t i, int32_t hits) { GetPtr(i)->hits = hits; }
    int32_t GetHits(int32_t i) const { return Get(i).hits; }
    void IncHits(int32_t i) { ++GetPtr(i)->hits; }
    // The searches a run makes: one per search word, or one when a single word is named.
    int32_t SearchesPlanned() const;
    // Every typed word, joined by '/'.
    std::u16string AllTypedWords() const;
    std::vector<TSearchWordRec> CopyOfArrayOFSWItems() const { return fItems; }

    // The markup characters that make a search word "contain a tag".
    void SetMarkup(char16_t on, char16_t off);
    // The locale the list's words belong to.
    int32_t LCID() const { return fLCID; }
    void SetLCID(int32_t lcid) { fLCID = lcid; }
    // -1 (kAllWords): every word is searched; else only that index.
    int32_t SingleWordToSearch() const { return fSingleWord; }
    void SetSingleWordToSearch(int32_t i) { fSingleWord = i; }
    bool NamesASingleWord() const { return fSingleWord >= 0; }
    // Context lists: whether all words must be found, and whether the context word must
    // stand at the engine's exact gap.
    bool RequireAll() const { return fRequireAll; }
    void SetRequireAll(bool on) { fRequireAll = on; }
    bool ExactPosition() const { return fExactPosition; }
    void SetExactPosition(bool on) { fExactPosition = on; }

    TSearchItemKind Kind() const { return fKind; }

    // Stream: docs/file-formats.md, "Search items". ReadFromStream replaces the list
    // only on success; on failure it throws EStreamError and the list is unchanged.
    void SaveToStream(TVMStream& s) const;
    void ReadFromStream(TVMStream& s);

protected:
    explicit TBaseSearchItems(TSearchItemKind kind) : fKind(kind) {}
    TSearchWordRec made(std::u16string_view word, bool caseSensitive) const;
    void settle(TSearchWordRec& r) const;

private:
    TSearchItemKind fKind;
    std::vector<TSearchWordRec> fItems;
    char16_t fTagOn = u'<';
    char16_t fTagOff = u'>';
    int32_t fLCID = 0;
    int32_t fSingleWord = kAllWords;
    bool fRequireAll = false;
    bool fExactPosition = false;
};

class TSearchWordItems : public TBaseSearchItems {
public:
    TSearchWordItems() : TBaseSearchItems(TSearchItemKind::SearchWord) {}
    // The search words of a typed text (see above).
    explicit TSearchWordItems(std::u16string_view typed, bool caseSensitive = false)
        : TSearchWordItems() {
        AddedSearchWords(typed, caseSensitive);
    }
};

class TContextWordItems : public TBaseSearchItems {
public:
    TContextWordItems() : TBaseSearchItems(TSearchItemKind::ContextWord) {}
};

class TExclusionWordItems : public TBaseSearchItems {
public:
    TExclusionWordItems() : TBaseSearchItems(TSearchItemKind::ExclusionWord) {}
};

class TTagContextWordItems : public TBaseSearchItems {
public:
    TTagContextWordItems() : TBaseSearchItems(TSearchItemKind::TagContextWord) {}
};

// The words a text viewer highlights (default settings: case-insensitive, every word).
class TSimpleSearchlist : public TBaseSearchItems {
public:
    TSimpleSearchlist() : TBaseSearchItems(TSearchItemKind::Simple) {}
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
