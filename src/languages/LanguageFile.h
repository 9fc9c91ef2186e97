#pragma once
// Language files: lines "N=text" that replace rows of the caption table.

#include <string>

#include "model/LangTable.h"
#include "platform/FileSystem.h"

namespace driftleaf {

// Reads the file into the table. A missing file changes nothing; lines that do not fit are
// skipped. Throws FileError when the file exists but cannot be read.
void LoadLanguageFile(const FileSystem& files, const std::string& path, LangTable& table);

}  // namespace driftleaf
