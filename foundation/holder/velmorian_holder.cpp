// TVelmorianholder: life, registered lists, settings, tags and the small helpers. The
// results file is in holder_results_file.cpp and holder_settings_layouts.cpp.
#include "foundation/holder/velmorian_holder.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <stdexcept>

#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/holder/holder_list_kinds.h"
#include "foundation/holder/holder_texts.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "foundation/tool_link/velmor_minimal.h"
#include "platform/excel/excel_workbook.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

// Carries settings from the settings library into the holder's own copies, and from there to the
// tag handler and the registered lists. Loops over fVMBaseLists use plain pointers the holder does
// not own, so a list must stay alive for as long as it is registered. The busy and cancel flags
// are shared beyond one holder: constructing or destroying a holder changes them for all code that
// reads them. The version, list count, entropy basis and parent file name live in the extra block
// and are reached through forwarding methods.
std::function<void()> TVelmorianholder::OnRecheckSharedMenuItems;
std::function<void(const std::u16string&, const std::u16string&)> TVelmorianholder::OnOpenInEditor;

void TVMBaseListList::Add(TVMBaseLemmaMatchCapableList* list,
                          const TGetCentreOfMainFormEvent& centre) {
    // Null is dropped here, which lets the loops over the registered lists use every pointer
    // without a check.
    if (!list) return;
    list->OnGetCentreOfMainForm = centre;
    fLists.push_back(list);
}

TVMBaseLemmaMatchCapableList* TVMBaseListList::Get(int32_t i) const {
    return (i < 0 || i >= Count()) ? nullptr : fLists[static_cast<size_t>(i)];
}

// Comparison is exact, so names differing only in case are two entries. Items keep the order in
// which they were first added, and each call scans the whole list.
bool TVMUniqueStringList::Add(const std::u16string& s) {
    if (Contains(s)) return false;
    fItems.push_back(s);
    return true;
}

bool TVMUniqueStringList::Contains(const std::u16string& s) const {
    return std::find(fItems.begin(), fItems.end(), s) != fItems.end();
}

TVelmorianholder::TVelmorianholder(TGetCentreOfMainFormEvent AOnCentreOfMainForm,
                                   TOnMainListEntriesKnown AOnMainEntriesKnown,
                                   const TTextSettingsRec& ATextSettings,
                                   TTextTagHandler* ATextTagHandler,
                                   TTagsToTranslateList* ATranslateTagList)
    : TextTagHandler(ATextTagHandler),
      TextTranslateTagHandler(ATranslateTagList),
      fNotes(std::make_unique<TMyStreamableStringlist>()),
      VelmorianExtraStuff(std::make_unique<TVelmorianHolderExtraStuffHolder>()),
      fOnMainListEntriesKnown(std::move(AOnMainEntriesKnown)),
      fOnGetCentreOfMainForm(std::move(AOnCentreOfMainForm)) {
    // AStatsFilenameDataRec gives empty cells while this flag is set, so it must be cleared before
    // a grid can show file names.
    My_types_mini::global_busy = false;
    ReplaceTagsWithDescriptions = Holder_settings::GetReplaceTagsWithDescriptions();
    Holder_settings::GetGeneralPlotSettings(plot_settings);
    // Goes through the virtual method, so a tool holder's override is reached. The handler holds
    // this, so no copy of it may be called after the holder is gone.
    fOnDudFile = [this](const std::u16string& f) { AddDudComputeFile(f); };
    My_types_mini::global_cancel_state = 0;
    ftextsettings = ATextSettings;
    // Must follow the assignment above, because the locale is read from the copied record.
    SetLCID(static_cast<uint32_t>(ftextsettings.LocaleId()));
}

TVelmorianholder::~TVelmorianholder() {
    // From here on file-name cells come back empty instead of looking up entries of lists that may
    // be going away. The flag stays set when the destructor ends.
    My_types_mini::global_busy = true;
    Vm_log::AddToLog(Holder_texts::_VMClosingNotesAndLists);
}

// ======== virtual operations ========

int32_t TVelmorianholder::GetRelativeEntropyBasis() { return RelativeEntropyBasis(); }

TVelmorianListSet TVelmorianholder::GetModifiedLists() {
    TVelmorianListSet set;
    for (const auto* list : fVMBaseLists) {
        if (DoesListModifiedMatter(*list)) set.Include(list->ListType());
    }
    return set;
}

// A list that was only re-sorted matters unless the user turned that question off. The test is for
// equality, so any other non-zero state counts whatever the preference says.
bool TVelmorianholder::DoesListModifiedMatter(const TVMBaseDataClass& list) {
    const uint16_t state = list.ModifiedState();
    if (state == 0) return false;
    if (state == kModifiedResorted) return !Holder_settings::GetDontAskAfterSorting();
    return true;
}

