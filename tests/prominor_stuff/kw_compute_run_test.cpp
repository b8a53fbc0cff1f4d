// The computation run: reading the reference once, each word list (files and zips),
// the limits and failures of a run, and a batch with its zip and Excel summary.
#include "prominor_stuff/kw_compute_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "foundation/holder/holder_batch.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "kw_testlib.h"
#include "platform/runtime/globals.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "prominor_stuff/kw_excel_summary.h"
#include "prominor_stuff/kw_texts.h"
#include "support/scratch.h"

using namespace Kw_compute_run;

namespace {
// Word lists by name. A zip entry holds a check header and then the name of one of them.
class TFakeReader : public IKWWordListReader {
public:
    // The key is the whole path in UTF-8, because addFile registers each list under the path that
    // File returned. A name that was never registered makes the read fail.
    bool ReadWordListFile(const std::u16string& name, TKWReadWordList& out) override {
        return make(U16ToUtf8(name), out);
    }
    bool ReadWordListStream(const TCheckSignature&, TVMStream& rest,
                            TKWReadWordList& out) override {
        // The check header has been consumed by now, so what lies between the stream's position
        // and its end is the key. It carries no terminator or length, hence the subtraction.
        std::string key(static_cast<size_t>(rest.Size() - rest.Position()), '\0');
        rest.ReadSome(key.data(), key.size());
        return make(key, out);
    }
    // Only the presence of the name in the map counts; the number stored with it is not looked at.
    bool IsSuiteToolFile(const std::u16string& name) override {
        return suite.count(U16ToUtf8(name)) > 0;
    }

    // Factories rather than finished lists: a read hands the list over to the caller through a
    // unique_ptr, so a list that is read again in a later run has to be made anew.
    std::map<std::string, std::function<std::unique_ptr<Kw_compare::TKWWordListSide>()>> lists;
    std::map<std::string, int> suite;

private:
    bool make(const std::string& key, TKWReadWordList& out) {
        auto it = lists.find(key);
        if (it == lists.end()) return false;
        out.source = it->second();
        out.text_settings = TTextSettingsRec{};
        // Each list, the reference included, gets the same locale in its settings and in lcid, so
        // no run here meets lists of differing languages.
        out.text_settings.SetLocaleId(1033);
        out.lcid = 1033;
        return true;
    }
};

class KWComputeRun : public ::testing::Test {
protected:
    void SetUp() override {
        SetUserSettings(0.001f, 2, 500);
        refName = files.File("ref.lst");
        // The frequencies matter as shares of 100000 tokens: "cat" has 0.1 %, "dog" 0.05 %, "the"
        // 6 % and "sea" 0.9 %. Study lists made by addText have 1000 tokens, so a "cat" of 20
        // there is 2 %, twenty times its share here.
        addFile(refName, {{"cat", 100}, {"dog", 50}, {"the", 6000}, {"sea", 900}}, 100000);
    }
    void TearDown() override {
        // Quiet mode and the batch procedures are global and outlive the fixture; without these
        // resets one test's choice would reach the next.
        Vm_dialogs::SetQuietMode(false);
        Holder_batch::ResetBatchProcedures();
    }
    // A word-list file on disk (its bytes do not matter to the fake reader) and the
    // text it was made from.
    std::u16string addFile(const std::string& path, std::vector<TKWRow> rows, int32_t tokens) {
        std::ofstream(path) << "word list";
        // Cuts off the last four characters, so the path must end in a dot and three letters:
        // "a.lst" becomes "a.txt".
        const std::string text = path.substr(0, path.size() - 4) + ".txt";
        std::ofstream(text) << "a text";
        // Captures by value, since the factory is called long after the arguments of addFile are
        // gone.
        reader.lists[path] = [rows, text, tokens] { return MakeSide(rows, {text}, tokens); };
        return U16(path);
    }
    std::u16string addText(const char* name, std::vector<TKWRow> rows) {
        return addFile(files.File(name), std::move(rows), 1000);
    }
    // Each call goes through the same run object, so the counters and the key word list that the
    // tests look at afterwards are those of the latest call.
    TVMComputeResultRec Run(const std::vector<std::u16string>& names, TBatchMode mode = 0,
                            const std::u16string& batchName = u"") {
        return run.ComputeKWs(names, U16(refName), batchName, mode, 0, kListTypeKeyWords, false);
    }
    // A zip of entries, each a check header and a word list's name.
    std::u16string addZip(const char* name,
                          const std::vector<std::pair<std::string, std::string>>& entries) {
        const std::string path = files.File(name);
        Vm_zip::TZipWriter zip(path, Vm_zip::TZipWriteMode::CreateNew);
        for (const auto& [entry, key] : entries) {
            // The entry's content is the header followed by the bare key, the layout that
            // ReadWordListStream takes apart. An empty key leaves an entry with nothing but the
            // header.
            TVMMemoryStream s;
            TCheckSignature().WriteTo(s);
            s.WriteBytes(key.data(), key.size());
            zip.AddBytes(entry, s.Data(), 1700000000);
        }
        zip.Commit();
        return U16(path);
    }

