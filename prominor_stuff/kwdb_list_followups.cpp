// TKWDBList: the timeline, text centrality, follow-up words and counts of a set of
// words per text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "foundation/lists/list_texts.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/maths_routines.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "prominor_stuff/kwdb_list.h"
#include "prominor_stuff/kwdb_texts.h"

namespace {
namespace T = Kwdb_texts;

// Derives further results from a finished database: a timeline, centrality scores per text, words
// that follow up the shown associates, and how often a set of words occurs in each text. The
// follow-up search produces records holding a word number and a row; the text export and the
// per-text counts both consume them. Since the counts look words up by that stored row, the rows
// must not be re-sorted between the two steps. Centrality scores are kept in the statistics list,
// and the listing reads them back from there. Loops over texts always translate text numbers to
// statistics rows, as the two can differ.
TProgressClass* progress() { return Velmor_minimal_progress::Progress(); }

// Computed in 64 bits against overflow, with a total of 0 treated as 1.
int32_t percentOf(int64_t done, int64_t total) {
    return static_cast<int32_t>(done * 100 / std::max<int64_t>(1, total));
}

// Restores the earlier value rather than false, so nested guards don't clear the flag too soon,
// and does so on every way out of the scope.
struct TBusyGuard {
    bool was = My_types_mini::global_busy;
    TBusyGuard() { My_types_mini::global_busy = true; }
    ~TBusyGuard() { My_types_mini::global_busy = was; }
};

// (word number, strength) pairs looked up by the word.
struct TPairs {
    // Kept in the order found, which later decides between equal strengths. Look-ups scan the
    // whole vector.
    std::vector<std::pair<int32_t, float>> items;
    bool Has(int32_t w) const {
        return std::any_of(items.begin(), items.end(), [w](const auto& p) { return p.first == w; });
    }
};

// A number with two decimals and thousands separators.
std::string twoDecimals(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    // Skips a minus sign so that no comma follows it: -123.45 stays as it is. 1234567.00 becomes
    // 1234,567.00 and then 1,234,567.00, as each insertion leaves dot on the new comma.
    const size_t start = s[0] == '-' ? 1 : 0;
    for (size_t dot = s.find('.'); dot > start + 3; dot -= 3) s.insert(dot - 3, ",");
    return s.size() < 4 ? std::string(4 - s.size(), ' ') + s : s;
}

std::u16string title(const std::string& s) { return List_texts::TitleCase(Utf8ToU16(s)); }
}  // namespace

// ---------------------------------------------------------------- timeline

bool TKWDBList::ComputedTimeLine() {
    TKWDBTimelineList& tl = *fKWDBTimelineList;
    // Cleared before the checks, so a false return doesn't leave an earlier timeline's entries
    // behind.
    tl.ClearButNotGridHeadings();
    if (Count() == 0 || !fStatsFileList) return false;
    if (TProgressClass* p = progress()) p->ProgressShortMessage(Utf8ToU16(T::_VMTimelines));
    TTimeLineSettingsRec s;
    Velbuf::GetTimeLineSettings(s);
    tl.SetTimeLineSettings(s);
    bool ok = true;
    try {
        // The steps run in the order of their numbers on the same list, with the settings already
        // in place.
        tl.ComputingTimeline_1_SetupDates(*fStatsFileList);
        tl.ComputingTimeline_2_InitEntries(*this);
        tl.ComputingTimeline_3_AddWordCounts(*fStatsFileList);
        tl.ComputingTimeline_4_InsertTimeData(*this);
        tl.FinalCompute();
    } catch (const std::length_error&) {
        tl.ClearButNotGridHeadings();  // too many periods
        ok = false;
    }
    if (TProgressClass* p = progress()) p->ProgressShortMessage(u"");
    return ok && tl.Count() > 0;
}

// ---------------------------------------------------------------- centrality

