#pragma once
// The store's sub-folder of Data/: the user's login name, made safe as one folder name.

#include <string>

#include "platform/FileSystem.h"
#include "platform/System.h"

namespace driftleaf {

// The folder used when no user name can be had (none, empty, or longer than 99 characters).
inline constexpr const char* FallbackUserFolder = "default";

std::string GetUserFolder(const System& system);

// The folder that holds the store, "Data/<userFolder>".
std::string StoreFolder(const std::string& userFolder);

// At start, before anything is shown: locks the store's folder, when there is one, for the
// program's life. True when another running copy holds it (a copy that did not see the other
// one's single-instance lock); a folder that cannot be used is left for the store to report.
bool StoreHeldElsewhere(FileSystem& files, const std::string& userFolder);

// A name that is a single folder inside Data/: slashes, backslashes and control characters
// become '_', and "." or ".." become underscores.
std::string SafeFolderName(const std::string& name);

}  // namespace driftleaf
