// From plain texts to key words, the way a user goes: the word-list holder makes word
// lists of small texts and saves them as word-list files, the key-words holder computes
// the key words of each text against the reference list, saves them as a key-word results
// file, and the list read back from that file is exported as tab-separated text, which is
// checked line by line against figures worked out here from the texts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/lists/stats_list.h"
#include "kw_lists_testlib.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "prominor_stuff/prominor_holder.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace {

// Dunning's log-likelihood of a word met a times in the c running words of the text and
// b times in the d running words of the reference.
double logLikelihood(double a, double b, double c, double d) {
    const double n = c + d;
    auto term = [](double o, double e) { return o > 0 ? o * std::log(o / e) : 0.0; };
    return 2 * (term(a, c * (a + b) / n) + term(b, d * (a + b) / n) +
                term(c - a, c * (n - a - b) / n) + term(d - b, d * (n - a - b) / n));
}

std::string repeated(const std::string& line, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += line + "\n";
    return s;
}

// A key word as the export should show it: the text's figures and the reference's.
struct TExpectedKeyWord {
    const char* word;
    int32_t freq;      // in the text
    int32_t ref_freq;  // in the reference
};

class RoadEndToEnd : public ::testing::Test {
protected:
    static constexpr int32_t kReferenceTokens = 300;

    void SetUp() override {
        My_types::SetCurrentTool(kToolWordlist);
        // 180 running words, then 120: "the" 80, cat/sat/on/mat 30 each, a/dog/ran/in/park 20.
        referenceTexts = {write("ref_cats.txt", repeated("The cat sat on the mat.", 30)),
                          write("ref_dogs.txt", repeated("A dog ran in the park.", 20))};
    }
    void TearDown() override { My_types::SetCurrentTool(kToolProminor); }

