#include "platform/qt/base/WindowTitle.h"

#include <QString>
#include <QWidget>

namespace driftleaf {
namespace {

constexpr QLatin1String Mark("[*]");
constexpr QLatin1String DoubledMark("[*][*]");

}  // namespace

void SetLiteralTitle(QWidget& window, const std::string& title) {
  QString text = QString::fromStdString(title);
  text.replace(Mark, DoubledMark);
  window.setWindowTitle(text);
}

// Every "[*]" the title holds was doubled, so the pairs read from the left are exactly those.
std::string LiteralTitle(const QWidget& window) {
  QString text = window.windowTitle();
  text.replace(DoubledMark, Mark);
  return text.toStdString();
}

}  // namespace driftleaf
