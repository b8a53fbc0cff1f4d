/*
 * Builds lists of text statistics and checks their stored bytes, grid values, sorting, streams,
 * files and merging. AddStats splits a full file name into a bare name and an index into the
 * list's folder table, and GetFilenameRec joins the two again. Grid calls such as NumericalData
 * take grid rows, which move down by one when the overall row shows, while Entry takes data rows.
 * Stream and file tests save a list, alter or cut the bytes and check that reading fails. Paths,
 * tool and settings are static and are set around the calls they affect.
 */
#include "foundation/lists/stats_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/chosen_texts/vm_file_details.h"
#include "platform/runtime/app_folder.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {
TOne_text_stats_rec Text(const std::u16string& name, int32_t tokens, int32_t types = 0) {
    TOne_text_stats_rec r;
    r.filename = name;
    r.tokens = tokens;
    r.types = types;
    r.words_counted = tokens;
    // The date must not be 0: AddStats would replace that with today's date, and the date checks
    // would change from day to day.
    r.date = 2460000.5;
    return r;
}

// The signature of kToolProminor ends up in the first four bytes of a saved file, and reading
// fails when the current tool has another.
std::unique_ptr<TVMStatsList> MakeList() {
    return std::make_unique<TVMStatsList>(nullptr, kListTypeStatistics, kGridStatistics, nullptr,
                                          My_types::CurrentSignature(kToolProminor));
}

// A record with every stored byte set to something distinct.
TOne_text_stats_rec FullRecord() {
    TOne_text_stats_rec r;
    r.tokens = 1000;
    r.mean_word_length = 4.5f;
    r.word_length_spread = 1.25f;
    r.sentences = {40, 25.0f, 3.5f};
    r.paragraphs = {10, 100.0f, 7.0f};
    r.headings = {2, 3.0f, 0.5f};
    r.sections = {1, 1000.0f, 0.0f};
    r.words_counted = 990;
    r.stoplist_tokens = 30;
    r.stoplist_types = 4;
    r.numbers_removed = 5;
    r.types = 400;
    r.sttr_basis = 100;
    r.tokens_used = 960;
    r.date = 2459000.25;
    r.reserved96 = {1, 2, 3, 4};
    // Larger than INT32_MAX, so that a signed reading of the field would show up as a negative
    // number.
    r.file_size = 0xFEDCBA98u;
    r.sttr_windows = 9;
    r.sttr_mean = 61.5f;
    r.sttr_spread = 2.5f;
    // Slot i holds 3 * i, so a shifted slot shows: 30 belongs in slot 10, 150 in slot 50.
    for (size_t i = 0; i < r.word_lengths.size(); ++i)
        r.word_lengths[i] = static_cast<int32_t>(i * 3);
    r.text_number = 7;
    r.folder_index = 2;
    r.centrality = {12.5f, 0.75f};
    for (size_t i = 0; i < r.reserved336.size(); ++i)
        r.reserved336[i] = static_cast<uint8_t>(0x30 + i);
    for (size_t i = 0; i < r.reserved348.size(); ++i)
        r.reserved348[i] = static_cast<uint8_t>(0x50 + i);
    return r;
}

// Takes the fixed part of a record, so the file name, which is stored separately, is not in these
// bytes.
std::vector<uint8_t> Written(const TOne_text_stats_fixed& r) {
    TVMMemoryStream s;
    Stats_record::WriteFixed(s, r);
    return s.Data();
}

}  // namespace

TEST(StatsRecord, StoredBytesRoundTripWithSentinelAndOffsets) {
    const TOne_text_stats_rec r = FullRecord();
    const std::vector<uint8_t> b = Written(r);
    ASSERT_EQ(b.size(), 360u);
    EXPECT_EQ(Int32At(b, 0), 1000);
    EXPECT_EQ(Int32At(b, 12), 40);   // sentences
    EXPECT_EQ(Int32At(b, 60), 990);  // words counted
    EXPECT_EQ(Int32At(b, 80), 100);  // ratio basis
    double date;
    std::memcpy(&date, b.data() + 88, 8);
    EXPECT_EQ(date, 2459000.25);
    EXPECT_EQ(b[96], 1);
    EXPECT_EQ(static_cast<uint32_t>(Int32At(b, 100)), 0xFEDCBA98u);
    EXPECT_EQ(Int32At(b, 116 + 4 * 10), 30);  // words of length 10
    EXPECT_EQ(Int32At(b, 320), 7);
    EXPECT_EQ(Int32At(b, 324), 2);
    EXPECT_EQ(Int32At(b, 344), Stats_record::kStatsSentinel);  // set whatever the record held
    // The last reserved byte: 0x50 plus index 11, at offset 348 + 11.
    EXPECT_EQ(b[359], 0x5B);

    TVMMemoryStream in(b);
    TOne_text_stats_fixed back;
    Stats_record::ReadFixed(in, back);
    EXPECT_EQ(Written(back), b);
    EXPECT_EQ(back.sentinel, Stats_record::kStatsSentinel);

    ForEachTruncation(b, [&](const std::vector<uint8_t>& bytes) {
        TVMMemoryStream cut(bytes);
        TOne_text_stats_fixed untouched;
        // A value set beforehand, to show that a short stream throws before the record is changed.
        untouched.tokens = -5;
        EXPECT_THROW(Stats_record::ReadFixed(cut, untouched), EStreamError);
        EXPECT_EQ(untouched.tokens, -5);
    });
}

