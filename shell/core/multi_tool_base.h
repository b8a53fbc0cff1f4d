// The window operations every tool's main window shares (multi_tool_base): start-up,
// activation and closing, captions and placement, which files belong to the tool,
// the controller's codes, the Escape question and saving memo text. Program-wide
// state, user-interface thread only. The common menu commands are in
// shell/core/common_menu_commands.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/holder/velmorian_holder.h"
#include "platform/runtime/velmor_error_dlgs.h"

class IControllerLink;
class TDataModuleVelmorian;
class TVMFileDetails;
class IDesktop;
class IFileChooser;

namespace Multi_tool_base {
// Set when the tool begins to close or the user closes the data; while set,
// activation does nothing.
bool ClosingFlag();
void SetClosingFlag(bool on);
// Set while the tool waits for the controller to confirm a language change.
bool LanguageChangeFlag();
void SetLanguageChangeFlag(bool on);

// The record that carries a dropped, recent or command-line file to the open method.
TVM_MainFile_rec& MainFileRec();

// The log switched on from the settings, the main window registered with the
// controller, and the data module's short-cuts (when given) from the settings.
void InitToolFormSettings(IControllerLink& controller, TDataModuleVelmorian* module = nullptr);
// On activation (not while closing): the log from the settings, the grids restyled, the
// callback with -1, then the data module's menu and application stylers brought to the
// global style when they differ.
void ActivateToolForm(const std::function<void(int)>& settingsChanged,
                      TDataModuleVelmorian* module = nullptr,
                      const std::function<void()>& restyleGrids = nullptr);
// Sets the closing flag and notes the closing in the log.
void NoteToolClosing();

// The caption for text (the tool's name when empty); posts 4600 for an empty text,
// else 4601.
std::u16string SetToolCaption(const std::u16string& text, IControllerLink& controller);

// Files of a tool. IsMainFileRecForTool fills the record's entry count for a batch zip.
bool IsFileForTool(const std::u16string& fileName, uint8_t tool);
bool IsMainFileRecForTool(TVM_MainFile_rec& rec, uint8_t tool);
// As IsMainFileRecForTool, with the exceptions of tools 5 and 0; a refused file gets
// one message and a cleared record.
bool CheckFileForTool(TVM_MainFile_rec& rec, uint8_t tool, TFormRef form = nullptr);
// The file named on the command line into rec (cleared first); texts of 2 characters
// or fewer are ignored; a missing file is only logged.
void OpenFileFromCommandLine(const std::u16string& text, TVM_MainFile_rec& rec);
// Dropped files in turn: a file of this tool whose list type is also this tool's is
// opened (through MainFileRec()), one whose list type is another tool's is refused
// with a message; files of other tools are passed over. The result of the last open.
bool HandleDroppedFiles(const std::vector<std::u16string>& files, TFormRef form, uint8_t tool,
                        const std::function<bool()>& open);
// A recent-file item's caption (single ampersands dropped) names the file; an existing
// file the current tool accepts is opened. The open's result; false when not opened.
bool OpenRecentFileItem(const std::u16string& caption, TFormRef form,
                        const std::function<bool()>& open);

// The chosen texts cleared, then read from the tool's chosen-texts file in the private
// temporary folder when there is one. False when none was read.
bool LoadChosenTexts(TVMFileDetails& chosenTexts);

// Shows a regular local file in the desktop's program for it. Only .html, .htm, .xml
// and .txt files are opened; for the first three the user chooses the browser or the
// editor first. False when the file was refused or did not open.
bool OpenFileInEditorOrBrowser(TFormRef form, const std::u16string& fileName, IDesktop& desktop);

// Saves lines as UTF-16 text (written beside the target, then renamed). When no file
// of that name exists a save chooser asks for one; an existing file is replaced only
// after the user agrees. False on cancel, refusal or any failure.
bool SaveMemoLinesToFile(std::u16string& fileName, const std::vector<std::u16string>& lines,
                         IFileChooser& chooser, TFormRef form = nullptr);

// A code the controller link delivered: 233 logging from the settings, 701 the
// language change confirmed, 1350 terminate, 6120/6121/6122 cancel states 1/2/3 (the
// last also terminates). False for any other code.
bool HandleCallingProgramMessage(int code, const std::function<void()>& terminate);
// Posts 4601 when visible, else 4600.
void TellControllerVisibility(bool visible, IControllerLink& controller);
// The Escape question; may set the cancel state to 2.
void AskEscapeStop(TFormRef form = nullptr);

// Placement of the tool window on the screen.
struct TScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
};
struct TPlacementInput {
    std::vector<TScreenRect> screens;  // the first is the primary screen
    int defaultMonitor = 0;            // the settings' default monitor; 0 or less: the first
    int toolsOpen = 0;
    int toolNumber = 0;
    int pixelsPerInch = 96;
    int captionHeight = 0;
};
TScreenRect PlaceToolFormOnMonitor(const TPlacementInput& in);
}  // namespace Multi_tool_base

