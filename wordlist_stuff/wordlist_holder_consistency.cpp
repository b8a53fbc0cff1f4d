// T_WholeWordlistHolder::MakeDetailedConsistencyList: a detailed-consistency list from
// word-list files, plain or inside zip archives (docs/detailed-consistency.md).
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>

#include "foundation/tool_link/velmor_minimal.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/maths_routines.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/locale_ids.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "platform/zip/vm_zip.h"
#include "platform/zip/zip_names.h"
#include "wordlist_stuff/detailed_consistency_tree.h"
#include "wordlist_stuff/wordlist_holder.h"
#include "wordlist_stuff/wordlist_holder_texts.h"

namespace fs = std::filesystem;
namespace T = Wordlist_holder_texts;

namespace {
std::u16string baseName(const std::u16string& path) {
    return Utf8ToU16(fs::path(U16ToUtf8(path)).filename().string());
}

std::u16string withoutExtension(const std::u16string& name) {
    return Utf8ToU16(fs::path(U16ToUtf8(name)).stem().string());
}

bool isZip(const std::u16string& name) { return Zip_utils::IsAZipFile(U16ToUtf8(name)); }

// The entries of an archive that may hold a word list, by name.
std::vector<Vm_zip::TZipEntryInfo> listEntries(const Vm_zip::TZipReader& zip) {
    std::vector<Vm_zip::TZipEntryInfo> out;
    for (auto& e : zip.Entries())
        if (!e.isDirectory) out.push_back(e);
    // Sorting by name fixes the order in which lists are read and so the order of their columns.
    // The comparison is by character, which puts "list10" before "list2".
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

// Holds the busy flag for the length of a scope, early returns and exceptions included. The flag
// is no counter: an inner TBusy would clear it for the outer one.
class TBusy {
public:
    TBusy() { My_types_mini::global_busy = true; }
    ~TBusy() { My_types_mini::global_busy = false; }
};
}  // namespace

// What one run carries from list to list. taken is both the number of lists accepted and the
// column of the next one; columnNames and tokens grow in step with it. list is a plain pointer to
// an object that MakeDetailedConsistencyList owns.
struct T_WholeWordlistHolder::TConsistencyRun {
    TDetailedConsistencyList* list = nullptr;
    std::unique_ptr<TDetailedConsistencyTree> tree;
    int32_t total = 0;  // word lists counted
    int32_t taken = 0;
    int64_t runningWords = 0;
    std::set<std::u16string> seenTexts;
    std::vector<std::u16string> columnNames;
    std::vector<int32_t> tokens;
};

// SuggestedFilename := the folder of name, "consistency_(<count>_files)_" and the time
// as ddmmhhnn.
void T_WholeWordlistHolder::suggestConsistencyName(const std::u16string& name, int32_t count) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%d%m%H%M", &tm);
    std::string folder = fs::path(U16ToUtf8(name)).parent_path().string();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    SuggestedFilename = Utf8ToU16(Vm_format::Format("%s%s_(%d_%s)_%s", folder, T::_VMConsistency,
                                                    count, T::_VMFiles, std::string(stamp)));
}

// Counts the lists in advance, without reading them: one for a plain file, the non-directory
// entries for an archive, nothing for a missing path or unreadable archive. A plain file, an
// archive of three entries and a missing path give 4. Lists may still be rejected later, so this
// sizes the tables but is not the final number of columns.
int32_t T_WholeWordlistHolder::countConsistencyWordlists(const std::vector<std::u16string>& files) {
    int32_t n = 0;
    for (const auto& f : files) {
        std::error_code ec;
        if (!fs::is_regular_file(U16ToUtf8(f), ec)) continue;
        if (!isZip(f)) {
            ++n;
            continue;
        }
        try {
            Vm_zip::TZipReader zip(U16ToUtf8(f));
            n += static_cast<int32_t>(listEntries(zip).size());
        } catch (const std::exception&) {
        }
    }
    return n;
}

