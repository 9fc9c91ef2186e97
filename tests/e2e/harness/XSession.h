#pragma once

#include <filesystem>
#include <string>

#include "harness/Child.h"

namespace driftleaf::e2e {

// A private X desktop: Xvfb on a display it picks itself, and icewm as window manager with a
// system tray. The constructor returns once the window manager and the tray own their
// selections; the destructor stops both, by their pids.
class XSession {
 public:
  // `folder` holds the window manager's home and the two logs.
  explicit XSession(const std::filesystem::path& folder, const std::string& screen = "1280x800x24");
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  const std::string& display() const { return display_; }
  pid_t serverPid() const { return server_.pid(); }
  pid_t windowManagerPid() const { return windowManager_.pid(); }

  // Ends the X server as a logout does (its clients lose their connection), and waits until it
  // and the window manager have gone.
  void endServer();

  // Writes a picture of the whole screen; false when `import` failed.
  bool saveScreenshot(const std::filesystem::path& png) const;

 private:
  void startServer(const std::string& screen);
  void startWindowManager();

  std::filesystem::path folder_;
  std::string display_;
  Child server_;
  Child windowManager_;
};

}  // namespace driftleaf::e2e
