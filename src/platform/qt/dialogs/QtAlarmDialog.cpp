/*
 * Builds the alarm dialog's widgets once and lets the caller read and write their texts, choices
 * and ticks by control and caption identifiers, without touching Qt. A chosen kind, a help click
 * and a number box losing the focus go out through the events object, which must stay alive as
 * long as they can happen; OK and Cancel just end the modal loop. The dialog judges no input
 * itself: it neither limits the numbers nor enables fields to suit a kind. Captions should be in
 * place before showModal, which fixes the window's size to fit them.
 */
#include "platform/qt/dialogs/QtAlarmDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/base/WindowTitle.h"
#include "platform/qt/dialogs/NumberBox.h"
#include "platform/qt/dialogs/QtDialogs.h"

namespace driftleaf {
namespace {

// The row counts are settled at construction. Setting captions later names existing rows and adds
// none, so an eighth weekday caption would be dropped.
constexpr int WeekDayItems = 7;
constexpr int MonthItems = 12;

// A push button that Enter clicks while it has the focus, as Space does; it is never the
// dialog's default, so Enter elsewhere clicks nothing.
class DialogButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Key_Return is the main key and Key_Enter the one on the keypad. Returning after the click
    // leaves the event accepted, so the dialog does not handle the same key again.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

// A check list as wide as its widest caption and a few rows high; it scrolls the rest.
class CheckList final : public QListWidget {
 public:
  using QListWidget::QListWidget;
  // The scroll bar's width is reserved even while it is hidden, so it covers no caption when it
  // appears. With a widest row of 80, rows 18 high, a frame of 1 and a bar of 14, the hint is 80 +
  // 2 + 14 = 96 by 4 * 18 + 2 = 74.
  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    return {sizeHintForColumn(0) + frame + verticalScrollBar()->sizeHint().width(),
            VisibleRows * sizeHintForRow(0) + frame};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  static constexpr int VisibleRows = 4;
};

QListWidget* MakeCheckList(int items, QWidget* parent) {
  auto* list = new CheckList(parent);
  for (int i = 0; i < items; ++i) {
    // Giving the list as parent appends the item and hands over its ownership, so row i is the
    // item made in round i.
    auto* item = new QListWidgetItem(list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  return list;
}

QPushButton* MakeButton(QWidget* parent) {
  auto* button = new DialogButton(parent);
  // A push button inside a QDialog starts as auto-default, which would let Enter in another field
  // click it.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace

QtAlarmDialog::QtAlarmDialog(AlarmDialogEvents& events) : events_(events) {
  dialog_.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // Above every note, the ones that are always on top and the ringing ones included.
  KeepAboveNotes(dialog_);

  auto* divider = new QFrame(&dialog_);
  divider->setFrameShape(QFrame::VLine);
  divider->setFrameShadow(QFrame::Sunken);
  auto* layout = new QHBoxLayout(&dialog_);
  layout->addLayout(makeKindAndButtons());
  layout->addWidget(divider);
  layout->addLayout(makeRuleFields(), 1);
  // Both columns must be built by now: the tab chain, the loop below and the focus call all use
  // the widget pointers they set.
  chainTabOrder();

  // The rule fields start disabled, and choosing a kind does not change that here; the caller
  // turns on the ones it needs through setEnabled.
  for (AlarmControl c : {AlarmControl::Hour, AlarmControl::Minute, AlarmControl::DayOfMonth,
                         AlarmControl::MonthOfYear, AlarmControl::Weekdays, AlarmControl::Months})
    widget(c).setEnabled(false);
  kinds_[0]->setFocus();
}

// The layout comes back without a parent, and the constructor's addLayout takes ownership of it.
// The widgets have their parents from the start.
QLayout* QtAlarmDialog::makeKindAndButtons() {
  group_ = new QGroupBox(&dialog_);
  kindGroup_ = new QButtonGroup(&dialog_);
  auto* kindLayout = new QVBoxLayout(group_);
  for (int i = 0; i < static_cast<int>(kinds_.size()); ++i) {
    kinds_[static_cast<std::size_t>(i)] = new QRadioButton(group_);
    // The button's id is its array index, which lets selected() return checkedId() directly.
    kindGroup_->addButton(kinds_[static_cast<std::size_t>(i)], i);
    kindLayout->addWidget(kinds_[static_cast<std::size_t>(i)]);
  }
  kinds_[0]->setChecked(true);
  // The signal comes from a click, not from setChecked, so select() can change the kind without
  // calling the events object back. The id is dropped; a handler can ask selected() for it.
  QObject::connect(kindGroup_, &QButtonGroup::idClicked, [this](int) { events_.kindChosen(); });

  ok_ = MakeButton(&dialog_);
  help_ = MakeButton(&dialog_);
  cancel_ = MakeButton(&dialog_);
  QObject::connect(ok_, &QPushButton::clicked, &dialog_, &QDialog::accept);
  QObject::connect(cancel_, &QPushButton::clicked, &dialog_, &QDialog::reject);
  QObject::connect(help_, &QPushButton::clicked, [this] { events_.helpClicked(); });

  auto* column = new QVBoxLayout;
  column->addWidget(group_);
  column->addStretch(1);
  column->addWidget(ok_);
  column->addWidget(help_);
  column->addWidget(cancel_);
  return column;
}

QLayout* QtAlarmDialog::makeRuleFields() {
  // A caption is plain text, whatever it holds: a label left to guess would take markup in a
  // language file as rich text, drawing pictures it loads from any path.
  for (QLabel*& label : labels_) {
    label = new QLabel(&dialog_);
    label->setTextFormat(Qt::PlainText);
  }
  hour_ = new NumberBox(&dialog_);
  minute_ = new NumberBox(&dialog_);
  day_ = new NumberBox(&dialog_);
  hour_->setText(QStringLiteral("0"));
  minute_->setText(QStringLiteral("0"));
  day_->setText(QStringLiteral("1"));
  // A number box lets an empty or oversized text stand, so leaving it is the caller's moment to
  // correct it through boxText and setBoxText.
  hour_->onLeft = [this] { events_.boxLeft(AlarmControl::Hour); };
  minute_->onLeft = [this] { events_.boxLeft(AlarmControl::Minute); };
  day_->onLeft = [this] { events_.boxLeft(AlarmControl::DayOfMonth); };
  monthOfYear_ = new QComboBox(&dialog_);
  monthOfYear_->setEditable(false);
  // The blank items hold the places that setItemCaptions fills in later.
  for (int i = 0; i < MonthItems; ++i)
    monthOfYear_->addItem(QString());
  // This has to follow the loop, because a combo box selects its first item as soon as it gets
  // one.
  monthOfYear_->setCurrentIndex(-1);
  weekDays_ = MakeCheckList(WeekDayItems, &dialog_);
  months_ = MakeCheckList(MonthItems, &dialog_);
  // A label's accelerator moves to the control it captions.
  label(AlarmCaption::TimeLabel).setBuddy(hour_);
  label(AlarmCaption::DayLabel).setBuddy(day_);
  label(AlarmCaption::MonthLabel).setBuddy(monthOfYear_);
  label(AlarmCaption::MinutesLabel).setBuddy(minute_);
  // The hour box answers to two labels, so the accelerator of either one reaches it.
  label(AlarmCaption::HoursLabel).setBuddy(hour_);

  // Time: the hour box under "Hours" and the minute box under "Minutes"; then the weekday and
  // month check lists.
  auto* fields = new QGridLayout;
  fields->addWidget(&label(AlarmCaption::HoursLabel), 0, 1);
  fields->addWidget(&label(AlarmCaption::MinutesLabel), 0, 2);
  fields->addWidget(&label(AlarmCaption::TimeLabel), 1, 0);
  fields->addWidget(hour_, 1, 1);
  fields->addWidget(minute_, 1, 2);
  fields->addWidget(&label(AlarmCaption::DayLabel), 2, 0);
  fields->addWidget(day_, 2, 1);
  fields->addWidget(&label(AlarmCaption::MonthLabel), 3, 0);
  fields->addWidget(monthOfYear_, 3, 1, 1, 2);
  // The empty fourth column takes the spare width, which keeps the number boxes from being
  // stretched.
  fields->setColumnStretch(3, 1);
  auto* lists = new QHBoxLayout;
  lists->addWidget(weekDays_);
  lists->addWidget(months_);
  auto* column = new QVBoxLayout;
  column->addLayout(fields);
  column->addLayout(lists, 1);
  return column;
}

void QtAlarmDialog::chainTabOrder() {
  // The pairs are linked from front to back, each widget placed after the one before it. Of the
  // kind buttons just the first is listed, as the arrow keys move within an exclusive group.
  const std::array<QWidget*, 10> order = {kinds_[0], hour_,   minute_, day_,  monthOfYear_,
                                          weekDays_, months_, ok_,     help_, cancel_};
  for (std::size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(order[i - 1], order[i]);
}

// Needs the five label captions to be consecutive, with TimeLabel first at index 0. A value below
// TimeLabel wraps to a huge unsigned index, and at() throws for that as for one past the end.
QLabel& QtAlarmDialog::label(AlarmCaption which) const {
  return *labels_.at(static_cast<std::size_t>(which) -
                     static_cast<std::size_t>(AlarmCaption::TimeLabel));
}

QWidget& QtAlarmDialog::widget(AlarmControl control) const {
  switch (control) {
    // Kind stands for the whole frame, so disabling it disables the radio buttons inside.
    case AlarmControl::Kind:
      return *group_;
    case AlarmControl::Hour:
      return *hour_;
    case AlarmControl::Minute:
      return *minute_;
    case AlarmControl::DayOfMonth:
      return *day_;
    case AlarmControl::MonthOfYear:
      return *monthOfYear_;
    case AlarmControl::Weekdays:
      return *weekDays_;
    case AlarmControl::Months:
      return *months_;
  }
  return *group_;
}

NumberBox& QtAlarmDialog::box(AlarmControl box) const {
  switch (box) {
    case AlarmControl::Hour:
      return *hour_;
    case AlarmControl::Minute:
      return *minute_;
    // Any control other than the hour and minute falls through to the day box, so callers should
    // pass number boxes only: Weekdays would silently read or write the day.
    default:
      return *day_;
  }
}

// Null means the control is not a check list; callers test for it before they use the result.
QListWidget* QtAlarmDialog::checkList(AlarmControl list) const {
  if (list == AlarmControl::Weekdays)
    return weekDays_;
  if (list == AlarmControl::Months)
    return months_;
  return nullptr;
}

void QtAlarmDialog::setCaption(AlarmCaption which, const std::string& text) {
  const QString caption = QString::fromStdString(text);
  switch (which) {
    case AlarmCaption::Title:
      // The title helper does its own conversion and doubling, so it gets the original text, not
      // the converted caption.
      SetLiteralTitle(dialog_, text);
      break;
    case AlarmCaption::TimeLabel:
    case AlarmCaption::DayLabel:
    case AlarmCaption::MonthLabel:
    case AlarmCaption::MinutesLabel:
    case AlarmCaption::HoursLabel:
      label(which).setText(caption);
      break;
    case AlarmCaption::KindFrame:
      group_->setTitle(caption);
      break;
    // A "&" in a button's caption marks its accelerator key; radio buttons, the frame's title
    // and push buttons show no other markup.
    case AlarmCaption::OkButton:
      ok_->setText(caption);
      break;
    case AlarmCaption::CancelButton:
      cancel_->setText(caption);
      break;
    case AlarmCaption::HelpButton:
      help_->setText(caption);
      break;
  }
}

// Reads from the widgets themselves, no copy being kept, so a "&" accelerator mark comes back with
// the text.
std::string QtAlarmDialog::caption(AlarmCaption which) const {
  switch (which) {
    case AlarmCaption::Title:
      return LiteralTitle(dialog_);
    case AlarmCaption::TimeLabel:
    case AlarmCaption::DayLabel:
    case AlarmCaption::MonthLabel:
    case AlarmCaption::MinutesLabel:
    case AlarmCaption::HoursLabel:
      return label(which).text().toStdString();
    case AlarmCaption::KindFrame:
      return group_->title().toStdString();
    case AlarmCaption::OkButton:
      return ok_->text().toStdString();
    case AlarmCaption::CancelButton:
      return cancel_->text().toStdString();
    case AlarmCaption::HelpButton:
      return help_->text().toStdString();
  }
  return {};
}

void QtAlarmDialog::setItemCaptions(AlarmControl list, const std::vector<std::string>& captions) {
  // The shorter side sets the limit: three captions for seven rows rename the first three and
  // leave the other four as they were.
  const auto count = [&](int items) { return std::min(items, static_cast<int>(captions.size())); };
  const auto text = [&](int i) {
    return QString::fromStdString(captions[static_cast<std::size_t>(i)]);
  };
  if (list == AlarmControl::Kind) {
    for (int i = 0; i < count(static_cast<int>(kinds_.size())); ++i)
      kinds_[static_cast<std::size_t>(i)]->setText(text(i));
  } else if (list == AlarmControl::MonthOfYear) {
    for (int i = 0; i < count(monthOfYear_->count()); ++i)
      monthOfYear_->setItemText(i, text(i));
  } else if (QListWidget* checks = checkList(list)) {
    for (int i = 0; i < count(checks->count()); ++i)
      checks->item(i)->setText(text(i));
  }
}

// Gives one string per row, blank ones included, and an empty vector for a control without items.
std::vector<std::string> QtAlarmDialog::itemCaptions(AlarmControl list) const {
  std::vector<std::string> captions;
  if (list == AlarmControl::Kind) {
    for (const QRadioButton* kind : kinds_)
      captions.push_back(kind->text().toStdString());
  } else if (list == AlarmControl::MonthOfYear) {
    for (int i = 0; i < monthOfYear_->count(); ++i)
      captions.push_back(monthOfYear_->itemText(i).toStdString());
  } else if (const QListWidget* checks = checkList(list)) {
    for (int i = 0; i < checks->count(); ++i)
      captions.push_back(checks->item(i)->text().toStdString());
  }
  return captions;
}

// An index out of range clears the choice instead of being ignored. Check lists have no single
// choice, so a call for one does nothing.
void QtAlarmDialog::select(AlarmControl list, std::int32_t index) {
  if (list == AlarmControl::Kind) {
    if (index >= 0 && index < static_cast<std::int32_t>(kinds_.size())) {
      kinds_[static_cast<std::size_t>(index)]->setChecked(true);
      return;
    }
    // None chosen: an exclusive group keeps one button checked, so let go of it for a moment.
    kindGroup_->setExclusive(false);
    for (QRadioButton* kind : kinds_)
      kind->setChecked(false);
    kindGroup_->setExclusive(true);
  } else if (list == AlarmControl::MonthOfYear) {
    monthOfYear_->setCurrentIndex(index >= 0 && index < monthOfYear_->count() ? index : -1);
  }
}

// Both Qt calls give -1 when nothing is chosen, so select(Kind, -1) is read back here as -1.
std::int32_t QtAlarmDialog::selected(AlarmControl list) const {
  if (list == AlarmControl::Kind)
    return kindGroup_->checkedId();
  if (list == AlarmControl::MonthOfYear)
    return monthOfYear_->currentIndex();
  return -1;
}

void QtAlarmDialog::setTicked(AlarmControl list, std::int32_t index, bool ticked) {
  QListWidget* checks = checkList(list);
  if (checks == nullptr || index < 0 || index >= checks->count())
    return;
  checks->item(index)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// False covers an unticked row, a row that does not exist and a control that is no check list.
bool QtAlarmDialog::ticked(AlarmControl list, std::int32_t index) const {
  const QListWidget* checks = checkList(list);
  return checks != nullptr && index >= 0 && index < checks->count() &&
         checks->item(index)->checkState() == Qt::Checked;
}

// No range is applied: "99" in the minute box stays until the caller replaces it.
void QtAlarmDialog::setBoxText(AlarmControl which, const std::string& text) {
  box(which).setText(QString::fromStdString(text));
}

std::string QtAlarmDialog::boxText(AlarmControl which) const {
  return box(which).text().toStdString();
}

void QtAlarmDialog::setEnabled(AlarmControl control, bool enabled) {
  widget(control).setEnabled(enabled);
}

// Qt counts the parents too, so a control reads as disabled while the dialog around it is.
bool QtAlarmDialog::enabled(AlarmControl control) const {
  return widget(control).isEnabled();
}

void QtAlarmDialog::fitToCaptions() {
  // An earlier call left the minimum and maximum equal; both are lifted so the layout is worked
  // out free of the old size.
  dialog_.setMinimumSize(0, 0);
  dialog_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // The layouts keep the sizes of the captions they last laid out until told they changed; the
  // frame of the kind choice learns of its items' new captions only in the event loop.
  group_->updateGeometry();
  QLayout* layout = dialog_.layout();
  layout->invalidate();
  layout->activate();
  const QSize needed = layout->totalSizeHint();
  // Width and height are chosen separately: content that is wide but low keeps its own width and
  // gets ClientHeight.
  dialog_.setFixedSize(std::max(needed.width(), ClientWidth),
                       std::max(needed.height(), ClientHeight));
}

bool QtAlarmDialog::showModal() {
  // Fitting comes first because the centring below uses the final size: 400 by 300 on a 1920 by
  // 1080 screen at the origin is moved to (760, 390).
  fitToCaptions();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect place(QPoint(), dialog_.size());
    place.moveCenter(screen->geometry().center());
    dialog_.move(place.topLeft());
  }
  // Cancel, Escape and the close button all end in a result other than Accepted, so they return
  // false.
  return dialog_.exec() == QDialog::Accepted;
}

}  // namespace driftleaf
