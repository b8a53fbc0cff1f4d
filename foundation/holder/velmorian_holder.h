// TVelmorianholder: the results of one tool window. It holds the lists the tool
// holder registers (not owned: the tool holder owns them), the notes of the
// computation, a copy of the text settings, the tag handlers of the window (not
// owned), the source files that failed, the extra block, and the 57-byte check
// header of the file last read or written. It writes and reads the results file of
// its tool: header, extra block, then the tool holder's own part (SaveToStream and
// ReadWholeFromStream overrides, which call the base first).
// Results file, notes stream and settings blocks: docs/formats/results-file.md.
//
// A tool holder (the word-list holder, the key-words holder):
//   - owns its lists and registers them in RegisterBaseLists (fVMBaseLists.Add with
//     the centre-of-form event), after the base's step;
//   - sets MainFile.list_type to the type of its main list;
//   - SaveToStream: sets the main-list count (SetVelmorianHolderMainListCount), calls
//     the base, then writes its part with KWSettingsSaved, SavedColours, SavedNotes,
//     SavedTextSettings and its lists' streams, as its layout says;
//   - ReadWholeFromStream: calls the base, then reads its part with KWSettingsRead,
//     ReadColours, ReadNotes, ReadTextSettings and its lists' streams; once the whole
//     file was read it calls MainListEntriesRead (never for a file it refuses).
// The exports, notes and batch saving are in holder_exports.cpp, holder_notes.cpp
// and holder_batch.cpp. User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/chosen_texts/chosen_files.h"
#include "foundation/holder/holder_extra_stuff.h"
#include "foundation/holder/holder_settings.h"
#include "foundation/lists/lem_match_stop_lists.h"
#include "foundation/lists/list_sisters.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/streamable_stringlist.h"
#include "platform/settings/prominor_settings.h"
#include "platform/settings/settings_records.h"

class TExcelWorkbook;
class TRtfWriter;
class TTextTagHandler;
class TTagsToTranslateList;
class TVMFileDetails;
class TVMStatsList;
class TVMStream;

// Three states: not known yet, false, true.
enum TtriBool : uint8_t { tri_unknown = 0, tri_false = 1, tri_true = 2 };

using TMessageStringEvent = std::function<void(const std::u16string&)>;
using TOnMainListEntriesKnown = std::function<void(int32_t entries)>;
using TGetCentreOfMainFormEvent = std::function<TPoint32()>;
using TShowProgressNOutOfandMessageProc =
    std::function<void(int32_t n, int32_t outOf, const std::u16string& message)>;

constexpr TVelmorianList kListTypePlainText = 22;

// The record naming a window's main file: its name, the count of batch entries (0 for
// a single results file) and its list type (22 a plain text, 25 none).
struct TVM_MainFile_rec {
    std::u16string file_name;
    int32_t entry_count = 0;
    TVelmorianList list_type = kListTypeNone;
};

// Counts of the source files a computation handled.
struct TMultipleFilesHandledRec {
    static constexpr int32_t kFormats = 9;
    std::array<int32_t, kFormats> per_format{};  // by text format 0 to 8
    int32_t converted = 0;
    int32_t copied = 0;
    int32_t html = 0;
    int32_t zipped = 0;
    int32_t changed_format = 0;
    bool operator==(const TMultipleFilesHandledRec&) const = default;
};

// A set of list types 0 to 47 (three 16-bit words).
struct TVelmorianListSet {
    std::array<uint16_t, 3> words{};
    bool Has(TVelmorianList t) const { return t < 48 && (words[t / 16] >> (t % 16)) & 1u; }
    void Include(TVelmorianList t) {
        if (t < 48) words[t / 16] = static_cast<uint16_t>(words[t / 16] | (1u << (t % 16)));
    }
    bool Empty() const { return words == std::array<uint16_t, 3>{}; }
    bool operator==(const TVelmorianListSet&) const = default;
};

