/*
 * Runs the passes over short buffers in which each character has a kind at the same index, once
 * with 8-bit and once with 16-bit characters. Passes work in place and may change the text, the
 * kinds or both: number removal writes kinds only, mid-word blanking writes text only, and
 * shrinking moves the two together. The tests therefore look at both sides where they could drift
 * apart.
 */
#include "foundation/text_reading/text_buffer_passes.h"

#include <gtest/gtest.h>

#include "ascii_kinds.h"

using namespace Char_kinds;

template <typename CharT>
class TextBufferPasses : public ::testing::Test {};
using CharTypes = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(TextBufferPasses, CharTypes);

TYPED_TEST(TextBufferPasses, AutomaticSentenceEnds) {
    struct Case {
        const char* text;
        int32_t tagMax;
        std::vector<int32_t> ends;
    };
    // The first mark of a run is taken, so "Really?! Yes." gives 6 and not 7. The dot after "Dr"
    // is followed by a small letter and the one in 3.50 by a digit, so neither ends a sentence.
    const Case cases[] = {
        {"Dr. smith went home.", 100, {19}},
        {"It costs 3.50 now.", 100, {17}},
        {"Really?! Yes.", 100, {6, 12}},
        {"Stop.   ", 100, {4}},  // only blanks to the end of the chunk
        {"Wait... Then go.", 100, {4, 15}},
        {"end. <p>the rest", 100, {}},  // the tag is passed over, the next letter is lower case
        {"End.</s> <s>Next", 100, {3}},
        {"<abcdef. Next", 100, {}},  // inside a tag
        {"<abcdef. Next", 3, {7}},   // the unclosed "<" hides only 3 characters
        {"One! Two? Three", 100, {3, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TTestBuffer<TypeParam> b(c.text);
        EXPECT_EQ(TTextBufferPasses::AutoMarkSentenceEnds(b.t(), b.k(), b.n(), c.tagMax),
                  static_cast<int32_t>(c.ends.size()));
        EXPECT_EQ(b.Where(kSentenceEnd), c.ends);
    }
}

TYPED_TEST(TextBufferPasses, NextSentenceEndFromAPosition) {
    TTestBuffer<TypeParam> b("Dr. smith went. Home now. Yes");
    // The result is an index into the whole buffer, so a caller goes on from one past it: 14 leads
    // to 15, 24 leads to 25, and -1 ends the walk.
    EXPECT_EQ(TTextBufferPasses::NextAutoFoundSentenceEnd(b.t(), b.k(), 0, b.n(), 100), 14);
    EXPECT_EQ(TTextBufferPasses::NextAutoFoundSentenceEnd(b.t(), b.k(), 15, b.n(), 100), 24);
    EXPECT_EQ(TTextBufferPasses::NextAutoFoundSentenceEnd(b.t(), b.k(), 25, b.n(), 100), -1);
}

TYPED_TEST(TextBufferPasses, MidWordPunctuationIsBlankedOnlyInsideWords) {
    struct Case {
        const char* text;
        const char* after;
    };
    // Both neighbours must be letters or digits: the dot in 3.5 is blanked, while the comma after
    // x has nothing behind it and stays.
    const Case cases[] = {
        {"don't", "don t"},
        {"'tis end- -x", "'tis end- -x"},  // at word edges nothing changes
        {"a-b 3.5 x,", "a b 3 5 x,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TTestBuffer<TypeParam> b(c.text);
        const auto kindsBefore = b.kinds;
        TTextBufferPasses::BlankOutMidWordPunctuation(b.t(), b.k(), kPunct, kAlpha | kDigit, b.n());
        EXPECT_EQ(b.Str(), c.after);
        EXPECT_EQ(b.kinds, kindsBefore);  // kinds stay
    }
}

TYPED_TEST(TextBufferPasses, TagAndMarkerKindsHaveNoClassBits) {
    // 0x0804 (kept tag 4) carries the digit bit; it must not count as a letter or digit.
    TTestBuffer<TypeParam> b("x'y");
    // Testing bits alone would take this kind for a digit, with a letter on the other side of the
    // apostrophe, and blank it.
    b.kinds[0] = kIgnored + 4;
    TTextBufferPasses::BlankOutMidWordPunctuation(b.t(), b.k(), kPunct, kAlpha | kDigit, b.n());
    EXPECT_EQ(b.Str(), "x'y");
    b.kinds = {kIgnored + 4, kTextMarker + 20, AsciiKind('y')};
    EXPECT_EQ(TTextBufferPasses::RemoveNumbers(b.k(), b.n()), 0);
}

TYPED_TEST(TextBufferPasses, ControlCharactersAreBlankedUnlessIgnored) {
    // The literal is split because a hex escape swallows the hex digits after it: \x02 followed by
    // b would become the single character 0x2b.
    TTestBuffer<TypeParam> b(
        "a\x01\x02"
        "b\x03"
        "c");
    b.kinds[4] = kIgnored;
    TTextBufferPasses::BlankOutUnwantedsTest(b.t(), b.k(), kControl, b.n());
    EXPECT_EQ(b.Str(),
              "a  b\x03"
              "c");
}

TYPED_TEST(TextBufferPasses, UnwantedTagsMarkedAndBlanked) {
    struct Case {
        const char* name;
        const char* text;
        int32_t limit;
        const char* marked;
        const char* blanked;
        const char* kinds;
    };
    // The limit counts the brackets too: five characters pass with a limit of 5, eight do not. A
    // second opening bracket starts the tag afresh, so the first stays as text.
    const Case cases[] = {
        {"simple", "a <b> c", 10, "a {b} c", "a     c", "..iii.."},
        {"second switch-on", "<<b>", 10, "<{b}", "<   ", ".iii"},
        {"over the limit", "x <abcdef> y", 5, "x <abcdef> y", "x <abcdef> y", "............"},
        {"exactly the limit", "x <abc> y", 5, "x {abc} y", "x       y", "..iiiii.."},
        {"at the chunk end", "a <b>", 10, "a {b}", "a    ", "..iii"},
        {"never closed", "a <b c", 10, "a <b c", "a <b c", "......"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestBuffer<TypeParam> m(c.text);
        TTextBufferPasses::MarkUnwantedTags(u'<', u'>', m.t(), m.k(), m.n(), c.limit);
        EXPECT_EQ(m.Str(), c.marked);
        EXPECT_EQ(KindsPicture(m), c.kinds);
        TTestBuffer<TypeParam> b(c.text);
        TTextBufferPasses::BlankUnwantedTags(u'<', u'>', b.t(), b.k(), b.n(), c.limit);
        EXPECT_EQ(b.Str(), c.blanked);
        EXPECT_EQ(KindsPicture(b), c.kinds);
    }
}

TYPED_TEST(TextBufferPasses, IgnoredKindInsideStopsATagExceptSentenceEndsWhenMarking) {
    TTestBuffer<TypeParam> m("<a.b>");
    m.kinds[2] = kSentenceEnd;
    // Marking may come after sentence ends have been set; blanking may not, since the same kind at
    // index 2 stops it and the tag stays.
    EXPECT_EQ(TTextBufferPasses::MarkUnwantedTags(u'<', u'>', m.t(), m.k(), m.n(), 10), 1);
    TTestBuffer<TypeParam> b("<a.b>");
    b.kinds[2] = kSentenceEnd;
    EXPECT_EQ(TTextBufferPasses::BlankUnwantedTags(u'<', u'>', b.t(), b.k(), b.n(), 10), 0);
    TTestBuffer<TypeParam> i("<a b>");
    i.kinds[2] = kIgnored + 1;
    EXPECT_EQ(TTextBufferPasses::MarkUnwantedTags(u'<', u'>', i.t(), i.k(), i.n(), 10), 0);
}

TYPED_TEST(TextBufferPasses, NumbersAreRemovedWithTheirCount) {
    TTestBuffer<TypeParam> b("abc 123 x4y 5,6\t7");
    b.kinds.back() = kIgnored;  // an ignored digit is no number
    // A word holding a digit counts as a number as a whole, and a comma between digits joins them,
    // so 123, x4y and 5,6 make three.
    EXPECT_EQ(TTextBufferPasses::RemoveNumbers(b.k(), b.n()), 3);
    EXPECT_EQ(KindsPicture(b), "....000.000.000.i");
    EXPECT_EQ(b.Str(), "abc 123 x4y 5,6\t7");  // the text is unchanged
}

TYPED_TEST(TextBufferPasses, ShrinkingMovesTheKindsWithTheText) {
    TTestBuffer<TypeParam> b("ab<x>cd");
    for (int i = 2; i <= 4; ++i) b.kinds[static_cast<size_t>(i)] = kIgnored;
    // Saved before the pass, which moves the c from index 5 to 2. Seven characters less three
    // ignored leave 4, and at index 4 text and kind are both set to zero.
    const uint16_t c = b.kinds[5];
    EXPECT_EQ(TTextBufferPasses::ShrinkOutUnwanteds(b.t(), b.k(), kIgnored, b.n()), 4);
    EXPECT_EQ(b.Str().substr(0, 4), "abcd");
    EXPECT_EQ(b.kinds[2], c);
    EXPECT_EQ(b.kinds[4], 0);
    EXPECT_EQ(b.text[4], TypeParam(0));
}
