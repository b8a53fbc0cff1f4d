// The key-words database list: building from key-word lists, lookups of texts, and the
// list and row streams of every version.
#include "prominor_stuff/kwdb_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "kwdb_testlib.h"
#include "platform/stream/vm_stream.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {
using namespace Kwdb_testlib;

// Lets a list of numbers stand inside an EXPECT macro: the preprocessor would split a bare braced
// list at its commas, but not one inside parentheses.
std::vector<int32_t> Ints(std::initializer_list<int32_t> v) { return v; }

class KWDBListTest : public ::testing::Test {
protected:
    TEnvironmentGuard env;
};

TEST_F(KWDBListTest, MinTextsDecidesWhichWordsBecomeRows) {
    // whale is in three texts, sea in two and ship in one, so each step of the minimum drops one
    // more word.
    const std::vector<std::vector<TKey>> lists = {
        {{u"whale", 4}, {u"sea", 2}}, {{u"whale", 6}, {u"ship", 1}}, {{u"whale", 1}, {u"sea", 3}}};
    struct Case {
        int32_t min_texts;
        std::vector<std::u16string> words;
    };
    for (const Case& c : {Case{3, {u"whale"}}, Case{2, {u"sea", u"whale"}}, Case{4, {}},
                          Case{0, {u"sea", u"ship", u"whale"}}}) {
        SCOPED_TRACE(c.min_texts);
        // Stored before the database of this round is made and built, so each round works with its
        // own minimum.
        SetDatabaseSettings(c.min_texts);
        TDatabase d;
        Build(d, lists);
        std::vector<std::u16string> words;
        for (int32_t i = 0; i < d.db->Count(); ++i) words.push_back(d.db->WordOfRow(i));
        // Row order follows the number of texts, so the words are sorted before they are compared.
        std::sort(words.begin(), words.end());
        // Seeds never become rows, not even with no minimum.
        EXPECT_EQ(words, c.words);
        // BaseWords keeps only the words that have rows; words below the minimum must not stay
        // behind in it.
        EXPECT_EQ(d.db->BaseWords.Count(), static_cast<int32_t>(c.words.size()));
    }
}

TEST_F(KWDBListTest, OneWordInTwoListsGathersTextsAndFrequencies) {
    SetDatabaseSettings(1);
    TDatabase d;
    // The same word twice in one list (other affixes) is one text with both frequencies.
    Build(d, {{{u"whale", 4}, {u"Ahab", 3}}, {{u"whale", 6}, {u"whale", 2, false, u"<b>"}}});
    const TKWDBEntry* whale = RowOf(*d.db, u"whale");
    ASSERT_NE(whale, nullptr);
    EXPECT_EQ(whale->data().n_files, 2);
    EXPECT_EQ(whale->data().KWDB_file_numbers_1Based, Ints({1, 2}));
    // The two forms in the second list give 6 + 2 = 8 under one text number. Frequencies run
    // parallel to the text numbers, so both lists must keep the same length.
    EXPECT_EQ(whale->data().KW_freqs_0Based, Ints({4, 8}));
    EXPECT_EQ(whale->data().overall_tokenfreq, 12);
    // A finished build leaves the rows on their texts, descending.
    EXPECT_EQ(d.db->Row(0), whale);
    EXPECT_EQ(d.db->database_total_text_files, 2);
    EXPECT_EQ(d.db->FillAListOfTextsOf_KKWDnumber(0).Text(1), u"/texts/t2\t(8)");
}

