// TIndexHandler: a text index. It is filled word by word while the word-list machinery
// reads texts (HandleAWord, the sink of the word-list tree), saved into its four files,
// loaded again, and asked where a word or a phrase occurs and which types exist. Its
// walks (relationships, clusters, the moving window) are described in
// docs/text-index-walks.md.
// Files and their layouts: wordlist_indexer_streams.h, docs/formats/text-index-files.md.
//
// Index modes: 0 create, 1 add texts to an existing index, 2 read only. While an index
// is filled (modes 0 and 1) its token records go to a working copy beside the index
// ("<base>.tokens.tmp"); Save writes every file under a temporary name and renames them
// into place, so the index on disk is either the old one or the new one, never a mix of
// half-written files. Read mode never writes the token or type records.
//
// Owns its trees, streams and section starts. The holder, its index word list and its
// statistics list are not owned and outlive the handler.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/runtime/streamable_stringlist.h"
#include "platform/settings/settings_records.h"
#include "wordlist_stuff/multi_word_unit_processing.h"
#include "wordlist_stuff/mutual_info_processing.h"
#include "wordlist_stuff/relationships_list.h"
#include "wordlist_stuff/wordlist_indexer_streams.h"
#include "wordlist_stuff/wordlist_indexer_trees.h"
#include "wordlist_stuff/wordlist_tree_holder.h"

class TMovingWindow;
class TVelmorianholder;
class TVMStatsList;
class TVMWordList;

// One place to jump to in the texts: the 0-based text and the byte position.
struct TIndexJump {  // file_index -1: the token record names no text
    int32_t file_index = 0;
    int64_t byte_position = 0;
    bool operator==(const TIndexJump&) const = default;
};
using TIndexJumpList = std::vector<TIndexJump>;

class TIndexHandler : public IWordlistIndexSink {
public:
    // Offsets in the index settings block.
    static constexpr size_t kRunningWordBase = 0;
    static constexpr size_t kTextSettings = 4;
    static constexpr size_t kRelSettings = 3032;
    static constexpr size_t kRelSettingsSize = 180;
    static constexpr size_t kContextHorizons = 3212;
    static constexpr size_t kClusterSettings = 3244;
    static constexpr size_t kClusterSettingsSize = 40;
    static constexpr size_t kUnicodeWords = 3286;
    static constexpr size_t kBlockVersion = 3288;
    static constexpr size_t kMinTypeFreq = 3292;
    static constexpr size_t kLatestTextStart = 3296;
    static constexpr size_t kSpan = kRelSettings + 16;
    static constexpr size_t kMinJointFreq = kRelSettings + 20;
    static constexpr size_t kNumbersRemoved = kRelSettings + 3;
    static constexpr size_t kWorkingPercent = kClusterSettings + 8;
    static constexpr size_t kUseStoplist = kClusterSettings + 28;
    static constexpr size_t kMinClusterFreq = kClusterSettings + 32;
    // The most words of a phrase query.
    static constexpr int32_t kMaxPhraseWords = 1024;

    // aPai: the owning holder (its text settings and LCID); AMaelist: its index word
    // list; AStats: its statistics list (may be null: one is made on loading).
    TIndexHandler(TVelmorianholder* aPai, TVMWordList* AMaelist, TVMStatsList* AStats,
                  const std::u16string& aFilename, int32_t AnIndexMode);
    ~TIndexHandler() override;

    void SetFileNameOfIndex(const std::u16string& file_name);
    // Loads the index named at creation (Algorithms of the files); throws the
    // "Could not read" error of the file concerned when a present file is damaged.
    bool LoadedTheFiles();
    // Writes the index; throws "Could not save text index." on failure.
    void Save(const TMyStreamableStringlist& ANotes, const TGridHeaderList& AHeadings);
    // Notes, then Save with the type file's notes and headings.
    void ProcessAfterWordHandling(int32_t n_files, const TMyStreamableStringlist& NotesToAdd);
    bool ReadyToStartComputing();
    // Loaded (or started) in create or add mode: running words can be added.
    bool Filling() const { return fOk && fTokenFileStream && fIndexMode != kIndexRead; }
    void SetRunningWordsAtFileStart(int64_t n);
    // The bytes of the texts before the current one in the run: the word-list tree hands
    // byte positions over all of them, the index keeps them within the text.
    void SetBytesBeforeText(int64_t bytes) { fBytesBeforeText = bytes; }
    // The last token of the text just read carries the end-of-text mark alone.
    void MakeLastEntryEOT();