TEST(StatsRecord, OldRecordIsTheFirst328BytesAndTheRestComesZero) {
    const std::vector<uint8_t> b = Written(FullRecord());
    std::array<uint8_t, Stats_record::kOldStoredBytes> old;
    std::memcpy(old.data(), b.data(), old.size());
    const TOne_text_stats_fixed r = Stats_record::OneTextStatsRecFromOld(old);
    EXPECT_EQ(r.tokens, 1000);
    EXPECT_EQ(r.folder_index, 2);
    // Slot 50 lies at 116 + 4 * 50 = 316 and the folder index at 324, so both fit in the 328
    // bytes; the centrality and the sentinel come after them.
    EXPECT_EQ(r.word_lengths[50], 150);
    EXPECT_EQ(r.centrality[0], 0.0f);
    EXPECT_EQ(r.sentinel, 0);
}

TEST(StatsRecord, SpreadsAndWordLengths) {
    TOne_text_stats_fixed r;
    // Until FinishStandardDeviations runs, spread holds a sum of squared deviations. It becomes
    // the square root of that sum over n - 1: 40 / 4 gives sqrt(10), and 8 / 2 for the three
    // windows gives 2.
    r.sentences = {5, 10.0f, 40.0f};  // sum of squares 40 over 4
    r.paragraphs = {1, 10.0f, 9.0f};  // one unit: no spread
    r.sttr_windows = 3;
    r.sttr_spread = 8.0f;
    Stats_record::FinishStandardDeviations(r);
    EXPECT_FLOAT_EQ(r.sentences.spread, std::sqrt(10.0f));
    EXPECT_EQ(r.paragraphs.spread, 0.0f);
    EXPECT_FLOAT_EQ(r.sttr_spread, 2.0f);

    double mean = -1, sd = -1;
    Stats_record::WordLengthMeanAndSD(r, mean, sd);
    EXPECT_EQ(mean, 0);
    EXPECT_EQ(sd, 0);
    r.word_lengths[2] = 1;
    Stats_record::WordLengthMeanAndSD(r, mean, sd);
    EXPECT_EQ(mean, 2);
    EXPECT_EQ(sd, 0);  // one word
    // Lengths 2 and 4 give mean 3 and squared deviations 1 + 1, divided by n - 1 = 1.
    r.word_lengths[4] = 1;
    r.word_lengths[0] = 100;  // length 0 is not counted
    Stats_record::WordLengthMeanAndSD(r, mean, sd);
    EXPECT_DOUBLE_EQ(mean, 3);
    EXPECT_DOUBLE_EQ(sd, std::sqrt(2.0));
    // Types are 0 here, and the ratio gives 0 instead of dividing by it. With 10 tokens and 4
    // types it is tokens per type, 2.5.
    EXPECT_EQ(Stats_record::StatsRecRatioForSort(r), 0);
    r.tokens = 10;
    r.types = 4;
    EXPECT_EQ(Stats_record::StatsRecRatioForSort(r), 2.5);
    // Julian days begin at noon, so the .5 is midnight at the start of 25 February 2023. Day 0
    // counts as no date.
    EXPECT_EQ(Stats_record::JulianAsDateText(2460000.5), u"2023.02.25");
    EXPECT_EQ(Stats_record::JulianAsDateText(0), u"");
}

