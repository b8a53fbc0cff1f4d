// T_WholeWordlistHolder::MakeDetailedConsistencyList: word-list files and zip entries
// into one table, the minimum number of lists, the language gate, distinct texts,
// relations and headings, and the made list through a word-list file.
#include <gtest/gtest.h>

#include "foundation/holder/holder_settings.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace HT = Holder_text_settings;

namespace {

using THolder = std::unique_ptr<T_WholeWordlistHolder>;

THolder newHolder() {
    return std::make_unique<T_WholeWordlistHolder>(nullptr, nullptr, nullptr, nullptr);
}

struct TWord {
    const char16_t* w;
    int32_t freq;
};

class WordlistHolderConsistency : public ::testing::Test {
protected:
    TScratchDir dir;
    std::u16string file(const std::string& name) const { return Utf8ToU16(dir.File(name)); }

    // A word-list file of words from the text textName in language lcid.
    std::u16string wordlistFile(const std::string& name, std::initializer_list<TWord> words,
                                const char16_t* textName, int32_t lcid = 1033) {
        // The list is built in a holder of its own that is gone on return, so a test gets at the
        // words only through the saved file.
        THolder h = newHolder();
        TVMWordList& w = *h->GetWordList(kListTypeWordlist);
        int32_t tokens = 0;
        for (const TWord& x : words) {
            w.AddWord(x.w, x.freq, 1);
            tokens += x.freq;
        }
        w.DoAnyFreqSorting();
        TOne_text_stats_rec r;
        // The name given here decides whether lists count as made from distinct texts: two lists
        // with the same textName turn consistency_distinct_texts off.
        r.filename = textName;
        r.tokens = tokens;
        r.types = static_cast<int32_t>(words.size());
        h->StatsList()->AddStats(r);
        // The total is set by hand, so it does not hang on what AddStats adds up; for cat 3 and
        // the 10 it is 13.
        h->StatsList()->Overall_stats.tokens = tokens;
        TTextSettingsRec ts = h->TextSettings();
        HT::SetLCID(ts, lcid);
        // ts is a copy, so the language reaches the holder, and with it the file, only through
        // this call.
        h->SetTextSettings(ts);
        // ASSERT_TRUE would not compile here, because it returns without a value. A failed save is
        // recorded and the path is returned all the same.
        EXPECT_TRUE(h->SaveToFile(file(name), 0, 0, 0)) << h->LastFileError();
        return file(name);
    }

    // Turns each row into the word and one frequency per list, in the order the lists were given,
    // so that a whole table compares as one vector.
    static std::vector<std::string> rows(TDetailedConsistencyList& l) {
        std::vector<std::string> v;
        for (int32_t i = 0; i < l.Count(); ++i) {
            const auto& d = l.DetailedConsistencyData(i);
            std::string s = U16ToUtf8(d.w.Str());
            for (int32_t f : d.freqs) s += " " + std::to_string(f);
            v.push_back(s);
        }
        return v;
    }
};

}  // namespace

TEST_F(WordlistHolderConsistency, TwoWordListsMakeATableWithRelationsAndHeadings) {
    const auto a = wordlistFile("alpha.lst", {{u"cat", 3}, {u"the", 10}}, u"/c/a.txt");
    const auto b = wordlistFile("beta.lst", {{u"dog", 2}, {u"the", 10}}, u"/c/b.txt");
    THolder h = newHolder();
    ASSERT_TRUE(h->MakeDetailedConsistencyList({a, b}));
    TDetailedConsistencyList& l = *h->DetailedConsistencyList();
    EXPECT_EQ(h->MainListType(), T_WholeWordlistHolder::kDetailedConsistency);
    // Rows are ordered by word, not by list, and a list without the word gives 0: cat is only in
    // alpha, dog only in beta.
    EXPECT_EQ(rows(l), (std::vector<std::string>{"cat 3 0", "dog 0 2", "the 10 10"}));
    EXPECT_EQ(l.DetailedConsistencyData(2).most_frequent_column, 0);  // a tie: the first
    EXPECT_EQ(l.DetailedConsistencyData(2).n_wlist_files, 2);
    EXPECT_TRUE(h->consistency_distinct_texts);
    ASSERT_EQ(l.Relations().Count(), 1);
    const auto& r = l.Relations().Pair(0, 1)->dcr_data;
    EXPECT_EQ(r.word_type_matches, 1);
    EXPECT_EQ(r.file1_Total, 2);
    EXPECT_EQ(U16ToUtf8(r.file1_name), "alpha.lst");
    // One shared word, with two words in each list, gives 0.5.
    EXPECT_FLOAT_EQ(r.relation, 0.5f);
    // The caption drops the extension that file1_name keeps.
    EXPECT_EQ(U16ToUtf8(l.OneGridHeading(TDetailedConsistencyList::kFirstListColumn).caption),
              "alpha");
    EXPECT_EQ(U16ToUtf8(l.OneGridHeading(TDetailedConsistencyList::kFirstListColumn + 1).caption),
              "beta");
    EXPECT_EQ(l.tokens, (std::vector<int32_t>{13, 12}));
    EXPECT_NE(U16ToUtf8(h->SuggestedFilename).find(dir.Path() + "/consistency_(2_files)_"),
              std::string::npos);

    // The made table goes through a word-list file and back.
    ASSERT_TRUE(h->SaveToFile(file("table"), 0, 0, 0)) << h->LastFileError();
    THolder read = newHolder();
    // The table was saved under a bare name; the .dcl extension comes from the main list type.
    ASSERT_TRUE(read->ReadWholeFromFile(file("table.dcl"), 0).read_ok) << read->LastFileError();
    EXPECT_EQ(rows(*read->DetailedConsistencyList()), rows(l));
    EXPECT_EQ(read->DetailedConsistencyList()->Relations().Pair(0, 1)->dcr_data.word_type_matches,
              1);
}

