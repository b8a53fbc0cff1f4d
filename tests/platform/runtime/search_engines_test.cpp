/*
 * Runs the search engine over short texts and checks the hits, numbers and unit ends that it
 * reports. A text travels with one kind for each character; the fixture hands both to an engine,
 * searches the typed words in turn and gathers what the callback receives. Word and sentence
 * numbers go on from one chunk to the next through global running statistics, which have to be
 * replaced after a chunk and before the next one is prepared. The later tests give the engine a
 * window around a node word and look at distances in words instead.
 */
#include "platform/runtime/search_engines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/text/char_kind_table.h"
#include "platform/text/char_kinds.h"

namespace {

// A chunk of text with its kinds, as the buffer processor hands it over.
struct Chunk {
    // Must stay declared before kinds: members are initialised in this order, and kinds takes its
    // size from text because the parameter has already been moved from.
    std::u16string text;
    std::vector<uint16_t> kinds;

    explicit Chunk(std::u16string t) : text(std::move(t)), kinds(text.size()) {
        Char_kinds::FillKinds(text.data(), text.size(), kinds.data());
    }
    // Marks every '.' as a sentence end and each "<...>" as an ignored tag.
    Chunk& Marked() {
        // Changes only the kinds, so positions in the text stay as they were. A '<' without a '>'
        // stops the marking there.
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == u'.') kinds[i] = Char_kinds::kSentenceEnd;
            if (text[i] == u'<') {
                const size_t close = text.find(u'>', i);
                if (close == std::u16string::npos) break;
                for (size_t k = i; k <= close; ++k) kinds[k] = Char_kinds::kIgnored;
                i = close;
            }
        }
        return *this;
    }
    // The record points into this chunk, which must stay alive and unchanged while the engine
    // searches it.
    TSearchBufferRec Rec(bool skipPunctuation = false) const {
        TSearchBufferRec r;
        r.filename = u"t.txt";
        r.text_start = text.data();
        r.characters = static_cast<int32_t>(text.size());
        r.kinds_start = kinds.data();
        r.skip_punctuation = skipPunctuation;
        return r;
    }
};

struct Hit {
    int32_t word;      // 1-based running word
    std::u16string s;  // the hit's characters
    int32_t sentence;
    bool operator==(const Hit&) const = default;
};

// Lets a failed comparison print its hits in readable form; the test library finds it because it
// stands in the same namespace as Hit. Each unit is cut to a char, which is enough for these ASCII
// texts.
std::ostream& operator<<(std::ostream& o, const Hit& h) {
    return o << h.word << ":" << std::string(h.s.begin(), h.s.end()) << "/s" << h.sentence;
}

class SearchEngineTest : public ::testing::Test {
protected:
    // Runs before each test, but not before each case of a table inside one.
    void SetUp() override { Search_engines::global_running_stats = TSearchStatsRec{}; }

    // Searches one chunk for a typed search word; words are numbered as a concordance
    // numbers them (words before the chunk + words before the hit + 1).
    std::vector<Hit> Search(const Chunk& c, const std::u16string& typed, bool caseSensitive = false,
                            bool skipPunctuation = false) {
        // Read before the search, as the number of words in all earlier chunks.
        const int32_t before = Search_engines::global_running_stats.Get<int32_t>(0);
        std::vector<Hit> hits;
        engine.PrepareForConcordancing(
            c.Rec(skipPunctuation), nullptr, [&](TSearchAndDoEngine&, const TSearchFound_Rec& f) {
                // The hit points into the chunk's own text. Its length takes in tags that lie
                // inside the hit, so a "cat" written ca<i>t comes back as six characters.
                const auto* hit = static_cast<const char16_t*>(f.hit);
                // Only the word count starts anew with the chunk. With 7 words in the first chunk
                // and 3 before "cat" in the second, the hit gets 7 + 3 + 1 = 11. The sentence
                // number already runs on across chunks and is taken as it is.
                hits.push_back({before + f.stats.Get<int32_t>(0) + 1,
                                std::u16string(hit, hit + f.hit_characters),
                                f.stats.Get<int32_t>(4)});
                return true;
            });
        TSearchWordItems items(typed, caseSensitive);
        // The hits come grouped by search word, and in text order within each word.
        for (int32_t i = 0; i < items.Count(); ++i) engine.SearchAndDo(items.Get(i));
        return hits;
    }
    // Moves the global counts past the chunk searched last. Without this call the next chunk is
    // numbered as if it followed the same words as the one before.
    void EndChunk() { Search_engines::global_running_stats = engine.RunningStatsAfterBuffer(); }

