// The word list's rows, frequency order, finds, sort kinds and grid cells.
#include <gtest/gtest.h>

#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "support/scratch.h"
#include "wordlist_testlib.h"

namespace {
// Rows whose keys disagree: ascending frequency gives gamma delta, Beta, eta, alpha (1, 5, 7, 9),
// while the number of texts gives alpha, Beta, gamma delta, eta (1, 2, 3, 5). Changing a figure
// here changes the orders expected in the sort tests below.
const std::vector<TRow> kSortRows = {{"Beta", 5, 2, 0.5f, "<b>", ""},
                                     {"alpha", 9, 1, 0.9f, "", "<z>"},
                                     {"gamma delta", 1, 3, 0.1f, "<a>", "<y>"},
                                     {"eta", 7, 5, 0.3f, "", ""}};

std::vector<std::string> bare(const TVMWordList& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.Count(); ++i)
        out.push_back(U16ToUtf8(list.WordlistEntry(i)->MainWordOnly()));
    return out;
}
}  // namespace

// The rows stay put and FreqNums lists their indices by falling frequency. Here b and d share 5
// and a and c share 3, so the later row of each pair comes first: 3 (d), 1 (b), 2 (c), 0 (a).
TEST(WordList, FrequencyOrderPutsTheHigherRowFirstOnATie) {
    auto list = MakeWordList({{"a", 3}, {"b", 5}, {"c", 3}, {"d", 5}});
    list->DoAnyFreqSorting();
    EXPECT_EQ(list->FreqNums(), (std::vector<int32_t>{3, 1, 2, 0}));
    EXPECT_TRUE(list->frequency_order_ready);
    // Place 0 of the frequency window is list row 3, whereas the alphabetical window uses the
    // list's own order and gives 0 back.
    EXPECT_EQ(list->Converted_Freq_Overall(0, TVMWordList::kFrequencyWindow), 3);
    EXPECT_EQ(list->Converted_Freq_Overall(0, TVMWordList::kAlphabeticalWindow), 0);
    EXPECT_EQ(list->ConvertedToFrequency(0, TVMWordList::kFrequencyWindow), 3);
    EXPECT_EQ(list->WordlistData(true, 1).w.Str(), u"b");
    EXPECT_EQ(list->WordlistData(false, 1).w.Str(), u"b");
    // A grid row beyond the order shows nothing.
    EXPECT_EQ(list->WordlistData(true, 9).w.Str(), u"");
    EXPECT_EQ(list->DrawgridDataRec(1, list->Converted_Freq_Overall(9, 7)).kind,
              TGridDatumKind::Empty);

    // Joined forms count with their head.
    ASSERT_TRUE(list->Join(0, 2));
    // Joining c to a gives row 0 a total of 3 + 3 = 6, more than the 5 of b or d, so it leads once
    // the order is made again.
    list->DoAnyFreqSorting();
    EXPECT_EQ(list->FreqNums().front(), 0);
}

// An order already made is kept only while it is the one the rows give now.
TEST(WordList, FrequencyOrderMadeAgainIsTheRowsOrder) {
    auto list = MakeWordList({{"a", 3}, {"b", 5}, {"c", 3}, {"d", 5}});
    list->DoAnyFreqSorting();
    list->DoAnyFreqSorting();
    EXPECT_EQ(list->FreqNums(), (std::vector<int32_t>{3, 1, 2, 0}));
    // Frequencies changed in place, the rows kept: a frequency below, then a tie.
    list->WordlistEntry(3)->data.freq = 1;
    list->DoAnyFreqSorting();
    EXPECT_EQ(list->FreqNums(), (std::vector<int32_t>{1, 2, 0, 3}));
    list->WordlistEntry(1)->data.freq = 3;
    // b now ties with a and c at 3, and by the higher-row rule the three come as 2, 1, 0.
    list->DoAnyFreqSorting();
    EXPECT_EQ(list->FreqNums(), (std::vector<int32_t>{2, 1, 0, 3}));
    // Rows moved by a sort, the frequencies kept.
    list->WordlistEntry(0)->data.freq = 8;
    list->DoAnyFreqSorting();
    EXPECT_EQ(list->FreqNums(), (std::vector<int32_t>{0, 2, 1, 3}));
    list->SetSortAlphAscending();
    // The preset is ascending, so the toggle makes this a descending word sort, which reverses the
    // rows.
    list->ToggleASortAscends(0);
    list->DoASort(list->MainWordColumn(), 0, list->Count() - 1);
    EXPECT_EQ(bare(*list), (std::vector<std::string>{"d", "c", "b", "a"}));
    // No DoAnyFreqSorting call stands before this check because DoASort makes the order anew. The
    // rows are now d 1, c 3, b 3, a 8, so the old indices 0, 2, 1, 3 would point at the wrong
    // words.
    EXPECT_EQ(list->FreqNums(), (std::vector<int32_t>{3, 2, 1, 0}));
}

