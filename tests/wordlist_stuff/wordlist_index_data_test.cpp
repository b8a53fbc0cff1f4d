// TVMWordList and a text index: rows loaded from the index's types, lemmas looked up in
// it, and the number of texts of lemma heads counted from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "foundation/lists/lem_match_stop_lists.h"
#include "foundation/lists/stats_list.h"
#include "platform/runtime/dialogs.h"
#include "platform/stream/vm_stream.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_indexer.h"
#include "wordlist_testlib.h"

namespace fs = std::filesystem;

namespace {

// A holder with a stop list of its own that reports it as in use. The word list gets a pointer to
// this object, so the tests declare the holder before the list and it is destroyed after it.
class TStopListHolder : public TFakeWordlistHolder {
public:
    const TLemMatchStopRelHolder* LemMatchStopLists() const override { return &lists; }
    bool UsesStopList() const override { return true; }
    TLemMatchStopRelHolder lists;
};

class WordListIndexData : public ::testing::Test {
protected:
    // The dialogs are members of env and exist by the time this body runs. The destructor takes
    // them out again before env is destroyed, so no pointer to dead dialogs remains.
    WordListIndexData() { Vm_dialogs::SetDialogs(&env.dialogs); }
    ~WordListIndexData() override { Vm_dialogs::SetDialogs(nullptr); }

    // The path has no extension: the index puts ".tokens" and ".types" after it, and the word list
    // is given the name with ".types".
    std::u16string base() const { return fs::path(dir.File("idx")).u16string(); }

