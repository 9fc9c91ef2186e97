/*
 * Asks the X server about windows, the cursor and the pixels on screen, and hands the answers back
 * as plain values for the end-to-end tests. Property reads go through two local helpers that free
 * Xlib's buffers, and the window lists, process ids, states and tray search are built on them. A
 * query that fails, for example because a window has just gone, gives an empty result or a default
 * instead of an exception. Window queries ask the server afresh at each call, while a Capture
 * copies its pixels once, in its constructor, and answers from that copy.
 */
#include "harness/XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>

namespace driftleaf::e2e {
namespace {

// The 32-bit items of a property (windows, atoms, cardinals), or nothing when it is absent.
std::optional<std::vector<unsigned long>> longItems(const XConnection& x, Window w,
                                                    const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long rest = 0;
  unsigned char* data = nullptr;
  // Offset and length count 32-bit units, so 1L << 24 allows 64 MiB and one call fetches the whole
  // property.
  const int rc = XGetWindowProperty(x.get(), w, x.atom(name), 0, 1L << 24, False, type, &actualType,
                                    &format, &count, &rest, &data);
  // A property of another type is reported with its real type and no items. If its format is 32 it
  // passes this test and gives an empty vector, so callers check for empty as well as for nullopt.
  if (rc != Success || actualType == None || format != 32) {
    if (data != nullptr) {
      XFree(data);
    }
    return std::nullopt;
  }
  // Xlib hands format-32 items over as longs.
  const auto* items = reinterpret_cast<const unsigned long*>(data);
  std::vector<unsigned long> result(items, items + count);
  XFree(data);
  return result;
}

bool hasProperty(const XConnection& x, Window w, const char* name) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long rest = 0;
  unsigned char* data = nullptr;
  // Length 0 fetches no content, only the type, which stays None when the property does not exist.
  // Xlib may still allocate a buffer, which has to be freed.
  const int rc = XGetWindowProperty(x.get(), w, x.atom(name), 0, 0, False, AnyPropertyType,
                                    &actualType, &format, &count, &rest, &data);
  if (data != nullptr) {
    XFree(data);
  }
  return rc == Success && actualType != None;
}

// The call also returns the list of children, which is freed unread. For the root window the
// parent is None, not nullopt.
std::optional<Window> parentOf(const XConnection& x, Window w) {
  Window root = None;
  Window parent = None;
  Window* list = nullptr;
  unsigned int count = 0;
  if (XQueryTree(x.get(), w, &root, &parent, &list, &count) == 0) {
    return std::nullopt;
  }
  if (list != nullptr) {
    XFree(list);
  }
  return parent;
}

}  // namespace

// The minus sign comes from the number itself, so only the plus is added: Rect{-5, 10, 200, 100}
// prints as 200x100-5+10.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << r.width << "x" << r.height << (r.x < 0 ? "" : "+") << r.x << (r.y < 0 ? "" : "+")
             << r.y;
}

std::vector<Window> ChildrenOf(const XConnection& x, Window w) {
  Window root = None;
  Window parent = None;
  Window* list = nullptr;
  unsigned int count = 0;
  if (XQueryTree(x.get(), w, &root, &parent, &list, &count) == 0) {
    return {};
  }
  // A childless window gives a null list and a count of 0, which makes an empty vector.
  std::vector<Window> result(list, list + count);
  if (list != nullptr) {
    XFree(list);
  }
  return result;
}

