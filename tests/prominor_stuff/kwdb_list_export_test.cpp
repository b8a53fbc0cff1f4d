// The database's text export and the merge of another database.
#include <gtest/gtest.h>

#include <vector>

#include "kwdb_testlib.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

namespace {
using namespace Kwdb_testlib;

// Builds a database of these texts, each named and holding these key words.
void BuildNamed(TDatabase& d, const std::vector<std::pair<std::u16string, std::vector<TKey>>>& t) {
    // Texts are numbered from 1 in the order they are added, so the order of t decides the text
    // numbers the tests expect.
    d.db->BeganTheDatabase();
    for (const auto& [name, keys] : t) {
        std::unique_ptr<TKeyWordList> kw = KeyWords(name, keys);
        d.db->AddToDatabase(*kw, name);
    }
    // The count comes from the database rather than from t.size(), because a list that adds
    // nothing takes no text number.
    d.db->FinishedTheDatabase(d.db->database_total_text_files);
}

class KWDBExportTest : public ::testing::Test {
protected:
    // A minimum of one text keeps words such as peace and sea, which occur in a single text.
    void SetUp() override { SetDatabaseSettings(1); }
    TEnvironmentGuard env;
    TScratchDir dir;
};

TEST_F(KWDBExportTest, TheExportsBytes) {
    TDatabase d;
    BuildNamed(d, {{u"/texts/t1", {{u"war", 4}, {u"peace", 1}}}, {u"/texts/t2", {{u"war", 6}}}});
    const std::string file = dir.File("db.txt");
    ASSERT_TRUE(d.db->ExportAsText(Utf8ToU16(file)));
    const std::vector<uint8_t> bytes = ReadWholeFile(file);
    ASSERT_GE(bytes.size(), 4u);
    // 0xFF 0xFE is the UTF-16 little-endian byte-order mark, so each character after it has its
    // low byte first.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    EXPECT_EQ(bytes[2], 't');
    EXPECT_EQ(bytes[3], 0);
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += char16_t(bytes[i] | (bytes[i + 1] << 8));
    EXPECT_EQ(text,
              u"texts\r\n"
              u"\ttext (1) /texts/t1\r\n"
              u"\ttext (2) /texts/t2\r\n"
              u"\r\n"
              u"key-words database\r\n"
              u"2 words\r\n"
              u"\tword 1 is peace\r\n"
              u"\tword 2 is war\r\n"
              u"\r\n"
              u"2 words: text file (frequency)\r\n"
              u"peace\r\n"
              u"\t1 (1)\r\n"
              u"war\r\n"
              u"\t1 (4)\t2 (6)\r\n");

    // A save that cannot be made is reported and leaves nothing.
    EXPECT_FALSE(d.db->ExportAsText(Utf8ToU16(dir.File("missing/db.txt"))));
}

// Numbers are traced by name: b's text 1 is /texts/t2, already a's text 2, while b's text 2,
// /texts/t9, is new and becomes text 3.
TEST_F(KWDBExportTest, AMergeMapsTextsByNameAndJoinsSharedWords) {
    TDatabase a, b;
    BuildNamed(a, {{u"/texts/t1", {{u"war", 4}, {u"peace", 1}}}, {u"/texts/t2", {{u"war", 6}}}});
    // b's first text is a's second.
    BuildNamed(b, {{u"/texts/t2", {{u"war", 6}}}, {u"/texts/t9", {{u"war", 2}, {u"sea", 3}}}});

    // A database refuses itself and its own clumps list; the counts checked further down show that
    // neither attempt changed a.
    EXPECT_FALSE(a.db->MergeWith(*a.db));
    EXPECT_FALSE(a.db->MergeWith(*a.db->fClumpsList));
    ASSERT_TRUE(a.db->MergeWith(*b.db));
    // A successful merge leaves the other database without rows.
    EXPECT_EQ(b.db->Count(), 0);
    EXPECT_EQ(a.db->database_total_text_files, 3);
    ASSERT_EQ(a.stats->Count(), 3);
    EXPECT_EQ(a.db->FullNameOfText(2), u"/texts/t2");
    EXPECT_EQ(a.db->FullNameOfText(3), u"/texts/t9");

    ASSERT_EQ(a.db->Count(), 3);
    const TKWDBEntry* war = RowOf(*a.db, u"war");
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(war->data().KWDB_file_numbers_1Based, (std::vector<int32_t>{1, 2, 3}));
    // The 6 of /texts/t2 stands in both databases but counts once: 4 + 6 + 2 gives 12, not 18.
    EXPECT_EQ(war->data().KW_freqs_0Based, (std::vector<int32_t>{4, 6, 2}));
    EXPECT_EQ(war->data().n_files, 3);
    EXPECT_EQ(war->data().overall_tokenfreq, 12);
    const TKWDBEntry* sea = RowOf(*a.db, u"sea");
    ASSERT_NE(sea, nullptr);
    // sea is new to a, so its number must point into a's BaseWords; the number it had in b would
    // name another word or none.
    EXPECT_EQ(a.db->BaseWords.Get(sea->data().base_word_entry_number), u"sea");
    EXPECT_EQ(sea->data().KWDB_file_numbers_1Based, (std::vector<int32_t>{3}));
    // The row began in b, so its associates list must now refer to a and not to the database it
    // left.
    EXPECT_EQ(sea->Associates()->fpatraoList, a.db.get());

    // The merged database computes its associates and saves.
    a.db->ComputeAllAssociates(3);
    // sea shares a text with war alone, in /texts/t9; peace is only in /texts/t1.
    EXPECT_EQ(RowOf(*a.db, u"sea")->Associates()->Count(), 1);
    TVMMemoryStream s;
    EXPECT_TRUE(a.db->SaveToStream(s)) << a.db->KWDBStreamError();
}

}  // namespace
