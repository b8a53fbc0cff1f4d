// The key words of one text: the preparation of the lists and settings, the mismatch
// question, the languages check, and what a single run and a batch do with the list.
#include "prominor_stuff/kw_compare.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/holder/holder_batch.h"
#include "kw_testlib.h"
#include "platform/excel/excel_workbook.h"
#include "platform/runtime/maths_routines.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "prominor_stuff/kw_excel_summary.h"
#include "support/scratch.h"

using namespace Kw_compare;

namespace {
// Holds a reference of three words, an empty key-word list and the run's context. The context only
// points at the lists, so a test that replaces one has to set the pointer again.
class KWCompare : public ::testing::Test {
protected:
    void SetUp() override {
        SetUserSettings(0.001f, 5, 500);
        ref = MakeSortedWordList({{"cat", 1, 1}, {"the", 6000, 9}, {"big", 200, 7}});
        kw = MakeKeyWordList();
        SetComparisonSettings(kw->KWSettings, 0, 100000);
        ctx.kw_list = kw.get();
        ctx.ref_list = ref.get();
    }
    void TearDown() override {
        Vm_dialogs::SetQuietMode(false);
        // The batch procedures are global; a batch folder left set would reach the next test.
        Holder_batch::ResetBatchProcedures();
    }
    // Runs one text through the shared context, so totals, flags and settings carry over from call
    // to call. The result is the text format of the list, or 0 when no list was made.
    uint8_t Compare(IKWWordListSource& side, const char* name = "/t/a.lst", int32_t index = 1) {
        return ComputeOneKeywordList(TKWTextJob{U16(name), index, 2460000.5, &side}, ctx);
    }

    TEnvironmentGuard env;
    std::unique_ptr<TVMWordList> ref;
    std::unique_ptr<TKeyWordList> kw;
    TKWComputeContext ctx;
};
}  // namespace

TEST_F(KWCompare, SmallTextsTakeAMinimumFrequencyOfAtMostTwo) {
    // "cat" is 3 times in the text: kept with a minimum of 2, not with the user's 5. Each
    // text takes the user's minimum afresh.
    struct Case {
        int32_t tokens;
        bool byTexts;
        int16_t userMin;
        int16_t minFreq;
    };
    // Below 600 tokens the minimum becomes the smaller of 2 and the user's own, so 1 stays 1. When
    // counting by texts it is left alone. The third case repeats the first to show that the 5 of
    // the second is not kept.
    const Case cases[] = {{599, false, 5, 2}, {600, false, 5, 5}, {599, false, 5, 2},
                          {599, true, 5, 5},  {600, true, 5, 5},  {599, false, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.tokens << (c.byTexts ? " texts" : " tokens") << " min " << c.userMin);
        SetUserSettings(0.001f, c.userMin, 500);
        kw->KWSettings.text_dispersion = c.byTexts;
        auto side = MakeSide({{"cat", 3, 3}}, {"/t/a.txt"}, c.tokens);
        // Each text appends its statistics to those already there, so they are emptied between the
        // cases.
        kw->fKWStats->ClearButNotGridHeadings();
        Compare(*side);
        EXPECT_EQ(kw->KWSettings.min_freq, c.minFreq);
        if (!c.byTexts) {
            EXPECT_EQ(kw->Count(), c.minFreq <= 3 ? 1 : 0);
        }
    }
}

TEST_F(KWCompare, TheTextThresholdCountsThisTextListsTexts) {
    // 90 texts were compared before; this list has 10, and "cat" is in 2 of them: 25 %
    // of 10 is 2 texts (of all 100 it would be 25).
    SetUserSettings(0.001f, 2, 500, 25);
    // Stands for the texts of earlier lists in the same run; the comparison adds this list's ten
    // to it.
    ctx.total_texts = 90;
    std::vector<std::string> names;
    for (int32_t i = 0; i < 10; ++i) names.push_back("/t/" + std::to_string(i) + ".txt");
    auto side = MakeSide({{"cat", 3, 2}}, names, 300);
    Compare(*side);
    EXPECT_EQ(ctx.total_texts, 100);
    EXPECT_EQ(KeyWords(*kw), (std::vector<std::string>{"cat"}));
}

