// Lemmas, equal words, merging, import, clusters and compounds of the word list.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_settings.h"
#include "wordlist_testlib.h"

namespace {
std::string fileText(const std::string& path) {
    const std::vector<uint8_t> b = ReadWholeFile(path);
    return std::string(b.begin(), b.end());
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
}  // namespace

TEST(WordListLemmas, LemmaPassWithFrequenciesAdjusted) {
    TEnvironmentGuard env;
    TLemMatchStopRelHolder lists;
    ASSERT_EQ(lists.LoadFromLines(kLemmaListKind, {u"go -> goes, went"}, 0), 2);
    auto list = MakeWordList({{"went", 3}, {"go", 5}, {"goes", 2}, {"run", 4}});
    list->CheckLemmas(lists, kLemmaOnRequest, false, true);
    ASSERT_EQ(Words(*list), (std::vector<std::string>{"go", "run"}));
    EXPECT_EQ(list->WordlistEntry(0)->data.freq, 10);
    EXPECT_EQ(list->FreqNums(), (std::vector<int32_t>{0, 1}));
    // A second pass finds nothing new and adds nothing again.
    list->CheckLemmas(lists, kLemmaOnRequest, false, true);
    EXPECT_EQ(list->WordlistEntry(0)->data.freq, 10);

    const TVMStringList lemmas = list->LemmaListFromThisList();
    ASSERT_EQ(lemmas.Count(), 1);
    const std::u16string line = lemmas.Text(0);
    EXPECT_TRUE(line == u"go -> goes,went" || line == u"go -> went,goes") << U16ToUtf8(line);
    TVMStringList joined;
    list->AddJoinedWordDataToStringlist(0, joined);
    EXPECT_EQ(joined.Count(), 2);
}

// go 5, goes 2, went 3 in 10 running words: after an adjusting lemma pass every
// figure read from the head counts each form once.
TEST(WordListLemmas, AnAdjustingPassCountsEachFormOnceWhereverItIsRead) {
    TEnvironmentGuard env;
    TFakeWordlistHolder holder;
    holder.overall_tokens = 10;
    TLemMatchStopRelHolder lists;
    ASSERT_EQ(lists.LoadFromLines(kLemmaListKind, {u"go -> goes, went"}, 0), 2);
    auto list = MakeWordList({{"go", 5}, {"goes", 2}, {"went", 3}, {"run", 12}}, &holder);
    holder.overall_tokens = 22;
    list->CheckLemmas(lists, kLemmaOnRequest, false, true);
    ASSERT_EQ(Words(*list), (std::vector<std::string>{"go", "run"}));
    EXPECT_EQ(list->NumericalData(TVMWordList::kColFreq, 0), 10);
    EXPECT_EQ(list->NumericalData(TVMWordList::kColLemmas, 0), 10);
    EXPECT_NEAR(list->NumericalData(TVMWordList::kColPercent, 0), 100.0 * 10 / 22, 1e-4);
    EXPECT_EQ(list->CorrectFreq(0, true), 10);
    EXPECT_EQ(list->CorrectFreq(0, false), 10);
    EXPECT_EQ(list->ComputedCurrentTokens(), 22);
    EXPECT_EQ(list->FreqNums(), (std::vector<int32_t>{1, 0}));
    // A list saved and read again holds the same figures.
    auto back = ReadBack(Saved(*list), &holder);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CorrectFreq(0, true), 10);
    // Sorting by frequency (kind 11) takes the same figure: go (10) below run (12).
    list->Set1Sort(0, TVMWordList::kColFreq, false);
    list->DoASort(TVMWordList::kColFreq, 0, list->Count() - 1);
    const bool ascending = list->WordlistEntry(0)->data.freq <= list->WordlistEntry(1)->data.freq;
    const bool goFirst = list->WordlistEntry(0)->data.w.Str() == u"go";
    EXPECT_EQ(goFirst, ascending);
}

