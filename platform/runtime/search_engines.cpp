// TSearchAndDoEngine and TAdditionalSearchAndDoEngine: preparing a buffer, its words
// and text units, and the search walk.
#include "platform/runtime/search_engines.h"

#include <algorithm>

#include "platform/runtime/search_engine_rep.h"
#include "platform/text/char_kind_table.h"

using namespace Search_engine_detail;

namespace {
// Offsets of the int32 values in TSearchStatsRec. The last three each start a row of kUnits
// values, 4 apart, so the paragraph's number (unit 1) is at 8 and the section's end value (unit 3)
// at 56.
constexpr size_t kWordsAt = 0;
constexpr size_t kNumbersAt = 4;
constexpr size_t kOpenAt = 20;
constexpr size_t kEndValuesAt = 44;

// Where each text unit stands during a walk over one buffer.
struct UnitState {
    int32_t startWords = 0;  // running words before the buffer
    int32_t number[kUnits]{};
    int32_t began[kUnits]{};  // buffer word where the unit began (negative: before)
    int32_t endValue[kUnits]{};
    // The first unit end not yet passed. It only moves forward, so one UnitState has to be given
    // its words in rising order.
    size_t nextEnd = 0;

    explicit UnitState(const TSearchStatsRec& start) {
        startWords = std::max(0, start.Get<int32_t>(kWordsAt));
        for (int32_t u = 0; u < kUnits; ++u) {
            // Units are numbered from 1, so a start record holding zeros still begins with unit 1.
            number[u] = std::max(1, start.Get<int32_t>(kNumbersAt + 4 * u));
            // Words already in the open unit are kept as a negative start. With 7 words carried
            // over, began is -7, and a hit at buffer word 3 has 3 - (-7) = 10 words of its unit
            // before it.
            began[u] = -std::max(0, start.Get<int32_t>(kOpenAt + 4 * u));
            endValue[u] = start.Get<int32_t>(kEndValuesAt + 4 * u);
        }
    }

    // Passes the unit ends before buffer word `word`; each end that closes a unit holding
    // words is reported (and ends every lower unit that holds words).
    template <typename Report>
    void AdvanceTo(const std::vector<TSearchAndDoEngine::Rep::UnitEnd>& ends, int32_t word,
                   Report&& report) {
        // beforeWord counts the words ahead of the end, so an end standing after word 4 has the
        // value 5 and is passed once word 5 is reached.
        while (nextEnd < ends.size() && ends[nextEnd].beforeWord <= word) {
            const TSearchAndDoEngine::Rep::UnitEnd& e = ends[nextEnd++];
            TSearchStatsRec ended;
            bool any = false;
            for (int32_t u = 0; u <= e.unit; ++u) {
                // A unit without words is neither numbered nor reported, so two end markers in a
                // row close one unit, not two.
                if (e.beforeWord - began[u] <= 0) continue;
                ended.Set<int32_t>(kNumbersAt + 4 * u, number[u]);
                // The end value is a running word total: with 100 words before the buffer, an end
                // after its first 5 words gives 105.
                endValue[u] = startWords + e.beforeWord;
                ended.Set<int32_t>(kEndValuesAt + 4 * u, endValue[u]);
                ++number[u];
                began[u] = e.beforeWord;
                any = true;
            }
            if (any) report(ended);
        }
    }

    void FillNumbers(TSearchStatsRec& r) const {
        for (int32_t u = 0; u < kUnits; ++u) r.Set<int32_t>(kNumbersAt + 4 * u, number[u]);
    }
};
}  // namespace

TSearchAndDoEngine::TSearchAndDoEngine(int32_t lcid) : fRep(std::make_unique<Rep>()), fLCID(lcid) {}

TSearchAndDoEngine::~TSearchAndDoEngine() = default;

int32_t TSearchAndDoEngine::TagHandling() const { return fRep->tagHandling; }
const std::u16string& TSearchAndDoEngine::Filename() const { return fRep->filename; }
int32_t TSearchAndDoEngine::WordCount() const {
    return static_cast<int32_t>(fRep->wordStarts.size());
}