// Reads the lists one after another into a tree, walks the tree into a new list, then shrinks the
// tables to the lists really taken and adds names, headings, notes and lemma or stop list matches.
// The holder's current consistency list is replaced only at the end; if nothing was taken, the
// method returns false before that.
bool T_WholeWordlistHolder::MakeDetailedConsistencyList(const std::vector<std::u16string>& files) {
    TBusy busy;
    My_types_mini::global_cancel_state = 0;
    WordTypeCounts.clear();
    dud_compute_files.Clear();
    consistency_distinct_texts = true;

    auto list = std::make_unique<TDetailedConsistencyList>(
        this, &EntryClassOf<TDetailedConsistencyEntry>, listSignature(), kDetailedConsistency);
    list->SetTextFormat(kTextFormatUnicode);
    list->SetLCID(static_cast<int32_t>(GetLCID()));
    list->DetConsistSettings = fDetConsistSettings;
    list->SetWordlistCount(0);
    list->texts_counted = ConsistencyCountsTexts;

    TConsistencyRun run;
    run.list = list.get();
    run.total = countConsistencyWordlists(files);
    // Sized for the lists counted, but filled from the front, so entries from run.taken onwards
    // stay unused.
    WordTypeCounts.resize(static_cast<size_t>(run.total));
    list->Relations().SetUp(run.total);
    run.tree =
        std::make_unique<TDetailedConsistencyTree>(list.get(), run.total, &list->Relations());
    run.tree->Seed_Tree(GetLCID());

    int32_t n = 0;
    bool first = true;
    for (const auto& f : files) {
        if (My_types_mini::global_cancel_state != 0) break;
        if (first) suggestConsistencyName(f, static_cast<int32_t>(files.size()));
        first = false;
        std::error_code ec;
        if (!fs::is_regular_file(U16ToUtf8(f), ec)) continue;
        // An exception ends the whole archive it came from, but lists already taken from that
        // archive stay in the result.
        try {
            if (isZip(f)) {
                Vm_zip::TZipReader zip(U16ToUtf8(f));
                const auto entries = listEntries(zip);
                // The first path supplied a provisional name; an archive replaces it with its own
                // folder and entry count, so the last archive opened decides.
                suggestConsistencyName(f, static_cast<int32_t>(entries.size()));
                for (const auto& e : entries) {
                    if (My_types_mini::global_cancel_state != 0) break;
                    const std::vector<uint8_t> bytes = zip.ReadEntry(e.index, kMaxZipEntryBytes);
                    if (bytes.empty()) continue;  // an empty entry is no word list
                    // n counts the lists offered, including ones then rejected, and serves
                    // progress only. Columns are numbered by run.taken.
                    ++n;
                    takeConsistencyWordlist(run, bytes, Utf8ToU16(e.name), n);
                }
            } else {
                const std::vector<uint8_t> bytes = ReadWholeFile(U16ToUtf8(f));
                ++n;
                takeConsistencyWordlist(run, bytes, f, n);
            }
        } catch (const std::exception&) {
            // an archive or file that cannot be read is passed over
        }
    }
    if (run.taken > 0) run.tree->WalkIntoList();
    // The tree was given pointers to the list and its relations table, so it goes before that
    // table is set up again below.
    run.tree.reset();
    if (run.taken == 0) return false;

    // Relations: the walk counted the shared words into the pairs of every list counted;
    // the table keeps the pairs of the lists taken.
    const int32_t taken = run.taken;
    // The matches are saved first because SetUp remakes the table at the smaller size. They are
    // written back by position, so Row must follow the order of this double loop: for three lists
    // (0,1), (0,2), (1,2).
    std::vector<int32_t> matches;
    for (int32_t i = 0; i < taken; ++i)
        for (int32_t j = i + 1; j < taken; ++j) {
            auto* p = list->Relations().Pair(i, j);
            matches.push_back(p ? p->dcr_data.word_type_matches : 0);
        }
    list->Relations().SetUp(taken);
    for (int32_t k = 0; k < list->Relations().Count(); ++k)
        list->Relations().Row(k)->dcr_data.word_type_matches = matches[static_cast<size_t>(k)];
    list->SetWordlistCount(taken);
    list->tokens = run.tokens;
    for (int32_t i = 0; i < taken; ++i)
        for (int32_t j = i + 1; j < taken; ++j) {
            auto* p = list->Relations().Pair(i, j);
            if (!p) continue;
            auto& r = p->dcr_data;
            r.file1_Total = WordTypeCounts[static_cast<size_t>(i)].type_count;
            r.file2_total = WordTypeCounts[static_cast<size_t>(j)].type_count;
            r.file1_name = WordTypeCounts[static_cast<size_t>(i)].file_name;
            r.file2_name = WordTypeCounts[static_cast<size_t>(j)].file_name;
            // Relates the shared word types to the sizes of both lists. By the usual formula, 50
            // types shared by lists of 100 and 300 give 2 * 50 / 400 = 0.25.
            r.relation =
                Maths_routines::Dice_Coefficient(r.word_type_matches, r.file1_Total, r.file2_total);
        }

    list->Column_totals.assign(static_cast<size_t>(taken), 0);
    list->FinalUpdate(taken);
    TGridHeaderList h = TDetailedConsistencyList::BaseGridHeadings();
    // Adds one column for each list taken, in the order of taking, after the base headings.
    for (int32_t c = 0; c < taken; ++c) {
        TGridHeading g;
        g.caption = c < static_cast<int32_t>(run.columnNames.size())
                        ? run.columnNames[static_cast<size_t>(c)]
                        : std::u16string();
        g.true_column = TDetailedConsistencyList::kFirstListColumn + c;
        g.alignment = 1;
        h.Add(g);
    }
    list->SetGridHeadings(h);
    list->StoredListInfo().SetNTextsChecked(consistency_distinct_texts);

    SetTotalFilesToProcess(static_cast<int32_t>(files.size()));
    MainFile.list_type = kDetailedConsistency;
    std::u16string based;
    for (const auto& f : files) based += (based.empty() ? u"" : u"\n") + f;
    StartStandardNotes(0, kDetailedConsistency,
                       Utf8ToU16(Vm_format::Format(T::_VMXList, T::_VMDetailedConsistency)),
                       Utf8ToU16(Vm_format::Format(T::_VMBasedOnStr, based)));
    // The running total is 64-bit and is capped to fit the 32-bit count.
    WordlistCounts[2] = static_cast<int32_t>(std::min<int64_t>(run.runningWords, INT32_MAX));
    list->SetSortSettingsToDefault(true);
    list->DoASort(TDetailedConsistencyList::kColWord, 0, list->Count() - 1);
    const uint8_t tool = My_types_mini::current_tool_var;
    // Lemmas are matched before stop words, and only when the settings call for them. The stop
    // list's totals are then copied to the statistics.
    if (LMSRListNeeded(kLemmaListKind)) {
        list->CheckLemmas(TVelmorianholder::LemMatchStopLists(), kLemmaWhileComputing,
                          Velmor_minimal::ListLoadFlagForTool(tool, kLemmaListKind) == 1, true);
    }
    if (LMSRListNeeded(kStopListKind)) {
        list->CheckStops(TVelmorianholder::LemMatchStopLists(),
                         Velmor_minimal::ListLoadFlagForTool(tool, kStopListKind) == 1);
        fStats->SetStopListInfo(list->stoplist_types_found, list->stoplist_tokens_removed,
                                list->stoplist_word_lengths);
    }
    list->SetModifiedFlag(8);
    // Moving the pointer leaves the list object where it was; registration comes after it so that
    // the new list is the one registered.
    fDetailedConsistencyList = std::move(list);
    TVelmorianholder::RegisterBaseLists();
    registerLists();
    return true;
}

