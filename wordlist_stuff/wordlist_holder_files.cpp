// The word-list holder's file part: saving and reading word-list files (from a file,
// from memory, from an entry of an archive). Layout: docs/formats/wordlist-file.md.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/holder/holder_settings.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/vm_log.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "platform/zip/zip_names.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace fs = std::filesystem;
namespace HT = Holder_text_settings;

namespace {
// Saving raises a lower version number to this floor and leaves a higher one alone: a list at
// version 8 is saved as 11, one at 12 stays 12. The floor must not drop below 1, the version from
// which readWordlistParts expects a key-word part, because saveMainListParts writes that part for
// word lists whatever their version.
constexpr int32_t kLowestWordlistVersion = 11;

// Falls back to "word list" when no base name is left, so a message built as name plus reason does
// not start with a bare colon.
std::string baseNameForMessages(const std::u16string& name) {
    std::string s = Zip_utils::SafeBaseName(U16ToUtf8(name));
    return s.empty() ? "word list" : s;
}

// Relationships belong to the index handler, so they can be saved only while one exists.
// saveMainListParts uses the handler without testing it and relies on this check having passed.
bool savedInWordlistFile(TVelmorianList type, bool hasIndexHandler) {
    return type == kListTypeWordlist || type == kListTypeKeyWords ||
           type == T_WholeWordlistHolder::kDetailedConsistency ||
           (type == T_WholeWordlistHolder::kRelationships && hasIndexHandler);
}

// Clears the progress short message when it goes out of scope.
struct TShortMessageClearer {
    // Running this in a destructor covers the failed and the throwing reads as well as the good
    // ones. The message it clears is the language name that readCommonPart shows. There may be no
    // progress object, hence the test.
    ~TShortMessageClearer() {
        if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ProgressShortMessage(u"");
    }
};
}  // namespace

// The lists a read makes; they replace the holder's only when the whole read succeeded.
struct T_WholeWordlistHolder::TReadLists {
    // A null member means the file had no such part. A read fills either words or consistency, not
    // both, and keywords only beside words; relationships come alone. takeReadLists depends on
    // these nulls to know which of the holder's lists to leave in place.
    std::unique_ptr<TVMWordList> words;
    std::unique_ptr<TVMStatsList> stats;
    std::unique_ptr<TKeyWordList> keywords;
    std::unique_ptr<TDetailedConsistencyList> consistency;
    std::unique_ptr<TPlaceholderList> relationships;
};

// ---------------------------------------------------------------- saving

int32_t T_WholeWordlistHolder::mainListCount() const {
    switch (MainFile.list_type) {
        case kListTypeWordlist:
            return fWLWords->Count();
        case kListTypeKeyWords:
            return fProminorList->Count();
        case kDetailedConsistency:
            return fDetailedConsistencyList->Count();
        case kListTypeIndex:
            return fIndexWords->Count();
        case kRelationships:
            return fIndexHandler ? fIndexHandler->RelationshipsList().Count() : 0;
        default:
            return 0;
    }
}

