/*
 * Tests the key word list and its rows: stored rows of several versions, the values and cells
 * worked out for the grid, sorting, the text of the settings, token counts taken from a word list
 * holder, and joined forms. MakeList and Rec build data in memory, while RowBytes writes a row by
 * hand, so the reader also meets layouts that the present writer does not produce. Many tests
 * change the settings of one list step by step, so their checks depend on the order in which they
 * stand. Each test sets up a TEnvironmentGuard before it makes a list.
 */
#include "wordlist_stuff/keyword_list.h"

#include <gtest/gtest.h>

#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {
namespace C = Keyword_columns;
namespace K = Keyword_sort;

std::unique_ptr<TKeyWordList> MakeList() {
    return std::make_unique<TKeyWordList>(nullptr, nullptr,
                                          My_types::CurrentSignature(kToolProminor));
}

// The reference frequency is half of freq in whole numbers, so 5 gives 2 and 1 gives 0. The
// negative flag comes from the argument and not from the sign of keyness, so a caller who wants a
// true negative row gives both.
TKeyword_entry_rec Rec(int32_t freq, float keyness, float bic = 0, bool negative = false) {
    TKeyword_entry_rec r;
    r.freq = freq;
    r.ref_freq = freq / 2;
    r.keyness = keyness;
    r.BIC = bic;
    r.is_negative = negative ? 1 : 0;
    r.n_texts = 1;
    return r;
}

// Puts the words in row order into one string, so a single comparison checks a whole sort. A space
// follows the last word too, which is why the expected strings end in one.
std::u16string Words(const TKeyWordList& l) {
    std::u16string s;
    for (int32_t i = 0; i < l.Count(); ++i) s += l.GetKWAsString(i) + u" ";
    return s;
}

// One row as a list of `version` stores it.
std::vector<uint8_t> RowBytes(int32_t version, float keyness, uint8_t storedFlag) {
    TVMMemoryStream s;
    s.WriteInt32(12);  // freq
    s.WriteInt32(3);   // ref_freq
    s.WriteSingle(keyness);
    // A version 10 row goes straight from keyness to the word; the reader has to fill in defaults
    // for everything in this block.
    if (version > 10) {
        s.WriteInt32(2);      // n_texts
        s.WriteSingle(4.5f);  // BIC
        s.WriteInt32(77);     // spare_a
        s.WriteSingle(1.5f);  // log ratio
        s.WriteByte(storedFlag);
        // Three filler bytes bring the one-byte flag up to four, so the next field starts at byte
        // 32.
        s.WriteByte(0), s.WriteByte(0), s.WriteByte(0);
        s.WriteInt32(5);                              // ref_n_texts
        s.WriteInt32(88);                             // spare_b
        s.WriteInt32(99);                             // spare_c
        // The slot holds a value other than 0 on purpose: a reader that forgot to skip it would
        // take 0x12345678 for the start of the prefix string.
        if (version <= 22) s.WriteInt32(0x12345678);  // the old pointer slot
        if (version >= 23) {
            // From version 23 the lemma strings stand where the slot was, ahead of the prefix and
            // suffix.
            TMyStreamableStringlist lemmas;
            lemmas.Add(u"goes");
            lemmas.SaveToStream(s);
        }
        My_filestreamu::WriteUnknownLengthPointer(s, u"<w>", true);
        My_filestreamu::WriteUnknownLengthPointer(s, u"</w>", true);
    }
    // The word is last in every version, so a row cut at any point is one whose word is not
    // complete.
    My_filestreamu::WriteUnknownLengthPointer(s, u"go", true);
    return s.Data();
}
}  // namespace

