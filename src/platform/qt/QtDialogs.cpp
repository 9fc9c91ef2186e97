#include "platform/qt/QtDialogs.h"

#include <QMessageBox>
#include <QString>

namespace driftleaf {

void QtDialogs::messageBox(const std::string& title, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.exec();
}

}  // namespace driftleaf