    TSearchAndDoEngine engine;
};

TEST_F(SearchEngineTest, PlainWordsWildcardsAndPhrasesNumberedAcrossTwoChunks) {
    const Chunk first(u"The cat sat. Cats run, the catalogue");
    const Chunk second(u"and the black cat slept, cat.");
    struct Case {
        const char* name;
        std::u16string typed;
        std::vector<Hit> inFirst, inSecond;
    };
    // The first chunk has 7 words, so the second begins at number 8. A phrase carries the number
    // of its first word: "black cat" is 10, while "cat" alone is 11.
    const std::vector<Case> cases = {
        {"plain word, whole words only",
         u"cat",
         {{2, u"cat", 1}},
         {{11, u"cat", 1}, {13, u"cat", 1}}},
        {"star at the end",
         u"cat*",
         {{2, u"cat", 1}, {4, u"Cats", 1}, {7, u"catalogue", 1}},
         {{11, u"cat", 1}, {13, u"cat", 1}}},
        {"star at the start and a question mark",
         u"*at/?un",
         {{2, u"cat", 1}, {3, u"sat", 1}, {5, u"run", 1}},
         {{11, u"cat", 1}, {13, u"cat", 1}}},
        {"phrase", u"black cat", {}, {{10, u"black cat", 1}}},
        {"phrase across the chunk's punctuation is not found", u"run the", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the counts after its first chunk, so they are cleared for each
        // case.
        Search_engines::global_running_stats = TSearchStatsRec{};
        std::vector<Hit> a = Search(first, c.typed);
        EndChunk();
        EXPECT_EQ(a, c.inFirst);
        EXPECT_EQ(Search(second, c.typed), c.inSecond);
    }
}

TEST_F(SearchEngineTest, CaseRuleAndSkippedPunctuation) {
    const Chunk c(u"Cat cat CAT. Well, done; well-known");
    EXPECT_EQ(Search(c, u"cat").size(), 3u);
    // No chunk is ended in this test, so each search counts its words from 1 again.
    EXPECT_EQ(Search(c, u"Cat", true), (std::vector<Hit>{{1, u"Cat", 1}}));
    EXPECT_EQ(Search(c, u"CAT", true), (std::vector<Hit>{{3, u"CAT", 1}}));
    // Punctuation between the words of a phrase only with skip punctuation on.
    EXPECT_TRUE(Search(c, u"well done").empty());
    // The hit covers the comma and the space between the two words.
    EXPECT_EQ(Search(c, u"well done", false, true), (std::vector<Hit>{{4, u"Well, done", 1}}));
    // A search word holding punctuation must meet it as typed; its parts are words too.
    EXPECT_EQ(Search(c, u"well-known"), (std::vector<Hit>{{6, u"well-known", 1}}));
    EXPECT_EQ(Search(c, u"known"), (std::vector<Hit>{{7, u"known", 1}}));
}

TEST_F(SearchEngineTest, EightBitBuffer) {
    const std::string text = "Cat sat, cat.";
    std::vector<uint16_t> kinds(text.size());
    // Fills one kind for each byte, so kind indexes are byte offsets here.
    Char_kinds::FillKindsAnsi(1252, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                              kinds.data());
    TSearchBufferRec r;
    r.text_start = text.data();
    r.characters = static_cast<int32_t>(text.size());
    r.unicode = false;
    r.kinds_start = kinds.data();
    std::vector<int32_t> at;
    engine.PrepareForConcordancing(r, nullptr, [&](TSearchAndDoEngine&, const TSearchFound_Rec& f) {
        at.push_back(f.kind_index);
        return true;
    });
    EXPECT_EQ(engine.TextKind(), 1);
    EXPECT_EQ(engine.SearchAndDo(TSearchWordItems(u"cat").Get(0)), 2);
    // The second "cat" starts at offset 9, after "Cat sat, ".
    EXPECT_EQ(at, (std::vector<int32_t>{0, 9}));
}

TEST_F(SearchEngineTest, TagsInsideAndAroundWordsAreIgnored) {
    Chunk c(u"a <b>big</b> ca<i>t sat");
    c.Marked();
    // Tags around a word are no part of the hit and do not raise the word count, so "big" is word
    // 2 without its markup.
    EXPECT_EQ(Search(c, u"big"), (std::vector<Hit>{{2, u"big", 1}}));
    // A tag between the letters does not split the word, but it stays in the characters of the
    // hit.
    EXPECT_EQ(Search(c, u"cat"), (std::vector<Hit>{{3, u"ca<i>t", 1}}));
    EXPECT_EQ(Search(c, u"a big cat"), (std::vector<Hit>{{1, u"a <b>big</b> ca<i>t", 1}}));
    // A search word with markup matches the markup itself.
    EXPECT_EQ(Search(c, u"<b>big"), (std::vector<Hit>{{2, u"<b>big", 1}}));
}

TEST_F(SearchEngineTest, SentencesAndTheirEndsRunOnIntoTheNextChunk) {
    Chunk one(u"One two. Three");
    one.Marked();
    Chunk two(u"four. Five");
    two.Marked();
    std::vector<std::pair<int32_t, int32_t>> ends;  // sentence number, end value
    // Both chunks report into the same list, so the ends of the second follow those of the first.
    auto prepare = [&](const Chunk& c) {
        engine.PrepareForConcordancing(
            c.Rec(),
            [&](TSearchAndDoEngine&, const TSearchStatsRec& e) {
                ends.emplace_back(e.Get<int32_t>(4), e.Get<int32_t>(44));
            },
            [](TSearchAndDoEngine&, const TSearchFound_Rec&) { return true; });
    };
    prepare(one);
    // The counts of the chunk are ready before any word is searched. Only the first sentence has
    // ended; the one that "Three" opens is not counted yet.
    TSearchStatsRec chunk = engine.ChunkStats();
    EXPECT_EQ(chunk.Get<int32_t>(0), 3);
    EXPECT_EQ(chunk.Get<int32_t>(4), 1);
    engine.SearchAndDo(TSearchWordItems(u"three").Get(0));
    EndChunk();
    EXPECT_EQ(Search_engines::global_running_stats.Get<int32_t>(0), 3);
    // This search passes no callback for the ends, so it adds nothing to the list.
    EXPECT_EQ(Search(two, u"four/five"), (std::vector<Hit>{{4, u"four", 2}, {5, u"Five", 3}}));
    // The second chunk was not ended after the search above, so the global counts still stand
    // after 3 words and it can be prepared again from the same start.
    prepare(two);
    engine.SearchAndDo(TSearchWordItems(u"four").Get(0));
    // Sentence 1 ended after word 2; sentence 2 ("Three four") after word 4.
    EXPECT_EQ(ends, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 4}}));
}