TEST(KeyWordEntry, RowsOfEveryStreamVersion) {
    TEnvironmentGuard env;
    struct Case {
        int32_t version;
        float keyness;
        uint8_t storedFlag;
        uint8_t negative;
    };
    // Sign and flag disagree in some cases, since a case where they agree cannot tell which was
    // used. Keyness 3.0 with flag 1 has the same row bytes in versions 21 and 22, yet gives 0 in
    // the first and 1 in the second.
    const Case cases[] = {
        {10, -3.0f, 0, 1},  // before version 22 the sign decides
        {10, 3.0f, 0, 0},  {21, -3.0f, 0, 1},
        {21, 3.0f, 1, 0},  {22, -3.0f, 0, 0},  // from version 22 the stored flag decides
        {22, 3.0f, 1, 1},  {23, -3.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " keyness " << c.keyness);
        auto list = MakeList();
        // The row bytes carry no version, so the entry must learn it from its list before it
        // reads.
        list->SetVersionNumber(c.version);
        TKeyWordEntry e(list.get());
        const std::vector<uint8_t> bytes = RowBytes(c.version, c.keyness, c.storedFlag);
        TVMMemoryStream s(bytes);
        ASSERT_TRUE(e.ReadFromStream(s));
        // The reader must use up exactly one row; a byte too many or too few would shift each row
        // after it.
        EXPECT_EQ(s.Remaining(), 0);
        EXPECT_EQ(e.data().freq, 12);
        EXPECT_EQ(e.data().ref_freq, 3);
        EXPECT_EQ(e.data().keyness, c.keyness);
        EXPECT_EQ(e.data().is_negative, c.negative);
        EXPECT_EQ(e.MainWordOnly(), u"go");
        EXPECT_EQ(*e.data().w, u"go");
        EXPECT_EQ(e.MainWordPrefix(), c.version > 10 ? u"<w>" : u"");
        // Reading a row with a prefix or suffix also marks the list. A new list per case keeps the
        // mark of one version from showing up in another.
        EXPECT_EQ(list->StoredListInfo().HasAffixes(), c.version > 10);
        EXPECT_EQ(e.LemmaStrings().Count(), c.version >= 23 ? 1 : 0);
        EXPECT_EQ(e.data().BIC, c.version > 10 ? 4.5f : 0.0f);
        EXPECT_EQ(e.data().spare_c, c.version > 10 ? 99 : 0);
        // The row just read also updates the list's lowest frequency, here 12 as it is the only
        // row.
        EXPECT_EQ(list->lowest_row_freq, 12);

        ForEachTruncation(bytes, [&](const std::vector<uint8_t>& prefix) {
            TVMMemoryStream cut(prefix);
            TKeyWordEntry f(list.get());
            // The entry has a word before the read, to show that a failed read leaves it in place.
            f.SetWord(u"kept");
            EXPECT_FALSE(f.ReadFromStream(cut));
            EXPECT_EQ(f.MainWordOnly(), u"kept");
        });
    }
}

