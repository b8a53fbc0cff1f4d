/*
 * Runs short texts through the making of one concordance line: cutting a stretch around the hit,
 * squeezing its blanks, dropping ignored tags and finding the words at the sort positions. TBuffer
 * holds a text with one kind per character and hands the capture bare pointers into both, so it
 * must outlive the capture's work. Several tests overwrite kinds after building the buffer, in the
 * way a tag engine would mark tags and sentence ends. Compaction and tag blanking are also called
 * directly with tables of cases. The last test needs no text: it follows sentence ends back over
 * the lines of a list.
 */
#include "concordance/line_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/list_framework/vm_base_data_class.h"
#include "platform/text/char_kinds.h"

namespace {
using namespace Char_kinds;

// Kinds as the tag engine leaves them: letters, blanks, punctuation.
uint16_t kindOf(char16_t c) {
    // Tab and newline lie below 0x20, so they must be picked out before the control test. Whatever
    // passes every test counts as a lower-case letter, also < and #; a test that needs a tag or a
    // sentence end there sets the kind itself.
    if (c == u' ' || c == u'\t' || c == u'\n') return kSpace | kBlank | kDefined;
    if (c == u'.' || c == u',') return kPunct | kDefined;
    if (c >= u'0' && c <= u'9') return kDigit | kDefined;
    if (c < 0x20) return kControl;
    return kAlpha | kLower | kDefined;
}

// A buffer over a text with its kinds; kinds may be overridden per index.
struct TBuffer {
    // Two zero kinds stand behind the last character. The end pointer given by Capture stops
    // before them.
    explicit TBuffer(std::u16string t) : text(std::move(t)), kinds(text.size() + 2, 0) {
        for (size_t i = 0; i < text.size(); ++i) kinds[i] = kindOf(text[i]);
    }
    // The pointers hold until text or kinds is resized or the buffer goes away. Changing a kind in
    // place after this call is fine and is seen by the capture.
    TConcCaptureBuffer Capture() {
        return {text.data(), kinds.data(), kinds.data() + text.size(), true};
    }
    // nth counts from 0. The word must occur that often, since the position found goes straight
    // into the pointer and the index.
    TSearchFound_Rec Hit(const std::u16string& word, size_t nth = 0) const {
        size_t at = text.find(word);
        while (nth-- > 0) at = text.find(word, at + 1);
        TSearchFound_Rec f;
        f.text_start = text.data();
        f.hit = text.data() + at;
        f.kind_index = static_cast<int32_t>(at);
        f.hit_characters = static_cast<int32_t>(word.size());
        return f;
    }
    // Declared before kinds because the constructor sizes kinds from this member, after the
    // parameter has been moved from.
    std::u16string text;
    std::vector<uint16_t> kinds;
};

// The capture object ends with this call, and its line kinds and sort positions with it. Tests
// that look at those keep a TConcLineCapture of their own.
TCapturedLine capture(TBuffer& b, const TSearchFound_Rec& hit, int32_t width,
                      bool ignoreTags = false) {
    TConcLineCapture c;
    c.SetCharactersToSaveOnDisk(width);
    c.buffer = b.Capture();
    c.has_ignore_tags = ignoreTags;
    TCapturedLine line;
    EXPECT_TRUE(c.CaptureConcordanceLine(0, hit, line));
    return line;
}

TEST(LineCapture, AHitAtTheTextStartBeginsTheLineWithHalfALineMissing) {
    TBuffer b(u"cat sat on the mat today");
    const TCapturedLine line = capture(b, b.Hit(u"cat"), 10);
    // Half of the width 10 should stand before the hit, and the text has nothing there, so 5 are
    // missing. The line still takes 10 characters, "cat sat on", and then its two closing spaces.
    EXPECT_EQ(line.missing_left, 5);
    EXPECT_EQ(line.midpoint, 0);
    EXPECT_EQ(line.line, u"cat sat on  ");
}

TEST(LineCapture, TheLineIsCentredOnTheHit) {
    TBuffer b(u"one two three four five six seven");
    const TCapturedLine line = capture(b, b.Hit(u"four"), 10);
    EXPECT_EQ(line.missing_left, 0);
    // The hit stands at 14 and half the width is 5, so the line takes the characters 9 to 18,
    // cutting into "three". Of the three spaces at the end the first is the text's own and two are
    // added.
    EXPECT_EQ(line.line, u"hree four   ");
    EXPECT_EQ(line.midpoint, 5);
}

TEST(LineCapture, ALineOfExactlyTheWidthHoldsItsTwoSpacesAndTerminator) {
    // Every character is kept: the line needs n + 3 units (run under AddressSanitizer).
    for (int32_t width : {1, 2, 7, 8, 64}) {
        SCOPED_TRACE(width);
        TBuffer b(std::u16string(static_cast<size_t>(width), u'x'));
        TConcLineCapture c;
        c.SetCharactersToSaveOnDisk(width);
        c.buffer = b.Capture();
        TSearchFound_Rec hit = b.Hit(u"x");
        // Puts the hit in the middle, so that half the width before it is the text start: for 7, 3
        // - 3 = 0. The whole text then belongs to the line.
        hit.kind_index = width / 2;
        TCapturedLine line;
        ASSERT_TRUE(c.CaptureConcordanceLine(0, hit, line));
        EXPECT_EQ(line.line.size(), static_cast<size_t>(width) + 2);
        EXPECT_EQ(line.line.substr(line.line.size() - 2), u"  ");
    }
}

TEST(LineCapture, AnEmptyBufferGivesNoLine) {
    TBuffer b(u"");
    TConcLineCapture c;
    c.buffer = b.Capture();
    TCapturedLine line;
    // With no character to take, the capture answers false instead of giving a line of two spaces.
    EXPECT_FALSE(c.CaptureConcordanceLine(0, b.Hit(u""), line));
}

TEST(LineCapture, CompactionCases) {
    struct Case {
        const char* name;
        std::u16string in;
        std::vector<std::pair<size_t, uint16_t>> kinds;  // overrides
        // Both positions count in the input and hitEnd is one past the hit. The midpoint below is
        // the place of the hit after compaction: in the first case b moves from 5 to 2.
        int32_t hitStart, hitEnd;
        std::u16string out;
        int32_t midpoint, hitSpaces;
    };
    const Case cases[] = {
        {"runs of blanks become one space", u"a \t\n b", {}, 5, 6, u"a b  ", 2, 0},
        {"0x19 and 0x18 show as < and >", u"\x19p\x18 x", {}, 4, 5, u"<p> x  ", 4, 0},
        {"character 1 is dropped", u"a\x01\x01 b", {}, 4, 5, u"a b  ", 2, 0},
        {"zero ends the line", std::u16string(u"ab\0cd", 5), {}, 0, 1, u"ab  ", 0, 0},
        {"a marker's space is always kept", u"a  b", {{2, 0x880F}}, 3, 4, u"a  b  ", 3, 0},
        {"blanks in the hit are counted", u"x new york", {}, 2, 10, u"x new york  ", 2, 1},
        {"a sentence end in the hit is no space", u"x a b", {{3, 0x880F}}, 2, 5, u"x a b  ", 2, 0},
        {"the hit at position 0", u"cat", {}, 0, 3, u"cat  ", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBuffer b(c.in);
        // Overrides replace the kind but leave the character, so a plain blank can be made a
        // marker.
        for (auto [i, k] : c.kinds) b.kinds[i] = k;
        const int32_t n = static_cast<int32_t>(c.in.size());
        // Room for the two closing spaces and the zero: a line that loses nothing grows to n + 3
        // units.
        std::u16string line = c.in + u"   ";
        std::vector<uint16_t> kinds(b.kinds.begin(), b.kinds.begin() + n);
        int32_t spaces = 0, length = 0;
        const int32_t mid =
            CompactConcordanceLine(c.hitStart, c.hitEnd, line.data(), line.data(), spaces,
                                   kinds.data(), kinds.data() + n, kinds.data(), n, true, length);
        EXPECT_EQ(line.substr(0, static_cast<size_t>(length)), c.out);
        EXPECT_EQ(line[static_cast<size_t>(length)], u'\0');
        EXPECT_EQ(mid, c.midpoint);
        EXPECT_EQ(spaces, c.hitSpaces);
    }
}

TEST(LineCapture, AnEightBitLineIsPaddedToTheInputPosition) {
    std::string line = "a   b" + std::string(3, '\0');
    std::vector<uint16_t> kinds(5);
    for (size_t i = 0; i < 5; ++i) kinds[i] = kindOf(static_cast<char16_t>(line[i]));
    int32_t spaces = 0, length = 0;
    CompactConcordanceLine(4, 5, line.data(), line.data(), spaces, kinds.data(), kinds.data() + 5,
                           kinds.data(), 5, false, length);
    // Three characters remain of five, and blanks fill the line up to 5, the number read. The zero
    // then stands at 5, inside the three spare bytes.
    EXPECT_EQ(length, 5);
    EXPECT_EQ(line.substr(0, 6), std::string("a b  ") + '\0');
}

TEST(LineCapture, IgnoredTagsSurviveOnlyInsideTheHit) {
    // "<b>" ignored (0x0800) before the line's hit and inside it.
    TBuffer b(u"the <b>big</b> cat<i> sat");
    for (size_t i = 0; i < b.text.size(); ++i)
        if (b.text[i] == u'<') {
            // Marks a tag from its opening to its closing bracket, both included. The walk has no
            // other end, so each < in the text needs its >.
            size_t j = i;
            while (b.text[j] != u'>') b.kinds[j++] = kIgnored;
            b.kinds[j] = kIgnored;
        }
    TSearchFound_Rec hit = b.Hit(u"cat<i>");
    TConcLineCapture c;
    // Half of 40 is more than the 15 characters before the hit, so the whole text is in the line
    // and the tags alone change its length.
    c.SetCharactersToSaveOnDisk(40);
    c.buffer = b.Capture();
    c.has_ignore_tags = true;
    TCapturedLine line;
    ASSERT_TRUE(c.CaptureConcordanceLine(0, hit, line));
    EXPECT_EQ(line.line, u"the big cat<i> sat  ");
    // The two tags before the hit take 3 + 4 characters out, so the midpoint moves from 15 to 8.
    // The hit keeps its tag and its 6 characters.
    EXPECT_EQ(line.line.substr(static_cast<size_t>(line.midpoint), 6), u"cat<i>");
    // The first character of the kept tag. Its kind is changed from ignored to 0x0400, the mark
    // that shows it is to stay.
    EXPECT_EQ(c.LineKinds()[static_cast<size_t>(line.midpoint) + 3], 0x0400);
}

TEST(LineCapture, BlankingTagCharactersStaysInsideTheLine) {
    // t: an ignored tag character; the hit is "h".
    struct Case {
        const char* name;
        std::u16string kinds;  // t tag, other letters text
        int32_t hitStart, hitLength;
        std::u16string text, marks;  // after: text, and k where the kind became 0x0400
    };
    // Blanking writes character 1, which compaction later drops. Tags touching the hit from the
    // left are kept and marked; in the second case a letter stands between, so they are blanked.
    // That case's text is in two pieces because the letter a is a hex digit and would be read into
    // the escape before it.
    const Case cases[] = {
        {"tags before the hit reach the line start", u"tth", 2, 1, u"tth", u"kk."},
        {"tags outside the hit are blanked", u"attahtt", 4, 1,
         u"a\x01\x01"
         u"ah\x01\x01",
         u"......."},
        {"a run inside the hit is kept", u"ahtth", 1, 4, u"ahtth", u"..kk."},
        {"a hit past the line", u"at", 5, 3, u"a\x01", u".."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t n = static_cast<int32_t>(c.kinds.size());
        std::u16string line = c.kinds;
        std::vector<uint16_t> kinds;
        for (char16_t k : c.kinds) kinds.push_back(k == u't' ? kIgnored : kAlpha);
        BlankTagCharsOutsideHit(c.hitStart, line.data(), kinds.data(), kIgnored, 1, c.hitLength, n,
                                true);
        EXPECT_EQ(line, c.text);
        std::u16string marks;
        for (uint16_t k : kinds) marks.push_back(k == 0x0400 ? u'k' : u'.');
        EXPECT_EQ(marks, c.marks);
    }
}

TEST(LineCapture, SortPositionLimitsTakeTheWidestSpans) {
    using Search_engines::TSpanPositions;
    EXPECT_EQ(SortPositionLimits({}), (TSpanPositions{45, 55}));
    // Each side is taken on its own: 40 comes from the second span and 60 from the third.
    EXPECT_EQ(SortPositionLimits({{48, 52}, {40, 53}, {47, 60}}), (TSpanPositions{40, 60}));
}

class SortPositions : public ::testing::Test {
protected:
    void Compute(TBuffer& b, const TSearchFound_Rec& hit, int32_t left = 45, int32_t right = 55) {
        c.buffer = b.Capture();
        c.ComputeLineSortPositions(hit, left, right, false);
    }
    // The list is indexed by span position itself: 50 is the node, 49 is L1 and 51 is R1.
    TSortInfoRec At(int32_t p) const { return c.SortInfo()[static_cast<size_t>(p)]; }
    TConcLineCapture c;
};

TEST_F(SortPositions, WordsLeftAndRightOfTheNode) {
    TBuffer b(u"aa bbb node cc, d");
    Compute(b, b.Hit(u"node"));
    EXPECT_EQ(At(50), (TSortInfoRec{0, 4, 0, 0}));
    // Starts count from the node at 7: bbb at 3 gives -4, aa at 0 gives -7 and cc at 12 gives 5.
    // The fields are start, length, barrier and tag number.
    EXPECT_EQ(At(49), (TSortInfoRec{-4, 3, 0, 0}));
    EXPECT_EQ(At(48), (TSortInfoRec{-7, 2, 0, 0}));
    EXPECT_EQ(At(51), (TSortInfoRec{5, 2, 1, 0}));  // a comma after cc
    EXPECT_EQ(At(52), (TSortInfoRec{9, 1, 0, 0}));
    EXPECT_EQ(At(47), TSortInfoRec{});  // the buffer start
    EXPECT_EQ(At(53), TSortInfoRec{});  // the text end
}

TEST_F(SortPositions, SentenceEndsGiveBarrierTwoAtL1AndAfterTheNode) {
    TBuffer b(u"dog. # cat # sat");
    b.kinds[5] = kSentenceEnd;
    b.kinds[11] = kSentenceEnd;
    Compute(b, b.Hit(u"cat"));
    EXPECT_EQ(At(49).barrier, 2);
    // The full stop is not part of the word, so dog has length 3.
    EXPECT_EQ(At(49).coll_length, 3);
    EXPECT_EQ(At(50).barrier, 2);
    // The marker at 11 takes no sort position of its own: R1 is sat, 13 - 7 = 6.
    EXPECT_EQ(At(51).start_position, 6);
}

TEST_F(SortPositions, NumberedTagsAndMarkersAreNoLetters) {
    // A numbered tag (tag 4) whose kind has the digit bit stands in the word "x".
    TBuffer b(u"x## node");
    b.kinds[1] = b.kinds[2] = 0x0804;
    Compute(b, b.Hit(u"node"));
    // The length counts x alone. The tag's two characters add nothing to it, and the tag number
    // goes to the last field.
    EXPECT_EQ(At(49), (TSortInfoRec{-4, 1, 0, 4}));
}

TEST_F(SortPositions, ACollocateSpanOfL10FillsTheLeftList) {
    std::u16string t;
    for (int i = 0; i < 12; ++i) t += std::u16string(1, static_cast<char16_t>(u'a' + i)) + u" ";
    t += u"node";
    TBuffer b(t);
    Compute(b, b.Hit(u"node"), 40, 55);
    TQuindleEntryRec r;
    c.CopySortPositionsTo(r, 40, 55);
    // The fixed positions begin at 45, so a span from 40 leaves five words, 40 to 44, for the
    // extra list.
    ASSERT_EQ(r.other_left_collocs->Count(), 5);
    EXPECT_EQ(LeftmostSpanPosition(r), 40);
    // L6 (position 44) is the word next to L5: "g" at -12.
    EXPECT_EQ(SortInfoAtSpanPosition(r, 44), At(44));
    EXPECT_EQ(SortInfoAtSpanPosition(r, 44).start_position, -12);
    EXPECT_EQ(SortInfoAtSpanPosition(r, 45), At(45));
    // 39 and 56 lie just outside the span; the others are far off or negative. All must give an
    // empty record and not an index into the lists.
    for (int32_t p : {39, 0, 56, 101, -1, 200}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(SortInfoAtSpanPosition(r, p), TSortInfoRec{});
    }
}

TEST(TextStructureEnds, TheLinesOfTheEndedSentenceGetItsEnd) {
    TVMBaseDataClass lines(nullptr, &EntryClassOf<TConcordanceEntry>, 10, 10, 1);
    TTextStructureEnds ends;
    auto addLine = [&](int32_t sentence) {
        TQuindleEntryRec r;
        // In these records the number at 4 is the sentence and the one at 44 is its end, which
        // stays 0 until HandleEnds writes it.
        r.extras.Set<int32_t>(4, sentence);
        lines.Add(std::make_unique<TConcordanceEntry>(&lines, std::move(r)));
        // Told after each line is added, so that HandleEnds knows how many lines at the end of the
        // list may still wait for an end.
        ends.LineAdded();
    };
    auto endOf = [&](int32_t row) {
        return static_cast<TConcordanceEntry*>(lines.Get(row))->fData.extras.Get<int32_t>(44);
    };
    auto sentenceEnds = [&](int32_t n, int32_t value) {
        TSearchStatsRec ended;
        ended.Set<int32_t>(4, n);
        ended.Set<int32_t>(44, value);
        ends.HandleEnds(ended, lines);
    };
    addLine(2);  // the text before, also in a sentence 2
    // Lines before this count belong to an earlier text. Row 0 is also in a sentence 2, and
    // without the reset it would take the end of this text's sentence 2.
    ends.Reset(lines.Count());
    addLine(2);
    addLine(2);
    sentenceEnds(2, 77);
    EXPECT_EQ(endOf(0), 0);
    EXPECT_EQ(endOf(1), 77);
    EXPECT_EQ(endOf(2), 77);
    sentenceEnds(2, 99);  // no line added since: nothing changes
    EXPECT_EQ(endOf(2), 77);
    addLine(3);
    addLine(4);
    sentenceEnds(4, 120);  // the walk stops at the line of sentence 3
    EXPECT_EQ(endOf(3), 0);
    EXPECT_EQ(endOf(4), 120);
}

}  // namespace
