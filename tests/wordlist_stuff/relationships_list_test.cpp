// TRelationshipsList: the threshold test, header sorts, and its stream: the current
// form round trip, the old form with a one-byte-length index name, a bad magic number.
#include "wordlist_stuff/relationships_list.h"

#include <gtest/gtest.h>

#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/stream/vm_stream.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist.h"

namespace {

// Checks the list of word pairs and their statistics: which pairs pass the thresholds, how a
// column selects its sort, and how the list is written and read back. newList makes a list over
// the fixture's words and rec makes a pair with known numbers, which most tests combine into
// entries. The stream tests save a list, then read it whole, rebuilt in older forms, or cut short.
// The signature from the global tool variable goes into the word list and the relationships lists
// alike.
int32_t sig() { return My_types::CurrentSignature(My_types_mini::current_tool_var); }

class Relationships : public ::testing::Test {
protected:
    std::unique_ptr<TRelationshipsList> newList(const TRelationshipSettings& s = {}) {
        // The list is given a pointer to words, so it must not outlive the fixture. The name
        // "/x/idx" is what the round trip expects to get back.
        return std::make_unique<TRelationshipsList>(nullptr, &words, nullptr, u"/x/idx", s, sig());
    }
    static TMutualInfo_recFeb2016 rec(int32_t f1, int32_t f2, int32_t joint) {
        // The scores in stats are not set here; a test that needs one sets it or has it computed.
        TMutualInfo_recFeb2016 r;
        r.freq1 = f1;
        r.freq2 = f2;
        r.joint = joint;
        r.n_files = 1;
        r.gap = 2;
        r.type1 = 7;
        r.type2 = 9;
        return r;
    }

