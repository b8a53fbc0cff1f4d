// TVMFileDetails: the chosen texts read from and written to files: the suite's
// chosen-texts file (docs/formats/chosen-texts-file.md; the one in the private
// temporary folder is named after the tool with ".chosen_texts") and a plain
// list of file names, one a line. Printing the list belongs to the window layer.
#pragma once

#include <string>

#include "foundation/chosen_texts/chosen_files.h"

enum TVLFileReadMode { tvl_failed, tvl_VM_Format, tvl_txt };

class TVMFileDetails : public TSharedChosenFilesClass {
public:
    using TSharedChosenFilesClass::TSharedChosenFilesClass;

    // Clears the lists; a ".txt" file (any case) is read as a plain list, any other
    // existing file in the chosen-texts format.
    TVLFileReadMode ReadChosenFromFile(const std::u16string& AFilename);
    // One text a line (UTF-16 or UTF-8 by its byte-order mark; UTF-8 without one,
    // windows-1252 when it is not UTF-8), each split at tabs: a part naming an existing
    // file (a relative name is taken from the list's folder) is the file, another part
    // its date. tvl_txt when a file was added.
    TVLFileReadMode ReadChosenFromPlainTextFile(const std::u16string& AFilename);

    // The chosen-texts file of this tool in the private temporary folder.
    std::u16string TempFilename() const;
    bool LoadedChosenFromTempFile();
    bool SavedToTempFile();
    // Writes the chosen-texts file atomically; false (with LastError) on failure.
    bool SaveAllChosenToFile(const std::u16string& AFilename);
    // The full names, one a line, UTF-16 with a byte-order mark, written atomically.
    bool WriteAllChosenToFileAsPlainText(const std::u16string& AFilename);

private:
};
