// T_WholeWordlistHolder: the result holder of word lists. It owns the main word list
// (list type 0), the index word list (23), the key-word list (1), the
// detailed-consistency list (4), the per-text statistics list (19) and, once an index
// is started, the index handler; it registers them with its holder base and answers
// the word list's questions (IWordlistHolderLink).
//
// Word-list files (".lst"): the 57-byte check header (always the word-list tool's
// signature), the extra block, then this holder's part by main list type. Layout:
// docs/formats/wordlist-file.md. Readers: ReadWholeFromFile (a file),
// ReadWholeFromZipEntry (one entry of an archive, read into memory up to a cap),
// ReadWholeFromBytes, and ReadWholeFromStream after a caller filled the check header.
// A failed read leaves the holder's lists and base part as they were.
//
// Lists the caller keeps: DetachWordList and DetachStatsList hand a list over with
// its holder link cleared, so that it outlives the holder; a fresh empty list takes
// its place. The relationships list is a stand-in until that part is built
// (wordlist_holder_pending.h).
//
// Making word lists from texts (MakeWordlist, wordlist_holder_make.cpp): the word-list
// tree and one buffer processor per text (docs/wordlist-making.md); during a run a small
// link object of the holder answers them (IWordlistTreeHolder).
// Single-threaded: the user-interface thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/holder/holder_batch.h"
#include "foundation/holder/velmorian_holder.h"
#include "foundation/lists/stats_list.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "wordlist_stuff/detailed_consistency.h"
#include "wordlist_stuff/keyword_list.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_holder_link.h"
#include "wordlist_stuff/wordlist_holder_pending.h"
#include "wordlist_stuff/wordlist_indexer.h"

class TVMFileDetails;
class TVMStream;
class TWordlistEntry;
class TWordlistTree;

// One word list read for a detailed-consistency list.
struct TWordTypeCountAndFilenumber {
    int32_t type_count = 0;    // entries of that word list
    std::u16string file_name;  // its name without folder
};

// Why the last read of a word-list file failed.
enum class TWordlistReadFailure : uint8_t {
    None,
    NotFound,      // no such file, archive or entry
    NotAWordlist,  // the header is not a word-list tool's (another tool, or none)
    Damaged,       // short, cut or inconsistent; or too large to read into memory
};

class T_WholeWordlistHolder;

// What the key-word comparison of two word lists gives back: the run's result and, when
// OK, the computed key-word list (with its statistics list).
struct TComparedWordlistsOutcome {
    bool OK = false;
    uint8_t TextFormat = 0;  // 4: the list is UTF-16
    bool suspended = false;
    bool insufficient_texts = false;
    std::unique_ptr<TKeyWordList> list;
};
// Computes the key words of Wordlist1Filename against Wordlist2Filename as reference for
// holder. The key-words engine sits above this layer: the program that links it
// installs the computation (SetComparedWordlistsHook).
using TComparedWordlistsHook = std::function<TComparedWordlistsOutcome(
    T_WholeWordlistHolder& holder, const std::u16string& Wordlist1Filename,
    const std::u16string& WordList2Filename, uint8_t Ahandle_amount)>;

class T_WholeWordlistHolder : public TVelmorianholder, public IWordlistHolderLink {
public:
    // The list types of the holder's lists.
    static constexpr TVelmorianList kDetailedConsistency = 4;
    static constexpr TVelmorianList kRelationships = 28;
    // The bytes of the word-list settings the holder keeps and stores.
    static constexpr size_t kStoredSettingsSize = 24;
    // The most bytes a word-list entry of an archive may unpack to.
    static constexpr int64_t kMaxZipEntryBytes = int64_t{1} << 30;
    // Posted to the main window after each text of a made list: wParam the text's
    // 0-based number, lParam the statistics' overall entries.
    static constexpr uint32_t kTextDoneMessage = 0x666;

    // The text settings come from the settings library. The tag handlers are not owned
    // (either may be null); the events may be empty.
    T_WholeWordlistHolder(TGetCentreOfMainFormEvent AOnCentreOfMainForm,
                          TOnMainListEntriesKnown AOnMainEntriesKnown,
                          TTextTagHandler* ATextTagHandler,
                          TTagsToTranslateList* aTagsToTranslateList);
    ~T_WholeWordlistHolder() override;

