#include "platform/qt/CallGuard.h"

#include <QMessageBox>
#include <QString>

namespace driftleaf {

void reportError(const char* text) noexcept {
  try {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Driftleaf"), QString::fromUtf8(text),
                    QMessageBox::Ok);
    box.exec();
  } catch (...) {
    // Nothing is left to report with; the program goes on.
  }
}

}  // namespace driftleaf
