// T_WholeProminorHolder::ComputeKWDatabase: a key-words database built from key-word
// results files and zips of them, each key-word list one text.
#include <exception>
#include <filesystem>
#include <memory>

#include "foundation/holder/holder_list_kinds.h"
#include "foundation/lists/list_texts.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/runtime/vm_log.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "platform/zip/vm_zip.h"
#include "platform/zip/zip_names.h"
#include "prominor_stuff/kwdb_texts.h"
#include "prominor_stuff/prominor_holder.h"

namespace {
namespace T = Kwdb_texts;
using Vm_format::Format;

constexpr int kHelpOtherListInZip = 2270;

TProgressClass* progress() { return Velmor_minimal_progress::Progress(); }

// The multiplication is done in 64 bits and the total is raised to at least 1, so an empty run
// does not divide by zero. 3 of 8 gives 300 / 8 = 37, as the fraction is dropped.
int32_t percent(int64_t done, int64_t total) {
    return static_cast<int32_t>(done * 100 / std::max<int64_t>(1, total));
}

// An empty name, a folder and a path that cannot be examined all give false; the error code form
// keeps file system errors from being thrown.
bool fileExists(const std::u16string& name) {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(U16ToUtf8(name), ec);
}

// Holds the global busy flag for one database run and clears it on every way out, early returns
// included.
struct TBusyGuard {
    TBusyGuard() { My_types_mini::global_busy = true; }
    ~TBusyGuard() { My_types_mini::global_busy = false; }
};
}  // namespace

bool T_WholeProminorHolder::ComputeKWDatabase(const std::vector<std::u16string>& fnames) {
    if (!fKWList || !fKWDBList) return false;
    fRunSettings = TVM_prominor_settings_type32{};
    CheckWhetherLMSRListNeeded();
    My_types_mini::global_cancel_state = 0;
    TBusyGuard busy;
    MainFile.list_type = kListTypeKWDatabase;
    syncRegisteredLists();
    // Starts as the number of names given. The total is read again after the zip check below,
    // which is why the result depends on TotalFilesToProcess and not on the size of the vector.
    SetTotalFilesToProcess(static_cast<int32_t>(fnames.size()));
    fListsHandled = 0;
    if (fnames.empty()) return false;

    TKWDBList& db = *fKWDBList;
    // Lends the list a pointer to this holder's counter for the length of the run; it is set back
    // to null before the database is finished.
    db.converted_lists_counter = &AllFilesHandledInfo.converted;
    db.BeganTheDatabase();
    CheckAllFnamesForZippedEntries(fnames);
    bool ok = TotalFilesToProcess() > 0;
    // There is no cancel test in this loop. After a cancel, addDatabaseFile returns at once and
    // the loop over a zip's entries does not go on.
    for (size_t i = 0; i < fnames.size(); ++i) {
        const std::u16string& name = fnames[i];
        if (TProgressClass* p = progress())
            p->ProgressShortMessageOutOf(name, static_cast<int64_t>(i) + 1,
                                         static_cast<int64_t>(fnames.size()));
        if (Zip_utils::IsAZipFile(U16ToUtf8(name))) {
            addDatabaseZip(name);
        } else {
            addDatabaseFile(name);
        }
    }
    if (TProgressClass* p = progress())
        p->ProgressShortMessage(Utf8ToU16(
            Format(T::_VMComputingX, T::_VMAssociates, fListsHandled, TotalFilesToProcess())));
    db.converted_lists_counter = nullptr;
    if (ok) ok = db.FinishedTheDatabase(db.database_total_text_files);
    if (ok) {
        // The settings of the first list taken, which takeListForDatabase put in fRunSettings. If
        // none was taken they are the defaults set at the start.
        fKWList->KWSettings = fRunSettings;
        ResetGridHeadings(db, kListTypeKWDatabase);
        StartStandardNotes(0, kListTypeKWDatabase, Utf8ToU16(T::_VMKeyWordDatabase), u"");
        // Files that could not be used do not make the result false; their names are listed in the
        // notes instead.
        if (dud_compute_files.Count() > 0) {
            AddOneDuringMainComputationNote(
                Utf8ToU16(Format(T::_VMFailedToReadX, T::_VMKeywordLists)));
            TVMStringList names;
            for (const std::u16string& n : dud_compute_files.Items()) names.Add(n);
            AddNoteDetails(names, 2);
        }
    }
    return ok;
}

std::unique_ptr<T_WholeProminorHolder> T_WholeProminorHolder::newReadingHolder() {
    // A new holder clears the cancel state; the run's must survive it.
    const uint8_t cancel = My_types_mini::global_cancel_state;
    auto h = std::make_unique<T_WholeProminorHolder>(OnGetCentreOfMainForm(), nullptr,
                                                     TextTagHandler, TextTranslateTagHandler);
    My_types_mini::global_cancel_state = cancel;
    return h;
}

// Reads one file into a temporary holder that is destroyed on return. A missing file, a failed
// read and a file of another list type all end up in dud_compute_files.
void T_WholeProminorHolder::addDatabaseFile(const std::u16string& name) {
    if (My_types_mini::global_cancel_state != 0) return;
    std::unique_ptr<T_WholeProminorHolder> h = newReadingHolder();
    // Only a key-word list is a text of the database (a ".kdb" reads too, as type 2).
    const bool read = fileExists(name) && h->ReadWholeFromFile(name, kToolProminor).read_ok;
    My_types_mini::global_busy = true;  // a holder's read clears it
    if (read && h->MainFile.list_type == kListTypeKeyWords) {
        takeListForDatabase(*h, name);
    } else {
        dud_compute_files.Add(name);
    }
}

