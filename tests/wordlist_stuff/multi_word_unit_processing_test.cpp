// Clusters from a text index: boundaries, texts, the end of the index; phrase frames
// through the word-list holder.
#include "wordlist_stuff/multi_word_unit_processing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/lists/stats_list.h"
#include "index_testlib.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_holder.h"
#include "wordlist_stuff/wordlist_indexer.h"

namespace fs = std::filesystem;

namespace {

// Checks which runs of neighbouring words become clusters, how often each is counted, and how
// clusters sharing a pattern give phrase frames with a * in the open place. The first tests work
// on the index handler h: build sets lengths and stop level, and clusters collects what
// ComputeClusters reports through its callback. The later tests index text files on disk, reopen
// them through a word-list holder and read the resulting lists. There the settings must be changed
// after the index is opened and before ComputeClusters runs.
class Clusters : public IndexOfTexts {
protected:
    // An index of the texts; a word ending in '.' carries a sentence end.
    void build(const std::vector<std::string>& texts) {
        buildIndex(texts);
        // A fatal assertion inside buildIndex returns from that function alone, so the failure is
        // checked here before h is used.
        if (::testing::Test::HasFatalFailure()) return;
        h->IndexSettings.Set<float>(TIndexHandler::kWorkingPercent, 100.0f);
        // The smallest cluster length is stored at kClusterSettings and the largest 16 bytes
        // further on. Both are 3 here, so other lengths are left out until a test changes one of
        // them.
        h->IndexSettings.Set<int32_t>(TIndexHandler::kClusterSettings, 3);
        h->IndexSettings.Set<int32_t>(TIndexHandler::kClusterSettings + 16, 3);
        h->IndexSettings.Set<int32_t>(TIndexHandler::kMinClusterFreq, 1);
        h->IndexSettings.bytes[TIndexHandler::kRelSettings + 1] = 2;  // stop at sentences
    }
    std::map<std::string, int32_t> clusters() {
        std::map<std::string, int32_t> found;
        // The callback writes to the local map by reference, so the computation has to run before
        // this function returns.
        h->fOnClusterAddToWordlist = [&](TIndexHandler* s, const TIndexTypeRec&, double,
                                         const TNeighbourRec& r, int32_t, int32_t, int32_t,
                                         int32_t) {
            bool valid = true;
            // Assigned, not added up: r.freq is already the cluster's total, as with "a b c",
            // which occurs twice and must come out as 2.
            found[U16ToUtf8(s->TypeRecArrayToString(r.neighbours, valid))] = r.freq;
        };
        // EXPECT is used because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(h->ComputeClusters());
        return found;
    }
};

TEST_F(Clusters, BoundariesMayEndAClusterButNotLieInside) {
    // The marks sit on c at tokens 2 and 8. A cluster may reach a marked word but not go past it,
    // so the next one starts at d.
    build({"a b c. d e f a b c. d"});
    const auto f = clusters();
    EXPECT_EQ(f.at("a b c"), 2);      // ends on the marked c
    EXPECT_EQ(f.count("b c d"), 0u);  // c inside
    EXPECT_EQ(f.count("c d e"), 0u);  // c first
    EXPECT_EQ(f.at("d e f"), 1);
    // The unmarked f lets this one run on from token 4 to token 6.
    EXPECT_EQ(f.at("e f a"), 1);
    EXPECT_EQ(f.count("c d"), 0u);  // below the minimum length
}

TEST_F(Clusters, TextsAreNotCrossedAndTheEndOfTheIndexCounts) {
    build({"p q r", "s t u v"});
    // The largest length stays 3 from build, so clusters of two and of three words are both
    // expected.
    h->IndexSettings.Set<int32_t>(TIndexHandler::kClusterSettings, 2);
    h->IndexSettings.bytes[TIndexHandler::kRelSettings + 1] = 0;  // no stop level
    const auto f = clusters();
    // r closes the first text and s opens the second, so the end of a text stops a cluster even
    // with no stop level set.
    EXPECT_EQ(f.count("r s"), 0u);
    EXPECT_EQ(f.count("q r s"), 0u);
    EXPECT_EQ(f.at("u v"), 1);  // the last two tokens of the index
    EXPECT_EQ(f.at("t u v"), 1);
}

TEST_F(Clusters, BoundaryLevels) {
    struct Case {
        uint32_t marks;
        uint8_t level;
        bool boundary;
    };
    // The level chooses which mark counts: 0x10000000 is a boundary at level 1 but not at 2, and
    // 0x20000000 at 2 but not at 3. The top bit counts even at level 0, and a word without marks
    // is no boundary even at level 5.
    const Case cases[] = {{0, 5, false},           {0x80000000u, 0, true}, {0x10000000u, 1, true},
                          {0x10000000u, 2, false}, {0x20000000u, 2, true}, {0x20000000u, 3, false},
                          {0x40000000u, 4, true},  {0x40000000u, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks);
        // The 7 fills low bits beside the marks, to show that they do not affect the answer.
        EXPECT_EQ(IsClusterBoundary(c.marks | 7u, c.level), c.boundary);
    }
}

TEST_F(Clusters, PhraseFramesNeedTwoDifferentClusters) {
    TVMFileDetails files(false, nullptr, kToolProminor);
    // With length 5, the first text is a single cluster. The second holds "the cat sat on mat" and
    // "the dog sat on mat", which differ in one word.
    for (const auto& [name, body] : {std::pair<std::string, std::string>{"a.txt", "a b a b a"},
                                     {"b.txt", "the cat sat on mat and the dog sat on mat"}}) {
        WriteWholeFileAtomically(dir.File(name), body.data(), body.size());
        ASSERT_TRUE(files.ToolAddAFile(Utf8ToU16(dir.File(name))));
    }
    const std::u16string base = fs::path(dir.File("frames")).u16string();
    {
        T_WholeWordlistHolder maker(nullptr, nullptr, nullptr, nullptr);
        int32_t converted = 0;
        ASSERT_TRUE(maker.StartAnIndexHandler(base, kIndexCreate));
        ASSERT_TRUE(maker.IndexHandler()->LoadedTheFiles());
        ASSERT_TRUE(maker.MakeWordlist(files, 0, kListTypeIndex, converted));
    }
    T_WholeWordlistHolder holder(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(holder.OpenAnIndexAndLoadWords(base + u".types"));
    // Opening an index hands its settings to the settings library; the cluster choices
    // are taken from there.
    TWordlistIndexSettingsRec s;
    // The whole record is fetched, changed in a few places and handed back, so the other settings
    // keep their values.
    Velbuf::GetWordlistIndexSettings(s);
    s.Set<float>(TIndexHandler::kWorkingPercent, 100.0f);
    s.Set<int32_t>(TIndexHandler::kClusterSettings, 5);
    s.Set<int32_t>(TIndexHandler::kClusterSettings + 16, 5);
    s.Set<int32_t>(TIndexHandler::kMinClusterFreq, 1);
    Velbuf::SetWordlistIndexSettings(s);

    ASSERT_TRUE(holder.ComputeClusters())
        << holder.LastError() << " words " << holder.GetWordList(0)->Count() << " stats "
        << holder.StatsList()->Count();
    // The holder was opened on an index; after the computation its main list is the word list of
    // clusters.
    EXPECT_EQ(holder.MainListType(), kListTypeWordlist);
    TVMWordList& list = *holder.GetWordList(kListTypeWordlist);
    std::map<std::u16string, int32_t> rows;
    // Rows are keyed by their text, which the list holds in capitals, so the checks do not depend
    // on its sort order.
    for (int32_t i = 0; i < list.Count(); ++i)
        rows[list.WordlistEntry(i)->MainWordOnly()] = list.WordlistEntry(i)->data.freq;
    EXPECT_EQ(rows.at(u"THE CAT SAT ON MAT"), 1);
    // Two clusters share it.
    ASSERT_EQ(rows.count(u"THE * SAT ON MAT"), 1u);
    // The frame's frequency adds up its clusters: 1 for the cat and 1 for the dog.
    EXPECT_EQ(rows.at(u"THE * SAT ON MAT"), 2);
    // A frame may be shorter than the clusters it comes from: this one covers their first three
    // words.
    EXPECT_EQ(rows.count(u"THE * SAT"), 1u);
    // "A * A" comes from one cluster only, which it fits at two places.
    EXPECT_EQ(rows.at(u"A B A B A"), 1);
    EXPECT_EQ(rows.count(u"A * A"), 0u);
    EXPECT_EQ(rows.count(u"A * A B A"), 0u);
}

}  // namespace

namespace {

TEST_F(Clusters, PerTextListsAreSavedAsWordListFiles) {
    TVMFileDetails files(false, nullptr, kToolProminor);
    // In pairs, the first text gives "red fox" and "fox runs" twice each and "runs red" once. The
    // second gives "blue sky" and "sky falls".
    for (const auto& [name, body] :
         {std::pair<std::string, std::string>{"one.txt", "red fox runs red fox runs"},
          {"two.txt", "blue sky falls"}}) {
        WriteWholeFileAtomically(dir.File(name), body.data(), body.size());
        ASSERT_TRUE(files.ToolAddAFile(Utf8ToU16(dir.File(name))));
    }
    const std::u16string base = fs::path(dir.File("pertext")).u16string();
    {
        T_WholeWordlistHolder maker(nullptr, nullptr, nullptr, nullptr);
        int32_t converted = 0;
        ASSERT_TRUE(maker.StartAnIndexHandler(base, kIndexCreate));
        ASSERT_TRUE(maker.IndexHandler()->LoadedTheFiles());
        ASSERT_TRUE(maker.MakeWordlist(files, 0, kListTypeIndex, converted));
    }
    T_WholeWordlistHolder holder(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(holder.OpenAnIndexAndLoadWords(base + u".types"));
    TWordlistIndexSettingsRec s;
    Velbuf::GetWordlistIndexSettings(s);
    s.Set<float>(TIndexHandler::kWorkingPercent, 100.0f);
    s.Set<int32_t>(TIndexHandler::kClusterSettings, 2);
    s.Set<int32_t>(TIndexHandler::kClusterSettings + 16, 2);
    s.Set<int32_t>(TIndexHandler::kMinClusterFreq, 1);
    s.bytes[TIndexHandler::kClusterSettings + 41] = 1;  // one cluster list per text
    Velbuf::SetWordlistIndexSettings(s);
    const std::u16string out = fs::path(dir.File("out")).u16string();
    std::vector<std::u16string> saved;
    // The lists for the single texts are saved from inside the callback, while the holder has them
    // ready; saved brings the file names out.
    holder.ComputeClusters(
        [&](T_WholeWordlistHolder& h) { saved = h.SaveTempClusterWordlists(out); });
    // Must stop here on a wrong count, because saved[0] is read next.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_NE(saved[0].find(u"one clusters"), std::u16string::npos);
    T_WholeWordlistHolder read(nullptr, nullptr, nullptr, nullptr);
    // A fresh holder reads the file, so the checks below see what was written and not the lists in
    // memory.
    ASSERT_TRUE(read.ReadWholeFromFile(saved[0], 0).read_ok);
    const TVMWordList& words = *read.GetWordList(kListTypeWordlist);
    ASSERT_EQ(words.Count(), 3);  // FOX RUNS, RED FOX, RUNS RED
    // The saved list covers one text, so it carries one row of statistics.
    EXPECT_EQ(read.StatsList()->Count(), 1);
    // Index 1 is the second text, with its two pairs.
    EXPECT_EQ(holder.ClusterWordList(1)->Count(), 2);  // the lists stay the holder's
}

}  // namespace
