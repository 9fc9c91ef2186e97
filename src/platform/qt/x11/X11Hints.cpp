#include "platform/qt/x11/X11Hints.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/qt/window/NoteWidget.h"

namespace driftleaf {

std::uint32_t RootOf(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

void SendToWindowManager(xcb_connection_t* connection, std::uint32_t window, std::uint32_t type,
                         const std::array<std::uint32_t, 5>& data) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = type;
  std::copy(data.begin(), data.end(), message.data.data32);
  const xcb_window_t root = RootOf(connection);
  constexpr std::uint32_t ToWindowManager =
      XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
  xcb_send_event(connection, 0, root, ToWindowManager, reinterpret_cast<const char*>(&message));
}

std::uint32_t InternAtom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (reply == nullptr) {
    return XCB_ATOM_NONE;
  }
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

namespace {

// XWayland names each screen it reports after itself (XWAYLAND0, XWAYLAND1, ...); an X server of
// its own names them after the outputs of the machine.
bool OnXWayland() {
  const auto screens = QGuiApplication::screens();
  return !screens.isEmpty() && std::ranges::all_of(screens, [](const QScreen* screen) {
    return screen->name().startsWith(QLatin1String("XWAYLAND"));
  });
}

bool windowManagerAnnounced(xcb_connection_t* connection, xcb_atom_t check) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, RootOf(connection), check, XCB_ATOM_WINDOW, 0, 1);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  const bool announced = reply != nullptr && xcb_get_property_value_length(reply) == 4;
  std::free(reply);
  return announced;
}

// A Wayland desktop may start XWayland for the program's connection and its window manager for
// X11 windows only beside it: what the window manager offers is read once it has announced
// itself, for two seconds at most.
void awaitWindowManager(xcb_connection_t* connection) {
  const xcb_atom_t check = InternAtom(connection, "_NET_SUPPORTING_WM_CHECK");
  constexpr int Tries = 100;
  constexpr useconds_t Pause = 20000;
  for (int tried = 0; tried < Tries && !windowManagerAnnounced(connection, check); ++tried)
    ::usleep(Pause);
}

// Where the pointer is as the X server sees it from `window`: the child of `window` under it and
// the buttons held. Empty when the server does not answer.
using PointerReply = std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)>;
PointerReply QueryPointer(xcb_connection_t* connection, xcb_window_t window) {
  return {xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr),
          &std::free};
}

}  // namespace

// How long a note window takes no focus after the program gave the focus up: long enough for the
// window manager to have passed it on.
constexpr int FocusRefusedMs = 250;

X11Hints::X11Hints() {
  focusRefusal_.setSingleShot(true);
  focusRefusal_.setInterval(FocusRefusedMs);
  QObject::connect(&focusRefusal_, &QTimer::timeout, [this] { takeFocusAgain(); });
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) {
    return;
  }
  connection_ = x11->connection();
  QCoreApplication::instance()->installNativeEventFilter(this);
  netWmState_ = InternAtom(connection_, "_NET_WM_STATE");
  skipTaskbar_ = InternAtom(connection_, "_NET_WM_STATE_SKIP_TASKBAR");
  skipPager_ = InternAtom(connection_, "_NET_WM_STATE_SKIP_PAGER");
  demandsAttention_ = InternAtom(connection_, "_NET_WM_STATE_DEMANDS_ATTENTION");
  above_ = InternAtom(connection_, "_NET_WM_STATE_ABOVE");
  below_ = InternAtom(connection_, "_NET_WM_STATE_BELOW");
  userTime_ = InternAtom(connection_, "_NET_WM_USER_TIME");
  prepareNoteWindows();
  const xcb_atom_t restack = InternAtom(connection_, "_NET_RESTACK_WINDOW");
  const xcb_atom_t stacking = InternAtom(connection_, "_NET_CLIENT_LIST_STACKING");
  const xcb_atom_t moveResize = InternAtom(connection_, "_NET_MOVERESIZE_WINDOW");
  const xcb_atom_t supported = InternAtom(connection_, "_NET_SUPPORTED");
  const bool onXWayland = OnXWayland();
  if (onXWayland)
    awaitWindowManager(connection_);
  const xcb_window_t root = RootOf(connection_);
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection_, 0, root, supported, XCB_ATOM_ATOM, 0, 4096);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr)) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
    if (std::find(atoms, atoms + count, restack) != atoms + count)
      restackWindow_ = restack;
    if (std::find(atoms, atoms + count, stacking) != atoms + count)
      clientListStacking_ = stacking;
    if (std::find(atoms, atoms + count, moveResize) != atoms + count)
      moveResizeWindow_ = moveResize;
    std::free(reply);
  }
  desktopPlaces_ = onXWayland && moveResizeWindow_ == XCB_ATOM_NONE;
}