TEST(KeyWordEntry, WrittenRowIs44BytesThenStringsAndReadsBack) {
    TEnvironmentGuard env;
    auto list = MakeList();
    TKeyword_entry_rec r = Rec(7, -2.5f, 1.25f, true);
    r.spare_a = 11;
    r.ref_n_texts = 4;
    TKeyWordEntry e(list.get(), r, u"word", u"<p>", u"");
    e.LemmaStrings().Add(u"words");
    TVMMemoryStream s;
    ASSERT_TRUE(e.SaveToStream(s));
    const std::vector<uint8_t>& b = s.Data();
    // Seven four-byte fields come before the flag: 7 * 4 = 28.
    EXPECT_EQ(b[28], 1);  // is_negative
    // The fixed part is 44 bytes, so the lemma list starts at byte 44; its count is 1 for the one
    // lemma added.
    EXPECT_EQ(b[44], 1);  // the string list's count
    TKeyWordEntry back(list.get());
    // Writing left the position at the end, so it goes back to 0 before the read.
    s.Seek(0);
    ASSERT_TRUE(back.ReadFromStream(s));
    EXPECT_EQ(back.data().spare_a, 11);
    EXPECT_EQ(back.data().ref_n_texts, 4);
    EXPECT_EQ(back.data().is_negative, 1);
    EXPECT_EQ(back.MainWordPrefix(), u"<p>");
    EXPECT_EQ(back.LemmaStrings().Text(0), u"words");

    TVMMemoryStream huge;
    // The fixed part is valid, so the read gets as far as the count and has to fail there.
    huge.WriteBytes(b.data(), 44);
    huge.WriteInt32(900000000);  // a string list count far beyond the bytes left
    huge.Seek(0);
    EXPECT_FALSE(back.ReadFromStream(huge));

    // Text that is not a number leaves the old value alone, while spaces around a number are
    // ignored.
    e.SetAWordAsString(0, C::kFreq, u"not a number");
    EXPECT_EQ(e.data().freq, 7);
    e.SetAWordAsString(0, C::kFreq, u" 42 ");
    EXPECT_EQ(e.data().freq, 42);
    EXPECT_EQ(e.GetAWordAsString(0, C::kFreq), u"42");
    EXPECT_EQ(e.GetAWordAsString(0, C::kWord), u"word");
    EXPECT_EQ(e.GetAPrefixAsString(C::kWord), u"<p>");
    // The prefix belongs to the word, so other columns give an empty one.
    EXPECT_EQ(e.GetAPrefixAsString(C::kFreq), u"");
}

TEST(KeyWordList, ScoresMissingWhenNoRowHasThem) {
    TEnvironmentGuard env;
    auto list = MakeList();
    for (int32_t i = 0; i < 3; ++i) {
        // BIC stays at 0 in all three rows while the log ratio is set, so the list read back must
        // find one score missing and the other present.
        TKeyword_entry_rec r = Rec(10 + i, 5.0f);
        r.log_ratio = 0.5f;
        list->AddKeyword(r, u"w" + Utf8ToU16(std::to_string(i)));
    }
    // The lambda is called on the spot, which lets the record be filled in and passed as one
    // argument.
    list->fKWStats->AddStats([] {
        TOne_text_stats_rec t;
        t.filename = u"/c/a.txt";
        return t;
    }());
    TVMMemoryStream s;
    ASSERT_TRUE(list->SaveToStream(s)) << list->LastError();
    auto back = MakeList();
    s.Seek(0);
    ASSERT_TRUE(back->ReadFromStream(s)) << back->LastError();
    EXPECT_EQ(s.Remaining(), 0);
    ASSERT_EQ(back->Count(), 3);
    EXPECT_FALSE(back->has_BIC_Scores);
    EXPECT_TRUE(back->has_LOGR_scores);
    // A score that no row has counts as missing, so the cell is empty and does not show a 0 that
    // looks like a result.
    EXPECT_EQ(back->NumericalData(C::kBIC, 0), kMissingValue);
    EXPECT_EQ(back->DrawgridDataRec(C::kBIC, 0).kind, TGridDatumKind::Empty);
    EXPECT_EQ(back->DrawgridDataRec(C::kLogRatio, 1).number, 0.5);
    EXPECT_FALSE(back->StoredListInfo().SomeDataFieldsMissing());
    EXPECT_EQ(back->fKWStats->Count(), 1);
    EXPECT_EQ(back->fKWStats->GetFilenameRec(0).fullname, u"/c/a.txt");
    EXPECT_EQ(back->GetVersionNumber(), kKeywordListVersion);
    // The details count what was read, not a cut that the file does not record.
    EXPECT_EQ(back->n_actually_obtained, 3);
    const TVMStringList details = back->DetailsOfCurrentSettings();
    EXPECT_EQ(details.Text(details.Count() - 1), u"Key words: 3 found");

    const std::vector<uint8_t> bytes = s.Data();
    ForEachTruncation(bytes, [&](const std::vector<uint8_t>& prefix) {
        TVMMemoryStream cut(prefix);
        auto l = MakeList();
        EXPECT_FALSE(l->ReadFromStream(cut));
    });
}

