#include "platform/qt/dialogs/NumberBox.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <limits>

namespace driftleaf {

NumberBox::NumberBox(QWidget* parent) : QAbstractSpinBox(parent) {
  setAccelerated(false);
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

void NumberBox::setText(const QString& text) {
  lineEdit()->setText(text);
}

void NumberBox::stepBy(int steps) {
  bool isNumber = false;
  const qlonglong shown = text().toLongLong(&isNumber);
  const qlonglong next = (isNumber ? shown : 0) + steps;
  constexpr qlonglong low = std::numeric_limits<qint32>::min();
  constexpr qlonglong high = std::numeric_limits<qint32>::max();
  setText(QString::number(std::clamp(next, low, high)));
  selectAll();
}

// Only a sign and digits can be typed; the empty box, a lone sign and a number of any length
// are all kept as they are.
QValidator::State NumberBox::validate(QString& input, int&) const {
  for (qsizetype i = 0; i < input.size(); ++i) {
    const QChar c = input.at(i);
    if (!c.isDigit() && !(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
      return QValidator::Invalid;
  }
  return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled NumberBox::stepEnabled() const {
  return StepUpEnabled | StepDownEnabled;
}

QSize NumberBox::sizeHint() const {
  // Room for five digits, the frame and the arrows.
  ensurePolished();
  const QFontMetrics metrics(font());
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  const QSize content(metrics.horizontalAdvance(QStringLiteral("00000")) + 4,
                      lineEdit()->sizeHint().height());
  return style()->sizeFromContents(QStyle::CT_SpinBox, &option, content, this);
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusOutEvent(event);
  // Another window's activation or a popup (the box's own context menu) leaves the focus in the
  // box for when the dialog is active again.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
    if (onLeft)
      onLeft();
}

}  // namespace driftleaf