void TVelmorianholder::AddDudComputeFile(const std::u16string& fname) {
    // The failure is reported on every call, while dud_compute_files keeps each name once.
    Velmor_error_dlgs::FailedToRead(this, fname);
    dud_compute_files.Add(fname);
}

void TVelmorianholder::ListsNoLongerModified(bool recordAsLastFile) {
    // With no file open the stored last file name is left alone, but the lists are still cleared
    // below.
    if (recordAsLastFile && !OpenedFilename.empty())
        Velbuf::SetLastMainToolFileName(OpenedFilename);
    for (auto* list : fVMBaseLists) list->ClearModified();
}

void TVelmorianholder::ResetAllGridHeadings() {
    for (auto* list : fVMBaseLists) ResetGridHeadings(*list, list->ListType());
}

void TVelmorianholder::ResetGridHeadings(TVMBaseLemmaMatchCapableList& list,
                                         TVelmorianList listType) {
    // A type whose unit registered no headings keeps the list's own.
    if (!Base_headings::HasBaseHeadings(listType)) return;
    // The new headings bring their own widths and visibility, so this replacement has to come
    // before the width and the default columns are applied.
    list.SetGridHeadings(Base_headings::CopyOfBaseHeadings(listType));
    TGridHeaderList& h = list.GridHeadings();
    const int32_t width = Holder_settings::GetBaseHeadingsWidth(My_types_mini::current_tool_var);
    // A width of 0 or less keeps the registered one, and the count check guards column 1 in a list
    // with fewer than two headings.
    if (width > 0 && h.Count() > 1) h.Get(1).width = width;
    SetDefaultColumnsVisible(list, listType);
}

void TVelmorianholder::SetDefaultColumnsVisible(TVMBaseLemmaMatchCapableList& list,
                                                TVelmorianList listType) {
    TGridHeaderList& h = list.GridHeadings();
    // With 30 headings columns 2 to 20 are set, with 8 columns 2 to 7, and with none the loop does
    // not run. Columns 0 and 1 are never touched.
    const int32_t last = std::min(20, h.Count() - 1);
    for (int32_t c = 2; c <= last; ++c) {
        // The setting is looked up by true_column, not by position, so it belongs to the column
        // itself.
        h.Get(c).visible = Holder_settings::GetDefaultColumnVisible(listType, h.Get(c).true_column);
    }
}

void TVelmorianholder::RegisterBaseLists() { fVMBaseLists.Clear(); }

void TVelmorianholder::CheckMenuItemsAfterLoadFromFile() {
    const uint8_t treatment = TextSettings_WordListTagTreatment();
    for (size_t i = 0; i < kWordListTagTreatmentMenuTags.size(); ++i) {
        // Treatment 2, for example, checks tag 198; a value of 4 or more matches nothing and
        // checks no item.
        if (treatment == i) TryToSetAMenuItemChecked(kWordListTagTreatmentMenuTags[i], true);
    }
    if (OnRecheckSharedMenuItems) OnRecheckSharedMenuItems();
}

bool TVelmorianholder::ComputedTimeline() { return false; }

void TVelmorianholder::CopyUnicodeSettingsFrom(TVelmorianholder& Another) {
    TVMEldestSister* mine = EldestSister();
    TVMEldestSister* theirs = Another.EldestSister();
    // The base EldestSister returns null, so both holders need an override that supplies one
    // before formats can be copied or holders merged.
    if (!mine || !theirs) {
        throw std::logic_error(std::string("work_derived: ") + Holder_texts::_VMBugElderSister);
    }
    mine->SetTextFormat(theirs->GetTextFormat());
}

TVMEldestSister* TVelmorianholder::EldestSister() { return nullptr; }

bool TVelmorianholder::MergeWith(TVelmorianholder& Another,
                                 const std::u16string& AnothersFilename) {
    // Runs first because it can throw; the notes are then still as they were before the merge.
    CopyUnicodeSettingsFrom(Another);
    char when[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &tm);
    noteLine(U16(Vm_format::Format(Holder_texts::_VMMergedWith, AnothersFilename)) + u" " +
             U16(when));
    for (const auto& line : Another.MainNotes().Items()) fNotes->Add(line.text);
    return true;
}

bool TVelmorianholder::AddToZipFile(const std::u16string&, const std::u16string&) { return false; }

void TVelmorianholder::UpdateSearchReplaceFilenames(const std::u16string&, const std::u16string&) {}

