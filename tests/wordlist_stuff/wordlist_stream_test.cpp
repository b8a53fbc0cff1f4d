// The word-list stream: round trips, old row versions, the stored frequency order and
// damaged streams.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/text/utf.h"
#include "support/bytes.h"
#include "support/scratch.h"
#include "wordlist_testlib.h"

namespace {
// Appends the value low byte first, so 258 becomes 02 01 00 00. The cast to unsigned makes the
// shifts well defined for negative values; -1 gives four FF bytes.
void putInt32(std::vector<uint8_t>& b, int32_t v) {
    for (int k = 0; k < 4; ++k)
        b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
}

// The length counts 16-bit units, not bytes: "<b>" is stored as the number 3 and then six bytes.
void putString(std::vector<uint8_t>& b, const std::u16string& s) {
    putInt32(b, static_cast<int32_t>(s.size()));
    for (char16_t c : s) {
        b.push_back(static_cast<uint8_t>(c & 0xFF));
        b.push_back(static_cast<uint8_t>(c >> 8));
    }
}

// One row for oldStream. Every field is filled in whatever the version; the writer leaves out
// those that the version did not store.
struct TOldRow {
    int32_t texts, freq;
    float dispersion;
    std::u16string word, prefix, suffix;
};

// A word-list stream of an old version with its rows written as that version wrote
// them: the list part from the family's writer (no rows), the entry count set by hand.
std::vector<uint8_t> oldStream(int32_t version, const std::vector<TOldRow>& rows) {
    TVMWordList shell(nullptr, nullptr, 7, kListTypeWordlist);
    shell.SetVersionNumber(version);
    // The stored flag is off for every version, so when the version 22 case finds dispersion data
    // reported, that comes from reading the rows.
    shell.StoredListInfo().SetHasDispersionData(false);
    TVMMemoryStream list;
    // The qualified call bypasses the word list's own override, which would also write the
    // frequency order and the rows. A failure is only expected, not asserted, because ASSERT
    // macros cannot be used in a function that returns a value.
    EXPECT_TRUE(shell.TVMEldestSister::SaveToStream(list));
    std::vector<uint8_t> part = list.Data();
    const int32_t n = static_cast<int32_t>(rows.size());
    std::memcpy(part.data() + 20, &n, 4);  // the base part's entry count

    // A zero byte, the row count and one order index per row come before the list part. With three
    // rows that is 1 + 4 + 12 = 17 bytes.
    std::vector<uint8_t> b{0};
    putInt32(b, n);
    for (int32_t i = 0; i < n; ++i) putInt32(b, i);
    b.insert(b.end(), part.begin(), part.end());
    for (const TOldRow& r : rows) {
        putInt32(b, r.texts);
        putInt32(b, r.freq);
        if (version >= 22) {
            uint32_t bits;
            // Copies the float's bit pattern unchanged, so that 0.5 goes out as 00 00 00 3F
            // instead of being converted to an integer.
            std::memcpy(&bits, &r.dispersion, 4);
            putInt32(b, static_cast<int32_t>(bits));
        }
        putString(b, r.word);
        if (version >= 11) {
            putString(b, r.prefix);
            putString(b, r.suffix);
        }
        b.push_back(0);  // no private data
        b.push_back(0);  // no joined forms
    }
    return b;
}

// Prefix and suffix sit on different rows, so swapping them would show. The words are in no
// alphabetical order, and the tests find each row at its index here, since a matching count leaves
// the rows where they were.
const std::vector<TOldRow> kOldRows = {{2, 5, 0.5f, u"beta", u"<b>", u""},
                                       {1, 9, 0.25f, u"alpha", u"", u"</s>"},
                                       {3, 1, 0.75f, u"gamma", u"", u""}};
}  // namespace

