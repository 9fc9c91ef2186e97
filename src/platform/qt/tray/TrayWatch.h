#pragma once
// Notices a notification area (an XEmbed system tray) that starts after the program: the tray
// announces itself with a MANAGER message on the root window. Costs nothing while idle.

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

struct xcb_connection_t;

namespace driftleaf {

class TrayWatch final : public QAbstractNativeEventFilter {
 public:
  // `appeared` runs from the event loop after Qt has seen the announcement itself. On another
  // platform than X11 nothing is watched.
  explicit TrayWatch(std::function<void()> appeared);
  ~TrayWatch() override;
  TrayWatch(const TrayWatch&) = delete;
  TrayWatch& operator=(const TrayWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::function<void()> appeared_;
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t manager_ = 0;
};

}  // namespace driftleaf
