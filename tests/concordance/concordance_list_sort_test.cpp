// Sorting concordance lines by the words at span positions and by their other kinds,
// the columns of the kinds, the numbers of the numeric columns and highlighted
// collocates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "concordance/concordance_list.h"
#include "platform/settings/settings_records.h"

namespace {

// A line "<left> <node> <words...>" with its sort positions: L1, the node and one
// position per word to the right.
TQuindleEntryRec lineOf(const std::u16string& left, const std::vector<std::u16string>& right,
                        int32_t wordNum = 1) {
    TQuindleEntryRec r;
    r.conc_line = left + u" cat";
    r.midpoint = static_cast<int16_t>(left.size() + 1);
    // The left text starts its own length plus one space before the node: for "x" that is -2 from
    // a midpoint of 2, so character 0. The whole left text counts as L1, so it should be a single
    // word.
    r.fixed_sort_positions[49 - kFirstFixedPosition] = {static_cast<int16_t>(-1 - left.size()),
                                                        static_cast<int16_t>(left.size()), 0, 0};
    r.fixed_sort_positions[50 - kFirstFixedPosition] = {0, 3, 0, 0};
    int32_t p = 51;
    for (const std::u16string& w : right) {
        // Worked out before the word is appended: the word will start one space past the present
        // end. For "x cat", 5 characters with the midpoint at 2, that is 5 + 1 - 2 = 4, which is
        // character 6.
        const int16_t start = static_cast<int16_t>(r.conc_line.size() + 1 - r.midpoint);
        r.conc_line += u" " + w;
        r.fixed_sort_positions[static_cast<size_t>(p++ - kFirstFixedPosition)] = {
            start, static_cast<int16_t>(w.size()), 0, 0};
    }
    r.word_num = wordNum;
    r.hit_characters = 3;
    r.pExtraBase = std::make_unique<TQuindleEntryRecExtraBase>();
    return r;
}

class ConcordanceSort : public ::testing::Test {
protected:
    // The list gets the address of the settings and not a copy, so a test can change a setting
    // later and the next sort follows it.
    ConcordanceSort() : list(nullptr, 0, 0) { list.SetConcSettings(&settings); }
    void add(TQuindleEntryRec r) {
        list.Add(std::make_unique<TConcordanceEntry>(&list, std::move(r)));
    }
    // The R1 and R2 words of the lines, in list order.
    std::vector<std::u16string> order() const {
        std::vector<std::u16string> v;
        for (int32_t i = 0; i < list.Count(); ++i)
            v.push_back(list.RawWordAtSpanPosition(i, 51) + u" " +
                        list.RawWordAtSpanPosition(i, 52));
        return v;
    }
    void sortOnR1ThenR2() {
        // Kinds 6 and 7 stand for R1 and R2, and the last argument says that two levels count.
        // Sorting on the line column then uses these kinds.
        list.Set2ConcSorts(6, 7, 2);
        list.DoASort(Conc_columns::kLine, 0, list.Count() - 1);
    }

