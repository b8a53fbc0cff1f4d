// The holder half of multi_tool_base: captions of list files, saves with notes, the
// save chooser, and the active windows the controller is told about.
#include <unicode/uchar.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "foundation/holder/holder_texts.h"
#include "foundation/holder/velmorian_holder.h"
#include "foundation/lists/list_sisters.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/messages.h"
#include "platform/runtime/window_ports.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "shell/core/controller_link.h"
#include "shell/core/multi_tool_base.h"
#include "shell/core/tool_files.h"

namespace Multi_tool_base {
namespace {
// The list type that ListFileCaption shows as an index; other types keep their plain file name.
constexpr TVelmorianList kListTypeIndex = 23;

// Cuts after the last slash, so "a/b/c.txt" gives "c.txt"; a name without a slash comes back
// whole. Only the forward slash counts as a separator.
std::u16string withoutFolder(const std::u16string& name) {
    const size_t slash = name.find_last_of(u'/');
    return slash == std::u16string::npos ? name : name.substr(slash + 1);
}
// The error code overload makes a failed query read as "not there" instead of throwing. An empty
// name is answered before the file system is asked.
bool exists(const std::u16string& name) {
    std::error_code ec;
    return !name.empty() && std::filesystem::exists(std::filesystem::path(U16ToUtf8(name)), ec);
}
}  // namespace

// The holder's own file is recognised by an exact match with MainFile.file_name, so that field
// must be set before the call. For that file the folder is dropped and, with list type 23, the
// ending found by Wdef::FileExt is cut and "Index of " put in front.
std::u16string ListFileCaption(TVelmorianholder& holder, const std::u16string& fileName) {
    std::u16string name = fileName;
    std::u16string mark;
    if (fileName == holder.MainFile.file_name) {
        name = withoutFolder(fileName);
        if (holder.MainFile.list_type == kListTypeIndex) {
            const std::u16string ext = Wdef::FileExt(name);
            name = u"Index of " + name.substr(0, name.size() - ext.size());
        }
        // The text format is read from the eldest sister, so a holder without one cannot be
        // captioned and a logic_error is thrown. SaveHolderWithNotes and FitToolFormToHolder do
        // not catch it, so it reaches their callers too.
        TVMEldestSister* eldest = holder.EldestSister();
        if (!eldest) {
            throw std::logic_error(std::string("multi_tool_base: ") +
                                   Holder_texts::_VMBugElderSister);
        }
        // Format 4 gets the bare word; every other format gets "not " before it.
        const std::u16string unicode = Utf8ToU16(Holder_texts::_VMUnicode);
        mark = eldest->GetTextFormat() == 4 ? unicode : u"not " + unicode;
    }
    return name + u" (" + mark + u")";
}

// The pattern is two characters, a backslash and a small n, not a line break. A path such as
// "C:\new\notes" becomes "C:\New\Notes", so no such pair is left in the caption. The replacement
// has the same length, which lets the search go on at i + 2.
std::u16string LastFileMenuCaption() {
    std::u16string name = Velbuf::GetLastMainToolFileName();
    for (size_t i = name.find(u"\\n"); i != std::u16string::npos; i = name.find(u"\\n", i + 2)) {
        name.replace(i, 2, u"\\N");
    }
    return name;
}

// The name goes into the holder first because ListFileCaption compares against it. Notes are
// replaced, not appended. When the save fails, caption is left as it was, but the holder already
// carries the new name and notes.
bool SaveHolderWithNotes(TVelmorianholder& holder, const std::vector<std::u16string>& notes,
                         const std::u16string& fileName, const TClientSize& client,
                         std::u16string& caption) {
    holder.MainFile.file_name = fileName;
    holder.MainNotes().Clear();
    for (const std::u16string& line : notes) holder.MainNotes().Add(line);
    if (!holder.SaveToFile(fileName, client.height, client.width, client.pixelsPerInch)) {
        return false;
    }
    caption = ListFileCaption(holder, fileName);
    return true;
}

// fileName works both ways: a name passed in takes precedence over suggestedName and supplies the
// extension for the filter, and on success it holds the chosen file.
bool SetUpOpenDialog(IFileChooser& chooser, uint8_t toolType, const std::u16string& suggestedName,
                     std::u16string& fileName, TFormRef form) {
    std::u16string ext = Wdef::DefaultExtFromToolType(toolType);
    std::u16string name = suggestedName;
    if (!fileName.empty()) {
        const std::u16string own = Wdef::FileExt(fileName);
        // A name without an extension falls back to the default of the running tool, not to that
        // of toolType.
        ext = own.empty() ? Wdef::DefaultExtFromToolType(My_types_mini::current_tool_var) : own;
        name = fileName;
    }
    TFileChoice c;
    c.folder = Velbuf::GetLastOpenedFolder(toolType);
    c.name = name;
    c.filter = u"Files (*" + ext + u");;All files (*)";
    // Emptied only after its value has been copied into c.name. From here on a cancelled chooser
    // or a refused overwrite returns false with fileName empty.
    fileName.clear();
    const auto chosen = chooser.ChooseFileToSave(c);
    if (!chosen) return false;
    // The overwrite question is asked only for a file that is already there; a new name is
    // accepted at once.
    if (exists(*chosen) && !Wingenok::CheckedForOverWrite(form, *chosen)) return false;
    fileName = *chosen;
    return true;
}

// Both windows are stored before the command is posted, so they are in place by the time the
// controller can react to it. Only the low 16 bits of code are sent: 0x12345 goes out as 0x2345.
void TellActiveToolWindow(uint32_t code, TWindowId ownWindow, TWindowId child,
                          IControllerLink& controller) {
    const uint8_t tool = My_types_mini::current_tool_var;
    Velbuf::SetActiveMainToolWindow(tool, ownWindow);
    Velbuf::SetActiveChildToolWindow(tool, child);
    controller.PostCommand(code & 0xFFFF);
}

// The window is tested before the clock, so a controller that is already registered gives true
// even with seconds at 0. The deadline is looked at only between pump calls, so a slow pump
// lengthens the wait; without a pump the loop spins until the deadline.
bool WaitForController(const std::function<void()>& pump, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (Velbuf::GetToolWnd(kToolController) == 0) {
        if (std::chrono::steady_clock::now() >= end) return false;
        if (pump) pump();
    }
    return true;
}
}  // namespace Multi_tool_base

