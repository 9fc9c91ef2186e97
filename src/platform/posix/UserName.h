#pragma once
// The login name of the user running the program.

#include <optional>
#include <string>

namespace driftleaf {

// The name of the effective user from the password database, else $USER, else $LOGNAME; none
// when no name can be had. The name is returned as it is; callers sanitise it for file names.
std::optional<std::string> PosixUserName();

}  // namespace driftleaf
