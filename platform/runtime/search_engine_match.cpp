// Matching one search word at one place of a prepared buffer.
#include <unicode/uchar.h>

#include "platform/runtime/search_engine_rep.h"
#include "platform/text/char_kind_table.h"

namespace Search_engine_detail {
namespace {
constexpr int32_t kMaxSteps = 100000;  // a pathological pattern gives up, never hangs

// A marked tag's switch characters stand for '<' and '>'.
char16_t unmarked(char16_t c) {
    if (c == 0x19) return u'<';
    if (c == 0x18) return u'>';
    return c;
}

struct Matcher {
    const std::u16string& pw;
    const std::vector<TViewChar>& view;
    // Counted over all the recursive calls of one Matcher, so the limit applies to one pattern
    // word tried at one place.
    int32_t steps = 0;

    // A place is a boundary unless word characters stand on both sides of it; both ends of the
    // view count as boundaries.
    bool boundaryAfter(size_t vi) const {
        return vi == 0 || vi >= view.size() || !(view[vi - 1].word && view[vi].word);
    }

    // The end (in view characters) of the longest match of pw from (pi, vi), or -1.
    int32_t from(size_t pi, size_t vi) {
        if (++steps > kMaxSteps) return -1;
        // The vi > 0 test refuses an empty match, which a pattern of stars alone could otherwise
        // give.
        if (pi == pw.size()) return vi > 0 && boundaryAfter(vi) ? static_cast<int32_t>(vi) : -1;
        const char16_t c = pw[pi];
        if (c == u'*') {
            size_t k = vi;
            while (k < view.size() && view[k].word) ++k;
            // The star first takes the whole run of word characters, then gives them back one at a
            // time; e runs from k down to vi, so it may also take none. For c*s on "cats", e = 4
            // fails at the end of the view and e = 3 matches the s, giving 4.
            for (size_t e = k + 1; e-- > vi;) {
                const int32_t r = from(pi + 1, e);
                if (r >= 0) return r;
            }
            return -1;
        }
        if (vi >= view.size()) return -1;
        if (c == u'?') return view[vi].word ? from(pi + 1, vi + 1) : -1;
        return c == view[vi].ch ? from(pi + 1, vi + 1) : -1;
    }
};

// MatchWordAt uses this count as the number of non-word characters its view may hold. The list of
// valid characters is not consulted, so the count can be higher than needed but not too low.
size_t literalsOtherThanWordChars(const std::u16string& pw) {
    size_t n = 0;
    for (char16_t c : pw) {
        if (c == u'*' || c == u'?') continue;
        const uint16_t k = Char_kinds::KindOf(c);
        if (!(k == Char_kinds::kDefined || (k & (Char_kinds::kAlpha | Char_kinds::kDigit)))) ++n;
    }
    return n;
}
}  // namespace

char16_t Folded(char16_t c) {
    if (U16_IS_SURROGATE(c)) return c;
    return static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
}

int32_t UnitEndedByMarker(uint16_t kind) {
    switch (kind) {
        case Char_kinds::kTextMarker + 15:
            return 0;
        case Char_kinds::kTextMarker + 17:
            return 1;
        case Char_kinds::kTextMarker + 19:
            return 2;
        case Char_kinds::kTextMarker + 21:
            return 3;
        default:
            return -1;
    }
}

uint8_t BarrierLevel(uint16_t kind) {
    const int32_t unit = UnitEndedByMarker(kind);
    if (unit >= 0) return static_cast<uint8_t>(unit + 2);
    // Characters with the ignored bit, such as those of tags, are no barrier even when they are
    // punctuation.
    if ((kind & Char_kinds::kIgnored) == 0 && (kind & Char_kinds::kPunct) != 0) return 1;
    return 0;
}

TPattern MakePattern(const TSearchWordRec& sw) {
    TPattern p;
    p.keepCase = sw.case_sensitive;
    p.matchTags = sw.contains_tag;
    const std::u16string plain = sw.Plain();
    size_t from = 0;
    while (from < plain.size()) {
        size_t to = plain.find(u' ', from);
        if (to == std::u16string::npos) to = plain.size();
        std::u16string word = plain.substr(from, to - from);
        if (!p.keepCase)
            for (char16_t& c : word) c = Folded(c);
        // Leading, trailing and doubled spaces give empty pieces. They must be left out because
        // SearchAndDo reads the first character of the first word without testing its length.
        if (!word.empty()) p.words.push_back(std::move(word));
        from = to + 1;
    }
    return p;
}

}  // namespace Search_engine_detail