// Reads one word list into a holder of its own and feeds its words to the tree as column
// run.taken. Any early return leaves run.taken unchanged, so a rejected list uses up no column and
// the next one takes its place.
void T_WholeWordlistHolder::takeConsistencyWordlist(TConsistencyRun& run,
                                                    const std::vector<uint8_t>& bytes,
                                                    const std::u16string& name, int32_t n) {
    if (My_types_mini::global_cancel_state >= 2) return;
    auto wl = std::make_unique<T_WholeWordlistHolder>(OnGetCentreOfMainForm(), nullptr,
                                                      TextTagHandler, TextTranslateTagHandler);
    if (!wl->ReadWholeFromBytes(bytes.data(), bytes.size(), name)) return;  // passed over quietly
    TVMWordList& words = *wl->GetWordList(kListTypeWordlist);
    TVMStatsList& stats = *wl->StatsList();

    if (consistency_distinct_texts) {
        for (int32_t i = 0; i < stats.Count(); ++i) {
            const TVMBaseStatsEntry* e = stats.Entry(i);
            if (!e) continue;
            const std::u16string full = e->FullName();
            // A text name met again once a list has been taken marks the texts as not distinct;
            // from then on the names are no longer gathered. The first list's names are only
            // recorded.
            if (run.taken > 0 && run.seenTexts.count(full)) consistency_distinct_texts = false;
            run.seenTexts.insert(full);
        }
    }

    const auto lcid = static_cast<int32_t>(wl->GetLCID());
    if (run.taken == 0 && !Wdef::SamePrimaryLanguage(lcid, static_cast<int32_t>(GetLCID()))) {
        // The first word list sets the language.
        SetLCID(static_cast<uint32_t>(lcid));
        run.list->SetLCID(lcid);
        // The tree was seeded for the holder's earlier language, so it is seeded again for the new
        // one, provided it still holds fewer than 20 items.
        if (run.tree->Count() < 20) run.tree->Seed_Tree(static_cast<uint32_t>(lcid));
    }
    // Later lists must share the primary language of the first. Others are noted in
    // dud_compute_files and contribute no words.
    if (run.taken > 0 && !Wdef::SamePrimaryLanguage(lcid, static_cast<int32_t>(GetLCID()))) {
        dud_compute_files.Add(name);
        return;
    }

    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ProgressLongMessage(name);
    // Integer percentage, so the third of 8 lists shows 37. The test on total also guards the
    // division.
    if (TProgressClass* p = Velmor_minimal_progress::Progress(); p && run.total > 0)
        p->OverallPercent(n * 100 / run.total);
    const int64_t rw = wl->StatisticsOverallTokens();
    run.runningWords += rw;
    TDetailedConsistencyTree& tree = *run.tree;
    // Tells the tree which column the coming words belong to, so it must be set before the first
    // of them is handed over.
    tree.temp_wlist_num = run.taken;
    if (static_cast<size_t>(run.taken) < WordTypeCounts.size()) {
        WordTypeCounts[static_cast<size_t>(run.taken)].file_name = baseName(name);
        WordTypeCounts[static_cast<size_t>(run.taken)].type_count = words.Count();
    }
    const int32_t count = words.Count();
    // Words are handed over in shuffled order. A search tree fed from a sorted list would grow
    // into one long chain unless it rebalanced itself.
    const TShuffledNumbers order(count);
    for (int32_t k = 0; k < count; ++k) {
        // A cancel during this loop ends the feeding only: the list still counts as taken, with
        // the words handed over so far.
        if (My_types_mini::global_cancel_state != 0) break;
        if (k % 1024 == 0 && k > 0)
            if (TProgressClass* p = Velmor_minimal_progress::Progress())
                p->ThisPercent(k * 100 / count);
        const TWordlistEntry* e = words.WordlistEntry(order.GetANumber(k));
        if (e) handToConsistencyTree(run, *e);
    }
    // The name, the count and the token total advance together, so that index i means the same
    // list in all three.
    run.columnNames.push_back(withoutExtension(baseName(name)));
    ++run.taken;
    run.tokens.push_back(static_cast<int32_t>(std::clamp<int64_t>(rw, 0, INT32_MAX)));
    // The words are let go first, so MergeWith receives the holder without them. The references
    // words and e must not be used from here on.
    wl->SetWordList(kListTypeWordlist, nullptr);
    MergeWith(*wl, name);
}