TEST_F(WordlistHolderConsistency, AWordBelowTheMinimumNumberOfListsIsDropped) {
    const auto a = wordlistFile("a.lst", {{u"cat", 3}, {u"the", 10}}, u"/c/a.txt");
    const auto b = wordlistFile("b.lst", {{u"the", 4}}, u"/c/b.txt");
    THolder h = newHolder();
    // The minimum has to be set before the table is made: with 2, cat (one list) goes and the
    // (both lists) stays.
    h->DetConsistSettings().Set(TDetConsistSettings::kMinLists, 2);
    ASSERT_TRUE(h->MakeDetailedConsistencyList({a, b}));
    EXPECT_EQ(rows(*h->DetailedConsistencyList()), (std::vector<std::string>{"the 10 4"}));
    // The pair still counts only the shared word.
    EXPECT_EQ(h->DetailedConsistencyList()->Relations().Pair(0, 1)->dcr_data.word_type_matches, 1);
}

TEST_F(WordlistHolderConsistency, ZipEntriesLanguagesAndRepeatedTexts) {
    const auto a = wordlistFile("a.lst", {{u"cat", 3}}, u"/c/a.txt");
    const auto b = wordlistFile("b.lst", {{u"cat", 1}}, u"/c/a.txt");  // the same text
    const auto fr = wordlistFile("fr.lst", {{u"chat", 5}}, u"/c/f.txt", 1036);
    const std::string zipPath = dir.File("lists.zip");
    {
        // The writer lives only in this block, so it is gone before the holder opens the archive.
        Vm_zip::TZipWriter z(zipPath, Vm_zip::TZipWriteMode::CreateNew);
        z.AddFile("1.lst", U16ToUtf8(b));
        z.AddBytes("2_empty.lst", {});
        z.AddFile("3.lst", U16ToUtf8(fr));
        z.Commit();
    }
    THolder h = newHolder();
    // The call succeeds although one path does not exist and the archive holds entries that cannot
    // be used; two usable lists are left.
    ASSERT_TRUE(h->MakeDetailedConsistencyList({a, Utf8ToU16(zipPath), file("missing.lst")}));
    TDetailedConsistencyList& l = *h->DetailedConsistencyList();
    EXPECT_EQ(l.WordlistCount(), 2);  // a and 1.lst; the empty entry is not counted
    EXPECT_EQ(rows(l), (std::vector<std::string>{"cat 3 1"}));
    // Only the list in another language (1036 against 1033) is reported, under its bare entry
    // name. Neither the empty entry nor the missing file is in the list.
    ASSERT_EQ(h->dud_compute_files.Count(), 1);
    EXPECT_EQ(U16ToUtf8(h->dud_compute_files.Strings(0)), "3.lst");
    EXPECT_FALSE(h->consistency_distinct_texts);
    EXPECT_FALSE(l.StoredListInfo().NTextsChecked());
}

TEST_F(WordlistHolderConsistency, NoWordListLeavesTheHolderAsItWas) {
    THolder h = newHolder();
    // The pointer is kept to show that a failed call does not put even a fresh empty list in the
    // old one's place.
    TDetailedConsistencyList* before = h->DetailedConsistencyList();
    EXPECT_FALSE(h->MakeDetailedConsistencyList({file("none.lst")}));
    EXPECT_EQ(h->DetailedConsistencyList(), before);
    EXPECT_EQ(h->MainListType(), kListTypeWordlist);
}