TEST_F(SearchEngineTest, AParagraphEndAlsoEndsItsSentence) {
    Chunk c(u"a b <p>c d <h>e");
    // The first unit of a tag carries the marker with its number and the other units carry the
    // bare marker. The tags are not marked as ignored here, because an ignored tag would end no
    // unit.
    c.kinds[4] = Char_kinds::kTextMarker + 17;
    c.kinds[5] = c.kinds[6] = Char_kinds::kTextMarker;
    c.kinds[11] = Char_kinds::kTextMarker + 19;
    c.kinds[12] = c.kinds[13] = Char_kinds::kTextMarker;
    std::vector<std::vector<int32_t>> units;  // sentence, paragraph, heading per hit
    engine.PrepareForConcordancing(
        c.Rec(), nullptr, [&](TSearchAndDoEngine&, const TSearchFound_Rec& f) {
            units.push_back(
                {f.stats.Get<int32_t>(4), f.stats.Get<int32_t>(8), f.stats.Get<int32_t>(12)});
            return true;
        });
    engine.SearchAndDo(TSearchWordItems(u"a").Get(0));
    engine.SearchAndDo(TSearchWordItems(u"d").Get(0));
    engine.SearchAndDo(TSearchWordItems(u"e").Get(0));
    // "d" follows the paragraph mark, which raises sentence and paragraph together. The heading
    // mark before "e" raises all three numbers.
    EXPECT_EQ(units, (std::vector<std::vector<int32_t>>{{1, 1, 1}, {2, 2, 1}, {3, 3, 2}}));
    // The units stay open across the end of the buffer.
    const TSearchStatsRec after = engine.RunningStatsAfterBuffer();
    EXPECT_EQ(after.Get<int32_t>(4), 3);
    EXPECT_EQ(after.Get<int32_t>(20), 1);
    // Two paragraphs ended in this chunk, at the two marks; the third, which holds "e", is still
    // open and not counted.
    EXPECT_EQ(engine.ChunkStats().Get<int32_t>(8), 2);
}

