// The key-words holder: its lists, merging, notes, settings updates, the batch workbook
// and the log.
#include "prominor_stuff/prominor_holder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "concordance/plot_texts.h"
#include "foundation/holder/holder_texts.h"
#include "foundation/lists/list_texts.h"
#include "platform/excel/excel_workbook.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "prominor_holder_testlib.h"
#include "prominor_stuff/prominor_holder_texts.h"
#include "support/scratch.h"

namespace {
using namespace Prominor_holder_testlib;

// The texts are copied, so the result is a snapshot. Tests call this again after each
// AddTextSettingsNotes to see the new lines.
std::vector<std::u16string> Notes(const T_WholeProminorHolder& h) {
    std::vector<std::u16string> v;
    for (const auto& item : h.MainNotes().Items()) v.push_back(item.text);
    return v;
}

// Compares whole lines, leading tab included, so a note without its tab does not count as found.
bool HasLine(const std::vector<std::u16string>& lines, const std::u16string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Words come in the list's present order. A test that cares only about which words are there sorts
// them first.
std::vector<std::u16string> Words(const TKeyWordList& l) {
    std::vector<std::u16string> v;
    for (int32_t i = 0; i < l.Count(); ++i) v.push_back(l.GetKWAsString(i));
    return v;
}

class ProminorHolderTest : public ::testing::Test {
protected:
    // As a fixture member it is built before each test body and destroyed after the holders the
    // body creates.
    TEnvironmentGuard env;

    // Reads the stored settings before changing them, so fields the callback leaves alone keep
    // their values. A holder that already exists does not follow the change until
    // UpdateSettingsFromTextbuf is called with the settings-changed tag.
    void SetUserSettings(const std::function<void(TVM_prominor_settings_type32&)>& change) {
        TVM_prominor_settings_type32 s{};
        Velbuf::GetProminorSettings(kToolProminor, s);
        change(s);
        Velbuf::SetProminorSettings(kToolProminor, s);
    }
};

TEST_F(ProminorHolderTest, CreationTakesTheUserSettingsAndRegistersTheListsInOrder) {
    SetUserSettings([](TVM_prominor_settings_type32& s) {
        s.min_link_span = 2;
        s.max_link_span = 7;
        s.min_freq = 4;
    });
    TTextSettingsRec ts;
    Velbuf::GetTextSettings(ts);
    Holder_text_settings::SetLanguageName(ts, u"Portuguese");
    Velbuf::SetTextSettings(ts);
    // Starts at a nonzero value so that the 0 checked below can only come from creating the
    // holder.
    My_types_mini::global_cancel_state = 2;

    auto h = NewHolder();
    EXPECT_EQ(h->fmin_link_span, 2);
    EXPECT_EQ(h->fmax_link_span, 7);
    EXPECT_EQ(My_types_mini::global_cancel_state, 0);
    EXPECT_EQ(h->MainFile.list_type, kListTypeKeyWords);
    EXPECT_EQ(h->KWSettings().min_freq, 4);
    // The key-words settings keep the language as raw bytes that match the front of a text
    // settings record. Copying them into a fresh record lets LanguageName read them.
    TTextSettingsRec lang;
    std::memcpy(lang.bytes.data(), h->KWSettings().language_part,
                TTextSettingsRec::kLanguagePartSize);
    EXPECT_EQ(Holder_text_settings::LanguageName(lang), u"Portuguese");

    EXPECT_EQ(h->EldestSister(), h->KWList());
    EXPECT_EQ(h->Plots()->ElderSister(), h->KWList());
    EXPECT_EQ(h->KWLinks()->Plots(), h->Plots());
    EXPECT_EQ(h->ClusterList()->ElderSister(), h->KWList());
    // Positions matter here, not just membership. The associates list hangs from the database
    // list, yet has its own place right after it.
    const TVMBaseListList& lists = h->VMBaseLists();
    ASSERT_EQ(lists.Count(), 7);
    EXPECT_EQ(lists.Get(0), h->KWList());
    EXPECT_EQ(lists.Get(1), h->Plots());
    EXPECT_EQ(lists.Get(2), h->KWLinks());
    EXPECT_EQ(lists.Get(3), h->ClusterList());
    EXPECT_EQ(lists.Get(4), h->KWDBList());
    EXPECT_EQ(lists.Get(5), h->KWDBList()->fShowingAssociatesList.get());
    EXPECT_EQ(lists.Get(6), h->KWStats());
    EXPECT_EQ(h->KWDBList()->fStatsFileList, h->KWStats());
}

TEST_F(ProminorHolderTest, KeyWordListHandedOverAndTakenBack) {
    auto h = NewHolder();
    Fill(*h);
    TKeyWordList* original = h->KWList();
    // Ownership passes to the caller. The list has to stay alive in taken, because the same object
    // is handed back below and compared with original.
    std::unique_ptr<TKeyWordList> taken = h->SetKWsToNil();
    EXPECT_EQ(taken.get(), original);
    EXPECT_EQ(h->KWList(), nullptr);
    EXPECT_EQ(h->EldestSister(), nullptr);
    // The plot, links, clusters, database and its shown associates stay.
    EXPECT_EQ(h->VMBaseLists().Count(), 5);
    // The statistics belong to the key-word list and leave with it, which is why seven lists
    // become five. The database's pointer to them must be cleared, or it would refer to something
    // the holder no longer owns.
    EXPECT_EQ(h->KWDBList()->fStatsFileList, nullptr);
    // Fill set 3, so 0 shows that the settings also went with the list.
    EXPECT_EQ(h->KWSettings().min_freq, 0);
    TOne_text_stats_rec overall;
    // A nonzero start proves that GetOverall_stats writes zeros when there is no list, rather than
    // leaving the record as it was.
    overall.tokens = 5;
    h->GetOverall_stats(overall);
    EXPECT_EQ(overall.tokens, 0);

    // Given a list again, the sisters are remade on it.
    EXPECT_EQ(h->SetKWsToThis(std::move(taken)), nullptr);
    EXPECT_EQ(h->KWList(), original);
    EXPECT_EQ(h->Plots()->ElderSister(), original);
    // Fill had put two rows in the plot. The remade sisters start empty, while the returned list
    // still brings its own statistics, the 1000 tokens checked below.
    EXPECT_EQ(h->Plots()->Count(), 0);
    EXPECT_EQ(h->VMBaseLists().Count(), 7);
    EXPECT_EQ(h->KWDBList()->fStatsFileList, h->KWStats());
    h->GetOverall_stats(overall);
    EXPECT_EQ(overall.tokens, 1000);
}

TEST_F(ProminorHolderTest, MergeJoinsTheListsOfAnotherKeyWordsHolder) {
    auto a = NewHolder();
    Fill(*a);
    auto b = NewHolder();
    b->KWList()->SetUnicode(true);
    b->KWList()->AddKeyword(KeywordRec(9, 1, 30.0f, 5.0f), u"sea");
    // This is the same word with the same figures as in the first holder, so the merge meets one
    // duplicate: 3 words and 2 words give 4, not 5.
    b->KWList()->AddKeyword(KeywordRec(40, 90, 120.5f, 80.25f), u"whale");
    TOne_text_stats_rec st;
    st.filename = u"/texts/b.txt";
    b->KWStats()->AddStats(st);
    AddCluster(*b->ClusterList(), u"sea ship", 3);
    b->MainNotes().Add(u"b's note");

    ASSERT_TRUE(a->MergeWith(*b, u"/results/b.kws"));
    std::vector<std::u16string> words = Words(*a->KWList());
    // Sorting makes the check independent of the merged list's order. Capitals sort before small
    // letters, so Ahab comes first.
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::u16string>{u"Ahab", u"sea", u"the", u"whale"}));
    EXPECT_EQ(a->KWStats()->Count(), 2);
    EXPECT_EQ(a->ClusterList()->Count(), 2);
    EXPECT_TRUE(HasLine(Notes(*a), u"b's note"));