void TVelmorianholder::UpdateSettingsFromTextbuf(int32_t aTag) {
    Velmor_minimal::SetUpLoggingFromSettings();
    Holder_settings::GetGeneralPlotSettings(plot_settings);
    TTextSettingsRec ts;
    Velbuf::GetTextSettings(ts);
    // Goes through SetTextSettings so that the text limit is corrected. This does not pass the
    // locale on to the registered lists; SetTextSettings_Language does that.
    SetTextSettings(ts);
    if (aTag == kSettingsChangedTag && TextTagHandler) {
        TextTagHandler->RefreshFromSettings(TextTranslateTagHandler);
    }
}

void TVelmorianholder::UpdateSettingsFromTextbuf(int32_t aTag, TVMBaseLemmaMatchCapableList* aList,
                                                 TVelmorianList aListType) {
    // This is a virtual call, so a tool holder's override of the one-argument form runs here as
    // well.
    UpdateSettingsFromTextbuf(aTag);
    if (aTag == kSettingsChangedTag && aList) SetDefaultColumnsVisible(*aList, aListType);
}

void TVelmorianholder::WriteSettingsToLog(bool, const std::u16string&) {}

// ======== extra block ========

int32_t TVelmorianholder::VelmorianHolderVersionNumber() const {
    return VelmorianExtraStuff->VelmorianHolderVersionNumber();
}
void TVelmorianholder::SetVelmorianHolderVersionNumber(int32_t v) {
    VelmorianExtraStuff->SetVelmorianHolderVersionNumber(v);
}
int32_t TVelmorianholder::VelmorianHolderMainListCount() const {
    return VelmorianExtraStuff->VelmorianHolderMainListCount();
}
void TVelmorianholder::SetVelmorianHolderMainListCount(int32_t n) {
    VelmorianExtraStuff->SetVelmorianHolderMainListCount(n);
}
int32_t TVelmorianholder::RelativeEntropyBasis() const {
    return VelmorianExtraStuff->RelativeEntropyBasis();
}
void TVelmorianholder::SetRelativeEntropyBasis(int32_t v) {
    VelmorianExtraStuff->SetRelativeEntropyBasis(v);
}
void TVelmorianholder::SaveAParentFilenameInExtraStuff(const std::u16string& name) {
    VelmorianExtraStuff->SaveAParentFilenameInExtraStuff(name);
}
const std::u16string& TVelmorianholder::ExtraStuffParentFilename() const {
    return VelmorianExtraStuff->ExtraStuffParentFilename();
}

// ======== header ========

bool TVelmorianholder::TryToGetClientHeightOrWidth(int32_t aScreenMax, bool is_height,
                                                   int32_t& value,
                                                   int32_t screenPixelsPerInch) const {
    if (CheckHeight() <= 0 || CheckWidth() <= 0) return false;
    int64_t v = is_height ? CheckHeight() : CheckWidth();
    const int32_t storedPpi = -CheckDPI();  // stored negated
    // The product is formed in 64 bits, so it cannot overflow. A stored -120 with height 900 on a
    // 96 ppi screen gives 900 * 96 / 120 = 720. If either density is not positive, the stored size
    // is used unscaled.
    if (storedPpi > 0 && screenPixelsPerInch > 0) v = v * screenPixelsPerInch / storedPpi;
    // The division comes first and drops the remainder: a screen of 1080 or 1082 gives 270 * 3 =
    // 810, so a height of 720 passes and 900 is cut to 810.
    const int64_t cap = static_cast<int64_t>(aScreenMax / 4) * 3;
    value = static_cast<int32_t>(std::min(v, cap));
    return true;
}

// ======== text settings ========

void TVelmorianholder::SetTextSettings(const TTextSettingsRec& src) {
    ftextsettings = src;
    // A limit of 0 or less thus stands for practically no limit, and code that compares against it
    // needs no special case for zero.
    if (ftextsettings.TextLimit() <= 0) ftextsettings.SetTextLimit(INT32_MAX);
}

void TVelmorianholder::SetTextSettings_Language(const TTextSettingsRec& src) {
    // Relies on the language part lying at the very start of the record; the bytes after it keep
    // this holder's own values.
    std::copy_n(src.bytes.begin(), TTextSettingsRec::kLanguagePartSize,
                ftextsettings.bytes.begin());
    SetVMBaseListsLCIDToTextSettingsLCID();
}

// Reads the locale from ftextsettings, so the record must be updated first. The holder and its
// lists are set together to keep them on the same locale.
void TVelmorianholder::SetVMBaseListsLCIDToTextSettingsLCID() {
    const int32_t lcid = ftextsettings.LocaleId();
    SetLCID(static_cast<uint32_t>(lcid));
    for (auto* list : fVMBaseLists) list->SetLCID(lcid);
}

uint8_t TVelmorianholder::TextSettings_TagDisplay() const { return ftextsettings.TagDisplay(); }
void TVelmorianholder::SetTextSettingsTagDisplay(uint8_t how) { ftextsettings.SetTagDisplay(how); }
uint8_t TVelmorianholder::TextSettings_QuindleTagHandling() const {
    return ftextsettings.QuindleTagHandling();
}
uint8_t TVelmorianholder::TextSettings_WordListTagTreatment() const {
    return ftextsettings.WordListTagTreatment();
}

