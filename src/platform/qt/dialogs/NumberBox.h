#pragma once
// A number box of the alarm dialog: a spin box that holds its text exactly as the user typed or
// left it, with no bounds of its own. QSpinBox would clamp to its range and, on losing the
// focus, put its last value back into an emptied box before anyone could see the empty text;
// this box leaves every correction to the behaviour. Its arrows (and the Up, Down, Page Up and
// Page Down keys) step the number it shows by one; a box that shows none steps from 0.

#include <QAbstractSpinBox>
#include <functional>

namespace driftleaf {

class NumberBox final : public QAbstractSpinBox {
 public:
  explicit NumberBox(QWidget* parent = nullptr);

  void setText(const QString& text);
  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // Called when the focus goes to another widget of the dialog (not to another window or a
  // popup).
  std::function<void()> onLeft;

 protected:
  StepEnabled stepEnabled() const override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace driftleaf
