// The raw input of the whole desktop, through Xlib's input extension library (its macros, None
// and KeyPress among them, stay out of the rest of the Qt side).
#include "platform/qt/x11/X11RawInput.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/qt/x11/X11Connection.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

namespace driftleaf {

bool X11RawInput::watch(bool on) {
  if (!connection_.available())
    return false;
  if (on == watching_)
    return true;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  if (display == nullptr)
    return false;
  if (extension_ < 0) {
    int event = 0, error = 0;
    if (!XQueryExtension(display, "XInputExtension", &extension_, &event, &error))
      extension_ = 0;
  }
  if (extension_ == 0)
    return false;
  std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits{};
  if (on) {
    XISetMask(bits.data(), XI_RawKeyPress);
    XISetMask(bits.data(), XI_RawButtonPress);
  }
  XIEventMask mask{XIAllMasterDevices, static_cast<int>(bits.size()), bits.data()};
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  XFlush(display);
  watching_ = on;
  return true;
}

// A raw event: the extension's generic event, whose key code or button number lies at byte 16.
// Only the program asks for these, and Qt does not handle them: also one that was on its way
// when the watch ended goes no further.
bool X11RawInput::event(const void* message) {
  const auto* event = static_cast<const xcb_ge_generic_event_t*>(message);
  if (extension_ <= 0 || event->extension != extension_ ||
      (event->event_type != XI_RawKeyPress && event->event_type != XI_RawButtonPress))
    return false;
  if (!watching_)
    return true;
  std::uint32_t detail = 0;
  std::memcpy(&detail, static_cast<const char*>(message) + 16, sizeof detail);
  const bool button = event->event_type == XI_RawButtonPress;
  bool clickModifier = false;
  if (!button) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const KeySym key = XkbKeycodeToKeysym(x11->display(), static_cast<KeyCode>(detail), 0, 0);
    clickModifier =
        key == XK_Control_L || key == XK_Control_R || key == XK_Shift_L || key == XK_Shift_R;
  }
  if (input_)
    input_(button, clickModifier);
  return true;
}

}  // namespace driftleaf