    TEnvironmentGuard env;
    TScratchDir files;
    std::string refName;
    TFakeReader reader;
    TKWTestHolder holder;
    // Declared last because it is built from references to the holder and the reader: members are
    // constructed in order of declaration and destroyed in reverse, so both outlive the run.
    TKWComputeRun run{holder, *holder.kw, reader};
};
}  // namespace

TEST_F(KWComputeRun, OneRunLeavesTheLastListInTheWindow) {
    const std::u16string a = addText("a.lst", {{"cat", 20}, {"dog", 10}});
    const std::u16string b = addText("b.lst", {{"sea", 30}, {"the", 20}});
    const TVMComputeResultRec r = Run({a, b});
    EXPECT_TRUE(r.OK);
    EXPECT_EQ(r.TextFormat, kTextFormatUnicode);
    EXPECT_FALSE(r.suspended || r.zip_failure || r.insufficient_texts);
    EXPECT_EQ(run.files_read(), 2);
    EXPECT_EQ(run.lists_made(), 2);
    // The second text's statistics join the first's, whose name the list keeps.
    EXPECT_EQ(run.ListsMadeNames(), (std::vector<std::u16string>{u"a.txt", u"a.txt"}));
    EXPECT_EQ(holder.kw->fKWStats->Count(), 2);
    // "sea" is key for being frequent, 30 in 1000 or 3 % against 0.9 %. "the" is listed although
    // it is rarer than expected, 2 % against 6 %. Nothing of the first list, "cat" and "dog",
    // remains.
    EXPECT_EQ(KeyWords(*holder.kw), (std::vector<std::string>{"sea", "the"}));
    const TVM_prominor_settings_type32& s = holder.kw->KWSettings;
    EXPECT_EQ(s.ReferenceName(), U16(refName));
    EXPECT_EQ(s.StudyWordlists(), a + u"," + b);
    EXPECT_EQ(s.ref_tokens, 100000);
    // The tokens of the last list alone, not the 2000 of both, while total_texts below counts over
    // the whole run.
    EXPECT_EQ(s.text_tokens, 1000);
    EXPECT_EQ(run.total_texts(), 2);
    EXPECT_EQ(holder.kw->ModifiedState(), 8);
    // The run's notes, with the plot step's note that no plot was computed.
    const auto& notes = holder.MainNotes();
    ASSERT_GT(notes.Count(), 0);
    bool plotNote = false;
    for (const auto& item : notes.Items())
        plotNote =
            plotNote || item.text.find(U16(Kw_texts::_VMKWPlotNotComputed)) != std::u16string::npos;
    EXPECT_TRUE(plotNote);
    // No compute_plots function was set for this run, so nothing counts as plotted.
    EXPECT_EQ(s.plots_computed, 0);
    EXPECT_FALSE(My_types_mini::global_busy);
    EXPECT_TRUE(env.dialogs.asked.empty());
}

TEST_F(KWComputeRun, MissingNamesOrReferenceAreInsufficientTexts) {
    const std::u16string a = addText("a.lst", {{"cat", 20}});
    struct Case {
        const char* name;
        std::vector<std::u16string> names;
        bool removeRef;
    };
    // The second case has a readable list after the missing one and is refused all the same. The
    // reference case must stay last, as it deletes the reference from disk and nothing puts it
    // back.
    const Case cases[] = {{"no names", {}, false},
                          {"first missing", {U16(files.File("none.lst")), a}, false},
                          {"reference missing", {a}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.removeRef) std::filesystem::remove(refName);
        const TVMComputeResultRec r = Run(c.names);
        EXPECT_TRUE(r.insufficient_texts);
        EXPECT_FALSE(r.OK);
    }
}

