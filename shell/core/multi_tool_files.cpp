// Which files the tool opens (checks, the command line, drops, recent files), opening a
// file for viewing and saving memo text: the file half of multi_tool_base.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/chosen_texts/vm_file_details.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/vm_log.h"
#include "platform/runtime/window_ports.h"
#include "platform/text/utf.h"
#include "platform/zip/zip_names.h"
#include "shell/core/multi_tool_base.h"
#include "shell/core/tool_files.h"

namespace Multi_tool_base {
namespace {
namespace fs = std::filesystem;

constexpr uint8_t kToolTexts = 5;  // the suite's text tool, which also takes plain texts

fs::path pathOf(const std::u16string& name) { return fs::path(U16ToUtf8(name)); }

bool fileExists(const std::u16string& name) {
    std::error_code ec;
    // The error_code overload returns false where the other would throw, for example on an
    // unreadable folder. Folders and empty names also count as missing.
    return !name.empty() && fs::is_regular_file(pathOf(name), ec);
}

// Changes A to Z only, which is enough for comparing with the ASCII endings used here; other
// letters stay as they are.
std::u16string lowerAscii(std::u16string s) {
    for (char16_t& c : s) {
        if (c >= u'A' && c <= u'Z') c = c + (u'a' - u'A');
    }
    return s;
}

std::u16string baseName(const std::u16string& name) {
    const size_t slash = name.find_last_of(u'/');
    return slash == std::u16string::npos ? name : name.substr(slash + 1);
}

// "*.??_srt": a dot, two characters and "_srt" at the end, any case.
bool isSortedTextName(const std::u16string& name) {
    const std::u16string b = lowerAscii(baseName(name));
    // The size test comes first because size() - 7 would wrap round on a shorter name. In
    // "talk.en_srt" (11 characters) the last four are "_srt" and index 4 is the dot.
    return b.size() >= 7 && b.compare(b.size() - 4, 4, u"_srt") == 0 && b[b.size() - 7] == u'.';
}

// Strips blanks and double quotes from both ends in any mixture and leaves those inside alone.
// Text made only of these gives an empty name, which fileExists refuses.
std::u16string trimmed(const std::u16string& s) {
    const size_t a = s.find_first_not_of(u" \t\r\n\"");
    if (a == std::u16string::npos) return {};
    const size_t b = s.find_last_not_of(u" \t\r\n\"");
    return s.substr(a, b - a + 1);
}

std::string toolName(int tool) {
    // Negative values are caught before the cast, which would turn -1 into 255.
    return tool < 0 || tool == Wdef::kNoTool ? "none" : My_types::Tool_Name(uint8_t(tool));
}

void logTypeAndTool(const char* head, const TVM_MainFile_rec& rec) {
    // Leaves before the strings are built and the file's type is looked up, so a switched-off log
    // costs nothing.
    if (!Vm_log::global_keeping_log) return;
    Vm_log::AddToLog(std::string(head) + U16ToUtf8(rec.file_name) +
                     "\n\ttype = " + Wdef::list_signature32(rec.list_type) + "\n\ttool = " +
                     toolName(Wdef::ToolTypeFromListType(
                         Wdef::ListTypeFromFileExt(Wdef::FileExt(rec.file_name)))) +
                     "\n\tcurrent tool = " + toolName(My_types_mini::current_tool_var));
}
}  // namespace

bool IsMainFileRecForTool(TVM_MainFile_rec& rec, uint8_t tool) {
    // Both answers must name the tool; if either fails, the file may still pass as a batch zip
    // below, the only route that fills entry_count.
    if (Wdef::IsAVelmorian32BitFileForTool(rec.file_name, tool) &&
        Wdef::ToolTypeFromListType(Wdef::ListTypeOfVelmorian32BitFile(rec.file_name)) == tool) {
        return true;
    }
    const int32_t entries = Wdef::BatchZipEntriesForTool(rec.file_name, tool);
    if (entries > 0) {
        rec.entry_count = entries;
        return true;
    }
    return false;
}

bool IsFileForTool(const std::u16string& fileName, uint8_t tool) {
    // A record of its own takes the entry count, so asking does not disturb MainFileRec().
    TVM_MainFile_rec rec;
    rec.file_name = fileName;
    return IsMainFileRecForTool(rec, tool);
}

bool CheckFileForTool(TVM_MainFile_rec& rec, uint8_t tool, TFormRef form) {
    bool ok = IsMainFileRecForTool(rec, tool);
    // Plain texts are tried only after the normal test has failed, so the tool's own files keep
    // their list type.
    if (!ok && tool == kToolTexts &&
        (isSortedTextName(rec.file_name) || lowerAscii(Wdef::FileExt(rec.file_name)) == u".txt")) {
        rec.list_type = kListTypePlainText;
        ok = true;
    }
    if (ok) {
        if (tool == kToolWordlist)
            rec.list_type = Wdef::ListTypeFromFileExt(Wdef::FileExt(rec.file_name));
        return true;
    }
    if (Wdef::WasAVelmorian32BitFile(rec.file_name)) {
        Velmor_error_dlgs::IsntACurrentVelmorFile(form, rec.file_name);
    } else if (Wdef::WhichToolsVelmorian32BitFile(rec.file_name) == tool) {
        Velmor_error_dlgs::IsntVelmorFile(form, rec.file_name);
    } else {
        const uint8_t owner =
            Wdef::ToolTypeFromListType(Wdef::ListTypeFromFileExt(Wdef::FileExt(rec.file_name)));
        // A file no tool makes cannot be sent to another tool.
        if (owner == Wdef::kNoTool) {
            Velmor_error_dlgs::NotAValidVMFile(form, rec.file_name);
        } else {
            Velmor_error_dlgs::WrongToolForFile(form, rec.file_name, owner);
        }
    }
    // Cleared last, since the messages above still need file_name; afterwards the caller has no
    // refused name left to open.
    rec = TVM_MainFile_rec{};
    return false;
}

void OpenFileFromCommandLine(const std::u16string& text, TVM_MainFile_rec& rec) {
    if (Vm_log::global_keeping_log) {
        Vm_log::AddToLog("parameter: \"" + U16ToUtf8(text) + "\"");
    }
    rec = TVM_MainFile_rec{};
    // Counts the raw text, quotes included: a pair of quotes alone stops here, while a quoted
    // single letter has 3 characters and goes on.
    if (text.size() <= 2) return;
    const std::u16string name = trimmed(text);
    if (!fileExists(name)) {
        if (Vm_log::global_keeping_log) Vm_log::AddToLog("cannot find: " + U16ToUtf8(text));
        return;
    }
    rec.file_name = name;
    rec.list_type = Wdef::ListTypeFromFileExt(Wdef::FileExt(name));
    logTypeAndTool("file found: ", rec);
    if (My_types_mini::current_tool_var == kToolTexts &&
        Wdef::WhichToolsVelmorian32BitFile(name) < 0) {
        rec.list_type = kListTypePlainText;
    }
    // Comes after the plain-text rule so that it can overrule it: a zip with no entries for this
    // tool ends with kListTypeNone, though its name stays in the record.
    if (Zip_utils::IsAZipFile(U16ToUtf8(name))) {
        rec.entry_count = Wdef::BatchZipEntriesForTool(name, My_types_mini::current_tool_var);
        if (rec.entry_count == 0) rec.list_type = kListTypeNone;
    }
    logTypeAndTool("file to open: ", rec);
}

bool HandleDroppedFiles(const std::vector<std::u16string>& files, TFormRef form, uint8_t tool,
                        const std::function<bool()>& open) {
    bool result = false;
    for (const std::u16string& name : files) {
        // open takes no arguments and finds its file in this shared record, so the record is reset
        // for each name, including those passed over.
        TVM_MainFile_rec& rec = MainFileRec();
        rec = TVM_MainFile_rec{};
        rec.file_name = name;
        if (Wdef::WhichToolsVelmorian32BitFile(name) != tool) continue;
        rec.list_type = Wdef::ListTypeOfVelmorian32BitFile(name);
        if (Wdef::ToolTypeFromListType(rec.list_type) == tool) {
            // Each open overwrites the result: true followed by false gives false. Skipped and
            // refused files leave it unchanged.
            result = open ? open() : false;
        } else {
            Velmor_error_dlgs::WrongToolForFile(form, name,
                                                Wdef::ToolTypeFromListType(rec.list_type));
        }
    }
    return result;
}

bool LoadChosenTexts(TVMFileDetails& chosenTexts) {
    // Done before the file test, so a missing file leaves no texts chosen rather than the previous
    // ones.
    chosenTexts.ClearThem();
    if (!fileExists(chosenTexts.TempFilename())) return false;
    return chosenTexts.LoadedChosenFromTempFile();
}

bool OpenRecentFileItem(const std::u16string& caption, TFormRef form,
                        const std::function<bool()>& open) {
    // "&&" stands for one ampersand; a single one marks the short-cut letter.
    std::u16string name;
    // "R&&D &notes" becomes "R&D notes": the pair yields one ampersand and the single one is
    // dropped.
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                name += u'&';
                ++i;
            }
            continue;
        }
        name += caption[i];
    }
    // Tested before the shared record is touched, so a missing file leaves MainFileRec() as it
    // was.
    if (!fileExists(name) || !open) return false;
    TVM_MainFile_rec& rec = MainFileRec();
    rec = TVM_MainFile_rec{};
    rec.file_name = name;
    if (!CheckFileForTool(rec, My_types_mini::current_tool_var, form)) return false;
    return open();
}