    // ---- IWordlistIndexSink ----
    // False when the word cannot be added (a position or count beyond the file's fields,
    // more types than 28 bits hold, a failed write): the index then refuses to save.
    bool HandleAWord(int32_t& valid_type_token_ratio_types, const void* w, bool unicode,
                     const void* tag, int32_t tag_len, uint16_t tagnumber_1Based, int32_t w_len,
                     int32_t defined_tag_chars, int32_t file_number, int64_t byte_position,
                     int32_t overall_running_word_count, int32_t text_running_word_count,
                     uint8_t Textfeature) override;
    void ConvertTokenTreeToUnicode() override;
    bool UpdatedMarkupSections(std::vector<int64_t>& list) override;

    void SetIndexHandlerUnicode(bool Value);
    bool IndexIsUnicode() const { return fUnicode; }
    void ReloadTypes();
    void SetGetAllTypes() { IndexSettings.Set<int32_t>(kMinTypeFreq, 1); }
    void ResetTheSettingsFromTextbuf();

    // ---- sizes ----
    int64_t GetTypes() const { return overall_index_types; }
    int64_t CurrentTokenIndexSize() const;
    TTokensFileRec IndexTokenRecFromN(int64_t n);

    // ---- queries ----
    int64_t WordNumberFromWord(const std::u16string& w);
    TTokenRecAndPlaceList ListOfAllContextsToAWord(const std::u16string& w);
    void AddListOfAllContextsTo(const std::u16string& w, TIndexJumpList& AList);
    // A phrase (words split at spaces): one jump per occurrence of the whole phrase.
    TIndexJumpList AllContextsOf(const std::u16string& w);
    int32_t AddVariantToExtras(const std::u16string& variant, bool variant_in_Unicode);
    int64_t AddHeadWordToExtras(const std::u16string& hw, bool hw_in_Unicode);
    const TIndexTypeRec* PointerFromWordType(uint32_t w);
    std::u16string WordFromWordType(uint32_t w);
    // Words of type numbers joined by spaces (0x0FFFFFFF gives "*"); valid is whether
    // every number had a word.
    std::u16string TypeRecArrayToString(const std::vector<uint32_t>& nr, bool& valid);
    std::u16string ProcessSelectionCaption(int32_t type) const;
    // The index settings as note lines: the minimum index frequency, then the cluster
    // settings when Clustering.
    std::vector<std::u16string> DetailsOfCurrentSettings(bool Clustering) const;
    // A UTF-16 text file (with a byte-order mark): the number of texts and their lengths
    // in words; when aWord is given, its byte positions text by text; when stats is 1,
    // the sentence lengths. Written atomically. False on failure.
    bool ExportData(const std::u16string& aFilename, int32_t stats, const std::u16string& aWord);

    // The relationships list of the index (list type 28), filled by ComputeMIAssociation.
    TRelationshipsList& RelationshipsList() { return *fRelationshipsList; }
    // Puts a list read from a file in place of the current one. REQUIRES: list given.
    void SetRelationshipsList(std::unique_ptr<TRelationshipsList> list) {
        fRelationshipsList = std::move(list);
    }

    // ---- relationships (mutual_info_processing.cpp) ----
    // The relationship walk over the starting words; each pair found goes to the event
    // (normally MIIndexCollocateInfoAddToMIList). True when the list has rows (sorted).
    bool ComputeMIAssociation(TOnIndexCollocatesIdentified AOnIndexCollocsIdentified);
    // Turns a pair of the walk into one entry (two when pairs are shown both ways).
    void MIIndexCollocateInfoAddToMIList(TIndexHandler* Sender, uint32_t base_word_number,
                                         int32_t base_freq,
                                         const TIndexCollocatesPairedRec& WordInfo);
    // The 180 bytes of relationship settings of the index settings.
    TRelationshipSettings RelationshipSettings() const;
    // ---- clusters (multi_word_unit_processing.cpp) ----
    // The cluster walk over the starting words: each cluster at the minimum frequency and
    // number of texts goes to fOnClusterAddToWordlist; then fOnClustersDoneFindPhrases.
    // False when the index cannot be walked, a walk failed or the cancel state stopped it.
    bool ComputeClusters();
    // The 40 bytes of cluster settings of the index settings.
    std::array<uint8_t, 40> ClusterSettings() const;
    TOnClusterAddToWordlist fOnClusterAddToWordlist;
    std::function<void(TIndexHandler* Sender)> fOnClustersDoneFindPhrases;
    int32_t most_frequent_cluster = 0;

