// Notes of the holder: timing notes, note details, the standard notes and the
// text-settings notes.
#include <gtest/gtest.h>

#include "foundation/holder/holder_batch.h"
#include "foundation/text_reading/tag_settings.h"
#include "foundation/tool_link/process_times.h"
#include "holder_test_holder.h"
#include "support/scratch.h"

namespace {

// Checks the lines that a tiny holder puts in its main notes, and the warning it gives about mixed
// text formats. Most inputs are not in the holder but in shared state, such as process times, the
// batch record, the current tool and the tag settings. The fixture clears the times and resets the
// batch record before each test. A test then sets its inputs, calls one or more note methods and
// compares whole lines, with tabs showing their depth.
class HolderNotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Process_times::Clear();
        Holder_batch::ResetBatchProcedures();
    }
    void TearDown() override { Holder_batch::ResetBatchProcedures(); }
    TEnvironmentGuard env;
};

TEST_F(HolderNotesTest, TimingNotes) {
    struct Case {
        int64_t ms;
        const char16_t* note;  // nullptr: no note
    };
    // The cases sit on the edges: 200 ms is still too short for a note and 201 ms is not. Seconds
    // are cut, not rounded, so 1500 ms gives 1. From 60000 ms the form is minutes and seconds, and
    // hours are not split off: 3665 seconds become 61:05.
    const Case cases[] = {
        {150, nullptr},
        {200, nullptr},
        {201, u"\tword list (took 201 ms)"},
        {1500, u"\tword list (took 1 seconds)"},
        {59999, u"\tword list (took 59 seconds)"},
        {60000, u"\tword list (took 01:00)"},
        {(3600 + 60 + 5) * 1000, u"\tword list (took 61:05)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        // A new holder for each case keeps an earlier note out of the count.
        TTinyHolder h;
        Process_times::SetMilliseconds(kListTypeWordlist, c.ms);
        h.AddATimingNote(kListTypeWordlist);
        if (!c.note) {
            EXPECT_EQ(h.MainNotes().Count(), 0);
        } else {
            ASSERT_EQ(h.MainNotes().Count(), 1);
            EXPECT_EQ(h.MainNotes().Text(0), c.note);
        }
    }
}

TEST_F(HolderNotesTest, DetailsAndSingleNotes) {
    TTinyHolder h;
    TVMStringList d;
    d.Add(u"first");
    d.Add(u"");
    d.Add(u"second");
    // The first line gets one tab and later ones two; the empty line in between is skipped.
    h.AddNoteDetails(d, 2);
    h.AddOneDuringMainComputationNote(u"");
    // An empty first argument suppresses the note even though the second has text. When both are
    // given, the second is written first, as "Sorting" and "done" show.
    h.AddOneLaterNote(u"", u"never");
    h.AddOneLaterNote(u"done", u"Sorting");
    const std::vector<std::u16string> want = {u"\tfirst", u"\t\tsecond", u"\tSorting", u"\tdone"};
    EXPECT_EQ(NoteLines(h.MainNotes()), want);
}

TEST_F(HolderNotesTest, StandardNotesBeginWithTheListAndTheFiles) {
    TTextSettingsRec ts;
    Holder_text_settings::SetLanguageName(ts, u"English");
    Holder_text_settings::SetFont(ts, u"Arial", 12);
    TTinyHolder h(ts);
    // This note must vanish: the first line expected below is the list's name.
    h.MainNotes().Add(u"old");
    h.SetTotalFilesToProcess(3);
    // Index 4 counts UTF-16 files and index 3 UTF-8 files. The notes follow the index, not the
    // order of assignment, so UTF-8 comes first.
    h.AllFilesHandledInfo.per_format[4] = 2;
    h.AllFilesHandledInfo.per_format[3] = 1;
    Holder_batch::Batch_Procedures().mode = 1;
    h.list.stoplist_types_found = 2;
    h.list.stoplist_tokens_removed = 9;
    h.StartStandardNotes(4, kListTypeWordlist, u"", u"based on 3 files");
    const auto n = NoteLines(h.MainNotes());
    ASSERT_GE(n.size(), 8u);
    EXPECT_EQ(n[0], u"word list");
    EXPECT_EQ(n[1], u"# 4");
    EXPECT_EQ(n[2], u"based on 3 files");
    EXPECT_EQ(n[3], u"\t3 files to process");
    EXPECT_EQ(n[4], u"\t1 UTF-8");
    EXPECT_EQ(n[5], u"\t2 UTF-16");
    EXPECT_EQ(n[6], u"current language settings");
    EXPECT_EQ(n[7], u"\tlanguage used: English");
    EXPECT_EQ(n[8], u"\tfont: Arial, size 12");
    // This tool does not parse texts: the files again, then the stop-list notes.
    EXPECT_EQ(n[9], u"\t3 files to process");
    const std::vector<std::u16string> tail(n.end() - 3, n.end());
    EXPECT_EQ(tail, (std::vector<std::u16string>{u"\tword list", u"\t\tstop list types found: 2",
                                                 u"\t\tstop list tokens found: 9"}));
    // This counts the formats in use, which are two, not the three files.
    EXPECT_EQ(h.TotalVMFormats(), 2);
    EXPECT_EQ(h.TotalVMFormatStrs(), u"1 UTF-8,2 UTF-16");
}

TEST_F(HolderNotesTest, TextParsingToolNotesWordSettingsAndMarkers) {
    // The current tool is shared by the whole program and decides whether word settings are noted,
    // so it is set before the notes are written and put back at the end.
    My_types_mini::current_tool_var = kToolWordlist;
    TTextSettingsRec ts;
    ts.SetSymbolsAtWordStart(true);
    ts.SetNumbersIncluded(true);
    ts.SetTextMarkerText(0, u"<h>");
    // Marker 0 starts headings and marker 3 ends sentences. A marker left alone, such as the end
    // of headings, is noted as "not marked".
    ts.SetTextMarkerAuto(3, true);
    TTinyHolder h(ts);
    h.AddTextSettingsNotes();
    const auto n = NoteLines(h.MainNotes());
    auto has = [&n](const std::u16string& s) {
        return std::find(n.begin(), n.end(), s) != n.end();
    };
    EXPECT_TRUE(has(u"\tallowed at the start of word"));
    EXPECT_TRUE(has(u"\tnumbers included: True"));
    EXPECT_TRUE(has(u"\thyphens separate words: False"));
    EXPECT_TRUE(has(u"\theadings start marked by <h>"));
    EXPECT_TRUE(has(u"\theadings end marked by not marked"));
    EXPECT_TRUE(has(u"\tsentences end marked by auto"));
    My_types_mini::current_tool_var = kToolProminor;
}

TEST_F(HolderNotesTest, SelectingOrCuttingTextFiles) {
    TTinyHolder h;
    EXPECT_TRUE(h.SelectingOrCuttingTextFiles().empty());
    Tag_settings::SetTextSelectingWithin(true);
    TContextRecW c;
    c.SetContext(u"<body>", u"", u"", 0, 0, false);
    Tag_settings::SetTextSelectWithinContext(1, c);
    // The same record is reused for the end marker; the expected text shows that the start marker
    // was kept as a copy.
    c.SetContext(u"</body>", u"", u"", 0, 0, false);
    Tag_settings::SetTextSelectWithinContext(2, c);
    EXPECT_EQ(h.SelectingOrCuttingTextFiles(), u"parts: <body>,</body> ");
}

TEST_F(HolderNotesTest, MixedFormatsWarnOnce) {
    TTinyHolder h;
    h.AllFilesHandledInfo.per_format[4] = 1;
    // A single format, however many files have it, raises no warning; a second one does.
    h.WarnAboutMixedFormats();
    EXPECT_TRUE(env.dialogs.asked.empty());
    h.AllFilesHandledInfo.per_format[2] = 1;
    h.WarnAboutMixedFormats();
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_EQ(env.dialogs.asked[0].helpNumber, 1242);
    EXPECT_NE(env.dialogs.asked[0].text.find(u"(1 ANSI,1 UTF-16)"), std::u16string::npos);
}

}  // namespace
