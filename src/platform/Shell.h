#pragma once
// The desktop's handlers for files and addresses, and where the program is installed.

#include <string>

namespace driftleaf {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens the file (a path relative to the working directory, or a full one) with the
  // desktop's handler for its type. Nothing is reported when it cannot be opened.
  virtual void openFile(const std::string& path) = 0;
  // Opens a web address with the desktop's handler. Nothing is reported on failure.
  virtual void openAddress(const std::string& address) = 0;
  // The full path of the folder that holds the running program.
  virtual std::string programFolder() const = 0;
  // The full path of the folder of the language files shipped with the program; empty when
  // there is none.
  virtual std::string shippedLanguages() const = 0;
};

}  // namespace driftleaf