    // ---- the moving window (moving_window.cpp) ----
    // Windows of aWindowSize running words in aPlannedRuns staggered runs, with the
    // type tree's grammar words left out. Empty (no runs) when the size or the runs are
    // 0 or less or the index cannot be walked. The caller owns the result.
    std::unique_ptr<TMovingWindow> ComputeMovingWindow(int32_t aWindowSize, int32_t aPlannedRuns);

    // Whether a word is in the holder's stop list (empty: no stop list).
    std::function<bool(std::u16string_view)> InStoplist;
    int32_t stoplist_MI_words_found = 0;
    // The index file the holder's relationships belong to (their file's parent).
    std::u16string IndexFilename;

    // ---- events (empty: nothing happens) ----
    // A type's record when its details are asked for.
    std::function<void(TIndexHandler& Sender, const TIndexTypeRec& type)> fOnTypeWordDetails;

    // ---- state ----
    const std::u16string& BaseFilename() const { return fFilename; }
    const std::string& TypeOrderFilename() const { return fTypeName; }
    const std::string& TokenOrderFilename() const { return fTokenName; }
    const std::string& StatsFilename() const { return fStatsName; }
    const std::string& MarkupSectionsFilename() const { return fMarkupName; }
    int64_t RunningWordBase() const { return fRunningWordBase; }
    TTypeFileStream* TypeFileStream() { return fTypeFileStream.get(); }
    TVMStatsList* Stats() const { return fStats; }
    // A statistics list the handler made itself on loading (taken by the holder).
    std::unique_ptr<TVMStatsList> TakeOwnStats();
    const std::vector<int64_t>& MarkupSectionStarts() const { return fMarkupSectionStarts; }

    TWordlistIndexSettingsRec IndexSettings;
    int32_t fIndexMode = kIndexCreate;
    bool fFilename_changed = false;
    bool fOk = false;
    bool ClustersComputed = false;
    bool RelationshipsComputed = false;
    int64_t run_ws_atFileStart = 0;
    int64_t overall_index_types = 0;
    int64_t this_files_index_entries = 0;
    int64_t TotalTokensInIndex = 0;
    int32_t DudSeeds = 0;
    int32_t fHapaxes = 0;
    int64_t stats_total_running_words = 2147483647;
    int32_t least_frequent_entry_showing = 2147483647;
    uint32_t HashNumber = 0;
    std::unordered_set<std::u16string> ItemsToProcess;
    int32_t process_selection = 0;
    std::unique_ptr<TTypeIndexTree> TypeIndexTree;
    std::unique_ptr<TTokenIndexTree> TokenIndexTree;

private:
    bool loadExisting();
    bool loadStatsAndMarkup(TVMStream* tokensAfterBlock);
    bool saveStatsAndMarkup();
    void readBlock(TTokenFileStream& tokens);
    void startWorkingTokens(TTokenFileStream* from);
    void buildSortedWords();
    void DoInOrderMI();
    bool DoInOrderClustering();
    TFirstFilterSettings FirstFilterSettings();
    // The type tree holds every type of a loaded index (read again when it does not).
    bool TypesReadyForWalking();
    std::u16string asIndexWord(const std::u16string& w, bool isUnicode) const;
    [[noreturn]] void failRead(const std::string& file);
    // A word that cannot be added ends the filling: the index is not saved half-made.
    bool failWord() {
        fOk = false;
        return false;
    }

    TVelmorianholder* fMae;
    TVMWordList* fMaeList;
    TVMStatsList* fStats;
    std::unique_ptr<TVMStatsList> fOwnStats;
    std::u16string fFilename;
    std::string fTypeName, fTokenName, fStatsName, fMarkupName;
    std::unique_ptr<TTypeFileStream> fTypeFileStream;
    std::unique_ptr<TTokenFileStream> fTokenFileStream;
    std::vector<int64_t> fMarkupSectionStarts;
    std::unique_ptr<TRelationshipsList> fRelationshipsList;
    TOnIndexCollocatesIdentified fOnIndexCollocatesIdentified;
    bool fUnicode = false;
    int64_t fRunningWordBase = 0;
    // Texts indexed before this session: a text's number in the index goes on from them.
    int32_t fTextNumberBase = 0;
    int64_t fBytesBeforeText = 0;
    int64_t fRunningWordsEnd = 0;
};
