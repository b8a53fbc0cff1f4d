/*
 * Collects the chosen texts and makes one word list from them, with an optional text export.
 * Inputs go through AddInput, which tells folders, zip archives and single files apart; the
 * collection is then passed to MakeAndSaveWordlist. Results are written under temporary names and
 * renamed, unless a sync group covers their paths and does the naming. Functions that can fail
 * return false with a sentence in error, and an interrupt is looked for both after making and
 * after writing.
 */
#include "wordlist_making.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "foundation/chosen_texts/chosen_files_parts.h"
#include "foundation/holder/holder_text_export.h"
#include "foundation/lists/stats_list.h"
#include "foundation/text_reading/buffer_settings.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/runtime/interrupts.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/sync_group.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/code_pages.h"
#include "platform/text/utf.h"
#include "platform/zip/zip_names.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace fs = std::filesystem;

namespace {

// Works on the text of the path: from /home/u, "a/../b.txt" becomes /home/u/b.txt, with no
// symbolic link resolved. If the current folder cannot be found, the path is returned as given.
std::string absolutePath(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

// A name beside target for a file that replaces target once complete.
std::string partName(const std::string& target) {
    // With process id 4321, list.lst becomes list.lst.part4321. The same folder keeps the later
    // rename within one file system, and the id keeps two runs at once from sharing a name.
    return target + ".part" + std::to_string(::getpid());
}

// A file this run made is taken away; in a sync group it is only dropped from the group
// (the name still holds the user's earlier file).
void removeQuietly(const std::string& path) {
    if (TSyncGroup* group = TSyncGroup::Current(); group && group->Covers(path)) {
        group->Discard(path);
        return;
    }
    std::error_code ec;
    // The error is dropped: the file may never have been created.
    fs::remove(path, ec);
}

// The holder's export of the list under a line of its column headings, into path.
bool writeExport(T_WholeWordlistHolder& holder, TVMWordList& list, const std::string& path,
                 std::string& error) {
    Holder_exports::ExportAllColumns();  // for this run only: the tool never saves settings
    return Holder_exports::SaveListAsTXTUnderHeadings(holder, list, path, error);
}

// Why the holder could not make a list, or gave one without every text.
std::string makeFailure(const T_WholeWordlistHolder& holder) {
    // Unread texts come first because they name the cause; several are joined as "a.txt (reason);
    // b.txt".
    if (holder.dud_compute_files.Count() > 0) {
        std::string names;
        for (const std::u16string& n : holder.dud_compute_files.Items()) {
            const std::string why = Buffer_settings::WhyTextNotRead(n);
            names +=
                (names.empty() ? "" : "; ") + U16ToUtf8(n) + (why.empty() ? "" : " (" + why + ")");
        }
        return "could not read " + names;
    }
    if (!holder.MakeFailure().empty()) return holder.MakeFailure();
    return "the word list could not be made";
}

}  // namespace

TToolChosenTexts::TToolChosenTexts() : TVMFileDetails(false, nullptr, kToolWordlist) {}

bool TToolChosenTexts::AddInput(const std::string& given, const std::string& mask, bool subFolders,
                                std::string& error) {
    const std::string path = absolutePath(given);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        error = given + ": no such file or folder";
        return false;
    }
    // Success is judged by whether the number of texts grew, since the call that adds a folder's
    // contents is not asked for a result.
    const int32_t before = FileCount();
    if (S_ISDIR(st.st_mode)) {
        AddedFolderContents(Utf8ToU16(path), Utf8ToU16(mask), subFolders, true);
        std::string folder = path;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        std::error_code ec;
        // Kept for InputFolders with its links resolved as far as the path exists. Trailing
        // slashes are cut first, but "/" alone stays.
        fFolders.emplace_back(fs::weakly_canonical(folder, ec).string(), subFolders);
        if (FileCount() == before) {
            error = given + ": no texts matching \"" + mask + "\" in this folder";
            return false;
        }
        return true;
    }
    if (!S_ISREG(st.st_mode)) {
        error = given + ": not a file or folder";
        return false;
    }
    if (Zip_utils::IsAZipFile(path)) return addZip(path, mask, error);
    const std::u16string name = Utf8ToU16(path);
    const size_t slash = name.rfind(u'/');
    // A text that is already in the collection counts as success and is not added twice. The path
    // splits after its last slash: "/t/emma.txt" is looked up as "/t/" and "emma.txt".
    if (FileIndex(st.st_size, name.substr(0, slash + 1), name.substr(slash + 1)) >= 0) return true;
    // Tested before ToolAddAFile so that an empty text gets its own message rather than the
    // general one below.
    if (st.st_size == 0) {
        error = given + ": the text is empty";
        return false;
    }
    if (!ToolAddAFile(name)) {
        error = given + ": this text cannot be used (enciphered, or a pre-parsed file)";
        return false;
    }
    return true;
}

bool TToolChosenTexts::addZip(const std::string& path, const std::string& mask,
                              std::string& error) {
    const int32_t before = FileCount();
    const std::u16string folder = Utf8ToU16(fs::path(path).parent_path().string() + "/");
    int32_t added = 0;
    AddZipContents(path, folder, Chosen_files_detail::SplitMasks(Utf8ToU16(mask)), added);
    if (FileCount() == before) {
        error = path + ": no entries matching \"" + mask +
                "\" in this zip archive (or it cannot be read)";
        return false;
    }
    return true;
}