    // ======== lists ========
    TKeyWordList* ProminorList() const { return fProminorList.get(); }
    TDetailedConsistencyList* DetailedConsistencyList() const {
        return fDetailedConsistencyList.get();
    }
    TVMStatsList* StatsList() const { return fStats.get(); }
    TIndexHandler* IndexHandler() const { return fIndexHandler.get(); }
    // fIndexWords for 23, fWLWords for any other type. Never null.
    TVMWordList* GetWordList(TVelmorianList type) const;
    // Puts list in the place GetWordList(type) names and returns the list that was there
    // (not freed: the caller owns it now, with its holder link cleared). A null list puts
    // a fresh empty one there. The new list's holder becomes this holder.
    std::unique_ptr<TVMWordList> SetWordList(TVelmorianList type,
                                             std::unique_ptr<TVMWordList> list);
    // SetWordList(type, nothing): the list outlives the holder.
    std::unique_ptr<TVMWordList> DetachWordList(TVelmorianList type);
    // The statistics list handed over the same way; a fresh empty one takes its place.
    std::unique_ptr<TVMStatsList> DetachStatsList();
    // Cluster word list number index, or null.
    TVMWordList* ClusterWordList(int32_t index) const;
    // Makes a text index handler for AFilename in index mode AnIndexMode (0 create, 1
    // add, 2 read) over the holder's statistics list and index word list, in place of
    // any handler there was. True.
    bool StartAnIndexHandler(const std::u16string& AFilename, int32_t AnIndexMode);
    // Opens the text index AFilename read-only and fills the index word list with its
    // types (alphabetical, unmodified); the main list type becomes 23. False (and no
    // index open) when the index cannot be read; a damaged file's reason is kept in
    // LastError().
    bool OpenAnIndexAndLoadWords(const std::u16string& AFilename);

    // The main list type (MainFile's list type): 0 word list, 1 key words (saving), 4
    // detailed consistency, 23 index word list, 28 relationships.
    TVelmorianList MainListType() const { return MainFile.list_type; }
    void SetMainListType(TVelmorianList t) { MainFile.list_type = t; }

    // ======== operations ========
    // The main word list's rank orders: RankOrders()[row] is the row's place in the
    // frequency order. True.
    bool ComputedRankOrdersOfWords();
    const std::vector<int32_t>& RankOrders() const { return fRankOrders; }
    void DeleteAllTaggedWords(bool deleting_marked_words);
    int32_t ComputedDispersion() { return 0; }
    bool ComputedDetConsistRelations() { return true; }

    // ======== making word lists (wordlist_holder_make.cpp) ========
    // Makes the main word list (type 0) from the chosen texts, in batch mode 0 (one list),
    // 1 (a list per text, zipped at the end), 2 (a list per text, zipped per folder) or 3
    // (a list per folder, zipped per folder); the batch folder, zipping and events are the
    // batch record's (Holder_batch::Batch_Procedures). A made list replaces the holder's
    // main word list and statistics. Type 23 fills the text index started and loaded in
    // create or add mode (StartAnIndexHandler, LoadedTheFiles), saves it and shows its
    // types in the index word list; without such an index it is refused. False when no text was
    // chosen, none could be read, the cancel state stopped the run, or a batch save or zip failed:
    // the reason is shown as the progress error "Problem making ..." and kept in MakeFailure(); no
    // list is left. convertedtoUnicode: the texts converted to UTF-16 on the way.
    bool MakeWordlist(TVMFileDetails& DataToProcess, TBatchMode ABatchMode,
                      TVelmorianList type_of_list, int32_t& convertedtoUnicode);
    // Text c (0-based) of out_of, whose details are d, into TheTree (made over this
    // holder's main word list; its holder link is the tree's WLH): the start of the text,
    // its reading, and at its end a statistics row and the message kTextDoneMessage.
    // overall_rws: the running words of earlier lists. False when the text could not be
    // read (reported through OnDudFile).
    bool MadeOneFileWordlist(int32_t c, int32_t out_of, int32_t overall_rws,
                             TChosenFileDetailsFullRec& d, TVelmorianList type_of_list,
                             TWordlistTree& TheTree, bool starting_a_folder,
                             bool ARequiringPrecomposedCharacters);
    // Why the last MakeWordlist failed ("" after a success).
    const std::string& MakeFailure() const { return fMakeFailure; }
    // The texts of the last made list turned out to be UTF-16.
    bool DataAreUnicode() const { return fDataAreUnicode; }

