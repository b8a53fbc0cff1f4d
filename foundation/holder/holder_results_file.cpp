// The results file of TVelmorianholder: the 57-byte check header, the extra block and
// the hand-over to the tool holder's part. Layout: docs/formats/results-file.md.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "foundation/holder/holder_batch.h"
#include "foundation/holder/holder_list_kinds.h"
#include "foundation/holder/holder_texts.h"
#include "foundation/holder/velmorian_holder.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {
// The version passed to SetVelmorianHolderVersionNumber on saving; that setter only raises, so a
// holder with a higher version keeps it.
constexpr int32_t kLowestVersionSaved = TVelmorianHolderExtraStuff::kLowestVersionWritten;

// Clears the progress short message when it goes out of scope.
struct TShortMessageGuard {
    // Null means nothing to clear; it stays so in a batch run or when there is no progress window.
    TProgressClass* progress = nullptr;
    ~TShortMessageGuard() {
        if (progress) progress->ProgressShortMessage(u"");
    }
};
}  // namespace

// Takes copies, including the contents behind VelmorianExtraStuff and fNotes, so a failed read can
// be undone. A base field that reading changes must be added both here and in RestoreBaseState.
// fLastError is not part of the state, so the reason for a failure outlives the rollback.
TVelmorianholder::TBaseState TVelmorianholder::SaveBaseState() const {
    TBaseState s;
    s.check = fCheck;
    s.extra = VelmorianExtraStuff->data;
    s.mainFile = MainFile;
    s.hasAllDataFields = HasAllDataFields;
    s.dudSources = dud_source_Files.Items();
    s.textSettings = ftextsettings;
    s.colours = vestigial_spare;
    s.notes = *fNotes;
    return s;
}

// Writes into the existing extra block and notes objects instead of replacing them, so pointers to
// them stay valid.
void TVelmorianholder::RestoreBaseState(const TBaseState& s) {
    fCheck = s.check;
    VelmorianExtraStuff->data = s.extra;
    MainFile = s.mainFile;
    HasAllDataFields = s.hasAllDataFields;
    dud_source_Files.Clear();
    for (const auto& d : s.dudSources) dud_source_Files.Add(d);
    ftextsettings = s.textSettings;
    vestigial_spare = s.colours;
    *fNotes = s.notes;
}

// Writes through an atomic writer: the target changes at Commit, and any earlier return leaves it
// as it was. The guard is declared first so that the short message is cleared on each way out.
bool TVelmorianholder::SaveToFile(const std::u16string& fname, int32_t cheight, int32_t cwidth,
                                  int32_t pixels) {
    TShortMessageGuard guard;
    if (Holder_batch::Batch_Procedures().mode == kBatchNone) {
        guard.progress = Velmor_minimal_progress::Progress();
        if (guard.progress)
            guard.progress->ProgressShortMessage(Utf8ToU16(Holder_texts::_VMSaving));
    }
    std::u16string name = fname;
    // A name without an extension gets the list type's own: "report" becomes "report.lst" for type
    // 0, while "report.v2" is kept.
    if (std::filesystem::path(U16ToUtf8(fname)).extension().empty()) {
        name += Holder_list_kinds::DefaultExtension(MainFile.list_type);
    }
    std::unique_ptr<TAtomicFileWriter> file;
    try {
        file = std::make_unique<TAtomicFileWriter>(U16ToUtf8(name));
    } catch (const EStreamError& e) {
        setFileError(e.what());
        return false;
    }
    fLastError.clear();
    TVMStream& s = file->Stream();
    // This call fills in the header fields that SaveToStream writes again, so the order matters.
    if (!StartSaveToFile(s, name, cheight, cwidth, pixels)) return false;
    if (!SaveToStream(s)) return false;  // the target is left as it was
    try {
        file->Commit();
    } catch (const EStreamError& e) {
        setFileError(e.what());
        return false;
    }
    return true;
}

// Fills fCheck and writes it at the stream's current position. The pixels value is stored negated
// in field1. The result is true only if exactly the header's 57 bytes were written.
bool TVelmorianholder::StartSaveToFile(TVMStream& s, const std::u16string&, int32_t cheight,
                                       int32_t cwidth, int32_t pixels) {
    fCheck.rec.signature = My_types::CurrentSignature(My_types_mini::current_tool_var);
    fCheck.rec.field1 = -pixels;
    fCheck.rec.field2 = cheight;
    fCheck.rec.field3 = cwidth;
    fCheck.SetName(Wdef::list_signature32(MainFile.list_type));
    const int64_t before = s.Position();
    try {
        fCheck.WriteTo(s);
    } catch (const EStreamError& e) {
        setFileError(e.what());
        return false;
    }
    ftextsettings.MarkSaved();
    SourceTextFilename = Utf8ToU16(Holder_texts::_VMNone);
    SetVelmorianHolderVersionNumber(kLowestVersionSaved);
    return s.Position() - before == static_cast<int64_t>(TCheckSignature::kSize);
}