TEST(StatsList, RowsKeepBareNamesAndFolderIndexes) {
    TEnvironmentGuard env;
    auto list = MakeList();
    list->AddStats(Text(u"/corpus/a.txt", 10));
    list->AddStats(Text(u"/corpus/b.txt", 20));
    list->AddStats(Text(u"loose.txt", 30));
    list->AddStats(Text(u"/top.txt", 1));
    list->AddStats(Text(u"/zips/set.zip|inner/x.txt", 2));
    ASSERT_EQ(list->Count(), 5);
    // Folders are listed once, in order of first use. "loose.txt" gets the empty folder and
    // "/top.txt" gets "/". For a file inside an archive the split comes before the archive name,
    // so the "/" behind "|" stays in the bare name.
    EXPECT_EQ(list->folderlist(), (std::vector<std::u16string>{u"/corpus", u"", u"/", u"/zips"}));
    EXPECT_EQ(list->Entry(0)->fdata.filename, u"a.txt");
    EXPECT_EQ(list->Entry(1)->fdata.folder_index, 0);
    EXPECT_EQ(list->Entry(4)->fdata.filename, u"set.zip|inner/x.txt");
    const TVMStringList names = list->AllFilenamesASList();
    const std::vector<std::u16string> want{u"/corpus/a.txt", u"/corpus/b.txt", u"loose.txt",
                                           u"/top.txt", u"/zips/set.zip|inner/x.txt"};
    for (int32_t i = 0; i < names.Count(); ++i)
        EXPECT_EQ(names.Text(i), want[static_cast<size_t>(i)]);
    EXPECT_EQ(list->GetFilenameRec(2).fullname, u"loose.txt");
    EXPECT_EQ(list->GetFilenameRec(9).fullname, u"");

    TOne_text_stats_rec undated = Text(u"/corpus/c.txt", 1);
    undated.date = 0;
    list->AddStats(undated);
    EXPECT_GT(list->Entry(5)->fdata.date, 2459000.0);  // today

    // With true, the folder table is emptied before the new folder goes in, so checks that use the
    // earlier rows' folder indexes have to come before this call.
    auto fresh = TVMBaseStatsEntry::Create(Text(u"/new/d.txt", 1), *list, true);
    EXPECT_EQ(list->folderlist(), (std::vector<std::u16string>{u"/new"}));
    EXPECT_EQ(fresh->GetDataFormatted().filename, u"/new/d.txt");
    const TChosenFileDetailsFullRec chosen = fresh->DataAsChosenFileRec();
    // The chosen-file record has a closing slash on the folder, which the folder table does not,
    // and carries the folder as text with index -1.
    EXPECT_EQ(chosen.folder, u"/new/");
    EXPECT_EQ(chosen.filename, u"d.txt");
    EXPECT_EQ(chosen.folder_index, -1);
    EXPECT_EQ(chosen.wanted, 1);
}

TEST(StatsList, OverallRowShowsOnlyWithTwoTexts) {
    TEnvironmentGuard env;
    auto list = MakeList();
    list->Overall_stats.tokens = 999;
    list->AddStats(Text(u"/c/a.txt", 10, 5));
    EXPECT_EQ(list->OverallCount(kGridStatistics), 0);
    EXPECT_EQ(list->NumericalData(4, 0), 10);
    EXPECT_EQ(list->DrawgridDataRec(1, 0).word, u"a.txt");
    EXPECT_EQ(list->NumericalData(0, 0), 1);

    list->AddStats(Text(u"/c/b.txt", 20, 8));
    EXPECT_EQ(list->OverallCount(kGridStatistics), 1);
    EXPECT_EQ(list->OverallCount(kGridFilenames), 0);
    // Grid row 0 is now the overall row, so grid row 2 is data row 1. With one text, grid and data
    // rows were the same.
    EXPECT_EQ(list->Converted_Freq_Overall(2, kGridStatistics), 1);
    EXPECT_EQ(list->NumericalData(4, 0), 999);
    EXPECT_EQ(list->NumericalData(4, 1), 10);
    EXPECT_EQ(list->NumericalData(4, 2), 20);
    const TGrid_data_rec top = list->DrawgridDataRec(1, 0);
    EXPECT_EQ(top.kind, TGridDatumKind::Text);
    EXPECT_EQ(top.word, u"Overall");
    EXPECT_EQ(list->DrawgridDataRec(0, 0).kind,
              TGridDatumKind::Empty);  // no number on the overall row
    EXPECT_EQ(list->DrawgridDataRec(0, 1).number, 1);
    EXPECT_EQ(list->Entry(1)->GetAWordAsString(1, 1), u"b.txt");  // rows take data rows
    EXPECT_EQ(list->Entry(1)->GetAValueAsSingle(1, 4), 20.0f);
    EXPECT_EQ(list->NumericalData(4, 3), kMissingValue);

    list->ComputeTotalWordStats();
    EXPECT_EQ(list->Overall_stats.tokens, 30);
}

