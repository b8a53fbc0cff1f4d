// The streams of T_WholeProminorHolder: the tool part of a key-word results file
// (".kws") after the base part, and a zip entry holding the same bytes.
// Layout: docs/formats/kws-file.md.
#include <exception>
#include <string>

#include "foundation/holder/holder_list_kinds.h"
#include "foundation/holder/holder_settings.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/vm_log.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/locale_ids.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "platform/zip/vm_zip.h"
#include "prominor_stuff/prominor_holder.h"
#include "prominor_stuff/prominor_holder_texts.h"
#include "wordlist_stuff/keyword_list.h"

namespace {
namespace HT = Holder_text_settings;

// Clears the short progress message on whichever path the read leaves by; readSharedPart may have
// put a language name there.
struct TShortMessageGuard {
    ~TShortMessageGuard() {
        if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ProgressShortMessage(u"");
    }
};

std::string listTypeText(TVelmorianList t) { return std::to_string(static_cast<int>(t)); }
}  // namespace

// ---------------------------------------------------------------- saving

bool T_WholeProminorHolder::SaveToStream(TVMStream& Stream) {
    // Exceptions from the stream or the lists end here as a file error and a false result, so
    // callers need to test just the return value.
    try {
        const bool database = MainFile.list_type == kListTypeKWDatabase;
        if (!database && MainFile.list_type != kListTypeKeyWords) {
            setFileError("list type " + listTypeText(MainFile.list_type) +
                         " is not a key-words list");
            return false;
        }
        // Both kinds of file need the full set of lists: even a database save takes its settings
        // from fKWList.
        if (!fKWList || !fPlots || !fKWLinks || !fClusterList || !fKWDBList) {
            setFileError("the holder has no key-word list");
            return false;
        }
        // Registration and the main count come before the base part is written, so the base class
        // works with the lists as they are now. The count is that of the database or of the
        // key-word list, whichever kind is being saved.
        syncRegisteredLists();
        SetVelmorianHolderMainListCount(database ? fKWDBList->Count() : fKWList->Count());
        if (!TVelmorianholder::SaveToStream(Stream)) return false;
        return database ? saveDatabasePart(Stream) : saveKeyWordsPart(Stream);
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

// The order of the parts is the file format: settings, colours, notes, text settings, then the
// database list. readDatabasePart takes them in the same order, so a change here needs the same
// change there.
bool T_WholeProminorHolder::saveDatabasePart(TVMStream& Stream) {
    if (!KWSettingsSaved(Stream, fKWList->KWSettings) || !SavedColours(Stream) ||
        !SavedNotes(Stream)) {
        return false;
    }
    SavedTextSettings(Stream);
    if (!fKWDBList->SaveToStream(Stream)) {
        setFileError("key-words database: " + fKWDBList->LastError());
        return false;
    }
    return true;
}

// After the four shared parts come key words, clusters, plots and links, in that order, and then
// one 32-bit number. readKeyWordsPart depends on this sequence.
bool T_WholeProminorHolder::saveKeyWordsPart(TVMStream& Stream) {
    if (!KWSettingsSaved(Stream, fKWList->KWSettings) || !SavedColours(Stream) ||
        !SavedNotes(Stream)) {
        return false;
    }
    SavedTextSettings(Stream);
    // A list that gives no reason failed on the stream, which keeps it.
    auto failed = [this, &Stream](const char* what, const std::string& why) {
        setFileError(std::string(what) + ": " + (why.empty() ? Stream.LastError() : why));
        return false;
    };
    if (!fKWList->SaveToStream(Stream)) return failed("key-word list", fKWList->LastError());
    if (!fClusterList->SaveToStream(Stream))
        return failed("link clusters", fClusterList->LastError());
    if (!fPlots->SaveToStream(Stream)) return failed("plot", fPlots->LastError());
    if (!fKWLinks->SaveToStream(Stream)) return failed("links", fKWLinks->LastError());
    // The last item of the file; the reader expects the stream to end straight after it.
    Stream.WriteInt32(fPlots->spare_words_in_the_file);
    return true;
}

// ---------------------------------------------------------------- reading

bool T_WholeProminorHolder::ReadWholeFromStream(TVMStream& Stream) {
    TShortMessageGuard clearMessage;
    // Taken before the base read starts changing the holder, so that a failed read can be undone.
    // The locale is kept on its own as well, because it is set back separately and also serves as
    // the previous language for the message in readSharedPart.
    const TBaseState before = SaveBaseState();
    const uint32_t holderLCID = GetLCID();
    bool ok = false;
    try {
        // The base part has to be read first: the stream then stands at the tool part, and the
        // signature decides which of the two layouts follows.
        ok = TVelmorianholder::ReadWholeFromStream(Stream);
        if (ok) {
            MainFile.list_type = Wdef::DiskFileType(Check());
            if (MainFile.list_type == kListTypeKeyWords) {
                ok = readKeyWordsPart(Stream, static_cast<int32_t>(holderLCID));
            } else if (MainFile.list_type == kListTypeKWDatabase) {
                ok = readDatabasePart(Stream, static_cast<int32_t>(holderLCID));
            } else {
                setFileError(Stream.fName + ": list type " + listTypeText(MainFile.list_type) +
                             " is not a key-words list");
                ok = false;
            }
        }
    } catch (const std::exception& e) {
        setFileError(e.what());
        ok = false;
    }
    if (!ok) {
        RestoreBaseState(before);
        SetLCID(holderLCID);
    }
    if (Vm_log::global_keeping_log) WriteSettingsToLog(ok, u"ReadWholeFromStream");
    // A failed read changes nothing, not even the lists' modified state.
    if (ok) {
        ListsNoLongerModified(true);
        MainListEntriesRead();
    }
    // Cleared after success and failure alike. A caller that reads several holders within one busy
    // operation has to set it again after each read, as the database computation does.
    My_types_mini::global_busy = false;
    return ok;
}

// Parts 1 to 4 of both main list types: settings, colours, notes, text settings, and
// the locale they name.
bool T_WholeProminorHolder::readSharedPart(TVMStream& Stream,
                                           TVM_prominor_settings_type32& settings,
                                           int32_t previousLanguage) {
    // The settings go into the caller's record, not into the holder's list, so they take effect
    // only once the rest has been read. Colours, notes and text settings are read directly by the
    // holder, and ReadWholeFromStream restores the base state if a later part fails.
    if (!KWSettingsRead(Stream, settings)) return false;
    if (!ReadColours(Stream) || !ReadNotes(Stream) || !ReadTextSettings(Stream)) return false;
    const int32_t lcid = HT::LCID(TextSettings());
    SetLCID(static_cast<uint32_t>(lcid));
    // The language name is shown only when the file's primary language differs from the one the
    // holder had before the read.
    if (!Wdef::SamePrimaryLanguage(lcid, previousLanguage)) {
        if (TProgressClass* p = Velmor_minimal_progress::Progress()) {
            p->ProgressShortMessage(HT::LanguageName(TextSettings()));
        }
    }
    return true;
}

bool T_WholeProminorHolder::readDatabasePart(TVMStream& Stream, int32_t previousLanguage) {
    TVM_prominor_settings_type32 settings{};
    if (!readSharedPart(Stream, settings, previousLanguage)) return false;
    const int32_t lcid = HT::LCID(TextSettings());
    // Read into new lists: the holder's change only when all of it was read.
    auto stats = std::make_unique<TVMStatsList>(
        this, kListTypeFilenames, kGridFilenames, &EntryClassOf<TVMBaseStatsEntry>,
        My_types::CurrentSignature(My_types_mini::current_tool_var));
    // The database list is built on a raw pointer to the new statistics list, so the two belong
    // together and must be handed over as a pair.
    auto db = std::make_unique<TKWDBList>(this, stats.get());
    ResetGridHeadings(*db, kListTypeKWDatabase);
    db->SetLCID(lcid);
    stats->SetLCID(lcid);
    db->TreeList.reset();  // a database read from a file has no tree
    if (!db->ReadFromStream(Stream)) {
        setFileError("key-words database: " + db->LastError());
        return false;
    }
    // Some files hold this list with the headings of a statistics list. It is then turned into a
    // filenames list, the kind the holder keeps for a database.
    if (Stats_list::HasStandardHeadingsOf(stats->GridHeadings(), kListTypeStatistics)) {
        stats->SetGridKind(kGridFilenames);
        stats->ConvertToFilenamesList();
    }
    // Has to be asked before db is moved into the holder below, after which the local pointer is
    // empty.
    HasAllDataFields = !db->StoredListInfo().SomeDataFieldsMissing();
    // From here on no step returns false, so the holder does not end up with half of a refused
    // file. Moving the owning pointers does not move the lists, so the database's pointer to its
    // statistics stays valid.
    fKWList->KWSettings = settings;
    fKWList->fKWStats = std::move(stats);
    fKWDBList = std::move(db);
    relinkDatabase();
    registerLists(false);
    return true;
}

bool T_WholeProminorHolder::readKeyWordsPart(TVMStream& Stream, int32_t previousLanguage) {
    // The file is read into a separate set of lists. The holder's own lists stay in place until
    // takeLists, so any return before that leaves them alone.
    TKWLists fresh = makeLists(nullptr);
    // As a new holder's lists are before they read.
    ResetGridHeadings(*fresh.kw, kListTypeKeyWords);
    ResetGridHeadings(*fresh.plots, kListTypePlot);
    ResetGridHeadings(*fresh.links, kListTypeLinks);
    ResetGridHeadings(*fresh.clusters, kListTypeLinkClusters);

    TVM_prominor_settings_type32 settings{};
    if (!readSharedPart(Stream, settings, previousLanguage)) return false;
    fresh.kw->KWSettings = settings;
    const int32_t lcid = HT::LCID(TextSettings());
    // The locale comes from the text settings just read and is given to the five lists, the
    // statistics inside the key-word list included, before they read their entries.
    for (TVMBaseDataClass* l : {static_cast<TVMBaseDataClass*>(fresh.kw.get()),
                                static_cast<TVMBaseDataClass*>(fresh.kw->fKWStats.get()),
                                static_cast<TVMBaseDataClass*>(fresh.plots.get()),
                                static_cast<TVMBaseDataClass*>(fresh.links.get()),
                                static_cast<TVMBaseDataClass*>(fresh.clusters.get())}) {
        l->SetLCID(lcid);
    }

    auto failed = [this](const char* what, const std::string& why) {
        setFileError(std::string(what) + ": " + why);
        return false;
    };
    if (!fresh.kw->ReadFromStream(Stream)) return failed("key-word list", fresh.kw->LastError());
    // Held in a local variable because the lists that follow can still fail; the member changes
    // only when the whole part has been read.
    const bool allFields = !fresh.kw->StoredListInfo().SomeDataFieldsMissing();
    if (!fresh.clusters->ReadFromStream(Stream)) {
        return failed("link clusters", fresh.clusters->LastError());
    }
    if (!fresh.plots->ReadFromStream(Stream)) return failed("plot", fresh.plots->LastError());
    if (!fresh.links->ReadFromStream(Stream)) return failed("links", fresh.links->LastError());
    fresh.plots->spare_words_in_the_file = Stream.ReadInt32();
    Stream.ExpectEnd("the key-words part");

    TVM_prominor_settings_type32& s = fresh.kw->KWSettings;
    // These flags are worked out from what was read and replace the values stored in the settings.
    // A file with no plots, no links and 3 clusters gets plots_computed 0 and links_computed 1.
    s.plots_computed = fresh.plots->Count() > 0 ? 1 : 0;
    s.links_computed = fresh.links->Count() > 0 || fresh.clusters->Count() > 0 ? 1 : 0;
    fresh.kw->fKWStats->DoASimpleSort(1);

    HasAllDataFields = allFields;
    takeLists(std::move(fresh));
    registerLists(false);
    return true;
}

// ---------------------------------------------------------------- zip entries

bool T_WholeProminorHolder::AddToZipFile(const std::u16string& AZip, const std::u16string& fname) {
    // Saves as a key-word list whatever type the holder had before: the list type and the
    // signature are both set here, and they stay changed in the holder even if the save fails.
    TCheckSignature c = Check();
    c.rec.signature = My_types::CurrentSignature(My_types_mini::current_tool_var);
    c.SetName(Wdef::list_signature32(kListTypeKeyWords));
    MainFile.list_type = kListTypeKeyWords;
    SetCheck(c);
    try {
        // The entry is built completely in memory first, so a failed save returns before the
        // archive is opened for writing.
        TVMMemoryStream s;
        s.fName = U16ToUtf8(fname);
        // The signature goes in front because SaveToStream writes only what follows it. Reading
        // back works the same way: the header is read first, then passed to a holder with
        // SetCheck.
        c.WriteTo(s);
        if (!SaveToStream(s)) return false;
        const std::string archive = U16ToUtf8(AZip);
        const std::string entry = U16ToUtf8(fname);
        {
            // The inner block destroys the writer before the same archive is opened again for
            // reading.
            Vm_zip::TZipWriter zip(archive, Vm_zip::TZipWriteMode::OpenOrCreate);
            zip.AddBytes(entry, std::move(s.Data()));
            zip.Commit();
        }
        // Only an entry that is really there counts.
        Vm_zip::TZipReader written(archive);
        // Find gives an index, so a negative result means the entry is absent.
        if (written.Find(entry) < 0) {
            setFileError(archive + ": " + entry + ": not in the archive after writing");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}
