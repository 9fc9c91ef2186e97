// Driftleaf: one copy per user; the Qt platform, the program state and the controller, built
// once here and run until the controller ends the loop.

#include <cstdio>
#include <exception>
#include <string>

#include "alarms/AlarmDialogController.h"
#include "app/AboutBoxController.h"
#include "app/TrayController.h"
#include "notes/Program.h"
#include "platform/posix/CommandLine.h"
#include "platform/posix/InstanceLock.h"
#include "platform/posix/WorkingFolder.h"
#include "platform/qt/QtPlatform.h"
#include "storage/UserFolder.h"

int main(int argc, char** argv) {
  using namespace driftleaf;
  // An option is answered on the terminal, before any window, lock or store.
  if (const std::optional<int> status = AnswerCommandLine(argc, argv))
    return *status;
  // The store, help pages, icon file and language file are found relative to this folder.
  std::string folderError;
  try {
    EnterWorkingFolder();
  } catch (const std::exception& e) {
    folderError = e.what();
  }
  // The files the toolkit's own options name are looked at where it reads them, in this
  // folder, before it is given them.
  const std::string toolkitProblem =
      ToolkitFileProblem(ParseCommandLine({argv + 1, argv + argc}).toolkitFiles);
  if (!toolkitProblem.empty()) {
    std::fprintf(stderr, "%s\n", toolkitProblem.c_str());
    return 2;
  }
  InstanceLock lock;
  if (lock.isRunningAlready()) {
    return 0;  // another copy runs: end silently, with no window
  }
  QtPlatform::choosePlatform();
  if (const std::string problem = QtPlatform::displayProblem(); !problem.empty()) {
    std::fprintf(stderr, "driftleaf: %s\n", problem.c_str());
    return 1;
  }
  QtPlatform platform(argc, argv);
  if (!folderError.empty()) {
    // Without its folder there is no store to open: say so and end, reading and writing nothing.
    std::fprintf(stderr, "driftleaf: %s\n", folderError.c_str());
    platform.dialogs().messageBox("Driftleaf", folderError);
    return 1;
  }
  // A copy that could not see the other's lock (another session, no runtime folder) still
  // finds the store's own.
  if (StoreHeldElsewhere(platform.files(), GetUserFolder(platform.system()))) {
    return 0;
  }
  Program program(platform);
  TrayController controller(program);
  controller.start();  // the start sequence: app events, tray icon, the stored notes
  // The alarm dialog and then the about box come after the controller, so they take their
  // captions from the language the store named.
  AlarmDialogController alarmDialog(program);
  controller.alarmDialog = &alarmDialog;
  AboutBoxController aboutBox(platform.dialogs(), program.Lang);
  controller.aboutBox = &aboutBox;
  const int rc = platform.exec();
  controller.release();
  // The store is written and the tray icon removed: the windows go with the process.
  platform.endProcess(rc);
}