TEST(StatsList, ColumnValuesAndTheMissingValue) {
    TEnvironmentGuard env;
    auto list = MakeList();
    TOne_text_stats_rec r = FullRecord();
    r.filename = u"/c/full.txt";
    list->AddStats(r);
    TOne_text_stats_rec empty = Text(u"/c/empty.txt", 0);
    empty.words_counted = 0;
    list->AddStats(empty);
    struct Case {
        int32_t col;
        int32_t row;  // grid row: 1 the full record, 2 the empty one
        double want;
    };
    // Row 1 is FullRecord, as the overall row takes row 0. Column 7 is 400 types over 1000 tokens
    // as a percentage, 40. Columns 28 to 77 are the counts of words of length 1 to 50, so 28 gives
    // 3 and 77 gives 150. A column without numbers gives the missing value.
    const Case cases[] = {
        {0, 1, 1},
        {2, 1, 0xFEDCBA98u},
        {3, 1, 990},
        {4, 1, 1000},
        {5, 1, 960},
        {6, 1, 400},
        {7, 1, 40},
        {8, 1, 61.5},
        {9, 1, 2.5},
        {10, 1, 100},
        {13, 1, 40},
        {14, 1, 25},
        {15, 1, 3.5},
        {16, 1, 10},
        {22, 1, 1},
        {23, 1, 1000},
        {25, 1, 5},
        {26, 1, 30},
        {27, 1, 4},
        {28, 1, 3},
        {77, 1, 150},
        {1, 1, kMissingValue},
        {78, 1, kMissingValue},
        {-1, 1, kMissingValue},
        {7, 2, kMissingValue},  // no tokens
        {8, 2, kMissingValue},  // no basis
        {9, 2, kMissingValue},
        {10, 2, 0},
        {11, 2, 0},
        {12, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << " row " << c.row);
        EXPECT_NEAR(list->NumericalData(c.col, c.row), c.want, 1e-4);
    }
    EXPECT_EQ(list->DrawgridDataRec(9, 2).kind, TGridDatumKind::Empty);
    // This changes the scale of column 7, so it comes after the table: 400 / 1000 is now shown per
    // thousand, as 400.
    Velbuf::SetDisplayWordsPerMillion(3);
    EXPECT_NEAR(list->NumericalData(7, 1), 400, 1e-3);  // per thousand
    EXPECT_FALSE(list->IsEmptyDataColumn(4));
    EXPECT_TRUE(list->IsEmptyDataColumn(78));
    // Column 1 has names and no numbers; it counts as filled although NumericalData gives the
    // missing value for it.
    EXPECT_FALSE(list->IsEmptyDataColumn(1));
}

TEST(StatsList, SortsByCode) {
    TEnvironmentGuard env;
    auto list = MakeList();
    TOne_text_stats_rec a = Text(u"/c/B.txt", 100, 50);
    a.sttr_basis = 100;
    a.sttr_mean = 10;
    TOne_text_stats_rec b = Text(u"/c/a.txt", 300, 60);
    b.sttr_basis = 100;
    b.sttr_mean = 30;
    TOne_text_stats_rec c = Text(u"/c/c.txt", 200, 40);
    c.sttr_basis = 100;
    c.sttr_mean = 20;
    list->AddStats(a);
    list->AddStats(b);
    list->AddStats(c);
    // Reads the row order as the first letters of the file names. The capital B would sort before
    // "a" by code unit, so "aBc" shows that case is ignored.
    auto order = [&] {
        std::u16string s;
        for (int32_t i = 0; i < list->Count(); ++i)
            s += list->Entry(i)->fdata.filename.substr(0, 1);
        return s;
    };
    struct Case {
        int32_t code;
        const char16_t* want;
    };
    // In the order B, a, c the tokens are 100, 300 and 200 and the types 50, 60 and 40. Sorting by
    // types therefore gives c, B, a, and by tokens B, c, a.
    const Case cases[] = {
        {1, u"aBc"},  // file name, case ignored
        {6, u"cBa"},  // types: integers from the lowest
        {8, u"acB"},  // standardised ratio: reals from the highest
        {7, u"Bac"},  // type/token ratio ordered as the reals: 50%, 20%, 20%
        {4, u"Bca"},  // tokens: the framework's number order
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        list->Set1Sort(0, k.code, false);
        list->SetSortAscending(0, true);
        list->SetSortLevelsAvailable(0);
        list->DoASort(k.code, 0, list->Count() - 1);
        EXPECT_EQ(order(), k.want);
    }
    // Find_Word looks for a bare name and ignores case. The rows are put back in name order first,
    // where "c.txt" is row 2.
    list->Set1Sort(0, 1, false);
    list->DoASort(1, 0, list->Count() - 1);
    EXPECT_EQ(list->Find_Word(u"C.TXT"), 2);

    // The conversion keeps the rows and changes the list type and headings, so code 2 now sorts by
    // words counted and column 1 shows the full path where it showed the bare name.
    list->ConvertToFilenamesList();
    EXPECT_EQ(list->ListType(), kListTypeFilenames);
    EXPECT_EQ(list->GridHeadings().Count(), 4);
    list->Set1Sort(0, 2, false);
    list->DoASort(2, 0, list->Count() - 1);
    EXPECT_EQ(order(), u"Bca");  // words counted
    EXPECT_EQ(list->DrawgridDataRec(3, 0).word, u"2023.02.25");
    EXPECT_EQ(list->DrawgridDataRec(1, 0).word, u"/c/B.txt");
    EXPECT_EQ(list->DrawgridDataRec(1, 0).file_status, kStatsFileMissing);
}

