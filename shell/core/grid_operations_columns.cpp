// Computed columns, column totals, lemmas, reducing, file names and the join buttons of
// the grid operations.
#include <chrono>
#include <ctime>
#include <filesystem>

#include "foundation/holder/velmorian_holder.h"
#include "foundation/lists/lemma_match_capable_list.h"
#include "platform/list_framework/vm_base_data_class.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/runtime/window_ports.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "shell/core/grid_operation_texts.h"
#include "shell/core/grid_operations.h"
#include "shell/core/menu_tag_sets.h"

namespace Grid_operations {

namespace {
constexpr int32_t kComputingColumnState = 15;
constexpr int32_t kJoinRowsTag = 19;

// Local time by the system's time zone, in a fixed form of 19 characters for a four-digit year,
// which fits the 32-byte buffer with its closing zero.
std::u16string nowText() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return U16(buf);
}

// A copy of the last heading as a new computed column of kind, on a column of its own.
TGridHeading newComputedHeading(const TVMBaseDataClass& list, int8_t kind) {
    // The last heading serves as a template, so fields not reset below carry over from it. A list
    // without headings starts from a default heading.
    const TGridHeaderList& hs = list.GridHeadings();
    TGridHeading h = hs.Count() > 0 ? hs.Get(hs.Count() - 1) : TGridHeading();
    // Starts at -1 so that an empty list gives column 0. The highest number is searched for, not
    // taken from the count, because the true columns may have gaps: headings on columns 0, 4 and 2
    // give 5, while their count would give 3.
    int32_t top = -1;
    for (const TGridHeading& x : hs.Items()) top = std::max(top, x.true_column);
    h.true_column = top + 1;
    h.computed_kind = kind;
    h.visible = true;
    // The template may itself be a function column, and its formula must not pass to the new one.
    h.formula.clear();
    return h;
}

// The Set columns after the first are numbered again in heading order ("Set 2", ...).
void renumberSetColumns(TVMBaseDataClass& list) {
    // Counts Set columns only, and the first keeps its caption as it is. When the middle one of
    // three is deleted, the one numbered 3 is reached with n at 2 and takes that number.
    int32_t n = 0;
    for (int32_t i = 0; i < list.GridHeadings().Count(); ++i) {
        TGridHeading& h = list.GridHeadings().Get(i);
        if (!h.IsSetColumn()) continue;
        if (++n > 1) h.caption = U16(Vm_format::Format(Grid_texts::_VMSetColumnD, n));
    }
    // set_column_item is kept below the number of Set columns. A deletion can leave it at or past
    // the end, and it then falls back to 0, which is also its value when no Set column remains.
    const int32_t sets = static_cast<int32_t>(SetColumns(list).size());
    if (list.set_column_item >= sets) list.set_column_item = 0;
}

// The list is busy while its columns change; the changed-columns flag is set after.
class TColumnsBusy {
public:
    // Remembers the state found, not a fixed idle value, so a list that was already busy goes back
    // to being busy afterwards.
    explicit TColumnsBusy(TVMBaseDataClass& list) : fList(list), fState(list.busy_state) {
        fList.busy_state = kComputingColumnState;
    }
    // Runs on each way out of the scope, early returns and exceptions included, so the list cannot
    // stay busy.
    ~TColumnsBusy() {
        fList.busy_state = fState;
        fList.SetModifiedFlag(kModifiedColumns);
    }
    // A copy would restore the state and set the flag a second time, perhaps while the first
    // object is still at work.
    TColumnsBusy(const TColumnsBusy&) = delete;
    TColumnsBusy& operator=(const TColumnsBusy&) = delete;

private:
    TVMBaseDataClass& fList;
    int32_t fState;
};
}  // namespace

