#pragma once
// What the tray tests look for on the X server besides the harness's own requests: the
// program's popup menu and its dialogs among the windows, and a stand-in system tray that the
// test runs itself.

#include <sys/types.h>

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "harness/Poll.h"
#include "harness/XConnection.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {

// The program's open popup menu: a viewable override-redirect top-level window of the process
// (its notes and dialogs are managed windows, its tray icon lives inside the tray).
std::optional<Window> FindPopupMenu(const XConnection& x, pid_t pid);
// Every open popup menu of the process (a menu and its open submenus), bottom of the stack first.
std::vector<Window> PopupMenus(const XConnection& x, pid_t pid);
// A managed window of the process with that title (UTF-8).
std::optional<Window> FindClientTitled(const XConnection& x, pid_t pid, const std::string& title);
// All of them, bottom of the stack first.
std::vector<Window> ClientsTitled(const XConnection& x, pid_t pid, const std::string& title);

Rect Centred(const Rect& r, int size);  // the square of `size` at the rectangle's centre

// A system tray run by the test: it owns _NET_SYSTEM_TRAY_S0 on its own connection, announces
// itself as a new tray does, and takes the icons that ask to dock into its window.
class StandInTray {
 public:
  explicit StandInTray(const std::string& display, const Rect& place);
  StandInTray(const StandInTray&) = delete;
  StandInTray& operator=(const StandInTray&) = delete;
  ~StandInTray();

  // Takes the selection (from whoever holds it) and tells every client on the root window.
  void start();
  // Gives the selection up: the screen has no tray after that.
  void stop();
  // Waits for a dock request and answers it by embedding the icon window; the icon's window.
  std::optional<Window> waitAndDock(milliseconds timeout);

 private:
  XConnection connection_;
  Window window_ = None;
  Atom selection_ = None;
};

}  // namespace driftleaf::e2e
