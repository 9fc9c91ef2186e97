/*
 * Turns starting at login on or off by writing or deleting one desktop entry file. SetAutostart
 * gets the entry's text from AutostartEntry, which passes the program's path through ExecArgument,
 * and puts it in place by way of a temporary file. A FileError from the file work leaves here as a
 * std::runtime_error with the same message. No state is kept between calls.
 */
#include "platform/posix/Autostart.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/WorkingFolder.h"

namespace driftleaf {
namespace fs = std::filesystem;

// Escapes in two passes whose order matters: first for the quoting of Exec, then for the string
// value. The path /opt/a$b becomes "/opt/a\$b" after the first pass and "/opt/a\\$b" after the
// second; one backslash in the path ends up as four.
std::string ExecArgument(const std::string& program) {
  // Inside double quotes '"', '`', '$' and '\' take a backslash; '%' is doubled everywhere.
  constexpr std::string_view Reserved = " \t\n\r\"'\\><~|&;$*?#()`";
  const bool quote = program.find_first_of(Reserved) != std::string::npos;
  std::string arg = quote ? "\"" : "";
  for (const char c : program) {
    if (c == '%') {
      arg += "%%";
      continue;
    }
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
      arg += '\\';
    arg += c;
  }
  if (quote)
    arg += '"';
  // The Exec key is a string value, in which a backslash and the control characters are
  // escaped once more.
  std::string value;
  for (const char c : arg) {
    if (c == '\\')
      value += "\\\\";
    else if (c == '\n')
      value += "\\n";
    else if (c == '\t')
      value += "\\t";
    else if (c == '\r')
      value += "\\r";
    else
      value += c;
  }
  return value;
}

std::string AutostartEntry(const fs::path& program) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Driftleaf\n"
         "Comment=Sticky notes on the desktop\n"
         "Exec=" +
         ExecArgument(program.string()) +
         "\n"
         "Icon=driftleaf\n"
         "Terminal=false\n";
}

std::string SetAutostart(bool on, const fs::path& configHome, const fs::path& program) {
  const fs::path folder = configHome / "autostart";
  const fs::path entry = folder / "driftleaf.desktop";
  PosixFileSystem files;
  try {
    if (!on) {
      // An entry that is already missing counts as removed, so turning autostart off twice
      // succeeds.
      if (::unlink(entry.c_str()) != 0 && errno != ENOENT)
        throw std::runtime_error("Driftleaf cannot remove " + entry.string() + ": " +
                                 std::strerror(errno));
      return "Driftleaf no longer starts at login (" + entry.string() + " removed).";
    }
    MakeFolders(folder);
    // Written beside it and renamed over it, so that a login never sees half an entry.
    const fs::path written = folder / ".driftleaf.desktop.new";
    try {
      files.writeFileDurably(written.string(), AutostartEntry(program));
      if (std::rename(written.c_str(), entry.c_str()) != 0)
        throw FileError("Driftleaf cannot write " + entry.string() + ": " + std::strerror(errno));
    } catch (const FileError&) {
      ::unlink(written.c_str());
      throw;
    }
    // The rename itself survives a power cut only once the folder that records it is flushed.
    files.syncDirectory(folder.string());
  } catch (const FileError& e) {
    throw std::runtime_error(e.what());
  }
  return "Driftleaf starts at login: " + entry.string();
}

}  // namespace driftleaf
