/*
 * Checks that each path exists before opening it, so the shell is handed only a page just found.
 */
#include "alarms/HelpPage.h"

namespace driftleaf {

void OpenHelpPage(const FileSystem& files, Shell& shell, const std::string& page) {
  if (files.exists(page)) {
    shell.openFile(page);
    return;
  }
  const std::string installed = shell.programFolder() + "/" + page;
  if (files.exists(installed))
    shell.openFile(installed);
}

}  // namespace driftleaf
