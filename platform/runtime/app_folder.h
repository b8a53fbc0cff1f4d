// The program's own folder inside stored file names: a name under the folder of the
// running program is stored with the folder replaced by a marker, so a list saved
// beside an installed program still finds its texts after the program moves.
// Marker and rule: docs/formats/stats-file.md ("Folder names").
#pragma once

#include <string>

namespace Velmor_paths {
// The marker that stands for the program's folder at the start of a stored name.
inline constexpr char16_t kAppFolderMarker[] = u"<PROGRAM_FOLDER>";

// The folder of the running program, without a trailing '/'.
const std::u16string& AppFolder();
// Tests point the folder somewhere of their own; an empty text restores the real one.
void SetAppFolderForTesting(const std::u16string& folder);

// toMarker: a name equal to the program's folder or beginning with it and '/' gets the
// marker in place of the folder. Otherwise a leading marker becomes the folder again.
// Any other name comes back unchanged.
std::u16string ConvertedAppFolderInFilename(const std::u16string& name, bool toMarker);
}  // namespace Velmor_paths