TEST_F(KWDBListTest, AListThatAddsNothingTakesNoTextNumber) {
    SetDatabaseSettings(1);
    TDatabase d;
    // The first list has only negative key words.
    d.db->BeganTheDatabase();
    std::unique_ptr<TKeyWordList> none =
        KeyWords(u"/texts/none", {{u"the", 9, true}, {u"of", 4, true}});
    // Adding nothing is not an error: the call returns true, but the list gets no number and is
    // noted in fComputeKWDBFiles.
    ASSERT_TRUE(d.db->AddToDatabase(*none, u"/texts/none"));
    std::unique_ptr<TKeyWordList> a = KeyWords(u"/texts/a", {{u"whale", 5}});
    ASSERT_TRUE(d.db->AddToDatabase(*a, u"/texts/a"));
    // A list with no statistics row is refused.
    std::unique_ptr<TKeyWordList> noStats = KeyWords(u"/texts/x", {{u"sea", 1}});
    noStats->fKWStats->Clear();
    EXPECT_FALSE(d.db->AddToDatabase(*noStats, u"/texts/x"));
    ASSERT_TRUE(d.db->FinishedTheDatabase(d.db->database_total_text_files));

    // Only /texts/a counts, and it gets number 1 although it was the second list offered.
    EXPECT_EQ(d.db->database_total_text_files, 1);
    ASSERT_EQ(d.stats->Count(), 1);
    EXPECT_EQ(d.stats->Entry(0)->FullName(), u"/texts/a");
    EXPECT_EQ(d.db->KWDBData(0).KWDB_file_numbers_1Based, Ints({1}));
    // The refused list is not noted here; only the one that was accepted and gave no words is,
    // with -1 as its object.
    ASSERT_EQ(d.db->fComputeKWDBFiles.Count(), 1);
    EXPECT_EQ(d.db->fComputeKWDBFiles.Text(0), u"/texts/none");
    EXPECT_EQ(d.db->fComputeKWDBFiles.Object(0), -1);
}

TEST_F(KWDBListTest, JoinedFormsAreNotAdded) {
    SetDatabaseSettings(1);
    TDatabase d;
    d.db->BeganTheDatabase();
    std::unique_ptr<TKeyWordList> kw = KeyWords(u"/texts/a", {{u"whale", 5}, {u"whales", 2}});
    // whales is joined to whale before the list is added. Its row is still in the key-word list,
    // so the database has to pass over it.
    kw->Get(0)->JoinFrom(kw->Get(1));
    ASSERT_TRUE(d.db->AddToDatabase(*kw, u"/texts/a"));
    ASSERT_TRUE(d.db->FinishedTheDatabase(1));
    ASSERT_EQ(d.db->Count(), 1);
    EXPECT_EQ(d.db->WordOfRow(0), u"whale");
}

TEST_F(KWDBListTest, An8BitListIsConvertedToUTF16) {
    SetDatabaseSettings(1);
    TDatabase d;
    int32_t converted = 0;
    d.db->converted_lists_counter = &converted;
    d.db->BeganTheDatabase();
    // Greek in code page 1253: 0xE1 0xEB 0xF6 0xE1 is "alfa".
    std::unique_ptr<TKeyWordList> greek = KeyWords(u"/texts/g", {{u"\u00E1\u00EB\u00F6\u00E1", 3}});
    // Each character of the word above holds one byte of 8-bit text. The locale 1032 is Greek and
    // decides the code page used to convert those bytes, so it must be set before the list is
    // added.
    greek->SetLCID(1032);
    greek->SetUnicode(false);
    ASSERT_TRUE(d.db->AddToDatabase(*greek, u"/texts/g"));
    std::unique_ptr<TKeyWordList> utf16 = KeyWords(u"/texts/u", {{u"\u03B1\u03BB\u03C6\u03B1", 2}});
    ASSERT_TRUE(d.db->AddToDatabase(*utf16, u"/texts/u"));
    ASSERT_TRUE(d.db->FinishedTheDatabase(2));
    // Only the 8-bit list is counted as converted; the UTF-16 one goes in as it is.
    EXPECT_EQ(converted, 1);
    // Conversion has to come before words are compared, or the same word would make two rows of
    // one text each instead of one row of two.
    ASSERT_EQ(d.db->Count(), 1);
    EXPECT_EQ(d.db->WordOfRow(0), u"\u03B1\u03BB\u03C6\u03B1");
    EXPECT_EQ(d.db->KWDBData(0).n_files, 2);
}