TEST(StatsList, StreamKeepsEveryFolderSoLaterIndexesStayRight) {
    TEnvironmentGuard env;
    // The folder in use while saving differs from the one while reading. A text below the
    // program's folder must follow it to the new place; a path elsewhere stays as it is.
    Velmor_paths::SetAppFolderForTesting(u"/opt/prominor");
    auto list = MakeList();
    list->AddStats(Text(u"loose.txt", 10));  // no folder: folder 0 is ""
    list->AddStats(Text(u"/opt/prominor/samples/b.txt", 20));
    list->AddStats(Text(u"/corpus/c.txt", 30));
    list->Overall_stats.tokens = 60;
    list->Overall_stats.filename = u"All texts";
    list->SetCentralityRec(2, {11.5f, 2.0f});
    TVMMemoryStream s;
    ASSERT_TRUE(list->SaveToStream(s)) << list->LastError();

    Velmor_paths::SetAppFolderForTesting(u"/usr/lib/prominor");
    auto back = MakeList();
    s.Seek(0);
    ASSERT_TRUE(back->ReadFromStream(s)) << back->LastError();
    EXPECT_EQ(s.Remaining(), 0);
    ASSERT_EQ(back->Count(), 3);
    EXPECT_EQ(back->GetFilenameRec(0).fullname, u"loose.txt");
    EXPECT_EQ(back->GetFilenameRec(1).fullname, u"/usr/lib/prominor/samples/b.txt");
    EXPECT_EQ(back->GetFilenameRec(2).fullname, u"/corpus/c.txt");
    EXPECT_EQ(back->Overall_stats.tokens, 60);
    EXPECT_EQ(back->Overall_stats.filename, u"All texts");
    EXPECT_EQ(back->GetCentralityRec(2).mean, 11.5f);
    EXPECT_EQ(back->Entry(2)->fdata.sentinel, Stats_record::kStatsSentinel);
    EXPECT_EQ(back->GetVersionNumber(), kStatsListVersion);
    Velmor_paths::SetAppFolderForTesting(u"");
}

TEST(StatsList, RatioBasisZeroComesFromTheWordListSettings) {
    TEnvironmentGuard env;
    TWordlistSettingsRec w;
    w.Set<int16_t>(0, 500);
    Velbuf::Library().SetRecord("WordlistSettings", 0, w.bytes.data(), w.bytes.size());
    auto list = MakeList();
    list->AddStats(Text(u"/c/a.txt", 10));
    TOne_text_stats_rec b = Text(u"/c/b.txt", 10);
    b.sttr_basis = 200;
    list->AddStats(b);
    TVMMemoryStream s;
    ASSERT_TRUE(list->SaveToStream(s));
    s.Seek(0);
    auto back = MakeList();
    ASSERT_TRUE(back->ReadFromStream(s));
    // A basis of 0 takes the 500 from the settings, in the overall record too; a basis already
    // set, such as 200, is kept.
    EXPECT_EQ(back->Entry(0)->fdata.sttr_basis, 500);
    EXPECT_EQ(back->Entry(1)->fdata.sttr_basis, 200);
    EXPECT_EQ(back->Overall_stats.sttr_basis, 500);
}

namespace {
// A row that writes itself as rows of lists up to version 21 did: the old 328 bytes.
class TOldStatsEntry : public TVMBaseStatsEntry {
public:
    using TVMBaseStatsEntry::TVMBaseStatsEntry;
    // The name follows the shortened record directly; the reader relies on the list's version
    // number to know that the last 32 bytes are not there.
    bool SaveToStream(TVMStream& Stream) const override {
        const std::vector<uint8_t> b = Written(fdata);
        Stream.WriteBytes(b.data(), Stats_record::kOldStoredBytes);
        WriteAString(Stream, fdata.filename);
        return true;
    }
};
}  // namespace

TEST(StatsList, Version21StreamReadsOldRecordsAndConvertsThem) {
    TEnvironmentGuard env;
    TVMStatsList old(nullptr, kListTypeStatistics, kGridStatistics, &EntryClassOf<TOldStatsEntry>,
                     0);
    TOne_text_stats_rec r = FullRecord();
    r.filename = u"/c/a.txt";
    auto row = std::make_unique<TOldStatsEntry>(&old);
    row->SetDataFormatted(r);
    old.Add(std::move(row));
    // The version is stored in the base part, so it must be set before saving; 21 is what makes
    // the reader take the short records.
    old.SetVersionNumber(21);
    TVMMemoryStream s;
    // The qualified call writes the base part and the rows without the statistics tail. The tail
    // is then added by hand in the reader's order: short overall record, folder count, folders,
    // overall name.
    ASSERT_TRUE(old.TVMEldestSister::SaveToStream(s));
    const std::vector<uint8_t> overall = Written(FullRecord());
    s.WriteBytes(overall.data(), Stats_record::kOldStoredBytes);
    s.WriteInt32(1);
    WriteAString(s, u"/c");
    WriteAString(s, u"Overall");

    auto back = MakeList();
    s.Seek(0);
    ASSERT_TRUE(back->ReadFromStream(s)) << back->LastError();
    ASSERT_EQ(back->Count(), 1);
    EXPECT_EQ(back->GetFilenameRec(0).fullname, u"/c/a.txt");
    EXPECT_EQ(back->Entry(0)->fdata.tokens, 1000);
    EXPECT_EQ(back->Entry(0)->fdata.word_lengths[50], 150);
    EXPECT_EQ(back->Entry(0)->fdata.centrality[0], 0.0f);  // not in the old record
    EXPECT_EQ(back->Overall_stats.types, 400);
    EXPECT_EQ(back->Overall_stats.sentinel, 0);
}

