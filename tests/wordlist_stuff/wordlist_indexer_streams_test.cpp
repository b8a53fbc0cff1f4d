// The token and type files of a text index: the header, records, reads past the end,
// the end-of-text mark, type records through their slots, a foreign signature, and a
// type file cut at every length.
#include "wordlist_stuff/wordlist_indexer_streams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/runtime/globals.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

// The token places come from the number, so each record shows which type it belongs to: type 2 has
// places 2 and 7.
TIndexTypeRec type(uint32_t n, const std::u16string& w, int32_t freq) {
    TIndexTypeRec r;
    r.first_token_place = static_cast<int32_t>(n);
    r.last_token_place = static_cast<int32_t>(n) + 5;
    r.word_type_num = n;
    r.last_running_word_count = 7;
    r.n_texts = 1;
    r.freq = freq;
    r.w = w;
    return r;
}

// Writes a type file of the given types (in number order).
void writeTypes(const std::string& path, const std::vector<TIndexTypeRec>& types) {
    TTypeFileStream s(path, TFileMode::Create, true);
    // The number of types and the notes are set on the stream before WriteAllData, which then asks
    // for the records through the callback.
    s.fTypeEntries = static_cast<int64_t>(types.size());
    s.fNotes.Add(u"a note");
    ASSERT_TRUE(s.WriteAllData([&](const std::function<void(const TIndexTypeRec&)>& each) {
        for (const TIndexTypeRec& r : types) each(r);
    }));
    s.Close();
}

bool readTypes(const std::string& path, int32_t mode, int32_t minFreq,
               std::map<uint32_t, TIndexTypeRec>& out) {
    TTypeFileStream s(path, TFileMode::Read, true);
    int64_t total = 0;
    int32_t least = INT32_MAX;
    // Emptied before reading, so that types of an earlier read cannot pass for the result of this
    // one.
    out.clear();
    // Types are stored by their own number and not by order of arrival, so gaps left by the
    // minimum frequency do no harm.
    const bool ok = s.ReadAllData(
        mode, minFreq, [&](TIndexTypeRec&& r) { out[r.word_type_num] = std::move(r); }, total,
        least);
    if (ok) {
        // The notes are checked after a successful read only; a damaged file may have lost them.
        EXPECT_EQ(s.fNotes.Count(), 1);
    }
    return ok;
}

TEST(IndexStreams, TokenRecordsRoundTripAndReadsPastTheEndFail) {
    TScratchDir dir;
    const std::string path = dir.File("a.tokens");
    {
        TTokenFileStream t(path, TFileMode::Create);
        // The count is written as 0 and read back as 3 below, so it is brought up to date after
        // the records are added.
        t.WriteNEntries(0);
        // The fields are type number, next token of the same type, text and byte position. The
        // extra high bit is gone when the records are read: token 1 gives type 1.
        for (int32_t i = 0; i < 3; ++i)
            t.WriteAtEnd({static_cast<uint32_t>(i) | 0x10000000u, -1, 1, 10 * i});
        // Token 0 now points to token 2; the others keep -1, which stands for no next token.
        t.UpdateNextKnownToken(0, 2);
        t.MakeLastEntryEOT();
        t.Saved();
        t.Close();
    }
    // A header of 61 bytes and three records of 16 make 109.
    EXPECT_EQ(fs::file_size(path), 61u + 3 * 16);
    TTokenFileStream t(path, TFileMode::Read);
    ASSERT_TRUE(t.CheckSignature());
    EXPECT_EQ(t.VersionNum(), 1);
    EXPECT_EQ(t.CheckSaveWidth(), -1);
    // The test sets the count on the stream itself, from the one in the header.
    t.TokenEntries = t.ReadNEntries();
    ASSERT_EQ(t.TokenEntries, 3);
    EXPECT_EQ(t.ReadTokenRec(0).next_known_token, 2);
    EXPECT_EQ(t.ReadTokenRec(2).word_type_number, 2u | Index_marks::kTextEnd);
    EXPECT_EQ(t.ReadTypeNumberAt(1), 1u);
    // The two ways of reading one record differ past the end: this one throws, while
    // ReadTextOrderRec answers false and leaves Current filled with 0xFF.
    EXPECT_THROW(t.ReadTokenRec(3), std::runtime_error);
    EXPECT_FALSE(t.ReadTextOrderRec(3));
    EXPECT_EQ(t.Current.word_type_number, 0xFFFFFFFFu);

    std::vector<TTokensFileRec> buf;
    // Four records from token 1 are asked for but two exist. They land in buf[0] and buf[1], the
    // rest is filled with 0xFF, and the answer is false.
    EXPECT_FALSE(t.ReadSeveralTextOrderRecs(1, 4, buf));
    ASSERT_GE(buf.size(), 102u);
    EXPECT_EQ(buf[1].file_byte_position, 20);
    EXPECT_EQ(buf[2].word_type_number, 0xFFFFFFFFu);  // not read: all 0xFF
    EXPECT_TRUE(t.ReadSeveralTextOrderRecs(0, 3, buf));
    // A buffer longer than the fixed one grows.
    EXPECT_FALSE(t.ReadSeveralTextOrderRecs(0, 200, buf));
    EXPECT_EQ(buf.size(), 200u);
}