X11Hints::~X11Hints() {
  if (connection_ != nullptr)
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11Hints::restack(WId window, bool top) const {
  // No sibling: the top or bottom of the layer.
  if (!restack(window, XCB_WINDOW_NONE, top))
    return false;
  xcb_flush(connection_);
  return true;
}

bool X11Hints::restack(WId window, WId sibling, bool above) const {
  if (connection_ == nullptr || restackWindow_ == XCB_ATOM_NONE) {
    return false;
  }
  constexpr std::uint32_t FromPager = 2;
  constexpr std::uint32_t Above = 0, Below = 1;
  const auto xid = static_cast<xcb_window_t>(window);
  SendToWindowManager(connection_, xid, restackWindow_,
                      {FromPager, static_cast<xcb_window_t>(sibling), above ? Above : Below, 0, 0});
  // Some window managers take any raise a program asks for as a request for the focus, and mark
  // the window as wanting attention, which shows it in the taskbar. The note wants none: the
  // mark is taken back at once (the window manager handles the two messages in order).
  if (above && demandsAttention_ != XCB_ATOM_NONE) {
    constexpr std::uint32_t Remove = 0;
    SendToWindowManager(connection_, xid, netWmState_,
                        {Remove, demandsAttention_, 0, FromPager, 0});
  }
  return true;
}

void X11Hints::stack(WId window, WId sibling, bool above) const {
  if (connection_ == nullptr)
    return;
  const std::uint32_t mode = above ? XCB_STACK_MODE_ABOVE : XCB_STACK_MODE_BELOW;
  if (sibling == 0) {
    xcb_configure_window(connection_, static_cast<xcb_window_t>(window),
                         XCB_CONFIG_WINDOW_STACK_MODE, &mode);
  } else {
    const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(sibling), mode};
    xcb_configure_window(connection_, static_cast<xcb_window_t>(window),
                         XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values.data());
  }
  flushLater();
}

std::optional<std::vector<WId>> X11Hints::clientStacking() const {
  if (connection_ == nullptr || clientListStacking_ == XCB_ATOM_NONE)
    return std::nullopt;
  const xcb_window_t root = RootOf(connection_);
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection_, 0, root, clientListStacking_, XCB_ATOM_WINDOW, 0, 1u << 20);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
  if (reply == nullptr)
    return std::nullopt;
  std::vector<WId> windows;
  if (reply->format == 32 && reply->type == XCB_ATOM_WINDOW) {
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    windows.assign(ids, ids + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return windows;
}

void X11Hints::flush() const {
  if (connection_ != nullptr)
    xcb_flush(connection_);
}

void X11Hints::sync() const {
  if (connection_ != nullptr)
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void X11Hints::flushLater() const {
  if (flushPosted_)
    return;
  flushPosted_ = true;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [this] {
        flushPosted_ = false;
        flush();
      },
      Qt::QueuedConnection);
}

void X11Hints::map(WId window, StackBand band) const {
  if (connection_ == nullptr)
    return;
  writeState(window, band);
  writeNoUserTime(window);
  writeInputHint(static_cast<std::uint32_t>(window), false);
  mapping_.insert(static_cast<std::uint32_t>(window));
  focusedEarly_.erase(static_cast<std::uint32_t>(window));
  xcb_map_window(connection_, static_cast<xcb_window_t>(window));
  flushLater();
}

// The window manager has taken the window in without giving it the focus: its user time of 0
// goes, and it takes the focus from now on. A window asked for the focus before that may carry
// the mark of one mapped without it, which goes.
void X11Hints::takenIn(WId window) const {
  const auto xid = static_cast<std::uint32_t>(window);
  if (userTime_ != XCB_ATOM_NONE)
    xcb_delete_property(connection_, xid, userTime_);
  if (focusedEarly_.erase(xid) == 0) {
    writeInputHint(xid, true);
  } else if (demandsAttention_ != XCB_ATOM_NONE) {
    constexpr std::uint32_t Remove = 0, FromPager = 2;
    SendToWindowManager(connection_, xid, netWmState_,
                        {Remove, demandsAttention_, 0, FromPager, 0});
  }
  flushLater();
  if (NoteWindowNote* note = noteIn(static_cast<std::uint32_t>(window)))
    note->mapped();
}

// The window's hints: whether it takes the keyboard focus from the window manager, and that it
// starts in the normal state.
void X11Hints::writeInputHint(std::uint32_t window, bool input) const {
  constexpr std::uint32_t InputHint = 1, StateHint = 2, NormalState = 1;
  const std::array<std::uint32_t, 9> hints = {InputHint | StateHint, input ? 1u : 0u, NormalState};
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS,
                      XCB_ATOM_WM_HINTS, 32, hints.size(), hints.data());
}