    // ======== detailed consistency (wordlist_holder_consistency.cpp) ========
    // A detailed-consistency list from word-list files (".lst" files and the non-empty
    // entries of zip archives, these by name). The first word list read sets the
    // language; a later one of another main language is left out and named in
    // dud_compute_files; files that are not word lists are passed over. On success the
    // list replaces the holder's and the main list type becomes 4. False when no word
    // list was taken (the holder's list is then unchanged).
    bool MakeDetailedConsistencyList(const std::vector<std::u16string>& files);
    // The settings a made list takes (minimum frequencies and number of lists).
    TDetConsistSettings& DetConsistSettings() { return fDetConsistSettings; }
    // Whether a made list counts texts instead of frequencies.
    bool ConsistencyCountsTexts = false;
    // The word lists of the last run, in reading order.
    std::vector<TWordTypeCountAndFilenumber> WordTypeCounts;
    // False when two word lists of the last run came from the same text.
    bool consistency_distinct_texts = true;

    // ======== comparing two word lists ========
    // The program-wide computation ComparedWordlists calls (none by default).
    static void SetComparedWordlistsHook(TComparedWordlistsHook hook);
    // The key words of the first word list against the second. When OK the computed
    // list replaces ProminorList(), a note gives its Dice coefficient and the frequency
    // headings name the two files. Without an installed computation: not OK. The busy
    // flag is off afterwards whatever happened. The outcome's list is always null.
    TComparedWordlistsOutcome ComparedWordlists(const std::u16string& Wordlist1Filename,
                                                const std::u16string& WordList2Filename,
                                                uint8_t Ahandle_amount);

    // ======== word-list files ========
    // ReadWholeFromFile with the word-list tool's signature whatever as_tool says:
    // word-list files always carry it.
    TReadWholeResult ReadWholeFromFile(const std::u16string& fname, uint8_t as_tool) override;
    // Entry `entry` of archive `archive`, read into memory (at most maxBytes unpacked).
    // OpenedFilename becomes "archive|entry" on success.
    bool ReadWholeFromZipEntry(const std::u16string& archive, const std::u16string& entry,
                               int64_t maxBytes = kMaxZipEntryBytes);
    // A whole word-list file held in memory: its check header, then ReadWholeFromStream.
    // name is for messages only.
    bool ReadWholeFromBytes(const uint8_t* data, size_t size, const std::u16string& name);
    // Why the last read failed (None after a success).
    TWordlistReadFailure LastReadFailure() const { return fReadFailure; }
    // The tool whose signature the refused header carried (-1 none known).
    int LastRefusedTool() const { return fRefusedTool; }
    // Shows the dialog that fits LastReadFailure() for the file (nothing after a success).
    void ReportLastReadFailure(TFormRef form, const std::u16string& fname) const;

    // ======== the holder's virtual operations ========
    void AddTextSettingsNotes() override;
    TVelmorianListSet GetModifiedLists() override;
    void ResetAllGridHeadings() override;
    void RegisterBaseLists() override;
    TVMEldestSister* EldestSister() override;
    // False when Another is not a word-list holder.
    bool MergeWith(TVelmorianholder& Another, const std::u16string& AnothersFilename) override;
    // The check header (fCheck) must carry the word-list tool's signature.
    bool ReadWholeFromStream(TVMStream& Stream) override;
    // Refuses (false) a main list type whose file could not be read back: 0, 1, 4 and
    // (with an index handler) 28 are written.
    bool SaveToStream(TVMStream& Stream) override;
    bool SaveToFile(const std::u16string& fname, int32_t cheight, int32_t cwidth,
                    int32_t pixels) override;
    using TVelmorianholder::UpdateSettingsFromTextbuf;
    void UpdateSettingsFromTextbuf(int32_t Atag, TVMBaseLemmaMatchCapableList* aList,
                                   TVelmorianList aListType) override;
    void WriteSettingsToLog(bool AResult, const std::u16string& aProcedure) override;

