/*
 * Checks lists of search words and the stream form they are saved in. The first tests type
 * slash-separated text into a list and look at the splitting, the flags derived from a word, and
 * how hits and the single chosen word follow a word that moves. The stream tests fix the exact
 * bytes, read them back, and show that a failed read throws and leaves the target's words as they
 * were. The offsets damaged in the last test depend on the layout spelled out in the golden bytes.
 */
#include "platform/runtime/search_word_items.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/stream/vm_stream.h"
#include "support/bytes.h"

namespace {

using namespace Search_flags;

TEST(SearchWordItems, TypedTextGivesTrimmedWordsOnceEach) {
    TSearchWordItems items(u" cat / big  dog //cat");
    // Slashes separate words, outer spaces go, the empty piece between the two slashes is dropped
    // and the second cat is a duplicate, so two words remain.
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.TypedWord(1), u"big  dog");
    EXPECT_EQ(items.PlainSearchWord(1), u"big dog");
    EXPECT_TRUE(items.SearchWordHasSpaces(1));
    EXPECT_FALSE(items.SearchWordHasSpaces(0));
    // The result counts only words that were new: cat is already listed, so dog alone is added, at
    // index 2.
    EXPECT_EQ(items.AddedSearchWords(u"cat/dog"), 1);
    EXPECT_EQ(items.AddedSearchWords(u"cat", true), 1);  // another case rule: another word
    EXPECT_EQ(items.AllTypedWords(), u"cat/big  dog/dog/cat");
    EXPECT_EQ(items.IndexOfTypedWord(u"dog"), 2);
    EXPECT_EQ(items.IndexOfTypedWord(u"cow"), -1);
    EXPECT_EQ(items.Get(0).kind, TSearchItemKind::SearchWord);
    EXPECT_EQ(items.SearchesPlanned(), 4);
    items.SetSingleWordToSearch(2);
    EXPECT_EQ(items.SearchesPlanned(), 1);
}

TEST(SearchWordItems, FlagsComeFromWildcardsSpacesAndMarkup) {
    struct Case {
        std::u16string sw;
        bool caseSensitive;
        uint8_t flags;
    };
    // A star's place picks its flag: first, last, or inner when letters stand on both sides. A
    // lone < with no closing > is ordinary text.
    const std::vector<Case> cases = {
        {u"cat", false, 0},
        {u"cat*", false, kStarAtEnd},
        {u"*cat", false, kStarAtStart},
        {u"*cat*", true, kStarAtStart | kStarAtEnd | kCaseSensitive},
        {u"c?t", false, kInnerWildcard},
        {u"c*t", false, kInnerWildcard},
        {u"the cat*", false, kPhrase | kStarAtEnd},
        {u"<b>cat", false, kHasTag},
        {u"a<b", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sw.begin(), c.sw.end()));
        EXPECT_EQ(Useful_classes::FlagsFromSW(c.sw, c.caseSensitive), c.flags);
    }
    TSearchWordItems items(u"<b>cat/cat");
    EXPECT_TRUE(items.Get(0).contains_tag);
    EXPECT_TRUE(items.Get(0).record_sw_position);
    EXPECT_TRUE(items.AnyContainsTag());
    // With square brackets as the markup pair the same word no longer counts as tagged, so the
    // answer has to follow the list's current pair.
    items.SetMarkup(u'[', u']');
    EXPECT_FALSE(items.AnyContainsTag());
}

