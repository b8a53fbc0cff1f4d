// Streams of TVMStatsList and the stats file. Layout: docs/formats/stats-file.md.
#include <exception>

#include "foundation/lists/stats_list.h"
#include "platform/runtime/app_folder.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {
// Folder names and the overall label longer than this are damage.
constexpr int32_t kMaxNameUnits = 32768;

// Before version 11 a name is one length byte and then that many bytes, so at most 255. Each byte
// becomes the unit of the same value: 0xE9 is read as U+00E9.
std::u16string readName(TVMStream& s, int32_t version) {
    if (version >= 11) return ReadAString(s, kMaxNameUnits);
    const uint8_t n = s.ReadByte();
    const std::vector<uint8_t> bytes = s.ReadBytes(n);
    return std::u16string(bytes.begin(), bytes.end());
}

// Built from the same signature and list name that DiskSignatureISOKForToolAndList compares.
// Change both together, or saved files will no longer open.
TCheckSignature statsHeader(uint8_t tool) {
    TCheckSignature h;
    h.rec.signature = My_types::CurrentSignature(tool);
    h.SetName(Wdef::list_signature32(kListTypeStatistics));
    return h;
}

// Whether a header read from disk is that of the tool's lists of listType.
bool DiskSignatureISOKForToolAndList(const TCheckSignature& h, uint8_t tool, int32_t listType) {
    return h.rec.signature == My_types::CurrentSignature(tool) &&
           h.Name() == Wdef::list_signature32(listType);
}
}  // namespace

// Keeps the reason for LastError and hands it back; callers still have to return false themselves.
std::string TVMStatsList::streamFailed(const std::string& why) {
    SetLastError(why);
    return why;
}

// Writes the rows, the overall record, the folder count, the folders and the overall label.
// ReadFromStream takes them in this order.
bool TVMStatsList::SaveToStream(TVMStream& Stream) {
    SetLastError({});
    // Raised before the base class writes, because the overall record below is written in the
    // current layout and readers choose the layout by version.
    if (GetVersionNumber() < kStatsListVersion) SetVersionNumber(kStatsListVersion);
    if (!TVMEldestSister::SaveToStream(Stream)) {
        streamFailed(LastError());
        return false;
    }
    try {
        Stats_record::WriteFixed(Stream, Overall_stats);
        // Every folder, an empty one too: the rows hold indexes into this list.
        Stream.WriteInt32(static_cast<int32_t>(ffolderlist.size()));
        for (const std::u16string& f : ffolderlist)
            WriteAString(Stream, Velmor_paths::ConvertedAppFolderInFilename(f, true),
                         kMaxNameUnits);
        WriteAString(Stream, Overall_stats.filename, kMaxNameUnits);
        return true;
    } catch (const std::exception& e) {
        streamFailed(e.what());
        return false;
    }
}

// The base class replaces the rows first. The overall record and the folders are read into locals
// and moved in only after the checks, so a failure here leaves new rows beside the old folders;
// ReadFromFile guards against that with its probe.
bool TVMStatsList::ReadFromStream(TVMStream& Stream) {
    SetLastError({});
    if (!TVMEldestSister::ReadFromStream(Stream)) {
        streamFailed(LastError());
        return false;
    }
    try {
        // Taken after the base class has read its part, so that it is the version of the stream
        // and not the one the list had before.
        const int32_t version = GetVersionNumber();
        TOne_text_stats_rec overall;
        if (version >= kStatsListVersion)
            Stats_record::ReadFixed(Stream, overall);
        else
            Stats_record::ReadOldFixed(Stream, overall);
        // A record with no basis of its own gets the one from the settings.
        if (overall.sttr_basis == 0) overall.sttr_basis = Stats_list::WordlistSettingsRatioBasis();
        const int32_t n = Stream.ReadCount(version >= 11 ? 4 : 1);
        std::vector<std::u16string> folders;
        folders.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            folders.push_back(
                Velmor_paths::ConvertedAppFolderInFilename(readName(Stream, version), false));
        overall.filename = readName(Stream, version);
        for (int32_t i = 0; i < Count(); ++i) {
            const TVMBaseStatsEntry* e = Entry(i);
            // -1 is accepted as well as 0 to n - 1: with 3 folders, -1, 0, 1 and 2 pass and 3
            // fails.
            if (e && (e->fdata.folder_index < -1 || e->fdata.folder_index >= n))
                Stream.Fail("row " + std::to_string(i) + ": folder index " +
                            std::to_string(e->fdata.folder_index) + " outside the " +
                            std::to_string(n) + " folders");
        }
        // The rows read refer to these folders only.
        Overall_stats = std::move(overall);
        ffolderlist = std::move(folders);
        // Follows the move, since it works from the new folder list.
        rebuildFolderIndex();
        ClearModified();
        return true;
    } catch (const std::exception& e) {
        streamFailed(e.what());
        return false;
    }
}

bool TVMStatsList::SaveToFile(const std::u16string& filename) {
    try {
        TAtomicFileWriter writer(U16ToUtf8(filename));
        // The header belongs to the file alone: SaveToStream doesn't write it, and ReadFromFile
        // takes it off before calling ReadFromStream.
        statsHeader(My_types_mini::current_tool_var).WriteTo(writer.Stream());
        if (!SaveToStream(writer.Stream())) return false;
        // Reached only when the header and the whole list have been written; a failed save returns
        // before it.
        writer.Commit();
        return true;
    } catch (const std::exception& e) {
        streamFailed(e.what());
        return false;
    }
}

bool TVMStatsList::ReadFromFile(const std::u16string& filename) {
    try {
        const std::string name = U16ToUtf8(filename);
        const std::vector<uint8_t> bytes = ReadWholeFile(name);
        // The stream borrows the bytes, so the vector must outlive it.
        TVMBorrowedStream s(bytes.data(), bytes.size());
        s.fName = name;
        TCheckSignature header;
        header.ReadFrom(s);
        if (!DiskSignatureISOKForToolAndList(header, My_types_mini::current_tool_var,
                                             kListTypeStatistics)) {
            streamFailed(s.fName + ": not a statistics file of " +
                         My_types::Tool_Name(My_types_mini::current_tool_var));
            return false;
        }
        // The stream replaces the rows before its end is read: a damaged file is found
        // on a list of its own first, so that it leaves this one as it was.
        const int64_t start = s.Position();
        // The probe gets the same kind, class, signature and language as this list, so that it
        // reads the bytes as this list will.
        TVMStatsList probe(Patrao(), ListType(), GridKind(), EntriesClass(), Signature());
        probe.SetLCID(GetLCID());
        if (!probe.ReadFromStream(s)) {
            // The error was set on the probe and would vanish with it, so it is copied to this
            // list.
            streamFailed(probe.LastError());
            return false;
        }
        // Bytes left over after the list also make the file fail, still before this list has
        // changed.
        s.ExpectEnd("the statistics");
        // Back to just after the header, for the second reading of the same bytes, this time into
        // this list.
        s.Seek(start);
        return ReadFromStream(s);
    } catch (const std::exception& e) {
        streamFailed(e.what());
        return false;
    }
}