TEST_F(KWDBListTest, AnEditedWordChangesBaseWords) {
    SetDatabaseSettings(1);
    TDatabase d;
    Build(d, {{{u"whale", 4}, {u"sea", 1}}});
    // RowOfBaseWord goes from a word's number in BaseWords to its row. Rows hold that number
    // rather than the text, so an edit has to reach BaseWords.
    const int32_t row = d.db->RowOfBaseWord(d.db->BaseWords.IndexOf(u"sea"));
    ASSERT_GE(row, 0);
    d.db->Row(row)->SetAWordAsString(row, TKWDBList::kColWord, u"ocean");
    EXPECT_EQ(d.db->WordOfRow(row), u"ocean");
    // The old spelling is replaced, not kept beside the new one; a lookup of it gives -1.
    EXPECT_EQ(d.db->BaseWords.IndexOf(u"sea"), -1);
    EXPECT_EQ(d.db->RowOfBaseWord(d.db->BaseWords.IndexOf(u"ocean")), row);
    EXPECT_TRUE(d.db->IsChanged());
}

TEST_F(KWDBListTest, TextNumbersSurviveAResortOfTheStatistics) {
    SetDatabaseSettings(1);
    TDatabase d;
    Build(d, {{{u"sea", 1}}, {{u"whale", 2}}, {{u"ship", 3}}});
    // Reverses the statistics rows, so that text 3 stands in row 0 and a text number no longer
    // equals its row plus 1.
    d.stats->DoASimpleSort(1);  // the file-names window sorted on the name, say descending
    d.stats->SetSortAscending(0, false);
    d.stats->DoASort(1, 0, d.stats->Count() - 1);
    ASSERT_EQ(d.stats->Entry(0)->FullName(), u"/texts/t3");
    const TKWDBEntry* ship = RowOf(*d.db, u"ship");
    ASSERT_NE(ship, nullptr);
    // The row of ship still holds text number 3, which must be resolved by the number kept in the
    // statistics and not by position.
    EXPECT_EQ(d.db->FullNameOfText(ship->data().KWDB_file_numbers_1Based[0]), u"/texts/t3");
    EXPECT_EQ(d.db->FullNameOfText(1), u"/texts/t1");
    // A number past the last text gives an empty name instead of failing.
    EXPECT_EQ(d.db->FullNameOfText(4), u"");
    EXPECT_EQ(d.db->SelectedStatsFilenames(-1).Count(), 3);
}

// ---------------------------------------------------------------- streams

// A database list stream written as a list of the given version writes it.
std::vector<uint8_t> StreamOfVersion(TDatabase& d, int32_t version) {
    // The parts go out in the order the reader takes them: one byte, the settings, the rows, the
    // statistics, the timeline from version 22 on, and the words last.
    TVMMemoryStream s;
    s.WriteByte(0);
    // Must be set before the settings are written, because they come ahead of everything that
    // could supply the count.
    d.db->fSettings.total_texts = d.db->database_total_text_files;
    Kwdb_settings::Write(s, d.db->fSettings);
    d.db->SetVersionNumber(version);
    // The qualified call goes past the database's own SaveToStream, which would put the version
    // back to 22 and write all the parts.
    EXPECT_TRUE(d.db->TVMEldestSister::SaveToStream(s));
    EXPECT_TRUE(d.stats->SaveToStream(s));
    if (version >= 22) {
        EXPECT_TRUE(d.db->fKWDBTimelineList->SaveToStream(s));
    }
    d.db->BaseWords.SaveToStream(s);
    return s.Data();
}

bool ReadInto(TDatabase& d, const std::vector<uint8_t>& bytes) {
    TVMBorrowedStream s(bytes.data(), bytes.size());
    return d.db->ReadFromStream(s);
}

