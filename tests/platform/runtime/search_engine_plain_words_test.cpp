// Plain search words found in one walk over a buffer: each word gets the hits, places,
// statistics and unit ends, in the same order, that its own walk gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/runtime/search_engines.h"
#include "platform/text/char_kind_table.h"
#include "platform/text/char_kinds.h"

namespace {

// A buffer as the concordance hands it over: '.' ends a sentence, '\n' a paragraph,
// each "<...>" is an ignored tag. 8-bit buffers hold the low byte of each unit.
struct Buffer {
    std::u16string text;
    std::string bytes;
    std::vector<uint16_t> kinds;
    bool unicode = true;

    // The kinds line up with the text in both widths, because the 8-bit form holds exactly one
    // byte for each UTF-16 unit. Index i therefore means the same place in text, bytes and kinds.
    Buffer(const std::u16string& t, bool wide) : text(t), kinds(t.size()), unicode(wide) {
        if (wide) {
            Char_kinds::FillKinds(text.data(), text.size(), kinds.data());
        } else {
            // The cast drops the high byte: U+00E9 becomes E9, which is the same letter in code
            // page 1252, while U+2019 becomes the control byte 19.
            for (char16_t c : text) bytes.push_back(static_cast<char>(c));
            Char_kinds::FillKindsAnsi(1252, reinterpret_cast<const uint8_t*>(bytes.data()),
                                      bytes.size(), kinds.data());
        }
        // These marks overwrite the kinds filled in above, so they must come last.
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == u'.') kinds[i] = Char_kinds::kSentenceEnd;
            if (text[i] == u'\n') kinds[i] = Char_kinds::kTextMarker + 17;
            if (text[i] == u'<') {
                const size_t close = text.find(u'>', i);
                // An unclosed '<' ends the marking altogether: a '.' or line break after it keeps
                // the kind that the fill gave it.
                if (close == std::u16string::npos) break;
                for (size_t k = i; k <= close; ++k) kinds[k] = Char_kinds::kIgnored;
                // Going on after the '>' keeps a '.' inside a tag ignored instead of making it a
                // sentence end.
                i = close;
            }
        }
    }
    // The record only points into text, bytes and kinds, so the Buffer must outlive every search
    // made with it. The character count is the same for both widths. The file position and size
    // are fixed, so the percentages and positions of two runs can be compared.
    TSearchBufferRec Rec(const std::u16string& valid, bool skipPunctuation) const {
        TSearchBufferRec r;
        r.text_start = unicode ? static_cast<const void*>(text.data()) : bytes.data();
        r.characters = static_cast<int32_t>(text.size());
        r.unicode = unicode;
        r.kinds_start = kinds.data();
        r.file_byte_pos = 4096;
        r.file_size = 100000;
        r.valid_characters = valid;
        r.skip_punctuation = skipPunctuation;
        return r;
    }
};

// Describes one search setup. The setters return the object itself, so a table entry can be
// written as one chained expression, which is then copied into the table.
struct Search {
    Search(std::u16string t, std::u16string w) : text(std::move(t)), words(std::move(w)) {}
    Search& Kept(std::u16string w) {
        caseKept = std::move(w);
        return *this;
    }
    Search& Valid(std::u16string v) {
        valid = std::move(v);
        return *this;
    }
    Search& SkipPunctuation() {
        skipPunctuation = true;
        return *this;
    }
    Search& EightBit() {
        wide = false;
        return *this;
    }
    Search& TakeEvery(int32_t n) {
        takeEvery = n;
        return *this;
    }
    Search& EnoughAfter(int32_t n) {
        enoughAfter = n;
        return *this;
    }

    std::u16string text;
    std::u16string words;     // typed, '/'-separated
    std::u16string caseKept;  // typed words added with their case kept
    std::u16string valid;
    bool skipPunctuation = false;
    bool wide = true;
    // Must not be 0, because the callback divides by it.
    int32_t takeEvery = 1;    // the callback takes every n-th hit
    int32_t enoughAfter = 0;  // > 0: found enough after so many hits of a word
};