TEST(KeyWordList, ReferenceShareNeedsReferenceTokens) {
    TEnvironmentGuard env;
    auto list = MakeList();
    TKeyword_entry_rec r = Rec(50, 9.0f);
    // Replaces the 25 that Rec worked out. A frequency of 0 is a known value, so it shows even
    // where its share cannot be worked out.
    r.ref_freq = 0;
    r.n_texts = 2;
    list->AddKeyword(r, u"absent");
    list->KWSettings.text_tokens = 1000;
    // With no reference tokens the share would be a division by 0, so it is reported as missing.
    list->KWSettings.ref_tokens = 0;
    EXPECT_EQ(list->NumericalData(C::kRefFreq, 0), 0);
    EXPECT_EQ(list->NumericalData(C::kRefShare, 0), kMissingValue);
    EXPECT_EQ(list->DrawgridDataRec(C::kRefShare, 0).kind, TGridDatumKind::Empty);
    list->KWSettings.ref_tokens = 5000;
    // Now 0 of 5000 is a real share of 0 and no longer missing.
    EXPECT_EQ(list->NumericalData(C::kRefShare, 0), 0);
    // 50 of 1000 tokens is 5 per cent.
    EXPECT_NEAR(list->NumericalData(C::kFreqShare, 0), 5.0, 1e-6);
    EXPECT_TRUE(list->DrawgridDataRec(C::kFreqShare, 0).is_percentage);
    list->KWSettings.text_tokens = 0;
    EXPECT_EQ(list->NumericalData(C::kFreqShare, 0), kMissingValue);
    // A count not known: the share is of the count the statistics used.
    list->KWSettings.ref_tokens = Maths_routines::kTokensNotKnown;
    list->KWSettings.computed_tokens = 50;
    TKeyword_entry_rec back = Rec(1, 3.0f);
    back.ref_freq = 10;
    list->AddKeyword(back, u"back");
    // 10 of the 50 computed tokens is 20 per cent.
    EXPECT_NEAR(list->NumericalData(C::kRefShare, 1), 20.0, 1e-6);
    list->KWSettings.text_tokens = Maths_routines::kTokensNotKnown;
    // The text side falls back on the same 50: 1 of 50 is 2 per cent.
    EXPECT_NEAR(list->NumericalData(C::kFreqShare, 1), 2.0, 1e-6);
    // The extra row goes out again, so that row 1 is past the end when its row number is asked for
    // below.
    list->Remove(1);
    list->Pack();

    // With text dispersion on, a share is one of files and not of tokens: 2 of 4 texts is 50 per
    // cent, though the token count is still not known. A reference of 0 files again gives a
    // missing value.
    list->KWSettings.text_dispersion = 1;
    list->KWSettings.text_files = 4;
    list->KWSettings.ref_files = 0;
    EXPECT_NEAR(list->NumericalData(C::kFreqShare, 0), 50.0, 1e-6);
    EXPECT_EQ(list->NumericalData(C::kRefShare, 0), kMissingValue);
    Velbuf::SetDisplayWordsPerMillion(4);
    // The same half as above, now per million: 0.5 * 1,000,000.
    EXPECT_NEAR(list->NumericalData(C::kFreqShare, 0), 500000.0, 1e-3);
    EXPECT_EQ(list->CheckedPPMFormatHeading(C::kFreqShare, {}), u"PPM");

    // One text: the number of texts shows as 1.
    EXPECT_EQ(list->NumericalData(C::kTexts, 0), 2);
    list->fKWStats->AddStats(TOne_text_stats_rec{});
    EXPECT_EQ(list->NumericalData(C::kTexts, 0), 1);
    // A keyness of 9 read as chi-square with one degree of freedom gives p of about 0.0027.
    EXPECT_NEAR(list->NumericalData(C::kPValue, 0), 0.0027, 1e-4);
    EXPECT_EQ(list->NumericalData(C::kRowNumber, 0), 1);
    EXPECT_EQ(list->NumericalData(C::kRowNumber, 1), kMissingValue);
    // Starts as true, so the check below shows that the call clears it for a row that is not
    // negative.
    bool negative = true;
    EXPECT_EQ(list->NumericalDataAndNegative(C::kKeyness, 0, negative), 9.0f);
    EXPECT_FALSE(negative);
}

