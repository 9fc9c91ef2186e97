#pragma once
// What the program reads as a file: a regular file only. A FIFO holds its reader until a writer
// comes, a device may never end, and a folder holds no bytes to read.

#include <sys/stat.h>

namespace driftleaf {

// Why an entry of this mode is not read, as the end of "Cannot read <path>: …"; none (nullptr)
// for a regular file.
inline const char* NotRegularReason(mode_t mode) {
  if (S_ISREG(mode))
    return nullptr;
  return S_ISDIR(mode) ? "it is a folder" : "it is not a regular file";
}

}  // namespace driftleaf