TEST(StatsList, ReaderRefusesFolderIndexesOutsideTheFolders) {
    TEnvironmentGuard env;
    auto list = MakeList();
    list->AddStats(Text(u"/c/a.txt", 10));
    // The list has one folder, index 0. Saving lets the index 5 through; reading refuses it and
    // names it in the error.
    list->Entry(0)->fdata.folder_index = 5;
    TVMMemoryStream s;
    ASSERT_TRUE(list->SaveToStream(s));
    s.Seek(0);
    auto back = MakeList();
    EXPECT_FALSE(back->ReadFromStream(s));
    EXPECT_NE(back->LastError().find("folder index 5"), std::string::npos);
}

TEST(StatsFile, RoundTripWrongHeadersAndTruncationAtEveryLength) {
    TEnvironmentGuard env;
    TScratchDir dir;
    auto list = MakeList();
    list->AddStats(Text(u"/c/a.txt", 10));
    list->AddStats(Text(u"/d/b.txt", 20));
    list->Overall_stats.tokens = 30;
    const std::string path = dir.File("texts.stats");
    ASSERT_TRUE(list->SaveToFile(Utf8ToU16(path))) << list->LastError();
    const std::vector<uint8_t> bytes = FileBytes(path);
    EXPECT_EQ(Int32At(bytes, 0), My_types::CurrentSignature(kToolProminor));
    // Byte 16 is the length of the kind name and its text starts at 17, the byte that is changed
    // further down.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 17), bytes[16]),
              "VM_STATISTICS");

    auto back = MakeList();
    ASSERT_TRUE(back->ReadFromFile(Utf8ToU16(path))) << back->LastError();
    EXPECT_EQ(back->Count(), 2);
    EXPECT_EQ(back->GetFilenameRec(1).fullname, u"/d/b.txt");
    EXPECT_EQ(back->Overall_stats.tokens, 30);

    const std::string cut = dir.File("cut.stats");
    ForEachTruncation(bytes, [&](const std::vector<uint8_t>& prefix) {
        WriteBytes(cut, prefix);
        auto l = MakeList();
        EXPECT_FALSE(l->ReadFromFile(Utf8ToU16(cut)));
        EXPECT_FALSE(l->LastError().empty());
    });

    // A complete list with one byte behind it is refused too: the file has to end where the list
    // ends.
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    WriteBytes(cut, longer);
    EXPECT_FALSE(back->ReadFromFile(Utf8ToU16(cut)));
    EXPECT_NE(back->LastError().find("1 bytes left over"), std::string::npos);

    std::vector<uint8_t> otherKind = bytes;
    otherKind[17] = 'X';
    WriteBytes(cut, otherKind);
    EXPECT_FALSE(back->ReadFromFile(Utf8ToU16(cut)));
    // The file itself is unchanged; the static tool variable alone makes the signature differ, and
    // it is put back for the checks and tests after it.
    My_types_mini::current_tool_var = kToolWordlist;
    EXPECT_FALSE(back->ReadFromFile(Utf8ToU16(path)));  // another tool's signature
    My_types_mini::current_tool_var = kToolProminor;
    EXPECT_FALSE(back->ReadFromFile(Utf8ToU16(dir.File("missing.stats"))));
    EXPECT_FALSE(list->SaveToFile(Utf8ToU16(dir.File("no/such/folder/x.stats"))));
}

TEST(StatsFile, DamagedFileLeavesTheListAsItWas) {
    TEnvironmentGuard env;
    TScratchDir dir;
    auto other = MakeList();
    other->AddStats(Text(u"/c/a.txt", 10));
    other->AddStats(Text(u"/d/b.txt", 20));
    const std::string path = dir.File("other.stats");
    ASSERT_TRUE(other->SaveToFile(Utf8ToU16(path)));
    const std::vector<uint8_t> bytes = FileBytes(path);

    auto list = MakeList();
    list->AddStats(Text(u"/kept/k.txt", 7));
    list->Overall_stats.tokens = 7;
    const std::string keptPath = dir.File("kept.stats");
    ASSERT_TRUE(list->SaveToFile(Utf8ToU16(keptPath)));
    // The bytes of the list before any failed read. Saving again and comparing covers the rows,
    // folders and overall record, where the count alone would miss a changed total.
    const std::vector<uint8_t> kept = FileBytes(keptPath);
    // Cuts after the rows: the rows read, the overall record or the folders do not.
    const std::string cut = dir.File("cut.stats");
    // What follows the rows is 398 bytes: 360 for the overall record, 4 for the folder count, 8
    // for each of the two folders and 18 for "Overall". The 400 therefore reaches back just into
    // the last row.
    ForEachTruncation(bytes, {bytes.size() - 400, 7}, [&](const std::vector<uint8_t>& prefix) {
        WriteBytes(cut, prefix);
        EXPECT_FALSE(list->ReadFromFile(Utf8ToU16(cut)));
        EXPECT_EQ(list->Count(), 1);
        EXPECT_TRUE(list->SaveToFile(Utf8ToU16(keptPath)));
        EXPECT_EQ(FileBytes(keptPath), kept);
        return !::testing::Test::HasFailure();
    });
}