// Splits the text into words and notes, for each unit end, how many words came before it. The
// other methods rely on wordStarts, wordEnds and wordFirstFolded having equal length and rising
// order.
void TSearchAndDoEngine::Rep::Index() {
    wordStarts.clear();
    wordEnds.clear();
    wordFirstFolded.clear();
    unitEnds.clear();
    int32_t i = 0;
    while (i < n) {
        if (!IsWordChar(i)) {
            const int32_t unit = UnitEndedByMarker(kinds[i]);
            if (unit >= 0) unitEnds.push_back({static_cast<int32_t>(wordStarts.size()), unit});
            ++i;
            continue;
        }
        const int32_t start = i;
        int32_t end = i;
        for (;;) {
            while (end < n && IsWordChar(end)) ++end;
            // Tags inside a word do not split it: in "ca<b>t" the scan passes from 2 over the tag
            // to 5, making one word from 0 to 6. A tag not followed by a word character leaves end
            // where it was. IsTag is false for kinds with the marker bit, so these are not
            // skipped.
            int32_t k = end;
            while (k < n && IsTag(k)) ++k;
            if (k > end && k < n && IsWordChar(k)) {
                end = k;
                continue;
            }
            break;
        }
        wordStarts.push_back(start);
        wordEnds.push_back(end);
        wordFirstFolded.push_back(Folded(static_cast<char16_t>(Unit(start))));
        i = end;
    }
}

int32_t TSearchAndDoEngine::Rep::WordAt(int32_t i) const {
    // Finds the first word whose end lies beyond i. With word ends 3 and 8, character 2 gives word
    // 0, character 3 gives word 1, and character 8 gives 2, which is the word count and no valid
    // index.
    const auto it = std::upper_bound(wordEnds.begin(), wordEnds.end(), i);
    return static_cast<int32_t>(it - wordEnds.begin());
}

uint8_t TSearchAndDoEngine::Rep::BarrierBetween(int32_t from, int32_t to) const {
    uint8_t level = 0;
    // The range is cut to the buffer, and an empty one gives 0. Word characters are passed over,
    // so punctuation listed in valid is no barrier.
    for (int32_t i = std::max(0, from); i < std::min(to, n); ++i)
        if (!IsWordChar(i)) level = std::max(level, BarrierLevel(kinds[i]));
    return level;
}

void TSearchAndDoEngine::PrepareForConcordancing(const TSearchBufferRec& buffer,
                                                 TWordCountEvent onWordCount, TFoundEvent onFound) {
    Rep& r = *fRep;
    // Drops everything known of the previous buffer, plainWords included, so
    // FindPlainWordsInOnePass has to run after the preparation.
    r = Rep{};
    fTextKind = buffer.unicode ? 4 : 1;
    // The text and its kinds are pointed to, not copied; the caller must keep both alive and
    // unchanged while this buffer is searched.
    r.w = buffer.unicode ? static_cast<const char16_t*>(buffer.text_start) : nullptr;
    r.a = buffer.unicode ? nullptr : static_cast<const uint8_t*>(buffer.text_start);
    r.kinds = buffer.kinds_start;
    // With either pointer null the buffer counts as empty, and Index and the searches then read
    // nothing.
    r.n = (buffer.text_start && buffer.kinds_start) ? std::max(0, buffer.characters) : 0;
    r.valid = buffer.valid_characters;
    r.filename = buffer.filename;
    r.fileBytePos = buffer.file_byte_pos;
    r.fileSize = buffer.file_size;
    r.tagHandling = buffer.tag_handling;
    r.skipPunctuation = buffer.skip_punctuation;
    // A copy taken now, so later changes to the global totals do not shift the numbers reported
    // for this buffer.
    r.startStats = Search_engines::global_running_stats;
    r.reportEnds = true;
    r.onWordCount = std::move(onWordCount);
    r.onFound = std::move(onFound);
    r.Index();
    if (fMarkersFound) {
        fMarkersFound->fill(0);
        for (int32_t i = 0; i < r.n; ++i) {
            // Kinds kTextMarker + 14 to + 21 are counted in slots 0 to 7; a sentence end, + 15,
            // goes to slot 1.
            const int32_t m = r.kinds[i] - Char_kinds::kTextMarker;
            if (m >= 14 && m <= 21) ++(*fMarkersFound)[static_cast<size_t>(m - 14)];
        }
    }
    ClearChunkStats();
}