void TKWDBList::GenerateTextCentralityScores(std::vector<TTextFileCentralityRec>& scores) {
    scores.clear();
    if (!fStatsFileList) return;
    // Texts that get no words below are skipped by the scoring loop, so old scores must be removed
    // here.
    fStatsFileList->ClearCentralityScores();
    // One record per statistics row, so that the index of a record is also its row.
    scores.resize(static_cast<size_t>(fStatsFileList->Count()));
    for (size_t i = 0; i < scores.size(); ++i)
        scores[i].file_number_0based = static_cast<int32_t>(i);
    for (int32_t r = 0; r < Count(); ++r) {
        const TKWDBEntry* e = Row(r);
        // The limit itself is excluded: with a minimum of 5, a word in 5 texts is skipped and one
        // in 6 counts.
        if (!e || e->data().n_files <= fSettings.min_associate_texts) continue;
        for (int32_t t : e->data().KWDB_file_numbers_1Based) {
            const int32_t row = StatsRowOfText(t);
            if (row < 0 || row >= static_cast<int32_t>(scores.size())) continue;
            scores[static_cast<size_t>(row)].KW_Numbers.push_back(e->data().base_word_entry_number);
            // The weight is the word's frequency in the whole database, not in this text, so a
            // word weighs the same in each text it is key in.
            scores[static_cast<size_t>(row)].KWDB_importance.push_back(
                static_cast<float>(e->data().overall_tokenfreq));
        }
    }
    for (TTextFileCentralityRec& c : scores) {
        const size_t n = c.KWDB_importance.size();
        if (n == 0) continue;
        // Weights of 10, 20 and 30 give a mean of 20, squares adding up to 200 and a deviation of
        // sqrt(200 / 2) = 10.
        double sum = 0;
        for (float v : c.KWDB_importance) sum += v;
        const double mean = sum / static_cast<double>(n);
        double squares = 0;
        for (float v : c.KWDB_importance) squares += (v - mean) * (v - mean);
        // The sample deviation; one value has none.
        const double sd = n > 1 ? std::sqrt(squares / static_cast<double>(n - 1)) : 0.0;
        c.mean = static_cast<float>(mean);
        c.sd = static_cast<float>(sd);
        fStatsFileList->SetCentralityRec(c.file_number_0based, {c.mean, c.sd});
    }
}

std::vector<TStringWithMeanAndSDRec> TKWDBList::TextCentralityScoresAsStringlist(
    const std::vector<TTextFileCentralityRec>& centrality) {
    std::vector<TStringWithMeanAndSDRec> lines;
    if (!fStatsFileList) return lines;
    for (int32_t i = 0; i < fStatsFileList->Count(); ++i) {
        // Mean and deviation come from the statistics list; the centrality argument supplies only
        // the words. Both are indexed by row, so the statistics must keep their order after the
        // scores were generated.
        const TStatsCentralityRec c = fStatsFileList->GetCentralityRec(i);
        // A mean of exactly 10 is left out, and the negated test also drops one that is not a
        // number.
        if (!(c.mean > 10)) continue;
        TStringWithMeanAndSDRec l{fStatsFileList->Entry(i)->FullName(), c.mean, c.sd, u""};
        if (static_cast<size_t>(i) < centrality.size())
            for (int32_t w : centrality[static_cast<size_t>(i)].KW_Numbers)
                l.words += (l.words.empty() ? u"" : u",") + BaseWords.Get(w);
        lines.push_back(std::move(l));
    }
    // Texts with equal means stay in the order of the statistics.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.mean > b.mean; });
    return lines;
}

// ---------------------------------------------------------------- follow-ups