TEST(KeyWordList, LowestBICAndCloudData) {
    TEnvironmentGuard env;
    auto list = MakeList();
    // An empty list has no score to give, so the answer is 2 to the power 31, far above the scores
    // used here.
    EXPECT_EQ(list->LowestBICScore(), 2147483648.0);
    EXPECT_EQ(list->GetNextCloudDatum().word, u"");
    // Asking for a datum can move the position even when there is none, as the end of this test
    // shows, so it is put back before the rows are walked.
    list->cloud_position = 0;
    list->AddKeyword(Rec(5, 12.6f, 8.0f), u"alpha");
    list->AddKeyword(Rec(5, -3.2f, 2.5f, true), u"beta");
    EXPECT_EQ(list->LowestBICScore(), 2.5);
    const TCloudDatum a = list->GetNextCloudDatum();
    EXPECT_EQ(a.word, u"alpha");
    // The cloud takes whole numbers: 12.6 is rounded to 13.
    EXPECT_EQ(a.value, 13);
    EXPECT_EQ(a.rank, 1);
    EXPECT_EQ(list->GetNextCloudDatum().rank, 2);
    const TCloudDatum past = list->GetNextCloudDatum();
    EXPECT_EQ(past.word, u"");
    EXPECT_EQ(past.rank, 0);
    // The call past the end moved the position as well: three calls, two rows.
    EXPECT_EQ(list->cloud_position, 3);
}

TEST(KeyWordList, SortKeysOfColumns) {
    TEnvironmentGuard env;
    auto list = MakeList();
    struct Case {
        int32_t col;
        int32_t key;
    };
    // Several columns share a key because they put rows in the same order: a share follows its
    // frequency, and the p value follows keyness.
    const Case cases[] = {
        {C::kRowNumber, K::kWord},           {C::kWord, K::kWord},      {C::kFreq, K::kFreq},
        {C::kFreqShare, K::kFreq},           {C::kTexts, K::kTexts},    {C::kRefFreq, K::kRefFreq},
        {C::kRefShare, K::kRefFreq},         {C::kBIC, K::kBIC},        {C::kKeyness, K::kKeyness},
        {C::kLogRatio, K::kLogRatio},        {C::kPValue, K::kKeyness}, {C::kLemmas, K::kLemmas},
        {C::kDefaultMainSort, K::kPositive}, {C::kSet, K::kCategory},
    };
    for (const Case& c : cases) EXPECT_EQ(list->HeaderColumnToSortNeeded(0, c.col), c.key) << c.col;
    const int32_t modes[][2] = {
        {0, K::kWord}, {1, K::kReversedWord}, {2, K::kWordLength}, {3, K::kCapital}};
    // The key of the word column depends on word_sort_mode too. The mode stays in the list's
    // settings, so it is set back to 0 after the loop.
    for (const auto& m : modes) {
        list->SortSettings().word_sort_mode = m[0];
        EXPECT_EQ(list->HeaderColumnToSortNeeded(0, C::kWord), m[1]) << m[0];
    }
    list->SortSettings().word_sort_mode = 0;
    EXPECT_EQ(list->GetSortColumn(0), C::kBIC);  // the default sort
    EXPECT_EQ(list->GetSortKind(0), K::kBIC);
}

