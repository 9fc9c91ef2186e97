// The X windows the notes stand in on an X display, made and handled by the program itself.
#include <QWidget>
#include <QWindow>

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/NoteWindow.h"
#include "platform/qt/window/NoteWidget.h"
#include "platform/qt/x11/X11Hints.h"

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

void X11Hints::prepareNoteWindows() {
  wmProtocols_ = InternAtom(connection_, "WM_PROTOCOLS");
  wmDeleteWindow_ = InternAtom(connection_, "WM_DELETE_WINDOW");
  ping_ = InternAtom(connection_, "_NET_WM_PING");
  motifHints_ = InternAtom(connection_, "_MOTIF_WM_HINTS");
  windowType_ = InternAtom(connection_, "_NET_WM_WINDOW_TYPE");
  utilityType_ = InternAtom(connection_, "_NET_WM_WINDOW_TYPE_UTILITY");
  overrideType_ = InternAtom(connection_, "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE");
  normalType_ = InternAtom(connection_, "_NET_WM_WINDOW_TYPE_NORMAL");
  netWmName_ = InternAtom(connection_, "_NET_WM_NAME");
  utf8String_ = InternAtom(connection_, "UTF8_STRING");
  netWmPid_ = InternAtom(connection_, "_NET_WM_PID");
  activeWindow_ = InternAtom(connection_, "_NET_ACTIVE_WINDOW");
  embedInfo_ = InternAtom(connection_, "_XEMBED_INFO");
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
// map (X11Hints::map).
void X11Hints::describeNoteWindow(std::uint32_t window) const {
  writeText(connection_, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
            std::string_view("driftleaf\0Driftleaf\0", 20));
  writeText(connection_, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "");
  writeText(connection_, window, netWmName_, utf8String_, "Driftleaf");
  if (!machine_.empty())
    writeText(connection_, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, machine_);
  const auto pid = static_cast<std::uint32_t>(getpid());
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, netWmPid_, XCB_ATOM_CARDINAL, 32,
                      1, &pid);
  writeAtoms(connection_, window, wmProtocols_, {wmDeleteWindow_, ping_});
  // A desktop that places windows itself may leave a utility window where the X server first
  // had it (weston keeps every one at the screen's corner, under the others, and hands it no
  // pointer event): there a note is a plain window, which it puts where it shows it.
  if (desktopPlaces_)
    writeAtoms(connection_, window, windowType_, {normalType_});
  else
    writeAtoms(connection_, window, windowType_, {utilityType_, overrideType_, normalType_});
  constexpr std::uint32_t MotifDecorations = 2;
  const std::array<std::uint32_t, 5> motif = {MotifDecorations, 1, 0, 0, 0};
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, motifHints_, motifHints_, 32,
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
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                      XCB_ATOM_WM_SIZE_HINTS, 32, sizeHints.size(), sizeHints.data());
}

WId X11Hints::makeNoteWindow(NoteWindowNote& note, QPoint at, QSize size) const {
  if (connection_ == nullptr)
    return 0;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  const xcb_window_t window = xcb_generate_id(connection_);
  const std::array<std::uint32_t, 2> values = {
      XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE |
                                XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_ENTER_WINDOW |
                                XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                XCB_EVENT_MASK_POINTER_MOTION};
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root,
                    static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()),
                    static_cast<std::uint16_t>(size.width()),
                    static_cast<std::uint16_t>(size.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values.data());

  describeNoteWindow(window);
  noteWindows_[window] = &note;
  return window;
}

// Qt makes the widget's window at the top level and moves it into the note's, at its top-left
// corner. Qt marks every window it makes as an XEmbed client, which the widget's is not: a
// system tray looking for the program's icon would take it for one. The X server is held
// meanwhile, so that no other program sees the widget's window at the top level, or marked so.
std::unique_ptr<QWindow> X11Hints::embed(WId window, NoteWidget& content) const {
  xcb_grab_server(connection_);
  std::unique_ptr<QWindow> handle(QWindow::fromWinId(window));
  content.winId();
  content.windowHandle()->setParent(handle.get());
  if (embedInfo_ != XCB_ATOM_NONE)
    xcb_delete_property(connection_, static_cast<xcb_window_t>(content.winId()), embedInfo_);
  xcb_ungrab_server(connection_);
  xcb_flush(connection_);
  return handle;
}

