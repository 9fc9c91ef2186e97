/*
 * Finds a process's popup menus and titled windows by scanning X windows, and runs a minimal
 * system tray on a connection of its own. The two Find functions take the front of the list that
 * the matching plural function builds, so both share one filter. For the tray, the constructor
 * makes the window, start() claims the selection and announces it, and waitAndDock() then reads
 * the dock requests that arrive at that window.
 */
#include "TrayInput.h"

#include <X11/Xutil.h>

#include <string>
#include <vector>

#include "harness/Poll.h"

namespace driftleaf::e2e {
namespace {

// The window's title as UTF-8: _NET_WM_NAME, else WM_NAME (Latin-1 for a title it can hold).
std::string titleOf(const XConnection& x, Window w) {
  const Atom netName = XInternAtom(x.get(), "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(x.get(), "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length 1024 counts 32-bit units, so up to 4096 bytes of title are read. A missing property
  // or one of another type leaves the title empty, which leads to the WM_NAME fallback.
  if (XGetWindowProperty(x.get(), w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      type == utf8 && format == 8 && data != nullptr)
    title.assign(reinterpret_cast<const char*>(data), count);
  if (data != nullptr)
    XFree(data);
  if (!title.empty())
    return title;
  char* name = nullptr;
  if (XFetchName(x.get(), w, &name) != 0 && name != nullptr)
    title = name;
  if (name != nullptr)
    XFree(name);
  return title;
}

}  // namespace

std::vector<Window> PopupMenus(const XConnection& x, pid_t pid) {
  std::vector<Window> menus;
  for (const Window w : ChildrenOf(x, x.root())) {
    XWindowAttributes attributes{};
    // A zero return skips a window that went away after the list of children was taken.
    if (XGetWindowAttributes(x.get(), w, &attributes) == 0 || attributes.map_state != IsViewable ||
        attributes.override_redirect == False) {
      continue;
    }
    if (WindowPid(x, w) == pid) {
      menus.push_back(w);
    }
  }
  return menus;
}

std::optional<Window> FindPopupMenu(const XConnection& x, pid_t pid) {
  const std::vector<Window> menus = PopupMenus(x, pid);
  if (menus.empty())
    return std::nullopt;
  return menus.front();
}

std::vector<Window> ClientsTitled(const XConnection& x, pid_t pid, const std::string& title) {
  std::vector<Window> found;
  for (const Window w : ClientsOf(x, pid)) {
    if (titleOf(x, w) == title && Viewable(x, w)) {
      found.push_back(w);
    }
  }
  return found;
}

std::optional<Window> FindClientTitled(const XConnection& x, pid_t pid, const std::string& title) {
  const std::vector<Window> found = ClientsTitled(x, pid, title);
  return found.empty() ? std::nullopt : std::optional(found.front());
}

Rect Centred(const Rect& r, int size) {
  // For {10, 20, 30, 40} and size 16 this gives {17, 32, 16, 16}. A size larger than the rectangle
  // sticks out on both sides.
  return {r.x + (r.width - size) / 2, r.y + (r.height - size) / 2, size, size};
}

StandInTray::StandInTray(const std::string& display, const Rect& place) : connection_(display) {
  Display* d = connection_.get();
  XSetWindowAttributes attributes{};
  // Keeps the window manager from framing or moving the tray, so it stands exactly at the given
  // place.
  attributes.override_redirect = True;
  attributes.background_pixel = 0x404040;
  window_ =
      XCreateWindow(d, connection_.root(), place.x, place.y, static_cast<unsigned>(place.width),
                    static_cast<unsigned>(place.height), 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(d, window_);
  selection_ = connection_.atom("_NET_SYSTEM_TRAY_S0");
  XSync(d, False);
}

StandInTray::~StandInTray() {
  // Icons still embedded are destroyed along with this window, and the server drops a selection it
  // still owns.
  XDestroyWindow(connection_.get(), window_);
  XSync(connection_.get(), False);
}

void StandInTray::start() {
  Display* d = connection_.get();
  // Ownership comes before the announcement, because a client that hears MANAGER looks up the
  // selection's owner to send its dock request to.
  XSetSelectionOwner(d, selection_, window_, CurrentTime);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = connection_.root();
  event.xclient.message_type = connection_.atom("MANAGER");
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = static_cast<long>(selection_);
  event.xclient.data.l[2] = static_cast<long>(window_);
  XSendEvent(d, connection_.root(), False, StructureNotifyMask, &event);
  XSync(d, False);
}

void StandInTray::stop() {
  XSetSelectionOwner(connection_.get(), selection_, None, CurrentTime);
  XSync(connection_.get(), False);
}

std::optional<Window> StandInTray::waitAndDock(milliseconds timeout) {
  Display* d = connection_.get();
  const Atom opcode = connection_.atom("_NET_SYSTEM_TRAY_OPCODE");
  std::optional<Window> icon;
  PollUntil(
      [&] {
        // Empties the queue on each poll. Other events are discarded, and of several queued dock
        // requests the last one is kept.
        while (XPending(d) > 0) {
          XEvent event{};
          XNextEvent(d, &event);
          constexpr long RequestDock = 0;
          if (event.type == ClientMessage && event.xclient.message_type == opcode &&
              event.xclient.data.l[1] == RequestDock) {
            icon = static_cast<Window>(event.xclient.data.l[2]);
          }
        }
        return icon.has_value();
      },
      timeout, milliseconds(2));
  // On a timeout nothing is embedded and the result is empty.
  if (icon) {
    XReparentWindow(d, *icon, window_, 1, 1);
    XMapWindow(d, *icon);
    XSync(d, False);
  }
  return icon;
}

}  // namespace driftleaf::e2e