TEST_F(KWDBListTest, StreamsOfEveryVersionRead) {
    SetDatabaseSettings(1);
    TDatabase d;
    Build(d, {{{u"whale", 4}, {u"sea", 1}}, {{u"whale", 6}}});
    d.db->Row(0)->data().related_clusters.Add(u"white whale");
    TTimeLineSettingsRec three = d.db->fKWDBTimelineList->GetTimelineSettings();
    // The saved timeline settings carry 3, while the stored settings get 2 before reading, so the
    // value found in back tells which of the two it came from.
    three.bytes[0] = 3;
    d.db->fKWDBTimelineList->SetTimeLineSettings(three);
    struct Case {
        int32_t version;
        std::vector<int32_t> freqs;  // of whale
        int32_t clusters;
        uint8_t basis;  // of the timeline settings read (2: the fresh list's)
    };
    // Version 11 brings the clusters, 12 the frequencies and 22 the timeline. Before 12 the
    // frequencies read as zeros, one for each text, so they still match the text numbers in
    // length.
    for (const Case& c : {Case{10, {0, 0}, 0, 2}, Case{11, {0, 0}, 1, 2}, Case{12, {4, 6}, 1, 2},
                          Case{22, {4, 6}, 1, 3}}) {
        SCOPED_TRACE(c.version);
        const std::vector<uint8_t> bytes = StreamOfVersion(d, c.version);
        TKeyWordDatabaseSettingsBytes none;
        // Replaced before back is made, so that the minimum of 1 checked below comes from the
        // stream.
        Velbuf::SetProminorDatabaseSettings(none);
        TTimeLineSettingsRec tl;
        tl.bytes[0] = 2;
        Velbuf::SetTimeLineSettings(tl);
        TDatabase back;
        ASSERT_TRUE(ReadInto(back, bytes)) << back.db->LastError();
        const TKWDBEntry* whale = RowOf(*back.db, u"whale");
        ASSERT_NE(whale, nullptr);
        EXPECT_EQ(whale->data().KWDB_file_numbers_1Based, Ints({1, 2}));
        EXPECT_EQ(whale->data().KW_freqs_0Based, c.freqs);
        EXPECT_EQ(whale->data().related_clusters.Count(), c.clusters);
        // The settings written are the same for each version, so these two values must be worked
        // out from the clusters actually read.
        EXPECT_EQ(back.db->fSettings.related_clusters_total, c.clusters);
        EXPECT_EQ(back.db->fSettings.has_clumps, c.clusters > 0 ? 1 : 0);
        EXPECT_EQ(back.db->fSettings.min_texts, 1);
        EXPECT_EQ(back.db->database_total_text_files, 2);
        EXPECT_EQ(back.db->fKWDBTimelineList->GetTimelineSettings().bytes[0], c.basis);
        EXPECT_EQ(back.stats->Count(), 2);
    }
}

TEST_F(KWDBListTest, SaveWritesVersion22AndReadsBackEqual) {
    SetDatabaseSettings(1);
    TDatabase d;
    Build(d, {{{u"whale", 4}, {u"sea", 1}}, {{u"whale", 6}, {u"Ahab", 2}}});
    ClearAssociates(d);
    TKWDBAssociate_rec a;
    // Points at the word of row 1 by its number in BaseWords; the associate's own row shows that
    // word once read back.
    a.parent_base_word_entry_number = d.db->KWDBData(1).base_word_entry_number;
    a.n_text_files = 1;
    a.association_strength = 2.5f;
    a.linked_file_numbers = {2};
    // The entry is given the list it belongs to, and the list takes ownership of it.
    TKWDBAssociateList& assoc = *d.db->Row(0)->Associates();
    assoc.Add(std::make_unique<TKWDBAssociateEntry>(&assoc, a));
    // An older version number must not survive a save: the full current form is written, and the
    // number has to say so.
    d.db->SetVersionNumber(11);

    TVMMemoryStream s;
    ASSERT_TRUE(d.db->SaveToStream(s)) << d.db->LastError();
    EXPECT_EQ(d.db->GetVersionNumber(), 22);
    TDatabase back;
    ASSERT_TRUE(ReadInto(back, s.Data())) << back.db->LastError();
    ASSERT_EQ(back.db->Count(), d.db->Count());
    for (int32_t i = 0; i < d.db->Count(); ++i) {
        EXPECT_EQ(back.db->WordOfRow(i), d.db->WordOfRow(i));
        EXPECT_EQ(back.db->KWDBData(i).KWDB_file_numbers_1Based,
                  d.db->KWDBData(i).KWDB_file_numbers_1Based);
        EXPECT_EQ(back.db->KWDBData(i).KW_freqs_0Based, d.db->KWDBData(i).KW_freqs_0Based);
    }
    ASSERT_EQ(back.db->Row(0)->Associates()->Count(), 1);
    EXPECT_EQ(back.db->Row(0)->Associates()->AssociateData(0), a);
    EXPECT_EQ(back.db->Row(0)->Associates()->Row(0)->MainWordOnly(), d.db->WordOfRow(1));
    EXPECT_EQ(back.stats->Entry(1)->FullName(), u"/texts/t2");
    TVMMemoryStream again;
    ASSERT_TRUE(back.db->SaveToStream(again));
    // Byte equality covers what the checks above do not compare one by one: a field lost, changed
    // or reordered in reading would show here.
    EXPECT_EQ(again.Data(), s.Data());
}

