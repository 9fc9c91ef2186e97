#include "platform/posix/Autostart.h"

#include <fcntl.h>
#include <stdlib.h>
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

namespace {

// Writes `bytes` into a new file beside `entry`, under a name that did not exist (O_EXCL: a link
// planted under any name is never followed), flushes it and renames it over `entry`, so that a
// login never sees half an entry and a link at `entry` is replaced, not written through.
void ReplaceEntry(const fs::path& entry, const std::string& bytes) {
  const auto cannot = [&](int error) {
    return std::runtime_error("Driftleaf cannot write " + entry.string() + ": " +
                              std::strerror(error));
  };
  std::string written = (entry.parent_path() / ".driftleaf.desktop.XXXXXX").string();
  const int fd = ::mkostemp(written.data(), O_CLOEXEC);
  if (fd < 0)
    throw cannot(errno);
  int error = 0;
  for (std::size_t done = 0; done < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno != EINTR)
      error = errno;
    else if (n > 0)
      done += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fdatasync(fd) != 0)
    error = errno;
  if (::close(fd) != 0 && error == 0)
    error = errno;
  if (error == 0 && std::rename(written.c_str(), entry.c_str()) != 0)
    error = errno;
  if (error != 0) {
    ::unlink(written.c_str());
    throw cannot(error);
  }
}

}  // namespace

std::string SetAutostart(bool on, const fs::path& configHome, const fs::path& program) {
  const fs::path folder = configHome / "autostart";
  const fs::path entry = folder / "driftleaf.desktop";
  PosixFileSystem files;
  try {
    if (!on) {
      if (::unlink(entry.c_str()) != 0 && errno != ENOENT)
        throw std::runtime_error("Driftleaf cannot remove " + entry.string() + ": " +
                                 std::strerror(errno));
      return "Driftleaf no longer starts at login (" + entry.string() + " removed).";
    }
    MakeFolders(folder);
    ReplaceEntry(entry, AutostartEntry(program));
    files.syncDirectory(folder.string());
  } catch (const FileError& e) {
    throw std::runtime_error(e.what());
  }
  return "Driftleaf starts at login: " + entry.string();
}

}  // namespace driftleaf
