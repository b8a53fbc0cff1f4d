/*
 * Checks how a list of search items is written to a temporary file, read back into another list
 * and turned into the texts to open. The file name comes from the two tools given to the list, so
 * a writer and a reader meet only if they use the same pair or the bytes are copied across.
 * Expected bytes are put together by hand, low byte first, which pins the layout independently of
 * the reader. The inclusion flags decide which optional parts are written, and they have to be set
 * before saving. Later tests cover the source texts, the message that announces a request, and
 * damaged files.
 */
#include "concordance/communicate_with_quindle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/lists/stats_list.h"
#include "foundation/tool_link/private_temp_files.h"
#include "foundation/tool_link/velmor_minimal.h"
#include "platform/list_framework/vm_list_object.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {

// Shared set-up and builders: Word makes an item, StatsOf a list of source texts, and FileOf
// fetches the bytes a list has saved.
class RequestFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        TConcSettingsBytes conc;
        // The stored record is read first and written back after two changes, so its other bytes
        // stay as they were. The 5 and 7 turn up again in the head of the saved file, at bytes 4
        // and 6.
        Velbuf::GetConcSaveRec(conc);
        conc.Set<int16_t>(1704, 5);
        conc.Set<int16_t>(1706, 7);
        Velbuf::SetConcSaveRec(conc);
    }

    // A text file of n bytes in the scratch folder; its full name.
    std::u16string MakeText(const std::string& name, size_t n) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its name is returned.
        std::ofstream(texts.File(name), std::ios::binary) << std::string(n, 'a');
        return Utf8ToU16(texts.File(name));
    }

    std::unique_ptr<TVMStatsList> StatsOf(const std::vector<std::u16string>& names) {
        auto list = std::make_unique<TVMStatsList>(nullptr, kListTypeStatistics, kGridStatistics,
                                                   &EntryClassOf<TVMBaseStatsEntry>,
                                                   My_types::CurrentSignature(kToolProminor));
        for (size_t i = 0; i < names.size(); ++i) {
            TOne_text_stats_rec r;
            r.filename = names[i];
            // Sizes of 10, 11 and so on agree with texts made by MakeText with 10 and 11 bytes in
            // the same order.
            r.file_size = static_cast<uint32_t>(10 + i);
            r.tokens = 100;
            list->AddStats(r);
        }
        return list;
    }

    // Builds an item whose word is the middle one of three strings. The jumps and context words
    // are stored in any case; whether they reach the file depends on the list's inclusion flags.
    static TQuindleInfoRec Word(const std::u16string& w, int32_t instances,
                                std::vector<TQuindleJumpTo> jumps = {},
                                std::vector<std::u16string> context = {}) {
        TQuindleInfoRec r;
        r.fixed.instances_to_find = instances;
        r.fixed.n_texts_to_get = 2;
        r.fixed.case_sensitively = true;
        r.word_details = {u"", w, u"x"};
        // Created even when there are no jumps, as is the context list below, so an item always
        // carries both lists, if empty ones.
        r.jumplist = std::make_unique<TQuindleJumpToList>();
        for (const TQuindleJumpTo& j : jumps) r.jumplist->Add(j);
        r.context_words = std::make_unique<TContextWideStringList>();
        r.context_words->Strings = std::move(context);
        return r;
    }

    std::vector<uint8_t> FileOf(const TTellQuindleList& list) {
        std::vector<uint8_t> bytes;
        std::string error;
        // A failed read is recorded without stopping the test; the caller's comparison then runs
        // on whatever bytes came back.
        EXPECT_EQ(Private_temp_files::Read(list.TempFilename(), bytes, error),
                  Private_temp_files::TReadResult::Ok)
            << error;
        return bytes;
    }

    // Writes a 32-bit count of UTF-16 units, not of bytes, then the units. "x" gives 1 0 0 0 'x'
    // 0, and an empty string just four zero bytes.
    static void PutAString(std::vector<uint8_t>& b, const std::u16string& s) {
        const int32_t n = static_cast<int32_t>(s.size());
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(n >> (8 * k)));
        for (char16_t c : s) {
            b.push_back(static_cast<uint8_t>(c));
            b.push_back(static_cast<uint8_t>(c >> 8));
        }
    }
    static void PutInt32(std::vector<uint8_t>& b, uint32_t v) {
        // Low byte first: 0x80000000 becomes 0 0 0 0x80.
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
    }

    TEnvironmentGuard env;
    TScratchDir texts;
};

