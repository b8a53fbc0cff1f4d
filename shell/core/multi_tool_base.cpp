#include "shell/core/multi_tool_base.h"

#include <algorithm>
#include <ctime>

#include "foundation/tool_link/velmor_minimal.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "shell/core/controller_link.h"
#include "shell/core/data_module.h"
#include "shell/core/menu_items.h"
#include "shell/core/tms_styles.h"
#include "shell/core/utilities_base_form.h"

namespace Multi_tool_base {
namespace {
bool closing = false;
bool languageChange = false;

TVM_MainFile_rec& mainFile() {
    static TVM_MainFile_rec rec;
    return rec;
}

std::string timeText() {
    const std::time_t t = std::time(nullptr);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", std::localtime(&t));
    return buf;
}

int scaledForDpi(int value, int ppi) { return value * ppi / 96; }
}  // namespace

bool ClosingFlag() { return closing; }
void SetClosingFlag(bool on) { closing = on; }
bool LanguageChangeFlag() { return languageChange; }
void SetLanguageChangeFlag(bool on) { languageChange = on; }
TVM_MainFile_rec& MainFileRec() { return mainFile(); }

void InitToolFormSettings(IControllerLink& controller, TDataModuleVelmorian* module) {
    Velmor_minimal::SetUpLoggingFromSettings();
    controller.RegisterMainToolWindow();
    if (module) module->UpdateAllMenuShortCutsFromTextbuf();
}

void ActivateToolForm(const std::function<void(int)>& settingsChanged, TDataModuleVelmorian* module,
                      const std::function<void()>& restyleGrids) {
    if (closing) return;
    Velmor_minimal::SetUpLoggingFromSettings();
    Vm_log::AddToLog(timeText() + ": activating main form");
    if (restyleGrids) restyleGrids();
    if (settingsChanged) settingsChanged(-1);
    if (module && module->AppStyler() != My_tmsstylebase::Global_TMSStyle) {
        Vm_log::AddToLog(timeText() + " : menu style to " +
                         U16ToUtf8(StyleName(My_tmsstylebase::Global_TMSStyle)));
        module->SetMenuAndAppStylerToGLobalStyle();
    }
}

void NoteToolClosing() {
    closing = true;
    Vm_log::AddToLog(Vm_format::Format("********** closing %s",
                                       My_types::Tool_Name(My_types_mini::current_tool_var)));
}

std::u16string SetToolCaption(const std::u16string& text, IControllerLink& controller) {
    if (text.empty()) {
        controller.PostCommand(kCodeToolFormDestroyed);
        return Utf8ToU16(My_types::Tool_Name(My_types_mini::current_tool_var));
    }
    controller.PostCommand(kCodeToolFormCreated);
    return text;
}

bool HandleCallingProgramMessage(int code, const std::function<void()>& terminate) {
    auto stopLine = [](const char* what) {
        if (Vm_log::global_keeping_log) Vm_log::AddToLog(Vm_format::Format(what, timeText()));
    };
    switch (code) {
        case 233:
            Vm_log::global_keeping_log = Velbuf::GetLogging();
            Vm_log::SetLogFilename(U16ToUtf8(Velbuf::GetTheLogFilename()));
            return true;
        case 701:
            languageChange = false;
            return true;
        case 1350:
            if (terminate) terminate();
            return true;
        case 6120:
            My_types_mini::global_cancel_state = 1;
            stopLine("stopping at the end of the file: %s");
            return true;
        case 6121:
            My_types_mini::global_cancel_state = 2;
            stopLine("stopping as soon as possible: %s");
            return true;
        case 6122:
            My_types_mini::global_cancel_state = 3;
            stopLine("panic stop at %s");
            if (terminate) terminate();
            return true;
        default:
            return false;
    }
}

void TellControllerVisibility(bool visible, IControllerLink& controller) {
    controller.PostCommand(visible ? kCodeToolFormCreated : kCodeToolFormDestroyed);
}

void AskEscapeStop(TFormRef form) {
    if (My_types_mini::global_cancel_state == 0) {
        if (Velmor_error_dlgs::EscapePressedWantToQuit(form) &&
            !Velmor_error_dlgs::FinishThisProcessFirst(form)) {
            My_types_mini::global_cancel_state = 2;
        }
        return;
    }
    if (Velmor_error_dlgs::EscapePressedWantToQuit(form)) My_types_mini::global_cancel_state = 2;
}

TScreenRect PlaceToolFormOnMonitor(const TPlacementInput& in) {
    TScreenRect r;
    const TScreenRect primary = in.screens.empty() ? TScreenRect{} : in.screens.front();
    const int c = in.captionHeight;
    const int e = scaledForDpi(in.toolsOpen * in.pixelsPerInch / 4, in.pixelsPerInch);
    if (in.screens.size() < 2 || in.defaultMonitor <= 0) {
        r.left = e + c * (in.toolNumber + 1);
        r.top = e + c * 3;
    } else {
        const TScreenRect& second = in.screens[1];
        r.left = second.left + c * (in.toolNumber + 1) + e;
        r.top = second.top + c * 3 + e;
    }
    r.height = std::max(scaledForDpi(460, in.pixelsPerInch), primary.height / 4 * 3);
    r.width = std::max(scaledForDpi(640, in.pixelsPerInch), primary.width / 4 * 3);
    return r;
}
}  // namespace Multi_tool_base