// Every callback of searching each word in turn, as text.
std::vector<std::string> Events(const Search& s, bool onePass) {
    // The running statistics are global, so each run sets them to the same start; otherwise a
    // difference between two runs could come from what was left there and not from the way of
    // searching.
    Search_engines::global_running_stats = TSearchStatsRec{};
    Search_engines::global_running_stats.Set<int32_t>(0, 100);  // words of earlier buffers
    Search_engines::global_running_stats.Set<int32_t>(4, 7);
    const Buffer b(s.text, s.wide);
    // Both sets of words share one list, and the index in that list is the word number given to
    // the engine below.
    TSearchWordItems items(s.words);
    items.AddedSearchWords(s.caseKept, true);
    TSearchAndDoEngine engine;
    std::vector<std::string> events;
    // Counts the hits of the current word only; the callback holds it by reference and the loop
    // below sets it back to 0 for each word.
    int32_t offered = 0;
    engine.PrepareForConcordancing(
        b.Rec(s.valid, s.skipPunctuation),
        [&](TSearchAndDoEngine&, const TSearchStatsRec& e) {
            std::string line = "ends";
            // Starts at byte 4, so the word count at byte 0 is not part of an "ends" line, whereas
            // the "word" lines below include it.
            for (size_t at = 4; at < 60; at += 4) line += " " + std::to_string(e.Get<int32_t>(at));
            events.push_back(line);
        },
        [&](TSearchAndDoEngine& e, const TSearchFound_Rec& f) {
            std::string line =
                "word " + std::to_string(f.sw_index) + " at " + std::to_string(f.kind_index) +
                " len " + std::to_string(f.hit_characters) + " % " + std::to_string(f.percent) +
                " pos " + std::to_string(f.buffer_file_pos);
            for (size_t at = 0; at < 60; at += 4)
                line += " " + std::to_string(f.stats.Get<int32_t>(at));
            events.push_back(line);
            ++offered;
            // Counts offered hits, whether or not they are taken.
            if (s.enoughAfter > 0 && offered >= s.enoughAfter) e.SetFoundEnough();
            // With takeEvery 2 the first hit gives 1 % 2 = 1 and is refused, and the second gives
            // 0 and is taken; with 1 every hit is taken.
            return offered % s.takeEvery == 0;
        });
    // Needs the buffer handed over above and the very items that the loop then searches. The loop
    // is the same with or without this step, so the two runs differ in nothing else.
    if (onePass) engine.FindPlainWordsInOnePass(items);
    for (int32_t i = 0; i < items.Count(); ++i) {
        engine.SetCurrentWord(i);
        engine.ClearChunkStats();
        offered = 0;
        // The search runs while the argument is being built, so the events of a word stand before
        // its "searched" line. That line also puts the returned count into the comparison.
        events.push_back("searched " + std::to_string(engine.SearchAndDo(items.Get(i))));
    }
    return events;
}

// Counts the lines that begin with "word "; rfind from position 0 can match only at the start.
// Refused hits count too, since the callback writes its line before it decides.
size_t Hits(const std::vector<std::string>& events) {
    size_t n = 0;
    for (const std::string& e : events) n += e.rfind("word ", 0) == 0;
    return n;
}