using namespace Search_engine_detail;

bool TSearchAndDoEngine::Rep::IsWordChar(int32_t i) const {
    const uint16_t k = kinds[i];
    // Tested first, so listing a character in valid cannot make a word character of one that is
    // ignored or has kind 0.
    if ((k & Char_kinds::kIgnored) != 0 || k == 0) return false;
    if (k == Char_kinds::kDefined || (k & (Char_kinds::kAlpha | Char_kinds::kDigit)) != 0)
        return true;
    return !valid.empty() && valid.find(static_cast<char16_t>(Unit(i))) != std::u16string::npos;
}

bool TSearchAndDoEngine::Rep::IsPhraseGap(int32_t i) const {
    const uint16_t k = kinds[i];
    if (k == 0 || IsTag(i) || Unit(i) <= 0x20) return true;
    // Comes before the punctuation test, so a punctuation character listed in valid stays part of
    // its word even with skipPunctuation.
    if (IsWordChar(i)) return false;
    if ((k & (Char_kinds::kSpace | Char_kinds::kBlank | Char_kinds::kControl)) != 0) return true;
    if (!skipPunctuation) return false;
    return (k & Char_kinds::kPunct) != 0 || Char_kinds::IsMarker(k);
}

bool TSearchAndDoEngine::Rep::EndsWordView(int32_t i) const {
    const uint16_t k = kinds[i];
    const char16_t raw = static_cast<char16_t>(Unit(i));
    const bool markerTag =
        Char_kinds::IsMarker(k) && (k == Char_kinds::kTextMarker || raw == 0x19 || raw == u'<');
    return k == 0 || raw <= 0x20 || markerTag ||
           (k & (Char_kinds::kSpace | Char_kinds::kBlank | Char_kinds::kControl)) != 0;
}

// Collects the characters the pattern word can meet from s into view, then lets Matcher run over
// them. The view member is overwritten by each call, so two searches must not use one Rep at the
// same time.
int32_t TSearchAndDoEngine::Rep::MatchWordAt(const std::u16string& pw, bool keepCase, bool tags,
                                             int32_t s) const {
    const bool star = pw.find(u'*') != std::u16string::npos;
    // Tag characters are no word characters: with markup, only the length bounds the view.
    const size_t otherChars = tags ? pw.size() : literalsOtherThanWordChars(pw);
    view.clear();
    size_t nonWord = 0;
    for (int32_t i = s; i < n; ++i) {
        const bool tag = IsTag(i);
        if (tag && !tags) continue;
        const char16_t raw = static_cast<char16_t>(Unit(i));
        const bool word = !tag && IsWordChar(i);
        if (!word && !tag && EndsWordView(i)) break;
        const char16_t c = tags ? unmarked(raw) : raw;
        view.push_back({keepCase ? c : Folded(c), i, word});
        // A match cannot use more non-word characters than the pattern has literals for, so
        // nothing further on can matter.
        if (!word && ++nonWord > otherChars) break;
        // Without a star one character beyond the pattern's length is enough, and it is needed:
        // for "cat" on "cats" the extra s lets boundaryAfter refuse the match.
        if (!star && view.size() > pw.size()) break;
    }
    Matcher m{pw, view};
    const int32_t end = m.from(0, 0);
    if (end <= 0) return -1;
    // Skipped tags leave holes in the view, so the end comes from the buffer index of the last
    // matched character: "cat" on "ca<b>t" ends at 6, not 3.
    return view[static_cast<size_t>(end) - 1].index + 1;
}

int32_t TSearchAndDoEngine::Rep::MatchAt(const TPattern& p, int32_t s) const {
    int32_t pos = s;
    for (size_t k = 0; k < p.words.size(); ++k) {
        if (k > 0) {
            int32_t j = pos;
            while (j < n && IsPhraseGap(j)) ++j;
            // Two words of a phrase need at least one gap character between them and some text
            // after it. For "new york" on "new  york", j goes from 3 to 5 and the second word is
            // matched there.
            if (j == pos || j >= n) return -1;
            pos = j;
        }
        pos = MatchWordAt(p.words[k], p.keepCase, p.matchTags, pos);
        if (pos < 0) return -1;
    }
    return pos;
}