void TVelmorianholder::UpdateVMShell(int32_t) {
    Holder_settings::SetToolAlteredSettings(My_types_mini::current_tool_var);
}

bool TVelmorianholder::SetProgressShowProc(TShowProgressNOutOfandMessageProc proc) {
    ShowProgressNOutOfandMessageProc = std::move(proc);
    return true;
}

// ======== lemma, match, stop and relation lists ========

bool TVelmorianholder::Using_List(int32_t option) const {
    const uint8_t tool = My_types_mini::current_tool_var;
    // A list that is switched on but names no file counts as not in use. The answer is for the
    // current tool and can change when that does.
    return Lem_match_stop_lists::ListInUse(tool, option) &&
           !Lem_match_stop_lists::ListFilename(tool, option).empty();
}

bool TVelmorianholder::IsLMSRListNeeded(int32_t option) {
    if (!Using_List(option)) return false;
    // This loads the list into fLemMatchStop as well as answering, so it costs more than a plain
    // query; a load that yields nothing gives false.
    return Lem_match_stop_lists::LoadLemMatchStopListWithSettings(
               fLemMatchStop, option, My_types_mini::current_tool_var) > 0;
}

// Stores the four answers that LMSRListNeeded later returns without loading again. Until this has
// run they are all false, and after a change of tool or list settings they are out of date.
void TVelmorianholder::CheckWhetherLMSRListNeeded() {
    for (int32_t k = 0; k < kLMSRListKinds; ++k)
        fLMSRNeeded[static_cast<size_t>(k)] = IsLMSRListNeeded(k);
}

bool TVelmorianholder::LMSRListNeeded(int32_t option) const {
    // The range test stands before the array access, so an unknown option gives false.
    return option >= 0 && option < kLMSRListKinds && fLMSRNeeded[static_cast<size_t>(option)];
}

bool TVelmorianholder::InStoplist(const std::u16string& str) const {
    return fLemMatchStop.InStoplist(str);
}

// ======== small operations ========

bool TVelmorianholder::ToolParsesSourceText(uint8_t tool) {
    return tool == 0 || tool == 1 || tool == 3 || tool == 4;
}

void TVelmorianholder::HandleScriptProgress(int32_t n, int32_t out_of) {
    // Stored before the command is posted, so the numbers are in place by the time it is handled.
    Holder_settings::SetScriptProgress(n, out_of);
    Velmor_minimal::PostCommandToSelf(kScriptProgressCommand);
}

void TVelmorianholder::StartProcessUsingTextTagHandler() {
    if (TextTagHandler) TextTagHandler->ClearBeforeMulti_fileProcessing();
}

void TVelmorianholder::ReCheckTags() {
    Velmor_minimal::SetUpLoggingFromSettings();
    ReplaceTagsWithDescriptions = Holder_settings::GetReplaceTagsWithDescriptions();
    // Without both handlers only the logging and the tag preference are refreshed.
    if (TextTagHandler && TextTranslateTagHandler) {
        TextTagHandler->RefreshFromSettings(TextTranslateTagHandler);
    }
}

void TVelmorianholder::UpdateAllFileHandledInfo(bool first_file) {
    using F = T1ChosenFileAlteredFields;
    TMultipleFilesHandledRec& r = AllFilesHandledInfo;
    // Without this reset the counts would add to those of the previous run. The current file is
    // still counted afterwards, so the first call leaves its own figures in the record.
    if (first_file) r = TMultipleFilesHandledRec{};
    // The tests are independent, so one file can raise several counts: an HTML file taken from a
    // zip adds to both html and zipped.
    if (filechanges.bytes[F::kCopiedToTemp]) ++r.copied;
    if (filechanges.bytes[F::kIsHtml]) ++r.html;
    if (filechanges.bytes[F::kIsZipEntry]) ++r.zipped;
    if (filechanges.bytes[F::kConverted]) ++r.converted;
    const uint8_t format = filechanges.bytes[F::kFileFormat];
    // Formats 0 to 8 have a slot; a byte of 9 or more is left out of per_format, but the
    // comparison below still applies to it.
    if (format < TMultipleFilesHandledRec::kFormats) ++r.per_format[format];
    if (filechanges.bytes[F::kDetectedFormat] != format) ++r.changed_format;
}

void TVelmorianholder::TryToSetAMenuItemChecked(int32_t n, bool Value) {
    // Tags outside the range, such as -1 or 225, are ignored without notice to the caller.
    if (n >= 0 && n <= 224) Velbuf::SetMenuItemChecked(n, Value);
}
