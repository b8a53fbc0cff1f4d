// T_WholeWordlistHolder: clusters and phrase frames from the open text index.
#include <algorithm>
#include <stdexcept>

#include "foundation/chosen_texts/chosen_files.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/maths_routines.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/wordlist_entry.h"
#include "wordlist_stuff/wordlist_holder.h"
#include "wordlist_stuff/wordlist_holder_texts.h"
#include "wordlist_stuff/wordlist_indexer_texts.h"
#include "wordlist_stuff/wordlist_settings.h"

namespace {
// Offset into IndexSettings.bytes, counted from the start of the cluster settings.
// SetupTempWordlists reads it: zero gives one list over the whole index, any other value one list
// per text.
constexpr size_t kPerTextByte = TIndexHandler::kClusterSettings + 41;

// Splits at the space character alone and never yields an empty word. "a  b" with two spaces gives
// i = 0, 2, 3: "a" is taken, the empty stretch at 2 is skipped, then "b" runs to the end. An empty
// string gives no words.
std::vector<std::u16string> wordsOf(const std::u16string& s) {
    std::vector<std::u16string> w;
    size_t i = 0;
    while (i <= s.size()) {
        // find returns npos after the last space, so min turns that into the string's end; i then
        // becomes size + 1 and the loop stops.
        const size_t j = std::min(s.find(u' ', i), s.size());
        if (j > i) w.push_back(s.substr(i, j - i));
        i = j + 1;
    }
    return w;
}
}  // namespace

// Stage 0 connects the index handler's two events to this holder and raises the busy flag; any
// other stage undoes both. The lambdas capture this, so they must be removed before the holder
// goes away. Stage 0 uses fIndexHandler without a test, so the caller has to check it first, as
// ComputeClusters does.
void T_WholeWordlistHolder::SetupIndexClusterProcess(int32_t stage) {
    if (stage == 0) {
        fIndexHandler->fOnClusterAddToWordlist = [this](TIndexHandler* Sender,
                                                        const TIndexTypeRec& base, double percent,
                                                        const TNeighbourRec& info, int32_t number,
                                                        int32_t out_of, int32_t file_number,
                                                        int32_t n_files) {
            ClusterAddToWordlist(Sender, base, percent, info, number, out_of, file_number, n_files);
        };
        fIndexHandler->fOnClustersDoneFindPhrases = [this](TIndexHandler*) {
            ClustersDoneFindPhrases();
        };
        My_types_mini::global_busy = true;
    } else {
        My_types_mini::global_busy = false;
        if (fIndexHandler) {
            fIndexHandler->fOnClusterAddToWordlist = nullptr;
            fIndexHandler->fOnClustersDoneFindPhrases = nullptr;
        }
    }
}

// Prepares what the cluster events write into, so it must run before the index is walked. Both the
// phrase frames and fClusterRows are given pointers to entries of the temporary lists, and are
// therefore emptied before those lists are destroyed.
void T_WholeWordlistHolder::SetupTempWordlists() {
    fPhraseFrames.Clear();
    fClusterRows.clear();
    temp_cluster_wordlists.clear();
    const bool perText = fIndexHandler->IndexSettings.bytes[kPerTextByte] != 0;
    // At least one list is made even when the statistics are empty. Per-text mode with a single
    // text also gives one list, which ComputeClusters then handles like the whole-index case.
    const int32_t n = perText ? std::max(1, fStats->Count()) : 1;
    for (int32_t i = 0; i < n; ++i) {
        auto list = newWordList(kListTypeWordlist);
        list->SetTextFormat(fIndexHandler->IndexIsUnicode() ? kTextFormatUnicode : 0);
        list->SetGridHeadings(fWLWords->GridHeadings());
        temp_cluster_wordlists.push_back(std::move(list));
    }
    // The byte offsets of the texts, for dispersion.
    fTextByteStarts.assign(1, 0);
    for (int32_t i = 0; i < fStats->Count(); ++i) {
        const auto* e = dynamic_cast<const TVMBaseStatsEntry*>(fStats->Get(i));
        fTextByteStarts.push_back(fTextByteStarts.back() +
                                  (e ? int64_t{e->GetDataFormatted().file_size} : 0));
    }
}