    // Not with itself, nor with a holder of another tool.
    EXPECT_FALSE(a->MergeWith(*a, u"/results/a.kws"));
    TVelmorianholder plain({}, {}, TTextSettingsRec{}, nullptr, nullptr);
    EXPECT_FALSE(a->MergeWith(plain, u"/results/other.dat"));
}

TEST_F(ProminorHolderTest, KeyWordNotesByWhatTheRunDid) {
    auto h = NewHolder();
    Fill(*h);
    using Vm_format::Format;
    // Builds the expected line from the program's own message texts, so rewording a message does
    // not break the test.
    auto found = [](const std::string& what, int32_t n) {
        return u"\t" + Utf8ToU16(Format(Holder_texts::_VMFunctionNFound, what, n));
    };
    // The count is 2 because Fill adds two links. The lines below expect its one cluster and two
    // plot rows in the same way.
    const std::u16string linksLine = found(
        Format(Holder_texts::_VMAdjNoun, List_texts::_VMKeyword, Prominor_holder_texts::_VMLinks),
        2);
    h->AddTextSettingsNotes();
    std::vector<std::u16string> notes = Notes(*h);
    EXPECT_TRUE(HasLine(notes, linksLine));
    EXPECT_TRUE(HasLine(notes, found(Prominor_holder_texts::_VMClusters, 1)));
    EXPECT_TRUE(HasLine(notes, found(Plot_texts::_VMPlots, 2)));
    EXPECT_TRUE(HasLine(notes, u"\tMaximum p value = 0.001"));  // the key-word list's details

    // Many texts: the consistency line, no counts.
    h->MainNotes().Clear();
    // The notes were emptied first, since a links line left from the run above would fail the
    // check that there is none.
    h->KWList()->KWSettings.many_texts = 1;
    h->KWList()->KWSettings.min_texts_percent = 5;
    // 50 out of 200 gives the 25% looked for below, and min_texts_percent 5 appears as 5.00%.
    h->last_pass = {200, 50};
    h->AddTextSettingsNotes();
    notes = Notes(*h);
    EXPECT_FALSE(HasLine(notes, linksLine));
    // rfind with position 0 matches only at the start of the line, so the percentage must open the
    // note.
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const std::u16string& l) {
        return l.rfind(u"\t25% ", 0) == 0 && l.find(u"5.00%") != std::u16string::npos;
    }));

    // Fast minimal processing says so and stops there.
    h->MainNotes().Clear();
    // Goes back to the single-text case, so that the missing links line is due to fast processing
    // and not to many_texts.
    h->KWList()->KWSettings.many_texts = 0;
    h->KWList()->stoplist_types_found = 3;
    Velbuf::SetFastMinimalProcessing(kToolProminor, true);
    h->AddTextSettingsNotes();
    notes = Notes(*h);
    // The fast note must be the last one. Five characters cover the tab and the word.
    EXPECT_EQ(notes.back().substr(0, 5), u"\tfast");
    EXPECT_FALSE(HasLine(notes, linksLine));
}