void TSearchAndDoEngine::PrepareFirst(std::u16string_view text, TFoundEvent onFound) {
    Rep& r = *fRep;
    r = Rep{};
    fTextKind = 4;
    r.ownText = std::u16string(text);
    r.ownKinds.assign(r.ownText.size(), 0);
    Char_kinds::FillKinds(r.ownText.data(), r.ownText.size(), r.ownKinds.data());
    // The pointers lead into the strings held by Rep, so ownText and ownKinds must not be changed
    // after this. reportEnds stays false here, so unit ends are not reported.
    r.w = r.ownText.data();
    r.kinds = r.ownKinds.data();
    r.n = static_cast<int32_t>(r.ownText.size());
    r.onFound = std::move(onFound);
    r.Index();
    ClearChunkStats();
}

void TSearchAndDoEngine::ClearChunkStats() {
    fHits = 0;
    fEnough = false;
}

TSearchStatsRec TSearchAndDoEngine::ChunkStats() const {
    UnitState state(fRep->startStats);
    int32_t before[kUnits];
    std::copy(std::begin(state.number), std::end(state.number), before);
    // Walks all the unit ends without reporting them. The difference in numbers is then the count
    // of units closed in this buffer: from 7 to 10 makes 3.
    state.AdvanceTo(fRep->unitEnds, WordCount(), [](const TSearchStatsRec&) {});
    TSearchStatsRec r;
    r.Set<int32_t>(kWordsAt, WordCount());
    for (int32_t u = 0; u < kUnits; ++u)
        r.Set<int32_t>(kNumbersAt + 4 * u, state.number[u] - before[u]);
    return r;
}

TSearchStatsRec TSearchAndDoEngine::RunningStatsAfterBuffer() const {
    UnitState state(fRep->startStats);
    const int32_t words = WordCount();
    state.AdvanceTo(fRep->unitEnds, words, [](const TSearchStatsRec&) {});
    TSearchStatsRec r;
    r.Set<int32_t>(kWordsAt, state.startWords + words);
    state.FillNumbers(r);
    for (int32_t u = 0; u < kUnits; ++u) {
        // The words since the last end of each unit. With 40 words and a sentence end after 34, 6
        // stay open, and a UnitState started from this record sets began to -6.
        r.Set<int32_t>(kOpenAt + 4 * u, words - state.began[u]);
        r.Set<int32_t>(kEndValuesAt + 4 * u, state.endValue[u]);
    }
    return r;
}

bool Search_engine_detail::StartsWithWordPattern(char16_t c, std::u16string_view valid) {
    if (c == u'*' || c == u'?') return true;
    const uint16_t k = Char_kinds::KindOf(c);
    if (k == Char_kinds::kDefined || (k & (Char_kinds::kAlpha | Char_kinds::kDigit)) != 0)
        return true;
    return valid.find(c) != std::u16string_view::npos;
}

const TSearchAndDoEngine::Rep::PlainWord* TSearchAndDoEngine::Rep::WalkedPlainWord(
    int32_t i, const TPattern& p) const {
    if (i < 0 || static_cast<size_t>(i) >= plainWords.size()) return nullptr;
    const PlainWord& w = plainWords[static_cast<size_t>(i)];
    // The pattern is compared as well as the index, so hits walked for another search word are not
    // used; the caller then searches in the ordinary way.
    return w.walked && w.pattern == p ? &w : nullptr;
}