// The registered lists of a holder (not owned). An index outside gives null.
class TVMBaseListList {
public:
    // Sets the list's centre-of-form event and appends it.
    void Add(TVMBaseLemmaMatchCapableList* list, const TGetCentreOfMainFormEvent& centre);
    TVMBaseLemmaMatchCapableList* Get(int32_t i) const;
    int32_t Count() const { return static_cast<int32_t>(fLists.size()); }
    void Clear() { fLists.clear(); }
    auto begin() const { return fLists.begin(); }
    auto end() const { return fLists.end(); }

private:
    std::vector<TVMBaseLemmaMatchCapableList*> fLists;
};

// A string list that ignores duplicates.
class TVMUniqueStringList {
public:
    // False when the text is there already.
    bool Add(const std::u16string& s);
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    const std::u16string& Strings(int32_t i) const { return fItems.at(static_cast<size_t>(i)); }
    bool Contains(const std::u16string& s) const;
    void Clear() { fItems.clear(); }
    const std::vector<std::u16string>& Items() const { return fItems; }

private:
    std::vector<std::u16string> fItems;
};

// What ReadWholeFromFile gives: the success in the low byte, HasAllDataFields next.
struct TReadWholeResult {
    bool read_ok = false;
    bool has_all_data_fields = false;
    uint16_t Packed() const {
        return static_cast<uint16_t>((read_ok ? 1 : 0) | (has_all_data_fields ? 0x100 : 0));
    }
};

class TVelmorianholder : public TVMBaseHolder {
public:
    // The text settings are copied whole; the tag handlers are kept, not owned (either
    // may be null).
    TVelmorianholder(TGetCentreOfMainFormEvent AOnCentreOfMainForm,
                     TOnMainListEntriesKnown AOnMainEntriesKnown,
                     const TTextSettingsRec& ATextSettings, TTextTagHandler* ATextTagHandler,
                     TTagsToTranslateList* ATranslateTagList);
    ~TVelmorianholder() override;

    // ======== virtual operations, in slot order (after CurrentContextSpans) ========
    // The stored relative-entropy basis.
    int32_t GetRelativeEntropyBasis() override;
    // Base: the language, font and word settings of the text settings, then the
    // stop-list notes.
    virtual void AddTextSettingsNotes();
    // Base: per registered list that removed stop-list words, its types and tokens.
    virtual void AddStopListNotes();
    // Base: the types of the registered lists whose modification matters.
    virtual TVelmorianListSet GetModifiedLists();
    // Base: reports FailedToRead for the file and adds it to dud_compute_files.
    virtual void AddDudComputeFile(const std::u16string& fname);
    // Base: with `recordAsLastFile` and a file open, it becomes the tool's last main
    // file in the settings; every registered list's modified state is cleared.
    virtual void ListsNoLongerModified(bool recordAsLastFile);
    // Base: ResetGridHeadings on every registered list.
    virtual void ResetAllGridHeadings();
    // Base: empties fVMBaseLists.
    virtual void RegisterBaseLists();
    // Base: checks the menu item of the text settings' word-list tag treatment, then
    // runs OnRecheckSharedMenuItems.
    virtual void CheckMenuItemsAfterLoadFromFile();
    virtual bool ComputedTimeline();  // base: false
    // Base: this holder's eldest sister takes the other's text format. Throws
    // std::logic_error when either holder has no eldest sister.
    virtual void CopyUnicodeSettingsFrom(TVelmorianholder& Another);
    // Base: for a non-empty name saves and closes the workbook (FailedToSave once on
    // failure, then false); an empty name drops it.
    virtual bool DoCloseAnExcelfile(const std::u16string& aFilename,
                                    const std::u16string& aprocedure_signal);
    // Base: starts a workbook with one sheet for aList and defines the list's formats.
    virtual void DoStartAnExcelFile(int32_t disambiguator, TVMBaseLemmaMatchCapableList* aList);
    virtual TVMEldestSister* EldestSister();  // base: null
    // Base: CopyUnicodeSettingsFrom, a merged-with note, the other's notes; true.
    virtual bool MergeWith(TVelmorianholder& Another, const std::u16string& AnothersFilename);
    // Base: takes the main list type from the header and reads the extra block when the
    // header's mark says it follows. False (holder unchanged) on a bad block.
    virtual bool ReadWholeFromStream(TVMStream& Stream);
    // Base: rewrites the header at position 0 with its mark, then the extra block.
    virtual bool SaveToStream(TVMStream& Stream);
    // Base: the header, its tool check, then ReadWholeFromStream. On failure
    // OpenedFilename is cleared and the holder's base part is left as it was.
    virtual TReadWholeResult ReadWholeFromFile(const std::u16string& fname, uint8_t as_tool);
    virtual bool SaveListAsExcel(TVMBaseLemmaMatchCapableList* aList, const std::u16string& fname);
    virtual bool SaveListAsRTF(TVMBaseLemmaMatchCapableList* aList, const std::u16string& fname,
                               TRtfWriter& RTFEdit);
    virtual bool SaveListAsTXT(TVMBaseLemmaMatchCapableList* aList, const std::u16string& fname);
    // The plain-text export's lines of a list (tab-separated cells, each line ending with
    // the row's mark field and CR LF); empty when no row is exported.
    std::u16string PlainTextOfList(TVMBaseLemmaMatchCapableList& aList);
    virtual bool SaveListAsXML(TVMBaseLemmaMatchCapableList* aList, const std::u16string& fname);
    // Base: writes the header and SaveToStream into a file beside the target that
    // replaces it only when complete. False when the file cannot be made or the
    // stream fails; other exceptions pass to the caller.
    virtual bool SaveToFile(const std::u16string& fname, int32_t cheight, int32_t cwidth,
                            int32_t pixels);
    virtual bool AddToZipFile(const std::u16string& AZip, const std::u16string& fname);  // false
    virtual void UpdateSearchReplaceFilenames(const std::u16string& original,
                                              const std::u16string& replacement);  // nothing
    // Base: logging, plot settings and text settings from the settings library; for
    // tag 233 the tag handler refreshes its lists.
    virtual void UpdateSettingsFromTextbuf(int32_t aTag);
    // Base: the former; for tag 233 the default visible columns of aList.
    virtual void UpdateSettingsFromTextbuf(int32_t aTag, TVMBaseLemmaMatchCapableList* aList,
                                           TVelmorianList aListType);
    virtual void WriteSettingsToLog(bool AResult, const std::u16string& aProcedure);  // nothing