std::vector<Window> ClientStacking(const XConnection& x) {
  const auto items = longItems(x, x.root(), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
  return items ? std::vector<Window>(items->begin(), items->end()) : std::vector<Window>{};
}

std::optional<long> WindowPid(const XConnection& x, Window w) {
  const auto items = longItems(x, w, "_NET_WM_PID", XA_CARDINAL);
  if (!items || items->empty()) {
    return std::nullopt;
  }
  return static_cast<long>(items->front());
}

std::vector<Window> ClientsOf(const XConnection& x, pid_t pid) {
  std::vector<Window> result;
  for (Window w : ClientStacking(x)) {
    // An empty optional equals no pid, so windows without _NET_WM_PID are left out.
    if (WindowPid(x, w) == pid) {
      result.push_back(w);
    }
  }
  return result;
}

std::optional<Rect> RootGeometry(const XConnection& x, Window w) {
  Window root = None;
  int localX = 0;
  int localY = 0;
  unsigned int width = 0;
  unsigned int height = 0;
  unsigned int border = 0;
  unsigned int depth = 0;
  if (XGetGeometry(x.get(), w, &root, &localX, &localY, &width, &height, &border, &depth) == 0) {
    return std::nullopt;
  }
  int rootX = 0;
  int rootY = 0;
  Window child = None;
  // XGetGeometry gives a position relative to the parent, which is the frame under a reparenting
  // window manager. Translating the window's own corner (0, 0) gives root coordinates instead.
  if (XTranslateCoordinates(x.get(), w, root, 0, 0, &rootX, &rootY, &child) == 0) {
    return std::nullopt;
  }
  return Rect{rootX, rootY, static_cast<int>(width), static_cast<int>(height)};
}

// Climbs parent by parent until the next one is the root. A window that sits directly on the root
// is its own top level; the root itself, whose parent is None, gives nullopt.
std::optional<Window> TopLevelOf(const XConnection& x, Window w) {
  Window top = w;
  for (;;) {
    const auto parent = parentOf(x, top);
    if (!parent || *parent == None) {
      return std::nullopt;
    }
    if (*parent == x.root()) {
      return top;
    }
    top = *parent;
  }
}

std::optional<Rect> FrameGeometry(const XConnection& x, Window w) {
  const std::optional<Window> top = TopLevelOf(x, w);
  return top ? RootGeometry(x, *top) : std::nullopt;
}

std::vector<std::string> WmStates(const XConnection& x, Window w) {
  std::vector<std::string> names;
  if (const auto atoms = longItems(x, w, "_NET_WM_STATE", XA_ATOM)) {
    for (unsigned long atom : *atoms) {
      names.push_back(x.atomName(static_cast<Atom>(atom)));
    }
  }
  // Sorted, so that comparisons do not depend on the order in which the atoms stand in the
  // property.
  std::sort(names.begin(), names.end());
  return names;
}

bool Viewable(const XConnection& x, Window w) {
  XWindowAttributes attributes{};
  // IsViewable also needs every ancestor to be mapped: a mapped window inside an unmapped frame
  // counts as not viewable.
  return XGetWindowAttributes(x.get(), w, &attributes) != 0 && attributes.map_state == IsViewable;
}

std::optional<Window> ActiveWindow(const XConnection& x) {
  const auto items = longItems(x, x.root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  if (!items || items->empty()) {
    return std::nullopt;
  }
  // The value is passed on as it stands, so a property that holds None gives an optional
  // containing None, not an empty one.
  return static_cast<Window>(items->front());
}

// Qt puts _XEMBED_INFO on every window it makes; the icon is the one the window manager does not
// manage (the tray holds it), so the program's notes and dialogs are passed over.
std::optional<Window> FindTrayIcon(const XConnection& x, pid_t pid) {
  // The managed windows are read once, before the walk, and every candidate is compared with that
  // same list.
  const std::vector<Window> managed = ClientStacking(x);
  // A depth-first walk of the whole tree, since an embedded icon lies below the tray's window and
  // not directly under the root. Taking from the back visits the topmost windows first.
  std::vector<Window> pending = ChildrenOf(x, x.root());
  while (!pending.empty()) {
    const Window w = pending.back();
    pending.pop_back();
    if (hasProperty(x, w, "_XEMBED_INFO") && WindowPid(x, w) == pid &&
        std::find(managed.begin(), managed.end(), w) == managed.end()) {
      return w;
    }
    const std::vector<Window> below = ChildrenOf(x, w);
    pending.insert(pending.end(), below.begin(), below.end());
  }
  return std::nullopt;
}

std::optional<ShownCursor> CurrentCursor(const XConnection& x) {
  // The names came with version 2 of the extension; a client states the version it speaks
  // before its first request.
  int major = 2;
  int minor = 0;
  // major and minor go in as the version wanted and come back as the version the server grants,
  // hence the second test.
  if (XFixesQueryVersion(x.get(), &major, &minor) == 0 || major < 2) {
    return std::nullopt;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(x.get());
  if (image == nullptr) {
    return std::nullopt;
  }
  // The name lies in the same allocation as the image, so it is copied before XFree releases both.
  ShownCursor shown{image->cursor_serial, image->name != nullptr ? image->name : ""};
  XFree(image);
  return shown;
}

Capture::Capture(const XConnection& x, const Rect& area) {
  Display* d = x.get();
  const int screenWidth = DisplayWidth(d, DefaultScreen(d));
  const int screenHeight = DisplayHeight(d, DefaultScreen(d));
  // The edges are clamped, not the size, so a part off screen is cut away. On a 1920x1080 screen,
  // {-10, 1000, 100, 200} has edges 0, 1000, 90 and 1080 and becomes 90x80 at (0, 1000).
  const int left = std::clamp(area.x, 0, screenWidth);
  const int top = std::clamp(area.y, 0, screenHeight);
  const int right = std::clamp(area.x + area.width, 0, screenWidth);
  const int bottom = std::clamp(area.y + area.height, 0, screenHeight);
  area_ = Rect{left, top, right - left, bottom - top};
  // An area wholly off screen has both edges clamped to the same value. It keeps no pixels, and
  // the server is not asked for an empty image, which it would refuse.
  if (area_.width <= 0 || area_.height <= 0) {
    return;
  }
  XImage* image = XGetImage(d, x.root(), left, top, static_cast<unsigned>(area_.width),
                            static_cast<unsigned>(area_.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    // Resetting the area keeps the rule that at() relies on: pixels_ holds exactly width times
    // height entries.
    area_ = Rect{};
    return;
  }
  pixels_.reserve(static_cast<std::size_t>(area_.width) * static_cast<std::size_t>(area_.height));
  for (int row = 0; row < area_.height; ++row) {
    for (int column = 0; column < area_.width; ++column) {
      // The mask drops whatever the server leaves in the bits above the 24 colour bits, which
      // would spoil comparisons with 0xRRGGBB.
      pixels_.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFFu);
    }
  }
  XDestroyImage(image);
}

// Takes root coordinates, not offsets into the capture. With a 20x10 area at (100, 50), the point
// (103, 52) is column 3, row 2, so index 2 * 20 + 3 = 43.
std::optional<std::uint32_t> Capture::at(int rootX, int rootY) const {
  const int column = rootX - area_.x;
  const int row = rootY - area_.y;
  if (column < 0 || row < 0 || column >= area_.width || row >= area_.height) {
    return std::nullopt;
  }
  return pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(area_.width) +
                 static_cast<std::size_t>(column)];
}

int Capture::count(std::uint32_t rgb) const {
  return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), rgb));
}

