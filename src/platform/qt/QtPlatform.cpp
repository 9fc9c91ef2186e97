#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QMetaObject>

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/posix/PosixFileSystem.h"
#include "platform/qt/AppEventBridge.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtSystem.h"
#include "platform/qt/dialogs/QtDialogs.h"
#include "platform/qt/menus/QtMenus.h"
#include "platform/qt/text/QtTextMetrics.h"
#include "platform/qt/tray/QtTray.h"
#include "platform/qt/window/DesktopPlacement.h"
#include "platform/qt/window/FocusKeeper.h"
#include "platform/qt/window/QtDesktop.h"
#include "platform/qt/window/QtNoteWindow.h"
#include "platform/qt/window/StartMaps.h"
#include "platform/qt/x11/X11Display.h"

namespace driftleaf {
namespace {

bool isSet(const char* value) {
  return value != nullptr && *value != '\0';
}

int& chooseQtPlatform(int& argc) {
  QtPlatform::choosePlatform();
  return argc;
}

}  // namespace

// Qt tries the platforms of the list in turn; the first is the one asked for. Every Wayland
// platform of Qt is named "wayland…".
void QtPlatform::choosePlatform() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  const bool wayland = isSet(chosen) ? std::string_view(chosen).starts_with("wayland")
                                     : isSet(std::getenv("WAYLAND_DISPLAY"));
  if (wayland)
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
}

std::string QtPlatform::displayProblem() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (isSet(chosen) && std::string_view(chosen) != "xcb")
    return {};  // another platform chosen on purpose: Qt says whether it can start it
  const char* display = std::getenv("DISPLAY");
  if (!isSet(display)) {
    return isSet(std::getenv("WAYLAND_DISPLAY"))
               ? "Driftleaf needs an X11 display: this Wayland session has no XWayland "
                 "(DISPLAY is not set). Notes need places of their own on the screen, which "
                 "Wayland does not give programs; start XWayland, or log in to an X11 session."
               : "Driftleaf needs an X11 display, and DISPLAY is not set.";
  }
  xcb_connection_t* connection = xcb_connect(display, nullptr);
  const bool reached = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (!reached)
    return std::string("Driftleaf needs an X11 display, and the display \"") + display +
           "\" cannot be opened.";
  return {};
}

namespace {

// Queued, so the loop ends once the current handler returns, also from inside a nested loop
// (a dialog), and also when asked before the loop runs. exit(), not quit(): Qt 6's quit()
// first asks every window to close, and a note refuses for as long as the program runs, so
// the loop would go on with only the tray icon closed.
void quitSoon() {
  QMetaObject::invokeMethod(
      qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

}  // namespace

// Declared in the order they are made; the application object first and last to go.
struct QtPlatform::Parts {
  Parts(int& argc, char** argv) : app(chooseQtPlatform(argc), argv) {
    QApplication::setApplicationName(QStringLiteral("Driftleaf"));
    // No display name: Qt would add it to every window title, and a message box's title is
    // exactly the text it is given.
    QApplication::setQuitOnLastWindowClosed(false);
  }

  QApplication app;
  X11Display x11;
  DesktopPlacement placement{x11.connection.desktopPlacesWindows()};
  FocusKeeper focus{x11.focus, x11.rawInput};
  QtDesktop desktop{x11.connection, x11.stacking};
  StartMaps starts{true, x11.connection};
  QtTextMetrics metrics;
  QtDialogs dialogs;
  QtMenus menus;
  QtTray tray;
  QtSystem system;
  QtShell shell;
  PosixFileSystem files;
  // The end was asked for: also before the loop runs (the end of the session while a box of the
  // start is open), when the queued exit is taken by that box's own loop.
  bool quitAsked = false;
  AppEventBridge appEvents{[this] { quit(); }, focus};

  void quit() {
    quitAsked = true;
    quitSoon();
  }
};

QtPlatform::QtPlatform(int& argc, char** argv) : parts_(std::make_unique<Parts>(argc, argv)) {}

QtPlatform::~QtPlatform() = default;

std::unique_ptr<NoteWindow> QtPlatform::createNoteWindow(NoteWindowEvents& events) {
  return std::make_unique<QtNoteWindow>(events, parts_->x11, parts_->placement, parts_->focus,
                                        parts_->starts);
}

Desktop& QtPlatform::desktop() {
  return parts_->desktop;
}
const TextMetrics& QtPlatform::metrics() const {
  return parts_->metrics;
}
Dialogs& QtPlatform::dialogs() {
  return parts_->dialogs;
}
Menus& QtPlatform::menus() {
  return parts_->menus;
}
Tray& QtPlatform::tray() {
  return parts_->tray;
}
System& QtPlatform::system() {
  return parts_->system;
}
Shell& QtPlatform::shell() {
  return parts_->shell;
}
FileSystem& QtPlatform::files() {
  return parts_->files;
}

void QtPlatform::setAppEvents(AppEvents* events) {
  parts_->appEvents.setEvents(events);
}

void QtPlatform::quit() {
  parts_->quit();
}

void QtPlatform::endProcess(int rc) {
  parts_->x11.connection.flush();
  std::fflush(nullptr);
  ::_exit(rc);
}

int QtPlatform::exec() {
  if (parts_->quitAsked) {
    return 0;
  }
  parts_->appEvents.armDisplayLost();
  const int rc = QApplication::exec();
  parts_->appEvents.disarmDisplayLost();
  return rc;
}

}  // namespace driftleaf