// Treats the texts as one long run of bytes, counts the cluster's hits in equal-numbered slots of
// that run and passes the counts on for the dispersion value. It needs fTextByteStarts as filled
// by SetupTempWordlists, because back() on an empty vector is undefined. A cluster without
// recorded hits gives 0.
float T_WholeWordlistHolder::ClusterDispersion(const TNeighbourRec& cluster) const {
    if (cluster.hits_info.empty()) return 0;
    const int32_t divs = std::max(1, Wordlist_settings::DispersionDivisions(WordlistSettings()));
    std::vector<int32_t> counts(size_t(divs), 0);
    const std::vector<int64_t> ends =
        Useful_classes::ComputedByteDivisions(fTextByteStarts.back(), divs);
    for (const TNeighbourHit& h : cluster.hits_info) {
        // Hits number their texts from 1. With two texts there are three offsets, so text indexes
        // 0 and 1 pass the next test and 2 is skipped.
        const int32_t text = h.file_number - 1;
        if (text < 0 || size_t(text) + 1 >= fTextByteStarts.size()) continue;
        const int64_t offset = fTextByteStarts[size_t(text)] + h.byte_position;
        // Finds the first end greater than the offset, so a hit lying exactly on an end belongs to
        // the following division. If the ends were 100, 200 and 300, offset 99 would count in
        // division 0 and offset 100 in division 1.
        const auto at = std::upper_bound(ends.begin(), ends.end(), offset);
        if (at == ends.end()) continue;  // beyond the texts' bytes: not counted
        ++counts[size_t(at - ends.begin())];
    }
    return Maths_routines::DispersionValue(std::span<const int32_t>(counts));
}

// Handles one cluster reported during the walk: turns it into text, filters it, and adds it as an
// entry to the list for its file. Exceptions derived from std::exception stop here, so one bad
// cluster does not end the walk.
void T_WholeWordlistHolder::ClusterAddToWordlist(TIndexHandler*, const TIndexTypeRec&, double,
                                                 const TNeighbourRec& NeighboursInfo, int32_t,
                                                 int32_t, int32_t file_number, int32_t n_files) {
    My_kpsmall::MyYieldProcess();
    try {
        TIndexHandler& h = *fIndexHandler;
        bool valid = true;
        const std::u16string words = h.TypeRecArrayToString(NeighboursInfo.neighbours, valid);
        const auto settings = h.ClusterSettings();
        // Stop words are tested only when both settings are on and a stoplist test is installed. A
        // single stopped word rejects the whole cluster.
        if (valid && settings[29] != 0 && settings[28] != 0 && h.InStoplist) {
            for (const std::u16string& w : wordsOf(words))
                if (h.InStoplist(w)) valid = false;
        }
        const bool numbersRemoved = h.IndexSettings.bytes[TIndexHandler::kNumbersRemoved] != 0;
        if (!valid || words.empty() || (numbersRemoved && words.find(u'#') != std::u16string::npos))
            return;
        // With fewer than two files the clusters go to list 0; otherwise the file number selects
        // the list. When ClusterWordList finds none, the cluster is dropped.
        const int32_t target = n_files < 2 ? 0 : file_number;
        TVMWordList* list = ClusterWordList(target);
        if (!list) return;
        TWordlist_entry_rec rec;
        rec.n_texts = NeighboursInfo.neighbour_n_files;
        rec.freq = NeighboursInfo.freq;
        rec.w = words;
        rec.dispersion = settings[25] != 0 ? ClusterDispersion(NeighboursInfo) : 0.0f;
        auto entry = std::make_unique<TWordlistEntry>(list, std::move(rec));
        // The plain pointer is taken before Add receives ownership; the entry itself does not
        // move, so the pointer stays good as a key while the list keeps the entry.
        TWordlistEntry* e = entry.get();
        const int32_t row = list->Add(std::move(entry));
        if (settings[24] == 0) {
            fPhraseFrames.AddANeighbourRec(e, NeighboursInfo);
            // Rows are remembered for list 0 only, because PhraseFramesAddToWordList joins within
            // that list. The stored numbers hold only while the list's rows keep their order.
            if (target == 0) fClusterRows[e] = row;
        }
        // A negative column means the list has no such column. Otherwise the cluster's length in
        // words is stored as text, "3" for a three-word cluster.
        const int32_t set = list->PredefinedSetColumn();
        if (set >= 0) {
            list->SetACategoryString(row, set,
                                     Utf8ToU16(std::to_string(NeighboursInfo.neighbours.size())));
        }
    } catch (const std::exception&) {
        // A cluster that cannot be added is left out.
    }
}

