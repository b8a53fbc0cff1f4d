// Associates of database rows and the stored bytes of the database's own records.
#include "prominor_stuff/kwdb_associates.h"

#include <gtest/gtest.h>

#include <vector>

#include "kwdb_testlib.h"
#include "platform/stream/vm_stream.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {
using namespace Kwdb_testlib;

// Each test starts from war in three texts, peace in the first and crimes in the second, with the
// associates emptied. The tests add their own by hand, and these need not agree with the database:
// peace can be given texts 1 and 2 although it is a key word in one.
class KWDBAssociatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDatabaseSettings(1);
        Build(d, {{{u"war", 4}, {u"peace", 1}}, {{u"war", 6}, {u"crimes", 2}}, {{u"war", 1}}});
        ClearAssociates(d);
    }
    // Row r of the database gets an associate: word w, k shared texts, strength.
    void AddAssociate(int32_t r, const std::u16string& w, int32_t k, float strength,
                      std::vector<int32_t> texts) {
        // The associate refers to its word by base_word_entry_number, so w must have a row. The
        // values of k and texts are stored as given, and nothing here makes them agree.
        TKWDBAssociate_rec a;
        a.parent_base_word_entry_number = RowOf(*d.db, w)->data().base_word_entry_number;
        a.n_text_files = k;
        a.association_strength = strength;
        a.linked_file_numbers = std::move(texts);
        TKWDBAssociateList& l = *d.db->Row(r)->Associates();
        l.Add(std::make_unique<TKWDBAssociateEntry>(&l, a));
    }
    TEnvironmentGuard env;
    TDatabase d;
};

TEST_F(KWDBAssociatesTest, WorthShowingAtExactlyTheMinimums) {
    // Settings: at least 2 shared texts and a strength of 1.5.
    AddAssociate(0, u"peace", 2, 1.5f, {1, 2});
    AddAssociate(0, u"crimes", 1, 9.0f, {2});
    AddAssociate(0, u"peace", 3, 1.49f, {1, 2, 3});
    TKWDBAssociateList& l = *d.db->Row(0)->Associates();
    // Both minimums are inclusive and both must hold: 2 texts at 1.5 passes, a strength of 9 does
    // not make up for a single text, and 1.49 fails despite 3 texts.
    EXPECT_TRUE(l.IsWorthShowing(0));
    EXPECT_FALSE(l.IsWorthShowing(1));
    EXPECT_FALSE(l.IsWorthShowing(2));
    EXPECT_EQ(l.WorthShowingCount(), 1);
    // The grid's number counts the one associate worth showing, not the three in the list.
    EXPECT_EQ(d.db->NumericalData(TKWDBList::kColAssociates, 0), 1);

    // The shown list takes the worth-showing ones of the chosen row.
    EXPECT_EQ(d.db->FillAListOfAssociatesOf_KKWDnumber(0), 1);
    TKWDBAssociateList& shown = *d.db->fShowingAssociatesList;
    EXPECT_EQ(shown.GetParentPromptWD(), u"war");
    EXPECT_EQ(shown.Row(0)->GetAWordAsString(0, TKWDBAssociateList::kColWord), u"PEACE");
    EXPECT_EQ(shown.RelevantFilenumbers(0), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(shown.RelevantFilenumbers(5).empty());
    // Two shared texts of war's three.
    EXPECT_NEAR(shown.NumericalData(TKWDBAssociateList::kColTextsShare, 0), 200.0 / 3, 1e-9);
    // A row number outside the database gives -1 and leaves the shown list as it was, still with
    // its one row.
    EXPECT_EQ(d.db->FillAListOfAssociatesOf_KKWDnumber(99), -1);
    EXPECT_EQ(shown.Count(), 1);
    // Without clumps, the grid's column 6 shows the associates worth showing.
    EXPECT_EQ(d.db->ClumpsText(0), u"peace");
}

TEST_F(KWDBAssociatesTest, LookupsAndSortOnStrength) {
    AddAssociate(0, u"peace", 2, 3.0f, {1, 2});
    AddAssociate(0, u"crimes", 2, 7.0f, {2, 3});
    TKWDBAssociateList& l = *d.db->Row(0)->Associates();
    const int32_t crimes = RowOf(*d.db, u"crimes")->data().base_word_entry_number;
    // The lookup goes by the word's entry number and gives the zero-based position in the list,
    // here that of the second associate added.
    EXPECT_EQ(l.RowOfAssociate(crimes), 1);
    // With -1 the texts of both rows are taken, {1, 2} and {2, 3}.
    const TVMStringList texts = l.SelectedStatsFilenames(-1);
    ASSERT_EQ(texts.Count(), 3);  // texts 1, 2, and 3 once each
    EXPECT_EQ(texts.Text(2), u"2 (3) /texts/t3");
    EXPECT_EQ(l.StrengthOfAssociate(crimes), 7.0f);
    // A strength of -1 marks an entry number that is not in the list.
    EXPECT_EQ(l.StrengthOfAssociate(1234), -1.0f);
    // The direction has to be set before the sort, which takes only a column and the first and
    // last row. Descending puts 7.0 above 3.0 and so reverses the order in which they were added.
    l.SetSortAscending(0, false);
    l.DoASort(TKWDBAssociateList::kColStrength, 0, l.Count() - 1);
    EXPECT_EQ(l.Row(0)->MainWordOnly(), u"crimes");
}

TEST_F(KWDBAssociatesTest, StreamRoundTripAndShortReads) {
    AddAssociate(0, u"peace", 2, 3.25f, {1, 3});
    TKWDBAssociateList& l = *d.db->Row(0)->Associates();
    // The count is asked for before saving, yet the list read back has worth_displaying at -1, so
    // no earlier count comes through the stream.
    l.WorthShowingCount();
    TVMMemoryStream s;
    ASSERT_TRUE(l.SaveToStream(s));
    TKWDBAssociateList back(nullptr, d.db.get());
    TVMBorrowedStream in(s.Data().data(), s.Data().size());
    ASSERT_TRUE(back.ReadFromStream(in)) << back.LastError();
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.AssociateData(0), l.AssociateData(0));
    EXPECT_EQ(back.worth_displaying, -1);

    // One row: 12 bytes, the count, the numbers; short reads fail with a zero record.
    TVMMemoryStream row;
    ASSERT_TRUE(l.Row(0)->SaveToStream(row));
    // Numbers are little-endian: entry number 1, 2 texts, then 3.25, which is 0x40500000 as a
    // float and so is stored as 00 00 50 40. The text count comes again before the numbers 1 and
    // 3, which makes 24 bytes.
    const std::vector<uint8_t> golden = {0x01, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0x50, 0x40,
                                         2,    0, 0, 0, 1, 0, 0, 0, 3, 0, 0,    0};
    ASSERT_EQ(row.Data(), golden);
    ForEachTruncation(golden, [&](const std::vector<uint8_t>& bytes) {
        TKWDBAssociateEntry e(&back);
        TVMBorrowedStream cut(bytes.data(), bytes.size());
        EXPECT_FALSE(e.ReadFromStream(cut));
        // A read that fails late must not leave part of a record behind. With 20 bytes only the
        // last text number is lacking, yet the data must equal an empty record.
        EXPECT_EQ(e.data, TKWDBAssociate_rec{});
    });
}