class TVelmorianholder;

namespace Multi_tool_base {
// The caption of a list file: for the holder's main file its name without folder (an
// index: "Index of <name>") and the eldest sister's text format, else the whole name.
// Throws std::logic_error when the main file's holder has no eldest sister.
std::u16string ListFileCaption(TVelmorianholder& holder, const std::u16string& fileName);
// The last main file's name for the Last file item; empty when the settings hold none.
std::u16string LastFileMenuCaption();

// The window's size and resolution a saved results file keeps.
struct TClientSize {
    int32_t height = 0, width = 0, pixelsPerInch = 96;
};
// The holder saves itself with the memo's lines as its notes. On success the caption
// (ListFileCaption) is returned through caption; false leaves it alone.
bool SaveHolderWithNotes(TVelmorianholder& holder, const std::vector<std::u16string>& notes,
                         const std::u16string& fileName, const TClientSize& client,
                         std::u16string& caption);

// The save chooser for tool type's files: true with fileName the chosen file (an
// existing one only after the user agrees to replace it); false on cancel.
bool SetUpOpenDialog(IFileChooser& chooser, uint8_t toolType, const std::u16string& suggestedName,
                     std::u16string& fileName, TFormRef form = nullptr);

// Message $4E5: the tool's windows become the active ones, then code goes to the controller.
void TellActiveToolWindow(uint32_t code, TWindowId ownWindow, TWindowId child,
                          IControllerLink& controller);
// Runs the pump until the controller's main window is registered or the time is up;
// true when it was registered.
bool WaitForController(const std::function<void()>& pump, int seconds = 16);
}  // namespace Multi_tool_base

struct TFileChoice;

namespace Multi_tool_base {
// The caption (ListFileCaption of the holder's main file) and the client size the holder
// stored, each size only when stored and within its maximum.
struct TFittedForm {
    std::u16string caption;
    std::optional<int32_t> clientHeight, clientWidth;
};
TFittedForm FitToolFormToHolder(TVelmorianholder& holder, int32_t maxHeight, int32_t maxWidth,
                                int32_t pixelsPerInch = 96);

// The open and save choosers' folder and filter for tool type's files. Nothing changes
// (false) when the tool type, the presence of a holder and the last opened folder are
// those of the last call; otherwise the holder's and MainFileRec()'s list type become
// the tool type.
bool SetOpenDialogFolder(uint8_t toolType, TVelmorianholder* holder, TFileChoice& open,
                         TFileChoice& save);
// Tool type 25 and no holder, as at start-up.
void ResetOpenDialogState();
}  // namespace Multi_tool_base

class TMenuItem;

