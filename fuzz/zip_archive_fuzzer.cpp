// Zip archives through our zip layer, as the chosen texts and batch files meet them:
// the archive test, the entries' names, sizes and flags, each entry read whole (with
// a cap) and in chunks, and extraction into the temporary folder under a safe name.
#include <unistd.h>

#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "platform/runtime/globals.h"
#include "platform/zip/vm_zip.h"
#include "platform/zip/zip_extract.h"
#include "platform/zip/zip_names.h"

namespace {

// Bounds the whole read, the chunked read and the extraction alike at 1,048,576 bytes, so their
// results can be compared with one another.
constexpr int64_t kCap = int64_t{1} << 20;

void checkSafeName(const std::string& name) {
    const std::string safe = Zip_utils::SafeBaseName(name);
    // Neither "." nor ".." holds a separator or a control character, so the loop below would let
    // both through.
    FUZZ_CHECK(safe != "." && safe != "..", "a safe name that climbs");
    for (const char c : safe) {
        FUZZ_CHECK(c != '/' && c != '\\', "a safe name holding a separator: " + safe);
        // The cast keeps bytes of 0x80 and above positive where char is signed; without it the
        // UTF-8 byte 0xC3 would count as a control character.
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                   "a safe name holding a control character");
    }
}

// The entry in chunks; false when the layer refused it.
bool readInChunks(const Vm_zip::TZipReader& zip, int32_t i, std::vector<uint8_t>& out) {
    // On a refusal partway through, out keeps the chunks read so far, so the caller compares it
    // only when this returns true.
    try {
        std::unique_ptr<Vm_zip::TZipEntryReader> r = zip.OpenEntry(i, kCap);
        uint8_t buf[4096];
        for (size_t n; (n = r->Read(buf, sizeof buf)) > 0;) out.insert(out.end(), buf, buf + n);
        FUZZ_CHECK(r->BytesRead() == static_cast<int64_t>(out.size()),
                   "a wrong count of bytes read");
        return true;
    } catch (const Vm_zip::EZipError&) {
        return false;
    }
}

void checkEntry(const Vm_zip::TZipReader& zip, const Vm_zip::TZipEntryInfo& e) {
    FUZZ_CHECK(e.size >= 0 && e.compressedSize >= 0, "a negative entry size");
    checkSafeName(e.name);
    const int32_t found = zip.Find(e.name);
    // Several entries may share a name. If entries 0 and 3 are both "a.txt", Find may answer 0 for
    // entry 3, but never an entry after the one asked about.
    FUZZ_CHECK(found >= 0 && found <= e.index, "an entry not found under its own name");
    std::vector<uint8_t> whole;
    bool wholeOk = true;
    try {
        whole = zip.ReadEntry(e.index, kCap);
        FUZZ_CHECK(static_cast<int64_t>(whole.size()) <= kCap, "an entry read beyond its cap");
    } catch (const Vm_zip::EZipError&) {
        wholeOk = false;
    }
    std::vector<uint8_t> chunked;
    // The chunked read runs even when the whole read was refused; the bytes are compared only if
    // both succeeded.
    if (readInChunks(zip, e.index, chunked) && wholeOk) {
        FUZZ_CHECK(chunked == whole, "an entry reads differently whole and in chunks");
    }
    if (Zip_utils::EntryNameRefused(e.name)) return;
    try {
        const std::string path = Vm_zip::ExtractEntryToTempFolder(zip, e.index, kCap);
        const std::string folder = Velmor_paths::my_temp_path();
        // The search for '/' starts just past the folder's own text, so the folder has to end in
        // its separator and the file has to lie directly in it, not in a subfolder.
        FUZZ_CHECK(path.compare(0, folder.size(), folder) == 0 &&
                       path.find('/', folder.size()) == std::string::npos,
                   "an entry extracted outside the temporary folder: " + path);
        // After a refused whole read the vector is empty and says nothing about the extracted
        // file.
        if (wholeOk)
            FUZZ_CHECK(Fuzz_support::FileBytes(path) == whole, "an extracted entry differs");
        ::unlink(path.c_str());
    } catch (const Vm_zip::EZipError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    const std::string path = Fuzz_support::WriteScratchFile("archive.zip", data, size);
    // The answer is not used: the reader is opened whatever it says, so both meet input that is no
    // archive.
    Zip_utils::IsAZipFile(path);
    try {
        Vm_zip::TZipReader zip(path);
        zip.Comment();
        const std::vector<Vm_zip::TZipEntryInfo> entries = zip.Entries();
        FUZZ_CHECK(static_cast<int32_t>(entries.size()) == zip.Count(), "entries and count differ");
        for (const Vm_zip::TZipEntryInfo& e : entries) checkEntry(zip, e);
    } catch (const Vm_zip::EZipError&) {
    }
    return 0;
}