TEST(SearchWordItems, InsertAtTopMovesWordsAlreadyThereAndKeepsHits) {
    TSearchWordItems items(u"a/b/c");
    items.SetHits(2, 7);
    items.SetSingleWordToSearch(1);
    // The existing c moves to the front with its 7 hits, new goes in behind it, and a and b shift
    // to 2 and 3. The single-word index must therefore go from 1 to 3.
    EXPECT_EQ(items.InsertSearchWordsAtTop(u"c/new"), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(items.AllTypedWords(), u"c/new/a/b");
    EXPECT_EQ(items.GetHits(0), 7);
    EXPECT_EQ(items.SingleWordToSearch(), 3);  // still "b"
    items.ClearHits();
    EXPECT_EQ(items.GetHits(0), 0);
    // Deleting the chosen word ends the choice; index 3 would lie past the three words left.
    items.Delete(3);
    EXPECT_FALSE(items.NamesASingleWord());
}

TEST(SearchWordItems, PutTakesTheListsKind) {
    TExclusionWordItems items;
    items.AddedSearchWords(u"x");
    TSearchWordRec r = TSearchWordItems(u"y*").Get(0);
    items.Put(0, r);
    EXPECT_EQ(items.Get(0).kind, TSearchItemKind::ExclusionWord);
    EXPECT_EQ(items.Get(0).flags, kStarAtEnd);
}

std::vector<uint8_t> bytesOf(const TBaseSearchItems& items) {
    TVMMemoryStream s;
    items.SaveToStream(s);
    return s.Data();
}

TEST(SearchItemsStream, GoldenBytesOfASmallList) {
    TContextWordItems items;
    items.AddedSearchWords(u"ab");
    items.SetRequireAll(true);
    items.SetHits(0, 3);
    // Numbers are little-endian, and a string is a 32-bit count of UTF-16 units followed by the
    // units. The header takes bytes 0 to 22, so the first record starts at 23.
    const std::vector<uint8_t> expected = {
        1,    0,    0,    0,                     // version
        1,                                       // kind: context words
        1,    0,                                 // require all, exact position
        0xFF, 0xFF, 0xFF, 0xFF,                  // every word
        0,    0,    0,    0,                     // locale
        '<',  0,    '>',  0,                     // markup
        1,    0,    0,    0,                     // one record
        2,    0,    0,    0,    'a', 0, 'b', 0,  // typed
        0,                                       // case
        3,    0,    0,    0,                     // hits
        0xFF, 0xFF, 0xFF, 0x7F,                  // limit
        0xFF, 0xFF, 0xFF, 0xFF,                  // source row
        0,                                       // node position
        0,    0,    0,    0,                     // own context words
        0,    0,    0,    0,    0,   0, 0,   0,  // own spans
        0,                                       // own require all
    };
    EXPECT_EQ(bytesOf(items), expected);
}

TEST(SearchItemsStream, RoundTripKeepsEveryField) {
    TSearchWordItems items(u"the cat*/<b>x");
    items.SetLCID(2057);
    items.SetSingleWordToSearch(1);
    TSearchWordRec* r = items.GetPtr(0);
    r->case_sensitive = true;
    r->limit = 5;
    r->source_row = 12;
    r->own_context_words = u"dog/cow";
    r->own_context_left = 3;
    r->own_context_right = 4;
    r->own_require_all = true;
    items.Put(0, *r);
    TVMMemoryStream s;
    items.SaveToStream(s);
    s.Seek(0);
    TSearchWordItems back;
    back.ReadFromStream(s);
    EXPECT_EQ(back.CopyOfArrayOFSWItems(), items.CopyOfArrayOFSWItems());
    EXPECT_EQ(back.LCID(), 2057);
    EXPECT_EQ(back.SingleWordToSearch(), 1);
    // A saved record has no flags field, so the reader must derive them again from the text and
    // the saved case setting.
    EXPECT_EQ(back.Get(0).flags, kPhrase | kStarAtEnd | kCaseSensitive);
}

TEST(SearchItemsStream, EveryTruncationAndDamageFailsAndLeavesTheListAlone) {
    TSearchWordItems items(u"cat/dog");
    const std::vector<uint8_t> good = bytesOf(items);
    TSearchWordItems target(u"keep");
    ForEachTruncation(good, [&](const std::vector<uint8_t>& cut) {
        TVMMemoryStream s(cut);
        EXPECT_THROW(target.ReadFromStream(s), EStreamError);
        EXPECT_EQ(target.AllTypedWords(), u"keep");
    });
    struct Damage {
        const char* name;
        size_t at;
        uint8_t value;
    };
    // Each row changes one byte of the saved cat/dog. At 7 the low byte turns -1 into -254, at 19
    // the record count becomes 64, and 51 (23 + 10 for the text + 14 for case to node position + 4
    // for the empty context words) starts the first own span, which becomes 112.
    const std::vector<Damage> damages = {
        {"version", 0, 2},
        {"kind of another list", 4, 2},
        {"single word beyond the list", 7, 2},
        {"count beyond the bytes", 19, 0x40},
        {"own span too wide", 51, 0x70},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::vector<uint8_t> bad = good;
        bad[d.at] = d.value;
        TVMMemoryStream s(bad);
        EXPECT_THROW(target.ReadFromStream(s), EStreamError);
        EXPECT_EQ(target.AllTypedWords(), u"keep");
    }
}

}  // namespace