    // ======== results file ========
    // Fills the header (current tool's signature, -pixels, height, width, the main list
    // type's name) and writes its 57 bytes; marks the text settings saved, sets
    // SourceTextFilename to "none" and raises the version to at least 19.
    bool StartSaveToFile(TVMStream& s, const std::u16string& fname, int32_t cheight, int32_t cwidth,
                         int32_t pixels);
    // Reads 57 header bytes; true when the signature is the current tool's.
    bool StartReadFromStream(TVMStream& s);
    // Why the last read or save failed ("" after a success).
    const std::string& LastError() const { return fLastError; }

    // Blocks of a tool holder's part. Savers throw EStreamError on a failed write;
    // readers return false (and change nothing) on a short or damaged block.
    void SavedTextSettings(TVMStream& Stream);
    bool ReadTextSettings(TVMStream& Stream);
    bool SavedColours(TVMStream& Stream);
    bool ReadColours(TVMStream& Stream);
    bool KWSettingsSaved(TVMStream& Stream, const TVM_prominor_settings_type32& ASett);
    // Converts older layouts by the holder version; ASett is filled only on success.
    bool KWSettingsRead(TVMStream& Stream, TVM_prominor_settings_type32& ASett);
    bool SavedNotes(TVMStream& Stream);
    bool ReadNotes(TVMStream& Stream);

    // ======== header ========
    const TCheckSignature& Check() const { return fCheck; }
    TCheckSignature& Check() { return fCheck; }
    void SetCheck(const TCheckSignature& c) { fCheck = c; }
    int32_t CheckDPI() const { return fCheck.rec.field1; }
    int32_t CheckHeight() const { return fCheck.rec.field2; }
    int32_t CheckWidth() const { return fCheck.rec.field3; }
    // The stored height or width scaled from the stored pixels per inch to
    // screenPixelsPerInch, at most aScreenMax div 4 * 3; false when the header's height
    // or width is not positive.
    bool TryToGetClientHeightOrWidth(int32_t aScreenMax, bool is_height, int32_t& value,
                                     int32_t screenPixelsPerInch = 96) const;

