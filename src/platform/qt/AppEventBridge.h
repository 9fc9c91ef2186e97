#pragma once
// Application-wide events on Qt: the program losing activation, the end of the session (the
// session manager's save request, SIGTERM, SIGHUP, SIGINT) and the loss of the display.

#include <functional>
#include <memory>
#include <vector>

#include <QMetaObject>

class QSocketNotifier;

namespace driftleaf {

class AppEvents;
class FocusKeeper;

class AppEventBridge {
 public:
  // `quit` ends the event loop. A loss of the activation that `focus` holds (one the user did
  // not cause) reaches the behaviour only once the user has moved away.
  AppEventBridge(std::function<void()> quit, FocusKeeper& focus);
  ~AppEventBridge();
  AppEventBridge(const AppEventBridge&) = delete;
  AppEventBridge& operator=(const AppEventBridge&) = delete;

  // Events go to `events` from now on (none when null). Installs the signal handlers and the
  // display-loss hook on first use.
  void setEvents(AppEvents* events);

  // While armed, a process exit that does not come back through the event loop (Qt ends the
  // process with exit(1) when the X connection breaks) first reports displayLost(), once.
  void armDisplayLost();
  void disarmDisplayLost();

 private:
  void installSignalHandlers();
  void signalArrived();
  void sessionEnding(const std::function<void()>& refuse);

  std::function<void()> quit_;
  FocusKeeper& focus_;
  AppEvents* events_ = nullptr;
  int signalPipe_[2] = {-1, -1};
  bool answeringSignal_ = false;  // a signal's end of the session is being answered
  std::unique_ptr<QSocketNotifier> signalNotifier_;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace driftleaf
