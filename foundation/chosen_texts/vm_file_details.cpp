/*
 * Loads a list of chosen texts from disk and saves it again, turning exceptions into a failed
 * result with the message in fLastError. Loading empties the list and then goes by the extension:
 * a plain list is decoded, split into lines and tabs, and each file found on disk is added through
 * AddIfNotInAlready, while other files go through the inherited ReadFromStream. Both save methods
 * write through an atomic writer and commit last. The temporary-file methods are the same load and
 * save under a fixed name.
 */
#include "foundation/chosen_texts/vm_file_details.h"

#include <sys/stat.h>

#include "foundation/chosen_texts/chosen_files_parts.h"
#include "platform/list_framework/vm_texts.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/code_pages.h"
#include "platform/text/file_formats.h"
#include "platform/text/julian_dates.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

using namespace Chosen_files_detail;

namespace {

// 64 MiB, held in 64 bits for the comparison with the file's size; a list of exactly this size is
// still read.
constexpr int64_t kMaxPlainListBytes = int64_t{64} << 20;

std::u16string decodeList(const std::vector<uint8_t>& bytes) {
    size_t bom = 0;
    const File_utils::TVMFileFormat f =
        File_utils::FileBufferType(bytes.data(), bytes.size(), &bom);
    // UTF-8 stands for every format not named below. The bom offset is then skipped, so the mark
    // does not become part of the first file name.
    int32_t cp = Code_pages::kUtf8;
    if (f == File_utils::kFormatUtf16)
        cp = Code_pages::kUtf16LE;
    else if (f == File_utils::kFormatUtf16BE)
        cp = Code_pages::kUtf16BE;
    else if (f == File_utils::kFormatAnsi)
        cp = Code_pages::kWindowsLatin1;
    return Code_pages::ToUtf16(cp, bytes.data() + bom, bytes.size() - bom).text;
}

// Empty parts are kept, so "a", tab, tab, "b" gives three parts, and an empty string gives one
// empty part. Callers skip the empty ones themselves.
std::vector<std::u16string> splitAt(const std::u16string& s, char16_t sep) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = s.find(sep, start);
        parts.push_back(
            s.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
        if (end == std::u16string::npos) return parts;
        start = end + 1;
    }
}

// stat follows symbolic links, so a link to a regular file counts as one. On success st also holds
// the size and time that the plain-list reader copies into its record.
bool isRegularFile(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

TVLFileReadMode TVMFileDetails::ReadChosenFromFile(const std::u16string& AFilename) {
    // Comes before any check, so the list ends up empty even when the file is missing or cannot be
    // read.
    ClearThem();
    if (Lower(ExtensionOf(AFilename)) == u".txt") return ReadChosenFromPlainTextFile(AFilename);
    const std::string path = U16ToPath(AFilename);
    struct stat st;
    if (!isRegularFile(path, st)) return tvl_failed;
    try {
        TVMFileStream in(path, TFileMode::Read);
        in.fName = path;
        return ReadFromStream(in) ? tvl_VM_Format : tvl_failed;
    } catch (const std::exception& e) {
        fLastError = e.what();
        return tvl_failed;
    }
}

// Does not clear the list itself: called directly, it adds to what is already there.
TVLFileReadMode TVMFileDetails::ReadChosenFromPlainTextFile(const std::u16string& AFilename) {
    const std::string path = U16ToPath(AFilename);
    std::u16string text;
    try {
        struct stat st;
        if (!isRegularFile(path, st) || st.st_size > kMaxPlainListBytes) return tvl_failed;
        text = decodeList(ReadWholeFile(path));
    } catch (const std::exception& e) {
        fLastError = e.what();
        return tvl_failed;
    }
    // "/a/list.txt" gives "/a/". A list named without a folder gives "", and its relative names
    // are then looked up in the current directory.
    const size_t slash = AFilename.rfind(u'/');
    const std::u16string listFolder =
        slash == std::u16string::npos ? u"" : AFilename.substr(0, slash + 1);
    int32_t added = 0;
    for (std::u16string line : splitAt(text, u'\n')) {
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        line = Trimmed(line);
        if (line.empty()) continue;
        std::u16string file, dateText;
        struct stat st {};
        for (const std::u16string& raw : splitAt(line, u'\t')) {
            const std::u16string part = Trimmed(raw);
            if (part.empty()) continue;
            const std::u16string full = part.front() == u'/' ? part : listFolder + part;
            // The order of this test matters: once a file is found, stat is not called again, so
            // st keeps that file's size and time for the record below. Every other non-empty part,
            // even the name of a second existing file, is taken as date text, and the last one
            // wins.
            if (file.empty() && isRegularFile(U16ToPath(full), st))
                file = full;
            else
                dateText = part;
        }
        if (file.empty()) continue;
        // "/a/b.txt" splits into "/a/" and "b.txt". Without a '/', cut is npos and cut + 1 wraps
        // to 0, so the whole string is the name and the folder is empty.
        const size_t cut = file.rfind(u'/');
        TChosenFile_BaseRec rec;
        rec.filename = file.substr(cut + 1);
        rec.size = st.st_size;
        rec.file_time = DosDateTime(st.st_mtime);
        rec.words = -1;
        rec.date = Juliandateroutines::JulianDateOfUnixTime(st.st_mtime);
        // A date in the list is parsed into rec.date only; file_time stays the file's own.
        if (!dateText.empty()) Juliandateroutines::UserStrDateAndTimeParsed(dateText, rec.date);
        // Files already in the list are not counted, so a list that brings nothing new ends as
        // tvl_failed, though the note below is still added with a count of 0.
        if (AddIfNotInAlready(rec, file.substr(0, cut + 1))) ++added;
    }
    fNotes.push_back(
        Utf8ToU16(Vm_format::Format(Vm_texts::_VMNManyTextFilesLoadedFrom, added, AFilename)));
    return added > 0 ? tvl_txt : tvl_failed;
}

std::u16string TVMFileDetails::TempFilename() const {
    return PathToU16(Velmor_paths::my_temp_path() + My_types::Tool_Name(Tool()) + ".chosen_texts");
}

bool TVMFileDetails::LoadedChosenFromTempFile() {
    // Goes through the normal load, so the present list is cleared even when there is no temporary
    // file.
    return ReadChosenFromFile(TempFilename()) == tvl_VM_Format;
}

bool TVMFileDetails::SavedToTempFile() {
    const bool ok = SaveAllChosenToFile(TempFilename());
    Vm_log::AddToLog(Vm_format::Format("%s saved %s", TempFilename(), ok ? "YES" : "NO"));
    return ok;
}

bool TVMFileDetails::SaveAllChosenToFile(const std::u16string& AFilename) {
    try {
        TAtomicFileWriter out(U16ToPath(AFilename));
        SaveToStream(out.Stream());
        // Reached only when the whole stream was written; an exception before it skips the commit
        // and ends in the handler.
        out.Commit();
        return true;
    } catch (const std::exception& e) {
        fLastError = e.what();
        return false;
    }
}

bool TVMFileDetails::WriteAllChosenToFileAsPlainText(const std::u16string& AFilename) {
    try {
        TAtomicFileWriter out(U16ToPath(AFilename));
        // The mark comes first so that decodeList can recognise UTF-16 when the file is read back
        // as a plain list.
        out.Stream().WriteUInt16(0xFEFF);
        for (int32_t i = 0; i < FileCount(); ++i)
            for (char16_t c : FullFilename(i) + u"\r\n") out.Stream().WriteUInt16(c);
        out.Commit();
        return true;
    } catch (const std::exception& e) {
        fLastError = e.what();
        return false;
    }
}