TEST_F(KWDBAssociatesTest, StoredBytesOfTheSettingsAndARow) {
    TKeyWord_Database_settings s;
    s.total_texts = 3;
    s.min_texts = 2;
    s.min_associate_texts = 1;
    s.min_KWs_per_text = 10;
    s.associate_procedure = 4;
    s.has_clumps = 1;
    s.min_strength = 2.0f;
    s.max_associates = 20;
    s.reserved40[27] = 0xEE;  // reserved bytes are carried
    TVMMemoryStream b;
    Kwdb_settings::Write(b, s);
    ASSERT_EQ(b.Data().size(), 68u);
    // Four 4-byte integers fill bytes 0 to 15. The procedure and has_clumps take one byte each,
    // two zero bytes follow, and 2.0 stands as a float at offset 20.
    const std::vector<uint8_t> head = {3,  0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                                       10, 0, 0, 0, 4, 1, 0, 0, 0, 0, 0, 0x40};
    EXPECT_EQ(std::vector<uint8_t>(b.Data().begin(), b.Data().begin() + 24), head);
    // The number 20 starts at byte 36 and the reserved bytes at 40, so reserved40[27] is byte 67,
    // the last of the 68.
    EXPECT_EQ(b.Data()[36], 20);
    EXPECT_EQ(b.Data()[67], 0xEE);
    TVMBorrowedStream in(b.Data().data(), b.Data().size());
    const TKeyWord_Database_settings back = Kwdb_settings::Read(in);
    EXPECT_EQ(back.reserved40[27], 0xEE);
    EXPECT_EQ(back.max_associates, 20);
    // This is one byte too few. The settings report it by throwing, whereas an associate row
    // returns false.
    TVMBorrowedStream shortIn(b.Data().data(), 67);
    EXPECT_THROW(Kwdb_settings::Read(shortIn), EStreamError);

    // war: word 0, 3 texts, frequency 11; texts 1 2 3; no clusters; 4 6 1; then its
    // associates list.
    const TKWDBEntry* war = RowOf(*d.db, u"war");
    TVMMemoryStream row;
    ASSERT_TRUE(war->SaveToStream(row));
    const int32_t w = war->data().base_word_entry_number;
    // The text numbers have no count of their own: the 3 in the second integer covers both them
    // and the frequencies, whose sum 4 + 6 + 1 is the 11 before them. With the zero for clusters
    // this comes to 12 + 12 + 4 + 12 = 40 bytes.
    const std::vector<uint8_t> golden = {static_cast<uint8_t>(w),
                                         0,
                                         0,
                                         0,
                                         3,
                                         0,
                                         0,
                                         0,
                                         11,
                                         0,
                                         0,
                                         0,  // the 12 bytes
                                         1,
                                         0,
                                         0,
                                         0,
                                         2,
                                         0,
                                         0,
                                         0,
                                         3,
                                         0,
                                         0,
                                         0,  // texts
                                         0,
                                         0,
                                         0,
                                         0,  // related clusters
                                         4,
                                         0,
                                         0,
                                         0,
                                         6,
                                         0,
                                         0,
                                         0,
                                         1,
                                         0,
                                         0,
                                         0};  // frequencies
    // The associates list follows these 40 bytes, so the row must be longer and only its start is
    // compared.
    ASSERT_GT(row.Data().size(), golden.size());
    EXPECT_EQ(std::vector<uint8_t>(row.Data().begin(), row.Data().begin() + golden.size()), golden);
}

}  // namespace
