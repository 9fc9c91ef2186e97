#include "platform/qt/x11/X11NoteWindows.h"

#include <QWidget>
#include <QWindow>

#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/NoteWindow.h"
#include "platform/qt/x11/NoteWindowNote.h"
#include "platform/qt/x11/X11Connection.h"
#include "platform/qt/x11/X11Pictures.h"

namespace driftleaf {
namespace {

void writeText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
               xcb_atom_t type, std::string_view text) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                      static_cast<std::uint32_t>(text.size()), text.data());
}

void writeAtoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                std::initializer_list<xcb_atom_t> atoms) {
  std::array<xcb_atom_t, 4> known{};
  std::uint32_t count = 0;
  for (const xcb_atom_t atom : atoms) {
    if (atom != XCB_ATOM_NONE && count < known.size())
      known[count++] = atom;
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32, count,
                      known.data());
}

}  // namespace

X11NoteWindows::X11NoteWindows(X11Connection& connection, X11Pictures& pictures)
    : connection_(connection), pictures_(pictures) {
  if (!connection_.available())
    return;
  std::array<char, 256> name{};
  if (gethostname(name.data(), name.size() - 1) == 0)
    machine_ = name.data();
}

// What Qt's own note windows told the window manager, less what a note has no use for: the
// class and name, no frame (the Motif hints; a tool window Qt marks with the utility types, a
// plain one where the desktop places windows itself),
// the program's machine and pid, the close request, the window manager's ping (it asks whether
// the program still answers), the place and size as the user's and the smallest size. The
// stacking band, the taskbar and pager states, the user time and the input hint go with each
// map (X11NoteWindows::map).
void X11NoteWindows::describe(std::uint32_t window) {
  xcb_connection_t* x = connection_.xcb();
  const X11Atoms& atoms = connection_.atoms();
  writeText(x, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
            std::string_view("driftleaf\0Driftleaf\0", 20));
  writeText(x, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "");
  writeText(x, window, atoms.netWmName, atoms.utf8String, "Driftleaf");
  if (!machine_.empty())
    writeText(x, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, machine_);
  const auto pid = static_cast<std::uint32_t>(getpid());
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, atoms.netWmPid, XCB_ATOM_CARDINAL, 32, 1,
                      &pid);
  writeAtoms(x, window, atoms.wmProtocols, {atoms.wmDeleteWindow, atoms.ping});
  // A desktop that places windows itself may leave a utility window where the X server first
  // had it (weston keeps every one at the screen's corner, under the others, and hands it no
  // pointer event): there a note is a plain window, which it puts where it shows it.
  if (connection_.desktopPlacesWindows())
    writeAtoms(x, window, atoms.windowType, {atoms.normalType});
  else
    writeAtoms(x, window, atoms.windowType,
               {atoms.utilityType, atoms.overrideType, atoms.normalType});
  constexpr std::uint32_t MotifDecorations = 2;
  const std::array<std::uint32_t, 5> motif = {MotifDecorations, 1, 0, 0, 0};
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, atoms.motifHints, atoms.motifHints, 32,
                      motif.size(), motif.data());
  constexpr std::uint32_t UserPosition = 1, UserSize = 2, MinSize = 16, Gravity = 512;
  constexpr std::uint32_t NorthWest = 1;
  std::array<std::uint32_t, 18> sizeHints{};
  sizeHints[0] = UserPosition | UserSize | MinSize | Gravity;
  sizeHints[3] = NoteWindow::MinWidth;
  sizeHints[4] = NoteWindow::MinHeight;
  sizeHints[5] = NoteWindow::MinWidth;
  sizeHints[6] = NoteWindow::MinHeight;
  sizeHints[17] = NorthWest;
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                      XCB_ATOM_WM_SIZE_HINTS, 32, sizeHints.size(), sizeHints.data());
}

