// Concordance lines of TVMBaseLemmaMatchCapableList in sections: three (left, centre,
// right) for the exports and span sections (50 the centre word) for split exports.
#include <unicode/uchar.h>

#include <algorithm>

#include "foundation/lists/lemma_match_capable_list.h"
#include "foundation/lists/sort_and_tag_positions.h"

namespace {
// Splits a concordance line around the word at its centre position, with this blank test deciding
// every word border. One cutter returns left, centre and right as running text with their blanks
// kept, then shortens the sides for export; the other puts single words into numbered slots on
// either side of the centre. Both first clamp the centre into the line, so a position past the end
// gives an empty centre word instead of a substr that throws.
bool isBlank(char16_t c) { return u_isUWhiteSpace(c) != 0; }

std::u16string trimmedLeft(std::u16string s) {
    size_t a = 0;
    while (a < s.size() && isBlank(s[a])) ++a;
    return s.substr(a);
}

std::u16string trimmedRight(std::u16string s) {
    size_t b = s.size();
    while (b > 0 && isBlank(s[b - 1])) --b;
    return s.substr(0, b);
}

// The end of the word that starts at (or runs through) position p.
size_t wordEnd(const std::u16string& s, size_t p) {
    while (p < s.size() && !isBlank(s[p])) ++p;
    return p;
}

std::vector<std::u16string> wordsOf(const std::u16string& s) {
    std::vector<std::u16string> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !isBlank(s[i])) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}
}  // namespace

// A setting of 0 means no limit, so an export gets source_len back; the status bar gets the bare
// 0.
int32_t TVMBaseLemmaMatchCapableList::ConcCharactersToExport(bool DataIsForStatusbar,
                                                             int32_t source_len) {
    const int32_t n = conc_characters_for_text_only;
    if (n == 0 && !DataIsForStatusbar) return source_len;
    return n;
}

TThreeSectionsOFConcLine TVMBaseLemmaMatchCapableList::ConcLinein3Sections(
    const TGrid_data_rec& dr) {
    const std::u16string& line = dr.word;
    int64_t centrePosition = dr.centre_position;
    // A list with a sort-and-tag list centres on its node word, not on a tag before it.
    if (const TVMBaseDataClass* positions = SortAndTagList()) {
        const int32_t start = NonTagCentreStart(*positions);
        // A negative start means no node word was found, and the record's own centre stays in use.
        if (start >= 0) centrePosition = start;
    }
    const size_t centre = static_cast<size_t>(
        std::clamp<int64_t>(centrePosition, 0, static_cast<int64_t>(line.size())));
    const size_t end = wordEnd(line, centre);
    TThreeSectionsOFConcLine s{line.substr(0, centre), line.substr(centre, end - centre),
                               line.substr(end)};
    if (dr.start_column < 2) {
        // The limit covers both sides together, so each gets half: a setting of 80 keeps the last
        // 40 characters on the left and the first 40 on the right. Passing twice the side's length
        // makes a setting of 0 halve back to the full length, which cuts nothing. The max keeps a
        // negative setting from turning into a huge size_t.
        const size_t nLeft = static_cast<size_t>(std::max(
            0, ConcCharactersToExport(false, static_cast<int32_t>(2 * s.left.size())) / 2));
        if (s.left.size() > nLeft) s.left = s.left.substr(s.left.size() - nLeft);
        const size_t nRight = static_cast<size_t>(std::max(
            0, ConcCharactersToExport(false, static_cast<int32_t>(2 * s.right.size())) / 2));
        if (s.right.size() > nRight) s.right.resize(nRight);
    } else {
        // From start column 2 on, that many characters are dropped from the front, at most up to
        // the centre word, and the character limit is not applied.
        const size_t from = std::min(static_cast<size_t>(dr.start_column), s.left.size());
        s.left = trimmedLeft(s.left.substr(from));
        s.right = trimmedRight(s.right);
    }
    return s;
}

TAllConcSpanSectionsOFConcLine TVMBaseLemmaMatchCapableList::ConcLineinAllSections(
    const TGrid_data_rec& dr, TConcordance_span leftmost, TConcordance_span rightmost) {
    TAllConcSpanSectionsOFConcLine sections;
    const std::u16string& line = dr.word;
    const size_t centre = static_cast<size_t>(
        std::clamp<int64_t>(dr.centre_position, 0, static_cast<int64_t>(line.size())));
    const size_t end = wordEnd(line, centre);
    sections[kConcCentreSection] = line.substr(centre, end - centre);
    const std::vector<std::u16string> left = wordsOf(line.substr(0, centre));
    // Slots are filled outwards from the centre, hence the reverse walk: a left side of "the big
    // red" puts red in 49, big in 48 and the in 47. Words beyond leftmost are dropped, and the
    // test against 0 keeps a negative leftmost from indexing outside the array.
    int32_t section = kConcCentreSection - 1;
    for (auto it = left.rbegin(); it != left.rend() && section >= leftmost && section >= 0; ++it)
        sections[static_cast<size_t>(section--)] = *it;
    const std::vector<std::u16string> right = wordsOf(line.substr(end));
    section = kConcCentreSection + 1;
    // Capped at the last slot, so a large rightmost cannot write past the array.
    const int32_t last = std::min<int32_t>(rightmost, kConcSections - 1);
    for (auto it = right.begin(); it != right.end() && section <= last; ++it)
        sections[static_cast<size_t>(section++)] = *it;
    return sections;
}