namespace Multi_tool_base {
// True when the settings load the match list for the current tool (first byte 1) or the
// holder's match list loads with at least one item (loadMatchList gives its count); then
// menu item 7 is shown. Otherwise, unless that byte is 1, NoMatchList is shown, item 7
// unchecked and code 1330 posted.
bool MatchListAvailable(const std::function<int32_t()>& loadMatchList, const TMenuItem& menu,
                        IControllerLink& controller, TFormRef form = nullptr);
// True when the lemma list loads with at least one item; else NoLemmaList and code 2795.
bool LemmaListLoaded(const std::function<int32_t()>& loadLemmaList, IControllerLink& controller,
                     TFormRef form = nullptr);
}  // namespace Multi_tool_base

namespace Multi_tool_base {
// Which popup menu the window offers.
enum class TToolPopup { EmptyView, SourceText, Notes, Grid };

// What SetToolHasData switches in the main window: the page list and pager, the
// toolbar container, the status bar and the empty-view panel with its labels.
class IToolDataView {
public:
    virtual ~IToolDataView() = default;
    virtual void SetPageListHasData(bool hasData) = 0;
    virtual void RestoreDefaultCursor() = 0;
    virtual void SetToolbarAndStatusbarVisibility() = 0;
    virtual void ShowToolbarContainer(bool on) = 0;
    virtual void ShowPager(bool on) = 0;
    virtual void ShowEmptyViewPanel(bool on) = 0;
    virtual void ClearStatusBar() = 0;
    // The Tag of the active pager page (26 notes, 27 source text, others grids).
    virtual int ActivePageTag() const = 0;
    virtual void SetPopupMenu(TToolPopup popup) = 0;
    virtual void SetToolNameAndVersion(const std::u16string& name,
                                       const std::u16string& version) = 0;
    // From the last page-list entry to the first: the entry forgets its list, a grid
    // entry's grid clears its list.
    virtual void ClearPageLists() = 0;
};

// The data view (pager, toolbar and status bar as set) or the empty view (the panel
// with the tool's name and version; code 4600 posted; the page lists cleared).
void SetToolHasData(IToolDataView& view, bool hasData, const std::u16string& versionText,
                    IControllerLink& controller, const std::function<void()>& pump);
// Hides the toolbar container, the pager and the panel, clears the status bar and runs
// the pump once.
void ShowEmptyView(IToolDataView& view, const std::function<void()>& pump);
}  // namespace Multi_tool_base

class IMessagePort;
class IVMGrid;
class TOneToolWindowList;

namespace Multi_tool_base {
// The first step of a page switch: the page list's has-data flag; the grid of the
// active page's entry (page index from 0), which then begins its update, or null when
// that entry is no grid. The window ends the update when the switch is done.
IVMGrid* BeforePageSwitch(TOneToolWindowList& pages, int32_t activePageIndex, bool hasData);
// Restyles the current grid when the shared cell handler's colours are not the global
// style's: the handler takes the style's colours and the grid the style. True when it
// restyled.
bool ApplyStyleToAllGrids(TOneToolWindowList& pages);
}  // namespace Multi_tool_base

namespace Multi_tool_base {
// The controller's window, or the tool's own, to the front.
void BringControllerToFront(IMessagePort& port);
void BringToolToFront(IMessagePort& port);

// A favourite language: its name and locale id.
struct TFavouriteLanguage {
    std::u16string name;
    int32_t lcid = 0;
};
// The pieces of a language change the window supplies: the "Change language" dialog
// (the chosen name, or nothing unless closed with OK) and the text settings' language.
struct TLanguageChange {
    std::function<std::optional<std::u16string>(const std::vector<TFavouriteLanguage>&,
                                                const std::u16string& current)>
        chooseLanguage;
    std::function<void(int32_t lcid)> setTextSettingsLanguage;
    std::function<void()> pump;
};
// Every favourite whose name equals the chosen one (ignoring case) sets the language;
// then the tool waits up to limitSeconds for the controller to confirm (code 701).
// False when the dialog was not closed with OK.
bool ChangeTextLanguage(const std::u16string& current,
                        const std::vector<TFavouriteLanguage>& favourites,
                        const TLanguageChange& change, int limitSeconds = 5);
}  // namespace Multi_tool_base