// Un-joining after an adjusting pass, or after joins on request, gives back the rows
// and counts the list had: running words stay 14 through every cycle.
TEST(WordListLemmas, JoiningThenUnJoiningGivesBackTheListBefore) {
    TEnvironmentGuard env;
    TLemMatchStopRelHolder lists;
    ASSERT_EQ(lists.LoadFromLines(kLemmaListKind, {u"go -> goes, went"}, 0), 2);
    const std::vector<TRow> rows = {{"go", 5}, {"goes", 2}, {"went", 3}, {"run", 4}};
    auto sortedRows = [](TVMWordList& l) {
        std::map<std::string, int32_t> m;
        for (int32_t i = 0; i < l.Count(); ++i)
            m[U16ToUtf8(l.WordlistEntry(i)->data.w.Str())] = l.WordlistEntry(i)->data.freq;
        return m;
    };
    auto list = MakeWordList(rows);
    const auto before = sortedRows(*list);
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        list->CheckLemmas(lists, kLemmaOnRequest, false,
                          cycle != 1);  // adjusting, on request, adjusting
        list->UnJoinAll();
        EXPECT_EQ(list->ComputedCurrentTokens(), 14);
        EXPECT_EQ(sortedRows(*list), before);
        list->DoAlphabeticalAscendingSort();
    }
    // A head holding forms joined under another head takes their counts along.
    list->CheckLemmas(lists, kLemmaOnRequest, false, true);
    list->DoAlphabeticalAscendingSort();
    ASSERT_TRUE(list->Join(1, 0));  // go (holding goes and went) under run
    EXPECT_EQ(list->CorrectFreq(1, true), 14);
    list->UnJoinAll();
    list->UnJoinAll();
    EXPECT_EQ(sortedRows(*list), before);
}

// A moving head whose form this list has already: the form's count goes to that row
// and leaves the head, so the total stays the sum of both lists.
TEST(WordListLemmas, AMergedHeadsFormThatExistsHereIsCountedOnce) {
    TEnvironmentGuard env;
    TLemMatchStopRelHolder lists;
    ASSERT_EQ(lists.LoadFromLines(kLemmaListKind, {u"go -> went"}, 0), 1);
    auto mine = MakeWordList({{"went", 4}, {"cat", 1}});
    auto other = MakeWordList({{"go", 5}, {"went", 3}});
    other->CheckLemmas(lists, kLemmaOnRequest, false, true);  // go 8 holding went 3
    ASSERT_TRUE(mine->MergeWith(*other));
    EXPECT_EQ(Words(*mine), (std::vector<std::string>{"cat", "go", "went"}));
    EXPECT_EQ(mine->WordlistEntry(1)->data.freq, 5);
    EXPECT_EQ(mine->WordlistEntry(2)->data.freq, 7);
    EXPECT_EQ(mine->ComputedCurrentTokens(), 13);
}

TEST(WordListLemmas, EqualNeighboursAndTheirMerge) {
    auto list = MakeWordList({{"The", 3}, {"the", 7}, {"dog", 1}, {"Dog", 1}});
    list->DoAlphabeticalAscendingSort();
    const auto pairs = list->CheckForEqualStrings();
    ASSERT_EQ(pairs.size(), 2u);
    for (const auto& p : pairs) {
        const TWordlistEntry* first = list->WordlistEntry(p.first_row);
        const TWordlistEntry* second = list->WordlistEntry(p.second_row);
        EXPECT_LE(first->data.freq, second->data.freq);
        if (first->data.freq == second->data.freq) {
            EXPECT_LT(p.first_row, p.second_row);
        }
    }
    const auto& the = pairs[1];
    EXPECT_EQ(list->WordlistEntry(the.first_row)->data.freq, 3);
    list->ClearModified();
    list->MergeEqualWords(the);
    EXPECT_TRUE(list->GetDeleted(the.first_row));
    EXPECT_EQ(list->WordlistEntry(the.second_row)->data.freq, 10);
    EXPECT_TRUE(list->IsChanged());
}