// Tries candidate places in text order: the hits of the one walk, else the word starts, else every
// character. A match first advances the unit state, then must pass acceptFind, and is then offered
// to onFound. Returns how many hits onFound took; an empty pattern or buffer gives 0 but still
// reports the unit ends.
int32_t TSearchAndDoEngine::SearchAndDo(const TSearchWordRec& sw) {
    Rep& r = *fRep;
    const TPattern p = MakePattern(sw);
    UnitState state(r.startStats);
    auto report = [this, &r](const TSearchStatsRec& ended) {
        if (r.reportEnds && r.onWordCount) r.onWordCount(*this, ended);
    };
    int32_t taken = 0;
    if (!p.words.empty() && r.n > 0) {
        const char16_t first = p.words[0][0];
        const bool byWords = StartsWithWordPattern(first, r.valid);
        const bool firstIsLiteral = byWords && first != u'*' && first != u'?';
        // A plain word found in the one walk is offered only its places found there.
        const Rep::PlainWord* walked = r.WalkedPlainWord(fCurrentWord, p);
        const int32_t candidates = walked    ? static_cast<int32_t>(walked->hits.size())
                                   : byWords ? WordCount()
                                             : r.n;
        int32_t resumeAt = 0;
        for (int32_t c = 0; c < candidates; ++c) {
            // Tested before each candidate, so a flag set during onFound stops the walk before the
            // next place. The limit counts only hits that were taken.
            if (fCancelled || fEnough || taken >= sw.limit) break;
            int32_t s, end, word;
            if (walked) {
                const Rep::PlainHit& h = walked->hits[static_cast<size_t>(c)];
                word = h.word;
                s = r.wordStarts[static_cast<size_t>(word)];
                if (s < resumeAt) continue;
                end = h.end;
            } else {
                s = byWords ? r.wordStarts[static_cast<size_t>(c)] : c;
                if (s < resumeAt) continue;
                if (firstIsLiteral && !p.keepCase) {
                    // A cheap test that spares most calls of MatchAt. Here c is a word index,
                    // because firstIsLiteral implies byWords.
                    if (r.wordFirstFolded[static_cast<size_t>(c)] != first) continue;
                } else if (firstIsLiteral || !byWords) {
                    char16_t c0 = static_cast<char16_t>(r.Unit(s));
                    // Matches what unmarked does in MatchWordAt; without it a markup pattern
                    // beginning with < would be turned away at a marked tag.
                    if (p.matchTags && c0 == 0x19) c0 = u'<';
                    if ((p.keepCase ? c0 : Folded(c0)) != first) continue;
                }
                // A pattern without markup must not begin inside a tag, because MatchWordAt would
                // skip the tag and match the text after it.
                if (!byWords && (r.IsTag(s) && !p.matchTags)) continue;
                end = r.MatchAt(p, s);
                if (end < 0) continue;
                word = byWords ? c : r.WordAt(s);
            }
            // Has to come before FillNumbers, so that the hit carries the numbers of the units it
            // stands in. The ends are reported even if the hit is refused below.
            state.AdvanceTo(r.unitEnds, word, report);
            TSearchFound_Rec f;
            f.kind_index = s;
            f.hit_characters = end - s;
            f.sw_index = fCurrentWord;
            // This is the word's 0-based place in the buffer, not a running total.
            f.stats.Set<int32_t>(kWordsAt, word);
            state.FillNumbers(f.stats);
            // Words of each unit before the hit (its 0-based place in the unit).
            for (int32_t u = 0; u < kUnits; ++u)
                f.stats.Set<int32_t>(kOpenAt + 4 * u, word - state.began[u]);
            const int32_t charBytes = r.w ? 2 : 1;
            // While concordancing, hits that start below this byte offset in the buffer are passed
            // over; in 16-bit text character 50 is at byte 100.
            if (r.reportEnds && Search_engines::global_lowest_jump > 0 &&
                static_cast<int64_t>(s) * charBytes < Search_engines::global_lowest_jump)
                continue;
            if (!acceptFind(f, s, end)) continue;
            f.text_start = r.w ? static_cast<const void*>(r.w) : static_cast<const void*>(r.a);
            f.hit = r.w ? static_cast<const void*>(r.w + s) : static_cast<const void*>(r.a + s);
            f.buffer_file_pos = r.fileBytePos;
            const int64_t at = r.fileBytePos + static_cast<int64_t>(s) * charBytes;
            // With a buffer at file position 1000, character 250 of 16-bit text is at byte 1500,
            // which is 25 percent of a 6000-byte file. Without a file size the share of the buffer
            // is given instead.
            f.percent = r.fileSize > 0 ? static_cast<float>(100.0 * at / r.fileSize)
                                       : static_cast<float>(100.0 * s / r.n);
            // Set before onFound answers, so even a hit it declines keeps later hits from
            // overlapping. Hits refused earlier do not move it.
            resumeAt = end;
            if (r.onFound && r.onFound(*this, f)) ++taken;
        }
    }
    // The ends after the last hit still close the units of the lines made.
    if (!fCancelled) state.AdvanceTo(r.unitEnds, WordCount(), report);
    // fHits adds up over the search words until ClearChunkStats, while the return value covers
    // this call alone.
    fHits += taken;
    return taken;
}

