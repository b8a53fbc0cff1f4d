/*
 * Writes and reads small files, builds archives with libzip and makes records for the chosen-files
 * tests; a failure in building an archive throws, which ends the test.
 */
#include "chosen_files_testlib.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/stream/vm_stream.h"

namespace Chosen_test {

void WriteFile(const std::string& path, const std::string& bytes) {
    WriteWholeFileAtomically(path, bytes.data(), bytes.size());
}

std::string ReadFile(const std::string& path) {
    const std::vector<uint8_t> b = ReadWholeFile(path);
    return std::string(b.begin(), b.end());
}

void WriteArchive(const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& entries) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (za == nullptr) throw std::runtime_error("zip_open");
    for (const auto& [name, text] : entries) {
        // libzip reads the buffer no earlier than zip_close and then releases it with free, so it
        // must come from malloc and outlive the loop. The extra byte keeps an empty text from
        // asking for zero bytes.
        void* copy = std::malloc(text.size() + 1);
        std::memcpy(copy, text.data(), text.size());
        zip_source_t* src = zip_source_buffer(za, copy, text.size(), 1);
        if (zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("zip_file_add");
    }
    // The archive is written to disk here.
    if (zip_close(za) != 0) throw std::runtime_error("zip_close");
}

TChosenFile_BaseRec Rec(const std::u16string& name, int64_t size, int32_t words) {
    TChosenFile_BaseRec r;
    r.filename = name;
    r.size = size;
    r.words = words;
    return r;
}

std::vector<std::u16string> FullNames(const TSharedChosenFilesClass& list) {
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < list.FileCount(); ++i) names.push_back(list.FullFilename(i));
    return names;
}

}  // namespace Chosen_test
