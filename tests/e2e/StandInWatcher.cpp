// A StatusNotifierWatcher with a host, for the end-to-end tests: it owns the watcher's name on
// the session bus it is started on, says a host is registered, and prints the bus name of every
// item that registers, one per line, on its standard output. It draws nothing.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>

#include <cstdio>

namespace {

constexpr const char* Interface = "org.kde.StatusNotifierWatcher";

class Watcher final : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.kde.StatusNotifierWatcher\">"
        "<method name=\"RegisterStatusNotifierItem\"><arg type=\"s\" direction=\"in\"/></method>"
        "<method name=\"RegisterStatusNotifierHost\"><arg type=\"s\" direction=\"in\"/></method>"
        "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
        "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
        "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
        "</interface>");
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString member = message.member();
    if (member == QLatin1String("RegisterStatusNotifierItem")) {
      // The item names itself by its bus name, or by an object path on the caller's name.
      QString item = message.arguments().value(0).toString();
      if (item.startsWith(QLatin1Char('/'))) {
        item = message.service();
      }
      items_ << item;
      std::printf("%s\n", item.toUtf8().constData());
      std::fflush(stdout);
      return connection.send(message.createReply());
    }
    if (member == QLatin1String("RegisterStatusNotifierHost")) {
      return connection.send(message.createReply());
    }
    if (member == QLatin1String("Get")) {
      return connection.send(message.createReply(
          QVariant::fromValue(QDBusVariant(property(message.arguments().value(1).toString())))));
    }
    if (member == QLatin1String("GetAll")) {
      QVariantMap all;
      for (const char* name :
           {"RegisteredStatusNotifierItems", "IsStatusNotifierHostRegistered", "ProtocolVersion"}) {
        all.insert(QLatin1String(name), property(QLatin1String(name)));
      }
      return connection.send(message.createReply(all));
    }
    return false;
  }

 private:
  QVariant property(const QString& name) const {
    if (name == QLatin1String("IsStatusNotifierHostRegistered")) {
      return true;
    }
    if (name == QLatin1String("ProtocolVersion")) {
      return 0;
    }
    return items_;
  }

  QStringList items_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  Watcher watcher;
  if (!bus.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher) ||
      !bus.registerService(QLatin1String(Interface))) {
    std::fprintf(stderr, "cannot take the watcher's name on the session bus\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return QCoreApplication::exec();
}