TEST_F(SearchEngineTest, SpanPositionsOfWords) {
    // The node sits at position 50, so five words to either side reach from 45 to 55.
    EXPECT_EQ(Search_engines::SpanPositionsOfWords(5, 5), (Search_engines::TSpanPositions{45, 55}));
    // A negative count leaves the left side at the node, and 99 words to the right are held at 101
    // instead of reaching 149.
    EXPECT_EQ(Search_engines::SpanPositionsOfWords(-3, 99),
              (Search_engines::TSpanPositions{50, 101}));
}

TEST_F(SearchEngineTest, EnoughLimitJumpAndCancelStopTheSearch) {
    const Chunk c(u"x y x y x y x");
    int32_t calls = 0;
    engine.PrepareForConcordancing(c.Rec(), nullptr,
                                   [&](TSearchAndDoEngine& e, const TSearchFound_Rec&) {
                                       // The hit that asks for the stop is still counted, so the
                                       // search returns 2 of the four "x". The counter goes on
                                       // rising through the later searches, so this stop cannot
                                       // fire again.
                                       if (++calls == 2) e.SetFoundEnough();
                                       return true;
                                   });
    EXPECT_EQ(engine.SearchAndDo(TSearchWordItems(u"x").Get(0)), 2);
    EXPECT_TRUE(engine.FoundEnough());
    engine.ClearChunkStats();
    // The limit is set on a copy of the word, and it ends the search after the first of three "y".
    TSearchWordRec limited = TSearchWordItems(u"y").Get(0);
    limited.limit = 1;
    EXPECT_EQ(engine.SearchAndDo(limited), 1);
    // Only hits at or after the lowest jump (a byte offset in the chunk) are taken.
    Search_engines::global_lowest_jump = 2 * 8;
    // Two bytes to a character make the jump character 8. The "x" at 0 and 4 lie before it, those
    // at 8 and 12 are taken.
    EXPECT_EQ(engine.SearchAndDo(TSearchWordItems(u"x").Get(0)), 2);
    // The jump is global and SetUp does not reset it, so leaving it set would cut the hits of
    // later tests.
    Search_engines::global_lowest_jump = 0;
    engine.Cancel();
    // The buffer is still prepared and holds four "x", yet a cancelled engine returns no hits.
    EXPECT_EQ(engine.SearchAndDo(TSearchWordItems(u"x").Get(0)), 0);
}

