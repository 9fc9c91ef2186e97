/*
 * Turns the login name into one folder name below Data/ and claims that folder for the running
 * copy.
 */
#include "storage/UserFolder.h"

#include <optional>

namespace driftleaf {

namespace {
constexpr std::size_t MaxUserNameLength = 99;
}

std::string SafeFolderName(const std::string& name) {
  std::string safe = name;
  for (char& c : safe) {
    // The cast keeps bytes from 0x80 up, as in UTF-8 letters, from counting as negative where char
    // is signed.
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < ' ')
      c = '_';
  }
  if (safe == "." || safe == "..")
    safe.assign(safe.size(), '_');
  return safe;
}

std::string GetUserFolder(const System& system) {
  const std::optional<std::string> name = system.userName();
  // The limit counts bytes: 50 letters of two bytes each make 100 and already fall back.
  if (!name || name->empty() || name->size() > MaxUserNameLength)
    return FallbackUserFolder;
  return SafeFolderName(*name);
}

std::string StoreFolder(const std::string& userFolder) {
  return "Data/" + userFolder;
}

bool StoreHeldElsewhere(FileSystem& files, const std::string& userFolder) {
  const std::string folder = StoreFolder(userFolder);
  if (!files.stamp(folder))
    return false;
  try {
    files.guardFolder(folder);
  } catch (const FolderInUse&) {
    return true;
  } catch (const FileError&) {
    // Reported when the store is read.
  }
  return false;
}

}  // namespace driftleaf