    // ======== IWordlistHolderLink ========
    int32_t StatisticsTextCount() const override;
    int64_t StatisticsOverallTokens() const override;
    void SetTokensUsedInWordlist(int64_t tokens) override;
    void TakeImportedStatistics(const TWordlistImportStats& s) override;
    // The library's record with the holder's stored part in front.
    TWordlistSettingsRec WordlistSettings() const override;
    bool HasIndexOpen() const override { return fIndexHandler != nullptr; }
    int32_t RelativeEntropyBasis() const override;
    std::u16string LanguageName() const override;
    using TVelmorianholder::LemMatchStopLists;
    const TLemMatchStopRelHolder* LemMatchStopLists() const override;
    bool UsesLemmaList() const override;
    bool UsesStopList() const override;
    void SwitchOnWordlistTagTreatment() override;
    void AddNote(const std::u16string& line) override;

    // ======== state ========
    // The stored part of the word-list settings (its first field the token limit).
    std::array<uint8_t, kStoredSettingsSize>& StoredWordlistSettings() { return fWordlistSettings; }
    int16_t TokenLimit() const;
    // First: running words counted so far in the current list; second and third:
    // entries of the finished list.
    std::array<int32_t, 3> WordlistCounts{};
    int64_t overall_file_bytes_done = 0;
    bool adding_cluster_wordlist_notes = false;

private:
    bool saveIndex(const std::u16string& fname);
    class TTreeLink;
    struct TReadLists;
    struct TConsistencyRun;
    void suggestConsistencyName(const std::u16string& name, int32_t count);
    int32_t countConsistencyWordlists(const std::vector<std::u16string>& files);
    void takeConsistencyWordlist(TConsistencyRun& run, const std::vector<uint8_t>& bytes,
                                 const std::u16string& name, int32_t n);
    void handToConsistencyTree(TConsistencyRun& run, const TWordlistEntry& e);
    bool refuseMake(const std::string& why);
    bool makeFromTexts(TVMFileDetails& files, TVelmorianList type,
                       const std::vector<int64_t>& divisions, int32_t& convertedtoUnicode);
    void takeTextStatistics(TWordlistTree& tree, const TChosenFileDetailsFullRec& d, int64_t bytes,
                            bool clearFolders);
    bool finishList(TWordlistTree& tree);
    bool finishIndex(int32_t n);
    bool finishBatchList(TWordlistTree& tree, int32_t c, int32_t n,
                         const TChosenFileDetailsFullRec& d, bool endsFolder);
    void logFirstWords();
    void registerLists();
    bool saveMainListParts(TVMStream& Stream);
    bool readHolderPart(TVMStream& Stream);
    bool readCommonPart(TVMStream& Stream);
    bool readWordlistParts(TVMStream& Stream, TReadLists& read);
    void takeReadLists(TReadLists& read);
    bool refuseRead(TWordlistReadFailure why, const std::string& reason);
    bool checkWordlistSignature(const TCheckSignature& c, const std::string& name);
    int32_t mainListCount() const;
    std::unique_ptr<TVMWordList> newWordList(TVelmorianList type);
    std::unique_ptr<TVMStatsList> newStatsList();
    std::unique_ptr<TKeyWordList> newKeyWordList();
    int32_t listSignature() const;

    std::unique_ptr<TVMStatsList> fStats;
    std::unique_ptr<TDetailedConsistencyList> fDetailedConsistencyList;
    std::unique_ptr<TKeyWordList> fProminorList;
    std::unique_ptr<TVMWordList> fWLWords;
    std::unique_ptr<TVMWordList> fIndexWords;
    std::unique_ptr<TIndexHandler> fIndexHandler;
    std::vector<std::unique_ptr<TVMWordList>> temp_cluster_wordlists;
    std::array<uint8_t, kStoredSettingsSize> fWordlistSettings{};
    std::vector<int32_t> fRankOrders;
    TDetConsistSettings fDetConsistSettings;
    TWordlistReadFailure fReadFailure = TWordlistReadFailure::None;
    int fRefusedTool = -1;
    // Making: the reason of the last failure, the running words of earlier batch lists,
    // texts read in the current list and in the run, and a tag handler of the holder's
    // own when the window gave none.
    std::string fMakeFailure;
    int32_t fEarlierRunningWords = 0;
    int32_t fListTextsRead = 0;
    int32_t fRunTextsRead = 0;
    bool fDataAreUnicode = false;
    std::unique_ptr<TTextTagHandler> fOwnTagHandler;
    // The window's tag handler, else the holder's own (made on first use).
    TTextTagHandler* tagHandlerInUse();
};
