#pragma once
// Everything the behaviour asks of the window system, in one place.

#include <memory>

#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Menus.h"
#include "platform/NoteWindow.h"
#include "platform/Shell.h"
#include "platform/System.h"
#include "platform/Tray.h"

namespace driftleaf {

// Application-wide events.
class AppEvents {
 public:
  virtual ~AppEvents() = default;
  // The user activated a window of another program.
  virtual void applicationDeactivated() = 0;
  // The session ends (the session manager's save request, SIGTERM, SIGHUP, SIGINT). True when
  // the program may end; the platform then ends the loop.
  virtual bool sessionEnding() = 0;
  // The display connection is gone and the process is about to end: the last chance to save.
  virtual void displayLost() = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // A new, hidden note window of 30 x 15 at (0, 0) with an empty text control.
  virtual std::unique_ptr<NoteWindow> createNoteWindow(NoteWindowEvents& events) = 0;
  virtual Desktop& desktop() = 0;
  virtual const TextMetrics& metrics() const = 0;
  virtual Dialogs& dialogs() = 0;
  virtual Menus& menus() = 0;
  virtual Tray& tray() = 0;
  virtual System& system() = 0;
  virtual Shell& shell() = 0;
  virtual FileSystem& files() = 0;
  // Receives the application-wide events from now on.
  virtual void setAppEvents(AppEvents* events) = 0;
  // Ends the message loop once the current handler returns.
  virtual void quit() = 0;
};

}  // namespace driftleaf
