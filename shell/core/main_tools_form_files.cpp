// The opening and closing half of TMainToolsForm: choosing a file, the tool window's
// step of an open, reporting a read, dropping the data and the caption.
#include <filesystem>
#include <system_error>

#include "platform/runtime/globals.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "shell/core/controller_link.h"
#include "shell/core/main_tools_form.h"
#include "shell/core/multi_tool_base.h"
#include "shell/core/tool_files.h"

namespace {
constexpr uint32_t kCodeFileOpened = 615;
constexpr char16_t kSuspendStop[] = u"The process was stopped before it was finished.";

// The error_code overload answers false instead of throwing when the path can't be examined. Empty
// names and folders also count as no file.
bool isRegularFile(const std::u16string& name) {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(U16ToPath(name), ec);
}

// The slash stays on the result: "/a/b.txt" gives "/a/", and a name without a slash gives an empty
// string.
std::u16string folderOf(const std::u16string& name) {
    const size_t slash = name.find_last_of(u'/');
    return slash == std::u16string::npos ? std::u16string() : name.substr(0, slash + 1);
}
}  // namespace

void TMainToolsForm::SetCaption(const std::u16string& text) {
    ShowCaption(Multi_tool_base::SetToolCaption(text, *Ports().controller));
}

bool TMainToolsForm::CheckFileForTool(const std::u16string& fileName) {
    TVM_MainFile_rec& rec = Multi_tool_base::MainFileRec();
    // The shared record is reset through the reference before the check, so no field of the
    // previous file carries over. After a refusal it holds the new name, not the earlier one.
    rec = TVM_MainFile_rec{};
    rec.file_name = fileName;
    if (!Multi_tool_base::CheckFileForTool(rec, My_types_mini::current_tool_var, this)) {
        return false;
    }
    // The type is looked up from the file only when the check left neither entries nor a list
    // type; a type already set is kept.
    if (rec.entry_count == 0 && rec.list_type == kListTypeNone) {
        rec.list_type = Wdef::ListTypeOfVelmorian32BitFile(fileName);
    }
    return true;
}

void TMainToolsForm::SetDialogFilters(int listType) {
    Multi_tool_base::SetOpenDialogFolder(static_cast<uint8_t>(listType), fData.get(), fOpenDialog,
                                         fSaveDialog);
}

bool TMainToolsForm::ChooseAndOpenFile() {
    if (!ChooseFileToOpen()) return false;
    if (!OpenMainFile(Multi_tool_base::MainFileRec().file_name)) return false;
    if (fData) SetDialogFilters(fData->MainFile.list_type);
    return true;
}

bool TMainToolsForm::ChooseFileToOpen() {
    if (!fChooser) return false;
    const uint8_t tool = My_types_mini::current_tool_var;
    // Working on a copy keeps the suggested name and folder out of fOpenDialog.
    TFileChoice c = fOpenDialog;
    c.name = Velbuf::GetLastMainToolFileName();
    if (c.folder.empty()) c.folder = Velbuf::GetLastOpenedFolder(tool);
    const auto chosen = fChooser->ChooseFileToOpen(c);
    if (!chosen) return false;
    // The folder is remembered before the tool check, so a refused file's folder is recorded too.
    Velbuf::SetLastOpenedFolder(tool, folderOf(*chosen));
    if (!CheckFileForTool(*chosen)) {
        SetCaption(*chosen);
        return false;
    }
    // The kind comes from the shared record, because fData still belongs to the file open until
    // now, if there is one.
    SetDialogFilters(Multi_tool_base::MainFileRec().list_type);
    return true;
}

std::unique_ptr<TVelmorianholder> TMainToolsForm::CreateDataHolder(TVelmorianList kind) {
    ClearSourceText();
    Multi_tool_base::MainFileRec().list_type = kind;
    return nullptr;
}

std::unique_ptr<TVelmorianholder> TMainToolsForm::CreateBareDataHolder(TVelmorianList kind) {
    return CreateDataHolder(kind);
}

bool TMainToolsForm::OpenMainFile(const std::u16string& fileName) {
    if (Vm_log::global_keeping_log) Vm_log::AddToLog("trying to open " + U16ToUtf8(fileName));
    if (!isRegularFile(fileName)) {
        Velmor_error_dlgs::FailedToFind(this, fileName);
        return false;
    }
    TVM_MainFile_rec& shared = Multi_tool_base::MainFileRec();
    // A record that already names this file is kept, with whatever CheckFileForTool filled in. For
    // another name it is rebuilt, with the type taken from the file.
    if (shared.file_name != fileName) {
        shared = TVM_MainFile_rec{};
        shared.file_name = fileName;
        shared.list_type = Wdef::ListTypeOfVelmorian32BitFile(fileName);
    }
    // This must be a copy, not a reference: CreateDataHolder writes to the shared record, and the
    // copy is what the holder and the shared record receive afterwards.
    const TVM_MainFile_rec rec = shared;
    // The old data goes only once the file is known to exist. From here there is no way back: if
    // no holder is made, the window is left without data.
    CloseData(false);
    SetUpPagesAndGrids();
    AdvOfficeStatusBar1().SetPanelText(kStatusPanelMessage, u"Loading " + fileName);
    std::unique_ptr<TVelmorianholder> holder = CreateDataHolder(rec.list_type);
    if (!holder) return false;
    holder->MainFile = rec;
    Multi_tool_base::MainFileRec() = rec;
    fData = std::move(holder);
    return true;
}

void TMainToolsForm::ReportOpenResult(bool ok) {
    const std::u16string name = fData ? fData->MainFile.file_name : std::u16string();
    if (Vm_log::global_keeping_log) Vm_log::AddToLog("opening " + U16ToUtf8(name));
    if (ok && fData) {
        std::vector<std::u16string> notes;
        for (const TVMStringItem& line : fData->MainNotes().Items()) notes.push_back(line.text);
        ShowNotes(notes);
        if (isRegularFile(name)) {
            Velbuf::SetMyTempFilename(name);
            Velbuf::SetLastMainToolFileName(name);
            Ports().controller->PostCommand(kCodeFileOpened);
        }
        return;
    }
    // Cancel states 0 and 1 are told as a failed read, 2 and above as a stop.
    if (My_types_mini::global_cancel_state < 2) {
        Velmor_error_dlgs::FailedToRead(this, name);
    } else {
        Velmor_error_dlgs::ReportedAFact(this, kSuspendStop);
    }
    // The holder itself stays in place and only its file name is emptied; name was copied earlier,
    // so the messages could still show it.
    if (fData) fData->MainFile.file_name.clear();
    SetCaption(u"");
}

void TMainToolsForm::CloseData(bool withCaptionReset) {
    // This comes before the test for data, so the interval is zeroed even when there is nothing to
    // close.
    setAutosaveInterval(0);
    if (!fData) return;
    ClearSourceText();
    if (Vm_log::global_keeping_log) Vm_log::AddToLog("Closing data");
    // The pages must let go of the lists while the holder still exists; after the reset they would
    // refer to freed memory.
    ForgetPageLists();
    fData.reset();
    // A holder going marks the data as not to be shown; with none left that switch
    // would only refuse the next open or close as if a computation ran.
    My_types_mini::global_busy = false;
    if (withCaptionReset && !destroying) {
        Multi_tool_base::MainFileRec().file_name.clear();
        SetCaption(u"");
    }
}