namespace Multi_tool_base {
namespace {
// What the last effective SetOpenDialogFolder call was made with. The set flag separates "nothing
// recorded yet" from a real call whose values happen to equal the defaults.
struct TOpenDialogState {
    uint8_t toolType = 25;
    bool hasHolder = false;
    std::u16string folder;
    bool set = false;
};
// One state for the whole process, created on first use and shared by SetOpenDialogFolder and
// ResetOpenDialogState.
TOpenDialogState& dialogState() {
    static TOpenDialogState s;
    return s;
}
}  // namespace

// The sizes are clamped or refused by the holder, not here: v is copied only after a call that
// succeeds, so a refused size keeps the default of TFittedForm. The flag true asks for the height,
// false for the width.
TFittedForm FitToolFormToHolder(TVelmorianholder& holder, int32_t maxHeight, int32_t maxWidth,
                                int32_t pixelsPerInch) {
    TFittedForm f;
    f.caption = ListFileCaption(holder, holder.MainFile.file_name);
    int32_t v = 0;
    if (holder.TryToGetClientHeightOrWidth(maxHeight, true, v, pixelsPerInch)) f.clientHeight = v;
    if (holder.TryToGetClientHeightOrWidth(maxWidth, false, v, pixelsPerInch)) f.clientWidth = v;
    return f;
}

// Returns false and leaves both choices untouched when tool type, presence of a holder and last
// folder equal those of the previous call. The holder is compared only as null or not null. Folder
// and extension come from the running tool, while toolType goes into the list types.
bool SetOpenDialogFolder(uint8_t toolType, TVelmorianholder* holder, TFileChoice& open,
                         TFileChoice& save) {
    TOpenDialogState& s = dialogState();
    const uint8_t current = My_types_mini::current_tool_var;
    const std::u16string last = Velbuf::GetLastOpenedFolder(current);
    if (s.set && s.toolType == toolType && s.hasHolder == (holder != nullptr) && s.folder == last) {
        return false;
    }
    s = {toolType, holder != nullptr, last, true};
    // The global main file record gets the type as well, so it is set even when there is no
    // holder.
    if (holder) holder->MainFile.list_type = toolType;
    MainFileRec().list_type = toolType;
    const std::u16string ext = Wdef::DefaultExtFromToolType(current);
    open.folder = save.folder = last;
    save.filter = u"Files (*" + ext + u");;All files (*)";
    // The key-words tool also opens its databases; every tool its batch zips.
    const std::u16string more = current == kToolProminor ? u" *.kdb" : u"";
    open.filter = u"Files (*" + ext + more + u" *.zip);;All files (*)";
    return true;
}

// With set back to false, the next SetOpenDialogFolder call fills the dialogs again, whatever its
// arguments.
void ResetOpenDialogState() { dialogState() = TOpenDialogState{}; }
}  // namespace Multi_tool_base

namespace Multi_tool_base {
void BringControllerToFront(IMessagePort& port) { port.BringToFront(Velbuf::GetShellWnd()); }
void BringToolToFront(IMessagePort& port) { port.BringToFront(Wdef_mini::global_own_HWnd); }

// False means that there was no chooser or that the user cancelled. True means a language was
// chosen; it does not tell whether a favourite matched or the controller confirmed in time.
bool ChangeTextLanguage(const std::u16string& current,
                        const std::vector<TFavouriteLanguage>& favourites,
                        const TLanguageChange& change, int limitSeconds) {
    if (!change.chooseLanguage) return false;
    const auto chosen = change.chooseLanguage(favourites, current);
    if (!chosen) return false;
    // Folds each UTF-16 unit by itself, so "ENGLISH" equals "English", but a letter never expands:
    // "ß" does not equal "ss".
    auto folded = [](std::u16string s) {
        for (char16_t& c : s) c = static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
        return s;
    };
    // There is no early exit, so if two favourites share a name, the setter is called for both, in
    // list order.
    for (const TFavouriteLanguage& f : favourites) {
        if (folded(f.name) == folded(*chosen) && change.setTextSettingsLanguage) {
            change.setTextSettingsLanguage(f.lcid);
        }
    }
    // Only a running controller confirms; without one the change is made already.
    if (Velbuf::GetShellWnd() == 0) return true;
    // Raised before waiting, because the loop ends when the flag is cleared elsewhere or the time
    // limit passes.
    SetLanguageChangeFlag(true);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (LanguageChangeFlag() && std::chrono::steady_clock::now() < end) {
        if (change.pump) change.pump();
    }
    // Needed after a timeout, when the flag is still up and would otherwise look like a pending
    // request.
    SetLanguageChangeFlag(false);
    return true;
}
}  // namespace Multi_tool_base