bool OpenFileInEditorOrBrowser(TFormRef form, const std::u16string& fileName, IDesktop& desktop) {
    static const std::u16string kBrowser[] = {u".html", u".htm", u".xml"};
    const std::u16string ext = lowerAscii(Wdef::FileExt(fileName));
    const bool forBrowser =
        std::find(std::begin(kBrowser), std::end(kBrowser), ext) != std::end(kBrowser);
    // Any other ending is refused before the disk is looked at.
    if (!forBrowser && ext != u".txt") return false;
    std::error_code ec;
    const fs::path p = pathOf(fileName);
    if (!p.is_absolute() || !fs::is_regular_file(p, ec)) return false;
    // The desktop's opener picks the program; the user's answer only matters to which
    // one we ask it for, and a local file has only the one opener here.
    if (forBrowser) Velmor_error_dlgs::OpenFileInBrowserOrNotepad(form, baseName(fileName));
    return desktop.OpenFile(fileName);
}

bool SaveMemoLinesToFile(std::u16string& fileName, const std::vector<std::u16string>& lines,
                         IFileChooser& chooser, TFormRef form) {
    try {
        if (fileExists(fileName)) {
            if (!Velmor_error_dlgs::OKtoReplaceWithNewVersion(form, fileName)) return false;
        } else {
            TFileChoice c;
            c.name = fileName;
            c.filter = u"Texts (*.txt);;All files (*)";
            const auto chosen = chooser.ChooseFileToSave(c);
            if (!chosen) return false;
            if (fileExists(*chosen) &&
                !Velmor_error_dlgs::OKtoReplaceWithNewVersion(form, *chosen)) {
                return false;
            }
            // Set before writing, so the caller sees the chosen name even when the save then
            // fails.
            fileName = *chosen;
        }
        // The byte order mark comes out as FF FE, because the loop below writes the low byte
        // first. With no lines the file holds just this mark.
        std::u16string text = u"\uFEFF";
        for (const std::u16string& l : lines) text += l + u"\n";
        const fs::path target = pathOf(fileName);
        fs::path temp = target;
        // Appended to the full name ("notes.txt.saving"), so both files share a folder and the
        // rename need not cross file systems.
        temp += ".saving";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            for (char16_t ch : text) {
                const char b[2] = {char(ch & 0xFF), char(ch >> 8)};
                out.write(b, 2);
            }
            // Closing flushes the buffer, so the test must follow it; a disk that fills up during
            // the flush would otherwise go unnoticed.
            out.close();
            if (!out) {
                std::error_code ec;
                fs::remove(temp, ec);
                return false;
            }
        }
        std::error_code ec;
        fs::rename(temp, target, ec);
        if (!ec) return true;
        // This call overwrites ec, so the failure is returned as a plain false and not read from
        // ec.
        fs::remove(temp, ec);
        return false;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace Multi_tool_base