    // ======== extra block ========
    TVelmorianHolderExtraStuffHolder& ExtraStuff() { return *VelmorianExtraStuff; }
    int32_t VelmorianHolderVersionNumber() const;
    void SetVelmorianHolderVersionNumber(int32_t v);  // keeps the larger
    int32_t VelmorianHolderMainListCount() const;
    void SetVelmorianHolderMainListCount(int32_t n);
    int32_t RelativeEntropyBasis() const;
    void SetRelativeEntropyBasis(int32_t v);
    void SaveAParentFilenameInExtraStuff(const std::u16string& name);
    const std::u16string& ExtraStuffParentFilename() const;
    std::array<uint8_t, 192>& VestigialSpare() { return vestigial_spare; }

    // ======== lists and settings ========
    TVMBaseListList& VMBaseLists() { return fVMBaseLists; }
    TVelmorianListSet ModifiedLists() { return GetModifiedLists(); }
    static bool DoesListModifiedMatter(const TVMBaseDataClass& list);
    // Replaces the list's headings by the base headings of its type (Base_headings),
    // then the default visible columns.
    void ResetGridHeadings(TVMBaseLemmaMatchCapableList& list, TVelmorianList listType);
    // Columns 2 to min(20, count - 1) visible as the default-column settings say.
    static void SetDefaultColumnsVisible(TVMBaseLemmaMatchCapableList& list,
                                         TVelmorianList listType);
    void SetVMBaseFilenames(TVMBaseLemmaMatchCapableList* list) { fVMBaseFilenames = list; }
    TVMBaseLemmaMatchCapableList* VMBaseFilenames() const { return fVMBaseFilenames; }

    const TTextSettingsRec& TextSettings() const { return ftextsettings; }
    // Copies the record; a text limit of 0 or less becomes the largest int32.
    void SetTextSettings(const TTextSettingsRec& src);
    // Copies only the language part and sets every registered list's locale from it.
    void SetTextSettings_Language(const TTextSettingsRec& src);
    void SetVMBaseListsLCIDToTextSettingsLCID();
    uint8_t TextSettings_TagDisplay() const;
    void SetTextSettingsTagDisplay(uint8_t how);
    uint8_t TextSettings_QuindleTagHandling() const;
    uint8_t TextSettings_WordListTagTreatment() const;
    void UpdateVMShell(int32_t aTag);

    TMyStreamableStringlist& MainNotes() { return *fNotes; }
    const TMyStreamableStringlist& MainNotes() const { return *fNotes; }
    TMessageStringEvent& OnDudFile() { return fOnDudFile; }
    bool SetProgressShowProc(TShowProgressNOutOfandMessageProc proc);
    void SetOnMainListEntriesKnown(TOnMainListEntriesKnown e) { fOnMainListEntriesKnown = e; }
    void SetOnGetCentreOfMainForm(TGetCentreOfMainFormEvent e) { fOnGetCentreOfMainForm = e; }
    const TGetCentreOfMainFormEvent& OnGetCentreOfMainForm() const {
        return fOnGetCentreOfMainForm;
    }

    TtriBool AtLeastOneTextFileInPlace() const { return fAtLeastOneTextFileInPlace; }
    void SetAtLeastOneTextFileInPlace(TtriBool v) { fAtLeastOneTextFileInPlace = v; }
    int32_t ZipsAdded() const { return fzips_added; }
    int32_t TotalFilesToProcess() const { return fTotalFilesToProcess; }
    void SetTotalFilesToProcess(int32_t n) { fTotalFilesToProcess = n; }

    // The lemma, match, stop and relation lists (0 to 3): in use for the current tool
    // by the settings and naming a file.
    bool Using_List(int32_t option) const;
    // In use and, once loaded, not empty.
    bool IsLMSRListNeeded(int32_t option);
    void CheckWhetherLMSRListNeeded();
    bool LMSRListNeeded(int32_t option) const;
    bool InStoplist(const std::u16string& str) const;
    TLemMatchStopRelHolder& LemMatchStopLists() { return fLemMatchStop; }