TEST_F(KWCompare, ATextWithNoWordInTheReferenceAsksFromAHundredTokens) {
    struct Case {
        const char* name;
        int32_t tokens;
        bool quiet;
        TMsgResult answer;
        bool asked, dropped;
    };
    const Case cases[] = {
        {"99 tokens", 99, false, TMsgResult::Yes, false, false},
        {"100 tokens, yes stops", 100, false, TMsgResult::Yes, true, true},
        {"100 tokens, no goes on", 100, false, TMsgResult::No, true, false},
        {"100 tokens, quiet stops", 100, true, TMsgResult::Yes, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vm_dialogs::SetQuietMode(c.quiet);
        env.dialogs.asked.clear();
        // The scripted reply for the dialog. In the quiet case it goes unused, because nothing is
        // asked.
        env.dialogs.answers = {c.answer};
        // The context is shared by the cases, so the stop flag and the mismatch count of the one
        // before are cleared.
        ctx.stop_run = false;
        ctx.mismatch_count = 0;
        kw->fKWStats->ClearButNotGridHeadings();
        // Neither word is in the reference, and the two frequencies add up to the token count: 50
        // + 49 for the first case.
        auto side = MakeSide({{"xa", 50}, {"xb", c.tokens - 50}}, {"/t/a.txt"}, c.tokens);
        const uint8_t made = Compare(*side, "/t/odd.lst");
        EXPECT_EQ(env.dialogs.asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_NE(env.dialogs.asked[0].text.find(u"/t/odd.lst"), std::u16string::npos);
        }
        EXPECT_EQ(made, c.dropped ? 0 : kTextFormatUnicode);
        // Dropping a text also stops the run, and the checks below want neither its key words nor
        // its statistics left behind.
        EXPECT_EQ(ctx.stop_run, c.dropped);
        EXPECT_EQ(kw->Count(), c.dropped ? 0 : 2);
        EXPECT_EQ(kw->fKWStats->Count(), c.dropped ? 0 : 1);
        // The mismatch is counted from 100 tokens on, whatever the answer, even when the user goes
        // on.
        EXPECT_EQ(ctx.mismatch_count, c.tokens >= 100 ? 1 : 0);
    }
}

TEST_F(KWCompare, TheTextsStatisticsBecomeTheKeyWordLists) {
    // One text: its full name. Three: the first without extension and "etc.", and the
    // warning when 40 % of 3 texts is at least one text.
    auto one = MakeSide({{"cat", 3}}, {"/t/a.txt"}, 300);
    Compare(*one);
    EXPECT_EQ(kw->KWSettings.SourceName(), u"/t/a.txt");
    // The statistics move to the key-word list instead of being copied, so the side must not be
    // asked for them afterwards.
    EXPECT_EQ(one->StatsList(), nullptr);  // given up
    ASSERT_EQ(kw->fKWStats->Count(), 1);
    EXPECT_EQ(kw->fKWStats->GridKind(), kGridFilenames);
    EXPECT_EQ(kw->KWSettings.many_texts, 0);

    // A further text is appended to those statistics; the source name stays.
    auto more = MakeSide({{"cat", 3}}, {"/t/b.txt", "/t/c.txt"}, 300);
    Compare(*more);
    EXPECT_EQ(kw->fKWStats->Count(), 3);
    EXPECT_EQ(kw->KWSettings.SourceName(), u"/t/a.txt");
    EXPECT_EQ(ctx.total_texts, 3);

    for (float percent : {40.0f, 30.0f}) {
        SCOPED_TRACE(percent);
        SetUserSettings(0.001f, 2, 500, percent);
        kw->KWSettings.min_texts_percent = percent;
        // With the statistics empty the next text counts as the first again, and the source name
        // is taken from it.
        kw->fKWStats->ClearButNotGridHeadings();
        env.dialogs.asked.clear();
        // Set again for each percentage, so that the warning given for 40 cannot explain the
        // silence for 30.
        ctx.can_warn_about_consistency = true;
        auto many = MakeSide({{"cat", 3, 3}}, {"/t/first.txt", "/t/b.txt", "/t/c.txt"}, 300);
        Compare(*many);
        EXPECT_EQ(kw->KWSettings.many_texts, 1);
        EXPECT_EQ(kw->KWSettings.SourceName(), u"/t/first etc.");
        // 40 % of 3 texts is 1.2, at least one text, and warns; 30 % is 0.9 and does not.
        EXPECT_EQ(env.dialogs.asked.size(), percent == 40.0f ? 1u : 0u);
    }
}

TEST_F(KWCompare, DifferentLanguagesComputeNothingAndAreReportedOncePerRun) {
    ctx.ref_language_id = 1049;          // Russian
    // The low ten bits give the language: 0x19 for 1049 and 9 for 2057, so the two differ.
    kw->KWSettings.SetLanguageId(2057);  // English (UK)
    for (int32_t i = 0; i < 2; ++i) {
        auto side = MakeSide({{"cat", 3}}, {"/t/a.txt"}, 300);
        // The format is returned although nothing was computed: different languages do not count
        // as a failed text.
        EXPECT_EQ(Compare(*side), kTextFormatUnicode);
        EXPECT_EQ(kw->Count(), 0);
    }
    EXPECT_EQ(env.dialogs.asked.size(), 1u);
    // The flag is kept in the context's state, which is what holds the second text's report back.
    EXPECT_TRUE(ctx.state.languages_reported);

    Vm_dialogs::SetQuietMode(true);
    // Cleared first, so that a message found afterwards must come from this comparison. The
    // reported flag is still set from above, and the quiet message is filled all the same.
    Vm_dialogs::SetLastQuietMessage(u"");
    auto side = MakeSide({{"cat", 3}}, {"/t/a.txt"}, 300);
    Compare(*side);
    EXPECT_FALSE(Vm_dialogs::LastQuietMessage().empty());

    // The same primary language compares.
    Vm_dialogs::SetQuietMode(false);
    // 1033 and 2057 share the language 9, so US English is compared with British English.
    kw->KWSettings.SetLanguageId(1033);
    ctx.ref_language_id = 2057;
    auto en = MakeSide({{"cat", 3}}, {"/t/a.txt"}, 300);
    Compare(*en);
    EXPECT_EQ(kw->Count(), 1);
}

TEST_F(KWCompare, UnknownTokenCountsAreComputedSideBySide) {
    // Neither side's statistics know their tokens: each side's count is its own.
    auto side =
        MakeSide({{"cat", 30}, {"dog", 970}}, {"/t/a.txt"}, Maths_routines::kTokensNotKnown);
    auto refSide =
        MakeSide({{"cat", 100}, {"the", 99900}}, {"/r/ref.txt"}, Maths_routines::kTokensNotKnown);
    TVM_prominor_settings_type32& s = kw->KWSettings;
    // The last argument picks the side, 1 for the reference and 0 for the text. The reference's
    // rows are added up, 100 + 99900, and the sum goes to computed_tokens, while ref_tokens keeps
    // the "not known" mark.
    kw->GetRunningWordsIntoSettings(RunningWordsSource(*refSide->WordList(), refSide->StatsList()),
                                    1);
    EXPECT_EQ(s.computed_tokens, 100000);
    EXPECT_EQ(s.ref_tokens, Maths_routines::kTokensNotKnown);
    EXPECT_EQ(s.ref_files, 1);
    kw->GetRunningWordsIntoSettings(RunningWordsSource(*side->WordList(), side->StatsList()), 0);
    // The text's own sum, 30 + 970, goes straight into text_tokens.
    EXPECT_EQ(s.text_tokens, 1000);
    EXPECT_EQ(s.computed_tokens, 100000);  // the reference's stays

    // The list still belongs to refSide, which therefore has to live until the comparison is over.
    ctx.ref_list = refSide->WordList();
    Compare(*side);
    const TKeyword_entry_rec* cat = FindKeyWord(*kw, "cat");
    ASSERT_NE(cat, nullptr);
    const std::array<int32_t, 2> values{30, 100}, totals{1000, 100000};
    // The keyness must equal a direct calculation from 30 in 1000 and 100 in 100000; with the two
    // sums mixed up it would differ.
    EXPECT_FLOAT_EQ(cat->keyness, Maths_routines::KWStatsCalculated(0, values, totals).keyness);
}

TEST_F(KWCompare, TheRecomputeSwitchOfTheIndexSettingsCountsTheRows) {
    // The statistics say 300 running words; the rows add up to 1000.
    for (bool recompute : {false, true}) {
        SCOPED_TRACE(recompute);
        TWordlistIndexSettingsRec index;
        // Set through the stored index settings, since the comparison reads the switch from there
        // and not from its context.
        index.bytes[TWordlistIndexSettingsRec::kRecomputeTokens] = recompute ? 1 : 0;
        Velbuf::SetWordlistIndexSettings(index);
        auto side = MakeSide({{"cat", 30}, {"dog", 970}}, {"/t/a.txt"}, 300);
        Compare(*side);
        EXPECT_EQ(kw->KWSettings.text_tokens, recompute ? 1000 : 300);
    }
}

TEST_F(KWCompare, ListsOfDifferentFormatsAreBothMadeUTF16) {
    TKWTestHolder holder;
    ctx.owner = &holder;
    auto text = std::make_unique<TVMWordList>(nullptr, nullptr, 7, kListTypeWordlist);
    // The format is chosen before the word is added, so that the word is stored in 8-bit units.
    text->SetUnicode(false);
    text->AddWord(std::u16string(u"caf\u00e9"), 3, 1);  // 8-bit units, code page 1252
    TKWWordListSide side(std::move(text), MakeStats({"/t/a.txt"}, 300));
    // Added after the reference was sorted, so the list is no longer known to be in order.
    ref->AddWord(u"caf\u00e9", 1, 1);
    EXPECT_EQ(Compare(side), kTextFormatUnicode);
    EXPECT_TRUE(side.WordList()->IsTextFormatUnicode());
    EXPECT_TRUE(kw->IsTextFormatUnicode());
    // Only the text's list had to be converted; the reference was UTF-16 already.
    EXPECT_EQ(holder.AllFilesHandledInfo.changed_format, 1);
    EXPECT_EQ(holder.AllFilesHandledInfo.per_format[0], 1);
    EXPECT_EQ(holder.AllFilesHandledInfo.per_format[4], 1);
    ASSERT_NE(FindKeyWord(*kw, "caf\xc3\xa9"), nullptr);
    EXPECT_EQ(FindKeyWord(*kw, "caf\xc3\xa9")->ref_freq, 1);  // found after the new sort
}

TEST_F(KWCompare, ABatchSavesEachListUnderItsSafeNameAndEmptiesIt) {
    TKWTestHolder holder;
    TScratchDir batch;
    Holder_batch::Batch_Procedures().BatchRootFolder = U16(batch.Path());
    holder.ResultsToExcelFilename = U16(batch.File("summary.xlsx"));
    // The workbook must be open before the first comparison, which adds its sheet to it.
    ASSERT_TRUE(StartKeywordBatchWorkbook(holder, *holder.kw));
    TStringListWith2LongintRec results;
    // The tree writes into the results list, so the list is declared first and outlives it.
    TKWExcelTree tree(&results);
    std::vector<uint8_t> plotModes;
    ctx.owner = &holder;
    ctx.kw_list = holder.kw.get();
    ctx.excel_tree = &tree;
    ctx.batch_mode = kBatchOneFile;
    ctx.state.batch_switch = 1;
    // Records the modes in place of a real plot; one list must lead to exactly one call, with mode
    // 1.
    ctx.plot_step = [&](TVelmorianholder*, uint8_t mode) { plotModes.push_back(mode); };
    SetComparisonSettings(holder.kw->KWSettings, 0, 100000);
    holder.SetTotalFilesToProcess(2);

    // The text's name climbs out of its folder: only its base name is used.
    auto side = MakeSide({{"cat", 3}}, {"/t/../../a[1]:b.txt"}, 300);
    EXPECT_EQ(Compare(*side, "/t/a.lst", 1), kTextFormatUnicode);
    // The folders and the ".." are gone, and the extension .txt has become .kws; brackets and
    // colon stay, as the file system here takes them.
    EXPECT_TRUE(std::filesystem::exists(batch.File("a[1]:b.kws")));
    // The list has been saved and is emptied, statistics included, so that the next text of the
    // batch starts with nothing.
    EXPECT_EQ(holder.kw->Count(), 0);
    EXPECT_EQ(holder.kw->fKWStats->Count(), 0);
    EXPECT_EQ(plotModes, (std::vector<uint8_t>{1}));
    EXPECT_GT(holder.MainNotes().Count(), 0);
    // List 1 is sheet 4, named by the text in capitals, made legal.
    ASSERT_NE(holder.ExcelBook(), nullptr);
    EXPECT_EQ(holder.ExcelBook()->SheetCount(), 4);
    // Excel forbids brackets and colons in sheet names, so each becomes an underscore:
    // "a[1]:b.txt" turns into "A_1__B.TXT". Three other sheets come before it.
    EXPECT_EQ(holder.ExcelBook()->SheetName(4), u"A_1__B.TXT");
    EXPECT_EQ(ctx.state.excel_sheet_counter, 1);
    ASSERT_NE(tree.Find(u"cat"), nullptr);
    EXPECT_EQ(tree.Find(u"cat")->freq, 3);

    // Without a batch folder the save fails: no list.
    Holder_batch::Batch_Procedures().BatchRootFolder.clear();
    auto second = MakeSide({{"cat", 3}}, {"/t/c.txt"}, 300);
    EXPECT_EQ(Compare(*second, "/t/c.lst", 2), 0);
    EXPECT_EQ(holder.kw->Count(), 0);
}

TEST_F(KWCompare, EachBatchListsNotesCountTheFormatsOfItsOwnText) {
    TKWTestHolder holder;
    TScratchDir batch;
    Holder_batch::Batch_Procedures().BatchRootFolder = U16(batch.Path());
    ctx.owner = &holder;
    ctx.kw_list = holder.kw.get();
    ctx.batch_mode = kBatchOneFile;
    ctx.state.batch_switch = 1;
    SetComparisonSettings(holder.kw->KWSettings, 0, 100000);
    ref->AddWord(u"cat", 1, 1);
    // Joins the notes into one text with a line end after each, so the checks can match a whole
    // line.
    auto notes = [&] {
        std::u16string all;
        for (const auto& line : holder.MainNotes().Items()) all += line.text + u"\n";
        return U16ToUtf8(all);
    };
    // Three 8-bit texts against a UTF-16 reference: each list's notes say 1 and 1.
    for (int32_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        auto text = std::make_unique<TVMWordList>(nullptr, nullptr, 7, kListTypeWordlist);
        text->SetUnicode(false);
        text->AddWord(std::u16string(u"cat"), 3, 1);
        const std::string name = "/t/" + std::to_string(i) + ".txt";
        TKWWordListSide side(std::move(text), MakeStats({name}, 300));
        EXPECT_EQ(Compare(side, "/t/x.lst", i), kTextFormatUnicode);
        // The tab before the 1 keeps a count such as 11 from matching.
        EXPECT_NE(notes().find("\t1 unknown format\n"), std::string::npos) << notes();
        EXPECT_NE(notes().find("\t1 UTF-16\n"), std::string::npos) << notes();
    }
}

// One reference list serves every text of a run, its finds remembered from text to
// text: texts in another format or order give what they give against a reference of
// their own, whether the reference is UTF-16 or 8-bit (made UTF-16 by the first text).
TEST_F(KWCompare, AReferenceSharedByTextsGivesWhatAFreshOneGives) {
    auto refRows = std::vector<TKWRow>{
        {"big", 200, 7}, {"caf\xc3\xa9", 2, 1}, {"cat", 1, 1}, {"dog", 40, 3}, {"the", 6000, 9}};
    // Gives the same four words each time, in 8-bit or UTF-16 and forwards or backwards. The list
    // is not sorted here; the comparison has to put it in order.
    auto makeText = [](bool unicode, bool reversed) {
        auto t = std::make_unique<TVMWordList>(nullptr, nullptr, 7, kListTypeWordlist);
        t->SetUnicode(unicode);
        std::vector<std::pair<std::u16string, int32_t>> words{
            {u"big", 2}, {u"caf\u00e9", 25}, {u"cat", 30}, {u"zebra", 12}};
        if (reversed) std::reverse(words.begin(), words.end());
        for (const auto& [w, f] : words) t->AddWord(w, f, 1);
        return std::make_unique<TKWWordListSide>(std::move(t), MakeStats({"/t/a.txt"}, 1000));
    };
    // Pairs each key word with its keyness, so that the comparison below notices a wrong reference
    // frequency as well as a wrong word.
    auto keyWords = [&](TKWWordListSide& side, const char* name) {
        Compare(side, name);
        std::vector<std::pair<std::string, float>> out;
        for (const std::string& w : KeyWords(*kw))
            out.emplace_back(w, FindKeyWord(*kw, w.c_str())->keyness);
        return out;
    };
    struct Text {
        bool unicode, reversed;
    };
    // The formats alternate and an 8-bit text comes first, so finds remembered from one text are
    // used for texts of the other format.
    const std::vector<Text> texts{{false, true}, {true, false}, {true, true}, {false, false}};
    for (const bool unicodeRef : {true, false}) {
        SCOPED_TRACE(unicodeRef ? "UTF-16 reference" : "8-bit reference");
        auto makeRef = [&] {
            ref = MakeSortedWordList(refRows);
            ref->SetUnicode(unicodeRef);
            // Assigning ref destroys the old list, so the context's pointer has to follow at once.
            ctx.ref_list = ref.get();
        };
        std::vector<std::vector<std::pair<std::string, float>>> shared, fresh;
        // Created anew for each reference format, so no find from the first round reaches the
        // second.
        TKWWordFinds finds;
        makeRef();
        ctx.ref_finds = &finds;
        for (const Text& t : texts)
            shared.push_back(keyWords(*makeText(t.unicode, t.reversed), "/t/s.lst"));
        // Taken away before makeRef replaces the list whose rows the finds remember.
        ctx.ref_finds = nullptr;
        for (const Text& t : texts) {
            makeRef();
            fresh.push_back(keyWords(*makeText(t.unicode, t.reversed), "/t/f.lst"));
        }
        // Two empty results would be equal too, so at least the first text must yield key words.
        ASSERT_FALSE(fresh[0].empty());
        EXPECT_EQ(shared, fresh);
    }
}

// The remembered finds are the list's own answers, until the list changes and they are
// forgotten; another list is asked afresh.
TEST_F(KWCompare, RememberedFindsAreTheListsAnswers) {
    TKWWordFinds finds;
    const std::u16string words[] = {u"big", u"cat", u"CAT", u"the", u"zebra", u"ant"};
    // The first round fills the memory and the second is answered from it. "CAT", "zebra" and
    // "ant" test another case and absent words.
    for (int round = 0; round < 2; ++round)
        for (const std::u16string& w : words) EXPECT_EQ(finds.Find(*ref, w), ref->Find_Word(w));
    EXPECT_LT(finds.Find(*ref, u"ant"), 0);
    // "ant" sorts before "big", so every row number remembered so far is one too low after the
    // sort.
    ref->AddWord(std::u16string(u"ant"), 3, 1);
    ref->DoAlphabeticalAscendingSort();
    // Must follow a change to the list: the memory would still say that "ant" is absent.
    finds.Forget();
    EXPECT_EQ(finds.Find(*ref, u"ant"), 0);
    EXPECT_EQ(finds.Find(*ref, u"the"), ref->Find_Word(u"the"));
    // "zebra" is absent from ref but row 0 here, and "the" is the other way round, so an answer
    // remembered for the wrong list shows at once.
    auto other = MakeSortedWordList({{"zebra", 1, 1}});
    EXPECT_EQ(finds.Find(*other, u"zebra"), 0);
    EXPECT_EQ(finds.Find(*other, u"the"), other->Find_Word(u"the"));
    // Going back to the first list must give its own answer again, not the 0 just found in the
    // other.
    EXPECT_EQ(finds.Find(*ref, u"zebra"), ref->Find_Word(u"zebra"));
    // Many words (the table grows several times), the empty word, words that are
    // prefixes of others: every answer remembered is the list's.
    std::vector<std::u16string> many = {u"", u"c", u"ca", u"cat", u"cats"};
    // The last character, U+3000 + i, makes all 3000 words differ, while the beginnings and
    // lengths repeat. For i = 8 the word is "wIx" and U+3008.
    for (int i = 0; i < 3000; ++i)
        many.push_back(u"w" + std::u16string(1, char16_t(0x41 + i % 50)) +
                       std::u16string(static_cast<size_t>(i % 7), u'x') +
                       std::u16string(1, char16_t(0x3000 + i)));
    // The second round reads what was remembered before and during the growth, so an entry lost or
    // moved wrongly would show. ASSERT stops at the first difference instead of reporting
    // thousands.
    for (int round = 0; round < 2; ++round)
        for (const std::u16string& w : many) ASSERT_EQ(finds.Find(*ref, w), ref->Find_Word(w));
}