TEST_F(KWComputeRun, AnUnreadableReferenceIsReportedByKind) {
    const std::u16string a = addText("a.lst", {{"cat", 20}});
    // Only the reader forgets the reference. The file stays on disk, so the run gets past the test
    // for missing files and fails at reading.
    reader.lists.erase(refName);
    struct Case {
        const char* name;
        bool suite, quiet;
        std::string text;
    };
    const Case cases[] = {{"a suite tool's file", true, false, "Could not read"},
                          {"no suite file", false, false, "is not a word list"},
                          {"quiet", false, true, "Failed to read"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record of dialogs grows over the loop; without clearing it, asked[0] would still be
        // the message of the case before.
        env.dialogs.asked.clear();
        Vm_dialogs::SetQuietMode(c.quiet);
        if (c.suite)
            reader.suite[refName] = 1;
        else
            reader.suite.clear();
        EXPECT_FALSE(Run({a}).OK);
        // In quiet mode the message is kept as the last quiet one and no dialog is recorded. The
        // test for an empty record lets a missing dialog show up as a failed expectation instead
        // of an index out of range.
        const std::u16string said =
            c.quiet ? Vm_dialogs::LastQuietMessage()
                    : (env.dialogs.asked.empty() ? u"" : env.dialogs.asked[0].text);
        EXPECT_NE(U16ToUtf8(said).find(c.text), std::string::npos) << U16ToUtf8(said);
        EXPECT_EQ(env.dialogs.asked.size(), c.quiet ? 0u : 1u);
    }
}

TEST_F(KWComputeRun, TheRunStopsAtTheListLimitAndAtTheCancelState) {
    static_assert(kMaxListsMade == 100000);
    std::vector<std::u16string> names;
    for (const char* n : {"a.lst", "b.lst", "c.lst", "d.lst", "e.lst"})
        names.push_back(addText(n, {{"cat", 20}}));
    run.max_lists = 3;
    EXPECT_TRUE(Run(names).OK);
    // Five lists are offered and the limit is three: the fourth and fifth are not even read, and
    // the run still counts as OK.
    EXPECT_EQ(run.lists_made(), 3);
    EXPECT_EQ(run.files_read(), 3);

    // A cancel state set while a list is made stops the run before the next file.
    run.max_lists = kMaxListsMade;
    // The function is called while a list is being made, which lets the test set the cancel state
    // in mid-run. Returning true counts as one plot computed. The limit is back at its default, so
    // only the cancel state can stop this run.
    run.compute_plots = [](TVelmorianholder*, uint8_t) {
        My_types_mini::global_cancel_state = 1;
        return true;
    };
    Run(names);
    EXPECT_EQ(run.lists_made(), 1);
    EXPECT_EQ(holder.kw->KWSettings.plots_computed, 1);
}

TEST_F(KWComputeRun, AZipWhoseLastEntryIsNoWordListFails) {
    addText("x.lst", {{"cat", 20}});
    addText("y.lst", {{"dog", 20}});
    const std::string x = files.File("x.lst"), y = files.File("y.lst");
    // The folder entry "sub/" has no list behind it and is passed over: three entries give two
    // lists and no failure.
    const std::u16string good = addZip("good.zip", {{"x.lst", x}, {"sub/", ""}, {"y.lst", y}});
    const std::u16string bad =
        addZip("bad.zip", {{"x.lst", x}, {"y.lst", y}, {"notes.txt", "not a list"}});

    TVMComputeResultRec r = Run({good});
    EXPECT_TRUE(r.OK);
    EXPECT_EQ(run.lists_made(), 2);
    EXPECT_EQ(KeyWords(*holder.kw), (std::vector<std::string>{"dog"}));

    r = Run({bad, good});
    // The lists from x and y are made before "notes.txt" turns out to have no list, and that one
    // entry fails the whole run.
    EXPECT_FALSE(r.OK);
    EXPECT_TRUE(r.zip_failure);
    EXPECT_EQ(r.TextFormat, 0);
    EXPECT_EQ(run.lists_made(), 2);  // the good zip is not reached
}

TEST_F(KWComputeRun, FewWordsFoundInTheReferenceAreWarnedAbout) {
    // One of four words is in the reference: 25 % found.
    const std::u16string a = addText("a.lst", {{"cat", 20}, {"xa", 10}, {"xb", 10}, {"xc", 10}});
    // A progress window must exist and be showing before the run, or there would be nothing to
    // hide and bring back.
    Velmor_minimal_progress::CreateGlobalProgress();
    Velmor_minimal_progress::Progress()->ShowWhere(AtShell);
    Run({a});
    // The percentage is of different words, one in four. By occurrences it would be 20 of 50, or
    // 40.
    EXPECT_EQ(holder.kw->KWSettings.percent_found, 25);
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_NE(env.dialogs.asked[0].text.find(u"25%"), std::u16string::npos);
    // The progress hidden for the question is shown again.
    ASSERT_NE(Velmor_minimal_progress::Progress(), nullptr);
    EXPECT_FALSE(Velmor_minimal_progress::Progress()->IsHidden());
}

TEST_F(KWComputeRun, ABatchSavesZipsAndSummarises) {
    TScratchDir batch;
    TBatchProceduresRec& bp = Holder_batch::Batch_Procedures();
    // The zip's path comes from this folder and the batch name given to Run: "batch" becomes
    // batch.zip in it.
    bp.BatchRootFolder = U16(batch.Path());
    bp.Zip_Too = true;
    holder.ResultsToExcelFilename = U16(batch.File("summary.xlsx"));
    // The workbook has to be open before the run, since the run adds a sheet to it for each list.
    // The file name is set before that.
    ASSERT_TRUE(Kw_compare::StartKeywordBatchWorkbook(holder, *holder.kw));
    // "cat" is key in lists 1 and 3.
    const std::u16string a = addText("a.lst", {{"cat", 20}});
    const std::u16string b = addText("b.lst", {{"dog", 20}});
    const std::u16string c = addText("c.lst", {{"cat", 30}, {"sea", 40}});
    const TVMComputeResultRec r = Run({a, b, c}, 1, u"batch");
    EXPECT_TRUE(r.OK);
    EXPECT_EQ(run.lists_made(), 3);
    EXPECT_EQ(holder.kw->Count(), 0);  // each batch list is emptied once saved
    EXPECT_EQ(run.RunState().excel_sheet_counter, 3);
    ASSERT_TRUE(std::filesystem::exists(batch.File("batch.zip")));
    EXPECT_EQ(Vm_zip::TZipReader(batch.File("batch.zip")).Count(), 3);

    // The workbook: three summary sheets and one per list, the summary words in it.
    ASSERT_TRUE(std::filesystem::exists(batch.File("summary.xlsx")));
    // An xlsx file is itself a zip of XML parts, so the zip reader can open it without any Excel
    // library.
    Vm_zip::TZipReader xlsx(batch.File("summary.xlsx"));
    const auto text = [&](const char* entry) {
        const std::vector<uint8_t> bytes = xlsx.ReadEntry(xlsx.Find(entry));
        return std::string(bytes.begin(), bytes.end());
    };
    const std::string book = text("xl/workbook.xml");
    // A list's sheet is named after its text in capitals: "a.txt" gives "A.TXT".
    for (const char* sheet : {"Frequency", "Alphabetical", "Details", "A.TXT", "B.TXT", "C.TXT"})
        EXPECT_NE(book.find(std::string("name=\"") + sheet + "\""), std::string::npos) << sheet;
    // Words are stored once in the shared strings and cells refer to them by index, so the sheets
    // below can only be searched for numbers.
    const std::string strings = text("xl/sharedStrings.xml");
    for (const char* s : {"SORT: FREQUENCY", "SORT: ALPHABETICAL", "DETAILS", "cat", "dog", "sea"})
        EXPECT_NE(strings.find(s), std::string::npos) << s;
    // Sheet 2, alphabetical: row 3 is "cat", 20 + 30 from two lists; sheet 1 by
    // frequency begins with it too, then sea (40) and dog (20).
    const std::string alpha = text("xl/worksheets/sheet2.xml");
    // Column C holds the summed frequency and D the number of lists. Row 4 is "dog", with 20 from
    // one list.
    EXPECT_NE(alpha.find("<c r=\"C3\"><v>50</v></c><c r=\"D3\"><v>2</v></c>"), std::string::npos);
    EXPECT_NE(alpha.find("<c r=\"C4\"><v>20</v></c><c r=\"D4\"><v>1</v></c>"), std::string::npos);
    const std::string byFreq = text("xl/worksheets/sheet1.xml");
    // The words start at row 3, taken by "cat" with 50, so "sea" is in row 4 and "dog" in row 5.
    EXPECT_NE(byFreq.find("<c r=\"C4\"><v>40</v></c>"), std::string::npos);
    EXPECT_NE(byFreq.find("<c r=\"C5\"><v>20</v></c>"), std::string::npos);
}
