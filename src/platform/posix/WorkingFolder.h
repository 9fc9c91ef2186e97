#pragma once
// The folder the program runs in. The store, the help pages, the icon file and the language
// file are all found relative to it. An installed copy runs in the user's data folder, so its
// notes are the same wherever it is started from (the desktop's menu, autostart, a terminal); a
// copy started from its build folder keeps the current folder.

#include <filesystem>
#include <optional>
#include <string>

namespace driftleaf {

// The user's folders as the XDG base directory rules define them. A variable that is unset,
// empty or not an absolute path counts as unset.
struct UserFolders {
  std::filesystem::path dataHome;    // $XDG_DATA_HOME, else $HOME/.local/share
  std::filesystem::path configHome;  // $XDG_CONFIG_HOME, else $HOME/.config
};
UserFolders UserFoldersFromEnvironment();

// Makes each missing folder of the absolute path `folder` with mode 0700, as the XDG rules ask.
// Throws std::runtime_error with the message for the user when one cannot be made.
void MakeFolders(const std::filesystem::path& folder);

// The real path of the running program; none when the system cannot tell it.
std::optional<std::filesystem::path> RunningProgram();

// The folder of the program's installed files (<prefix>/share/driftleaf for a program in
// <prefix>/bin), when `program` is an installed copy; none for a program in its build folder.
std::optional<std::filesystem::path> InstalledFiles(const std::filesystem::path& program);

// The folder of the language files shipped with the program: the installed files' folder for
// an installed copy, else the source tree's resources/languages, which a program in its build
// folder was built from; none when neither is there.
std::optional<std::filesystem::path> ShippedLanguages(const std::filesystem::path& program);

// The working folder of an installed copy: <data home>/driftleaf.
std::filesystem::path DataFolder(const UserFolders& folders);

// Makes `folder` where it is missing (mode 0700, as its missing parents) and gives it a link to
// each installed help folder, icon file and "english.lng" it lacks, so that they are found
// relative to it; a file of the user's own is never replaced. Throws std::runtime_error with
// the message for the user when the folder cannot be made, or when it is a symbolic link or a
// folder of another user (worded as for the store's folder).
void PrepareDataFolder(const std::filesystem::path& folder, const std::filesystem::path& installed);

// Makes `folder` the working folder, through no link and only when it is the user's own; throws
// std::runtime_error with the message for the user.
void EnterDataFolder(const std::filesystem::path& folder);

// Chooses the working folder and enters it: for an installed copy the prepared data folder,
// else the current folder unchanged. Throws std::runtime_error with the message for the user.
void EnterWorkingFolder();

}  // namespace driftleaf