std::u16string TKWDBList::GenerateAssocFollowupWords(TWord_string_numsList& wd_string_nums) {
    TKWDBAssociateList& S = *fShowingAssociatesList;
    if (S.Count() == 0 || S.order_in_ParentList < 0) return {};
    TBusyGuard busy;
    const float m = fSettings.min_strength;
    const std::u16string result = S.GetParentPromptWD();
    // L1 takes the shown associates that reach the minimum strength; L2 takes weaker shown ones
    // that are strongly linked to a member of L1.
    TPairs L1, L2;
    for (int32_t i = 0; i < S.Count() && My_types_mini::global_cancel_state == 0; ++i)
        if (const TKWDBAssociateEntry* a = S.Row(i); a && a->data.association_strength >= m)
            L1.items.emplace_back(a->data.parent_base_word_entry_number,
                                  a->data.association_strength);

    // A separate list is filled for each associate, so the shown one, which is still being
    // consulted, isn't overwritten.
    TKWDBAssociateList scratch(Patrao(), this);
    const int32_t n1 = static_cast<int32_t>(L1.items.size());
    for (int32_t i = 0; i < n1 && My_types_mini::global_cancel_state == 0; ++i) {
        if (TProgressClass* p = progress()) p->ThisPercent(percentOf(i, n1));
        My_kpsmall::MyYieldProcess();
        const int32_t r = RowOfBaseWord(L1.items[static_cast<size_t>(i)].first);
        const int32_t n = r >= 0 ? FillAListOfAssociatesOf_KKWDnumber(scratch, r) : -1;
        if (n <= 0) continue;
        int32_t c = 0;
        for (int32_t k = 0; k < scratch.Count(); ++k)
            if (L1.Has(scratch.Row(k)->data.parent_base_word_entry_number)) ++c;
        // c counts how many of this associate's own associates are also in L1. With c = 3 and n =
        // 12 the overlap is 25 percent, which fails a minimum of 30.
        if (c * 100.0 / n < fSettings.min_followup_overlap) continue;
        for (int32_t k = 0; k < scratch.Count(); ++k) {
            const TKWDBAssociate_rec& a = scratch.Row(k)->data;
            const int32_t w = a.parent_base_word_entry_number;
            if (a.association_strength < m || L1.Has(w) || S.RowOfAssociate(w) < 0) continue;
            // Half the minimum is enough here. With m = 8, a word at 9 in scratch and 5 in the
            // shown list is accepted, while one at 3 in the shown list is not. A word already in
            // L2 keeps the strength it was first found with.
            if (S.StrengthOfAssociate(w) < m / 2 || L2.Has(w)) continue;
            L2.items.emplace_back(w, a.association_strength);
        }
    }

    for (const TPairs* l : {&L1, &L2})
        for (const auto& [w, strength] : l->items) {
            My_kpsmall::MyYieldProcess();
            // Strength is stored as whole thousandths, so 4.25 becomes 4250. The row stays at -1
            // until the final loop.
            wd_string_nums.Add(
                {static_cast<int32_t>(std::nearbyint(double(strength) * 1000)), w, 0, 0, -1});
        }
    auto& items = wd_string_nums.Items();
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a[0] > b[0]; });
    // Cutting after the sort keeps the strongest words. A negative maximum means no limit, and 0
    // keeps none.
    if (fSettings.max_followup_words >= 0 &&
        items.size() > static_cast<size_t>(fSettings.max_followup_words))
        items.resize(static_cast<size_t>(fSettings.max_followup_words));
    for (auto& rec : items) {
        const int32_t r = RowOfBaseWord(rec[1]);
        // Filled in last, so only the words that survive the cut are looked up.
        rec[4] = r;
        if (r < 0) {
            rec[2] = static_cast<int32_t>(Maths_routines::kDoesNotApply);
            rec[3] = 0;
        } else {
            rec[3] = Row(r)->data().n_files;
            rec[2] = Row(r)->data().overall_tokenfreq;
        }
    }
    return result;
}