    std::string write(const std::string& name, const std::string& text) {
        const std::string path = dir.File(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // One word list of the texts, made by a word-list holder and saved as lstName.
    std::string makeWordlist(const std::vector<std::string>& texts, const std::string& lstName,
                             int64_t expectedTokens) {
        TVMFileDetails chosen(false, nullptr, kToolWordlist);
        for (const std::string& t : texts) EXPECT_TRUE(chosen.ToolAddAFile(U16(t))) << t;
        return makeWordlist(chosen, lstName, expectedTokens);
    }
    std::string makeWordlist(TVMFileDetails& chosen, const std::string& lstName,
                             int64_t expectedTokens) {
        const size_t texts = static_cast<size_t>(chosen.FileCount());
        T_WholeWordlistHolder holder(nullptr, nullptr, nullptr, nullptr);
        int32_t converted = 0;
        EXPECT_TRUE(holder.MakeWordlist(chosen, 0, kListTypeWordlist, converted))
            << holder.MakeFailure();
        EXPECT_EQ(holder.StatsList()->Overall_stats.tokens, expectedTokens) << lstName;
        EXPECT_EQ(holder.StatsList()->Count(), static_cast<int32_t>(texts)) << lstName;
        const std::string path = dir.File(lstName);
        EXPECT_TRUE(holder.SaveToFile(U16(path), 0, 0, 0)) << holder.LastError();
        return path;
    }

    // The key words of one text's word list against the reference, saved as kwsName.
    std::string computeKeyWords(const std::string& lst, const std::string& reference,
                                const std::string& kwsName) {
        My_types::SetCurrentTool(kToolProminor);
        T_WholeProminorHolder holder(nullptr, nullptr, nullptr, nullptr);
        const Kw_compute_run::TVMComputeResultRec r =
            holder.ComputeKWs({U16(lst)}, U16(reference), u"", 0, 0, kListTypeKeyWords, false);
        EXPECT_TRUE(r.OK);
        EXPECT_FALSE(r.insufficient_texts || r.suspended || r.zip_failure);
        const std::string path = dir.File(kwsName);
        EXPECT_TRUE(holder.SaveToFile(U16(path), 0, 0, 0)) << holder.LastError();
        My_types::SetCurrentTool(kToolWordlist);
        return path;
    }

    // The key-word list of a results file, read back and exported as plain text: the
    // export's lines split at tabs, and the column of each heading caption.
    std::vector<std::vector<std::u16string>> exportedRows(
        const std::string& kws, std::map<std::u16string, size_t>& columns) {
        My_types::SetCurrentTool(kToolProminor);
        T_WholeProminorHolder holder(nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(holder.ReadWholeFromFile(U16(kws), kToolProminor).read_ok)
            << holder.LastError();
        TVMExportRec all;
        all.all_columns = true;
        Velbuf::SetExportSettings(all.FixedPart());
        const std::string txt = kws + ".txt";
        EXPECT_TRUE(holder.SaveListAsTXT(holder.KWList(), U16(txt)));
        const TGridHeaderList& headings = holder.KWList()->GridHeadings();
        for (int32_t i = 0; i < headings.Count(); ++i)
            columns.emplace(headings.Get(i).caption, static_cast<size_t>(i));
        My_types::SetCurrentTool(kToolWordlist);
        return splitUtf16Lines(ReadWholeFile(txt));
    }

    static std::vector<std::vector<std::u16string>> splitUtf16Lines(const std::vector<uint8_t>& b) {
        EXPECT_TRUE(b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) << "a byte-order mark";
        std::u16string text;
        for (size_t i = 2; i + 1 < b.size(); i += 2)
            text.push_back(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
        std::vector<std::vector<std::u16string>> rows;
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find(u"\r\n", start);
            EXPECT_NE(end, std::u16string::npos) << "every line ends with CR LF";
            if (end == std::u16string::npos) break;
            std::vector<std::u16string> cells;
            const std::u16string line = text.substr(start, end - start);
            for (size_t from = 0;;) {
                const size_t tab = line.find(u'\t', from);
                cells.push_back(line.substr(from, tab - from));
                if (tab == std::u16string::npos) break;
                from = tab + 1;
            }
            rows.push_back(cells);
            start = end + 2;
        }
        return rows;
    }

    // Checks the export of a text of textTokens running words line by line.
    void expectExport(const std::string& kws, int32_t textTokens,
                      const std::vector<TExpectedKeyWord>& expected) {
        std::map<std::u16string, size_t> col;
        const auto rows = exportedRows(kws, col);
        ASSERT_EQ(rows.size(), expected.size());
        for (const char* heading : {"N", "Key word", "Freq.", "%", "Texts", "RC. Freq.", "RC. %",
                                    "BIC", "Keyness", "Log_R", "P"})
            ASSERT_TRUE(col.count(U16(heading))) << heading;
        auto cell = [&](const std::vector<std::u16string>& row, const char* heading) {
            return U16ToUtf8(row.at(col.at(U16(heading))));
        };
        auto number = [&](const std::vector<std::u16string>& row, const char* heading) {
            return std::stod(cell(row, heading));
        };
        for (size_t i = 0; i < expected.size(); ++i) {
            const TExpectedKeyWord& e = expected[i];
            const auto& row = rows[i];
            SCOPED_TRACE(e.word);
            // Every column of the list, then the field of the row's mark (empty here).
            ASSERT_EQ(row.size(), col.size() + 1);
            EXPECT_EQ(row.back(), u"");
            EXPECT_EQ(cell(row, "N"), std::to_string(i + 1));
            EXPECT_EQ(cell(row, "Key word"), e.word);
            EXPECT_EQ(cell(row, "Freq."), std::to_string(e.freq));
            EXPECT_NEAR(number(row, "%"), 100.0 * e.freq / textTokens, 0.005);
            EXPECT_EQ(cell(row, "Texts"), "1");
            EXPECT_EQ(cell(row, "RC. Freq."), std::to_string(e.ref_freq));
            EXPECT_NEAR(number(row, "RC. %"), 100.0 * e.ref_freq / kReferenceTokens, 0.005);
            const double g2 = logLikelihood(e.freq, e.ref_freq, textTokens, kReferenceTokens);
            EXPECT_NEAR(number(row, "Keyness"), g2, 0.01);
            EXPECT_NEAR(number(row, "BIC"), g2 - std::log(textTokens + kReferenceTokens), 0.01);
            const double textShare = e.freq / double(textTokens);
            const double refShare = (e.ref_freq > 0 ? e.ref_freq : 0.5) / kReferenceTokens;
            EXPECT_NEAR(number(row, "Log_R"), std::log2(textShare / refShare), 0.01);
            EXPECT_LT(number(row, "P"), 0.001);
        }
    }

    // The user's key-words settings: p at most 0.001, a frequency of at least 3.
    static void setKeyWordsSettings() {
        TVM_prominor_settings_type32 s;
        Velbuf::GetProminorSettings(kToolProminor, s);
        s.max_p_value = 0.001f;
        s.min_freq = 3;
        s.max_wanted = 500;
        s.min_texts_percent = 0;
        s.min_log_ratio = 0;
        s.min_bic = 0;
        s.negatives_excluded = 0;
        Velbuf::SetProminorSettings(kToolProminor, s);
    }

    // The reference texts packed in a zip archive, alone in a folder of their own.
    std::string zippedReferenceFolder() {
        const std::string folder = dir.File("zipped");
        std::filesystem::create_directory(folder);
        Vm_zip::TZipWriter zip(folder + "/reference.zip", Vm_zip::TZipWriteMode::CreateNew);
        for (const std::string& t : referenceTexts) {
            const std::vector<uint8_t> bytes = ReadWholeFile(t);
            zip.AddBytes(std::filesystem::path(t).filename().string(), bytes, 1700000000);
        }
        zip.Commit();
        return folder;
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    std::vector<std::string> referenceTexts;
};

}  // namespace

TEST_F(RoadEndToEnd, TextsGiveWordListsKeyWordsResultsFilesAndExports) {
    setKeyWordsSettings();
    const std::string reference = makeWordlist(referenceTexts, "reference.lst", kReferenceTokens);
    // 30 running words: "zebra" is the one word the reference lacks; the others are as
    // common in the reference, or too rare in the text, to be key.
    const std::string zebra = write("zebra.txt", repeated("The zebra sat on the mat.", 5));
    // 17 running words: walrus 6, ate 4, fish 3, none of them in the reference.
    const std::string walrus = write(
        "walrus.txt", repeated("The walrus ate fish.", 3) + "A walrus ate.\nWalrus, walrus!\n");

    const std::string zebraKws =
        computeKeyWords(makeWordlist({zebra}, "zebra.lst", 30), reference, "zebra.kws");
    const std::string walrusKws =
        computeKeyWords(makeWordlist({walrus}, "walrus.lst", 17), reference, "walrus.kws");

    expectExport(zebraKws, 30, {{"ZEBRA", 5, 0}});
    expectExport(walrusKws, 17, {{"WALRUS", 6, 0}, {"ATE", 4, 0}, {"FISH", 3, 0}});
}

// The reference corpus as users often keep it: a zip archive of texts in a folder, taken
// with the folder's contents. The archive's entries give the same list as the texts.
TEST_F(RoadEndToEnd, AReferenceInsideAZipGivesTheSameKeyWords) {
    setKeyWordsSettings();
    TVMFileDetails chosen(false, nullptr, kToolWordlist);
    ASSERT_EQ(chosen.AddedFolderContents(U16(zippedReferenceFolder()), u"*.txt", false, true), 2);
    const std::string reference = makeWordlist(chosen, "zipped.lst", kReferenceTokens);
    const std::string zebra = write("zebra.txt", repeated("The zebra sat on the mat.", 5));
    const std::string kws =
        computeKeyWords(makeWordlist({zebra}, "zebra.lst", 30), reference, "zebra.kws");
    expectExport(kws, 30, {{"ZEBRA", 5, 0}});
}

// A text's key words come with their plot; the links and clusters are computed from it
// (as the window's pages do), saved in the ".kws" file and read back as they were.
TEST_F(RoadEndToEnd, KeyWordsComeWithPlotLinksAndClustersSavedInTheResultsFile) {
    setKeyWordsSettings();
    TVM_prominor_settings_type32 s;
    Velbuf::GetProminorSettings(kToolProminor, s);
    s.min_link_span = 1;
    s.max_link_span = 2;
    s.max_link_hits = 100;
    s.min_link_count = 1;
    s.min_linked_words = 1;
    s.min_cluster_freq = 2;
    Velbuf::SetProminorSettings(kToolProminor, s);
    const std::string reference = makeWordlist(referenceTexts, "reference.lst", kReferenceTokens);
    // Word numbers: walrus 2 6 10 14 16 17, ate 3 7 11 15, fish 4 8 12.
    const std::string walrus = write(
        "walrus.txt", repeated("The walrus ate fish.", 3) + "A walrus ate.\nWalrus, walrus!\n");
    const std::string lst = makeWordlist({walrus}, "walrus.lst", 17);

    My_types::SetCurrentTool(kToolProminor);
    T_WholeProminorHolder holder(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(
        holder.ComputeKWs({U16(lst)}, U16(reference), u"", 0, 0, kListTypeKeyWords, false).OK);
    ASSERT_EQ(holder.KWList()->KWSettings.plots_computed, 1);
    TKWPlotList& plots = *holder.Plots();
    ASSERT_EQ(plots.Count(), 3);
    EXPECT_EQ(plots.Row(0)->data.w.Str(), u"WALRUS");
    EXPECT_EQ(plots.Row(0)->PlotPositions()->Positions(),
              (std::vector<int32_t>{2, 6, 10, 14, 16, 17}));
    EXPECT_EQ(plots.Overall_PlotEntry->data.hits, 13);
    ASSERT_TRUE(holder.ComputeAllLinks());
    EXPECT_EQ(holder.KWLinks()->Count(), 3);
    // Clusters met at least twice: walrus-ate and ate-fish at distance 1 (4 and 3
    // times), walrus-fish and fish-walrus at distance 2 (3 times each).
    std::map<std::u16string, int32_t> clusters;
    for (int32_t i = 0; i < holder.ClusterList()->Count(); ++i)
        clusters[holder.ClusterList()->ClusterData(i).cluster.Str()] =
            holder.ClusterList()->ClusterData(i).freq;
    EXPECT_EQ(clusters, (std::map<std::u16string, int32_t>{{u"WALRUS ATE", 4},
                                                           {u"ATE FISH", 3},
                                                           {u"WALRUS [.] FISH", 3},
                                                           {u"FISH [.] WALRUS", 3}}));

    const std::string kws = dir.File("walrus.kws");
    ASSERT_TRUE(holder.SaveToFile(U16(kws), 0, 0, 0)) << holder.LastError();
    T_WholeProminorHolder back(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(back.ReadWholeFromFile(U16(kws), kToolProminor).read_ok) << back.LastError();
    EXPECT_EQ(back.KWList()->KWSettings.plots_computed, 1);
    EXPECT_EQ(back.KWList()->KWSettings.links_computed, 1);
    EXPECT_EQ(Kw_lists_testlib::BytesOf(*back.Plots()), Kw_lists_testlib::BytesOf(plots));
    EXPECT_EQ(Kw_lists_testlib::BytesOf(*back.KWLinks()),
              Kw_lists_testlib::BytesOf(*holder.KWLinks()));
    EXPECT_EQ(Kw_lists_testlib::BytesOf(*back.ClusterList()),
              Kw_lists_testlib::BytesOf(*holder.ClusterList()));
    My_types::SetCurrentTool(kToolWordlist);
}

// A holder that computes again keeps no plot of the text before: here the second text is
// gone by the time its key words are computed, so it has no plot at all.
TEST_F(RoadEndToEnd, AComputationWithoutAPlotKeepsNoneOfTheTextBefore) {
    setKeyWordsSettings();
    const std::string reference = makeWordlist(referenceTexts, "reference.lst", kReferenceTokens);
    const std::string walrus = write("walrus.txt", repeated("The walrus ate fish.", 3));
    const std::string zebra = write("zebra.txt", repeated("The zebra sat on the mat.", 5));
    const std::string walrusLst = makeWordlist({walrus}, "walrus.lst", 12);
    const std::string zebraLst = makeWordlist({zebra}, "zebra.lst", 30);
    std::filesystem::remove(zebra);

    My_types::SetCurrentTool(kToolProminor);
    T_WholeProminorHolder holder(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(
        holder.ComputeKWs({U16(walrusLst)}, U16(reference), u"", 0, 0, kListTypeKeyWords, false)
            .OK);
    ASSERT_GT(holder.Plots()->Count(), 0);
    ASSERT_TRUE(holder.ComputeAllLinks());
    ASSERT_TRUE(
        holder.ComputeKWs({U16(zebraLst)}, U16(reference), u"", 0, 0, kListTypeKeyWords, false).OK);
    EXPECT_EQ(holder.Plots()->Count(), 0);
    EXPECT_EQ(holder.KWLinks()->Count(), 0);
    EXPECT_EQ(holder.ClusterList()->Count(), 0);
    EXPECT_EQ(holder.KWList()->KWSettings.plots_computed, 0);
    EXPECT_EQ(holder.KWList()->KWSettings.links_computed, 0);
    My_types::SetCurrentTool(kToolWordlist);
}