TEST(IndexStreams, RecordsHeldInMemoryAndOnDiskReadAndUpdateAlike) {
    TScratchDir dir;
    const std::string path = dir.File("big.tokens");
    // More records than the stream holds back in memory, so the first ones have gone to disk while
    // the last are still waiting.
    const int64_t n = TTokenFileStream::kPendingRecords + 1000;
    {
        TTokenFileStream t(path, TFileMode::Create);
        t.WriteNEntries(0);
        for (int64_t i = 0; i < n; ++i) {
            // The byte position equals the token number, so a record read from the wrong place
            // shows at once.
            t.WriteAtEnd({static_cast<uint32_t>(i % 7), -1, 1, static_cast<int32_t>(i)});
        }
        t.UpdateNextKnownToken(0, n - 1);      // on disk already
        t.UpdateNextKnownToken(n - 2, n - 1);  // still in memory
        // Both updates have to be visible while the file is still being written, wherever the
        // record is at that moment.
        EXPECT_EQ(t.ReadTokenRec(0).next_known_token, n - 1);
        EXPECT_EQ(t.ReadTokenRec(n - 2).next_known_token, n - 1);
        std::vector<TTokensFileRec> buf;
        ASSERT_TRUE(t.ReadSeveralTextOrderRecs(n - 3, 3, buf));
        EXPECT_EQ(buf[2].file_byte_position, n - 1);
        t.MakeLastEntryEOT();
        t.Saved();
        t.Close();
    }
    EXPECT_EQ(fs::file_size(path), static_cast<uintmax_t>(61 + 16 * n));
    TTokenFileStream t(path, TFileMode::Read);
    // Reopened, the file holds everything on disk; the same links are checked again, with the end
    // mark and a record from the middle.
    t.TokenEntries = t.ReadNEntries();
    ASSERT_EQ(t.TokenEntries, n);
    EXPECT_EQ(t.ReadTokenRec(0).next_known_token, n - 1);
    EXPECT_EQ(t.ReadTokenRec(n - 2).next_known_token, n - 1);
    EXPECT_TRUE(Index_marks::TypeRecIsTextEnd(t.ReadTokenRec(n - 1).word_type_number));
    EXPECT_EQ(t.ReadTokenRec(n / 2).file_byte_position, n / 2);
}

TEST(IndexStreams, ForeignSignatureCountsAsNoIndex) {
    TScratchDir dir;
    const std::string path = dir.File("a.tokens");
    {
        TTokenFileStream t(path, TFileMode::Create);
        t.WriteNEntries(0);
        t.Close();
    }
    // The signature depends on the current tool, which is global, so it is saved here and put back
    // before the test ends.
    const uint8_t saved = My_types_mini::current_tool_var;
    My_types_mini::current_tool_var = kToolWordlist;
    TTokenFileStream t(path, TFileMode::Read);
    EXPECT_FALSE(t.CheckSignature());
    // A foreign file gives -1, which differs from the 0 of an empty index. The same open stream
    // gives 0 once the tool is back, so the signature is compared on each call.
    EXPECT_EQ(t.ReadNEntries(), -1);
    My_types_mini::current_tool_var = saved;
    EXPECT_EQ(t.ReadNEntries(), 0);
}

TEST(IndexStreams, TypesReadBackThroughTheirSlots) {
    TScratchDir dir;
    const std::string path = dir.File("a.types");
    writeTypes(path, {type(0, u"the", 5), type(1, u"cat", 1), type(2, u"sat", 2)});
    std::map<uint32_t, TIndexTypeRec> got;
    ASSERT_TRUE(readTypes(path, kIndexAdd, 0, got));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].w, u"cat");
    // Type 2 was written with 2 + 5 as its last token place.
    EXPECT_EQ(got[2].last_token_place, 7);
    // Read mode leaves out the types below the minimum frequency.
    ASSERT_TRUE(readTypes(path, kIndexRead, 2, got));
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(got.count(1), 0u);
    // One type is read as the last one.
    writeTypes(path, {type(0, u"only", 3)});
    // The file was written again under the same name, so none of the three earlier types may
    // appear.
    ASSERT_TRUE(readTypes(path, kIndexAdd, 0, got));
    EXPECT_EQ(got[0].w, u"only");
}

TEST(IndexStreams, DamagedTypeFilesFailCleanly) {
    TScratchDir dir;
    const std::string good = dir.File("good.types");
    writeTypes(good, {type(0, u"the", 5), type(1, u"cat", 1)});
    const std::vector<uint8_t> bytes = ReadWholeFile(good);
    std::map<uint32_t, TIndexTypeRec> got;
    const std::string cut = dir.File("cut.types");
    // Each shortened file must make the read answer false. An exception would end the test as a
    // failure too.
    ForEachTruncation(bytes, [&](const std::vector<uint8_t>& prefix) {
        WriteWholeFileAtomically(cut, prefix.data(), prefix.size());
        EXPECT_FALSE(readTypes(cut, kIndexAdd, 0, got));
    });
    // A slot pointing at the record of another type.
    std::vector<uint8_t> swapped = bytes;
    // The slots are 4 bytes each and start after the 61-byte header. Slot 0 is copied over slot 1,
    // so type 1 now leads to the record of type 0, and the number in that record gives it away.
    std::copy(bytes.begin() + 61, bytes.begin() + 65, swapped.begin() + 65);
    WriteWholeFileAtomically(cut, swapped.data(), swapped.size());
    EXPECT_FALSE(readTypes(cut, kIndexAdd, 0, got));
}

}  // namespace