    // Upper-cases the zero-terminated word at p in place for the holder's locale (UTF-16
    // when in_UNicode, else 8-bit in the locale's code page) and returns its length. A
    // character whose upper case would change the word's length is left as it is.
    int32_t Capitalised(void* p, bool in_UNicode) const;
    static bool ToolParsesSourceText(uint8_t tool);
    void HandleScriptProgress(int32_t n, int32_t out_of);
    void StartProcessUsingTextTagHandler();
    void ClearMainFile() { MainFile = TVM_MainFile_rec{}; }
    // Refreshes logging, the tag preferences and, when both tag handlers exist, their
    // markers and lists from the settings.
    void ReCheckTags();
    // Counts the current file (filechanges) in AllFilesHandledInfo; zeroes it first when
    // first_file.
    void UpdateAllFileHandledInfo(bool first_file);
    // Each name that is a zip archive adds its number of files minus 1 to
    // TotalFilesToProcess.
    void CheckAllFnamesForZippedEntries(const std::vector<std::u16string>& fnames);
    void CheckAllFnamesForZippedEntries(TVMFileDetails& fnames);
    // Passes menu tags 0 to 224 to the settings library.
    static void TryToSetAMenuItemChecked(int32_t n, bool Value);
    // The file-name column of a statistics list: grid row 0 the heading, column 0 the
    // list's own; other rows the text's full name (segment 0), its date (segment 1) and
    // whether the file is on disk. Empty while the lists are being filled.
    TGrid_data_rec AStatsFilenameDataRec(TVMStatsList& aList, int32_t TheCol, int32_t TheRow);

    // ======== exports (holder_exports.cpp) ========
    bool StartAndDefineHeaderExcelFile(TVMBaseLemmaMatchCapableList* aList);
    bool StartAndDefineHeaderExcelFile(TVMBaseLemmaMatchCapableList* aList,
                                       const std::u16string& added_header_str);
    // The workbook being built, or null.
    TExcelWorkbook* ExcelBook() const { return fExcel.get(); }
    // The first three lines of the workbook title (for tests and the batch summary).
    std::u16string ExcelTitle(TVMBaseLemmaMatchCapableList* aList) const;
    // base_fname + "__" + the list type's name in capitals + ".txt", added to series;
    // the list (or, for null, the notes) is saved there. The lines describing it.
    TVMStringList ExportedDetailsOfAList(const std::u16string& base_fname,
                                         std::vector<std::u16string>& series, TVelmorianList lt,
                                         TVMBaseLemmaMatchCapableList* aList);
    // "" unless the user confirms the export.
    std::u16string SetupPlainTextExportFilename();
    std::u16string FileInfoFilename() const;
    // Writes the file-information file and hands it to OnOpenInEditor; false when it
    // cannot be written.
    bool CopyFilenamesInfoToNotepad(const TVMStringList& TextFiles);

    // ======== notes (holder_notes.cpp) ========
    void AddATimingNote(TVelmorianList list);
    // The time text of a timing note ("" when none is due).
    static std::u16string TimingText(int64_t milliseconds);
    void AddNoteDetails(const TVMStringList& Details, int32_t tabs);
    void AddOneDuringMainComputationNote(const std::u16string& aMessage);
    void AddOneLaterNote(const std::u16string& aMessage, const std::u16string& AProcedureName);
    void StartStandardNotes(int32_t aBatchNumber, TVelmorianList aListType,
                            const std::u16string& aProcedure, const std::u16string& aMessage);
    std::u16string SelectingOrCuttingTextFiles() const;
    int32_t TotalVMFormats() const;
    std::u16string TotalVMFormatStrs() const;
    void WarnAboutMixedFormats();
    bool WarnTooManyFilesInZipfile(int32_t n);

    // ======== batch (holder_batch.cpp) ========
    // Saves the holder as the result of source file n of out_of into the batch folder.
    bool BatchSaveToTempDir(const std::u16string& OriginalSourceFilename, int32_t n, int32_t out_of,
                            double aFileDate);
    // Zips the batch folder's files ending in TheseDataFileExts (docs/formats/
    // results-file.md, "Batch folders and zips"). False when the user declines to
    // replace an existing archive or an archive cannot be written; the files then stay.
    bool BatchZipFromTempDir(const std::u16string& TheseDataFileExts,
                             const std::u16string& SuggestedShortZipname, int32_t NumberofFiles);

