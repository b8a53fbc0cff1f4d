// Which files belong to which tool: the suite file's check header (its signature and
// list kind), the tool each list type belongs to, list types by file extension, and
// batch zips. Tables: docs/window.md ("Files of a tool"). Nothing here throws: a file
// that cannot be read is no suite file.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/holder/velmorian_holder.h"

namespace Wdef {
// No tool: a list type that no tool makes.
constexpr uint8_t kNoTool = 255;
// The tool that makes files of the list type (kNoTool for none).
uint8_t ToolTypeFromListType(TVelmorianList t);
// The list type of a file extension (with its dot, any case); 25 for an unknown one.
TVelmorianList ListTypeFromFileExt(const std::u16string& ext);
// The extension of the tool's main results file, with its dot.
std::u16string DefaultExtFromToolType(uint8_t tool);
// The tool whose current signature begins the file, or -1.
int WhichToolsVelmorian32BitFile(const std::u16string& fileName);
// The list type the file's check header names; 25 when it is no suite file.
TVelmorianList ListTypeOfVelmorian32BitFile(const std::u16string& fileName);
// A current suite file made by the tool.
bool IsAVelmorian32BitFileForTool(const std::u16string& fileName, uint8_t tool);
// A file that begins with an older suite signature ("VM" with version 0).
bool WasAVelmorian32BitFile(const std::u16string& fileName);
// The number of entries of a zip archive whose list types belong to the tool; 0 for a
// file that is no zip archive.
int32_t BatchZipEntriesForTool(const std::u16string& fileName, uint8_t tool);
// The extension of a name (from its last dot after the last '/'), or "".
std::u16string FileExt(const std::u16string& fileName);
}  // namespace Wdef