TEST_F(SearchEngineTest, PlainTextOfAGridCell) {
    std::vector<int32_t> starts;
    // Takes the text alone: no kinds and no buffer record come from the caller.
    engine.PrepareFirst(u"to be or not to be", [&](TSearchAndDoEngine&, const TSearchFound_Rec& f) {
        starts.push_back(f.kind_index);
        return true;
    });
    EXPECT_EQ(engine.TextKind(), 4);
    EXPECT_EQ(engine.SearchAndDo(TSearchWordItems(u"to be").Get(0)), 2);
    // The second phrase starts at 13, after the 13 characters of "to be or not ".
    EXPECT_EQ(starts, (std::vector<int32_t>{0, 13}));
}

TEST_F(SearchEngineTest, RandomTextsAndPatternsGiveWholeWordHitsOnly) {
    // Every hit of a one-word search word without symbols starts and ends on a word
    // boundary and, tags left out, matches the pattern as a whole word.
    std::mt19937 rng(19);
    // Two units in three are letters from this small set, so that short patterns meet many words;
    // the rest put spaces, punctuation and stray or paired tag brackets between them.
    const std::u16string letters = u"abAB";
    const std::u16string others = u" ,.-<>";
    for (int round = 0; round < 300; ++round) {
        std::u16string text;
        for (int i = 0; i < 40; ++i)
            text += (rng() % 3) ? letters[rng() % letters.size()] : others[rng() % others.size()];
        std::u16string pattern;
        const int len = 1 + static_cast<int>(rng() % 3);
        // Patterns hold lower-case letters and wildcards only, which is why the text of a hit is
        // folded before it is matched below.
        for (int i = 0; i < len; ++i) pattern += u"ab*?"[rng() % 4];
        Chunk c(text);
        c.Marked();
        // The ignored and sentence-end kinds are compared as whole values first; only the other
        // kinds are judged by their letter bit.
        auto isWord = [&](size_t i) {
            return c.kinds[i] != Char_kinds::kIgnored && c.kinds[i] != Char_kinds::kSentenceEnd &&
                   (c.kinds[i] & Char_kinds::kAlpha) != 0;
        };
        engine.PrepareForConcordancing(
            c.Rec(), nullptr, [&](TSearchAndDoEngine&, const TSearchFound_Rec& f) {
                const size_t s = static_cast<size_t>(f.kind_index);
                const size_t e = s + static_cast<size_t>(f.hit_characters);
                EXPECT_TRUE(isWord(s));
                // Also needs a hit of at least one character, even for a pattern made of stars
                // alone, since e - 1 must lie inside it.
                EXPECT_TRUE(isWord(e - 1));
                // Steps back over tags to the nearest real character: in a<b>b the letter after
                // the tag still belongs to the word begun before it, so a hit starting there would
                // be wrong.
                size_t before = s;
                while (before > 0 && c.kinds[before - 1] == Char_kinds::kIgnored) --before;
                EXPECT_FALSE(before > 0 && isWord(before - 1)) << "a hit inside a word";
                size_t after = e;
                while (after < text.size() && c.kinds[after] == Char_kinds::kIgnored) ++after;
                EXPECT_FALSE(after < text.size() && isWord(after)) << "a hit cut short";
                // The pattern knows nothing of tags, so the ignored characters are left out before
                // the match.
                std::u16string bare;
                for (size_t i = s; i < e; ++i)
                    if (c.kinds[i] != Char_kinds::kIgnored) bare += text[i];
                EXPECT_TRUE(Search_engines::WildcardMatch(pattern, Search_engines::Folded(bare)));
                return true;
            });
        engine.SearchAndDo(TSearchWordItems(pattern).Get(0));
    }
}

// ---- context windows ----