// The 40-byte record, then the count and each item's 36 bytes and three strings.
std::vector<uint8_t> Head(bool contexts, bool stats, bool jumps) {
    std::vector<uint8_t> b(40, 0);
    // Low bytes of the two 16-bit settings stored in SetUp; their high bytes stay 0.
    b[4] = 5;
    b[6] = 7;
    // A bool is stored here as 0 or 1, the values the reader accepts; DamagedFilesFailCleanly puts
    // a 2 in the jumps flag and expects a refusal.
    b[36] = contexts;
    b[37] = stats;
    b[38] = jumps;
    return b;
}

TEST_F(RequestFileTest, ItemsWithoutContextWordsOrJumpsAre36BytesAndThreeStrings) {
    TTellQuindleList list(kToolProminor, kToolConcordancer);
    EXPECT_EQ(list.TempFilename(), "Prominor_Concordancer.tell_quindle");
    // The item has a jump and a context word, yet neither is in the expected bytes, because both
    // inclusion flags are off unless set.
    list.AddItem(Word(u"whale", 12, {{0, 9}}, {u"sea"}));
    ASSERT_TRUE(list.SavedToTempfile()) << list.LastError();

    std::vector<uint8_t> want = Head(false, false, false);
    PutInt32(want, 1);
    std::vector<uint8_t> fixed(36, 0);
    // Within the 36 bytes, 27 is the case flag, 28 the start of the instances to find and 32 the
    // start of the number of texts to get.
    fixed[27] = 1;
    fixed[28] = 12;
    fixed[32] = 2;
    want.insert(want.end(), fixed.begin(), fixed.end());
    PutAString(want, u"");
    PutAString(want, u"whale");
    PutAString(want, u"x");
    EXPECT_EQ(FileOf(list), want);
}

