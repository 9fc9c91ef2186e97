#pragma once
// Language files: lines "N=text" that replace rows of the caption table.

#include <cstddef>
#include <string>

#include "model/LangTable.h"
#include "platform/FileSystem.h"

namespace driftleaf {

// The most a language file may hold. One holds 66 short rows, a few kilobytes; a file past
// this is not one (a file of /proc that never ends, a file named by mistake), and reading it
// whole would only fill the memory.
inline constexpr std::size_t MaxLanguageFileSize = 1024 * 1024;

// Reads the file into the table. A missing file changes nothing; lines that do not fit are
// skipped. A line ends at CR, LF or CR LF. Throws FileError when the file exists but cannot be
// read, or holds more than MaxLanguageFileSize bytes; no row is changed then.
void LoadLanguageFile(const FileSystem& files, const std::string& path, LangTable& table);

}  // namespace driftleaf
