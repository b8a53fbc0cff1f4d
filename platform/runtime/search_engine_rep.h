// Inside the search engine: the prepared buffer (its words and the ends of text
// units) and the matcher of one search word. Only search_engine*.cpp include this.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/search_engines.h"
#include "platform/text/char_kinds.h"

namespace Search_engine_detail {

constexpr int32_t kUnits = 4;  // sentence, paragraph, heading, section

// The unit a text marker ends (0 sentence .. 3 section), -1 for none.
int32_t UnitEndedByMarker(uint16_t kind);
// The barrier level of one character (1 punctuation, 2 to 5 the unit ends).
uint8_t BarrierLevel(uint16_t kind);

// A search word made ready for matching: its words, folded unless it keeps its case.
struct TPattern {
    std::vector<std::u16string> words;
    bool keepCase = false;
    bool matchTags = false;  // the search word holds markup
    bool operator==(const TPattern&) const = default;
};
TPattern MakePattern(const TSearchWordRec& sw);
// Whether a pattern beginning with c is matched at the starts of words (else at every
// character).
bool StartsWithWordPattern(char16_t c, std::u16string_view valid);

// One character of the text as a pattern word meets it.
struct TViewChar {
    char16_t ch;
    int32_t index;
    bool word;
};

// Simple case folding of one unit (surrogates kept).
char16_t Folded(char16_t c);

}  // namespace Search_engine_detail

struct TSearchAndDoEngine::Rep {
    struct UnitEnd {
        int32_t beforeWord;  // the words of the buffer before the end
        int32_t unit;
    };

    // The text.
    const char16_t* w = nullptr;
    const uint8_t* a = nullptr;
    const uint16_t* kinds = nullptr;
    int32_t n = 0;
    std::u16string ownText;          // PrepareFirst's copy
    std::vector<uint16_t> ownKinds;  // kinds computed here
    std::u16string valid;
    std::u16string filename;
    int64_t fileBytePos = 0;
    int64_t fileSize = 0;
    int32_t tagHandling = 0;
    bool skipPunctuation = false;

    // Its words and unit ends, in text order.
    std::vector<int32_t> wordStarts;
    std::vector<int32_t> wordEnds;          // one past the word's last word character
    std::vector<char16_t> wordFirstFolded;  // each word's first unit, case folded
    std::vector<UnitEnd> unitEnds;
    TSearchStatsRec startStats;  // the running totals before this buffer
    bool reportEnds = false;     // concordancing: the word-count callback is called

    // A window.
    bool window = false;
    int32_t nodeFirstWord = 0;
    int32_t nodeLastWord = -1;
    int32_t nodeStart = 0;
    int32_t nodeEnd = 0;
    int32_t leftWords = -1;
    int32_t rightWords = -1;
    uint8_t stopAt = 0;

    mutable std::vector<Search_engine_detail::TViewChar> view;  // reused by MatchWordAt

    // The plain words found in one walk (FindPlainWordsInOnePass), by the list's index.
    struct PlainHit {
        int32_t word;  // the buffer word the hit begins at
        int32_t end;   // one past its last character
    };
    struct PlainWord {
        bool walked = false;  // the word was looked for in the walk
        Search_engine_detail::TPattern pattern;
        std::vector<PlainHit> hits;  // in text order
    };
    std::vector<PlainWord> plainWords;
    // The hits the walk found for search word i made into p; null when it did not look.
    const PlainWord* WalkedPlainWord(int32_t i, const Search_engine_detail::TPattern& p) const;

    TWordCountEvent onWordCount;
    TFoundEvent onFound;

    char32_t Unit(int32_t i) const { return w ? w[i] : a[i]; }
    bool IsTag(int32_t i) const {
        const uint16_t k = kinds[i];
        return (k & Char_kinds::kIgnored) != 0 && (k & Char_kinds::kMarkerBit) == 0;
    }
    bool IsWordChar(int32_t i) const;
    // Finds the words and unit ends of the prepared text.
    void Index();
    // The word index of the word holding or following character i.
    int32_t WordAt(int32_t i) const;
    // The highest barrier level between characters from and to (exclusive).
    uint8_t BarrierBetween(int32_t from, int32_t to) const;
    // Whether character i may stand between two words of a phrase.
    bool IsPhraseGap(int32_t i) const;
    // Whether character i, neither a word character nor a tag, ends the characters a
    // word of a pattern is matched against.
    bool EndsWordView(int32_t i) const;
    // The hit of a pattern starting at character s: its end (one past), or -1.
    int32_t MatchAt(const Search_engine_detail::TPattern& p, int32_t s) const;
    // The end of one word of a pattern matched from character s, or -1.
    int32_t MatchWordAt(const std::u16string& pw, bool keepCase, bool tags, int32_t s) const;
};