TEST_F(RequestFileTest, ContextWordsAndJumpsFollowTheFixedPartJumpsSortedUnsigned) {
    TTellQuindleList list(kToolProminor, kToolConcordancer);
    // Must be set before saving, since the flags shape the head as well as the items.
    list.inclusions.include_context_words = true;
    list.inclusions.include_jumps = true;
    // Positions of two texts, one above 2^31: sorted by unsigned position alone.
    list.AddItem(Word(u"w", 3, {{1, 0x80000000u}, {0, 300}, {1, 20}}, {u"ab", u"c"}));
    list.AddItem(Word(u"v", 1, {{2, 0x90000000u}}));
    ASSERT_TRUE(list.SavedToTempfile()) << list.LastError();

    std::vector<uint8_t> want = Head(true, false, true);
    PutInt32(want, 2);
    std::vector<uint8_t> fixed(36, 0);
    fixed[27] = 1;
    fixed[28] = 3;
    fixed[32] = 2;
    want.insert(want.end(), fixed.begin(), fixed.end());
    // With both flags on, an item runs: fixed part, context count and strings, jump count and
    // pairs, then its three strings.
    PutInt32(want, 2);
    PutAString(want, u"ab");
    PutAString(want, u"c");
    PutInt32(want, 3);
    // Pairs are file number, then position. The order is 20, 300, 0x80000000, with file numbers 1,
    // 0, 1; a signed comparison would put 0x80000000 first.
    for (auto [f, p] : {std::pair<uint32_t, uint32_t>{1, 20}, {0, 300}, {1, 0x80000000u}}) {
        PutInt32(want, f);
        PutInt32(want, p);
    }
    PutAString(want, u"");
    PutAString(want, u"w");
    PutAString(want, u"x");
    // The second item's fixed part differs from the first only in its instances, 1 instead of 3.
    fixed[28] = 1;
    want.insert(want.end(), fixed.begin(), fixed.end());
    // No context words still means a written count of 0, so the reader can tell where the jumps
    // begin.
    PutInt32(want, 0);
    PutInt32(want, 1);
    PutInt32(want, 2);
    PutInt32(want, 0x90000000u);
    PutAString(want, u"");
    PutAString(want, u"v");
    PutAString(want, u"x");
    const std::vector<uint8_t> bytes = FileOf(list);
    EXPECT_EQ(bytes, want);

    // A different pair of tools gives this list a file name of its own, so the bytes are written
    // there before it can read them.
    TTellQuindleList back(kToolConcordancer, kToolConcordancer);
    std::string error;
    ASSERT_TRUE(Private_temp_files::Write(back.TempFilename(), bytes, error));
    ASSERT_TRUE(back.ReadFromTempfile()) << back.LastError();
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.inclusions.context_hors[1], 7);
    const TQuindleInfoRec& r = back.Item(0)->rec;
    EXPECT_EQ(r.context_words->Strings, (std::vector<std::u16string>{u"ab", u"c"}));
    ASSERT_EQ(r.jumplist->Count(), 3);
    // The position comes back as an unsigned value, with its top bit intact.
    EXPECT_EQ(r.jumplist->Item(2).byte_position, 0x80000000u);
    // A file number is listed once, where it first occurs in position order: 1, 0, 1 gives 1, 0.
    EXPECT_EQ(r.jumplist->Filenumbers(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(r.word_details[1], u"w");
    EXPECT_TRUE(r.fixed.case_sensitively);
}

TEST_F(RequestFileTest, TheSourceTextsTravelAndNameTheRequestedTexts) {
    const std::u16string a = MakeText("a.txt", 10), b = MakeText("b.txt", 11);
    auto stats = StatsOf({a, b});
    TTellQuindleList list(kToolProminor, kToolConcordancer);
    list.SetSourceTexts(stats.get());
    list.inclusions.include_stats = true;
    list.inclusions.include_jumps = true;
    // Row 0 is a and row 1 is b. Saving sorts these jumps by position to rows 9, 1, 0, 1, so b is
    // the first real text met and heads the chosen files below.
    list.AddItem(Word(u"w", 3, {{1, 50}, {0, 7}, {1, 5}, {9, 1}}));
    list.AddItem(Word(u"v", 3, {{1, 2}}));
    ASSERT_TRUE(list.SavedToTempfile()) << list.LastError();

    // The same pair of tools means the same file name, so this list reads what the other one has
    // just saved.
    TTellQuindleList back(kToolProminor, kToolConcordancer);
    ASSERT_TRUE(back.ReadFromTempfile()) << back.LastError();
    ASSERT_NE(back.TellQuindleStats(), nullptr);
    EXPECT_EQ(back.TellQuindleStats()->Count(), 2);
    EXPECT_EQ(back.CheckWhetherAllFilesExist(), 2);

    // Row 9 is not a row: passed over. Each text's jumps sorted at the end.
    auto chosen = back.OtherToolRequestFiles();
    ASSERT_EQ(chosen->FileCount(), 2);
    EXPECT_EQ(chosen->FullFilename(0), b);
    // 5 and 50 come from the first item and 2 from the second: a text requested by several items
    // is opened once, with their jumps merged.
    EXPECT_EQ(chosen->Files(0)->Jumps(), (TJumpPositions{2, 5, 50}));
    EXPECT_EQ(chosen->FullFilename(1), a);
    EXPECT_EQ(chosen->Files(1)->Jumps(), (TJumpPositions{7}));

    // Takes one item's jumps instead of those of the whole list.
    auto subset = back.SubSetOfOtherToolRequestFiles(*back.Item(0)->rec.jumplist);
    ASSERT_EQ(subset->FileCount(), 2);
    EXPECT_EQ(subset->FullFilename(0), b);  // the stored list is sorted by position

    // Without jumps there is nothing to narrow the choice, so all the source texts are chosen,
    // with empty jump lists.
    back.inclusions.include_jumps = false;
    auto all = back.OtherToolRequestFiles();
    ASSERT_EQ(all->FileCount(), 2);
    EXPECT_TRUE(all->Files(0)->Jumps().empty());

    back.inclusions.include_stats = false;
    // Row numbers can't be turned into names without the source texts, so no file is chosen.
    EXPECT_EQ(back.OtherToolRequestFiles()->FileCount(), 0);
}

TEST_F(RequestFileTest, MissingTextsAreToldOrAsked) {
    TTellQuindleList list(kToolProminor, kToolConcordancer);
    // -1 means there is no source list at all, as against 0 for a list none of whose texts is
    // found or for a cancelled request.
    EXPECT_EQ(list.CheckWhetherAllFilesExist(), -1);
    const std::u16string a = MakeText("a.txt", 10);
    auto none = StatsOf({u"/nowhere/x.txt", u"/nowhere/y.txt"});
    list.SetSourceTexts(none.get());
    EXPECT_EQ(list.CheckWhetherAllFilesExist(), 0);
    ASSERT_EQ(env.dialogs.asked.size(), 1u);

    auto some = StatsOf({a, u"/nowhere/y.txt"});
    list.SetSourceTexts(some.get());
    env.dialogs.answers = {TMsgResult::OK, TMsgResult::No, TMsgResult::Yes};
    // One of the two texts exists, so the result depends on the user's answer: 1, the number
    // found, or 0.
    EXPECT_EQ(list.CheckWhetherAllFilesExist(), 1);  // go on with the one found
    EXPECT_EQ(list.CheckWhetherAllFilesExist(), 0);  // cancel
}

TEST_F(RequestFileTest, SendingWritesTheFileThenPostsCode50) {
    Wdef_mini::global_own_HWnd = 7;
    // 99 stands for the receiving window; the search through the posted messages below looks for
    // it.
    Velbuf::SetShellWnd(99, true);
    TTellQuindleList list(kToolProminor, kToolConcordancer);
    // An empty list is refused before anything happens: no file is left behind and no message goes
    // out.
    EXPECT_FALSE(Communicate_with_quindle::SendRequest(list, nullptr));  // no item
    EXPECT_FALSE(Private_temp_files::Exists(list.TempFilename()));
    EXPECT_TRUE(env.port.posted.empty());

    list.AddItem(Word(u"w", 1));
    TTextSettingsRec ts;
    ts.bytes[0] = 42;
    ASSERT_TRUE(Communicate_with_quindle::SendRequest(list, &ts));
    EXPECT_TRUE(Private_temp_files::Exists(list.TempFilename()));
    TTextSettingsRec stored;
    // The text settings don't travel in a message; the receiver can fetch them from Velbuf, where
    // SendRequest has put them.
    Velbuf::GetTextSettings(stored);
    EXPECT_EQ(stored.bytes[0], 42);
    bool sent = false;
    // Looks through all posted messages, so others may be there too. The command code is in the
    // low 16 bits of wParam, hence the mask.
    for (const TPostedMessage& m : env.port.posted)
        sent |= m.to == 99 && m.msg == Velmor_minimal::kMsgCommand &&
                (m.wParam & 0xFFFF) == kControllerCodeConcordanceRequest;
    EXPECT_TRUE(sent);
}

TEST_F(RequestFileTest, DamagedFilesFailCleanly) {
    const std::u16string a = MakeText("a.txt", 10);
    auto stats = StatsOf({a});
    TTellQuindleList list(kToolProminor, kToolConcordancer);
    list.inclusions.include_jumps = true;
    list.inclusions.include_context_words = true;
    list.AddItem(Word(u"w", 3, {{0, 5}}, {u"c"}));
    ASSERT_TRUE(list.SavedToTempfile());
    // Copied now, because the next save goes to the same file name and replaces this one.
    const std::vector<uint8_t> small = FileOf(list);
    list.SetSourceTexts(stats.get());
    list.inclusions.include_stats = true;
    ASSERT_TRUE(list.SavedToTempfile());
    const std::vector<uint8_t> good = FileOf(list);
    const std::string name = list.TempFilename();
    std::string error;

    // Writes the bytes under the name the list uses and reads them into a new list, so nothing
    // from an earlier attempt can affect the result.
    auto reads = [&](const std::vector<uint8_t>& bytes) {
        EXPECT_TRUE(Private_temp_files::Write(name, bytes, error));
        TTellQuindleList back(kToolProminor, kToolConcordancer);
        return back.ReadFromTempfile();
    };
    // Both undamaged files must read first, or the failures below would prove nothing.
    EXPECT_TRUE(reads(small));
    EXPECT_TRUE(reads(good));
    // Covers each cut from an empty file to one byte short.
    for (size_t n = 0; n < small.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(reads(Truncated(small, n)));
    }
    // The source list's own reader has its corruption tests; a few cuts inside it here.
    for (size_t n = 40; n < good.size(); n += 61) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(reads(Truncated(good, n)));
    }
    struct Case {
        const char* name;
        size_t at;
        uint8_t value;
    };
    // One byte is changed per case. 24 and 38 lie in the 40-byte head; 40 + n is byte n of the
    // source list, which follows the head directly.
    const Case cases[] = {
        {"a flag byte of 2", 38, 2},
        {"a version it does not know", 24, 1},
        {"a source list of another list type", 40 + 16, 10},
        {"a source list of no tool", 40 + 11, 0x11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so that the damage doesn't add up.
        std::vector<uint8_t> bad = good;
        bad[c.at] = c.value;
        EXPECT_FALSE(reads(bad));
    }
    std::vector<uint8_t> longer = good;
    // The reader must end exactly at the end of the file: one spare byte is enough for it to
    // refuse.
    longer.push_back(0);
    EXPECT_FALSE(reads(longer));
}

}  // namespace