TEST(WordList, FrequencyOrderFollowsTheRowCount) {
    auto list = MakeWordList({{"a", 3}, {"b", 5}});
    list->DoAnyFreqSorting();
    EXPECT_EQ(list->FreqNums(), (std::vector<int32_t>{1, 0}));
    list->AddWord(u"c", 9, 1);  // appended rows go last
    // c has the highest frequency, 9, yet stays at the end: adding a row extends the order without
    // sorting it.
    EXPECT_EQ(list->FreqNums(), (std::vector<int32_t>{1, 0, 2}));
    list->Remove(0);  // an index would now point past the rows: the order is made again
    EXPECT_EQ(list->FreqNums(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(list->Converted_Freq_Overall(0, TVMWordList::kFrequencyWindow), 1);
    list->Clear();
    EXPECT_TRUE(list->FreqNums().empty());
    list->DoAnyFreqSorting();
    EXPECT_TRUE(list->FreqNums().empty());
    // With no order to look in, the row number asked for comes back as it is.
    EXPECT_EQ(list->Converted_Freq_Overall(0, TVMWordList::kFrequencyWindow), 0);
}

TEST(WordList, FrequenciesAndTokens) {
    TFakeWordlistHolder holder;
    auto list = MakeWordList({{"go", 5}, {"went", 3}, {"goes", 2}}, &holder);
    ASSERT_TRUE(list->Join(0, 1));
    EXPECT_EQ(list->CorrectFreq(0, false), 5);
    // The flag adds the joined forms: 5 for go itself, 5 + 3 = 8 with went.
    EXPECT_EQ(list->CorrectFreq(0, true), 8);
    EXPECT_EQ(list->CorrectFreq(7, true), 0);
    // Each row counts once, 5 + 3 + 2 = 10; taking go's joined 8 as well as went's 3 would count
    // went twice.
    EXPECT_EQ(list->ComputedCurrentTokens(), 10);
    list->RecomputeTokens();
    EXPECT_EQ(holder.tokens_used, 10);
    holder.text_count = 1;
    EXPECT_TRUE(list->BasedOnOneTextFile());
}

TEST(WordList, FindsWithAndWithoutAffixes) {
    auto list =
        MakeWordList({{"dog", 1}, {"cat", 2, 1, 0, "<v>"}, {"Cat", 3, 1, 0, "<n>"}, {"ant", 4}});
    // The unsorted pass has to come first because both passes use one list and the sort is not
    // undone. The same questions must get the same answers whether the search scans or bisects.
    for (bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted (bisects)" : "unsorted (scans)");
        if (sorted) list->DoAlphabeticalAscendingSort();
        EXPECT_EQ(sorted, list->IsInWordOrder());
        const int32_t any = list->Find_Word(u"cat");
        ASSERT_GE(any, 0);
        EXPECT_EQ(list->WordlistEntry(any)->MainWordOnly().size(), 3u);
        const int32_t v = list->Find_Word(u"cat", u"<v>", u"");
        ASSERT_GE(v, 0);
        EXPECT_EQ(list->WordlistEntry(v)->data.freq, 2);
        const int32_t n = list->Find_Word(u"cat", u"<n>", u"");
        ASSERT_GE(n, 0);
        EXPECT_EQ(list->WordlistEntry(n)->data.freq, 3);
        EXPECT_LT(list->Find_Word(u"cat", u"<x>", u""), 0);
        EXPECT_LT(list->Find_Word(u"cow"), 0);
        // Now Cat matches its own spelling alone, and CAT matches neither row. The switch goes
        // back afterwards because the sorted pass expects case to be ignored.
        list->case_sensitive = true;
        EXPECT_EQ(list->WordlistEntry(list->Find_Word(u"Cat"))->data.freq, 3);
        EXPECT_LT(list->Find_Word(u"CAT"), 0);
        list->case_sensitive = false;
        // dog is the one row with og in it, so the search for part of a word must land on the same
        // row as the search for the whole word.
        EXPECT_EQ(list->Find_PosWord(u"og", false, false, true, false, 0), list->Find_Word(u"dog"));
    }
}

TEST(WordList, ComparisonWithABaseWordCanIgnoreAffixes) {
    auto list = MakeWordList({{"cat", 2, 1, 0, "<v>"}, {"cat", 3, 1, 0, "<n>"}});
    list->SetBaseWord(u"cat", u"", u"");
    EXPECT_NE(list->CompareWithBaseWord(0), 0);
    list->affix_ignore_mode = TVMWordList::kAffixesIgnored;
    EXPECT_EQ(list->CompareWithBaseWord(0), 0);
    EXPECT_EQ(list->CompareWithBaseWord(1), 0);
    list->affix_ignore_mode = TVMWordList::kSuffixesIgnored;
    // Neither row has the base word's suffix, which does not count in this mode. The prefix does
    // count, so row 1 is equal and row 0 is not.
    list->SetBaseWord(u"cat", u"<n>", u"<q>");
    EXPECT_EQ(list->CompareWithBaseWord(1), 0);
    EXPECT_NE(list->CompareWithBaseWord(0), 0);
    // A row past the end compares as 1, not as equal.
    EXPECT_EQ(list->CompareWithBaseWord(5), 1);
}

// Each case sorts a fresh list ascending by one column and checks both the sort kind chosen and
// the resulting order. For the word column the kind follows word_sort_mode, and in mode 3 the
// cluster flag turns kind 3 into 13.
TEST(WordList, EverySortKind) {
    TEnvironmentGuard env;
    struct Case {
        const char* name;
        int32_t column;
        int32_t wordSortMode;
        bool clusters;
        int32_t kind;
        std::vector<std::string> order;
    };
    // Reversed spellings order as ahpla, ate, ateb, atled ammag. Lengths with affixes are 3, 7, 8
    // and 17. Where keys tie, as for the one-word entries or the words without a capital, the
    // expected order is the one the rows were added in.
    const Case cases[] = {
        {"word", 1, 0, false, 0, {"alpha", "Beta", "eta", "gamma delta"}},
        {"capitals", 1, 1, false, 1, {"alpha", "gamma delta", "eta", "Beta"}},
        {"reversed", 1, 2, false, 2, {"alpha", "eta", "Beta", "gamma delta"}},
        {"length with affixes", 1, 3, false, 3, {"eta", "Beta", "alpha", "gamma delta"}},
        {"words in the entry", 1, 3, true, 13, {"Beta", "alpha", "eta", "gamma delta"}},
        {"prefix", 1, 4, false, 4, {"alpha", "eta", "gamma delta", "Beta"}},
        {"suffix", 1, 5, false, 5, {"Beta", "eta", "gamma delta", "alpha"}},
        {"frequency", 2, 0, false, 11, {"gamma delta", "Beta", "eta", "alpha"}},
        {"frequency share", 3, 0, false, 11, {"gamma delta", "Beta", "eta", "alpha"}},
        {"texts", 4, 0, false, 6, {"alpha", "Beta", "gamma delta", "eta"}},
        {"dispersion", 6, 0, false, 7, {"gamma delta", "eta", "Beta", "alpha"}},
        {"set", 8, 0, false, 8, {"eta", "gamma delta", "alpha", "Beta"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeWordList(kSortRows);
        list->SetACategoryString(0, 8, u"c");
        list->SetACategoryString(1, 8, u"b");
        list->SetACategoryString(2, 8, u"a");
        list->StoredListInfo().SetBasedOnClusters(c.clusters);
        list->SortSettings().word_sort_mode = c.wordSortMode;
        list->Set1Sort(0, c.column, false);
        list->SetSortLevelsAvailable(0);
        EXPECT_EQ(list->GetSortKind(0), c.kind);
        list->DoASort(c.column, 0, list->Count() - 1);
        EXPECT_EQ(bare(*list), c.order);
        // Every sort makes the frequency order afresh.
        EXPECT_EQ(list->WordlistData(true, 0).w.Str(), u"alpha");
    }
    {
        SCOPED_TRACE("descending frequency");
        auto list = MakeWordList(kSortRows);
        list->Set1Sort(0, 2, true);
        list->DoASort(2, 0, list->Count() - 1);
        EXPECT_EQ(bare(*list), (std::vector<std::string>{"alpha", "eta", "Beta", "gamma delta"}));
    }
}

TEST(WordList, SortKindsOfLemmaAndExtraColumns) {
    TEnvironmentGuard env;
    auto list =
        MakeWordList({{"be", 10}, {"is", 5}, {"was", 5}, {"go", 10}, {"went", 1}, {"run", 4}});
    TGridHeading entropy;
    entropy.true_column = 9;
    entropy.computed_kind = kColumnRelEntropy;
    TGridHeading extra;
    extra.true_column = 10;
    extra.computed_kind = kColumnFunction;
    TGridHeaderList h = list->GridHeadings();
    h.Add(entropy);
    h.Add(extra);
    list->SetGridHeadings(h);
    TLemMatchStopRelHolder lists;
    // The count is of forms, not of heads or lines: is, was and went make 3.
    ASSERT_EQ(lists.LoadFromLines(kLemmaListKind, {u"be -> is, was", u"go -> went"}, 0), 3);
    // be: 10, 5, 5 (more even); go: 10, 1. The heads hold and count their forms.
    list->CheckLemmas(lists, kLemmaOnRequest, false, true);
    ASSERT_EQ(bare(*list), (std::vector<std::string>{"be", "go", "run"}));

    EXPECT_EQ(list->HeaderColumnToSortNeeded(0, 7), TVMWordList::kSortJoinCount);
    EXPECT_EQ(list->HeaderColumnToSortNeeded(0, 9), TVMWordList::kSortRelEntropy);
    EXPECT_EQ(list->HeaderColumnToSortNeeded(0, 10), TVMWordList::kSortExtraColumn);
    EXPECT_EQ(list->SortSettings().sorted_extra_column, 10);
    // Further levels sort a Set column by category, the lemma column by joins, all
    // else by word.
    EXPECT_EQ(list->HeaderColumnToSortNeeded(1, 8), TVMWordList::kSortCategory);
    EXPECT_EQ(list->HeaderColumnToSortNeeded(1, 7), TVMWordList::kSortJoinCount);
    EXPECT_EQ(list->HeaderColumnToSortNeeded(2, 2), TVMWordList::kSortWord);

    list->Set1Sort(0, 7, false);
    list->DoASort(7, 0, list->Count() - 1);
    EXPECT_EQ(bare(*list), (std::vector<std::string>{"run", "go", "be"}));
    list->Set1Sort(0, 9, false);  // no joins (n/a) first, then the less even
    list->DoASort(9, 0, list->Count() - 1);
    EXPECT_EQ(bare(*list), (std::vector<std::string>{"run", "go", "be"}));
    // After the sort row 2 is be and row 1 is go, so this checks that 10, 5, 5 is rated more even
    // than 10, 1.
    EXPECT_GT(list->NumericalData(9, 2), list->NumericalData(9, 1));
    list->Set1Sort(0, 2, true);  // frequency with joined forms, descending
    list->DoASort(2, 0, list->Count() - 1);
    // be counts 10 + 5 + 5 = 20 and go 10 + 1 = 11; on their own both have 10, so the joined forms
    // decide.
    EXPECT_EQ(bare(*list), (std::vector<std::string>{"be", "go", "run"}));
}

TEST(WordList, DefaultSortIsAlphabeticalAscending) {
    auto list = MakeWordList(kSortRows);
    list->Set1Sort(0, 2, true);
    list->SetSortAlphAscending();
    EXPECT_EQ(list->GetSortColumn(0), TVMWordList::kColWord);
    EXPECT_TRUE(list->GetSortAscending(0));
    EXPECT_TRUE(list->SortSettings().main_sort_alphabetical);
    list->DoASort(1, 0, list->Count() - 1);
    EXPECT_EQ(bare(*list), (std::vector<std::string>{"alpha", "Beta", "eta", "gamma delta"}));
    EXPECT_TRUE(list->IsInWordOrder());
}

TEST(WordList, GridCellsOfAFewRows) {
    TEnvironmentGuard env;
    // The list keeps asking this holder for its totals, so changes made to the fields below show
    // at once. Declared before the list, the holder is also destroyed after it.
    TFakeWordlistHolder holder;
    holder.overall_tokens = 200;
    holder.text_count = 4;
    auto list = MakeWordList({{"the", 20, 2, 0.5f, "<d>", ""},
                              {"go", 10, 3, 0.25f},
                              {"went", 6, 1, 0.75f},
                              {"goes", 4, 2, 0.f}},
                             &holder);
    ASSERT_TRUE(list->Join(1, 2));
    ASSERT_TRUE(list->Join(1, 3));
    list->StoredListInfo().SetLemmatised(true);

    const TGrid_data_rec word = list->DrawgridDataRec(1, 0);
    EXPECT_EQ(word.kind, TGridDatumKind::Text);
    EXPECT_EQ(word.word, u"the");
    EXPECT_EQ(word.prefix, u"<d>");
    struct Case {
        int32_t col, row;
        double value;
    };
    // The totals are 200 running words and 4 texts: the word in row 0 has 20, so 10 percent, and
    // is in 2 texts, so 50 percent. go shows 10 + 6 + 4 = 20 with its joined forms, again 10
    // percent. Column 0 is the row number counted from 1.
    const Case numbers[] = {{0, 0, 1},  {2, 0, 20},  {3, 0, 10}, {4, 0, 2},
                            {5, 0, 50}, {6, 0, 0.5}, {2, 1, 20}, {3, 1, 10}};
    for (const Case& c : numbers) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << " row " << c.row);
        const TGrid_data_rec d = list->DrawgridDataRec(c.col, c.row);
        EXPECT_EQ(d.kind, TGridDatumKind::Number);
        EXPECT_DOUBLE_EQ(d.number, c.value);
        EXPECT_DOUBLE_EQ(list->NumericalData(c.col, c.row), c.value);
    }
    EXPECT_DOUBLE_EQ(list->NumericalData(7, 1), 20);
    EXPECT_DOUBLE_EQ(list->NumericalData(7, 0), 20);
    EXPECT_TRUE(list->DrawgridDataRec(3, 0).is_percentage);
    // The head of joined forms: texts and dispersion do not apply.
    EXPECT_EQ(list->DrawgridDataRec(4, 1).kind, TGridDatumKind::NotApplicable);
    EXPECT_EQ(list->DrawgridDataRec(6, 1).kind, TGridDatumKind::NotApplicable);
    const TGrid_data_rec lemmas = list->DrawgridDataRec(7, 1);
    EXPECT_EQ(lemmas.kind, TGridDatumKind::Text);
    EXPECT_EQ(lemmas.word, u"[1] went [2] goes");
    EXPECT_EQ(list->DrawgridDataRec(7, 0).kind, TGridDatumKind::Empty);
    EXPECT_TRUE(list->DrawgridDataRec(1, 2).joined_elsewhere);

    // Without a statistics count the share is the bare frequency; dispersion shows only
    // while the list has dispersion data.
    holder.overall_tokens = 0;
    EXPECT_DOUBLE_EQ(list->NumericalData(3, 0), 20);
    list->StoredListInfo().SetHasDispersionData(false);
    EXPECT_EQ(list->NumericalData(6, 0), kMissingValue);
    // 20 of 200 words is a tenth, or 100,000 in a million. The setting changes both the share and
    // the heading of column 3 and leaves the heading of column 2 as it was.
    Velbuf::SetDisplayWordsPerMillion(4);
    holder.overall_tokens = 200;
    EXPECT_DOUBLE_EQ(list->NumericalData(3, 0), 100000);
    EXPECT_EQ(list->CheckedPPMFormatHeading(3, {}), u"Per million");
    EXPECT_EQ(list->CheckedPPMFormatHeading(2, {}), u"Freq.");
}

// In the frequency window every cell of an entry is that entry's row, whether it is
// asked with its own row number or with the grid row that shows it.
TEST(WordList, FrequencyWindowCellsAreAllOneRows) {
    TEnvironmentGuard env;
    TFakeWordlistHolder holder;
    holder.overall_tokens = 10;
    holder.text_count = 4;
    auto list = MakeWordList({{"a", 1, 1}, {"b", 5, 4}, {"c", 4, 3}}, &holder);
    list->DoAnyFreqSorting();
    ASSERT_EQ(list->FreqNums(), (std::vector<int32_t>{1, 2, 0}));
    list->SetGridKind(TVMWordList::kFrequencyWindow);
    auto cells = [&](const TWordlistEntry* e, int32_t asked) {
        std::u16string s;
        for (int32_t col : {1, 2, 3, 5}) s += e->GetAWordAsString(asked, col) + u" ";
        return U16ToUtf8(s);
    };
    // b is list row 1 and grid row 0. Taking the asked number 1 as a grid row for some columns
    // would lead to row 2, c, with its 40 percent of the words and 75 percent of the texts in
    // place of b's 50 and 100.
    const std::string b = cells(list->WordlistEntry(1), 1);
    EXPECT_EQ(b, cells(list->WordlistEntry(list->FreqNums()[0]), 0));
    EXPECT_EQ(b.rfind("b 5 50", 0), 0u) << b;           // 5 of 10 running words
    EXPECT_NE(b.find(" 100"), std::string::npos) << b;  // in all 4 texts
}

TEST(WordList, RowTextsAndEdits) {
    auto list = MakeWordList({{"cat", 4, 2, 0.f, "<n>", "</n>"}});
    TWordlistEntry* e = list->WordlistEntry(0);
    EXPECT_EQ(e->GetAWordAsString(0, 1), u"cat");
    EXPECT_EQ(e->GetAWordAsString(0, 2), u"4");
    EXPECT_EQ(e->GetAWordAsString(0, 4), u"2");
    EXPECT_EQ(e->GetAWordPlusAffixesAsString(0, 1), u"<n>cat</n>");
    EXPECT_EQ(e->GetAPrefixAsString(1), u"<n>");
    EXPECT_EQ(e->GetAPrefixAsString(2), u"");
    // The length takes in the affixes: 3 + 3 + 4 = 10.
    EXPECT_EQ(e->MainWordLength(), 10);
    e->SetAWordAsString(0, 2, u"x7");  // no integer: unchanged
    EXPECT_EQ(e->data.freq, 4);
    e->SetAWordAsString(0, 2, u" 12 ");
    EXPECT_EQ(e->data.freq, 12);
    e->SetAWordAsString(0, 8, u"noun");
    EXPECT_EQ(e->GetAWordAsString(0, 8), u"noun");
    list->ClearModified();
    e->SetAWordAsString(0, 1, u"dog");
    EXPECT_EQ(e->data.w.Str(), u"dog");
    EXPECT_TRUE(list->IsChanged());
    e->SetAPrefixAsString(0, 1, u"");
    EXPECT_TRUE(e->data.prefixo.Empty());
    list->AddASpaceToWordNumber(0);
    // There is no row 3, so this call changes nothing; row 0 got a zero-width space, U+200B, at
    // its end.
    list->AddASpaceToWordNumber(3);
    EXPECT_EQ(e->data.w.Str(), u"dog\u200B");
    e->ZeroTheDataRec();
    EXPECT_EQ(e->data.freq, 0);
    EXPECT_TRUE(e->data.w.Empty());
}

TEST(WordList, TaggedWordsDeletedOrKept) {
    auto list = MakeWordList({{"cat", 1, 1, 0, "<n>", ""}, {"dog", 1}, {"a<b", 1}});
    // cat counts as tagged by its prefix. The lone opening bracket inside the third word makes no
    // tag, so that row is left alone.
    list->DeleteAllTaggedWords(true);
    EXPECT_TRUE(list->GetDeleted(0));
    EXPECT_FALSE(list->GetDeleted(1));
    EXPECT_FALSE(list->GetDeleted(2));
    // false turns the choice round: untagged rows are marked, and cat, marked by the first call,
    // is restored.
    list->DeleteAllTaggedWords(false);
    EXPECT_FALSE(list->GetDeleted(0));
    EXPECT_TRUE(list->GetDeleted(1));
}

TEST(WordList, CloudDataFollowTheWindow) {
    auto list = MakeWordList({{"a", 1}, {"b", 3}});
    // The frequency window hands out its data in this order, b with 3 before a with 1, and ranks
    // them from 1.
    list->DoAnyFreqSorting();
    list->SetGridKind(TVMWordList::kFrequencyWindow);
    EXPECT_EQ(list->Cumulative_distinguisher(), 2);
    const TCloudDatum first = list->GetNextCloudDatum();
    EXPECT_EQ(first.word, u"b");
    EXPECT_EQ(first.rank, 1);
    EXPECT_EQ(list->GetNextCloudDatum().word, u"a");
    const TCloudDatum past = list->GetNextCloudDatum();
    EXPECT_EQ(past.word, u"");
    EXPECT_EQ(past.rank, 0);
    // The position moves on even for the empty datum past the last row: three requests, two rows.
    EXPECT_EQ(list->cloud_position, 3);
}

TEST(WordList, EightBitRowsConvertToUnicode) {
    auto list = MakeWordList({{"x", 1}});
    list->SetUnicode(false);
    // An 8-bit list holds each byte as one unit until it converts itself.
    list->WordlistEntry(0)->data.w = std::u16string(1, u'\xE9');
    list->WordlistEntry(0)->data.prefixo = std::u16string(u"<\xE0>");
    // In code page 1251 the byte E9 is a Cyrillic letter, so widening it unit by unit would leave
    // U+00E9 where U+0439 belongs. The affixes go through the same conversion.
    list->ConvertEntriesToUnicode(1251);
    EXPECT_TRUE(list->IsTextFormatUnicode());
    EXPECT_EQ(list->WordlistEntry(0)->data.w.Str(), u"\u0439");
    EXPECT_EQ(list->WordlistEntry(0)->data.prefixo.Str(), u"<\u0430>");
    EXPECT_TRUE(list->WordlistEntry(0)->data.suffixo.Empty());

    // ASCII rows stay as they are in a code page that keeps ASCII, and are converted in
    // one that does not (EBCDIC); a row with one byte above 0x7F is converted whole.
    struct Case {
        int32_t codePage;
        std::u16string units, converted;
    };
    // In code page 37 the bytes C3 C1 E3 spell CAT, while 41 42 43, which are ABC in ASCII, stand
    // for a no-break space and two accented letters.
    const Case cases[] = {
        {1252, u"CAT", u"CAT"},
        {932, u"CAT", u"CAT"},
        {1252, u"CAF\xC9\x80", u"CAF\u00C9\u20AC"},
        {37, u"\xC3\xC1\xE3", u"CAT"},
        {37, u"ABC", u"\u00A0\u00E2\u00E4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        auto l = MakeWordList({{"x", 1}});
        l->SetUnicode(false);
        l->WordlistEntry(0)->data.w = c.units;
        l->ConvertEntriesToUnicode(c.codePage);
        EXPECT_EQ(l->WordlistEntry(0)->data.w.Str(), c.converted);
    }
}