TEST_F(ProminorHolderTest, SettingsChangedTagTakesLinksLanguageAndThresholds) {
    auto h = NewHolder();
    Fill(*h);
    // These values differ from the ones Fill put in the list, for example min_freq 8 against 3 and
    // max_wanted 40 against 500, so a field that is not taken over shows up.
    SetUserSettings([](TVM_prominor_settings_type32& s) {
        s.min_link_span = 3;
        s.max_link_span = 9;
        s.max_link_hits = 77;
        s.max_p_value = 0.05f;
        s.min_freq = 8;
        s.max_wanted = 40;
        s.negatives_excluded = 1;
        s.min_bic = 2.5f;
        s.min_log_ratio = 0.5f;
        s.SetSourceName(u"/not/copied.txt");
    });
    // Any other tag must leave both the list's settings and the holder's own link span alone,
    // although the stored settings have already changed.
    h->UpdateSettingsFromTextbuf(1, h->KWList(), kListTypeKeyWords);  // another tag
    EXPECT_EQ(h->KWSettings().min_freq, 3);
    EXPECT_EQ(h->fmax_link_span, 5);

    h->UpdateSettingsFromTextbuf(TVelmorianholder::kSettingsChangedTag, h->KWList(),
                                 kListTypeKeyWords);
    const TVM_prominor_settings_type32 s = h->KWSettings();
    EXPECT_EQ(h->fmin_link_span, 3);
    EXPECT_EQ(h->fmax_link_span, 9);
    EXPECT_EQ(s.max_link_hits, 77);
    EXPECT_FLOAT_EQ(s.max_p_value, 0.05f);
    EXPECT_EQ(s.min_freq, 8);
    EXPECT_EQ(s.max_wanted, 40);
    EXPECT_EQ(s.negatives_excluded, 1);
    EXPECT_FLOAT_EQ(s.min_bic, 2.5f);
    EXPECT_FLOAT_EQ(s.min_log_ratio, 0.5f);
    // The source name tells which text this list came from, so it stays although the stored
    // settings hold another name.
    EXPECT_EQ(s.SourceName(), u"/texts/a.txt");
    EXPECT_EQ(0, std::memcmp(s.language_part, h->TextSettings().bytes.data(),
                             TTextSettingsRec::kLanguagePartSize));
}

