#pragma once
// Opening a help page: the working folder's copy, else the one installed with the program.

#include <string>

#include "platform/FileSystem.h"
#include "platform/Shell.h"

namespace driftleaf {

// Opens `page` (a path relative to the working folder) with the desktop's handler. Nothing is
// reported when neither copy exists or the desktop cannot open it.
void OpenHelpPage(const FileSystem& files, Shell& shell, const std::string& page);

}  // namespace driftleaf