// Runs after the clusters have been added, since the frames are built from the records that
// ClusterAddToWordlist collected. The minimum frequency is set before PhraseFrames starts, and
// frames come back one at a time through the lambda.
void T_WholeWordlistHolder::ClustersDoneFindPhrases() {
    fPhraseFrames.min_freq =
        fIndexHandler->IndexSettings.Get<int32_t>(TIndexHandler::kMinClusterFreq);
    if (TProgressClass* p = Velmor_minimal_progress::Progress())
        p->ProgressShortMessage(Utf8ToU16(Wordlist_indexer_texts::_VMPhraseFrames));
    std::unique_ptr<TPhraseFrameTree> tree = fPhraseFrames.PhraseFrames(
        [this](const TPhraseFrame_Rec& frame) { PhraseFramesAddToWordList(frame); });
    tree->Report();
}

// Adds a phrase frame to list 0 as an ordinary entry, then joins to it the clusters it was built
// from.
void T_WholeWordlistHolder::PhraseFramesAddToWordList(const TPhraseFrame_Rec& frame) {
    TVMWordList* list = ClusterWordList(0);
    if (!list) return;
    bool valid = true;
    const std::u16string words =
        fIndexHandler->TypeRecArrayToString(frame.neighbour_pattern, valid);
    if (!valid || words.empty()) return;
    TWordlist_entry_rec rec;
    // The frame's number of texts is known only when there is a single text; otherwise 0 is
    // stored.
    rec.n_texts = fStats->Count() == 1 ? 1 : 0;
    rec.freq = frame.frequency;
    rec.w = words;
    const int32_t row = list->Add(std::make_unique<TWordlistEntry>(list, std::move(rec)));
    for (TWordlistEntry* e : frame.linked_WL_entries) {
        // A linked entry that was not recorded for list 0 has no row here and is passed over.
        const auto at = fClusterRows.find(e);
        if (at != fClusterRows.end()) list->Join(row, at->second);
    }
}

// Copies the chosen settings into the index, walks it with this holder's events connected, then
// either hands the per-text lists to the callback or makes the single list the holder's main one.
// Without an index it returns false at once.
bool T_WholeWordlistHolder::ComputeClusters(
    const TOnTryToSaveBatchWdList& aOnTryToSaveBatchWdList) {
    if (!fIndexHandler) return false;
    TIndexHandler& h = *fIndexHandler;
    // The cluster and relationship choices of the settings library.
    TWordlistIndexSettingsRec lib;
    Velbuf::GetWordlistIndexSettings(lib);
    // Only the relationship and cluster ranges are replaced; the index keeps its other settings.
    // This comes before SetupTempWordlists, which reads IndexSettings.
    std::copy_n(lib.bytes.begin() + TIndexHandler::kRelSettings, TIndexHandler::kRelSettingsSize,
                h.IndexSettings.bytes.begin() + TIndexHandler::kRelSettings);
    std::copy_n(lib.bytes.begin() + TIndexHandler::kClusterSettings,
                TIndexHandler::kClusterSettingsSize + 2,
                h.IndexSettings.bytes.begin() + TIndexHandler::kClusterSettings);
    bool result = false;
    bool perText = false;
    SetupIndexClusterProcess(0);
    try {
        SetupTempWordlists();
        perText = temp_cluster_wordlists.size() > 1;
        const bool walked = h.ComputeClusters();
        // The callback finds the lists still in temp_cluster_wordlists, where
        // SaveTempClusterWordlists can take them up.
        if (walked && perText && aOnTryToSaveBatchWdList) {
            aOnTryToSaveBatchWdList(*this);
        } else if (walked) {
            if (temp_cluster_wordlists.empty() || !temp_cluster_wordlists[0])
                throw std::runtime_error("clusters went wrong");
            // The remembered rows describe the temporary list only, so they are dropped before
            // that list is handed over.
            fClusterRows.clear();
            SetWordList(kListTypeWordlist, std::move(temp_cluster_wordlists[0]));
            temp_cluster_wordlists[0].reset();
        }
        result = walked && fStats->Count() > 0 && fWLWords->Count() > 0;
        if (result && !perText) {
            SetMainListType(kListTypeWordlist);
            using namespace Wordlist_holder_texts;
            AddOneLaterNote(Utf8ToU16(std::string(_VMComputed) + ":") +
                                Utf8ToU16(Vm_format::Format("Procedure = %s",
                                                            Wordlist_indexer_texts::_VMClusters)),
                            u"");
            TVMStringList details;
            for (const std::u16string& line : h.DetailsOfCurrentSettings(true)) details.Add(line);
            AddNoteDetails(details, 1);
        }
    } catch (const std::exception& e) {
        // The message is kept and the method carries on to the lines below, so the progress window
        // is hidden and the events are disconnected after a failure too.
        setFileError(e.what());
        result = false;
    }
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->Hide();
    SetupIndexClusterProcess(1);
    return result;
}