TEST(WordListStream, RoundTripKeepsRowsOrderAndFlags) {
    TEnvironmentGuard env;
    auto list =
        MakeWordList({{"cat", 4, 2, 0.5f}, {"apple", 9, 3, 0.25f, "<n>", ""}, {"bird", 4, 1, 0.f}});
    list->DoAlphabeticalAscendingSort();
    // Must follow the sort, because the flag is set by row: row 2 is "cat" only once the list is
    // in word order.
    list->SetDeleted(2, true);
    list->StoredListInfo().SetLemmatised(true);
    const std::vector<int32_t> order = list->FreqNums();

    TFakeWordlistHolder holder;
    auto back = ReadBack(Saved(*list), &holder);
    ASSERT_TRUE(back);
    EXPECT_EQ(Words(*back), (std::vector<std::string>{"<n>apple", "bird", "cat"}));
    EXPECT_EQ(back->FreqNums(), order);
    EXPECT_EQ(back->GetVersionNumber(), TVMWordList::kStreamVersion);
    const TWordlistEntry* apple = back->WordlistEntry(0);
    EXPECT_EQ(apple->data.freq, 9);
    EXPECT_EQ(apple->data.n_texts, 3);
    EXPECT_FLOAT_EQ(apple->data.dispersion, 0.25f);
    EXPECT_EQ(apple->data.prefixo.Str(), u"<n>");
    EXPECT_TRUE(back->GetDeleted(2));
    EXPECT_TRUE(back->StoredListInfo().Lemmatised());
    EXPECT_TRUE(back->StoredListInfo().HasDispersionData());
    EXPECT_TRUE(back->StoredListInfo().HasAffixes());
    // The holder is told to treat tags because a row read back, "apple", carries the prefix "<n>".
    EXPECT_TRUE(holder.tag_treatment_on);
    EXPECT_EQ(back->LowestFrequency(), 4);
    EXPECT_EQ(back->HighestFrequency(), 9);
    EXPECT_FALSE(back->IsChanged());
    // Read in word order: finds bisect at once.
    EXPECT_TRUE(back->IsInWordOrder());
    EXPECT_EQ(back->Find_Word(u"cat"), 2);
}

// The word goes in as UTF-8, where its last letter takes two bytes, and has to return as the
// single unit U+00E9 from a list not stored in Unicode.
TEST(WordListStream, EightBitListKeepsItsFormat) {
    auto list = MakeWordList({{"caf\xC3\xA9", 2}, {"a", 1}});
    list->SetUnicode(false);
    auto back = ReadBack(Saved(*list));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->IsTextFormatUnicode());
    EXPECT_EQ(back->WordlistEntry(0)->data.w.Str(), u"caf\u00E9");
}

TEST(WordListStream, JoinedFormsComeBackUnderTheirHead) {
    auto list = MakeWordList({{"go", 5}, {"went", 3}, {"goes", 2}});
    ASSERT_TRUE(list->Join(0, 1));
    // Joined rows keep their place in the list, so "goes" is still row 2 after the first join.
    ASSERT_TRUE(list->Join(0, 2));
    // Three rows counted, one written: the reader finds fewer rows than the count and
    // sorts the list.
    auto back = ReadBack(Saved(*list));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Count(), 1);
    // The forms read back are held by the head and counted in its frequency, once.
    EXPECT_EQ(back->CorrectFreq(0, true), 10);
    EXPECT_EQ(back->CorrectFreq(0, false), 10);
    EXPECT_EQ(back->FreqNums(), std::vector<int32_t>{0});
    EXPECT_EQ(back->ComputedCurrentTokens(), list->ComputedCurrentTokens());
    // UnJoin returns the number of forms released. The head falls back from 10 to its own 5, while
    // "went" with 3 and "goes" with 2 become rows again, so the total stays 10.
    EXPECT_EQ(back->UnJoin(0), 2);
    EXPECT_EQ(back->ComputedCurrentTokens(), 10);
    EXPECT_EQ(back->WordlistEntry(0)->data.freq, 5);
}

TEST(WordListStream, OldRowVersions) {
    {
        SCOPED_TRACE("version 21: no dispersion stored");
        auto list = ReadBack(oldStream(21, kOldRows));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->Count(), 3);
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(list->WordlistEntry(i)->data.dispersion, 0.f);
        EXPECT_EQ(list->WordlistEntry(0)->data.prefixo.Str(), u"<b>");
        EXPECT_EQ(list->WordlistEntry(1)->data.suffixo.Str(), u"</s>");
        EXPECT_FALSE(list->StoredListInfo().HasDispersionData());
        EXPECT_TRUE(list->StoredListInfo().SomeDataFieldsMissing());
        // The rows tell what an old list did not say.
        EXPECT_TRUE(list->StoredListInfo().HasWords());
        EXPECT_TRUE(list->StoredListInfo().HasAffixes());
    }
    {
        SCOPED_TRACE("version 10: only the word");
        auto list = ReadBack(oldStream(10, kOldRows));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->Count(), 3);
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(list->WordlistEntry(i)->data.prefixo.Empty());
            EXPECT_TRUE(list->WordlistEntry(i)->data.suffixo.Empty());
        }
        EXPECT_EQ(list->WordlistEntry(1)->data.freq, 9);
        EXPECT_FALSE(list->StoredListInfo().HasAffixes());
    }
    {
        SCOPED_TRACE("version 22: all twelve bytes");
        auto list = ReadBack(oldStream(22, kOldRows));
        ASSERT_TRUE(list);
        EXPECT_FLOAT_EQ(list->WordlistEntry(2)->data.dispersion, 0.75f);
        EXPECT_TRUE(list->StoredListInfo().HasDispersionData());
    }
}