void X11Hints::destroyNoteWindow(WId window) const {
  if (connection_ == nullptr || window == 0)
    return;
  noteWindows_.erase(static_cast<xcb_window_t>(window));
  mapping_.erase(static_cast<xcb_window_t>(window));
  focusedEarly_.erase(static_cast<xcb_window_t>(window));
  if (const auto found = pictures_.find(static_cast<xcb_window_t>(window));
      found != pictures_.end()) {
    xcb_free_pixmap(connection_, found->second.pixmap);
    pictures_.erase(found);
  }
  xcb_destroy_window(connection_, static_cast<xcb_window_t>(window));
  flushLater();
}

void X11Hints::configure(WId window, std::optional<QPoint> at, std::optional<QSize> size) const {
  if (connection_ == nullptr)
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
  xcb_configure_window(connection_, static_cast<xcb_window_t>(window), mask, values.data());
  flushLater();
}

WId X11Hints::inputFocus() const {
  if (connection_ == nullptr)
    return 0;
  xcb_get_input_focus_reply_t* reply =
      xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
  if (reply == nullptr)
    return 0;
  const WId focus = reply->focus;
  std::free(reply);
  return focus;
}

void X11Hints::activate(WId window) const {
  if (connection_ == nullptr || activeWindow_ == XCB_ATOM_NONE)
    return;
  // A window still being taken in takes the focus from now on: the window manager may then mark
  // it as it takes it in, and the mark goes once it has (takenIn).
  if (const auto xid = static_cast<std::uint32_t>(window); mapping_.contains(xid)) {
    writeInputHint(xid, true);
    focusedEarly_.insert(xid);
  }
  constexpr std::uint32_t FromPager = 2;
  SendToWindowManager(connection_, static_cast<xcb_window_t>(window), activeWindow_,
                      {FromPager, XCB_CURRENT_TIME, 0, 0, 0});
  flushLater();
}

NoteWindowNote* X11Hints::noteIn(std::uint32_t window) const {
  const auto found = noteWindows_.find(window);
  return found != noteWindows_.end() ? found->second : nullptr;
}

NoteWidget* X11Hints::awakeIn(std::uint32_t window) const {
  NoteWindowNote* note = noteIn(window);
  return note != nullptr && note->awake() ? &note->widget() : nullptr;
}

void X11Hints::paintLater(WId window) const {
  if (connection_ == nullptr || window == 0)
    return;
  asleepToPaint_.insert(static_cast<std::uint32_t>(window));
  endOfTurnExposes();
}

void X11Hints::putImage(WId window, const QImage& image) const {
  if (connection_ != nullptr)
    putPixels(static_cast<std::uint32_t>(window), image);
}

void X11Hints::putPixels(std::uint32_t drawable, const QImage& image) const {
  if (image.isNull())
    return;
  if (imageContext_ == 0) {
    imageContext_ = xcb_generate_id(connection_);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection_, imageContext_, drawable, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  }
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  const std::size_t largest =
      static_cast<std::size_t>(xcb_get_maximum_request_length(connection_)) * 4;
  const std::size_t rowBytes = static_cast<std::size_t>(pixels.bytesPerLine());
  const int rowsAtOnce = std::max(1, static_cast<int>((largest - 64) / rowBytes));
  for (int top = 0; top < pixels.height(); top += rowsAtOnce) {
    const int rows = std::min(rowsAtOnce, pixels.height() - top);
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, imageContext_,
                  static_cast<std::uint16_t>(pixels.width()), static_cast<std::uint16_t>(rows), 0,
                  static_cast<std::int16_t>(top), 0, 24,
                  static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(rows)),
                  pixels.constScanLine(top));
  }
  flushLater();
}

// A picture for a note is kept up to this many pixels. It costs the X server four bytes a pixel:
// a thousand notes folded to a few lines (a few thousand pixels each) hold some tens of
// megabytes, and a note fixed at the size of the screen holds none.
constexpr qint64 LargestPicture = 64 * 1024;

bool X11Hints::showPicture(WId window, const QImage& image) const {
  if (connection_ == nullptr || image.isNull())
    return false;
  const auto xid = static_cast<xcb_window_t>(window);
  if (qint64(image.width()) * image.height() > LargestPicture) {
    dropPicture(window);
    return false;
  }
  Picture& picture = pictures_[xid];
  if (picture.size != image.size()) {
    if (picture.pixmap != 0)
      xcb_free_pixmap(connection_, picture.pixmap);
    picture.pixmap = xcb_generate_id(connection_);
    picture.size = image.size();
    xcb_create_pixmap(connection_, 24, picture.pixmap, xid,
                      static_cast<std::uint16_t>(image.width()),
                      static_cast<std::uint16_t>(image.height()));
  }
  putPixels(picture.pixmap, image);
  xcb_change_window_attributes(connection_, xid, XCB_CW_BACK_PIXMAP, &picture.pixmap);
  // What is shown of the window is painted again from its new background.
  xcb_clear_area(connection_, 0, xid, 0, 0, 0, 0);
  flushLater();
  return true;
}