// Makes a new collection, owned by the caller, with text i alone. The folder index is set to -1
// because it belongs to this collection; the new one is given the folder by name.
std::unique_ptr<TToolChosenTexts> TToolChosenTexts::OnlyText(int32_t i) {
    auto one = std::make_unique<TToolChosenTexts>();
    const TChosenFileDetailsFullRec full = GetFullFileDetails(i);
    TChosenFile_BaseRec rec = full;
    rec.folder_index = -1;
    one->AddedAFile(rec, full.folder);
    return one;
}

std::string TToolChosenTexts::DisplayName(int32_t i) const { return U16ToUtf8(FullFilename(i)); }

// Gives the output name without folder or extension. An entry in a zip archive is named after the
// entry, not after the archive.
std::string TToolChosenTexts::OutputStem(int32_t i) const {
    const TChosenFileHolder* f = Files(i);
    std::u16string name = f ? f->data.filename : u"";
    if (Zip_utils::IsZipEntryName(name)) name = Zip_utils::SplitZipName(name).entry;
    std::string base = Zip_utils::SafeBaseName(U16ToUtf8(name));
    const size_t dot = base.rfind('.');
    // Cuts the last extension only: "emma.v2.txt" gives "emma.v2". A leading dot is no extension,
    // so ".notes" stays whole.
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    // Cutting can leave a name that means a folder: "..txt" becomes ".". Such a text is numbered
    // instead, with i = 2 giving "text3".
    if (base.empty() || base == "." || base == "..") base = "text" + std::to_string(i + 1);
    return base;
}

TFileIdentitySet TToolChosenTexts::InputFiles() const {
    TFileIdentitySet ids;
    for (int32_t i = 0; i < FileCount(); ++i) {
        const std::u16string name = FullFilename(i);
        // A zip entry is no file of its own on the disk, so its archive stands for it.
        ids.Add(U16ToUtf8(Zip_utils::IsZipEntryName(name) ? Zip_utils::SplitZipName(name).archive
                                                          : name));
    }
    return ids;
}

// Returns true when the list, and the export if one is wanted, are written. made is filled before
// saving, so it counts as a result only together with true.
bool MakeAndSaveWordlist(TToolChosenTexts& texts, const std::string& listPath,
                         const std::string& exportPath, TMadeWordlist& made, std::string& error) {
    // No tag handler: the holder makes its own from the settings.
    T_WholeWordlistHolder holder({}, {}, nullptr, nullptr);
    int32_t converted = 0;
    const bool madeIt = holder.MakeWordlist(texts, 0, 0, converted);
    // Comes before the test of madeIt, so that a stop is not explained as a fault of the texts.
    if (Interrupts::Interrupted()) {
        error = "stopped";
        return false;
    }
    if (!madeIt) {
        error = makeFailure(holder);
        return false;
    }
    // The holder can succeed and still have left texts out; such a partial list is refused, not
    // saved.
    if (holder.dud_compute_files.Count() > 0) {
        error = makeFailure(holder);
        return false;
    }
    TVMWordList& list = *holder.GetWordList(0);
    if (list.Count() == 0) {
        error = "no words were found in the texts";
        return false;
    }
    made.entries = list.Count();
    made.running_words = holder.StatsList() ? holder.StatsList()->Overall_stats.tokens : 0;
    made.texts = texts.FileCount();

    // In a sync group (a run of one list per text) the list and its export go straight to
    // their names: the group names both at once when their bytes are on the disk.
    const bool grouped = TSyncGroup::Current() && TSyncGroup::Current()->Covers(listPath) &&
                         (exportPath.empty() || TSyncGroup::Current()->Covers(exportPath));
    // If either path lies outside the group, both files take the way through temporary names.
    const std::string listPart = grouped ? listPath : partName(listPath);
    if (!holder.SaveToFile(Utf8ToU16(listPart), 0, 0, 0)) {
        removeQuietly(listPart);
        error = "cannot save " + listPath +
                (holder.LastError().empty() ? "" : ": " + holder.LastError());
        return false;
    }
    // Empty when no export is wanted, which the clean-up below tests before removing anything.
    const std::string exportPart =
        exportPath.empty() || grouped ? exportPath : partName(exportPath);
    // The list is already written here, so a failed export takes it away too: the two are
    // delivered together or not at all at this stage.
    if (!exportPath.empty() && !writeExport(holder, list, exportPart, error)) {
        removeQuietly(listPart);
        removeQuietly(exportPart);
        return false;
    }
    if (Interrupts::Interrupted()) {  // a signal came while the files were written
        removeQuietly(listPart);
        if (!exportPart.empty()) removeQuietly(exportPart);
        error = "stopped";
        return false;
    }
    if (grouped) return true;
    std::error_code ec;
    // rename puts the finished file in place of an existing one in a single step, so no reader
    // sees a half-written list. The export is renamed only if this succeeded.
    fs::rename(listPart, listPath, ec);
    if (!ec && !exportPath.empty()) fs::rename(exportPart, exportPath, ec);
    if (ec) {
        removeQuietly(listPart);
        if (!exportPart.empty()) removeQuietly(exportPart);
        error = "cannot put the results in place: " + ec.message();
        return false;
    }
    return true;
}

void TellEightBitCodePage(const char* program) {
    const int32_t cp = Buffer_settings::EightBitCodePageUsed();
    // 0 means that no text was read through an 8-bit code page, so there is nothing to tell.
    if (cp == 0) return;
    const std::string name = Code_pages::ConverterName(cp);
    // The bracketed name is built inside the call because its temporary string must live until
    // fprintf returns.
    std::fprintf(stderr,
                 "%s: 8-bit texts were read in code page %d%s; to choose another: "
                 "velmorian-settings set text.code-page=N\n",
                 program, cp, name.empty() ? "" : (" (" + name + ")").c_str());
}