namespace Multi_tool_base {
bool MatchListAvailable(const std::function<int32_t()>& loadMatchList, const TMenuItem& menu,
                        IControllerLink& controller, TFormRef form) {
    TMatchListSettingsRec settings;
    Velbuf::GetMatchListSettings(My_types_mini::current_tool_var, settings);
    const bool fromSettings = settings.bytes[0] == 1;
    TMenuItem* item = Menu_items::FindByTag(menu, 7);
    if (fromSettings || (loadMatchList && loadMatchList() > 0)) {
        if (item) item->Visible = true;
        return true;
    }
    Velmor_error_dlgs::NoMatchList(form);
    if (item) item->Checked = false;
    controller.PostCommand(1330);
    return false;
}

bool LemmaListLoaded(const std::function<int32_t()>& loadLemmaList, IControllerLink& controller,
                     TFormRef form) {
    if (loadLemmaList && loadLemmaList() > 0) return true;
    Velmor_error_dlgs::NoLemmaList(form);
    controller.PostCommand(2795);
    return false;
}
}  // namespace Multi_tool_base

namespace Multi_tool_base {
void ShowEmptyView(IToolDataView& view, const std::function<void()>& pump) {
    view.ShowToolbarContainer(false);
    view.ShowPager(false);
    view.ShowEmptyViewPanel(false);
    view.ClearStatusBar();
    if (pump) pump();
}

void SetToolHasData(IToolDataView& view, bool hasData, const std::u16string& versionText,
                    IControllerLink& controller, const std::function<void()>& pump) {
    Vm_log::AddToLog(hasData ? "Checking data -- we have data" : "Checking data -- no data");
    view.SetPageListHasData(hasData);
    view.RestoreDefaultCursor();
    if (hasData) {
        closing = false;
        view.SetToolbarAndStatusbarVisibility();
        view.ShowPager(true);
        view.ShowEmptyViewPanel(false);
        const int tag = view.ActivePageTag();
        view.SetPopupMenu(tag == 26   ? TToolPopup::Notes
                          : tag == 27 ? TToolPopup::SourceText
                                      : TToolPopup::Grid);
        return;
    }
    view.SetPopupMenu(TToolPopup::EmptyView);
    ShowEmptyView(view, pump);
    view.ShowEmptyViewPanel(true);
    view.SetToolNameAndVersion(Utf8ToU16(My_types::Tool_Name(My_types_mini::current_tool_var)),
                               u"version " + versionText);
    controller.PostCommand(kCodeToolFormDestroyed);
    if (pump) pump();
    view.ClearPageLists();
}
}  // namespace Multi_tool_base