TEST(WordListLemmas, MergeAddsCountsAndMovesNewRows) {
    TEnvironmentGuard env;
    auto mine = MakeWordList({{"cat", 2, 1}, {"go", 5, 1}, {"dog", 1, 1}});
    ASSERT_TRUE(mine->Join(1, 2));  // dog under go, a row still
    auto other = MakeWordList(
        {{"cat", 3, 2}, {"emu", 4, 1}, {"go", 1, 1}, {"dog", 6, 1}, {"fox", 1, 1}, {"went", 2, 1}});
    ASSERT_TRUE(other->Join(2, 3));  // dog under go: adds to mine's dog form
    ASSERT_TRUE(other->Join(2, 5));  // went under go: a new form of mine's go
    ASSERT_TRUE(other->Join(1, 4));  // fox under emu, which mine lacks: emu moves with it

    const int64_t total = mine->ComputedCurrentTokens() + other->ComputedCurrentTokens();
    ASSERT_TRUE(mine->MergeWith(*other));
    // fox, a form of the moving emu that mine lacks, moves as a new row joined under it.
    EXPECT_EQ(Words(*mine), (std::vector<std::string>{"cat", "dog", "emu", "fox", "go"}));
    const TWordlistEntry* cat = mine->WordlistEntry(0);
    EXPECT_EQ(cat->data.freq, 5);
    EXPECT_EQ(cat->data.n_texts, 3);
    EXPECT_EQ(mine->WordlistEntry(1)->data.freq, 7);
    EXPECT_EQ(mine->CorrectFreq(4, true), 6 + 7 + 2);
    EXPECT_EQ(mine->GetJoinCount(4), 2);
    EXPECT_EQ(mine->CorrectFreq(2, true), 5);
    EXPECT_EQ(mine->CorrectFreq(2, false), 4);
    EXPECT_TRUE(mine->GetJoinedElsewhere(3));
    EXPECT_EQ(mine->ComputedCurrentTokens(), total);  // every count once
    EXPECT_TRUE(mine->IsInWordOrder());
    // What moved left the other list; the rows found stay there.
    EXPECT_EQ(Words(*other), (std::vector<std::string>{"cat", "go"}));

    auto index = MakeWordList({{"x", 1}}, nullptr, kListTypeIndex);
    EXPECT_FALSE(mine->MergeWith(*index));
    EXPECT_FALSE(mine->MergeWith(*mine));
}

TEST(WordListLemmas, ImportFromAStringList) {
    TEnvironmentGuard env;
    TFakeWordlistHolder holder;
    holder.settings.Set<int16_t>(Wordlist_settings::kMinWordLength, 2);
    holder.settings.Set<int16_t>(Wordlist_settings::kMaxWordLength, 5);
    auto list = MakeWordList({{"old", 1}}, &holder);
    TVMStringList words;
    words.Add(u"zebra", 4);
    words.Add(u"a", 9);  // too short
    words.Add(u"elephants", 2);
    words.Add(u"ox", 6);
    EXPECT_EQ(list->ImportDataFromStringList(words, 0), 12);
    EXPECT_EQ(Words(*list), (std::vector<std::string>{"elep+", "ox", "zebra"}));
    EXPECT_EQ(list->WordlistEntry(0)->data.n_texts, 0);
    EXPECT_EQ(holder.imported.types, 3);
    EXPECT_EQ(holder.imported.tokens, 12);
    EXPECT_EQ(holder.imported.words_by_length[5], 6);
    EXPECT_EQ(holder.imported.words_by_length[2], 6);
    EXPECT_FLOAT_EQ(holder.imported.mean_word_length, (5 * 4 + 5 * 2 + 2 * 6) / 12.0f);
    EXPECT_EQ(holder.imported.file_name, u"imported");
    EXPECT_EQ(holder.notes.size(), 1u);
    EXPECT_EQ(list->ImportDataFromStringList(words, 100), 100);
    // A larger predefined total leaves the mean length the frequencies weigh.
    EXPECT_FLOAT_EQ(holder.imported.mean_word_length, (5 * 4 + 5 * 2 + 2 * 6) / 12.0f);
}

TEST(WordListLemmas, ClustersJoinTheirParts) {
    auto toLarge = MakeWordList({{"of the", 5}, {"the", 9}, {"end of the", 2}, {"cat", 1}});
    toLarge->JoinClusters(true);
    EXPECT_TRUE(toLarge->GetJoinedElsewhere(1));  // "the " is in "of the "
    EXPECT_TRUE(toLarge->GetJoinedElsewhere(0));
    EXPECT_FALSE(toLarge->GetJoinedElsewhere(3));
    EXPECT_EQ(toLarge->GetJoinCount(2), 2);

    auto toSmall = MakeWordList({{"of the", 5}, {"the", 9}, {"cat", 1}});
    toSmall->JoinClusters(false);
    EXPECT_TRUE(toSmall->GetJoinedElsewhere(0));
    EXPECT_EQ(toSmall->GetJoinCount(1), 1);

    // Only whole words: "ab" is not in "cab d", "the" not in "bathe in", "in" is.
    auto parts = MakeWordList({{"cab d", 2}, {"ab", 3}, {"bathe in", 4}, {"the", 5}, {"in", 6}});
    parts->JoinClusters(true);
    EXPECT_FALSE(parts->GetJoinedElsewhere(1));
    EXPECT_FALSE(parts->GetJoinedElsewhere(3));
    EXPECT_TRUE(parts->GetJoinedElsewhere(4));
    EXPECT_EQ(parts->GetJoinCount(2), 1);
}

