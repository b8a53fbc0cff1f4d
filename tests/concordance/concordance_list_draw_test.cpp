// Concordance lines as the grid shows them: tags hidden, the sentence cut, ellipses,
// hits aligned, centring, short lines, and the places of the words.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "concordance/concordance_list.h"

namespace {

// "a <b>dog</b> cat sat": the hit "cat" at 13, L1 "dog" (its tags at 2 and 8), R1 "sat".
TQuindleEntryRec tagged() {
    TQuindleEntryRec r;
    r.conc_line = u"a <b>dog</b> cat sat";
    r.midpoint = 13;
    r.hit_characters = 3;
    // The index is the span position, with 50 for the node. Each pair is a start counted from the
    // midpoint and a length: L1 starts at 13 - 8 = 5 and R1 below at 13 + 4 = 17. When the text is
    // changed, these offsets must be changed with it.
    r.fixed_sort_positions[49 - kFirstFixedPosition] = {-8, 3, 0, 0};
    r.fixed_sort_positions[50 - kFirstFixedPosition] = {0, 3, 0, 0};
    r.fixed_sort_positions[51 - kFirstFixedPosition] = {4, 3, 0, 0};
    r.tag_positions_in_line = std::make_unique<TTagPositionsList>();
    // The first number is the tag's length and the second its place in the line: 3 characters at 2
    // for the opening tag, then 4 at 8 for the closing one.
    r.tag_positions_in_line->Add({3, 2, {0, 0}, 0, {}});
    r.tag_positions_in_line->Add({4, 8, {0, 0}, 0, {}});
    r.pExtraBase = std::make_unique<TQuindleEntryRecExtraBase>();
    return r;
}

TQuindleEntryRec plain(const std::u16string& text, int32_t midpoint, int32_t hit) {
    TQuindleEntryRec r;
    r.conc_line = text;
    r.midpoint = static_cast<int16_t>(midpoint);
    r.hit_characters = hit;
    // Only the node gets a position, so a line made here has no neighbouring words to show as
    // places.
    r.fixed_sort_positions[50 - kFirstFixedPosition] = {0, static_cast<int16_t>(hit), 0, 0};
    r.pExtraBase = std::make_unique<TQuindleEntryRecExtraBase>();
    return r;
}

class ConcordanceDraw : public ::testing::Test {
protected:
    ConcordanceDraw() : list(nullptr, 0, 0) {}
    TDisplayedConcLine shown(TQuindleEntryRec r) {
        // Emptying the list first makes the new line row 0. The display options belong to the list
        // and stay in force from one call to the next.
        list.Clear();
        list.Add(std::make_unique<TConcordanceEntry>(&list, std::move(r)));
        return list.DisplayedLine(0);
    }
    // The text shown of a place.
    static std::u16string at(const TDisplayedConcLine& d, size_t i) {
        // vector::at throws when the place is missing, so a wrong index ends in a failed test and
        // not in a read beyond the vector.
        const TDisplayedConcLine::TPlace& p = d.places.at(i);
        return d.text.substr(static_cast<size_t>(p.start), static_cast<size_t>(p.length));
    }
    TConcordanceList list;
};

TEST_F(ConcordanceDraw, TagsShownOrHidden) {
    TDisplayedConcLine d = shown(tagged());
    EXPECT_EQ(d.text, u"a <b>dog</b> cat sat");
    EXPECT_EQ(d.centre, 13);
    // Hiding drops 3 + 4 = 7 characters, all before the hit, so the centre moves from 13 to 6. The
    // places have to move too: the start of "dog" goes from 5 to 2.
    list.display.hide_tags = true;
    d = shown(tagged());
    EXPECT_EQ(d.text, u"a dog cat sat");
    EXPECT_EQ(d.centre, 6);
    ASSERT_EQ(d.places.size(), 3u);  // L1, the node, R1; the tags hidden
    EXPECT_EQ(at(d, 0), u"dog");
    EXPECT_EQ(at(d, 1), u"cat");
    EXPECT_EQ(at(d, 2), u"sat");
    EXPECT_EQ(d.places[1].span_position, 50);
    // The grid reads the places from the sort-and-tag list.
    ASSERT_NE(list.SortAndTagList(), nullptr);
    EXPECT_EQ(list.SortAndTagList()->Count(), 3);
}

TEST_F(ConcordanceDraw, DisplayOptions) {
    struct Case {
        const char* name;
        TConcDisplayOptions options;
        std::u16string text;
        int32_t midpoint;
        std::u16string expected;
        int32_t centre;
    };
    TConcDisplayOptions sentence;
    sentence.sentence_only = true;
    TConcDisplayOptions ellipsis;
    ellipsis.ellipsis_outside_only_tags = true;
    TConcDisplayOptions centred;
    centred.width = 8;
    // Worked centres: the sentence is cut from character 12, so 15 becomes 3. The ellipsis
    // replaces the 4 characters before the opening tag by one, so 9 becomes 9 - 4 + 1 = 6. With a
    // width of 8 the hit goes to 4: a hit at 8 loses its first 4 characters, while a hit at 0 gets
    // 4 spaces in front.
    const Case kCases[] = {
        {"the hit's sentence", sentence, u"The dog ran. A cat sat. Then 3.5 more", 15,
         u" A cat sat.", 3},
        {"a full stop before a digit goes on", sentence, u"it is 3.5 cats long. Yes", 10,
         u"it is 3.5 cats long.", 10},
        {"outside the only tags", ellipsis, u"x y <s>a cat</s> z", 9, u"\u2026<s>a cat</s>\u2026",
         6},
        {"centred, cut to the width", centred, u"one two cat four five", 8, u"two cat ", 4},
        {"centred, padded near the start", centred, u"cat four five", 0, u"    cat ", 4},
    };
    // These strings belong to the list and not to the options, so replacing the options in the
    // loop leaves them in place.
    list.tag_string_only_on = u"<s>";
    list.tag_string_only_off = u"</s>";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The options are replaced as a whole, so nothing set for one case carries over to the
        // next.
        list.display = c.options;
        const TDisplayedConcLine d = shown(plain(c.text, c.midpoint, 3));
        EXPECT_EQ(d.text, c.expected);
        EXPECT_EQ(d.centre, c.centre);
        // The rule behind all the cases: whatever is cut or added in front, centre is still the
        // index of the hit in the text returned.
        EXPECT_EQ(d.text.substr(static_cast<size_t>(d.centre), 3), u"cat");
    }
}

