// The concordance holder's collocates: the computation from the lines.
#include <algorithm>
#include <filesystem>

#include "concordance/collocate_tree.h"
#include "concordance/quindle_holder.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace {
// Number of lines between two progress reports in ComputeCollocates.
constexpr int32_t kProgressEveryLines = 256;

// Looks for the digits 0 to 9 anywhere in the word, so "mp3" counts as well as "1999".
bool hasDigit(const std::u16string& w) {
    return std::any_of(w.begin(), w.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Multiplies in 64 bits, since i * 100 passes the 32-bit range once i exceeds 21,474,836. An n of
// zero or less counts as finished.
int32_t percentOf(int32_t i, int32_t n) {
    return n <= 0 ? 100 : static_cast<int32_t>(static_cast<int64_t>(i) * 100 / n);
}
}  // namespace

// Replaces the collocate list with a new one tied to this holder. The callbacks capture this and
// read the members when called, so they follow a later change of fSWs, but the list must not
// outlive the holder.
void T_WholeQuindleHolder::makeCollocateList(int32_t signature) {
    fCollocateList = std::make_unique<TCollocateList>(this, fConcordanceList.get(), signature);
    fCollocateList->ComputeLeftAndRightSpan(
        fSettings.Get<uint16_t>(Conc_settings::kCollocSpanLeft),
        fSettings.Get<uint16_t>(Conc_settings::kCollocSpanRight));
    fCollocateList->SetGridHeadings(fCollocateList->BaseGridHeadings(false));
    fCollocateList->TextsWithHits = [this] {
        return fTextFilesWithSearchWord ? fTextFilesWithSearchWord->Count() : 0;
    };
    fCollocateList->SearchWordOfIndex = [this](int32_t i) {
        // An index outside the search words gives an empty string.
        return fSWs && i >= 0 && i < fSWs->Count() ? fSWs->PlainSearchWord(i) : std::u16string();
    };
}

// Gives the word in the form in which it is counted, for collocates and clusters alike. If tag is
// given, it receives what surrounds the raw word in the tagged form: raw "run" in "run_VB" gives
// "_VB". It is empty if the two forms are equal or the raw word is not found.
std::u16string T_WholeQuindleHolder::CountedWordAtSpanPosition(int32_t line, int32_t position,
                                                               std::u16string* tag) const {
    std::u16string word = fConcordanceList->RawWordAtSpanPosition(line, position);
    // Done before the folding below, as the search needs the word in its original case.
    if (tag) {
        const std::u16string tagged = fConcordanceList->WordAtSpanPosition(line, position);
        const size_t at = word.empty() ? std::u16string::npos : tagged.find(word);
        *tag = at == std::u16string::npos || tagged == word
                   ? std::u16string()
                   : tagged.substr(0, at) + tagged.substr(at + word.size());
    }
    if (KeepCase || word.empty()) return word;
    std::u16string buf = word;
    // Capitalised gets a bare pointer, so the buffer is given its own closing zero. The returned
    // length cuts that off again, and a negative one gives an empty word.
    buf.push_back(0);
    const int32_t n = Capitalised(buf.data(), true);
    return buf.substr(0, static_cast<size_t>(std::max(n, 0)));
}

// Adds one record to the tree for each counted word around the node in one line. The text in line
// is tested only for being empty; the words are fetched by span position. The collocate list's
// spans must already be computed, as they set the limits and the slots.
void T_WholeQuindleHolder::AddLineCollocatesToTree(int32_t index, const std::u16string& line,
                                                   TCollocateTree& tree) {
    const TConcordanceEntry* e = fConcordanceList->Line(index);
    if (!e || line.empty()) return;
    const TQuindleEntryRec& q = e->fData;
    const int32_t leftSpan = fCollocateList->LeftSpan();
    const int32_t rightSpan = fCollocateList->RightSpan();
    const uint8_t stopAt = fSettings.Get<uint8_t>(Conc_holder_settings::kStopAt);
    auto empty = [&](int32_t p) { return SortInfoAtSpanPosition(q, p).coll_length <= 0; };
    auto barrier = [&](int32_t p) {
        // Here a kStopAt of 0 switches barriers off.
        return stopAt != 0 && SortInfoAtSpanPosition(q, p).barrier >= stopAt;
    };
    // SpanLimitFromNode, rightwards and leftwards.
    int32_t right = kNodePosition;
    while (right < rightSpan && !empty(right) && !barrier(right)) ++right;
    int32_t left = kNodePosition;
    for (int32_t p = kNodePosition - 1; p >= leftSpan && !empty(p) && !barrier(p); --p) left = p;

    tree.temp_textnum = q.filenum_1_based_original;
    const bool knownSW = q.sw_number >= 0 && fSWs && q.sw_number < fSWs->Count();
    const std::u16string sw = knownSW ? SearchWordAsFound(q, fSWs->Get(q.sw_number)) : u"";
    const bool lemmatised = LemMatchStopLists().HoldsWords(kLemmaListKind);
    const bool keepNumbers = fSettings.Get<uint8_t>(Conc_holder_settings::kKeepNumbers) != 0;
    for (int32_t p = left; p <= right; ++p) {
        auto rec = std::make_unique<TCollocTreeRec>();
        rec->wd = CountedWordAtSpanPosition(index, p, &rec->prefix_or_tag);
        if (rec->wd.empty()) continue;
        // One slot for each span position, counted from leftSpan. With 5 words each side there are
        // 11 slots; the node is slot 5 and the next word slot 6.
        rec->freqs.assign(static_cast<size_t>(rightSpan - leftSpan + 1), 0);
        // With a lemma list in use the node's record is marked, and its frequency flagged to be
        // ignored.
        rec->is_lemmatised = lemmatised && p == kNodePosition;
        rec->ignore_freq = rec->is_lemmatised;
        rec->tag_number_1Based = SortInfoAtSpanPosition(q, p).Tag_number_1Based;
        // Words with a digit are pooled under one sign unless numbers are kept, so "1999" and
        // "mp3" both count as "#".
        if (!keepNumbers && hasDigit(rec->wd)) rec->wd = u"#";
        rec->textnumbers.push_back(q.filenum_1_based_original);
        rec->search_w = sw;
        // The lemmatised node comes first, then merging; otherwise the record keeps the number of
        // its own search word.
        rec->s_w_number = rec->is_lemmatised           ? Collocate_rec::kLemmatisedNode
                          : tree.merge_sws_for_collocs ? Collocate_rec::kMergedSearchWords
                                                       : q.sw_number;
        rec->freqs[static_cast<size_t>(p - leftSpan)] = 1;
        // The tree is given the same slot number as the one just set in freqs, and it must be set
        // before AddRecord.
        tree.temp_counter = p - leftSpan;
        tree.AddRecord(std::move(rec));
    }
}

// Rebuilds the collocate list: takes the settings, feeds each line that is not deleted to a local
// tree, walks the tree into the list and sorts it. With no concordance lines it returns false
// before touching the list; otherwise it returns whether collocates were found.
bool T_WholeQuindleHolder::ComputeCollocates() {
    const int32_t lines = fConcordanceList->Count();
    if (lines == 0) return false;
    CheckWhetherLMSRListNeeded();
    TCollocateList& list = *fCollocateList;
    list.Clear();
    {
        TTextSettingsRec r;
        Velbuf::GetTextSettings(r);
        SetTextSettings(r);
    }
    const TLemMatchStopRelHolder& lms = LemMatchStopLists();
    TCollocateTree tree(this);
    tree.using_stop_list = LMSRListNeeded(kStopListKind);
    // A lemma list that holds words forces merging even if the option is off.
    tree.merge_sws_for_collocs =
        fSettings.Get<uint8_t>(Conc_holder_settings::kMergeSearchWords) != 0 ||
        lms.HoldsWords(kLemmaListKind);
    tree.fminimum_frequency = fSettings.Get<int16_t>(Conc_holder_settings::kCollocMinFrequency);
    tree.fMinimum_length = fSettings.Get<uint8_t>(Conc_holder_settings::kCollocMinLength);
    tree.fminimum_colloc_texts = fSettings.Get<uint8_t>(Conc_holder_settings::kCollocMinTexts);
    // Has to come before the tree takes its left span and before any line is added, so that both
    // use the same slots.
    list.ComputeLeftAndRightSpan(fSettings.Get<uint16_t>(Conc_settings::kCollocSpanLeft),
                                 fSettings.Get<uint16_t>(Conc_settings::kCollocSpanRight));
    tree.colloc_left_span = list.LeftSpan();
    list.CollocateSettings.current_has_set_column = true;
    list.SetGridHeadings(list.BaseGridHeadings(false));
    // The entries are new, so earlier relationships no longer apply; REComputeCollocateAssociation
    // sets these again.
    list.SetRelationshipsPresent(false);
    list.CollocateSettings.saved_relationships_computed = false;
    tree.Seed_Tree(GetLCID());
    list.ReportProgressShortMessage(Utf8ToU16(Collocate_texts::_VMCollocates));

    std::u16string line;
    for (int32_t i = 0; i < lines; ++i) {
        if (i % kProgressEveryLines == 0) {
            list.ReportProgressPercent(percentOf(i, lines));
            My_kpsmall::MyYieldProcess();
        }
        if (fConcordanceList->GetDeleted(i)) continue;
        CopyLineForCounting(i, line);
        AddLineCollocatesToTree(i, line, tree);
    }
    tree.WalkIntoList();
    work_done.Collocates_computed = list.Count() > 0;
    // Works on the finished list, so it must follow WalkIntoList.
    if (LMSRListNeeded(kLemmaListKind)) list.CheckLemmas(lms, kLemmaWhileComputing, KeepCase, true);
    list.SetLCID(static_cast<int32_t>(GetLCID()));
    list.SetSortSettingsToDefault(false);
    // Descending, so the highest totals come first.
    list.SetSortAscending(0, false);
    list.DoASort(TCollocateList::kColTotal, 0, list.Count() - 1);
    return list.Count() > 0;
}

// Computes the relationship statistics of the present collocates against a reference word list.
// With an empty list, no such file, or a word list that fails to load, the result keeps its
// default values.
TCollocateRelationshipResult T_WholeQuindleHolder::REComputeCollocateAssociation(
    const std::u16string& aReferenceCorpusWLName, const std::u16string& aExportDetailsFilename,
    int32_t Acolumn_for_joint, bool case_sensitively, bool Full_lemma_processing,
    const TGetUserSpecifiedFrequency& AGetUserSpecifiedFrequency) {
    preferred_column_for_joint = Acolumn_for_joint;
    TCollocateRelationshipResult result;
    TCollocateList& list = *fCollocateList;
    std::error_code ec;
    // The error code form reports a bad path as false instead of throwing.
    if (list.Count() > 0 &&
        std::filesystem::is_regular_file(U16ToUtf8(aReferenceCorpusWLName), ec)) {
        // One missing statistic heading is enough to rebuild them all, so the loop stops at the
        // first.
        for (int32_t c = TCollocateList::kColFirstStatistic; c <= TCollocateList::kColLastStatistic;
             ++c)
            if (!list.GridHeadings().OfTrueColumn(c)) {
                list.SetGridHeadings(list.BaseGridHeadings(list.RelationshipsPresent()));
                break;
            }
        Vm_log::AddToLog(
            Vm_format::Format("using %s to compute relationships", aReferenceCorpusWLName));
        list.ReportProgressShortMessage(Utf8ToU16(Collocate_texts::_VMCollocateRelationship));
        if (LoadedAReferenceCorpusWordlist(aReferenceCorpusWLName)) {
            TVMWordList* words = fReferenceCorpusWordlist->GetWordList(kListTypeWordlist);
            const TVMStatsList* stats = fReferenceCorpusWordlist->StatsList();
            // Both the words and the statistics of the reference corpus are needed; without
            // either, nothing is computed.
            if (words && stats)
                result = ComputeCollocateRelationships(
                    *words, *stats, list, aExportDetailsFilename, AGetUserSpecifiedFrequency,
                    Full_lemma_processing, case_sensitively, Acolumn_for_joint);
            WriteSettingsToLog(result.computed,
                               Utf8ToU16(Collocate_texts::_VMCollocateRelationship));
            // The columns are shown on success alone, while the flag below follows the result
            // either way, so a failed computation clears an earlier true.
            if (result.computed) list.ShowRelationshipColumns(true);
            list.CollocateSettings.saved_relationships_computed = result.computed;
        }
        Vm_log::AddToLog(Vm_format::Format("result: %s", result.computed ? "true" : "false"));
        if (result.computed) list.SetModifiedFlag(kModifiedTimeline);  // flag 8: computed
    }
    // Set whatever the outcome; callers learn of success from result.computed.
    work_done.Association_computed = true;
    return result;
}
