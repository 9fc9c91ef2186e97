#pragma once
// The Qt-mapping tests' side of their X server (no window manager runs there): where the server
// has a window, the messages a window manager would send a note, and waiting until the requests
// sent so far are handled.

#include <qwindowdefs.h>
#include <QRect>

namespace driftleaf {

// Where the X server has the note's own window (no window manager: its parent is the root
// window); an empty rectangle before the window is made.
QRect OnServer(WId window);
// The window manager's close request (Alt+F4).
void AskToClose(WId window);
// What a window manager does when a note asks for the focus (_NET_ACTIVE_WINDOW), or the user
// clicks it: the X server's focus goes to the note's window.
void GiveFocus(WId window);
// A window manager's report of where it put the window (a synthetic ConfigureNotify).
void ReportPlace(WId window, QRect place);
// The requests sent so far are handled and the events they brought are read.
void Settle();

}  // namespace driftleaf
