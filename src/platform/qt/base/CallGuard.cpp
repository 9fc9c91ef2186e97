#include "platform/qt/base/CallGuard.h"

#include <QMessageBox>
#include <QString>

namespace driftleaf {

void reportError(const char* text) noexcept {
  try {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Driftleaf"), QString::fromUtf8(text),
                    QMessageBox::Ok);
    // Plain text: a caption row or an error that holds markup is shown as it stands.
    box.setTextFormat(Qt::PlainText);
    box.exec();
  } catch (...) {
    // Nothing is left to report with; the program goes on.
  }
}

}  // namespace driftleaf