class ContextWindowTest : public ::testing::Test {
protected:
    // Context words found around the node "cat" of the line, as words from the node.
    std::vector<int32_t> Found(const std::u16string& line, const std::u16string& context,
                               int32_t left, int32_t right, uint8_t stopAt = 0) {
        Chunk c(line);
        c.Marked();
        TSearchWindowRec w;
        w.text = c.text.data();
        w.characters = static_cast<int32_t>(c.text.size());
        w.kinds = c.kinds.data();
        // Takes the first "cat" in the line, so each line must contain one, and no earlier word
        // may hold those letters.
        w.node_start = static_cast<int32_t>(line.find(u"cat"));
        w.node_length = 3;
        w.left_words = left;
        w.right_words = right;
        // The tests below use 0 for no limit, 1 for a stop at punctuation and 2 for a stop at a
        // sentence end.
        w.stop_at_level = stopAt;
        std::vector<int32_t> found;
        engine.PrepareWindow(w, [&](TSearchAndDoEngine&, const TSearchFound_Rec& f) {
            // Words to the left of the node have negative distances, and the word right next to it
            // is -1 or 1.
            found.push_back(f.words_from_node);
            return true;
        });
        TContextWordItems items;
        items.AddedSearchWords(context);
        for (int32_t i = 0; i < items.Count(); ++i) engine.SearchAndDo(items.Get(i));
        return found;
    }
    // Shared by all Found calls of one test, so a setting such as the exact gap lasts until it is
    // changed.
    TAdditionalSearchAndDoEngine engine;
};

TEST_F(ContextWindowTest, WithinAndBeyondTheSpan) {
    const std::u16string line = u"dog a b cat c dog e f g dog";
    // The last "dog" is six words to the right and falls outside a span of five.
    EXPECT_EQ(Found(line, u"dog", 5, 5), (std::vector<int32_t>{-3, 2}));
    EXPECT_EQ(Found(line, u"dog", 2, 1), (std::vector<int32_t>{}));
    // A span of -1 sets no limit on that side, so the "dog" at 6 is found as well.
    EXPECT_EQ(Found(line, u"dog", -1, -1), (std::vector<int32_t>{-3, 2, 6}));
    // The node itself is no context word of itself.
    EXPECT_TRUE(Found(line, u"cat", -1, -1).empty());
}

TEST_F(ContextWindowTest, AJumpPositionDoesNotCutAWindow) {
    // Lies far beyond the end of the line, so a window that obeyed it would find nothing.
    Search_engines::global_lowest_jump = 1000;
    EXPECT_EQ(Found(u"a dog cat", u"dog", 5, 5), (std::vector<int32_t>{-1}));
    Search_engines::global_lowest_jump = 0;
}

TEST_F(ContextWindowTest, ExactGap) {
    const std::u16string line = u"the cat x sat";
    engine.SetExactGap(2);
    // With a gap of 2 only the word exactly two places away counts; "x" at distance 1 is refused
    // although it lies within the span.
    EXPECT_EQ(Found(line, u"sat", 5, 5), (std::vector<int32_t>{2}));
    EXPECT_TRUE(Found(line, u"x", 5, 5).empty());
    // Switches the exact gap off, so that the span alone decides again.
    engine.SetExactGap(-1);
    EXPECT_EQ(Found(line, u"the", 5, 5), (std::vector<int32_t>{-1}));
}

TEST_F(ContextWindowTest, ASentenceEndLimitsTheWindow) {
    const std::u16string line = u"dog ran. The cat saw, a dog. Then dog";
    EXPECT_EQ(Found(line, u"dog", 5, 5), (std::vector<int32_t>{-3, 3, 5}));
    // The sentence end after "ran" cuts off the left "dog" and the one after the second "dog" cuts
    // off the last. The comma does not stop the window at this level, so distance 3 remains.
    EXPECT_EQ(Found(line, u"dog", 5, 5, 2), (std::vector<int32_t>{3}));
    // Punctuation as the limit: the comma after "saw" stops the right side.
    EXPECT_EQ(Found(line, u"saw/dog", 5, 5, 1), (std::vector<int32_t>{1}));
}

}  // namespace