// Goes back to mark the header and then writes the extra block after what is already in the
// stream.
bool TVelmorianholder::SaveToStream(TVMStream& Stream) {
    try {
        SetVelmorianHolderVersionNumber(kLowestVersionSaved);
        // Has to be set before the header is written again, because ReadWholeFromStream looks at
        // this mark to decide whether a block follows.
        fCheck.SetExtraBlockMark(true);
        // The header is always the stream's first 57 bytes.
        const int64_t back =
            std::max<int64_t>(Stream.Position(), static_cast<int64_t>(TCheckSignature::kSize));
        Stream.Seek(0);
        fCheck.WriteTo(Stream);
        // Returns to the old position, but never inside the header: from 0 the block starts at
        // byte 57, from 300 it starts at 300.
        Stream.Seek(back);
        VelmorianExtraStuff->SaveToStream(Stream);
        return true;
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

// Checks the file against as_tool, not the current tool. On failure the earlier base state comes
// back, OpenedFilename is emptied and fLastError keeps the reason; the returned
// has_all_data_fields is then the earlier value.
TReadWholeResult TVelmorianholder::ReadWholeFromFile(const std::u16string& fname, uint8_t as_tool) {
    const TBaseState before = SaveBaseState();
    OpenedFilename = fname;
    fLastError.clear();
    bool ok = false;
    try {
        TVMFileStream f(U16ToUtf8(fname), TFileMode::Read);
        f.fName = std::filesystem::path(U16ToUtf8(fname)).filename().string();
        TCheckSignature c;
        c.ReadFrom(f);
        if (c.rec.signature != My_types::CurrentSignature(as_tool)) {
            setFileError(f.fName + ": not a results file of tool " + std::to_string(as_tool));
        } else {
            // ReadWholeFromStream takes the list type and the block mark from fCheck, so the
            // header must be in place first.
            fCheck = c;
            ok = ReadWholeFromStream(f);
        }
    } catch (const std::exception& e) {
        setFileError(e.what());
        ok = false;
    }
    if (!ok) {
        // Needed even though ReadWholeFromStream undoes its own changes: its snapshot is taken
        // after fCheck was replaced, and this one still holds the old header.
        RestoreBaseState(before);
        OpenedFilename.clear();
    }
    TReadWholeResult r;
    r.read_ok = ok;
    r.has_all_data_fields = HasAllDataFields;
    return r;
}

// Reads into a local header, so fCheck changes only when the signature matches the current tool.
bool TVelmorianholder::StartReadFromStream(TVMStream& s) {
    try {
        TCheckSignature c;
        c.ReadFrom(s);
        if (c.rec.signature != My_types::CurrentSignature(My_types_mini::current_tool_var)) {
            setFileError(s.fName + ": not a results file of this tool");
            return false;
        }
        fCheck = c;
        return true;
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

// Expects fCheck to be read already and the stream to stand just after it. A marked header must be
// followed by a readable extra block; an unmarked one is accepted if it names a list type. On
// failure the base state is restored.
bool TVelmorianholder::ReadWholeFromStream(TVMStream& Stream) {
    const TBaseState before = SaveBaseState();
    HasAllDataFields = true;
    dud_source_Files.Clear();
    MainFile.list_type = Wdef::DiskFileType(fCheck);
    bool ok = false;
    if (fCheck.HasExtraBlockMark()) {
        try {
            VelmorianExtraStuff->ReadFromStream(Stream);
            ok = true;
        } catch (const std::exception& e) {
            setFileError(e.what());
        }
    } else {
        ok = MainFile.list_type != kListTypeNone;
        if (!ok) setFileError(Stream.fName + ": the header names no list");
    }
    if (!ok) {
        RestoreBaseState(before);
        return false;
    }
    return true;
}

// Passes on the count stored in the extra block, so that block must have been read. A count of 0
// or less, or no handler, means no call.
void TVelmorianholder::MainListEntriesRead() {
    const int32_t count = VelmorianHolderMainListCount();
    if (count > 0 && fOnMainListEntriesKnown) fOnMainListEntriesKnown(count);
}
