#pragma once
// The store's sub-folder of Data/: the user's login name, made safe as one folder name.

#include <string>

#include "platform/System.h"

namespace driftleaf {

// The folder used when no user name can be had (none, empty, or longer than 99 characters).
inline constexpr const char* FallbackUserFolder = "default";

std::string GetUserFolder(const System& system);

// A name that is a single folder inside Data/: slashes, backslashes and control characters
// become '_', and "." or ".." become underscores.
std::string SafeFolderName(const std::string& name);

}  // namespace driftleaf
