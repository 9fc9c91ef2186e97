#pragma once
// The platform on Qt 6 Widgets, on X11 through xcb. This header includes
// no Qt header, so the program's entry point stays toolkit-free.

#include <memory>
#include <string>

#include "platform/Platform.h"

namespace driftleaf {

class QtPlatform final : public Platform {
 public:
  // Creates the application object on the platform choosePlatform gives.
  QtPlatform(int& argc, char** argv);

  // The platform Qt is to use: the X11 platform (XWayland under Wayland) unless another one is
  // chosen explicitly, also when a Wayland platform is chosen, since notes need absolute
  // positions, which Wayland does not give programs. Set in the environment, which Qt reads.
  static void choosePlatform();

  // Why the program cannot start on this desktop, in the user's words; empty when it can. The
  // notes need an X11 display (under Wayland, XWayland's): without one Qt would abort. Asks after
  // the platform choosePlatform set.
  static std::string displayProblem();
  ~QtPlatform() override;
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  std::unique_ptr<NoteWindow> createNoteWindow(NoteWindowEvents& events) override;
  Desktop& desktop() override;
  const TextMetrics& metrics() const override;
  Dialogs& dialogs() override;
  Menus& menus() override;
  Tray& tray() override;
  System& system() override;
  Shell& shell() override;
  FileSystem& files() override;
  void setAppEvents(AppEvents* events) override;
  void quit() override;

  // Runs the event loop until quit(); returns its exit code.
  int exec();

  // Ends the process with `rc` once the program has written what it keeps and taken down its
  // tray icon. The windows are left to the X server, which removes every window of a client
  // whose connection closes at once: Qt's own teardown waits for the server once per window.
  [[noreturn]] void endProcess(int rc);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace driftleaf