void T_WholeProminorHolder::addDatabaseZip(const std::u16string& name) {
    if (TProgressClass* p = progress())
        p->ProgressShortMessage(Utf8ToU16(Format(T::_VMReadingS, U16ToUtf8(name))));
    try {
        Vm_zip::TZipReader zip(U16ToUtf8(name));
        for (int32_t i = 0; i < zip.Count() && My_types_mini::global_cancel_state == 0; ++i) {
            My_kpsmall::MyYieldProcess();
            const Vm_zip::TZipEntryInfo info = zip.Entry(i);
            // Names an entry by its archive, so "a.zip" with "x.kws" becomes "a.zip/x.kws" in
            // messages, in the list of failed files and in the database.
            const std::u16string entryName = name + u'/' + Utf8ToU16(info.name);
            if (TProgressClass* p = progress()) {
                p->ThisPercent(percent(i, zip.Count()));
                p->ProgressLongMessage(Utf8ToU16(Zip_utils::SafeBaseName(info.name)));
                p->OverallPercent(percent(fListsHandled, TotalFilesToProcess()));
            }
            // Folders and refused names are passed over without being listed as failures, and so
            // are entries too short to hold a signature.
            if (info.isDirectory || Zip_utils::EntryNameRefused(info.name)) continue;
            std::vector<uint8_t> bytes;
            try {
                // Only a zip error is caught here, and it costs this one entry. Any other
                // exception goes to the outer handler, which ends the archive and lists it under
                // its own name.
                bytes = zip.ReadEntry(i);
            } catch (const Vm_zip::EZipError&) {
                dud_compute_files.Add(entryName);
                continue;
            }
            if (bytes.empty()) continue;
            if (bytes.size() < TCheckSignature::kSize) continue;
            // The stream borrows the buffer, so bytes has to stay alive and unchanged while the
            // holder reads from it.
            TVMBorrowedStream s(bytes.data(), bytes.size());
            s.fName = U16ToUtf8(entryName);
            TCheckSignature header;
            try {
                header.ReadFrom(s);
            } catch (const std::exception&) {
                dud_compute_files.Add(entryName);
                continue;
            }
            const TVelmorianList type = Wdef::DiskFileType(header);
            // One entry of another list type ends the work on this archive: later entries are not
            // looked at, but lists already taken from it remain in the database.
            if (type != kListTypeKeyWords) {
                Velmor_error_dlgs::ReportedAFact(
                    nullptr,
                    Utf8ToU16(Format("%s %s %s", U16ToUtf8(List_texts::ListTypeName(type)),
                                     T::_VMWithin, T::_VMZipFile)),
                    kHelpOtherListInZip);
                break;
            }
            std::unique_ptr<T_WholeProminorHolder> h = newReadingHolder();
            // Reading the header moved the stream past it, so the holder gets the header
            // separately and then reads the remainder.
            h->SetCheck(header);
            const bool read = h->ReadWholeFromStream(s);
            My_types_mini::global_busy = true;
            if (read) {
                takeListForDatabase(*h, entryName);
            } else {
                dud_compute_files.Add(entryName);
            }
        }
    } catch (const std::exception&) {
        dud_compute_files.Add(name);
    }
}

// The list still belongs to h, which the callers destroy soon afterwards, so whatever the database
// needs must be taken during this call.
void T_WholeProminorHolder::takeListForDatabase(T_WholeProminorHolder& h,
                                                const std::u16string& name) {
    TKWDBList& db = *fKWDBList;
    TKeyWordList* list = h.KWList();
    if (!list) return;
    // The first list handled sets the run's settings, and the locale of both holder and database.
    // It does so even if it is then too short to be added, because the length is tested later.
    if (fListsHandled == 0) {
        fRunSettings = list->KWSettings;
        SetLCID(h.GetLCID());
        db.SetLCID(static_cast<int32_t>(h.GetLCID()));
        db.CheckSeed(db.IsTextFormatUnicode());
    }
    // Counts lists handled, not lists added, so the progress figures include those turned away
    // below.
    ++fListsHandled;
    My_kpsmall::MyYieldProcess();
    const int32_t format = list->FamilyTextFormat();
    if (format >= 0 && format < TMultipleFilesHandledRec::kFormats)
        ++AllFilesHandledInfo.per_format[static_cast<size_t>(format)];
    // A list needs a statistics entry and at least min_KWs_per_text key words. With a minimum of
    // 10, a list of 10 is added and a list of 9 is only recorded by name below.
    const bool hasStats = list->fKWStats && list->fKWStats->Count() > 0;
    if (hasStats && list->Count() >= db.fSettings.min_KWs_per_text) {
        if (TProgressClass* p = progress())
            p->OverallPercent(percent(fListsHandled, TotalFilesToProcess()));
        My_kpsmall::MyYieldProcess();
        db.AddToDatabase(*list, name);
        return;
    }
    db.fComputeKWDBFiles.Add(name, -1);
    if (Vm_log::global_keeping_log)
        Vm_log::AddToLog(
            Format(T::_VMXFoundInY, Format(T::_VMNValidWordsAndFreqs, 0), U16ToUtf8(name)));
}
