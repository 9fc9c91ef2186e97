// The yardstick of the start-up measurement: a minimal Xlib program that maps as many windows
// as the note program shows notes, at the same places, with the same requests to the window
// manager (no frame, no taskbar or pager entry, the bottom band) and a plain background, then
// waits. With "grid" the windows lie side by side as GridPlaceOf places them, and each paints
// itself when it is first exposed (no background of the server's), as the note program paints its
// notes.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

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

void describeToWindowManager(Display* d, Window w, const driftleaf::bench::Place& p) {
  XSizeHints size{};
  size.flags = USPosition | USSize;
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
  // The notes' own first states: no taskbar or pager entry, in the band at the bottom of the stack
  // where a note rests.
  const Atom states[] = {XInternAtom(d, "_NET_WM_STATE_SKIP_TASKBAR", False),
                         XInternAtom(d, "_NET_WM_STATE_SKIP_PAGER", False),
                         XInternAtom(d, "_NET_WM_STATE_BELOW", False)};
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states), 3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s <number of windows> [grid]\n", argv[0]);
    return 2;
  }
  const int count = std::atoi(argv[1]);
  const bool grid = argc == 3 && std::string_view(argv[2]) == "grid";
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(d);
  constexpr unsigned long Colour = 0xA6CAF0;
  const GC gc = XCreateGC(d, root, 0, nullptr);
  XSetForeground(d, gc, Colour);
  for (int k = 0; k < count; ++k) {
    const driftleaf::bench::Place p =
        grid ? driftleaf::bench::GridPlaceOf(k) : driftleaf::bench::PlaceOf(k);
    const Window w = XCreateSimpleWindow(d, root, p.x, p.y, static_cast<unsigned>(p.width),
                                         static_cast<unsigned>(p.height), 0, 0, Colour);
    if (grid) {
      XSetWindowBackgroundPixmap(d, w, None);
      XSelectInput(d, w, ExposureMask);
    }
    describeToWindowManager(d, w, p);
    XMapWindow(d, w);
  }
  XFlush(d);
  for (;;) {
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == Expose)
      XFillRectangle(d, event.xexpose.window, gc, event.xexpose.x, event.xexpose.y,
                     static_cast<unsigned>(event.xexpose.width),
                     static_cast<unsigned>(event.xexpose.height));
  }
}