    // Declared before list, which holds its address, so it is destroyed after it.
    TConcSettingsBytes settings;
    TConcordanceList list;
};

TEST_F(ConcordanceSort, ByR1ThenR2WithAndWithoutCase) {
    // Under the list's case-keeping order, which of "Dog" and "dog" comes first.
    const bool upperFirst = list.WordComparison().Compare(u"Dog", u"dog", true) < 0;
    const std::u16string first = upperFirst ? u"Dog" : u"dog";
    const std::u16string second = upperFirst ? u"dog" : u"Dog";
    // The spelling that sorts later gets the earlier R2 word. The two dogs therefore change places
    // between the sorts: with case ignored "a" beats "b" on R2, with case kept R1 already decides.
    add(lineOf(u"x", {second, u"a"}));
    add(lineOf(u"x", {u"pear", u"b"}));
    add(lineOf(u"x", {first, u"b"}));
    add(lineOf(u"x", {u"apple", u"z"}));
    add(lineOf(u"x", {u"pear", u"a"}));

    sortOnR1ThenR2();
    // Case ignored: the two dogs tie on R1 and R2 decides.
    EXPECT_EQ(order(), (std::vector<std::u16string>{u"apple z", second + u" a", first + u" b",
                                                    u"pear a", u"pear b"}));
    // The levels still hold the kinds they were given after the sort has run.
    EXPECT_EQ(list.SortKindOfLevel(0), 6);
    EXPECT_EQ(list.SortKindOfLevel(1), 7);

    // Takes effect at the next sort, which starts from the order the first one left.
    settings.Set<uint8_t>(Conc_list_settings::kCaseSensitiveSort, 1);
    sortOnR1ThenR2();
    EXPECT_EQ(order(), (std::vector<std::u16string>{u"apple z", first + u" b", second + u" a",
                                                    u"pear a", u"pear b"}));
}

TEST_F(ConcordanceSort, OtherKindsAndDirections) {
    // The R1 words x, y and z name the lines in the results. The other values run in different
    // orders: L1 is b, c, a, the word numbers 30, 10, 20 and the byte positions, set below, 5, 9,
    // 1.
    add(lineOf(u"b", {u"x"}, 30));
    add(lineOf(u"c", {u"y"}, 10));
    add(lineOf(u"a", {u"z"}, 20));
    list.Line(0)->fData.byte_position = 5;
    list.Line(1)->fData.byte_position = 9;
    list.Line(2)->fData.byte_position = 1;
    struct Case {
        const char* name;
        int32_t kind;
        bool ascending;
        std::vector<std::u16string> expected;  // R1 words
    };
    // For example, word numbers ascending are 10, 20, 30, which gives y, z, x; byte positions
    // descending are 9, 5, 1, which gives y, x, z. The whole line starts with the left word, so it
    // sorts as L1 does.
    const Case kCases[] = {
        {"L1", 4, true, {u"z", u"x", u"y"}},
        {"L1 descending", 4, false, {u"y", u"x", u"z"}},
        {"word number", Conc_sort_kinds::kWordNumber, true, {u"y", u"z", u"x"}},
        {"byte position", Conc_sort_kinds::kBytePosition, false, {u"y", u"x", u"z"}},
        {"whole line", Conc_sort_kinds::kWholeLine, true, {u"z", u"x", u"y"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // One level counts, and -1 fills the place of the second, so the expected order rests on a
        // single kind.
        list.Set2ConcSorts(c.kind, -1, 1);
        list.SetSortAscending(0, c.ascending);
        list.DoASort(TConcordanceList::HeaderColumnFromConcSort(c.kind), 0, list.Count() - 1);
        std::vector<std::u16string> r1;
        for (int32_t i = 0; i < list.Count(); ++i) r1.push_back(list.RawWordAtSpanPosition(i, 51));
        EXPECT_EQ(r1, c.expected);
    }
}

TEST_F(ConcordanceSort, ColumnsAndKindsMapBothWays) {
    struct Case {
        int32_t column;
        int32_t kind;
    };
    const Case kCases[] = {{2, 12},  {3, 15},  {4, 18},  {5, 19},  {12, 26}, {13, 13},
                           {14, 14}, {15, 17}, {-6, 27}, {-7, 28}, {-8, 29}, {-9, 30}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.column);
        // Each pair is checked in both directions, so a change to one mapping without the other
        // fails here.
        EXPECT_EQ(list.HeaderColumnToSortNeeded(0, c.column), c.kind);
        EXPECT_EQ(TConcordanceList::HeaderColumnFromConcSort(c.kind), c.column);
    }
    EXPECT_EQ(list.HeaderColumnToSortNeeded(0, Conc_columns::kDefaultSort), 6);
    EXPECT_EQ(list.DefaultMainSortColumn(), -5);
    // Column 1 takes the settings' kind of each level.
    settings.Set<uint8_t>(Conc_list_settings::kSortKinds + 1, 3);
    // The settings keep one byte for each level, starting at kSortKinds, so level 1 reads the byte
    // after the first.
    EXPECT_EQ(list.HeaderColumnToSortNeeded(1, Conc_columns::kLine), 3);
    // Kinds 0 to 11 share the line's column, so the way back from column 1 cannot be read from the
    // column alone and needs the settings.
    for (int32_t k = 0; k <= 11; ++k) EXPECT_EQ(TConcordanceList::HeaderColumnFromConcSort(k), 1);
    // A kind past the last one with a column gives -1 and not some neighbouring column.
    EXPECT_EQ(TConcordanceList::HeaderColumnFromConcSort(31), -1);
}

TEST_F(ConcordanceSort, HighlightedCollocateCount) {
    // "the cat the the": the collocate at R1 and R2, and at L1.
    add(lineOf(u"the", {u"the", u"The", u"dog"}));
    // Case is ignored in the match: "the" at L1 and R1 and "The" at R2 make the 3 of the whole
    // span.
    list.HighlightRec.colloc_w = u"the";
    struct Case {
        const char* name;
        uint8_t span_pos;
        bool only_left, only_right;
        int32_t expected;
    };
    // The value 101 takes in the whole span, which the two flags can narrow to one side; other
    // values name a single position, so 52 looks at R2 alone. R3 holds "dog" and gives 0.
    const Case kCases[] = {
        {"whole span", 101, false, false, 3}, {"left only", 101, true, false, 1},
        {"right only", 101, false, true, 2},  {"R2", 52, false, false, 1},
        {"R3", 53, false, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        list.HighlightRec.span_pos = c.span_pos;
        list.HighlightRec.only_left = c.only_left;
        list.HighlightRec.only_right = c.only_right;
        // Cleared after the highlight changes and before the count is asked for, so that each case
        // is counted afresh.
        list.ClearHighlightCounts();
        EXPECT_EQ(list.HighlightCollocateCount(0), c.expected);
    }
}

TEST_F(ConcordanceSort, PlacesInTheTextUnits) {
    // Word 12 of a text: the 3rd word of sentence 2, which runs over words 10 to 14.
    TQuindleEntryRec r = lineOf(u"x", {u"y"}, 12);
    r.extras.Set<int32_t>(4, 2);
    r.extras.Set<int32_t>(20, 2);
    r.extras.Set<int32_t>(44, 14);
    add(std::move(r));
    add(lineOf(u"x", {u"y"}, 5));  // no statistics
    list.show_unit_places_as_percent = false;
    EXPECT_EQ(list.NumericalData(Conc_columns::kSentence, 0), 2);
    // Places count from 1: word 12 lies 2 words after the sentence's first word, 10, so it is the
    // 3rd.
    EXPECT_EQ(list.NumericalData(6, 0), 3);
    list.show_unit_places_as_percent = true;
    // The percentage is measured from the first word to the last: 12 - 10 = 2 out of 14 - 10 = 4
    // gives 50. The first word of a sentence thus stands at 0 and the last at 100.
    EXPECT_DOUBLE_EQ(list.NumericalData(6, 0), 50.0);
    // The word number is held in the line itself, so it is known without statistics; the sentence
    // columns give the missing value and not 0.
    EXPECT_EQ(list.NumericalData(Conc_columns::kWordNumber, 1), 5);
    EXPECT_EQ(list.NumericalData(Conc_columns::kSentence, 1), kMissingValue);
    EXPECT_EQ(list.NumericalData(6, 1), kMissingValue);
}

TEST_F(ConcordanceSort, SmallServices) {
    add(lineOf(u"x", {u"y"}));
    add(lineOf(u"a", {u"b"}));
    list.Line(0)->fData.filenum_1_based_original = 1;
    list.Line(0)->fData.textfile_date = 45000;
    list.Line(1)->fData.textfile_date = 45001;  // no text number
    list.Line(0)->fData.concordance_line_mean_word_rank = 12;
    EXPECT_EQ(list.TextualDateAndTime(0), 45000);
    // A date is stored for this line, but without a text number it is not used and 0 comes back.
    EXPECT_EQ(list.TextualDateAndTime(1), 0);
    // The first line was given a mean word rank and the second was not; one such line is enough
    // for the answer to be true.
    EXPECT_TRUE(list.AnyUnknownAverageWordFrequency());
    list.CopySearchWordHitsToSetColumn();
    // The set column gets the hit as it stands in the line, cut out by midpoint and hit length.
    EXPECT_EQ(list.Line(1)->GetAWordAsString(1, Conc_columns::kSet), u"cat");
    // The search ignores case and gives the first match: both lines have "cat", and row 0 is
    // returned. A word that is not found gives -1.
    EXPECT_EQ(list.Find_Word(u"CAT"), 0);
    EXPECT_EQ(list.Find_Word(u"dog"), -1);
}

}  // namespace
