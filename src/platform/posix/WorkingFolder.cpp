#include "platform/posix/WorkingFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace driftleaf {
namespace fs = std::filesystem;
namespace {

// The shipped files the program addresses relative to its working folder.
constexpr std::array<const char*, 3> ShippedFiles = {"help", "construc.ico", "english.lng"};

std::optional<fs::path> absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // An empty value fails this test too, since its first character is the terminating null.
  if (value == nullptr || *value != '/')
    return std::nullopt;
  return fs::path(value);
}

fs::path homeFolder() {
  if (auto home = absoluteVariable("HOME"))
    return *home;
  const passwd* entry = ::getpwuid(::geteuid());
  if (entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir == '/')
    return fs::path(entry->pw_dir);
  throw std::runtime_error("Driftleaf cannot tell the home folder: HOME is not set");
}

[[noreturn]] void cannotMake(const fs::path& folder, int error) {
  throw std::runtime_error("Driftleaf cannot make the folder " + folder.string() + ": " +
                           std::strerror(error));
}

// A link in `folder` to the installed copy of `name`, unless the folder has an entry of that
// name that leads somewhere. A dangling link (left by a copy installed elsewhere before) is
// replaced. A link that cannot be made only means the program goes without that file.
void linkShippedFile(const fs::path& folder, const fs::path& installed, const char* name) {
  const fs::path entry = folder / name;
  const fs::path target = installed / name;
  struct stat info {};
  // stat() follows links, so a dangling link counts as absent here, and nothing is linked to a
  // target that does not exist.
  if (::stat(entry.c_str(), &info) == 0 || ::stat(target.c_str(), &info) != 0)
    return;
  // lstat() sees the link itself. Only a link is unlinked; symlink() would fail with EEXIST if it
  // stayed.
  if (::lstat(entry.c_str(), &info) == 0) {
    if (!S_ISLNK(info.st_mode))
      return;
    ::unlink(entry.c_str());
  }
  (void)::symlink(target.c_str(), entry.c_str());
}

// Opens the data folder, following no link, and checks that it is the user's own: the words are
// those of the store folder's own check. Throws std::runtime_error.
int OpenOwnFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat info {};
    if (error == ELOOP ||
        (error == ENOTDIR && ::lstat(folder.c_str(), &info) == 0 && S_ISLNK(info.st_mode)))
      throw std::runtime_error("Cannot use " + folder.string() + ": it is a symbolic link");
    throw std::runtime_error("Cannot use " + folder.string() + ": " + std::strerror(error));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
    ::close(fd);
    throw std::runtime_error("Cannot use " + folder.string() +
                             ": the folder belongs to another user");
  }
  return fd;
}

}  // namespace

void MakeFolders(const fs::path& folder) {
  fs::path path;
  // For /home/ann/notes the loop tries /, /home, /home/ann and then the whole path, so each parent
  // exists before its child.
  for (const fs::path& part : folder) {
    path /= part;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
      cannotMake(folder, errno);
  }
  // EEXIST also comes back for a plain file, so the final path is checked to be a folder.
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0)
    cannotMake(folder, errno);
  if (!S_ISDIR(info.st_mode))
    cannotMake(folder, ENOTDIR);
}

UserFolders UserFoldersFromEnvironment() {
  const auto dataHome = absoluteVariable("XDG_DATA_HOME");
  const auto configHome = absoluteVariable("XDG_CONFIG_HOME");
  // The home folder is looked up only when one of the two is missing, because that lookup can
  // throw.
  if (dataHome && configHome)
    return {*dataHome, *configHome};
  const fs::path home = homeFolder();
  return {dataHome.value_or(home / ".local/share"), configHome.value_or(home / ".config")};
}

std::optional<fs::path> RunningProgram() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error || !program.is_absolute())
    return std::nullopt;
  return program;
}

std::optional<fs::path> InstalledFiles(const fs::path& program) {
  // Normalised as text, so any ".." is folded away without reading the disk.
  const fs::path files = (program.parent_path() / DRIFTLEAF_FILES_FROM_PROGRAM).lexically_normal();
  std::error_code error;
  if (!fs::is_directory(files, error))
    return std::nullopt;
  return files;
}

std::optional<fs::path> ShippedLanguages(const fs::path& program) {
  if (auto installed = InstalledFiles(program))
    return installed;
  const fs::path source(DRIFTLEAF_SOURCE_LANGUAGES);
  std::error_code error;
  if (!fs::is_directory(source, error))
    return std::nullopt;
  return source;
}

fs::path DataFolder(const UserFolders& folders) {
  return folders.dataHome / "driftleaf";
}

void PrepareDataFolder(const fs::path& folder, const fs::path& installed) {
  std::error_code error;
  const bool existed = fs::exists(folder, error);
  MakeFolders(folder);
  // A link or another user's folder here would hand the notes to that user and let their files
  // (a language file, the help pages) into the program: refused before anything is linked.
  ::close(OpenOwnFolder(folder));
  if (!existed && ::chmod(folder.c_str(), 0700) != 0)
    cannotMake(folder, errno);
  for (const char* name : ShippedFiles)
    linkShippedFile(folder, installed, name);
}

void EnterDataFolder(const fs::path& folder) {
  const int fd = OpenOwnFolder(folder);
  const int entered = ::fchdir(fd);
  const int error = errno;
  ::close(fd);
  if (entered != 0)
    throw std::runtime_error("Driftleaf cannot enter its data folder " + folder.string() + ": " +
                             std::strerror(error));
}

void EnterWorkingFolder() {
  const auto program = RunningProgram();
  const auto installed = program ? InstalledFiles(*program) : std::nullopt;
  if (!installed)
    return;
  const fs::path folder = DataFolder(UserFoldersFromEnvironment());
  PrepareDataFolder(folder, *installed);
  EnterDataFolder(folder);
}

}  // namespace driftleaf