TEST(StatsList, FilesStillExistingMarksAFolderMissingOnlyWhenItIsGone) {
    TEnvironmentGuard env;
    TScratchDir dir;
    const std::u16string folder = Utf8ToU16(dir.Path());
    std::ofstream(dir.File("there.txt")) << "x";
    std::ofstream(dir.File("also.txt")) << "x";
    auto list = MakeList();
    list->AddStats(Text(folder + u"/gone.txt", 1));   // missing file, folder present
    list->AddStats(Text(folder + u"/there.txt", 1));  // same folder: still checked
    list->AddStats(Text(u"/no/such/folder/a.txt", 1));
    list->AddStats(Text(u"/no/such/folder/b.txt", 1));
    list->AddStats(Text(folder + u"/also.txt", 1));
    // The result counts the files found; the row statuses are set by the same call and must be
    // read after it.
    EXPECT_EQ(list->FilesStillExisting(false), 2);
    const TVMFilestatus want[] = {kStatsFileMissing, kFileStatusPresent, kStatsFileMissing,
                                  kStatsFileMissing, kFileStatusPresent};
    for (int32_t i = 0; i < list->Count(); ++i) EXPECT_EQ(list->GetAFileStatus(i), want[i]) << i;
}

TEST(StatsList, MergeAddsNewTextsAndMergesTheOverallRecords) {
    TEnvironmentGuard env;
    auto mine = MakeList();
    mine->AddStats(Text(u"/c/a.txt", 10));
    mine->Overall_stats.tokens = 10;
    mine->Overall_stats.file_size = 100;
    mine->Overall_stats.sttr_windows = 2;
    mine->Overall_stats.sttr_mean = 40;
    mine->Overall_stats.word_lengths[3] = 4;
    auto other = MakeList();
    other->AddStats(Text(u"/c/a.txt", 10));  // already here
    other->AddStats(Text(u"/e/b.txt", 20));
    other->Overall_stats.tokens = 30;
    other->Overall_stats.file_size = 50;
    other->Overall_stats.sttr_windows = 2;
    other->Overall_stats.sttr_mean = 60;
    other->Overall_stats.word_lengths[3] = 1;
    other->Overall_stats.numbers_removed = INT32_MAX;
    mine->Overall_stats.numbers_removed = 5;

    auto copy = MakeList();
    copy->Overall_stats = mine->Overall_stats;
    // The last two arguments are the standardised-ratio bases of the two lists. Means over
    // different bases cannot be combined, so the mean becomes 0. A copy takes this merge so that
    // the one below starts from the first values.
    EXPECT_TRUE(copy->MergeWith(*other, 77, 100, 200));
    EXPECT_EQ(copy->Overall_stats.sttr_mean, 0.0f);  // other bases

    EXPECT_TRUE(mine->MergeWith(*other, 77, 100, 100));
    ASSERT_EQ(mine->Count(), 2);
    EXPECT_EQ(mine->GetFilenameRec(1).fullname, u"/e/b.txt");
    // The total of types is passed in, since texts can share words and adding the two totals would
    // count those twice.
    EXPECT_EQ(mine->Overall_stats.types, 77);
    EXPECT_EQ(mine->Overall_stats.tokens, 40);
    EXPECT_EQ(mine->Overall_stats.file_size, 150u);
    EXPECT_EQ(mine->Overall_stats.sttr_windows, 4);
    // Weighted by windows: (2 * 40 + 2 * 60) / 4 = 50.
    EXPECT_FLOAT_EQ(mine->Overall_stats.sttr_mean, 50.0f);
    EXPECT_EQ(mine->Overall_stats.word_lengths[3], 5);
    EXPECT_EQ(mine->Overall_stats.numbers_removed, INT32_MAX);
    EXPECT_EQ(other->Count(), 2);  // the other list keeps its rows

    // Sizes stop at the largest the field holds, as the counts do.
    other->Overall_stats.file_size = UINT32_MAX - 10;
    EXPECT_TRUE(mine->MergeWith(*other, 77, 100, 100));
    EXPECT_EQ(mine->Overall_stats.file_size, UINT32_MAX);
}

