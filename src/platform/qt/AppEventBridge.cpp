#include "platform/qt/AppEventBridge.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/Platform.h"
#include "platform/qt/base/CallGuard.h"
#include "platform/qt/window/FocusKeeper.h"

namespace driftleaf {
namespace {

constexpr int SessionSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The write end of the signal pipe. A signal handler receives no argument to find an object
// by, so this one file-local value is how it reaches the pipe; it is set once, before the
// handlers are installed.
int signalWriteFd = -1;

// The receiver of displayLost() while the hook is armed. An atexit hook takes no argument
// either; this pointer is set and cleared only on the event loop's thread.
AppEvents* displayLostTarget = nullptr;

// Only async-signal-safe calls: one byte into the pipe, errno left as it was.
extern "C" void onSessionSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  const ssize_t ignored = ::write(signalWriteFd, &byte, 1);
  static_cast<void>(ignored);
  errno = savedErrno;
}

// A write to the X server after it has gone raises SIGPIPE, whose default action ends the
// process at once, before Qt notices the broken connection and exits through the hook that
// writes the store. With a handler of its own the write fails instead. A handler, not SIG_IGN:
// an ignored signal stays ignored in the programs the shell starts for the user.
extern "C" void onBrokenPipe(int) {}

// Runs at exit; calls no Qt function, and nothing may escape it.
extern "C" void onProcessExit() {
  AppEvents* target = displayLostTarget;
  displayLostTarget = nullptr;
  if (target == nullptr) {
    return;
  }
  try {
    target->displayLost();
  } catch (...) {
    // The process is ending; there is no one left to tell.
  }
}

}  // namespace

AppEventBridge::AppEventBridge(std::function<void()> quit, FocusKeeper& focus)
    : quit_(std::move(quit)), focus_(focus) {}

AppEventBridge::~AppEventBridge() {
  disarmDisplayLost();
  for (const QMetaObject::Connection& connection : connections_) {
    QObject::disconnect(connection);
  }
  if (signalNotifier_) {
    for (const int signal : SessionSignals) {
      ::signal(signal, SIG_DFL);
    }
    ::signal(SIGPIPE, SIG_DFL);
    signalNotifier_.reset();
    signalWriteFd = -1;
    ::close(signalPipe_[0]);
    ::close(signalPipe_[1]);
  }
}

void AppEventBridge::setEvents(AppEvents* events) {
  if (events_ == nullptr && events != nullptr) {
    if (!signalNotifier_) {
      installSignalHandlers();
    }
    static const bool registered = std::atexit(onProcessExit) == 0;
    static_cast<void>(registered);
    auto* app = qGuiApp;
    connections_.push_back(QObject::connect(
        app, &QGuiApplication::applicationStateChanged, app, [this](Qt::ApplicationState state) {
          if (state == Qt::ApplicationActive)
            focus_.programRegained();
          if (state != Qt::ApplicationInactive || events_ == nullptr)
            return;
          const auto deactivated = [this] {
            if (events_ != nullptr)
              guarded([&] { events_->applicationDeactivated(); });
          };
          if (!focus_.holdProgramLoss(deactivated))
            deactivated();
        }));
#ifndef QT_NO_SESSIONMANAGER
    connections_.push_back(QObject::connect(
        app, &QGuiApplication::commitDataRequest, app,
        [this](QSessionManager& manager) { sessionEnding([&manager] { manager.cancel(); }); }));
#endif
  }
  events_ = events;
  if (displayLostTarget != nullptr) {
    displayLostTarget = events;
  }
}

void AppEventBridge::armDisplayLost() {
  displayLostTarget = events_;
}

void AppEventBridge::disarmDisplayLost() {
  displayLostTarget = nullptr;
}

void AppEventBridge::installSignalHandlers() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe_) != 0) {
    return;  // the signals keep their default action: the process ends
  }
  signalWriteFd = signalPipe_[1];
  signalNotifier_ = std::make_unique<QSocketNotifier>(signalPipe_[0], QSocketNotifier::Read);
  QObject::connect(signalNotifier_.get(), &QSocketNotifier::activated, [this] { signalArrived(); });
  struct sigaction action {};
  action.sa_handler = onSessionSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : SessionSignals) {
    ::sigaction(signal, &action, nullptr);
  }
  struct sigaction brokenPipe {};
  brokenPipe.sa_handler = onBrokenPipe;
  sigemptyset(&brokenPipe.sa_mask);
  brokenPipe.sa_flags = SA_RESTART;
  ::sigaction(SIGPIPE, &brokenPipe, nullptr);
}

void AppEventBridge::signalArrived() {
  char bytes[16];
  while (::read(signalPipe_[0], bytes, sizeof bytes) > 0) {
  }
  // A signal while the last one is still being answered (its failed save's box is open) is the
  // same request again: the open box is its answer, so no second save and box come behind it.
  if (answeringSignal_) {
    return;
  }
  answeringSignal_ = true;
  sessionEnding([] {});
  answeringSignal_ = false;
}

void AppEventBridge::sessionEnding(const std::function<void()>& refuse) {
  if (events_ == nullptr) {
    quit_();
    return;
  }
  if (guarded([&] { return events_->sessionEnding(); }, false)) {
    quit_();
  } else {
    refuse();
  }
}

}  // namespace driftleaf