// Saves the temporary lists one by one through a single helper holder, which is given the list,
// the statistics of its text and fresh notes in turn. Returns the names of the files saved; a list
// whose save fails is left out of the result but still returned to its slot.
std::vector<std::u16string> T_WholeWordlistHolder::SaveTempClusterWordlists(
    const std::u16string& aFolder) {
    std::vector<std::u16string> saved;
    TBatchProceduresRec& batch = Holder_batch::Batch_Procedures();
    // The batch record is held by reference, so a folder given here remains the batch root after
    // the call.
    if (!aFolder.empty()) batch.BatchRootFolder = aFolder;
    T_WholeWordlistHolder other(nullptr, nullptr, nullptr, nullptr);
    other.adding_cluster_wordlist_notes = true;
    other.SetTextSettings(TextSettings());
    const int32_t n = static_cast<int32_t>(temp_cluster_wordlists.size());
    for (int32_t i = 0; i < n; ++i) {
        std::unique_ptr<TVMWordList>& slot = temp_cluster_wordlists[size_t(i)];
        // Empty slots are skipped without renumbering, so i still picks the matching text in
        // fStats.
        if (!slot || slot->Count() == 0) continue;
        std::unique_ptr<TVMWordList> list = std::move(slot);
        list->SetSortSettingsToDefault(true);
        list->SortThem(0, list->Count() - 1);
        other.SetWordList(kListTypeWordlist, std::move(list));
        other.SetMainListType(kListTypeWordlist);
        TVMStatsList& st = *other.StatsList();
        st.ClearButNotGridHeadings();
        std::u16string name = u"text " + Utf8ToU16(std::to_string(i + 1));
        double date = 0;
        if (const auto* e = dynamic_cast<const TVMBaseStatsEntry*>(fStats->Get(i))) {
            TOne_text_stats_rec rec = e->GetDataFormatted();
            st.Overall_stats = rec;
            st.Add(TVMBaseStatsEntry::Create(rec, st, false));
            name = rec.filename;
            date = e->DataAsChosenFileRec().date;
        }
        // Reduces a path to a bare name: "dir/a.b.txt" becomes "a.b". A name whose only dot comes
        // first, such as ".txt", is kept whole.
        const size_t slash = name.find_last_of(u'/');
        if (slash != std::u16string::npos) name.erase(0, slash + 1);
        const size_t dot = name.find_last_of(u'.');
        if (dot != std::u16string::npos && dot > 0) name.resize(dot);
        using namespace Wordlist_holder_texts;
        other.StartStandardNotes(i + 1, kListTypeWordlist,
                                 Utf8ToU16(Wordlist_indexer_texts::_VMClusters),
                                 Utf8ToU16(Vm_format::Format(_VMBasedOnNmanyFiles, n) + " " +
                                           Vm_format::Format(_VMXList, _VMWord)));
        if (other.BatchSaveToTempDir(name + u" " + Utf8ToU16(Wordlist_indexer_texts::_VMClusters),
                                     i, n, date))
            saved.push_back(other.OneBatchFname);
        // The list goes back to this holder.
        slot = other.SetWordList(kListTypeWordlist, nullptr);
        slot->SetPatrao(this);
    }
    if (batch.Zip_Too && !saved.empty()) {
        std::u16string base = fIndexHandler ? fIndexHandler->BaseFilename() : u"index";
        const size_t slash = base.find_last_of(u'/');
        if (slash != std::u16string::npos) base.erase(0, slash + 1);
        other.BatchZipFromTempDir(u".lst", Utf8ToU16(Vm_format::Format("%s cluster lists", base)),
                                  static_cast<int32_t>(saved.size()));
    }
    return saved;
}