// Turns one entry into a tree record whose only filled column is the current list's.
void T_WholeWordlistHolder::handToConsistencyTree(TConsistencyRun& run, const TWordlistEntry& e) {
    My_kpsmall::MyYieldProcess();
    const bool texts = run.list->texts_counted;
    int32_t value = texts ? e.data.n_texts : e.data.freq;
    // The minimum is tested against the entry's own frequency, before joined forms are added and
    // even when texts are being counted. With a minimum of 5, an entry of 4 is dropped although
    // its joined forms may add 10.
    if (e.data.freq < run.list->MinOneListFrequency()) return;
    auto rec = std::make_unique<TDetailedCRec>();
    // One slot per list counted, not per list taken, because the tree was built for run.total
    // columns.
    rec->freqs.assign(static_cast<size_t>(run.total), 0);
    if (const auto* joins = e.OwnJoinlist()) {
        int64_t sum = 0;
        for (const auto& j : *joins)
            if (j.form) sum += texts ? j.form->MainNTexts() : j.form->MainWordFrequency();
        rec->lemma_count = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
        // The joined forms are added to the head word in 64 bits and capped: a frequency of 10
        // with joined forms of 4 and 3 gives lemma_count 7 and value 17.
        value = static_cast<int32_t>(std::clamp<int64_t>(int64_t(value) + sum, 0, INT32_MAX));
    }
    rec->w = std::u16string(e.MainWordAsPointer());
    rec->freqs[static_cast<size_t>(run.taken)] = value;
    // Both values are set before AddWord, because the record is given away in that call and can no
    // longer be read here.
    run.tree->temp_lemma_count = rec->lemma_count;
    run.tree->temp_one_wd_freq = value;
    run.tree->AddWord(std::move(rec));
}