TEST(StatsList, RenamesDatesAndCentrality) {
    TEnvironmentGuard env;
    TScratchDir dir;
    auto list = MakeList();
    list->AddStats(Text(u"/Old/Corpus/a.txt", 1));
    list->AddStats(Text(u"/other/old_b.txt", 1));
    // True searches the folders, so "old_b.txt" is left for the next call, which searches the bare
    // names. Both searches ignore case.
    EXPECT_EQ(list->DoAFilenameSearchAndReplace(u"old", u"new", true), 1);
    EXPECT_EQ(list->GetFilenameRec(0).fullname, u"/new/Corpus/a.txt");
    EXPECT_EQ(list->DoAFilenameSearchAndReplace(u"OLD", u"NEW", false), 1);
    EXPECT_EQ(list->GetFilenameRec(1).fullname, u"/other/NEW_b.txt");
    EXPECT_EQ(list->DoAFilenameSearchAndReplace(u"", u"x", false), 0);

    const std::string dates = dir.File("dates.txt");
    // A line is a full or bare file name, a tab and a date with dashes or dots. The third line has
    // no tab and is passed over, so two rows are dated.
    std::ofstream(dates) << "/new/Corpus/a.txt\t2001-02-03\nNEW_b.txt\t2010.11.12\nnot a line\n";
    EXPECT_EQ(list->DateAllFromFileList(nullptr, Utf8ToU16(dates)), 2);
    EXPECT_EQ(list->Entry(0)->GetTextualDate(), u"2001.02.03");
    EXPECT_EQ(list->Entry(1)->GetTextualDate(), u"2010.11.12");
    EXPECT_EQ(list->DateAllFromFileList(nullptr, Utf8ToU16(dir.File("none.txt"))), -1);
    EXPECT_TRUE(list->Entry(1)->SetTextualDate(u"1999.12.31"));
    EXPECT_FALSE(list->Entry(1)->SetTextualDate(u"someday"));
    EXPECT_EQ(list->TextualDateAndTime(1), list->Entry(1)->fdata.date);

    list->SetCentralityRec(1, {20, 3});
    list->SetCentralityRec(9, {20, 3});  // ignored
    EXPECT_EQ(list->GetCentralityRec(1).sd, 3.0f);
    list->ClearCentralityScores();
    EXPECT_EQ(list->GetCentralityRec(1).mean, 0.0f);
    EXPECT_EQ(list->Column3Rounded(0), 1);
    EXPECT_EQ(list->Column3Rounded(5), 0);

    TVMFileDetails details(false, nullptr, kToolProminor);
    EXPECT_TRUE(list->BuildVMFileDetails(&details));
    // A second call succeeds without adding the files again, so the count stays 2.
    EXPECT_TRUE(list->BuildVMFileDetails(&details));  // already there
    EXPECT_EQ(details.FileCount(), 2);
    EXPECT_FALSE(list->BuildVMFileDetails(nullptr));
}

TEST(StatsFile, GoldenBytesOfTheFormatPage) {
    TEnvironmentGuard env;
    TScratchDir dir;
    auto list = MakeList();
    list->AddStats(Text(u"/c/a.txt", 3));
    const std::string path = dir.File("one.stats");
    ASSERT_TRUE(list->SaveToFile(Utf8ToU16(path)));
    const std::vector<uint8_t> b = FileBytes(path);
    // The signature is in bytes 0 to 3, zeros run up to byte 15, and byte 16 is 0x0d, the length
    // of the 13-character kind name. The name is padded with zeros to byte 57, where the list
    // stream begins with "VMBL" and its version, 0x16 or 22.
    std::vector<uint8_t> header = {0x02, 0x01, 0x4d, 0x56, 0, 0, 0, 0,   0,
                                   0,    0,    0,    0,    0, 0, 0, 0x0d};
    for (char c : std::string("VM_STATISTICS")) header.push_back(static_cast<uint8_t>(c));
    header.resize(57, 0);
    for (char c : std::string("VMBL")) header.push_back(static_cast<uint8_t>(c));
    header.insert(header.end(), {0x16, 0, 0, 0});
    ASSERT_GT(b.size(), header.size());
    EXPECT_EQ(
        std::vector<uint8_t>(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(header.size())),
        header);
    // One folder; length 2 and "/c"; length 7 and "Overall". Lengths count 16-bit characters, not
    // bytes, and both are stored low byte first.
    const std::vector<uint8_t> tail = {1,    0, 0,    0, 2,    0, 0,    0, 0x2f, 0,
                                       0x63, 0, 7,    0, 0,    0, 0x4f, 0, 0x76, 0,
                                       0x65, 0, 0x72, 0, 0x61, 0, 0x6c, 0, 0x6c, 0};
    ASSERT_GT(b.size(), tail.size());
    EXPECT_EQ(std::vector<uint8_t>(b.end() - static_cast<std::ptrdiff_t>(tail.size()), b.end()),
              tail);
}