// heading tells the caller what was added: it holds the caption of the new column, and stays empty
// after a deletion, with a null list or when nothing was added. The list remains busy until the
// function returns, so the message box and note both run in that state.
void ComputeNewColumn(TVMBaseDataClass* list, int32_t kind, bool add, int32_t columnToDelete,
                      const std::function<void(const std::u16string&)>& note,
                      std::u16string& heading) {
    heading.clear();
    if (!list) return;
    TColumnsBusy busy(*list);
    if (kind == kComputedFunction) {
        if (!add) {
            Velmor_error_dlgs::NotImplemented(nullptr);
        } else if (!list->formula_list.empty()) {
            // Only the newest entry of formula_list is used, as caption and formula alike. With an
            // empty list no column is made.
            TGridHeading h = newComputedHeading(*list, kColumnFunction);
            h.caption = list->formula_list.back();
            h.formula = list->formula_list.back();
            h.number_kind = 2;
            // Copied out before the move below, after which the strings of h can no longer be
            // relied on.
            heading = h.caption;
            list->GridHeadings().Add(std::move(h));
        }
    } else if (kind == kComputedSetColumn || kind == kComputedRelativeEntropy) {
        if (add) {
            const bool set = kind == kComputedSetColumn;
            TGridHeading h = newComputedHeading(*list, set ? kColumnSet : kColumnRelEntropy);
            // Counted before the new heading joins the list, hence the + 1: with two Set columns
            // present, a new one gets number 3.
            const int32_t n = static_cast<int32_t>(SetColumns(*list).size()) + 1;
            h.caption = U16(
                set ? Vm_format::Format(Grid_texts::_VMSetColumnD, n)
                    : Vm_format::Format(std::string(Grid_texts::_VMRelativeEntropy) + " %d", n));
            h.number_kind = set ? 0 : 3;
            heading = h.caption;
            list->GridHeadings().Add(std::move(h));
            Velmor_error_dlgs::InformationMessage(nullptr,
                                                  Grid_texts::_VMUseLayoutToMoveAnyColumns);
        } else if (columnToDelete >= 0 && columnToDelete < list->GridHeadings().Count()) {
            // Only a computed column may go; the list type's own columns stay.
            const TGridHeading& h = list->GridHeadings().Get(columnToDelete);
            if (h.computed_kind == kColumnSet || h.computed_kind == kColumnRelEntropy) {
                // h refers into the heading list, so its true column is read here, before Delete
                // ends that reference.
                list->ClearCategories(h.true_column);
                list->GridHeadings().Delete(columnToDelete);
            }
        }
        renumberSetColumns(*list);
    }
    // Only an added column is reported, since heading is empty otherwise. An empty note function
    // is allowed.
    if (!heading.empty() && note)
        note(U16(Vm_format::Format(Grid_texts::_VMFunctionXComputed, heading)) + u"- " + nowText());
}

// Tells whether the text is accepted for this kind of column. A function is put to the list's
// parser and fails without a list; a Set column takes any text; other kinds are refused.
bool AddComputedColumnText(IListGridView& grid, int32_t kind, const std::u16string& text) {
    TVMBaseDataClass* list = grid.ViewList();
    if (kind == kComputedFunction) return list && list->NewParseStringAdded(text);
    return kind == kComputedSetColumn;
}

bool ToggleColumnTotals(IListGridView& grid, TVMBaseDataClass* list, int32_t plotDivisions) {
    My_kpsmall::MyYieldProcess();
    if (!list) return false;
    // Totals that are switched on but empty count as absent, so the user is asked again instead of
    // having them cleared. The result tells whether there are totals afterwards.
    if (list->column_totals_on && !list->ColumnTotals().empty()) {
        list->ClearColumnTotals();
    } else if (Velmor_error_dlgs::ComputeColumnTotalsQ(nullptr)) {
        grid.ViewSetBusyCursor(true);
        list->ComputeColumnTotals(plotDivisions);
        grid.ViewSetBusyCursor(false);
    } else {
        list->ClearColumnTotals();
    }
    grid.ViewMatchRowCount();
    grid.ViewRepaint();
    return !list->ColumnTotals().empty();
}

// ---------------------------------------------------------------- lemmas

void ApplyLemmaListToGrid(TVelmorianholder& holder, uint8_t lemmaMode, IListGridView& grid,
                          const std::function<bool()>& lemmaListLoaded) {
    // The cast gives null both for a grid without a list and for a list that cannot match lemmas.
    // lemmaListLoaded comes last in the test, so it is not called for such grids.
    auto* list = dynamic_cast<TVMBaseLemmaMatchCapableList*>(grid.ViewList());
    if (!list || !lemmaListLoaded || !lemmaListLoaded()) return;
    const bool caseSensitive =
        Velbuf::GetLemmaListSettings(My_types_mini::current_tool_var).bytes[1] != 0;
    grid.ViewSetBusyCursor(true);
    list->CheckLemmas(holder.LemMatchStopLists(), lemmaMode, caseSensitive, false);
    grid.ViewSetBusyCursor(false);
    grid.ViewMatchRowCount();
    grid.ViewRepaint();
}

