/*
 * Runs small word lists through the stop, match, lemma and search-word filters and checks which
 * rows are removed, marked, joined or found. A test fills a TWordNumberList, loads lines or a file
 * into a TLemMatchStopRelHolder and passes the holder to a Check call on the list. Match passes
 * also take a settings record whose source picks between the holder and the typed search words.
 * Log, tool and settings state is static, so it has to be set before the call that uses it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/scratch.h"
#include "word_number_list.h"

namespace {
using Words = std::vector<std::u16string>;

// The load flag is 0 here. CheckStops takes its own case argument, and that one decides: "*ING"
// loaded this way still misses "sing" when the caller asks for case to count.
TLemMatchStopRelHolder holderWith(int32_t kind, std::vector<std::u16string> lines) {
    TLemMatchStopRelHolder h;
    h.LoadFromLines(kind, lines, 0);
    return h;
}

// Rows get their indexes in the order of the braces. Tests that mark a row by index rely on that
// until a check or sort moves the rows.
void fill(TWordNumberList& l, std::initializer_list<std::pair<const char16_t*, int32_t>> rows) {
    for (const auto& [w, n] : rows) l.AddRow(w, n);
}

// Sorted, so that the expected lists do not depend on row order. The member pointer lets one loop
// serve both GetMatched and GetDeleted.
Words where(const TWordNumberList& l, bool (TVMBaseDataClass::*mark)(int32_t) const) {
    Words w;
    for (int32_t i = 0; i < l.Count(); ++i)
        if ((l.*mark)(i)) w.push_back(l.GetWordFor(i));
    std::sort(w.begin(), w.end());
    return w;
}

TMatchListSettingsRec settingsFor(uint8_t source, const std::u16string& searchWords = {}) {
    TMatchListSettingsRec r;
    Match_settings::SetSource(r, source);
    Match_settings::SetSearchWords(r, searchWords);
    return r;
}
}  // namespace

TEST(StopList, PatternsAndWordsRemoveTheirRowsAndCountEachRowOnce) {
    TEnvironmentGuard env;
    TWordNumberList l;
    fill(l, {{u"running", 5},
             {u"sing", 3},
             {u"the", 10},
             {u"1990", 2},
             {u"3.5", 1},
             {u"ingot", 4},
             {u"cat", 0},
             {u"a1", 6}});
    // "sing" is hit by the word and by "*ing"; "#" takes whole numbers only.
    const TLemMatchStopRelHolder h = holderWith(kStopListKind, {u"*ing", u"sing, #", u"absent"});
    l.CheckStops(h, false);
    // The kept rows come back in word order although they were filled in another, so the check
    // leaves the list sorted.
    EXPECT_EQ(l.Words(), (Words{u"a1", u"cat", u"ingot", u"the"}));
    EXPECT_EQ(l.stoplist_types_found, 4);
    // Tokens are the sum of the removed rows' numbers, 11 here. "sing" is hit twice but adds its 3
    // once.
    EXPECT_EQ(l.stoplist_tokens_removed, 5 + 3 + 2 + 1);
    EXPECT_EQ(l.stoplist_word_lengths[7], 5);      // running
    // The array is indexed by word length and holds tokens, not rows, so two four-character
    // entries with 3 and 2 add up to 5.
    EXPECT_EQ(l.stoplist_word_lengths[4], 3 + 2);  // sing, 1990
    EXPECT_EQ(l.stoplist_word_lengths[3], 1);      // 3.5
}

TEST(StopList, AStarAloneIsRefusedWhenTheListIsRead) {
    // "*" and "**" would be empty patterns that remove every row.
    TEnvironmentGuard env;
    TScratchDir dir;
    const std::string log = dir.File("lists.log");
    Vm_log::SetLogFilename(log);
    Vm_log::global_keeping_log = true;
    TLemMatchStopRelHolder h;
    // The result counts the entries kept: "the" from the second line and "*ing". A refused entry
    // does not take the rest of its line with it.
    EXPECT_EQ(h.LoadFromLines(kStopListKind, {u"*", u"the, **", u"*ing"}, 0, "stop.txt"), 2);
    EXPECT_EQ(h.LoadFromLines(kMatchListKind, {u"**"}, 0, "match.txt"), 0);
    // Both log settings are static and outlive the test body, so they are put back before the file
    // in the scratch folder is read.
    Vm_log::global_keeping_log = false;
    Vm_log::SetLogFilename("");
    EXPECT_EQ(h.Words(kStopListKind), (Words{u"the", u"*ing"}));
    TWordNumberList l;
    fill(l, {{u"the", 1}, {u"sing", 1}, {u"cat", 1}});
    l.CheckStops(h, false);
    EXPECT_EQ(l.Words(), (Words{u"cat"}));
    const std::vector<uint8_t> b = ReadWholeFile(log);
    const std::string text(b.begin(), b.end());
    EXPECT_NE(text.find("stop.txt: line 1: \"*\" is a pattern that matches every word"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("stop.txt: line 2: \"**\""), std::string::npos);
    EXPECT_NE(text.find("match.txt: line 1"), std::string::npos);
}

TEST(StopList, PatternPlacesAndTheCaseRule) {
    TEnvironmentGuard env;
    struct Case {
        const char16_t* stop;
        bool caseSensitive;
        Words left;
    };
    const Case cases[] = {
        {u"ing*", false, {u"Sing", u"sing", u"string"}},  // begins with "ing": ingot
        {u"*in*", false, {}},                             // "in" anywhere
        {u"*ING", true, {u"Sing", u"ingot", u"sing", u"string"}},
        {u"*ING", false, {u"ingot"}},
        {u"Sing", true, {u"ingot", u"sing", u"string"}},
        {u"#ing", false, {u"Sing", u"ingot", u"sing", u"string"}},  // no number before "ing"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stop, c.stop + std::char_traits<char16_t>::length(c.stop)));
        TWordNumberList l;
        fill(l, {{u"sing", 1}, {u"Sing", 1}, {u"ingot", 1}, {u"string", 1}});
        // The check deletes rows, so each pattern gets a new list. "*ING" with case counting hits
        // nothing and leaves all four rows; without it "ingot" alone is left.
        l.CheckStops(holderWith(kStopListKind, {c.stop}), c.caseSensitive);
        Words left = l.Words();
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
    }
}

TEST(StopList, ANumberPatternKeepsItsHashFlag) {
    TEnvironmentGuard env;
    TWordNumberList l;
    fill(l, {{u"12th", 1}, {u"4th", 1}, {u"fifth", 1}, {u"#th", 1}});
    l.CheckStops(holderWith(kStopListKind, {u"#th"}), false);
    // "#" stands for digits, not for itself: "12th" and "4th" go, while "fifth" has no digits and
    // the literal word "#th" does not match its own pattern.
    EXPECT_EQ(l.Words(), (Words{u"#th", u"fifth"}));
}

// Each match action from the loaded match list (source 0) and from the search words of
// the settings (source 1): the same rows, the same answer.
TEST(MatchList, ActionsFromBothSources) {
    TEnvironmentGuard env;
    struct Case {
        int32_t tag;
        int32_t result;
        Words matched, deleted, copied;
    };
    // What the tags do with the two hits "banana" and "cherry": 7 marks them, 156 deletes them,
    // 157 deletes the other rows, 208 copies their word into the set column, and 209 clears the
    // marks and returns 0.
    const Case cases[] = {
        {7, 2, {u"banana", u"cherry"}, {}, {}},
        {156, 2, {}, {u"banana", u"cherry"}, {}},
        {157, 2, {}, {u"apple", u"date"}, {}},
        {208, 2, {}, {}, {u"banana", u"cherry"}},
        {209, 0, {}, {}, {}},
    };
    const TLemMatchStopRelHolder h = holderWith(kMatchListKind, {u"banana, ch*"});
    for (const uint8_t source : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "source " << int(source) << " tag " << c.tag);
            TWordNumberList l;
            fill(l, {{u"date", 1}, {u"cherry", 1}, {u"banana", 1}, {u"apple", 1}});
            // One row is marked beforehand so that the empty result shows the marks being cleared,
            // not merely never set.
            if (c.tag == 209) l.SetMatched(0, true);
            const int32_t n =
                l.CheckMatches(h, false, c.tag, settingsFor(source, u"banana / ch*"), true);
            EXPECT_EQ(n, c.result);
            EXPECT_EQ(l.MatchAction(), Wdef::TagToMatchAction(c.tag));
            EXPECT_EQ(where(l, &TVMBaseDataClass::GetMatched), c.matched);
            EXPECT_EQ(where(l, &TVMBaseDataClass::GetDeleted), c.deleted);
            Words copied;
            for (int32_t i = 0; i < l.Count(); ++i)
                if (!l.GetACategoryString(i, Word_number_list::kSetCol).empty()) {
                    EXPECT_EQ(l.GetACategoryString(i, Word_number_list::kSetCol), l.GetWordFor(i));
                    copied.push_back(l.GetWordFor(i));
                }
            // This list is not sorted first, so it also needs the rows to be in word order after
            // the check: they were filled with "cherry" ahead of "banana".
            EXPECT_EQ(copied, c.copied);
        }
    }
}

TEST(MatchList, HitsOfTheMatchListAreOneUndoStep) {
    TEnvironmentGuard env;
    const TLemMatchStopRelHolder h = holderWith(kMatchListKind, {u"banana", u"*an*"});
    TWordNumberList l;
    fill(l, {{u"banana", 1}, {u"apple", 1}, {u"mango", 1}});
    // Tag 157 returns the number of hits, 2, not the single row it deletes.
    EXPECT_EQ(l.CheckMatches(h, false, 157, settingsFor(0), true), 2);  // keep banana, mango
    EXPECT_EQ(l.items_matched.Count(), 2);  // banana is hit twice, counted once
    EXPECT_EQ(where(l, &TVMBaseDataClass::GetDeleted), (Words{u"apple"}));
    EXPECT_EQ(l.UndoKind(), kUndoMatching);
    ASSERT_TRUE(l.Undo());
    EXPECT_EQ(where(l, &TVMBaseDataClass::GetDeleted), Words{});
}

TEST(MatchList, UndoRestoresOnlyTheMarksOfTheMatchListPass) {
    // A search-word pass and an unmatch record no step; the match-list pass that
    // follows is undone alone.
    TEnvironmentGuard env;
    const TLemMatchStopRelHolder h = holderWith(kMatchListKind, {u"banana"});
    TWordNumberList l;
    fill(l, {{u"banana", 1}, {u"apple", 1}, {u"mango", 1}});
    EXPECT_EQ(l.CheckMatches(h, false, 7, settingsFor(1, u"banana / apple"), true), 2);
    EXPECT_EQ(l.CheckMatches(h, false, 209, settingsFor(0), true), 0);
    EXPECT_EQ(l.CheckMatches(h, false, 7, settingsFor(1, u"apple"), true), 1);
    EXPECT_FALSE(l.CanUndo());
    EXPECT_EQ(l.CheckMatches(h, false, 156, settingsFor(0), true), 1);  // delete banana
    ASSERT_TRUE(l.Undo());
    EXPECT_EQ(where(l, &TVMBaseDataClass::GetDeleted), Words{});
    // The mark on "apple" was set before the recorded pass, so undoing that pass must not touch
    // it.
    EXPECT_EQ(where(l, &TVMBaseDataClass::GetMatched), (Words{u"apple"}));
    EXPECT_FALSE(l.Undo());
}

TEST(MatchList, AnUnknownSourceMatchesNothing) {
    TEnvironmentGuard env;
    TWordNumberList l;
    fill(l, {{u"banana", 1}});
    // Source 5 is neither the loaded list nor the search words. The check must return 0 instead of
    // falling back on the holder, which does hold "banana".
    EXPECT_EQ(
        l.CheckMatches(holderWith(kMatchListKind, {u"banana"}), false, 7, settingsFor(5), true), 0);
    EXPECT_EQ(where(l, &TVMBaseDataClass::GetMatched), Words{});
}

TEST(MatchSettings, SearchWordsFillTheFieldUpToTheLoadFlag) {
    TMatchListSettingsRec r;
    r.bytes[104] = 7;
    const std::u16string longText(60, u'x');
    Match_settings::SetSearchWords(r, longText);
    EXPECT_EQ(Match_settings::SearchWords(r), std::u16string(51, u'x'));
    EXPECT_EQ(r.LoadFlag(), 7);
    Match_settings::SetSearchWords(r, u"ab");
    EXPECT_EQ(Match_settings::SearchWords(r), u"ab");
}

TEST(LemmaList, AHeadwordMissingFromTheListGetsARowWithItsVariants) {
    TEnvironmentGuard env;
    TWordNumberList l;
    fill(l, {{u"goes", 3}, {u"went", 2}, {u"be", 5}, {u"is", 4}, {u"gone", 1}});
    TLemMatchStopRelHolder h;
    h.LoadFromLines(kLemmaListKind, {u"go -> goes, went, gone, going", u"be -> is, are"}, 0);
    l.CheckLemmas(h, kLemmaOnRequest, false, false);
    // Variants count when they have a row: "goes", "went" and "gone" for "go", "is" for "be".
    // "going" and "are" have none.
    EXPECT_EQ(l.lemma_variants_found, 4);
    EXPECT_EQ(l.Words(), (Words{u"be", u"go", u"goes", u"gone", u"is", u"went"}));
    const int32_t go = l.RowOf(u"go");
    // The added headword gets 0 as its own number; the variants' 3, 2 and 1 are not summed into
    // it.
    EXPECT_EQ(l.Row(go)->number, 0);
    EXPECT_EQ(l.GetJoinCount(go), 3);
    EXPECT_EQ(l.GetJoinCount(l.RowOf(u"be")), 1);
    // A joined variant keeps its row and is flagged, which is why the count below is five plus one
    // and not fewer.
    EXPECT_TRUE(l.GetJoinedElsewhere(l.RowOf(u"is")));
    EXPECT_EQ(l.Count(), 6);  // one row added
}

TEST(LemmaList, RunsOnRequestOrAtTheToolsOwnStage) {
    TEnvironmentGuard env;
    TLemMatchStopRelHolder h;
    h.LoadFromLines(kLemmaListKind, {u"be -> is"}, 0);
    TLemmaListSettingsRec rec;
    // The record's first byte names the stage at which the tool runs its lemma list. A request
    // runs it whatever that byte says; the while-computing stage does not match it and joins
    // nothing.
    rec.bytes[0] = kLemmaAfterComputing;
    Velbuf::Library().SetRecord("LemmaListSettings", My_types_mini::current_tool_var,
                                rec.bytes.data(), rec.bytes.size());
    const struct {
        TWhileAfterOnRequest stage;
        bool runs;
    } cases[] = {
        {kLemmaWhileComputing, false}, {kLemmaAfterComputing, true}, {kLemmaOnRequest, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        TWordNumberList l;
        fill(l, {{u"is", 1}, {u"be", 1}});
        l.CheckLemmas(h, c.stage, false, false);
        EXPECT_EQ(l.GetJoinCount(l.RowOf(u"be")), c.runs ? 1 : 0);
    }
}

TEST(SearchWords, ItemsWhichMatchTriesEachSearchWordOnTheColumn) {
    TEnvironmentGuard env;
    TWordNumberList l;
    fill(l, {{u"New York", 1}, {u"new", 2}, {u"<b>newer</b>", 3}, {u"renew", 4}});
    // Row 1 is "new". Deleted rows are passed over unless the call asks for them, so the word is
    // found in the second and third cases but not in the first.
    l.SetDeleted(1, true);
    struct Case {
        const char16_t* typed;
        bool caseSensitive, includingDeleted;
        Words found;
    };
    // Wildcards bind to the ends, so "new*" misses "renew". "york" without one still finds "New
    // York" through one of its words, and "/" separates alternatives.
    const Case cases[] = {
        {u"new*", false, false, {u"<b>newer</b>", u"New York"}},  // tags ignored
        {u"new*", false, true, {u"<b>newer</b>", u"New York", u"new"}},
        {u"new*", true, true, {u"<b>newer</b>", u"new"}},
        {u"york / *new", false, false, {u"New York", u"renew"}},
        {u"new york", false, false, {u"New York"}},
        {u"?enew", false, false, {u"renew"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
        const TSearchWordItems sw(c.typed, c.caseSensitive);
        const T1LongintList rows = l.ItemsWhichMatch(sw, 0, 1, c.includingDeleted);
        Words found;
        for (int32_t r : rows.Items()) found.push_back(l.GetWordFor(r));
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.found);
    }
}

TEST(SearchWords, ABreakdownFirstRequiresItsColumnToMatchExactly) {
    TEnvironmentGuard env;
    TWordNumberList l;
    fill(l, {{u"cat", 1}, {u"cats", 2}, {u"dog", 1}});
    const T1LongintList rows = l.ItemsWhichMatchBreakdown(TSearchWordItems(u"cat*"), 0, 1,
                                                          Word_number_list::kNumberCol, u"1");
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(l.GetWordFor(rows.Get(0)), u"cat");
}

TEST(ListLoader, LoadsAListInUseOnceAndLeavesOthersAlone) {
    TEnvironmentGuard env;
    TScratchDir dir;
    const std::string file = dir.File("stop.txt");
    // The loader skips the line starting with ";" and the empty one, splits at commas and trims
    // blanks, which leaves three words.
    const std::string text = "; my stop words\nthe, a\n\n  of \n";
    WriteWholeFileAtomically(file, text.data(), text.size());
    const uint8_t tool = kToolProminor;
    TLemMatchStopRelHolder h;
    EXPECT_EQ(Lem_match_stop_lists::LoadLemMatchStopListWithSettings(h, kStopListKind, tool), 0);
    Lem_match_stop_lists::SetListInUse(tool, kStopListKind, true);
    Lem_match_stop_lists::SetListFilename(tool, kStopListKind, Utf8ToU16(file));
    EXPECT_EQ(Lem_match_stop_lists::LoadLemMatchStopListWithSettings(h, kStopListKind, tool), 3);
    EXPECT_EQ(h.Words(kStopListKind), (Words{u"the", u"a", u"of"}));
    EXPECT_TRUE(h.InStoplist(u"THE"));
    EXPECT_FALSE(h.InStoplist(u"them"));
    // Already loaded: the file is not read again.
    std::remove(file.c_str());
    EXPECT_EQ(Lem_match_stop_lists::LoadLemMatchStopListWithSettings(h, kStopListKind, tool), 3);
    // In use but missing: nothing.
    TLemMatchStopRelHolder fresh;
    EXPECT_EQ(Lem_match_stop_lists::StartUpLemMatchStopList(fresh, kStopListKind), 0);
    EXPECT_EQ(Lem_match_stop_lists::LoadLemMatchStopListWithSettings(fresh, kLemmaListKind, tool),
              0);
}

TEST(ListLoader, TheLoadFlagDecidesTheCaseOfInListAndTagsMakeAffixesCount) {
    TLemMatchStopRelHolder h;
    // Load flag 1 makes InList case-sensitive, 0 makes it ignore case. The "<n>" tag on one entry
    // is enough for AffixesCount to hold for that kind.
    h.LoadFromLines(kMatchListKind, {u"Paris, <n>rome"}, 1);
    EXPECT_TRUE(h.InList(kMatchListKind, u"Paris"));
    EXPECT_FALSE(h.InList(kMatchListKind, u"paris"));
    EXPECT_TRUE(h.AffixesCount(kMatchListKind));
    h.LoadFromLines(kStopListKind, {u"The"}, 0);
    EXPECT_TRUE(h.InStoplist(u"tHE"));
    EXPECT_FALSE(h.AffixesCount(kStopListKind));
    // A file that cannot be opened gives -1, and the words already loaded for that kind stay in
    // place.
    EXPECT_EQ(h.LoadFromFile(kStopListKind, "/nonexistent/list.txt", 0), -1);
    EXPECT_EQ(h.WordCount(kStopListKind), 1);  // unchanged
}
