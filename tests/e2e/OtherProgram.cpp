// Another program's main window, made by the same toolkit as a real program's: a plain window
// at the place the command line gives (x y width height), in one colour, until it is closed.
// With "takes-focus-back" after the place, the program takes the focus back whenever its window
// loses it to another window, 30 ms later (or as many milliseconds as a number after it says), as
// some programs (or their window managers) do right after the user clicked a note: it asks the
// window manager to activate its window again.
// With TYPED_TEXT_FILE set, every character typed into the window is added to that file as it
// comes, so a test can tell what the program received.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

class FocusTaker final : public QAbstractNativeEventFilter {
 public:
  FocusTaker(QWidget& window, int delayMs) : window_(window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    connection_ = x11 != nullptr ? x11->connection() : nullptr;
    if (connection_ == nullptr)
      return;
    const char* name = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
    if (reply != nullptr) {
      activeWindow_ = reply->atom;
      std::free(reply);
    }
    retake_.setSingleShot(true);
    retake_.setInterval(delayMs);
    QObject::connect(&retake_, &QTimer::timeout, [this] { takeFocus(); });
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t")
      return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_FOCUS_OUT)
      return false;
    const auto* out = static_cast<const xcb_focus_out_event_t*>(message);
    // A focus that moved to another window, not one that a grab (the window manager's keys)
    // borrows for a moment or that only passes through.
    if (out->event == window_.winId() && out->mode == XCB_NOTIFY_MODE_NORMAL &&
        out->detail != XCB_NOTIFY_DETAIL_INFERIOR && out->detail != XCB_NOTIFY_DETAIL_POINTER)
      retake_.start();
    return false;
  }

 private:
  // As a pager asks, which every window manager obeys.
  void takeFocus() {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window_.winId());
    message.type = activeWindow_;
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_send_event(connection_, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
  }

  QWidget& window_;
  xcb_connection_t* connection_ = nullptr;
  xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
  QTimer retake_;
};

class TypedWindow final : public QWidget {
 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const char* name = std::getenv("TYPED_TEXT_FILE");
    const QByteArray typed = event->text().toUtf8();
    if (name == nullptr || typed.isEmpty())
      return;
    if (std::FILE* file = std::fopen(name, "ab"); file != nullptr) {
      std::fwrite(typed.constData(), 1, static_cast<std::size_t>(typed.size()), file);
      std::fclose(file);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  const bool takesFocusBack = args.size() >= 6 && args[5] == "takes-focus-back";
  bool delayRead = true;
  const int delayMs = args.size() == 7 ? args[6].toInt(&delayRead) : 30;
  if (args.size() != 5 && !(takesFocusBack && args.size() <= 7 && delayRead && delayMs >= 0))
    return 2;
  TypedWindow window;
  window.setFocusPolicy(Qt::StrongFocus);
  window.setWindowTitle("browser");
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  window.setPalette(palette);
  window.setGeometry(args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt());
  window.winId();
  std::optional<FocusTaker> taker;
  if (takesFocusBack)
    taker.emplace(window, delayMs);
  window.show();
  return QApplication::exec();
}