// A stream that takes only so many bytes.
class TShortStream : public TVMMemoryStream {
public:
    explicit TShortStream(size_t limit) : fLimit(limit) {}
    void WriteBytes(const void* buf, size_t n) override {
        // Tested before anything is written, so a refused write leaves no partial bytes. A write
        // that ends exactly at the limit still passes.
        if (Size() + static_cast<int64_t>(n) > static_cast<int64_t>(fLimit))
            throw EStreamError("memory: no space");
        TVMMemoryStream::WriteBytes(buf, n);
    }

private:
    size_t fLimit;
};

TEST_F(KWDBListTest, ASaveThatCannotWriteEveryPartFails) {
    SetDatabaseSettings(1);
    TDatabase d;
    Build(d, {{{u"whale", 4}}, {{u"whale", 6}}});
    TVMMemoryStream full;
    // A complete save comes first, to learn the size from which the limits are taken.
    ASSERT_TRUE(d.db->SaveToStream(full));
    // Short by the last byte (the words come last), and short at the start.
    for (size_t limit : {full.Data().size() - 1, size_t{0}, size_t{40}}) {
        SCOPED_TRACE(limit);
        TShortStream s(limit);
        // The stream's exception must not leave SaveToStream; it becomes a false result with a
        // message in LastError.
        EXPECT_FALSE(d.db->SaveToStream(s));
        EXPECT_FALSE(d.db->LastError().empty());
    }
}