// The focus the window manager gives the window goes on to the widget, and so do the pointer's
// events that reach the window itself (X11EventFilter).
WId X11NoteWindows::make(NoteWindowNote& note, QPoint at, QSize size) {
  if (!connection_.available())
    return 0;
  xcb_connection_t* x = connection_.xcb();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const xcb_window_t window = xcb_generate_id(x);
  const std::array<std::uint32_t, 2> values = {
      XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE |
                                XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_ENTER_WINDOW |
                                XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                XCB_EVENT_MASK_POINTER_MOTION};
  xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root,
                    static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()),
                    static_cast<std::uint16_t>(size.width()),
                    static_cast<std::uint16_t>(size.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values.data());

  describe(window);
  notes_[window] = &note;
  return window;
}

// Qt makes the widget's window at the top level and moves it into the note's, at its top-left
// corner. Qt marks every window it makes as an XEmbed client, which the widget's is not: a
// system tray looking for the program's icon would take it for one. The X server is held
// meanwhile, so that no other program sees the widget's window at the top level, or marked so.
std::unique_ptr<QWindow> X11NoteWindows::embed(WId window, QWidget& content) {
  xcb_connection_t* x = connection_.xcb();
  xcb_grab_server(x);
  std::unique_ptr<QWindow> handle(QWindow::fromWinId(window));
  content.winId();
  content.windowHandle()->setParent(handle.get());
  if (connection_.atoms().embedInfo != XCB_ATOM_NONE)
    xcb_delete_property(x, static_cast<xcb_window_t>(content.winId()),
                        connection_.atoms().embedInfo);
  xcb_ungrab_server(x);
  xcb_flush(x);
  return handle;
}

void X11NoteWindows::destroy(WId window) {
  if (!connection_.available() || window == 0)
    return;
  const auto xid = static_cast<xcb_window_t>(window);
  notes_.erase(xid);
  mapping_.erase(xid);
  focusedEarly_.erase(xid);
  pictures_.forget(xid);
  xcb_destroy_window(connection_.xcb(), xid);
  connection_.flushLater();
}

void X11NoteWindows::configure(WId window, std::optional<QPoint> at, std::optional<QSize> size) {
  if (!connection_.available())
    return;
  std::uint16_t mask = 0;
  std::array<std::int32_t, 4> values{};
  std::size_t count = 0;
  if (at) {
    mask |= XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y;
    values[count++] = at->x();
    values[count++] = at->y();
  }
  if (size) {
    mask |= XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
    values[count++] = size->width();
    values[count++] = size->height();
  }
  if (mask == 0)
    return;
  xcb_configure_window(connection_.xcb(), static_cast<xcb_window_t>(window), mask, values.data());
  connection_.flushLater();
}

void X11NoteWindows::askPosition(WId window, QPoint at) {
  if (!connection_.available())
    return;
  const auto xid = static_cast<xcb_window_t>(window);
  const std::array<std::int32_t, 2> position = {at.x(), at.y()};
  xcb_configure_window(connection_.xcb(), xid, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                       position.data());
  xcb_flush(connection_.xcb());
}

void X11NoteWindows::map(WId window, StackBand band) {
  if (!connection_.available())
    return;
  writeState(window, band);
  writeNoUserTime(window);
  writeInputHint(static_cast<std::uint32_t>(window), false);
  mapping_.insert(static_cast<std::uint32_t>(window));
  focusedEarly_.erase(static_cast<std::uint32_t>(window));
  xcb_map_window(connection_.xcb(), static_cast<xcb_window_t>(window));
  connection_.flushLater();
}

void X11NoteWindows::mapReported(std::uint32_t window) {
  if (mapping_.erase(window) > 0)
    takenIn(window);
}