void X11Hints::writeNoUserTime(WId holder) const {
  const std::uint32_t never = 0;
  if (holder != 0 && userTime_ != XCB_ATOM_NONE)
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(holder),
                        userTime_, XCB_ATOM_CARDINAL, 32, 1, &never);
}

void X11Hints::unmap(WId window) const {
  if (connection_ == nullptr)
    return;
  const auto xid = static_cast<xcb_window_t>(window);
  xcb_unmap_window(connection_, xid);
  // A client withdraws a window by unmapping it and telling the root window so.
  const xcb_window_t root = RootOf(connection_);
  xcb_unmap_notify_event_t event{};
  event.response_type = XCB_UNMAP_NOTIFY;
  event.event = root;
  event.window = xid;
  event.from_configure = 0;
  std::array<char, 32> bytes{};
  std::memcpy(bytes.data(), &event, sizeof event);
  xcb_send_event(connection_, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 bytes.data());
  flushLater();
}

void X11Hints::writeState(WId window, StackBand band) const {
  if (netWmState_ == XCB_ATOM_NONE)
    return;
  std::vector<xcb_atom_t> atoms;
  for (const xcb_atom_t atom : {skipTaskbar_, skipPager_,
                                band == StackBand::Above   ? above_
                                : band == StackBand::Below ? below_
                                                           : xcb_atom_t{XCB_ATOM_NONE}}) {
    if (atom != XCB_ATOM_NONE)
      atoms.push_back(atom);
  }
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window),
                      netWmState_, XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(atoms.size()),
                      atoms.data());
}

void X11Hints::changeBand(WId window, StackBand band) const {
  if (connection_ == nullptr || netWmState_ == XCB_ATOM_NONE) {
    return;
  }
  constexpr std::uint32_t Remove = 0, Add = 1, FromPager = 2;
  const auto xid = static_cast<xcb_window_t>(window);
  // The band it leaves goes first: a window manager never sees it in both.
  const xcb_atom_t leave = band == StackBand::Above ? below_ : above_;
  const xcb_atom_t other = band == StackBand::Normal ? below_ : xcb_atom_t{XCB_ATOM_NONE};
  SendToWindowManager(connection_, xid, netWmState_, {Remove, leave, other, FromPager, 0});
  if (band != StackBand::Normal) {
    SendToWindowManager(connection_, xid, netWmState_,
                        {Add, band == StackBand::Above ? above_ : below_, 0, FromPager, 0});
  }
}

void X11Hints::askPosition(WId window, QPoint at) const {
  if (connection_ == nullptr)
    return;
  const auto xid = static_cast<xcb_window_t>(window);
  const std::array<std::int32_t, 2> position = {at.x(), at.y()};
  xcb_configure_window(connection_, xid, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                       position.data());
  xcb_flush(connection_);
}

// Only a window manager's report (one it sends, not the X server's) gives the position on the
// screen: the X server's own report of a reparented window is relative to the window manager's
// frame.
void X11Hints::positionReported(const void* message) const {
  const auto* report = static_cast<const xcb_configure_notify_event_t*>(message);
  constexpr std::uint8_t Sent = 0x80;
  if ((report->response_type & Sent) == 0 || report->event != report->window)
    return;
  if (NoteWindowNote* note = noteIn(report->window))
    note->widget().positionReported(QPoint(report->x, report->y),
                                    QSize(report->width, report->height));
}

// The turn's Exposes are settled once the events read in this turn are handled.
void X11Hints::endOfTurnExposes() const {
  if (exposesPosted_)
    return;
  exposesPosted_ = true;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [this] { showExposed(); }, Qt::QueuedConnection);
}

bool X11Hints::exposeReported(const void* message) {
  const auto* exposed = static_cast<const xcb_expose_event_t*>(message);
  if (dynamic_cast<const NoteWidget*>(QWidget::find(exposed->window)) == nullptr)
    return false;
  exposes_.exposed(exposed->window, QRect(exposed->x, exposed->y, exposed->width, exposed->height));
  if (exposes_.holding())
    endOfTurnExposes();
  return true;
}

