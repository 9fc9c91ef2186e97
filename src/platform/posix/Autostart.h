#pragma once
// Starting at login: an XDG autostart entry, <config home>/autostart/driftleaf.desktop, that
// the user turns on and off with `driftleaf --autostart on|off`.

#include <filesystem>
#include <string>

namespace driftleaf {

// The autostart entry's text: a desktop entry whose Exec line starts `program`.
std::string AutostartEntry(const std::filesystem::path& program);

// `program` as one argument of a desktop entry's Exec key: quoted when it holds a space or a
// character the key reserves, and escaped for the key's string value.
std::string ExecArgument(const std::string& program);

// Writes the entry for `program` (turned on) or removes it (turned off) and returns the line
// that tells the user so. Throws std::runtime_error with the message for the user.
std::string SetAutostart(bool on, const std::filesystem::path& configHome,
                         const std::filesystem::path& program);

}  // namespace driftleaf