TEST_F(ProminorHolderTest, MissingSourceTextReplacedByTheFirstTextOfTheStatistics) {
    TScratchDir dir;
    const std::string text = dir.File("moby.txt");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // holder looks for it.
    std::ofstream(text) << "Call me Ishmael.";
    auto h = NewHolder();
    TOne_text_stats_rec st;
    st.filename = Utf8ToU16(text);
    h->KWStats()->AddStats(st);
    h->KWList()->KWSettings.SetSourceName(u"/gone/moby.txt");
    h->UpdateSearchReplaceFilenames(u"/gone/", Utf8ToU16(dir.Path() + "/"));
    EXPECT_EQ(h->KWSettings().SourceName(), Utf8ToU16(text));

    // An existing source text stays.
    const std::string other = dir.File("other.txt");
    std::ofstream(other) << "x";
    h->KWList()->KWSettings.SetSourceName(Utf8ToU16(other));
    // The statistics still name moby.txt, but they are not used, because the present source text
    // exists. Its path is not rewritten by the replacement either.
    h->UpdateSearchReplaceFilenames(u"a", u"b");
    EXPECT_EQ(h->KWSettings().SourceName(), Utf8ToU16(other));
}

TEST_F(ProminorHolderTest, BatchWorkbookHasThreeNamedSheets) {
    auto h = NewHolder();
    h->DoStartAnExcelFile(exc_in_kw_batch, h->KWList());
    ASSERT_NE(h->ExcelBook(), nullptr);
    ASSERT_EQ(h->ExcelBook()->SheetCount(), 3);
    // Sheets are numbered from 1.
    EXPECT_EQ(h->ExcelBook()->SheetName(1), u"Frequency");
    EXPECT_EQ(h->ExcelBook()->SheetName(2), u"Alphabetical");
    EXPECT_EQ(h->ExcelBook()->SheetName(3), u"Details");
    // A second start replaces the workbook: the count is 1, not 4. ExcelBook must therefore be
    // asked for again rather than kept from before.
    h->DoStartAnExcelFile(0, h->KWList());
    EXPECT_EQ(h->ExcelBook()->SheetCount(), 1);
    h->DoCloseAnExcelfile(u"", u"");
}

TEST_F(ProminorHolderTest, SettingsGoToTheLogWhenAFileIsRead) {
    TScratchDir dir;
    const std::string log = dir.File("prominor.log");
    Vm_log::SetLogFilename(log);
    Vm_log::global_keeping_log = true;
    auto h = NewHolder();
    Fill(*h);
    // Logging is already on while the holder is filled and saved. The single settings block
    // expected below shows that only reading writes to the log.
    const std::vector<uint8_t> bytes = KwsBytes(*h);
    auto back = NewHolder();
    ASSERT_TRUE(ReadKws(*back, bytes));
    // The log state is global, so it is switched off and its name cleared before the scratch
    // folder goes away.
    Vm_log::global_keeping_log = false;
    Vm_log::SetLogFilename("");
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    // An exact comparison, so line order and CR LF endings count too. The values are those Fill
    // stored, carried through the saved bytes.
    EXPECT_EQ(text.str(),
              "Settings:\r\nlanguage: English\r\nReference corpus: /lists/bnc.lst\r\n"
              "Source text: /texts/a.txt\r\n");
}

}  // namespace