TEST(KeyWordList, SortsStrongestFirstAndNegativesLast) {
    TEnvironmentGuard env;
    auto list = MakeList();
    list->AddKeyword(Rec(30, 10.0f, 10.0f), u"ten");
    // The largest score by size, but negative: sorting by size alone would put it first, and it
    // must come last.
    list->AddKeyword(Rec(10, -50.0f, 50.0f, true), u"minus");
    list->AddKeyword(Rec(20, 30.0f, 30.0f), u"thirty");
    list->AddKeyword(Rec(40, 20.0f, 20.0f), u"Twenty");
    list->SetSortSettingsToDefault(true);
    // The last argument is the index of the last row, not the number of rows.
    list->DoASort(C::kBIC, 0, list->Count() - 1);
    EXPECT_EQ(Words(*list), u"thirty Twenty ten minus ");
    struct Case {
        int32_t col;
        const char16_t* want;
    };
    // In the word sort "minus" takes its alphabetical place, so negatives go last in the number
    // sorts and not here. "Twenty" follows "thirty" because case is ignored.
    const Case cases[] = {
        {C::kFreq, u"Twenty ten thirty minus "},
        {C::kKeyness, u"thirty Twenty ten minus "},
        {C::kWord, u"minus ten thirty Twenty "},
    };
    for (const Case& c : cases) {
        // Set1Sort records the column and DoASort then moves the rows, so the settings come first.
        list->Set1Sort(0, c.col, false);
        list->DoASort(c.col, 0, list->Count() - 1);
        EXPECT_EQ(Words(*list), c.want) << c.col;
    }
    EXPECT_TRUE(list->SortSettings().main_sort_alphabetical);
    // The last case above sorted by word, which leaves "thirty" at row 2; the search ignores case.
    EXPECT_EQ(list->Find_Word(u"THIRTY"), 2);
    list->SortSettings().word_sort_mode = 2;  // word length
    list->Set1Sort(0, C::kWord, false);
    list->DoASort(C::kWord, 0, list->Count() - 1);
    // Lengths 3, 5, 6 and 6; the two words of six letters stand in alphabetical order.
    EXPECT_EQ(Words(*list), u"ten minus thirty Twenty ");
    list->SortSettings().word_sort_mode = 3;  // capitals
    list->Set1Sort(0, C::kWord, false);
    list->DoASort(C::kWord, 0, list->Count() - 1);
    EXPECT_EQ(list->GetKWAsString(3), u"Twenty");
    // Brings back the plain alphabetical order, although the capitals mode was set just before.
    list->SetSortAlphAscending();
    list->DoASort(C::kWord, 0, list->Count() - 1);
    EXPECT_EQ(Words(*list), u"minus ten thirty Twenty ");
}

TEST(KeyWordList, DetailsOfTheSettings) {
    TEnvironmentGuard env;
    auto list = MakeList();
    list->AddKeyword(Rec(5, 12.0f, 6.5f), u"a");
    list->AddKeyword(Rec(5, 12.0f, 3.25f), u"b");
    TVM_prominor_settings_type32& s = list->KWSettings;
    s.SetSourceName(u"text.lst");
    s.SetReferenceName(u"ref.lst");
    s.max_p_value = 0.000001f;
    s.min_freq = 3;
    // As many as the rows in the list, which is what brings up the line about the preset limit.
    s.max_wanted = 2;
    s.percent_found = 40;
    s.many_texts = 0;
    // More than the list holds: 1500 obtained less 2 rows gives the 1,498 removed, and the lower
    // BIC of the two rows, 3.25, is named as the limit.
    list->n_actually_obtained = 1500;
    // Asks the list afresh at each call, so the second text shows the settings changed in between.
    auto text = [&] {
        std::u16string all;
        const TVMStringList lines = list->DetailsOfCurrentSettings();
        for (int32_t i = 0; i < lines.Count(); ++i) all += lines.Text(i) + u"\n";
        return U16ToUtf8(all);
    };
    const std::string t = text();
    EXPECT_NE(t.find("Source file: text.lst\n"), std::string::npos);
    EXPECT_NE(t.find("Reference corpus=ref.lst\n"), std::string::npos);
    EXPECT_NE(t.find("Procedure = Log Likelihood\nProcedure = BIC score\nProcedure = Log Ratio\n"),
              std::string::npos);
    EXPECT_NE(t.find("Maximum p value = 0.000001\n"), std::string::npos);
    EXPECT_NE(t.find("Minimum frequency = 3\n"), std::string::npos);
    EXPECT_NE(t.find("Negative key words excluded = False\n"), std::string::npos);
    EXPECT_NE(t.find("40% of the words were found in the reference corpus***!\n"),
              std::string::npos);
    EXPECT_NE(t.find("Entries reached your preset limit: 2\n1,500 entries found, 1,498 removed "
                     "below BIC 3.25\n"),
              std::string::npos);

    s.many_texts = 1;
    s.text_dispersion = 1;
    // Equal to the number of rows, so nothing counts as removed and the short line "2 found"
    // appears.
    list->n_actually_obtained = 2;
    const std::string u = text();
    // The search is case-sensitive, so the line "Reference corpus=ref.lst" does not match; what
    // must be gone is the line with the percentage.
    EXPECT_EQ(u.find("reference corpus"), std::string::npos);
    // With text dispersion the minimum of 3 is given as a number of texts, not as a frequency.
    EXPECT_NE(u.find("Procedure = text dispersion\nMinimum texts = 3\n"), std::string::npos);
    EXPECT_NE(u.find("Key words: 2 found\n"), std::string::npos);
}

