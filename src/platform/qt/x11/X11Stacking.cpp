#include "platform/qt/x11/X11Stacking.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/qt/x11/X11Connection.h"

namespace driftleaf {

void X11Stacking::changeBand(WId window, StackBand band) {
  const X11Atoms& atoms = connection_.atoms();
  if (!connection_.available() || atoms.netWmState == XCB_ATOM_NONE) {
    return;
  }
  constexpr std::uint32_t Remove = 0, Add = 1, FromPager = 2;
  const auto xid = static_cast<xcb_window_t>(window);
  // The band it leaves goes first: a window manager never sees it in both.
  const xcb_atom_t leave = band == StackBand::Above ? atoms.below : atoms.above;
  const xcb_atom_t other = band == StackBand::Normal ? atoms.below : xcb_atom_t{XCB_ATOM_NONE};
  SendToWindowManager(connection_.xcb(), xid, atoms.netWmState,
                      {Remove, leave, other, FromPager, 0});
  if (band != StackBand::Normal) {
    SendToWindowManager(
        connection_.xcb(), xid, atoms.netWmState,
        {Add, band == StackBand::Above ? atoms.above : atoms.below, 0, FromPager, 0});
  }
}

bool X11Stacking::restack(WId window, bool top) {
  // No sibling: the top or bottom of the layer.
  if (!restack(window, XCB_WINDOW_NONE, top))
    return false;
  xcb_flush(connection_.xcb());
  return true;
}

bool X11Stacking::restack(WId window, WId sibling, bool above) {
  const X11Atoms& atoms = connection_.atoms();
  if (!connection_.available() || atoms.restackWindow == XCB_ATOM_NONE) {
    return false;
  }
  constexpr std::uint32_t FromPager = 2;
  constexpr std::uint32_t Above = 0, Below = 1;
  const auto xid = static_cast<xcb_window_t>(window);
  SendToWindowManager(connection_.xcb(), xid, atoms.restackWindow,
                      {FromPager, static_cast<xcb_window_t>(sibling), above ? Above : Below, 0, 0});
  // Some window managers take any raise a program asks for as a request for the focus, and mark
  // the window as wanting attention, which shows it in the taskbar. The note wants none: the
  // mark is taken back at once (the window manager handles the two messages in order).
  if (above && atoms.demandsAttention != XCB_ATOM_NONE) {
    constexpr std::uint32_t Remove = 0;
    SendToWindowManager(connection_.xcb(), xid, atoms.netWmState,
                        {Remove, atoms.demandsAttention, 0, FromPager, 0});
  }
  return true;
}

bool X11Stacking::windowManagerStacks() const {
  return connection_.atoms().restackWindow != XCB_ATOM_NONE;
}

void X11Stacking::stack(WId window, WId sibling, bool above) {
  if (!connection_.available())
    return;
  const std::uint32_t mode = above ? XCB_STACK_MODE_ABOVE : XCB_STACK_MODE_BELOW;
  if (sibling == 0) {
    xcb_configure_window(connection_.xcb(), static_cast<xcb_window_t>(window),
                         XCB_CONFIG_WINDOW_STACK_MODE, &mode);
  } else {
    const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(sibling), mode};
    xcb_configure_window(connection_.xcb(), static_cast<xcb_window_t>(window),
                         XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values.data());
  }
  connection_.flushLater();
}

std::optional<std::vector<WId>> X11Stacking::clientStacking() {
  const std::uint32_t stacking = connection_.atoms().clientListStacking;
  if (!connection_.available() || stacking == XCB_ATOM_NONE)
    return std::nullopt;
  xcb_connection_t* x = connection_.xcb();
  const xcb_window_t root = RootOf(x);
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(x, 0, root, stacking, XCB_ATOM_WINDOW, 0, 1u << 20);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(x, cookie, nullptr);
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

}  // namespace driftleaf