// The asleep notes changed in this turn are painted again; an awake note's exposed area is shown
// again from Qt's backing store. A window Qt does not count as shown on the screen is left alone;
// whatever waits to be painted in a window is painted and shown by the update Qt has pending for
// it (a note mapped again is painted whole as its map is read, QtNoteWindow::mapped).
void X11Hints::showExposed() const {
  exposesPosted_ = false;
  const std::unordered_set<std::uint32_t> asleep = std::exchange(asleepToPaint_, {});
  for (const std::uint32_t window : asleep) {
    if (NoteWindowNote* note = noteIn(window))
      note->paintAsleep();
  }
  for (const ExposeFold::Exposed& exposed : exposes_.take()) {
    QWidget* note = QWidget::find(exposed.window);
    QWindow* window = note != nullptr ? note->windowHandle() : nullptr;
    QBackingStore* store = note != nullptr ? note->backingStore() : nullptr;
    if (window == nullptr || store == nullptr || !window->isExposed())
      continue;
    QRegion area;
    for (const QRect& rect : exposed.area)
      area += LogicalArea(rect, window->devicePixelRatio());
    store->flush(area, window);
  }
}

bool X11Hints::pointerOnNote() const {
  if (connection_ == nullptr)
    return false;
  xcb_window_t window = RootOf(connection_);
  // The root, the window manager's frame, the note: a few levels at most.
  for (int depth = 0; depth < 8 && window != XCB_WINDOW_NONE; ++depth) {
    if (noteIn(window) != nullptr ||
        dynamic_cast<const NoteWidget*>(QWidget::find(window)) != nullptr)
      return true;
    const PointerReply reply = QueryPointer(connection_, window);
    if (reply == nullptr)
      return false;
    window = reply->child;
  }
  return false;
}

bool X11Hints::pointerButtonsHeld() const {
  if (connection_ == nullptr)
    return false;
  const PointerReply reply = QueryPointer(connection_, RootOf(connection_));
  if (reply == nullptr)
    return false;
  constexpr std::uint16_t Buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                    XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 |
                                    XCB_KEY_BUT_MASK_BUTTON_5;
  return (reply->mask & Buttons) != 0;
}

bool X11Hints::pointerOnBareDesktop() const {
  if (connection_ == nullptr)
    return false;
  const PointerReply reply = QueryPointer(connection_, RootOf(connection_));
  return reply != nullptr && reply->same_screen != 0 && reply->child == XCB_WINDOW_NONE;
}

// A window manager gives the focus back to the window that had it when the focus goes to no
// window (icewm does at once): the note window takes no focus for a moment, so that the window
// manager passes it on elsewhere, or leaves it with no window.
void X11Hints::dropFocus() const {
  if (connection_ == nullptr)
    return;
  for (const auto& [window, note] : noteWindows_) {
    if (note->awake() && note->widget().windowHandle() != nullptr &&
        note->widget().windowHandle() == QGuiApplication::focusWindow() &&
        refusingFocus_.insert(window).second)
      writeInputHint(window, false);
  }
  xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
  xcb_flush(connection_);
  if (!refusingFocus_.empty())
    focusRefusal_.start();
}

void X11Hints::takeFocusAgain() const {
  for (const std::uint32_t window : refusingFocus_) {
    if (noteIn(window) != nullptr)
      writeInputHint(window, true);
  }
  refusingFocus_.clear();
  flushLater();
}

bool X11Hints::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
  if (connection_ == nullptr || eventType != "xcb_generic_event_t")
    return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  switch (event->response_type & 0x7F) {
    case XCB_MAP_NOTIFY: {
      const auto* mapped = static_cast<const xcb_map_notify_event_t*>(message);
      if (mapping_.erase(mapped->window) > 0)
        takenIn(mapped->window);
      return false;
    }
    case XCB_EXPOSE:
      return noteWindowExposed(message) || exposeReported(message);
    case XCB_GE_GENERIC:
      return rawInputEvent(message);
    case XCB_CONFIGURE_NOTIFY:
      positionReported(message);
      return false;
    case XCB_FOCUS_IN:
      return noteWindowFocused(message);
    case XCB_CLIENT_MESSAGE:
      return noteWindowMessage(message);
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
      return noteWindowKey(message);
    case XCB_ENTER_NOTIFY:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
      return noteWindowPointer(message);
    default:
      return false;
  }
}

}  // namespace driftleaf
