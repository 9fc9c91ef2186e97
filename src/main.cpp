// Driftleaf: one copy per user; the Qt platform, the program state and the controller, built
// once here and run until the controller ends the loop.

#include "app/About.h"
#include "app/Form1.h"
#include "notes/Program.h"
#include "platform/posix/InstanceLock.h"
#include "platform/qt/QtPlatform.h"
#include "storage/UserFolder.h"

int main(int argc, char** argv) {
  using namespace driftleaf;
  InstanceMutex mutex;
  if (mutex.IsRunningAlready()) {
    return 0;  // another copy runs: end silently, with no window
  }
  QtPlatform platform(argc, argv);
  // A copy that could not see the other's lock (another session, no runtime folder) still
  // finds the store's own.
  if (StoreHeldElsewhere(platform.files(), GetUserFolder(platform.system()))) {
    return 0;
  }
  Program program(platform);
  TForm1 form1(program);
  form1.FormCreate();  // the start sequence: app events, tray icon, the stored notes
  // The about box comes after the controller, so it takes its title from the language the
  // store named.
  TFrmAbout frmAbout(platform.dialogs(), program.Lang);
  form1.FrmAbout = &frmAbout;
  const int rc = platform.exec();
  form1.FormDestroy();
  return rc;
}
