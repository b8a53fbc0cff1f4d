// Many plain search words found in one walk over a prepared buffer
// (TSearchAndDoEngine::FindPlainWordsInOnePass).
//
// A plain word's hits begin where the buffer's words begin, and a hit is what MatchAt
// finds there: the word's characters stand at the start of the characters a pattern
// word meets from that place (tags passed over, up to the first character that ends
// the view) and end at a word boundary of them. So each word of the buffer looks up,
// among the plain words, the prefixes of its view that end at a boundary (mostly one:
// the word itself), and MatchAt confirms each word it finds.
#include <algorithm>
#include <bitset>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/search_engine_rep.h"

using namespace Search_engine_detail;

namespace {
// The indexes of the plain words, by their text (folded, or as typed).
using TWordsByText = std::unordered_map<std::u16string_view, std::vector<int32_t>>;

// Simple case folding, ASCII without the look-up.
char16_t foldedUnit(char16_t c) {
    if (c < 0x80) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
    return Folded(c);
}

bool isPlain(const TPattern& p, std::u16string_view valid) {
    if (p.words.size() != 1 || p.matchTags) return false;
    const std::u16string& w = p.words.front();
    return w.find_first_of(u"*?") == std::u16string::npos &&
           StartsWithWordPattern(w.front(), valid);
}
}  // namespace

namespace Search_engines {
bool IsPlainSearchWord(const TSearchWordRec& sw, std::u16string_view validCharacters) {
    return isPlain(MakePattern(sw), validCharacters);
}
}  // namespace Search_engines

void TSearchAndDoEngine::FindPlainWordsInOnePass(const TBaseSearchItems& words) {
    Rep& r = *fRep;
    r.plainWords.assign(static_cast<size_t>(std::max(0, words.Count())), {});
    TWordsByText folded, asTyped;
    // The first units of the plain words: a word of the buffer starting otherwise holds
    // none of them.
    std::bitset<0x10000> firstFolded, firstAsTyped;
    size_t longest = 0;
    for (int32_t i = 0; i < words.Count(); ++i) {
        Rep::PlainWord& pw = r.plainWords[static_cast<size_t>(i)];
        TPattern p = MakePattern(words.Get(i));
        if (!isPlain(p, r.valid)) continue;
        pw.pattern = std::move(p);
        pw.walked = true;
        const std::u16string& text = pw.pattern.words.front();
        (pw.pattern.keepCase ? asTyped : folded)[text].push_back(i);
        (pw.pattern.keepCase ? firstAsTyped : firstFolded).set(text.front());
        longest = std::max(longest, text.size());
    }
    if (longest == 0) return;

    std::u16string viewFolded, viewAsTyped;
    std::vector<bool> wordChar;
    auto offer = [&r](const TWordsByText& byText, const std::u16string& view, size_t length,
                      int32_t word, int32_t start) {
        const auto it = byText.find(std::u16string_view(view).substr(0, length));
        if (it == byText.end()) return;
        for (int32_t i : it->second) {
            Rep::PlainWord& pw = r.plainWords[static_cast<size_t>(i)];
            const int32_t end = r.MatchAt(pw.pattern, start);
            if (end >= 0) pw.hits.push_back({word, end});
        }
    };
    const int32_t count = WordCount();
    for (int32_t c = 0; c < count; ++c) {
        const int32_t s = r.wordStarts[static_cast<size_t>(c)];
        if (!firstFolded.test(r.wordFirstFolded[static_cast<size_t>(c)]) &&
            !firstAsTyped.test(static_cast<char16_t>(r.Unit(s))))
            continue;
        // The characters a pattern word meets from s, one more than the longest word.
        viewFolded.clear();
        viewAsTyped.clear();
        wordChar.clear();
        for (int32_t i = s; i < r.n && viewFolded.size() <= longest; ++i) {
            if (r.IsTag(i)) continue;
            const bool word = r.IsWordChar(i);
            if (!word && r.EndsWordView(i)) break;
            const char16_t raw = static_cast<char16_t>(r.Unit(i));
            viewFolded.push_back(foldedUnit(raw));
            if (!asTyped.empty()) viewAsTyped.push_back(raw);
            wordChar.push_back(word);
        }
        const size_t last = std::min(viewFolded.size(), longest);
        for (size_t b = 1; b <= last; ++b) {
            if (b < viewFolded.size() && wordChar[b - 1] && wordChar[b]) continue;
            if (!folded.empty()) offer(folded, viewFolded, b, c, s);
            if (!asTyped.empty()) offer(asTyped, viewAsTyped, b, c, s);
        }
    }
}