// The order written here is the order read back: the base class part, the settings block, the
// notes, the text settings, then the lists. readHolderPart and readCommonPart take them in the
// same sequence, so a change on one side needs the same change on the other.
bool T_WholeWordlistHolder::SaveToStream(TVMStream& Stream) {
    try {
        const TVelmorianList type = MainFile.list_type;
        // Tested before the first write, so a list type that can't be saved leaves the stream
        // untouched.
        if (!savedInWordlistFile(type, fIndexHandler != nullptr)) {
            setFileError("list type " + std::to_string(type) + " is not saved in a word-list file");
            return false;
        }
        // The count and the signature are set on the holder first, because the base class saves
        // its own part from the holder's state in the call that follows.
        SetVelmorianHolderMainListCount(mainListCount());
        // Word-list files carry the word-list tool's signature whoever saves them.
        Check().rec.signature = My_types::CurrentSignature(kToolWordlist);
        if (!TVelmorianholder::SaveToStream(Stream)) return false;
        // A raw block with no length in front of it. readCommonPart reads exactly
        // kStoredSettingsSize bytes back, so changing the size shifts everything after it.
        Stream.WriteBytes(fWordlistSettings.data(), fWordlistSettings.size());
        if (!SavedNotes(Stream)) return false;
        SavedTextSettings(Stream);
        fWLWords->SetVersionNumber(std::max(fWLWords->GetVersionNumber(), kLowestWordlistVersion));
        return saveMainListParts(Stream);
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

// The list type alone decides which parts follow. Word lists and key words write the same five:
// words, statistics, key words, key-word settings, colours. Detailed consistency writes its list
// and the statistics, relationships just their list. No marker separates the parts, so
// readWordlistParts must take them in this order.
bool T_WholeWordlistHolder::saveMainListParts(TVMStream& Stream) {
    // A list that gives no reason failed on the stream, which keeps it.
    auto failed = [this, &Stream](const std::string& what, const std::string& why) {
        setFileError(what + ": " + (why.empty() ? Stream.LastError() : why));
        return false;
    };
    switch (MainFile.list_type) {
        case kListTypeWordlist:
        case kListTypeKeyWords:
            if (!fWLWords->SaveToStream(Stream)) return failed("word list", fWLWords->LastError());
            if (!fStats->SaveToStream(Stream)) return failed("statistics", fStats->LastError());
            if (!fProminorList->SaveToStream(Stream)) {
                return failed("key words", fProminorList->LastError());
            }
            return KWSettingsSaved(Stream, fProminorList->KWSettings) && SavedColours(Stream);
        case kDetailedConsistency:
            if (!fDetailedConsistencyList->SaveToStream(Stream)) {
                return failed("detailed consistency", fDetailedConsistencyList->LastError());
            }
            if (!fStats->SaveToStream(Stream)) return failed("statistics", fStats->LastError());
            return true;
        case kRelationships: {
            TPlaceholderList& r = fIndexHandler->RelationshipsList();
            if (!r.SaveToStream(Stream)) return failed("relationships", r.LastError());
            return true;
        }
        // SaveToStream turns other types away before it calls this method.
        default:
            return false;
    }
}

// An open index changes what may be saved. A word list goes the ordinary way, relationships first
// note which index they belong to, the index list goes to saveIndex, and other types are refused.
// With no index open, the type is left to the checks in SaveToStream.
bool T_WholeWordlistHolder::SaveToFile(const std::u16string& fname, int32_t cheight, int32_t cwidth,
                                       int32_t pixels) {
    if (fIndexHandler) {
        switch (MainFile.list_type) {
            case kListTypeWordlist:
                break;
            case kRelationships:
                // Has to come before the base class save below, so that the index name is already
                // in the holder when its data is written.
                SaveAParentFilenameInExtraStuff(fIndexHandler->IndexFilename);
                break;
            case kListTypeIndex:
                return saveIndex(fname);
            default:
                setFileError("list type " + std::to_string(MainFile.list_type) +
                             " is not saved while an index is open");
                return false;
        }
    }
    try {
        return TVelmorianholder::SaveToFile(fname, cheight, cwidth, pixels);
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

// The index word list is saved as its text index: the lemmas looked up in it, then the
// index with the holder's notes and the list's headings. An index is saved only under
// its own name: its token records stay where they are.
bool T_WholeWordlistHolder::saveIndex(const std::u16string& fname) {
    try {
        const std::u16string before = fIndexHandler->BaseFilename();
        // The new name is set first and compared afterwards, so both sides of the comparison are
        // base names as the handler itself forms them. On a mismatch the old name is put back
        // before returning, otherwise the open index would go on under a name it was not saved
        // under.
        fIndexHandler->SetFileNameOfIndex(fname);
        // File names differ by case too.
        if (fIndexHandler->BaseFilename() != before) {
            fIndexHandler->SetFileNameOfIndex(before);
            setFileError("a text index is saved under its own name only");
            return false;
        }
        fIndexHandler->TypeIndexTree->BuildSortedWords();
        fIndexWords->CopyLemmasToIndex(*fIndexHandler);
        fIndexHandler->Save(MainNotes(), fIndexWords->GridHeadings());
        // Reached only when Save has not thrown, so a failed save leaves the list marked as
        // modified.
        fIndexWords->ClearModified();
        return true;
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

// ---------------------------------------------------------------- reading

bool T_WholeWordlistHolder::refuseRead(TWordlistReadFailure why, const std::string& reason) {
    // Always returns false, so a caller can record the kind of failure and its text and leave in
    // one statement. The kind is what ReportLastReadFailure later picks a dialog by; the text goes
    // to the holder's file error.
    fReadFailure = why;
    setFileError(reason);
    return false;
}

// On a mismatch the tool that owns the signature is kept in fRefusedTool, negative when no tool
// does, for the message here and for ReportLastReadFailure. A match leaves fRefusedTool and
// fReadFailure as they were, so the public read methods reset both first.
bool T_WholeWordlistHolder::checkWordlistSignature(const TCheckSignature& c,
                                                   const std::string& name) {
    if (c.rec.signature == My_types::CurrentSignature(kToolWordlist)) return true;
    fRefusedTool = My_types::ToolOfSignature(c.rec.signature);
    const std::string who =
        fRefusedTool >= 0 ? "saved by " + My_types::Tool_Name(static_cast<uint8_t>(fRefusedTool))
                          : "no tool's signature";
    return refuseRead(TWordlistReadFailure::NotAWordlist,
                      name + ": not a word-list file (" + who + ")");
}

// Reads in two passes: the header is looked at through a stream of its own, which is closed again
// at the end of the try block, and only then does the base class read the file by name. The tool
// argument is ignored; kToolWordlist is passed on whatever the caller gave.
TReadWholeResult T_WholeWordlistHolder::ReadWholeFromFile(const std::u16string& fname, uint8_t) {
    fReadFailure = TWordlistReadFailure::None;
    fRefusedTool = -1;
    const std::string path = U16ToUtf8(fname);
    const std::string shown = baseNameForMessages(fname);
    std::error_code ec;
    bool ok = false;
    // The error_code overload reports trouble without throwing, so a path that can't be examined
    // is treated like a missing file.
    if (!fs::is_regular_file(path, ec)) {
        refuseRead(TWordlistReadFailure::NotFound, shown + ": no such file");
    } else {
        // The header first: a file of another tool is refused as such.
        try {
            TVMFileStream f(path, TFileMode::Read);
            f.fName = shown;
            TCheckSignature c;
            const size_t got = f.ReadSome(&c.rec, TCheckSignature::kSize);
            // The signature is judged before the length. A short file that still holds a whole
            // foreign signature is therefore reported as another tool's file, and one too short
            // for that, or with the right signature but a cut header, as damaged.
            if (got >= sizeof c.rec.signature && !checkWordlistSignature(c, shown)) {
                // refused
            } else if (got < TCheckSignature::kSize) {
                refuseRead(TWordlistReadFailure::Damaged, shown + ": shorter than a file header");
            } else {
                ok = true;
            }
        } catch (const std::exception& e) {
            refuseRead(TWordlistReadFailure::Damaged, e.what());
        }
    }
    if (!ok) {
        OpenedFilename.clear();
        TReadWholeResult r;
        r.has_all_data_fields = HasAllDataFields;
        return r;
    }
    TReadWholeResult r = TVelmorianholder::ReadWholeFromFile(fname, kToolWordlist);
    // A more exact reason set deeper in the read is kept. Damaged is filled in only when none was
    // given, since ReportLastReadFailure shows nothing for None.
    if (!r.read_ok && fReadFailure == TWordlistReadFailure::None)
        fReadFailure = TWordlistReadFailure::Damaged;
    return r;
}

// The header is consumed here, which leaves the stream just behind it, where ReadWholeFromStream
// expects to start. That method takes the signature from Check() and not from the stream, so the
// header must be set on the holder before the call.
bool T_WholeWordlistHolder::ReadWholeFromBytes(const uint8_t* data, size_t size,
                                               const std::u16string& name) {
    fReadFailure = TWordlistReadFailure::None;
    fRefusedTool = -1;
    TVMBorrowedStream s(data, size);
    s.fName = baseNameForMessages(name);
    TCheckSignature c;
    const size_t got = s.ReadSome(&c.rec, TCheckSignature::kSize);
    if (got >= sizeof c.rec.signature && !checkWordlistSignature(c, s.fName)) return false;
    if (got < TCheckSignature::kSize) {
        return refuseRead(TWordlistReadFailure::Damaged, s.fName + ": shorter than a file header");
    }
    // Kept because RestoreBaseState is called inside ReadWholeFromStream, after SetCheck has
    // already replaced the header; the old one is put back here when the read fails.
    const TCheckSignature before = Check();
    SetCheck(c);
    if (ReadWholeFromStream(s)) return true;
    SetCheck(before);
    return false;
}

// The entry is unpacked into memory and then read like any other block of bytes. Messages name
// both parts, as in "lists.zip|words", while OpenedFilename gets the joined name.
bool T_WholeWordlistHolder::ReadWholeFromZipEntry(const std::u16string& archive,
                                                  const std::u16string& entry, int64_t maxBytes) {
    fReadFailure = TWordlistReadFailure::None;
    fRefusedTool = -1;
    const std::u16string joined = Zip_utils::JoinZipName(archive, entry);
    const std::string shown = baseNameForMessages(archive) + "|" + baseNameForMessages(entry);
    std::error_code ec;
    if (!fs::is_regular_file(U16ToUtf8(archive), ec)) {
        return refuseRead(TWordlistReadFailure::NotFound, shown + ": no such archive");
    }
    std::vector<uint8_t> bytes;
    try {
        Vm_zip::TZipReader zip(U16ToUtf8(archive));
        const int32_t index = zip.Find(U16ToUtf8(entry));
        if (index < 0) return refuseRead(TWordlistReadFailure::NotFound, shown + ": no such entry");
        // An entry that ReadEntry refuses by throwing ends up as Damaged through the catch below,
        // before the holder's lists are touched.
        bytes = zip.ReadEntry(index, maxBytes);
    } catch (const std::exception& e) {
        return refuseRead(TWordlistReadFailure::Damaged, e.what());
    }
    if (!ReadWholeFromBytes(bytes.data(), bytes.size(), entry)) return false;
    // Set only after success, so a failed read leaves the earlier name standing.
    OpenedFilename = joined;
    return true;
}

void T_WholeWordlistHolder::ReportLastReadFailure(TFormRef form,
                                                  const std::u16string& fname) const {
    switch (fReadFailure) {
        case TWordlistReadFailure::None:
            return;
        case TWordlistReadFailure::NotFound:
            Velmor_error_dlgs::FailedToFind(form, fname);
            return;
        case TWordlistReadFailure::NotAWordlist:
            // A file can also be refused for its list type, with a correct signature. fRefusedTool
            // is then still the -1 set at the start of the read, and the general message is shown.
            if (fRefusedTool > 0) {
                Velmor_error_dlgs::WrongToolForFile(form, fname,
                                                    static_cast<uint8_t>(fRefusedTool));
            } else {
                Velmor_error_dlgs::NotAValidVMFile(form, fname);
            }
            return;
        case TWordlistReadFailure::Damaged:
            Velmor_error_dlgs::FailedToRead(form, fname);
            return;
    }
}

// Expects Check() to hold the header already and the stream to stand behind it. The state that
// readHolderPart changes directly is copied first; the lists need no copy, because they are built
// in TReadLists and moved in at the very end.
bool T_WholeWordlistHolder::ReadWholeFromStream(TVMStream& Stream) {
    const TBaseState before = SaveBaseState();
    const uint32_t lcidBefore = GetLCID();
    const auto settingsBefore = fWordlistSettings;
    fReadFailure = TWordlistReadFailure::None;
    TShortMessageClearer clearer;
    bool result = false;
    try {
        result = readHolderPart(Stream);
    } catch (const std::exception& e) {
        result = refuseRead(TWordlistReadFailure::Damaged, e.what());
    }
    if (result) {
        ListsNoLongerModified(true);
        MainListEntriesRead();
    } else {
        // A failed read changes nothing: not the lists, not their modified state.
        RestoreBaseState(before);
        SetLCID(lcidBefore);
        fWordlistSettings = settingsBefore;
        if (fReadFailure == TWordlistReadFailure::None)
            fReadFailure = TWordlistReadFailure::Damaged;
    }
    if (Vm_log::global_keeping_log) WriteSettingsToLog(result, u"ReadWholeFromStream");
    My_types_mini::global_busy = false;
    return result;
}

bool T_WholeWordlistHolder::readHolderPart(TVMStream& Stream) {
    // Repeated here although the public methods look at the signature too, because this path can
    // be entered with any stream and relies on Check() alone.
    if (!checkWordlistSignature(Check(), Stream.fName)) return false;
    if (!TVelmorianholder::ReadWholeFromStream(Stream)) {
        return refuseRead(TWordlistReadFailure::Damaged, LastError());
    }
    // Taken after the base class has read its part, since it must be the type of the file and not
    // that of the lists held before.
    const TVelmorianList type = MainFile.list_type;
    TReadLists read;
    switch (type) {
        case kListTypeWordlist:
        case kListTypeKeyWords:
        case kDetailedConsistency:
            if (!readCommonPart(Stream) || !readWordlistParts(Stream, read)) return false;
            break;
        case kRelationships:
            if (!fIndexHandler) {
                return refuseRead(
                    TWordlistReadFailure::Damaged,
                    Stream.fName + ": relationships are read only into an open index");
            }
            if (!readCommonPart(Stream)) return false;
            read.relationships =
                std::make_unique<TPlaceholderList>(this, listSignature(), kRelationships);
            if (!read.relationships->ReadFromStream(Stream)) {
                return refuseRead(TWordlistReadFailure::Damaged,
                                  "relationships: " + read.relationships->LastError());
            }
            break;
        default:
            return refuseRead(TWordlistReadFailure::NotAWordlist,
                              Stream.fName + ": list type " + std::to_string(type) +
                                  " is not read from a word-list file");
    }
    // Checked while the holder still has its old lists: once takeReadLists has run, they are gone
    // and a refusal could not bring them back.
    Stream.ExpectEnd("the word-list part");
    takeReadLists(read);
    if (type == kRelationships) SetVMBaseListsLCIDToTextSettingsLCID();
    return true;
}

// The settings block goes into a local array and reaches the holder only when the notes and text
// settings behind it were read too. The language id must be set before this returns, as
// readWordlistParts passes it to the lists it makes.
bool T_WholeWordlistHolder::readCommonPart(TVMStream& Stream) {
    std::array<uint8_t, kStoredSettingsSize> settings{};
    Stream.ReadExact(settings.data(), settings.size());
    if (!ReadNotes(Stream) || !ReadTextSettings(Stream)) {
        return refuseRead(TWordlistReadFailure::Damaged, LastError());
    }
    fWordlistSettings = settings;
    SetLCID(static_cast<uint32_t>(HT::LCID(TextSettings())));
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) {
        p->ProgressShortMessage(HT::LanguageName(TextSettings()));
    }
    return true;
}

// Fills the lists in the order saveMainListParts wrote them. Each new list belongs to the caller's
// TReadLists, so returning early simply drops what was read so far.
bool T_WholeWordlistHolder::readWordlistParts(TVMStream& Stream, TReadLists& read) {
    const int32_t lcid = static_cast<int32_t>(GetLCID());
    auto failed = [this](const std::string& what, const std::string& why) {
        return refuseRead(TWordlistReadFailure::Damaged, what + ": " + why);
    };
    if (MainFile.list_type == kDetailedConsistency) {
        read.consistency = std::make_unique<TDetailedConsistencyList>(
            this, &EntryClassOf<TDetailedConsistencyEntry>, listSignature(), kDetailedConsistency);
        read.consistency->SetLCID(lcid);
        if (!read.consistency->ReadFromStream(Stream)) {
            return failed("detailed consistency", read.consistency->LastError());
        }
    } else {
        read.words = newWordList(kListTypeWordlist);
        if (!read.words->ReadFromStream(Stream))
            return failed("word list", read.words->LastError());
    }
    read.stats = newStatsList();
    read.stats->SetLCID(lcid);
    if (!read.stats->ReadFromStream(Stream)) return failed("statistics", read.stats->LastError());
    if (read.words) {
        TStoredListInfoHolder& info = read.words->StoredListInfo();
        // Exactly one statistics row sets the flag even if the file did not have it. With five
        // rows the stored flag is kept as it was.
        info.SetNTextsChecked(info.NTextsChecked() || read.stats->Count() == 1);
        HasAllDataFields = !info.SomeDataFieldsMissing();
    }
    read.stats->DoASimpleSort(1);
    // A detailed-consistency file ends here; a word list from version 1 on has the
    // key-word part.
    if (read.words && read.words->GetVersionNumber() >= 1) {
        read.keywords = newKeyWordList();
        read.keywords->SetLCID(lcid);
        if (!read.keywords->ReadFromStream(Stream)) {
            return failed("key words", read.keywords->LastError());
        }
        if (!KWSettingsRead(Stream, read.keywords->KWSettings))
            return failed("key-words settings", LastError());
        if (!ReadColours(Stream)) return failed("colours", LastError());
    }
    return true;
}

// Runs only after the whole file was accepted, and has no way to report failure. A key-word list
// left over from the previous file would not match the new words, so it is replaced even when the
// file brought none.
void T_WholeWordlistHolder::takeReadLists(TReadLists& read) {
    if (read.words) {
        fWLWords = std::move(read.words);
        fProminorList = read.keywords ? std::move(read.keywords) : newKeyWordList();
    }
    if (read.consistency) fDetailedConsistencyList = std::move(read.consistency);
    if (read.stats) fStats = std::move(read.stats);
    // The index handler owns this list. readHolderPart has already refused relationships without
    // an open index, so the handler exists here.
    if (read.relationships) fIndexHandler->SetRelationshipsList(std::move(read.relationships));
    // Moving the new lists in destroys the old ones, so registration has to come last, when the
    // holder's pointers are the final ones.
    TVelmorianholder::RegisterBaseLists();
    registerLists();
}