    // ======== public state ========
    std::u16string OpenedFilename;
    std::u16string SuggestedFilename;
    TMultipleFilesHandledRec AllFilesHandledInfo;
    T1ChosenFileAlteredFields filechanges;
    TGeneralPlotSettings plot_settings;
    TTextTagHandler* TextTagHandler;  // not owned
    TVMUniqueStringList dud_source_Files;
    TVMUniqueStringList dud_compute_files;
    bool ReplaceTagsWithDescriptions = false;
    bool HasAllDataFields = false;
    std::u16string OneBatchFname;
    TVM_MainFile_rec MainFile;
    std::u16string error_filename;
    std::u16string SourceTextFilename;
    std::u16string ResultsToExcelFilename;
    bool NewTabsheetMade = false;
    TTagsToTranslateList* TextTranslateTagHandler;  // not owned
    TShowProgressNOutOfandMessageProc ShowProgressNOutOfandMessageProc;

    // The shell's recheck of its shared menu items after a load.
    static std::function<void()> OnRecheckSharedMenuItems;
    // Opens a written text file in the editor (file, folder); the shell sets it.
    static std::function<void(const std::u16string&, const std::u16string&)> OnOpenInEditor;
    // The menu tags of the four word-list tag treatments.
    static constexpr std::array<int32_t, 4> kWordListTagTreatmentMenuTags{196, 197, 198, 199};
    static constexpr int32_t kSettingsChangedTag = 233;
    static constexpr int32_t kScriptProgressCommand = 5640;

protected:
    // Tells OnMainListEntriesKnown the main-list count of the file just read (when it
    // is above 0). A tool holder calls it once its whole part was read.
    void MainListEntriesRead();
    // The parts of the holder a failed read leaves as they were.
    struct TBaseState;
    TBaseState SaveBaseState() const;
    void RestoreBaseState(const TBaseState& s);
    void setFileError(const std::string& why) { fLastError = why; }

private:
    bool exportListAsPlainText(TVMBaseLemmaMatchCapableList* aList, const std::string& path);
    void noteLine(const std::u16string& s) { fNotes->Add(s); }
    void addFormatNotes();
    void addTagNotes();
    void addListNotes();
    bool zipSections(const std::u16string& ext, const std::vector<std::string>& archives);
    bool zipRootFolder(const std::u16string& ext, const std::string& archive, int32_t n);

    TCheckSignature fCheck;
    std::array<uint8_t, 192> vestigial_spare{};
    TtriBool fAtLeastOneTextFileInPlace = tri_unknown;
    TVMBaseLemmaMatchCapableList* fVMBaseFilenames = nullptr;
    int32_t fzips_added = 0;
    int32_t fTotalFilesToProcess = 0;
    TTextSettingsRec ftextsettings;
    std::unique_ptr<TMyStreamableStringlist> fNotes;
    std::unique_ptr<TVelmorianHolderExtraStuffHolder> VelmorianExtraStuff;
    TMessageStringEvent fOnDudFile;
    TVMBaseListList fVMBaseLists;
    TOnMainListEntriesKnown fOnMainListEntriesKnown;
    TGetCentreOfMainFormEvent fOnGetCentreOfMainForm;
    TLemMatchStopRelHolder fLemMatchStop;
    std::array<bool, kLMSRListKinds> fLMSRNeeded{};
    std::unique_ptr<TExcelWorkbook> fExcel;
    std::string fExcelTemp;  // where the workbook is written before it is put in place
    std::string fLastError;
};

struct TVelmorianholder::TBaseState {
    TCheckSignature check;
    TVelmorianHolderExtraStuff extra;
    TVM_MainFile_rec mainFile;
    bool hasAllDataFields = false;
    std::vector<std::u16string> dudSources;
    TTextSettingsRec textSettings;
    std::array<uint8_t, 192> colours{};
    TMyStreamableStringlist notes;
};
