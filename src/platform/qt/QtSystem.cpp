/*
 * Serves timers, the local time, clipboard text and the user name. Timers are handed out stopped
 * and tick from Qt's event loop, so nothing fires until start() is called and a loop runs.
 */
#include "platform/qt/QtSystem.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QDateTime>
#include <QTimer>

#include "platform/posix/UserName.h"
#include "platform/qt/base/CallGuard.h"

namespace driftleaf {
namespace {

// A QTimer: a stopped one leaves nothing registered with the event loop, so it never wakes the
// program.
class QtTimer final : public Timer {
 public:
  QtTimer(std::int32_t intervalMs, std::function<void()> onTick) : onTick_(std::move(onTick)) {
    // Qt's default coarse timer may be off by 5%, 50 ms on a 1000 ms interval.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
    // Capturing this is sound because the QTimer member makes the object uncopyable and unmovable,
    // and the connection dies with it.
    QObject::connect(&timer_, &QTimer::timeout, [this] { guarded(onTick_); });
  }
  // Starting a running timer begins its interval again.
  void start() override { timer_.start(); }
  void stop() override { timer_.stop(); }
  bool enabled() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> onTick_;
};

}  // namespace

std::unique_ptr<Timer> QtSystem::createTimer(std::int32_t intervalMs,
                                             std::function<void()> onTick) {
  return std::make_unique<QtTimer>(intervalMs, std::move(onTick));
}

LocalTime QtSystem::now() const {
  // One reading for both halves: separate ones around midnight could pair the old date with
  // 00:00:00.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  // Qt counts weekdays from 1 for Monday to 7 for Sunday.
  return {date.year(),   date.month(),  date.day(),      time.hour(),
          time.minute(), time.second(), date.dayOfWeek()};
}

// No clipboard (another platform, no display) reads as none.
std::optional<std::string> QtSystem::clipboardText() const {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr)
    return std::nullopt;
  // A clipboard without text gives an empty string, not nullopt.
  return clipboard->text().toStdString();
}

std::optional<std::string> QtSystem::userName() const {
  return PosixUserName();
}

}  // namespace driftleaf
