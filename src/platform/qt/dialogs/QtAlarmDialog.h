#pragma once
// The alarm dialog on Qt: a fixed dialog of standard widgets, centred on the desktop, with the
// kind choice and the buttons OK, Help and Cancel left of a vertical divider, and the time, day,
// month and the two check lists right of it. It reports the number boxes' raw text and leaves
// every rule to the behaviour. No button is the default or auto-default: in a QDialog an
// auto-default button would take Enter typed in a number box and accept the dialog without the
// box losing the focus.

#include <QDialog>
#include <array>

#include "platform/Dialogs.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace driftleaf {

class NumberBox;

class QtAlarmDialog final : public AlarmDialog {
 public:
  static constexpr int ClientWidth = 453;
  static constexpr int ClientHeight = 251;

  explicit QtAlarmDialog(AlarmDialogEvents& events);

  void setCaption(AlarmCaption which, const std::string& text) override;
  std::string caption(AlarmCaption which) const override;
  void setItemCaptions(AlarmControl list, const std::vector<std::string>& captions) override;
  std::vector<std::string> itemCaptions(AlarmControl list) const override;
  void select(AlarmControl list, std::int32_t index) override;
  std::int32_t selected(AlarmControl list) const override;
  void setTicked(AlarmControl list, std::int32_t index, bool ticked) override;
  bool ticked(AlarmControl list, std::int32_t index) const override;
  void setBoxText(AlarmControl box, const std::string& text) override;
  std::string boxText(AlarmControl box) const override;
  void setEnabled(AlarmControl control, bool enabled) override;
  bool enabled(AlarmControl control) const override;
  bool showModal() override;

  QDialog& dialog() { return dialog_; }
  QWidget& widget(AlarmControl control) const;
  NumberBox& box(AlarmControl box) const;
  QRadioButton& kind(int index) const { return *kinds_.at(static_cast<std::size_t>(index)); }
  QPushButton& okButton() const { return *ok_; }
  QPushButton& helpButton() const { return *help_; }
  QPushButton& cancelButton() const { return *cancel_; }

 private:
  // The parts the dialog is made of, left to right: the kind choice over the buttons, then the
  // rule's fields over its check lists.
  QLayout* makeKindAndButtons();
  QLayout* makeRuleFields();
  // Tab goes from the first kind through the fields and the lists to the buttons.
  void chainTabOrder();
  // The label of one of the five captioned labels.
  QLabel& label(AlarmCaption which) const;
  QListWidget* checkList(AlarmControl list) const;
  // Sets the fixed size: the layout's, but never below the client area of the design.
  void fitToCaptions();

  AlarmDialogEvents& events_;
  QDialog dialog_;
  QGroupBox* group_ = nullptr;  // the kind choice's frame
  QButtonGroup* kindGroup_ = nullptr;
  std::array<QRadioButton*, 5> kinds_{};
  std::array<QLabel*, 5>
      labels_{};                 // in the order of their captions: Time, Day, Month, Minutes, Hours
  NumberBox* hour_ = nullptr;    // the hour box
  NumberBox* minute_ = nullptr;  // the minute box
  NumberBox* day_ = nullptr;     // the day-of-month box
  QComboBox* monthOfYear_ = nullptr;  // the month list
  QListWidget* weekDays_ = nullptr;
  QListWidget* months_ = nullptr;
  QPushButton* ok_ = nullptr;      // OK
  QPushButton* help_ = nullptr;    // Help
  QPushButton* cancel_ = nullptr;  // Cancel
};

}  // namespace driftleaf