TEST(KeyWordList, RunningWordsFromAWordListHolder) {
    TEnvironmentGuard env;
    auto list = MakeList();
    TVM_prominor_settings_type32& s = list->KWSettings;
    TVMStatsList stats(nullptr, kListTypeStatistics, kGridStatistics, nullptr, 0);
    stats.AddStats(TOne_text_stats_rec{});
    stats.AddStats(TOne_text_stats_rec{});
    stats.Overall_stats.tokens = Maths_routines::kTokensNotKnown;
    TKWRunningWordsSource from;
    from.stats = &stats;
    // Five thousand million does not fit in 32 bits, so the count must stay 64 bits wide all the
    // way into the settings.
    from.computed_tokens = [] { return int64_t{5000000000}; };
    // The reference keeps a count not known whole in computed_tokens ...
    list->GetRunningWordsIntoSettings(from, 1);
    EXPECT_EQ(s.ref_files, 2);
    EXPECT_EQ(s.ref_tokens, Maths_routines::kTokensNotKnown);
    EXPECT_EQ(s.computed_tokens, 5000000000);
    // ... the text its own in text_tokens, leaving the reference's.
    from.computed_tokens = [] { return int64_t{800}; };
    list->GetRunningWordsIntoSettings(from, 0);
    EXPECT_EQ(s.text_files, 2);
    EXPECT_EQ(s.text_tokens, 800);
    EXPECT_EQ(s.computed_tokens, 5000000000);
    // The recompute switch: always the recomputed count, on either side.
    stats.Overall_stats.tokens = 1234;
    from.recompute_tokens = true;
    from.recomputed_tokens = [] { return int64_t{1200}; };
    list->GetRunningWordsIntoSettings(from, 1);
    EXPECT_EQ(s.ref_tokens, 1200);
    list->GetRunningWordsIntoSettings(from, 0);
    EXPECT_EQ(s.text_tokens, 1200);
    from.recompute_tokens = false;
    // With the switch off again the holder's own known count, 1234, is used, and neither
    // callback's number appears.
    list->GetRunningWordsIntoSettings(from, 0);
    EXPECT_EQ(s.text_tokens, 1234);

    EXPECT_FALSE(list->BasedOnOneTextFile());
    list->SetHolderStatsList(&stats);
    EXPECT_FALSE(list->BasedOnOneTextFile());
    // The list looks at the holder's statistics when asked, so taking one text away changes the
    // answer without setting the holder again.
    stats.Remove(1);
    EXPECT_TRUE(list->BasedOnOneTextFile());
}