int32_t TWord_string_numsList::CopiedToStringlist(const std::u16string& PromptWd,
                                                  TVMStringList* aList,
                                                  const TKWDBBaseWords* BaseWords) const {
    if (!aList || !BaseWords) return 0;
    const std::u16string upper = List_texts::UpperCase(PromptWd);
    aList->Add(u"\t//\t" + title(Vm_format::Format(T::_VMAssociatesOfS, upper)));
    const std::string kwdb = std::string(" (") + T::_VMKWDB + ")";
    aList->Add(u"\t//\t" + title(T::_VMRow + kwdb) + u"\t" + title(T::_VMStrength) + u"\t" +
               title(T::_VMFrequency + kwdb) + u"\t" + title(T::_VMTexts + kwdb));
    for (const TRec& r : fItems) {
        if (!BaseWords->Valid(r[1])) continue;
        // Each word takes two lines, the word with an equals sign and then its figures, so a
        // skipped record must leave out both.
        aList->Add(BaseWords->Get(r[1]) + u"=");
        aList->Add(Utf8ToU16("\t\t//\t" + std::to_string(r[4]) + "\t" + twoDecimals(r[0] / 1000.0) +
                             "\t" + std::to_string(r[2]) + "\t" + std::to_string(r[3])));
    }
    // Counts the whole list, including the headings and anything it held before the call.
    return aList->Count();
}

// ---------------------------------------------------------------- counts per text

void TKWDBList::ComputeFilenumbersOfAssocClump(const TWord_string_numsList& wd_string_nums,
                                               std::vector<TKWDBTextCountRec>& file_info_1Based) {
    file_info_1Based.clear();
    const int32_t texts = fStatsFileList ? fStatsFileList->Count() : 0;
    // Text t sits at index t - 1, which the counting relies on. The -999 marks a text in which no
    // word has been found.
    for (int32_t t = 1; t <= texts && My_types_mini::global_cancel_state == 0; ++t)
        file_info_1Based.push_back({t, -999, 0, 0.0f});
    // Must come before the percentages, which are worked out from the frequencies it adds up.
    CountClumpWordsPerText(file_info_1Based, wd_string_nums);
    const int32_t n = static_cast<int32_t>(file_info_1Based.size());
    for (int32_t i = 0; i < n; ++i) {
        if (TProgressClass* p = progress()) p->ThisPercent(percentOf(i, n));
        My_kpsmall::MyYieldProcess();
        TKWDBTextCountRec& rec = file_info_1Based[static_cast<size_t>(i)];
        const int32_t row = StatsRowOfText(rec.text_number);
        const int32_t words = row >= 0 ? fStatsFileList->Column3Rounded(row) : 0;
        // No words or no hits: the share is 0.
        rec.percent = static_cast<float>(Maths_routines::IntegerAsPercent(rec.freq, words));
    }
}

void TKWDBList::CountClumpWordsPerText(std::vector<TKWDBTextCountRec>& file_info_1Based,
                                       const TWord_string_numsList& wd_string_nums) {
    for (int32_t i = 0; i < wd_string_nums.Count(); ++i) {
        const TKWDBEntry* e = Row(wd_string_nums.Get(i)[4]);
        if (!e) continue;
        const TKWDB_entry_rec& d = e->data();
        for (size_t k = 0; k < d.KWDB_file_numbers_1Based.size(); ++k) {
            const int32_t t = d.KWDB_file_numbers_1Based[k];
            // A cancelled set-up leaves fewer records than texts, so a number beyond the end is
            // skipped.
            if (t < 1 || t > static_cast<int32_t>(file_info_1Based.size())) continue;
            TKWDBTextCountRec& rec = file_info_1Based[static_cast<size_t>(t - 1)];
            // Lifts the -999 mark to 0 before adding, so the first hit gives 1 and texts without
            // hits keep the mark.
            rec.words_found = std::max(rec.words_found, 0) + 1;
            // A word with no stored frequency for this text still counts as found but adds nothing
            // to the total.
            if (k < d.KW_freqs_0Based.size()) rec.freq += d.KW_freqs_0Based[k];
        }
    }
}