void X11Hints::dropPicture(WId window) const {
  const auto found = pictures_.find(static_cast<std::uint32_t>(window));
  if (connection_ == nullptr || found == pictures_.end())
    return;
  const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
  xcb_change_window_attributes(connection_, found->first, XCB_CW_BACK_PIXMAP, &none);
  xcb_free_pixmap(connection_, found->second.pixmap);
  pictures_.erase(found);
  flushLater();
}

// An asleep note's window shows its widget again (the X server has painted it already where the
// note has a picture); an awake one is covered by the widget's.
bool X11Hints::noteWindowExposed(const void* message) const {
  const auto* exposed = static_cast<const xcb_expose_event_t*>(message);
  NoteWindowNote* note = noteIn(exposed->window);
  if (note == nullptr)
    return false;
  if (!note->awake() && !pictures_.contains(exposed->window))
    paintLater(exposed->window);
  return true;
}

// The pointer coming onto an asleep note, or a button pressed on it, wakes it. What reaches the
// note window itself once it is awake (the press, and the moves and the release of its grab,
// when the widget's window was not there yet as the press came) goes on to Qt as the widget's.
bool X11Hints::noteWindowPointer(void* message) const {
  auto* pointer = static_cast<xcb_button_press_event_t*>(message);
  NoteWindowNote* note = noteIn(pointer->event);
  if (note == nullptr)
    return false;
  const std::uint8_t type = pointer->response_type & 0x7F;
  if (!note->awake() && (type == XCB_ENTER_NOTIFY || type == XCB_BUTTON_PRESS))
    note->awaken();
  if (type == XCB_ENTER_NOTIFY || !note->awake())
    return true;
  pointer->event = static_cast<xcb_window_t>(note->widget().winId());
  pointer->child = XCB_WINDOW_NONE;
  return false;
}

// The window manager gives the focus to the note window; the note's widget takes it, as a
// window a program embeds in its own. The focus may come from elsewhere (detail Nonlinear or
// Ancestor) or from the widget's window inside (Inferior): openbox gives the focus to the note
// window again at every click and activation, also while the widget's window has it, and a
// focus left on the note window is one Qt's window has lost (the note deactivated, and the keys
// reach no text). When the focus went into the widget's window straight away (Qt gave it), the
// note window only hears of it (Virtual, NonlinearVirtual), and there is nothing to hand on:
// focusing the widget again made Qt see a change of the focus each time, and while a dialog was
// open the two notes of a selection could pass the focus to and fro without end (the dialog
// never took a key, and the program used half a processor).
bool X11Hints::noteWindowFocused(const void* message) const {
  const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
  NoteWindowNote* held = noteIn(focus->event);
  if (held == nullptr)
    return false;
  const bool givenToNoteWindow = focus->detail == XCB_NOTIFY_DETAIL_NONLINEAR ||
                                 focus->detail == XCB_NOTIFY_DETAIL_ANCESTOR ||
                                 focus->detail == XCB_NOTIFY_DETAIL_INFERIOR;
  const bool grabbing =
      focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB;
  if (givenToNoteWindow && !grabbing) {
    held->awaken();
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT,
                        static_cast<xcb_window_t>(held->widget().winId()), XCB_CURRENT_TIME);
    xcb_flush(connection_);
  }
  return true;
}

// A key typed while the note window has the focus and its widget not yet (the focus is handed
// on as soon as the program reads that the window has it) is the widget's: the event goes on to
// Qt as the widget's own.
bool X11Hints::noteWindowKey(void* message) const {
  auto* key = static_cast<xcb_key_press_event_t*>(message);
  if (NoteWidget* note = awakeIn(key->event))
    key->event = static_cast<xcb_window_t>(note->winId());
  return false;
}

// The window manager's close request (Alt+F4, its menu) goes to the note. A ping goes back to the
// root window, as its answer.
bool X11Hints::noteWindowMessage(const void* message) const {
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  NoteWindowNote* note = noteIn(client->window);
  if (note == nullptr)
    return false;
  if (client->type != wmProtocols_ || client->format != 32)
    return true;
  if (client->data.data32[0] == ping_) {
    xcb_client_message_event_t answer = *client;
    answer.response_type = XCB_CLIENT_MESSAGE;
    answer.window = RootOf(connection_);
    xcb_send_event(connection_, 0, answer.window,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&answer));
    xcb_flush(connection_);
  } else if (client->data.data32[0] == wmDeleteWindow_) {
    note->closeAsked();
  }
  return true;
}

}  // namespace driftleaf