Rect WorkArea(const XConnection& x) {
  Display* d = x.get();
  // The whole screen stands as the answer unless the property proves usable below.
  Rect area{0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  // The property holds four numbers for each desktop (x, y, width, height). Reading four units
  // takes those of the first desktop only.
  if (XGetWindowProperty(d, x.root(), x.atom("_NET_WORKAREA"), 0, 4, False, XA_CARDINAL, &type,
                         &format, &count, &left, &data) == Success &&
      data != nullptr && format == 32 && count >= 4) {
    const auto* v = reinterpret_cast<const long*>(data);
    area = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
            static_cast<int>(v[3])};
  }
  if (data != nullptr)
    XFree(data);
  return area;
}

// Pixels are compared by index, so two areas of one size may lie at different places on screen.
// For unequal sizes the larger pixel count is returned: 10x10 against 10x12 gives 120.
int Capture::differences(const Capture& other) const {
  if (area_.width != other.area_.width || area_.height != other.area_.height)
    return static_cast<int>(std::max(pixels_.size(), other.pixels_.size()));
  int count = 0;
  for (std::size_t k = 0; k < pixels_.size(); ++k)
    count += pixels_[k] != other.pixels_[k] ? 1 : 0;
  return count;
}

}  // namespace driftleaf::e2e