TEST_F(KWDBListTest, DamagedStreamsFailCleanly) {
    SetDatabaseSettings(1);
    TDatabase d;
    Build(d, {{{u"whale", 4}, {u"sea", 1}}, {{u"whale", 6}}});
    TVMMemoryStream s;
    ASSERT_TRUE(d.db->SaveToStream(s));
    const std::vector<uint8_t> good = s.Data();
    // Truncated at every length.
    ForEachTruncation(good, [&](const std::vector<uint8_t>& cut) {
        // A fresh database for each cut, so nothing read from one length can help the next.
        TDatabase back;
        EXPECT_FALSE(ReadInto(back, cut));
    });
    // Numbers that name no text or no word.
    struct Case {
        const char* name;
        void (*spoil)(TKWDBList&);
    };
    // With two texts and two words, the valid text numbers are 1 and 2 and the valid word numbers
    // 0 and 1; 3, 2 and 7 fall outside. Row 0 is whale, the word in both texts, which the swap
    // needs.
    const Case cases[] = {
        {"text number past the texts",
         [](TKWDBList& db) { db.Row(0)->data().KWDB_file_numbers_1Based.back() = 3; }},
        {"text numbers not ascending",
         [](TKWDBList& db) {
             TKWDB_entry_rec& r = db.Row(0)->data();
             std::swap(r.KWDB_file_numbers_1Based[0], r.KWDB_file_numbers_1Based[1]);
         }},
        {"word number past the words",
         [](TKWDBList& db) { db.Row(1)->data().base_word_entry_number = 2; }},
        {"associate of no word",
         [](TKWDBList& db) {
             TKWDBAssociateList& a = *db.Row(0)->Associates();
             TKWDBAssociate_rec r;
             r.parent_base_word_entry_number = 7;
             a.Add(std::make_unique<TKWDBAssociateEntry>(&a, r));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDatabase spoilt;
        // Each case starts again from the good bytes, so only one fault is present at a time.
        ASSERT_TRUE(ReadInto(spoilt, good));
        c.spoil(*spoilt.db);
        TVMMemoryStream bad;
        // Saving does not check these numbers, so the reader is the one that has to refuse them.
        ASSERT_TRUE(spoilt.db->SaveToStream(bad));
        TDatabase back;
        EXPECT_FALSE(ReadInto(back, bad.Data()));
        EXPECT_FALSE(back.db->LastError().empty());
    }
}

TEST_F(KWDBListTest, TextsOfAnOlderFileAreNumberedByTheirRows) {
    SetDatabaseSettings(1);
    TDatabase d;
    Build(d, {{{u"whale", 4}}, {{u"sea", 6}}});
    // As an older file holds them: the rows carry the word-list maker's numbers.
    d.stats->Entry(0)->fdata.text_number = 0;
    d.stats->Entry(1)->fdata.text_number = 0;
    TVMMemoryStream s;
    // Both rows go out with text number 0, leaving the reader only their order to number them by.
    ASSERT_TRUE(d.db->SaveToStream(s));
    TDatabase back;
    ASSERT_TRUE(ReadInto(back, s.Data()));
    // Row 1 becomes text 2, the number sea's row holds, so its name can be found again.
    EXPECT_EQ(back.stats->Entry(1)->fdata.text_number, 2);
    EXPECT_EQ(back.db->FullNameOfText(RowOf(*back.db, u"sea")->data().KWDB_file_numbers_1Based[0]),
              u"/texts/t2");
}

TEST_F(KWDBListTest, GridShowsTextsFrequenciesAndShares) {
    SetDatabaseSettings(1);
    TDatabase d;
    Build(d, {{{u"whale", 4}}, {{u"whale", 6}, {u"sea", 1}}, {{u"ship", 1}}, {{u"ship", 2}}});
    const int32_t row = d.db->RowOfBaseWord(RowOf(*d.db, u"whale")->data().base_word_entry_number);
    EXPECT_EQ(d.db->NumericalData(TKWDBList::kColTexts, row), 2);
    // A percentage of the texts: whale is in 2 of 4, so 50.
    EXPECT_EQ(d.db->NumericalData(TKWDBList::kColTextsShare, row), 50);
    EXPECT_EQ(d.db->NumericalData(TKWDBList::kColFreq, row), 10);
    EXPECT_EQ(d.db->Row(row)->GetAWordAsString(row, TKWDBList::kColWord), u"whale");
    d.db->Row(row)->data().related_clusters.Add(u"White whale");
    d.db->Row(row)->data().related_clusters.Add(u"whale ship");
    // Set by hand because the clusters were put straight into the row.
    d.db->fSettings.has_clumps = 1;
    // The clusters are shown in lower case and in alphabetical order, with a middle dot between
    // them.
    EXPECT_EQ(d.db->ClumpsText(row), u"whale ship\u00B7white whale");
    // Sorted on the frequency, ascending, then on the word.
    d.db->Set1Sort(0, TKWDBList::kColFreq, false);
    d.db->SetSortAscending(0, true);
    // Totals are 1 for sea, 3 for ship (1 + 2) and 10 for whale, so ascending order ends with
    // whale.
    d.db->DoASort(TKWDBList::kColFreq, 0, d.db->Count() - 1);
    EXPECT_EQ(d.db->WordOfRow(0), u"sea");
    EXPECT_EQ(d.db->WordOfRow(2), u"whale");
    d.db->SetSortAlphAscending();
    d.db->DoASort(TKWDBList::kColWord, 0, d.db->Count() - 1);
    EXPECT_EQ(d.db->WordOfRow(0), u"sea");
    EXPECT_EQ(d.db->WordOfRow(2), u"whale");
    const TVMStringList details = d.db->DetailsOfCurrentSettings();
    ASSERT_GE(details.Count(), 8);
    // Procedure 4 of SetDatabaseSettings. The line is counted from the end, so lines added at the
    // front do not move it.
    EXPECT_EQ(details.Text(details.Count() - 4), u"associate procedure: log likelihood");
}

}  // namespace