TEST(KeyWordList, LemmaTextsAndJoinedCells) {
    TEnvironmentGuard env;
    auto list = MakeList();
    list->AddKeyword(Rec(10, 5.0f), u"go");
    list->AddKeyword(Rec(4, 3.0f), u"went");
    list->AddKeyword(Rec(2, 2.0f), u"goes");
    // The first index is the row that takes the form in, the second the row that is joined to it.
    ASSERT_TRUE(list->Join(0, 1));
    ASSERT_TRUE(list->Join(0, 2));
    // The head's own 10 plus 4 and 2 from the joined forms.
    EXPECT_EQ(list->NumericalData(C::kLemmas, 0), 16);
    const TVMStringList lemmas = list->LemmaListFromThisList();
    // Three rows give one line, since a joined form does not start a line of its own.
    ASSERT_EQ(lemmas.Count(), 1);
    EXPECT_EQ(lemmas.Text(0), u"go -> went,goes");
    TVMStringList forms;
    list->AddJoinedWordDataToStringlist(0, forms);
    ASSERT_EQ(forms.Count(), 2);
    EXPECT_EQ(forms.Object(1), 2);

    list->StoredListInfo().SetLemmatised(true);
    EXPECT_EQ(list->DrawgridDataRec(C::kTexts, 0).kind, TGridDatumKind::NotApplicable);
    list->busy_state = 3;
    EXPECT_EQ(list->DrawgridDataRec(C::kTexts, 0).kind, TGridDatumKind::Number);
    list->lemmatised_display = true;
    // The head comes first with its own frequency of 10, not the joined total of 16.
    EXPECT_EQ(list->DrawgridDataRec(C::kLemmas, 0).word, u"[10] go [4] went [2] goes");

    list->Remove(2);
    // There is no row 7, and the call must leave the list as it is.
    list->Remove(7);
    EXPECT_EQ(list->Count(), 2);

    TIndexLemmasToAdd pending;
    // These entries belong to no list, so the constructor has to accept null.
    pending.Add(std::make_unique<TKeyWordEntry>(nullptr));
    pending.Add(std::make_unique<TKeyWordEntry>(nullptr));
    auto taken = pending.Extract(0);
    EXPECT_NE(taken, nullptr);
    pending.Clear();
    EXPECT_EQ(pending.Count(), 0);
}

TEST(KeyWordEntry, GoldenBytesOfTheFormatPage) {
    TEnvironmentGuard env;
    auto list = MakeList();
    TKeyword_entry_rec r;
    r.freq = 12;
    r.ref_freq = 3;
    r.keyness = 10.5f;
    r.n_texts = 1;
    r.BIC = 8;
    r.log_ratio = 1;
    r.ref_n_texts = 2;
    TKeyWordEntry e(list.get(), r, u"go");
    TVMMemoryStream s;
    ASSERT_TRUE(e.SaveToStream(s));
    // Sixteen bytes to a line. Numbers are little-endian, so 10.5 (0x41280000) is stored as 00 00
    // 28 41. The third line ends with the empty lemma list's count, and the fourth has two empty
    // strings, then length 2 and "go". That length counts UTF-16 units, not the 4 bytes they take.
    const std::vector<uint8_t> want = {
        0x0c, 0, 0, 0,    0x03, 0, 0, 0, 0,    0, 0x28, 0x41, 0x01, 0, 0,    0,  //
        0,    0, 0, 0x41, 0,    0, 0, 0, 0,    0, 0x80, 0x3f, 0,    0, 0,    0,  //
        0x02, 0, 0, 0,    0,    0, 0, 0, 0,    0, 0,    0,    0,    0, 0,    0,  //
        0,    0, 0, 0,    0,    0, 0, 0, 0x02, 0, 0,    0,    0x67, 0, 0x6f, 0,  //
    };
    EXPECT_EQ(s.Data(), want);
}
