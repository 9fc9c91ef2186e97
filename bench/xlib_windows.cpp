// The yardstick of the start-up measurement: a minimal Xlib program that maps as many windows
// as the note program shows notes, at the same places, with the same requests to the window
// manager (no frame, no taskbar or pager entry, the bottom band) and a plain background, then
// waits. With "grid" the windows lie side by side as GridPlaceOf places them, and each paints
// itself when it is first exposed (no background of the server's), as the note program paints its
// notes. With "withdraws" as well, SIGUSR1 withdraws every window and SIGUSR2 maps them all again
// with their states, as the note program deletes and brings back a selection of notes. With
// "described", each window also carries what a note window tells the window manager beside its
// states (see describeFully): what the window manager does with that is measured apart from what
// a program does before its first map.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "BenchLayout.h"

namespace {

// The window manager's hints for a window without decorations.
struct MotifHints {
  unsigned long flags;
  unsigned long functions;
  unsigned long decorations;
  long inputMode;
  unsigned long status;
};

// The notes' own states, which go with every map: no taskbar or pager entry, in the band at the
// bottom of the stack where a note rests.
void writeStates(Display* d, Window w) {
  const Atom states[] = {XInternAtom(d, "_NET_WM_STATE_SKIP_TASKBAR", False),
                         XInternAtom(d, "_NET_WM_STATE_SKIP_PAGER", False),
                         XInternAtom(d, "_NET_WM_STATE_BELOW", False)};
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states), 3);
}

// What every window of a well-behaved program tells the window manager, as a note window does:
// its name and class, the machine it runs on, its type (a utility window), the protocols it
// answers (close and ping), that it takes the keyboard focus, and a user time of 0, so that its
// map does not activate it.
void describeFully(Display* d, Window w) {
  static char name[] = "xlib_windows";
  static char className[] = "Xlib_windows";
  XClassHint classHint{name, className};
  XSetClassHint(d, w, &classHint);
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False),
                  8, PropModeReplace, reinterpret_cast<const unsigned char*>(name),
                  sizeof name - 1);
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  XChangeProperty(d, w, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(host),
                  static_cast<int>(std::string_view(host).size()));
  const Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE_UTILITY", False);
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  Atom protocols[] = {XInternAtom(d, "WM_DELETE_WINDOW", False),
                      XInternAtom(d, "_NET_WM_PING", False)};
  XSetWMProtocols(d, w, protocols, 2);
  XWMHints hints{};
  hints.flags = InputHint;
  hints.input = True;
  XSetWMHints(d, w, &hints);
  const unsigned long never = 0;
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&never), 1);
}

void describeToWindowManager(Display* d, Window w, const driftleaf::bench::Place& p,
                             bool described) {
  XSizeHints size{};
  size.flags = USPosition | USSize;
  if (described) {
    // A note is never made smaller than its smallest size, which it tells.
    size.flags |= PMinSize;
    size.min_width = 30;
    size.min_height = 15;
    describeFully(d, w);
  }
  size.x = p.x;
  size.y = p.y;
  size.width = p.width;
  size.height = p.height;
  XSetWMNormalHints(d, w, &size);

  const unsigned long pid = static_cast<unsigned long>(::getpid());
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  const MotifHints motif{2, 0, 0, 0, 0};  // decorations given: none
  const Atom motifAtom = XInternAtom(d, "_MOTIF_WM_HINTS", False);
  XChangeProperty(d, w, motifAtom, motifAtom, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&motif), 5);
  writeStates(d, w);
}

// The window manager is told of a withdrawn window by the unmap and a synthetic UnmapNotify.
void withdraw(Display* d, Window root, Window w) {
  XUnmapWindow(d, w);
  XEvent event{};
  event.xunmap.type = UnmapNotify;
  event.xunmap.event = root;
  event.xunmap.window = w;
  XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 5) {
    std::fprintf(stderr, "usage: %s <number of windows> [grid] [withdraws] [described]\n", argv[0]);
    return 2;
  }
  const int count = std::atoi(argv[1]);
  bool grid = false, withdraws = false, described = false;
  for (int k = 2; k < argc; ++k) {
    grid = grid || std::string_view(argv[k]) == "grid";
    withdraws = withdraws || std::string_view(argv[k]) == "withdraws";
    described = described || std::string_view(argv[k]) == "described";
  }
  // The signals are read from a descriptor beside the X connection's.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGUSR1);
  sigaddset(&signals, SIGUSR2);
  const int signalled = withdraws ? signalfd(-1, &signals, SFD_CLOEXEC) : -1;
  if (withdraws && (signalled < 0 || sigprocmask(SIG_BLOCK, &signals, nullptr) != 0)) {
    std::perror("signalfd");
    return 1;
  }
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(d);
  constexpr unsigned long Colour = 0xA6CAF0;
  const GC gc = XCreateGC(d, root, 0, nullptr);
  XSetForeground(d, gc, Colour);
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
  std::vector<Window> windows;
  for (int k = 0; k < count; ++k) {
    const driftleaf::bench::Place p =
        grid ? driftleaf::bench::GridPlaceOf(k) : driftleaf::bench::PlaceOf(k);
    const Window w = XCreateSimpleWindow(d, root, p.x, p.y, static_cast<unsigned>(p.width),
                                         static_cast<unsigned>(p.height), 0, 0, Colour);
    if (grid) {
      XSetWindowBackgroundPixmap(d, w, None);
      XSelectInput(d, w, ExposureMask | (withdraws ? StructureNotifyMask : 0));
    }
    describeToWindowManager(d, w, p, described);
    XMapWindow(d, w);
    windows.push_back(w);
  }
  XFlush(d);
  for (;;) {
    if (withdraws && XPending(d) == 0) {
      std::array<pollfd, 2> ready = {pollfd{ConnectionNumber(d), POLLIN, 0},
                                     pollfd{signalled, POLLIN, 0}};
      poll(ready.data(), ready.size(), -1);
      signalfd_siginfo info{};
      if ((ready[1].revents & POLLIN) != 0 &&
          read(signalled, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        for (std::size_t k = 0; k < windows.size(); ++k) {
          if (info.ssi_signo == SIGUSR1) {
            withdraw(d, root, windows[k]);
          } else {
            writeStates(d, windows[k]);
            XMapWindow(d, windows[k]);
          }
        }
        XFlush(d);
      }
      if (XPending(d) == 0)
        continue;
    }
    XEvent event;
    XNextEvent(d, &event);
    // The window manager's ping (or the benchmark's) is answered to the root window.
    if (event.type == ClientMessage && event.xclient.message_type == protocols &&
        static_cast<Atom>(event.xclient.data.l[0]) == ping) {
      event.xclient.window = root;
      XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
      XFlush(d);
    }
    if (event.type == Expose)
      XFillRectangle(d, event.xexpose.window, gc, event.xexpose.x, event.xexpose.y,
                     static_cast<unsigned>(event.xexpose.width),
                     static_cast<unsigned>(event.xexpose.height));
  }
}