    // Members are built in this order and destroyed in reverse, so the guard is there before sig()
    // reads the global for words and goes after words.
    TEnvironmentGuard env;
    TVMWordList words{nullptr, nullptr, sig(), 23};
};

TEST_F(Relationships, ThresholdsPassAnyOrAll) {
    TRelationshipSettings s;
    // No score reaches 1e9, so all eleven thresholds start out of reach.
    for (int32_t i = 0; i < 11; ++i) s.SetThreshold(i, 1e9f);
    auto none = rec(20, 30, 10);
    s.bytes[8] = 1;  // any threshold
    EXPECT_FALSE(newList(s)->RelationshipPassesThresholds(none, 1000));
    s.SetThreshold(4, -1e9f);  // log likelihood alone passes
    auto one = rec(20, 30, 10);
    // A new list is made after each change so that it receives the changed settings.
    EXPECT_TRUE(newList(s)->RelationshipPassesThresholds(one, 1000));
    s.bytes[8] = 0;  // all must pass
    // The same pair now fails, because the other ten thresholds are still at 1e9.
    EXPECT_FALSE(newList(s)->RelationshipPassesThresholds(one, 1000));
    for (int32_t i = 0; i < 11; ++i) s.SetThreshold(i, -1e9f);
    EXPECT_TRUE(newList(s)->RelationshipPassesThresholds(one, 1000));
    // The threshold test also fills in the scores. Chance would give 20 * 30 / 1000 = 0.6 joint
    // occurrences; 10 is far more, so the score is positive.
    EXPECT_GT(one.stats[RelatSort_by_MI_score], 0.0f);
}

TEST_F(Relationships, HeaderColumnsSelectTheirStatistic) {
    auto l = newList();
    // Column numbers of the display are not the numbers of the statistics, so they go through this
    // mapping.
    EXPECT_EQ(l->HeaderColumnToSortNeeded(0, 12), RelatSort_by_T_score);
    EXPECT_EQ(l->HeaderColumnToSortNeeded(0, 11), RelatSort_by_LogL_score);
    EXPECT_EQ(l->HeaderColumnToSortNeeded(0, 13), RelatSort_by_Dice);
    EXPECT_EQ(l->HeaderColumnToSortNeeded(0, 3), RelatSort_by_word2);
    EXPECT_EQ(l->HeaderColumnToSortNeeded(0, 0), RelatSort_by_word1);
    // Sorting by T puts the larger T first once the level is descending.
    auto a = rec(1, 1, 1), b = rec(1, 1, 1);
    a.stats[RelatSort_by_T_score] = 1;
    b.stats[RelatSort_by_T_score] = 5;
    // The entry keeps company with the list that owns it: it is given the list's pointer, and Add
    // takes over the entry. The lower score goes in first, so the sort has to move a row.
    l->Add(std::make_unique<TRelationshipEntry>(l.get(), a, u"a", u"x"));
    l->Add(std::make_unique<TRelationshipEntry>(l.get(), b, u"b", u"y"));
    l->Set1Sort(0, 12, false);
    l->SetSortLevelsAvailable(0);
    l->SetSortAscending(0, false);
    l->SortThem(0, 1);
    EXPECT_EQ(l->Row(0)->word1.Str(), u"b");
    // The column comes first, then the row: column 12 of row 0 is the T score of b.
    EXPECT_EQ(l->NumericalData(12, 0), 5.0);
    EXPECT_EQ(l->NumericalData(0, 1), 2.0);
}

TEST_F(Relationships, StreamRoundTripKeepsRowsAndName) {
    auto l = newList();
    auto r = rec(20, 30, 10);
    // 3.5 is exact in a float, so the value read back can be compared with plain equality.
    r.stats[1] = 3.5f;
    l->Add(std::make_unique<TRelationshipEntry>(l.get(), r, u"cat", u"dog"));
    TVMMemoryStream m;
    ASSERT_TRUE(l->SaveToStream(m));
    const std::vector<uint8_t>& d = m.Data();
    ASSERT_GE(d.size(), 4u);
    // The stream opens with a four-byte magic number, checked here at its first and last byte.
    EXPECT_EQ(d[0], 0xDC);
    EXPECT_EQ(d[3], 0xAB);

    auto back = std::make_unique<TRelationshipsList>(nullptr, &words, nullptr, u"",
                                                     TRelationshipSettings{}, sig());
    m.Seek(0);
    ASSERT_TRUE(back->ReadFromStream(m)) << back->LastError();
    EXPECT_EQ(back->SourceIndexFilename(), u"/x/idx");
    // Stops on a wrong count, since row 0 is read next.
    ASSERT_EQ(back->Count(), 1);
    const TMutualInfo_recFeb2016 got = back->MIData(0);
    EXPECT_EQ(got.freq1, 20);
    EXPECT_EQ(got.freq2, 30);
    EXPECT_EQ(got.joint, 10);
    EXPECT_EQ(got.gap, 2);
    EXPECT_EQ(got.type2, 9u);
    EXPECT_EQ(got.stats[1], 3.5f);
    EXPECT_EQ(back->Row(0)->word2.Str(), u"dog");
}

TEST_F(Relationships, OldFormBeginsWithAShortStringName) {
    // The old form: a one-byte-length path, then the list stream.
    auto l = newList();
    TVMMemoryStream current;
    ASSERT_TRUE(l->SaveToStream(current));
    TVMMemoryStream listOnly;
    {
        TVMMemoryStream tmp(current.Data());
        // Skips the magic number; reading the name then leaves the position at the list stream,
        // which the older forms share. Remaining() is right for the copy only after both steps.
        tmp.Seek(4);
        ReadAString(tmp);
        const size_t rest = static_cast<size_t>(tmp.Remaining());
        listOnly.WriteBytes(current.Data().data() + tmp.Position(), rest);
    }
    const std::string path = "C:\\texts\\idx";
    // The path has 12 characters, so the stream starts with the byte 12. One byte limits such a
    // name to 255.
    std::vector<uint8_t> old{static_cast<uint8_t>(path.size())};
    old.insert(old.end(), path.begin(), path.end());
    old.insert(old.end(), listOnly.Data().begin(), listOnly.Data().end());
    TVMMemoryStream s(old);
    auto back = newList();
    ASSERT_TRUE(back->ReadFromStream(s)) << back->LastError();
    EXPECT_EQ(back->SourceIndexFilename(), u"C:\\texts\\idx");

    // A name written as a stream string without the magic number reads too.
    TVMMemoryStream plain;
    // This has the layout of the current form less its first four bytes.
    WriteAString(plain, u"idx");
    plain.WriteBytes(listOnly.Data().data(), listOnly.Data().size());
    plain.Seek(0);
    // The same list is read into again, so the new name has to replace the one from the read
    // before.
    ASSERT_TRUE(back->ReadFromStream(plain)) << back->LastError();
    EXPECT_EQ(back->SourceIndexFilename(), u"idx");
}

TEST_F(Relationships, ABadMagicNumberFailsWithItsMessage) {
    TVMMemoryStream s(std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0});
    auto l = newList();
    EXPECT_FALSE(l->ReadFromStream(s));
    EXPECT_NE(l->LastError().find("MutualInfoList.readfromstream"), std::string::npos);
    // Two bytes end inside the magic number, so the read must fail before any name or row.
    TVMMemoryStream shortOne(std::vector<uint8_t>{0xDC, 0xFE});
    EXPECT_FALSE(l->ReadFromStream(shortOne));
}

TEST_F(Relationships, EveryCutOfAStreamFailsCleanly) {
    auto l = newList();
    l->Add(std::make_unique<TRelationshipEntry>(l.get(), rec(2, 3, 1), u"a", u"b"));
    TVMMemoryStream m;
    ASSERT_TRUE(l->SaveToStream(m));
    // Adding 1 to n avoids an unsigned subtraction, which would wrap for an empty stream. The
    // longest piece tried keeps size - 2 bytes.
    for (size_t n = 0; n + 1 < m.Data().size(); ++n) {
        TVMMemoryStream cut(std::vector<uint8_t>(m.Data().begin(), m.Data().begin() + long(n)));
        // Each cut gets a fresh list, so nothing left from an earlier read can affect the result.
        auto back = newList();
        EXPECT_FALSE(back->ReadFromStream(cut)) << n;
    }
}

}  // namespace
