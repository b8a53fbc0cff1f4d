// The blocks a tool holder writes into its part of a results file: the text settings,
// the colour block, the key-words settings (with their older layouts) and the notes.
// Layouts: docs/formats/results-file.md.
#include <cstring>
#include <exception>
#include <vector>

#include "foundation/holder/velmorian_holder.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"

namespace {

// The text, colour and key-words blocks are fixed-size runs of bytes with no tag or length in
// front, so they must be read in the order they were written. Their readers fill a local record
// and assign it last, so a failed read leaves the previous values in place. The holder version
// steers two of the readers, so it must be known before they run. Exceptions become false plus a
// LastError text, except in SavedTextSettings and ReadNotes, which catch nothing.
constexpr size_t kTextSettingsSize = TTextSettingsRec::kSize;
// Must stay equal to the size of vestigial_spare: ReadColours would stop compiling otherwise, but
// SavedColours passes a bare pointer and count and would write the wrong number of bytes.
constexpr size_t kColourBlockSize = 192;
constexpr size_t kKWSettingsSize = sizeof(TVM_prominor_settings_type32);

// Older key-words settings layouts, told apart by the holder version and two probes.
constexpr int32_t kFirstVersionOfFullRecord = 5;  // 5: the old font description at byte 8
constexpr size_t kFirstOldLayoutSize = 1212;
constexpr size_t kFirstOldLayoutProbe = 640;
constexpr size_t kSecondOldLayoutSize = 2256;
constexpr size_t kSecondOldLayoutProbe = 1184;
constexpr int32_t kSecondOldLayoutMark = 3;

// The bytes are taken as little-endian, so 03 00 00 00 gives 3 and FF FF FF FF gives -1. The
// caller must make sure that at + 3 lies inside b.
int32_t int32At(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(
        static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
        (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}

}  // namespace

void TVelmorianholder::SavedTextSettings(TVMStream& Stream) {
    ftextsettings.MarkSaved();
    Stream.WriteBytes(ftextsettings.bytes.data(), kTextSettingsSize);
}

bool TVelmorianholder::ReadTextSettings(TVMStream& Stream) {
    try {
        TTextSettingsRec r;
        Stream.ReadExact(r.bytes.data(), kTextSettingsSize);
        // Every holder version of our files stores the same 3028 bytes.
        r = ConvertedTextSettings(r, VelmorianHolderVersionNumber());
        TTextSettingsRec current;
        Velbuf::GetTextSettings(current);
        // With the same locale the user's current display part replaces the one from the file;
        // with another locale the file's own display part is kept.
        if (current.LocaleId() == r.LocaleId()) {
            std::memcpy(r.bytes.data() + TTextSettingsRec::kDisplayPartOffset,
                        current.bytes.data() + TTextSettingsRec::kDisplayPartOffset,
                        TTextSettingsRec::kDisplayPartSize);
        }
        ftextsettings = r;
        return true;
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

bool TVelmorianholder::SavedColours(TVMStream& Stream) {
    try {
        Stream.WriteBytes(vestigial_spare.data(), kColourBlockSize);
        return true;
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

bool TVelmorianholder::ReadColours(TVMStream& Stream) {
    try {
        std::array<uint8_t, kColourBlockSize> c;
        Stream.ReadExact(c.data(), kColourBlockSize);
        vestigial_spare = c;
        return true;
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

bool TVelmorianholder::KWSettingsSaved(TVMStream& Stream,
                                       const TVM_prominor_settings_type32& ASett) {
    try {
        const TVM_prominor_settings_type32 w = ASett.AsWritten();
        Stream.WriteBytes(&w, kKWSettingsSize);
        return true;
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

bool TVelmorianholder::KWSettingsRead(TVMStream& Stream, TVM_prominor_settings_type32& ASett) {
    try {
        const int32_t version = VelmorianHolderVersionNumber();
        const int64_t start = Stream.Position();
        if (version < kFirstVersionOfFullRecord) {
            const std::vector<uint8_t> first = Stream.ReadBytes(kFirstOldLayoutSize);
            // A value of 0 or more at byte 640 marks the first old layout. A negative one, such as
            // -1, leads to the second probe, where 3 at byte 1184 marks the second old layout; a
            // record matching neither is read as the full one.
            if (int32At(first, kFirstOldLayoutProbe) >= 0) {
                Stream.Fail(
                    "key-words settings in the first old layout (1212 bytes) cannot be read");
            }
            Stream.Seek(start);
            const std::vector<uint8_t> second = Stream.ReadBytes(kSecondOldLayoutSize);
            if (int32At(second, kSecondOldLayoutProbe) == kSecondOldLayoutMark) {
                Stream.Fail("key-words settings in the old 2256-byte layout cannot be read");
            }
            // Takes back the 2256 bytes the second probe consumed, so that the full record is read
            // from its first byte.
            Stream.Seek(start);
        } else if (version == kFirstVersionOfFullRecord) {
            Stream.Fail(
                "key-words settings of holder version 5 (old font description) cannot be read");
        }
        TVM_prominor_settings_type32 r;
        std::memset(&r, 0, sizeof r);
        Stream.ReadExact(&r, kKWSettingsSize);
        r.AfterRead();
        ASett = r;
        return true;
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

bool TVelmorianholder::SavedNotes(TVMStream& Stream) {
    try {
        fNotes->SaveToStream(Stream);
        return true;
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

bool TVelmorianholder::ReadNotes(TVMStream& Stream) {
    // The list reports failure through its result and keeps its own reason, which is copied so
    // that LastError covers notes too.
    if (fNotes->ReadFromStream(Stream)) return true;
    setFileError(fNotes->LastError());
    return false;
}