TEST_F(ConcordanceDraw, HitsAlignedOnTheLongestHit) {
    // Added directly, because shown() would empty the list and the alignment needs both hits. The
    // longest hit has 7 characters, the second line's has 3, so 7 - 3 = 4 spaces go in before
    // "cat" and its centre moves from 2 to 6. The line with the longest hit stays as it is.
    list.Add(std::make_unique<TConcordanceEntry>(&list, plain(u"a big cat", 2, 7)));
    list.Add(std::make_unique<TConcordanceEntry>(&list, plain(u"a cat sat", 2, 3)));
    list.display.align_hits = true;
    const TDisplayedConcLine d = list.DisplayedLine(1);
    EXPECT_EQ(d.text, u"a     cat sat");
    EXPECT_EQ(d.centre, 6);
    EXPECT_EQ(list.DisplayedLine(0).centre, 2);
}

TEST_F(ConcordanceDraw, ShortLineUntilLongEnough) {
    // The hit's place lies beyond the text kept.
    const TDisplayedConcLine d = shown(plain(u"ab", 20, 3));
    // Each marker adds 13 characters. After one the text has 15, still short of the hit at 20;
    // after two it has 28, which covers the hit's 3 characters, and the adding stops. The centre
    // is left as it was.
    EXPECT_EQ(d.text, u"ab (short line) (short line)");
    EXPECT_EQ(d.centre, 20);
}

TEST_F(ConcordanceDraw, GridCells) {
    TQuindleEntryRec r = tagged();
    r.word_num = 7;
    r.percent_of_file = 12.5f;
    r.tagfile_tag_context = u"<s>";
    r.textfile_date = 45000;  // 15 March 2023
    list.Add(std::make_unique<TConcordanceEntry>(&list, std::move(r)));
    // The line's cell carries the centre along with the text, so a drawing routine can place the
    // hit without looking up the entry.
    const TGrid_data_rec line = list.DrawgridDataRec(Conc_columns::kLine, 0);
    EXPECT_EQ(line.kind, TGridDatumKind::ConcordanceLine);
    EXPECT_EQ(line.word, u"a <b>dog</b> cat sat");
    EXPECT_EQ(line.centre_position, 13);
    EXPECT_EQ(list.DrawgridDataRec(Conc_columns::kTagContext, 0).word, u"<s>");
    // The stored day number comes out as text in year.month.day order, unlike the word number and
    // percentage, which stay numbers.
    EXPECT_EQ(list.DrawgridDataRec(Conc_columns::kDate, 0).word, u"2023.03.15");
    EXPECT_EQ(list.DrawgridDataRec(Conc_columns::kWordNumber, 0).number, 7);
    EXPECT_DOUBLE_EQ(list.DrawgridDataRec(Conc_columns::kPercent, 0).number, 12.5);
    // The record was given no sentence figures, so the cell is Empty and not a zero that could be
    // taken for a real sentence number.
    EXPECT_EQ(list.DrawgridDataRec(Conc_columns::kSentence, 0).kind, TGridDatumKind::Empty);
}

}  // namespace