// A faulty stored order does not make the read fail; it is discarded and built anew from the rows.
// By falling frequency that is b (3), c (2), a (1), or rows 1, 2, 0.
TEST(WordListStream, StoredFrequencyOrderIsCheckedAgainstTheRows) {
    auto list = MakeWordList({{"a", 1}, {"b", 3}, {"c", 2}});
    list->DoAlphabeticalAscendingSort();
    const std::vector<uint8_t> good = Saved(*list);
    struct Case {
        const char* name;
        std::vector<int32_t> order;
    };
    const Case cases[] = {{"index past the rows", {1, 2, 7}},
                          {"negative index", {1, -1, 0}},
                          {"an index twice", {1, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        // The order starts after the zero byte and the four-byte count, and three indices take 12
        // bytes.
        std::memcpy(bytes.data() + 5, c.order.data(), 12);
        auto back = ReadBack(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->FreqNums(), (std::vector<int32_t>{1, 2, 0}));
        EXPECT_EQ(back->Converted_Freq_Overall(2, TVMWordList::kFrequencyWindow), 0);
    }
}

TEST(WordListStream, CountOtherThanTheRowsReadSortsTheList) {
    // A stream that says two rows while its list holds three, in no word order.
    auto list = MakeWordList({{"zebra", 1}, {"apple", 5}, {"mango", 2}});
    std::vector<uint8_t> bytes = Saved(*list);
    // Drop the order's last index and count two.
    const int32_t two = 2;
    std::memcpy(bytes.data() + 1, &two, 4);
    // The order's three indices fill bytes 5 to 16. Removing 13 to 16 leaves two, matching the new
    // count, and moves the list part up to where the reader will look for it.
    bytes.erase(bytes.begin() + 13, bytes.begin() + 17);
    auto back = ReadBack(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(Words(*back), (std::vector<std::string>{"apple", "mango", "zebra"}));
    EXPECT_EQ(back->FreqNums(), (std::vector<int32_t>{0, 1, 2}));
}

TEST(WordListStream, GoldenBytesOfTheWordListPartAndARow) {
    auto list = MakeWordList({{"ab", 3, 2, 0.5f, "<", ""}});
    const std::vector<uint8_t> b = Saved(*list);
    // The first nine bytes are the zero byte, the count 1 and the single order index 0; the list
    // part then starts with its four letters.
    const std::vector<uint8_t> head = {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                       'V',  'M',  'B',  'L',  24,   0,    0,    0};
    ASSERT_GT(b.size(), head.size());
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + head.size()), head);
    const std::vector<uint8_t> row = {0x02, 0,    0,    0,    0x03, 0, 0,   0,
                                      0x00, 0x00, 0x00, 0x3F,                   // 2, 3, 0.5
                                      0x02, 0,    0,    0,    'a',  0, 'b', 0,  // "ab"
                                      0x01, 0,    0,    0,    '<',  0,          // "<"
                                      0x00, 0,    0,    0,                      // ""
                                      0x00, 0x00};                              // flags
    ASSERT_GT(b.size(), row.size());
    // The row is compared from the end of the stream, so the list part between head and row may
    // have any length.
    EXPECT_EQ(std::vector<uint8_t>(b.end() - static_cast<std::ptrdiff_t>(row.size()), b.end()),
              row);
}

TEST(WordListStream, TruncationAndDamageFailCleanly) {
    auto list = MakeWordList({{"one", 1, 1, 0.5f, "<a>", ""}, {"two", 2}, {"three", 3}});
    list->SetDeleted(1, true);
    const std::vector<uint8_t> good = Saved(*list);
    // Shows that the undamaged bytes can be read, so the failures below come from the cut or the
    // changed bytes.
    ASSERT_TRUE(ReadBack(good));
    ForEachTruncation(good, [&](const std::vector<uint8_t>& cut) {
        TVMWordList back(nullptr, nullptr, 7, kListTypeWordlist);
        TVMMemoryStream s(cut);
        EXPECT_FALSE(back.ReadFromStream(s));
        // Whatever was read, the frequency order stays inside the rows.
        for (int32_t i : back.FreqNums()) EXPECT_LT(i, back.Count());
    });
    struct Case {
        const char* name;
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    // With three rows the list part starts at 1 + 4 + 12 = 17. The last row, "three", ends with 10
    // bytes of text, two empty affixes of 4 bytes each and 2 flag bytes, 20 in all, so its word
    // length starts 24 bytes before the end.
    const Case cases[] = {
        {"count beyond the stream", 1, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"negative count", 1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"not a list", 17, {'X'}},
        {"word length beyond the stream", good.size() - 24, {0xFF, 0xFF, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages a fresh copy, so that one case's change cannot cause the next one's
        // failure.
        std::vector<uint8_t> bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(),
                  bad.begin() + static_cast<std::ptrdiff_t>(c.offset));
        EXPECT_FALSE(ReadBack(bad));
    }
}