    // An index of the texts, one string of words each, saved and opened read-only.
    std::unique_ptr<TIndexHandler> indexOf(const std::vector<std::string>& texts) {
        {
            // The inner block destroys the writing handler before the files are opened again for
            // reading.
            TIndexHandler h(nullptr, nullptr, stats.get(), base(), kIndexCreate);
            EXPECT_TRUE(h.LoadedTheFiles());
            int32_t running = 0;
            for (size_t t = 0; t < texts.size(); ++t) {
                // Each text is given the number of words before it: with texts of 6 and 3 words
                // the starts are 0 and 6, and the words of the second are numbered 7 to 9.
                h.SetRunningWordsAtFileStart(running);
                std::istringstream in(texts[t]);
                std::string w;
                int32_t pos = 0;
                while (in >> w) {
                    int32_t valid = 0;
                    ++running;
                    // Text numbers start at 1, while byte positions start again at 0 for each text
                    // and go up in tens.
                    EXPECT_TRUE(h.HandleAWord(valid, w.data(), false, nullptr, 0, 0,
                                              static_cast<int32_t>(w.size()), 0,
                                              static_cast<int32_t>(t + 1), pos, running, 0, 0));
                    pos += 10;
                }
                // The mark goes on the last word added, so it has to be set before the next text
                // begins.
                h.MakeLastEntryEOT();
            }
            h.ProcessAfterWordHandling(static_cast<int32_t>(texts.size()),
                                       TMyStreamableStringlist());
        }
        auto h = std::make_unique<TIndexHandler>(nullptr, nullptr, stats.get(), base(), kIndexRead);
        EXPECT_TRUE(h->LoadedTheFiles());
        return h;
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    // Handlers get this list as a plain pointer; the fixture owns it and keeps it through the
    // whole test.
    std::unique_ptr<TVMStatsList> stats =
        std::make_unique<TVMStatsList>(nullptr, 19, kGridStatistics, nullptr,
                                       My_types::CurrentSignature(My_types_mini::current_tool_var));
};

TEST_F(WordListIndexData, RowsComeFromTheTypesWithoutStopListWords) {
    auto index = indexOf({"the cat sat on the mat", "the dog sat"});
    TStopListHolder holder;
    // The result is the number of words loaded.
    ASSERT_EQ(holder.lists.LoadFromLines(kStopListKind, {u"the", u"on"}, 0), 2);
    auto list = MakeWordList({}, &holder, kListTypeIndex);
    TWordClusterSettingsRec clusters;
    // A setting that can be recognised, to show that the list takes over the cluster settings it
    // was given.
    clusters.Set<int32_t>(0, 3);
    ASSERT_TRUE(list->LoadedIndexData(*index, clusters, 1252));
    // The rows keep the order in which the types were first met: the, cat, sat, on, mat, dog, less
    // the two stop words.
    EXPECT_EQ(Words(*list), (std::vector<std::string>{"cat", "sat", "mat", "dog"}));
    EXPECT_EQ(list->WordlistEntry(1)->data.freq, 2);
    EXPECT_EQ(list->WordlistEntry(1)->data.n_texts, 2);
    EXPECT_EQ(list->LowestFrequency(), 1);
    // "the" occurs three times but is on the stop list, so the highest frequency is the 2 of
    // "sat". The second list below keeps "the" and gets 3.
    EXPECT_EQ(list->HighestFrequency(), 2);
    EXPECT_EQ(list->fClusterSettings, clusters);

    // Without a stop list in use every type is a row.
    auto all = MakeWordList({}, nullptr, kListTypeIndex);
    ASSERT_TRUE(all->LoadedIndexData(*index, clusters, 1252));
    EXPECT_EQ(all->Count(), 6);
    EXPECT_EQ(all->HighestFrequency(), 3);
}

TEST_F(WordListIndexData, LemmaHeadsCountTheTextsOfAllTheirForms) {
    // The returned handler is dropped at once, so the index is closed on disk when the list opens
    // it by name.
    indexOf({"go home", "went away", "goes went", "stay"});
    // The values after the word are frequency, texts and dispersion. The two negative dispersions
    // show below which rows the check changes.
    auto list =
        MakeWordList({{"go", 1, 1, -0.25f}, {"goes", 1}, {"went", 2, 2}, {"stay", 1, 1, -0.5f}});
    // Joining keeps the rows in place: "go" stays row 0 as the head and "stay" is still row 3.
    ASSERT_TRUE(list->Join(0, 1));
    ASSERT_TRUE(list->Join(0, 2));
    // Switched off by hand, so that the check itself has to switch it on.
    list->StoredListInfo().SetHasDispersionData(false);
    ASSERT_TRUE(list->CheckLemmasForConsistency(base() + u".types"));
    // In the index the three forms have 1, 1 and 2 texts. Adding these up would give 4 and count
    // text 3 twice. The head's dispersion turns from -0.25 to 0.25.
    TWordlistEntry* go = list->WordlistEntry(0);
    EXPECT_EQ(go->data.n_texts, 3);  // texts 1, 2 and 3, text 3 once for two forms
    EXPECT_EQ(go->data.dispersion, 0.25f);
    TWordlistEntry* stay = list->WordlistEntry(3);
    EXPECT_EQ(stay->data.n_texts, 1);  // not a head: as it was
    EXPECT_EQ(stay->data.dispersion, -0.5f);
    EXPECT_TRUE(list->StoredListInfo().HasDispersionData());

    // The index keeps no lemma data: looking the lemmas up changes nothing.
    const std::vector<uint8_t> types = ReadWholeFile(dir.File("idx.types"));
    // This handler has no statistics list. The bytes were taken before it opened, so the
    // comparison covers the opening as well as the look-up.
    TIndexHandler index(nullptr, nullptr, nullptr, base(), kIndexRead);
    ASSERT_TRUE(index.LoadedTheFiles());
    list->CopyLemmasToIndex(index);
    EXPECT_EQ(index.GetTypes(), 6);
    EXPECT_EQ(ReadWholeFile(dir.File("idx.types")), types);
}

TEST_F(WordListIndexData, NoIndexOrAnOpenOneLeavesTheLemmasAlone) {
    auto list = MakeWordList({{"go", 1, 1}, {"goes", 1, 1}});
    ASSERT_TRUE(list->Join(0, 1));
    // With no index under this name the check answers false instead of throwing.
    EXPECT_FALSE(list->CheckLemmasForConsistency(base() + u".types"));  // none there
    EXPECT_EQ(list->WordlistEntry(0)->data.n_texts, 1);

    // Whole, this index would give the head 2 texts, as "goes" is in both. A count that stays at 1
    // therefore shows that nothing was taken from the damaged files.
    indexOf({"go goes", "goes"});
    // A damaged index: the rows stay as they are.
    fs::resize_file(dir.File("idx.tokens"), 70);
    EXPECT_FALSE(list->CheckLemmasForConsistency(base() + u".types"));
    EXPECT_EQ(list->WordlistEntry(0)->data.n_texts, 1);
}

}  // namespace