TEST(PlainWordsInOnePass, WhatIsPlain) {
    struct Case {
        const char16_t* typed;
        const char16_t* valid;
        bool plain;
    };
    // A comma after the word or a hyphen inside it leaves a word plain, but a leading apostrophe
    // or hyphen does not, unless that character is among the valid ones: 'em is plain only with
    // the apostrophe listed.
    const Case kCases[] = {
        {u"cat", u"", true},        {u"well-known", u"", true},  {u"don't", u"", true},
        {u"cat,", u"", true},       {u"1990s", u"", true},       {u"cat*", u"", false},
        {u"*cat", u"", false},      {u"c?t", u"", false},        {u"c*t", u"", false},
        {u"black cat", u"", false}, {u"<b>cat</b>", u"", false}, {u"'em", u"", false},
        {u"'em", u"'", true},       {u"-ish", u"", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
        EXPECT_EQ(Search_engines::IsPlainSearchWord(TSearchWordItems(c.typed).Get(0), c.valid),
                  c.plain);
    }
    // The case rule is no search syntax.
    EXPECT_TRUE(Search_engines::IsPlainSearchWord(TSearchWordItems(u"Cat", true).Get(0)));
}

TEST(PlainWordsInOnePass, SameCallbacksAsAWalkPerWord) {
    struct Case {
        const char* name;
        Search search;
        size_t hits;  // hits offered in all, to keep the cases honest
    };
    // In the first case "cat" meets five words, "the" one, and the case-kept "Cat" and "CAT" one
    // each, 8 in all. Refused hits still count, so taking every second one leaves 4 + 3 = 7.
    // Stopping after two hits applies to each word anew, which gives 2 + 2 = 4.
    const std::vector<Case> kCases = {
        {"case folded and kept", Search(u"Cat cat CAT cAt. The cat", u"cat/the").Kept(u"Cat/CAT"),
         8},
        {"tags inside and around words",
         Search(u"the c<i>a</i>t sat <b>cat</b> cat<x>s <cat> ca<t>", u"cat/cats/sat/ca"), 5},
        {"hyphens and apostrophes as punctuation",
         Search(u"well-known well known co-op don't it's cat-like -cat",
                u"well-known/well/known/don't/don/t/co/op/cat/like/it's"),
         14},
        {"hyphens and apostrophes inside words",
         Search(u"well-known well known co-op don't it's cat-like -cat",
                u"well-known/well/known/don't/don/co/cat/like/it's")
             .Valid(u"'-"),
         5},
        {"punctuation after words",
         Search(u"cat, cat. cat! (cat) cat's 'cat' cat,, end.", u"cat/cat,/cat's/end")
             .SkipPunctuation(),
         11},
        {"a word that is the start of others",
         Search(u"cat cats catalogue cat-alogue scat ca cat.", u"ca/cat/cats/catalogue/cat-alogue"),
         7},
        {"digits", Search(u"1990s 1990 90 1990-91 x90", u"1990/90/1990s/91"), 5},
        {"8-bit letters folded",
         Search(u"caf\u00E9 CAF\u00C9 cafe \u00E9t\u00E9.", u"caf\u00E9/\u00E9t\u00E9").EightBit(),
         3},
        {"UTF-16 letters folded",
         Search(u"\u0394\u03AD\u03BB\u03C4\u03B1 \u03B4\u03AD\u03BB\u03C4\u03B1 stra\u00DFe",
                u"\u03B4\u03AD\u03BB\u03C4\u03B1/stra\u00DFe"),
         3},
        {"some hits not taken", Search(u"cat dog cat dog cat dog cat", u"cat/dog").TakeEvery(2), 7},
        {"found enough", Search(u"cat dog cat dog cat dog cat", u"cat/dog").EnoughAfter(2), 4},
        {"wildcards and phrases beside plain words",
         Search(u"the big cat. The cats sat", u"cat/c*/big cat/*at/the"), 8},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> perWord = Events(c.search, false);
        // Compares whole lists, so the order of the callbacks must agree as well as their content.
        EXPECT_EQ(Events(c.search, true), perWord);
        // Without this check two runs that both found nothing would pass.
        EXPECT_EQ(Hits(perWord), c.hits);
    }
}

TEST(PlainWordsInOnePass, RandomTextsGiveTheSameCallbacks) {
    const std::vector<std::u16string> pieces = {
        u"cat",  u"Cat", u"CATS",      u"c<i>a</i>t", u"co-op", u"don't", u"well",   u"known",
        u"-",    u"'",   u",",         u".",          u"!",     u"\n",    u"<b>",    u"the",
        u"1990", u"s",   u"caf\u00E9", u"CAF\u00C9",  u"a",     u"<x>",   u"\u2019", u"ca"};
    const std::vector<std::u16string> words = {
        u"cat",   u"cats",    u"co-op", u"co",    u"op",         u"don't", u"don", u"well-known",
        u"known", u"cat,",    u"the",   u"1990s", u"caf\u00E9",  u"a",     u"ca",  u"c*",
        u"*s",    u"the cat", u"well",  u"cat's", u"don\u2019t", u"a-a"};
    const std::vector<std::u16string> valids = {u"", u"'", u"-", u"'-\u2019"};
    // The fixed seed makes a failing round come back with the same text and words.
    std::mt19937 rng(16);
    for (int32_t round = 0; round < 300; ++round) {
        Search s(u"", u"");
        for (int32_t k = 0; k < 60; ++k) {
            // A space follows only about half of the pieces, so neighbours also join: "cat" and
            // "s" can become "cats", and a tag can land inside a word.
            s.text += pieces[rng() % pieces.size()];
            if (rng() % 2) s.text += u" ";
        }
        // About one word in three is chosen, and about one in four of those keeps its case.
        // Wildcards and a phrase are in the list too, so words that are not plain get mixed in
        // with plain ones.
        for (size_t w = 0; w < words.size(); ++w)
            if (rng() % 3 == 0) (rng() % 4 == 0 ? s.caseKept : s.words) += words[w] + u"/";
        s.valid = valids[rng() % valids.size()];
        s.skipPunctuation = rng() % 2;
        // In an 8-bit round the U+2019 of a piece is cut to its low byte, while the search words
        // and valid characters keep the full unit. Both runs see the same buffer, so their events
        // must still agree.
        s.wide = rng() % 2;
        SCOPED_TRACE(round);
        EXPECT_EQ(Events(s, true), Events(s, false));
    }
}

}  // namespace