TEST(WordListLemmas, CompoundsAsText) {
    TEnvironmentGuard env;
    TScratchDir dir;
    auto list = MakeWordList({{"football", 4},
                              {"foot", 9},
                              {"ball", 6},
                              {"balls", 1},
                              {"footballs", 3},
                              {"foo", 5},
                              {"tball", 5},
                              {"don't", 3},
                              {"do", 3},
                              {"n't", 3}});
    writeFile(dir.File("suffixes.txt"), "; leave these out\n\nxyz\n");
    const std::string out = dir.File("compounds.txt");
    ASSERT_TRUE(list->ExportedCompounds(out, dir.File("none.txt"), dir.File("suffixes.txt"), 2, 3));
    const std::string text = fileText(out);
    EXPECT_NE(text.find("COMPOUNDS"), std::string::npos);
    EXPECT_NE(text.find("football\t{foo,tball}\t{foot,ball}\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("footballs\t"), std::string::npos);  // "balls" is too rare
    EXPECT_EQ(text.find("don't"), std::string::npos);
    EXPECT_NE(text.find(std::string(60, '*')), std::string::npos);
    EXPECT_NE(text.find("suffix list: 1 entries"), std::string::npos);

    writeFile(dir.File("prefixes.txt"), "foo\n");
    ASSERT_TRUE(list->ExportedCompounds(out, dir.File("prefixes.txt"), "", 2, 3));
    EXPECT_NE(fileText(out).find("football\t{foot,ball}\n"), std::string::npos);

    ASSERT_TRUE(list->ExportedCompounds(dir.File("compounds.xlsx"), "", "", 2, 3));
    EXPECT_GT(ReadWholeFile(dir.File("compounds.xlsx")).size(), 0u);
    TVMWordList empty(nullptr, nullptr, 7, kListTypeWordlist);
    EXPECT_FALSE(empty.ExportedCompounds(out, "", "", 2, 3));
}

TEST(WordListLemmas, SettingsDescription) {
    TEnvironmentGuard env;
    TFakeWordlistHolder holder;
    holder.settings.Set<int32_t>(Wordlist_settings::kMinFrequency, 2);
    holder.settings.Set<uint8_t>(Wordlist_settings::kCaseSensitive, 1);
    auto list = MakeWordList({}, &holder);
    const TVMStringList lines = list->DetailsOfCurrentSettings();
    ASSERT_EQ(lines.Count(), 7);
    EXPECT_EQ(lines.Text(0), u"Minimum frequency: 2");
    EXPECT_EQ(lines.Text(6), u"Case sensitive: True");
}

TEST(WordListLemmas, StopListCountsRemovedTokensByLength) {
    TEnvironmentGuard env;
    TLemMatchStopRelHolder lists;
    ASSERT_GT(lists.LoadFromLines(kStopListKind, {u"the", u"of", u"*ing"}, 0), 0);
    auto list = MakeWordList({{"the", 9}, {"of", 4}, {"sing", 2}, {"cat", 1}, {"running", 3}});
    list->CheckStops(lists, false);
    EXPECT_EQ(Words(*list), (std::vector<std::string>{"cat"}));
    EXPECT_EQ(list->stoplist_word_lengths[3], 9);
    EXPECT_EQ(list->stoplist_word_lengths[2], 4);
    EXPECT_EQ(list->stoplist_word_lengths[4], 2);
    EXPECT_EQ(list->stoplist_word_lengths[7], 3);
    EXPECT_EQ(list->FreqNums(), std::vector<int32_t>{0});
}