bool TSearchAndDoEngine::acceptFind(TSearchFound_Rec&, int32_t, int32_t) const { return true; }

// ---- windows ----

void TAdditionalSearchAndDoEngine::PrepareWindow(const TSearchWindowRec& window,
                                                 TFoundEvent onFound) {
    Rep& r = *fRep;
    r = Rep{};
    // The window does not state its character width; it is read as 16-bit text when TextKind() is
    // 4 and as bytes otherwise, so the kind must already fit the text.
    const bool wide = TextKind() == 4;
    r.w = wide ? static_cast<const char16_t*>(window.text) : nullptr;
    r.a = wide ? nullptr : static_cast<const uint8_t*>(window.text);
    r.n = window.text ? std::max(0, window.characters) : 0;
    if (window.kinds) {
        r.kinds = window.kinds;
    } else {
        r.ownKinds.assign(static_cast<size_t>(r.n), 0);
        if (wide)
            Char_kinds::FillKinds(r.w, static_cast<size_t>(r.n), r.ownKinds.data());
        else
            Char_kinds::FillKindsAnsi(1252, r.a, static_cast<size_t>(r.n), r.ownKinds.data());
        r.kinds = r.ownKinds.data();
    }
    r.valid = window.valid_characters;
    r.skipPunctuation = window.skip_punctuation;
    r.onFound = std::move(onFound);
    // Must come before the node's word numbers are worked out, because WordAt searches wordEnds.
    r.Index();
    r.window = true;
    r.nodeStart = std::clamp(window.node_start, 0, r.n);
    r.nodeEnd = std::clamp(window.node_start + std::max(0, window.node_length), r.nodeStart, r.n);
    r.nodeFirstWord = r.WordAt(r.nodeStart);
    // An empty node gets a last word one below its first, so the word at the node's place is still
    // at distance 1 to the right.
    r.nodeLastWord = r.nodeEnd > r.nodeStart ? r.WordAt(r.nodeEnd - 1) : r.nodeFirstWord - 1;
    r.leftWords = window.left_words;
    r.rightWords = window.right_words;
    r.stopAt = window.stop_at_level;
    ClearChunkStats();
}

bool TAdditionalSearchAndDoEngine::acceptFind(TSearchFound_Rec& f, int32_t start,
                                              int32_t end) const {
    const Rep& r = *fRep;
    if (!r.window) return true;
    if (start < r.nodeEnd && end > r.nodeStart) return false;  // overlaps the node
    const bool left = end <= r.nodeStart;
    int32_t words;
    if (left) {
        // Counted from the hit's first word: a two-word phrase right before a node at word 5
        // starts at word 3 and gets -2.
        words = r.WordAt(start) - r.nodeFirstWord;  // negative
        // A negative leftWords or rightWords sets no limit on that side.
        if (r.leftWords >= 0 && -words > r.leftWords) return false;
        // Barriers of this level or higher stop the hit: with stopAt 2 punctuation (1) may lie
        // between, but a sentence end (2) may not.
        if (r.stopAt > 0 && r.BarrierBetween(end, r.nodeStart) >= r.stopAt) return false;
    } else {
        words = r.WordAt(start) - r.nodeLastWord;
        if (r.rightWords >= 0 && words > r.rightWords) return false;
        if (r.stopAt > 0 && r.BarrierBetween(r.nodeEnd, start) >= r.stopAt) return false;
    }
    // The gap is signed: -2 accepts only hits two words to the left, and 0 accepts every distance.
    if (fExactGap != 0 && words != fExactGap) return false;
    f.words_from_node = words;
    return true;
}

namespace Search_engines {
TSpanPositions SpanPositionsOfWords(int32_t leftWords, int32_t rightWords) {
    TSpanPositions p;
    // 50 stands for the node itself: 5 words left give 45 and 5 words right give 55. Negative
    // counts are raised to 0 and so give 50.
    p.left = static_cast<uint8_t>(50 - std::clamp(leftWords, 0, 50));
    p.right = static_cast<uint8_t>(50 + std::clamp(rightWords, 0, 51));
    return p;
}
}  // namespace Search_engines