// False covers an empty lemma list, a cancelled dialog, a refused overwrite and a failed write.
// The new file is opened on the desktop only after it has been written.
bool SaveLemmasAsLemmaList(TVMBaseDataClass& list, IFileChooser& chooser, IDesktop& desktop) {
    const TVMStringList lemmas = list.LemmaListFromThisList();
    TFileChoice c;
    c.caption = Grid_texts::_VMSaveLemmasAsLemmaList;
    c.folder = Velbuf::GetUserReadWriteFolder();
    c.filter = u"Texts (*.txt);;All files (*)";
    if (lemmas.Count() == 0) return false;
    const std::optional<std::u16string> name = chooser.ChooseFileToSave(c);
    if (!name || name->empty() || !Wingenok::CheckedForOverWrite(nullptr, *name)) return false;
    std::u16string text = u"\uFEFF";
    for (const TVMStringItem& l : lemmas.Items()) text += l.text + u"\r\n";
    std::string bytes;
    bytes.reserve(text.size() * 2);
    // Each unit is split low byte first, so the file is UTF-16 little-endian on any machine: the
    // byte order mark U+FEFF becomes FF FE and "A" becomes 41 00.
    for (char16_t ch : text) {
        bytes.push_back(static_cast<char>(ch & 0xFF));
        bytes.push_back(static_cast<char>(ch >> 8));
    }
    try {
        WriteWholeFileAtomically(U16ToPath(*name), bytes.data(), bytes.size());
    } catch (const std::exception&) {
        Velmor_error_dlgs::FailedToSave(nullptr, *name);
        return false;
    }
    desktop.OpenFile(*name);
    return true;
}

// ---------------------------------------------------------------- reducing

bool ReduceDataOK(int32_t n, int32_t count) {
    return Velmor_error_dlgs::OKToDoX(
        nullptr, U16(Vm_format::Format(Grid_texts::_VMReduceDataOK, n, count)));
}

// n is changed only when the result is true. Cancelling, unusable text and a refused confirmation
// all give false.
bool AskReduceToN(IGridPrompts& prompts, int32_t entryCount, int32_t& n) {
    const std::optional<std::u16string> typed = prompts.InputBox(
        Grid_texts::_VMREduceData, Grid_texts::_VMHowManyEntries, U16(std::to_string(entryCount)));
    if (!typed) return false;
    const std::string s = U16ToUtf8(*typed);
    size_t used = 0;
    long long v = 0;
    try {
        // stoll takes leading white space and a sign, and sets used to where the number ended. It
        // throws for text without a number and for values too large, which counts as a refusal.
        v = std::stoll(s, &used);
    } catch (const std::exception&) {
        return false;
    }
    while (used < s.size() && (s[used] == ' ' || s[used] == '\t')) ++used;
    // Only blanks may follow the number: "50 " passes, "50x" and "5 0" do not. The value must also
    // be a real reduction: of 200 entries 1 to 199 are accepted, 0 and 200 are not. That bound
    // also makes the casts below lossless.
    if (used != s.size() || v <= 0 || v >= entryCount) return false;
    if (!ReduceDataOK(static_cast<int32_t>(v), entryCount)) return false;
    n = static_cast<int32_t>(v);
    return true;
}

// ---------------------------------------------------------------- file names

bool ReplaceInFileNames(IListGridView& grid, TVelmorianholder& holder, IGridPrompts& prompts,
                        TSearchReplacePair& out) {
    // Emptied before any return, so the caller does not find an older pair when nothing was
    // replaced.
    out = {};
    TVMBaseLemmaMatchCapableList* names = holder.VMBaseFilenames();
    if (!names) return false;
    bool replaced = false;
    if (const std::optional<TFilenameReplaceRequest> r = prompts.SearchAndReplaceFilenames()) {
        if (names->DoAFilenameSearchAndReplace(r->search, r->replacement, !r->whole_names_only) >
            0) {
            // The names in the list have changed from here on, so the result is true even when the
            // user declines the save or the save fails.
            replaced = true;
            out = {r->search, r->replacement};
            grid.ViewRepaint();
            const std::u16string& main = holder.MainFile.file_name;
            // With an error code, exists answers false on a file system error instead of throwing.
            std::error_code ec;
            if (!main.empty() && std::filesystem::exists(U16ToPath(main), ec) &&
                Velmor_error_dlgs::OKtoSaveAgainAs(nullptr, main)) {
                holder.UpdateSearchReplaceFilenames(r->search, r->replacement);
                // A negative resolution is saved without its sign: -96 goes in as 96.
                if (holder.SaveToFile(main, holder.CheckHeight(), holder.CheckWidth(),
                                      std::abs(holder.CheckDPI())))
                    Velmor_error_dlgs::SavedOK(nullptr, main);
                else
                    Velmor_error_dlgs::FailedToSave(nullptr, main);
            }
        }
    }
    grid.ViewRepaint();
    return replaced;
}

void ShowJoinButtonsForListType(const std::vector<TToolbarItemView>& items,
                                TVelmorianList listType) {
    // The bound is tested first, so IsLemmatisableListType is not asked about types from 48 up.
    const bool show = listType < 48 && Wdef::IsLemmatisableListType(listType);
    for (const TToolbarItemView& it : items)
        if (it.tag == kJoinRowsTag && it.is_glow_button && it.set_visible) it.set_visible(show);
}

}  // namespace Grid_operations