// The window manager has taken the window in without giving it the focus: its user time of 0
// goes, and it takes the focus from now on. A window asked for the focus before that may carry
// the mark of one mapped without it, which goes.
void X11NoteWindows::takenIn(WId window) {
  xcb_connection_t* x = connection_.xcb();
  const X11Atoms& atoms = connection_.atoms();
  const auto xid = static_cast<std::uint32_t>(window);
  if (atoms.userTime != XCB_ATOM_NONE)
    xcb_delete_property(x, xid, atoms.userTime);
  if (focusedEarly_.erase(xid) == 0) {
    writeInputHint(xid, true);
  } else if (atoms.demandsAttention != XCB_ATOM_NONE) {
    constexpr std::uint32_t Remove = 0, FromPager = 2;
    SendToWindowManager(x, xid, atoms.netWmState,
                        {Remove, atoms.demandsAttention, 0, FromPager, 0});
  }
  connection_.flushLater();
  if (NoteWindowNote* note = noteIn(static_cast<std::uint32_t>(window)))
    note->mapped();
}

// A window still being taken in takes the focus from now on: the window manager may then mark
// it as it takes it in, and the mark goes once it has (takenIn).
void X11NoteWindows::focusAsked(std::uint32_t window) {
  if (mapping_.contains(window)) {
    writeInputHint(window, true);
    focusedEarly_.insert(window);
  }
}

void X11NoteWindows::writeInputHint(std::uint32_t window, bool input) {
  constexpr std::uint32_t InputHint = 1, StateHint = 2, NormalState = 1;
  const std::array<std::uint32_t, 9> hints = {InputHint | StateHint, input ? 1u : 0u, NormalState};
  xcb_change_property(connection_.xcb(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS,
                      XCB_ATOM_WM_HINTS, 32, hints.size(), hints.data());
}

void X11NoteWindows::writeNoUserTime(WId holder) {
  const std::uint32_t never = 0;
  const std::uint32_t userTime = connection_.atoms().userTime;
  if (holder != 0 && userTime != XCB_ATOM_NONE)
    xcb_change_property(connection_.xcb(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(holder),
                        userTime, XCB_ATOM_CARDINAL, 32, 1, &never);
}

void X11NoteWindows::unmap(WId window) {
  if (!connection_.available())
    return;
  xcb_connection_t* x = connection_.xcb();
  const auto xid = static_cast<xcb_window_t>(window);
  xcb_unmap_window(x, xid);
  // A client withdraws a window by unmapping it and telling the root window so.
  const xcb_window_t root = RootOf(x);
  xcb_unmap_notify_event_t event{};
  event.response_type = XCB_UNMAP_NOTIFY;
  event.event = root;
  event.window = xid;
  event.from_configure = 0;
  std::array<char, 32> bytes{};
  std::memcpy(bytes.data(), &event, sizeof event);
  xcb_send_event(x, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 bytes.data());
  connection_.flushLater();
}

void X11NoteWindows::writeState(WId window, StackBand band) {
  const X11Atoms& atoms = connection_.atoms();
  if (atoms.netWmState == XCB_ATOM_NONE)
    return;
  std::vector<xcb_atom_t> states;
  for (const xcb_atom_t atom : {atoms.skipTaskbar, atoms.skipPager,
                                band == StackBand::Above   ? atoms.above
                                : band == StackBand::Below ? atoms.below
                                                           : xcb_atom_t{XCB_ATOM_NONE}}) {
    if (atom != XCB_ATOM_NONE)
      states.push_back(atom);
  }
  xcb_change_property(connection_.xcb(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window),
                      atoms.netWmState, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
}

NoteWindowNote* X11NoteWindows::noteIn(std::uint32_t window) const {
  const auto found = notes_.find(window);
  return found != notes_.end() ? found->second : nullptr;
}

// An awake note's widget has a window of Qt's whose parent is the QWindow that stands for the
// note window (embed).
NoteWindowNote* X11NoteWindows::awakeWithContent(std::uint32_t window) const {
  const QWidget* content = QWidget::find(window);
  const QWindow* own = content != nullptr ? content->windowHandle() : nullptr;
  const QWindow* holder = own != nullptr ? own->parent() : nullptr;
  NoteWindowNote* note =
      holder != nullptr ? noteIn(static_cast<std::uint32_t>(holder->winId())) : nullptr;
  return note != nullptr && note->awake() ? note : nullptr;
}

}  // namespace driftleaf
