#include "alarms/AlarmDialogController.h"

#include <charconv>
#include <string>
#include <system_error>

#include "alarms/HelpPage.h"

namespace driftleaf {
namespace {

constexpr std::int32_t WeekDayItems = 7;
constexpr std::int32_t MonthItems = 12;
constexpr std::int32_t KindItems = 5;

// Which controls each kind of rule uses: the time, the day of the month, the month, the
// weekdays and the months.
struct RuleControls {
  bool time, dayOfMonth, month, weekDays, months;
};
constexpr RuleControls KindControls[KindItems] = {
    {false, false, false, false, false},  // None
    {true, false, false, false, false},   // Every day
    {true, true, false, false, false},    // Every month
    {true, true, true, false, false},     // Every year
    {true, false, false, true, true},     // Specific
};

}  // namespace

std::optional<std::int32_t> WholeNumber(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // A leading plus is a sign too; from_chars only knows the minus.
  if (first != last && *first == '+' && (last - first == 1 || first[1] != '-'))
    ++first;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last)
    return std::nullopt;
  return value;
}

AlarmDialogController::AlarmDialogController(Program& program)
    : program_(program), window_(program.platform.dialogs().createAlarmDialog(*this)) {
  create();
  program_.alarmDialog = this;
}

AlarmDialogController::~AlarmDialogController() {
  if (program_.alarmDialog == this)
    program_.alarmDialog = nullptr;
}

void AlarmDialogController::create() {
  CaptionAlarmDialog(*window_, program_.Lang);
}

void AlarmDialogController::enableRuleControls(bool time, bool dayOfMonth, bool month,
                                               bool weekDays, bool months) {
  window_->setEnabled(AlarmControl::Hour, time);
  window_->setEnabled(AlarmControl::Minute, time);
  window_->setEnabled(AlarmControl::DayOfMonth, dayOfMonth);
  window_->setEnabled(AlarmControl::MonthOfYear, month);
  window_->setEnabled(AlarmControl::Weekdays, weekDays);
  window_->setEnabled(AlarmControl::Months, months);
}

void AlarmDialogController::enableForKind(std::int32_t kind) {
  const RuleControls on = kind >= 0 && kind < KindItems ? KindControls[kind] : KindControls[0];
  enableRuleControls(on.time, on.dayOfMonth, on.month, on.weekDays, on.months);
}

// A kind that only a damaged store holds shows as None with every control off, and the values
// of the lists that no item shows are ticked nowhere: OK then stores what the dialog shows.
void AlarmDialogController::loadRule(const AlarmRule& rule) {
  window_->select(AlarmControl::Kind, rule.Kind < KindItems ? rule.Kind : 0);
  window_->setBoxText(AlarmControl::Hour, std::to_string(rule.Hour));
  window_->setBoxText(AlarmControl::Minute, std::to_string(rule.Minute));
  window_->setBoxText(AlarmControl::DayOfMonth, std::to_string(rule.DayOfMonth));
  window_->select(AlarmControl::MonthOfYear, rule.MonthOfYear);
  for (std::int32_t i = 0; i < WeekDayItems; ++i)
    window_->setTicked(AlarmControl::Weekdays, i, false);
  for (std::int32_t i = 0; i < MonthItems; ++i)
    window_->setTicked(AlarmControl::Months, i, false);
  for (const Tint& day : rule.WeekDays)
    window_->setTicked(AlarmControl::Weekdays, day.Value, true);
  for (const Tint& month : rule.Months)
    window_->setTicked(AlarmControl::Months, month.Value, true);
  enableForKind(rule.Kind);
}

// The boxes are corrected here too, so that no way of closing the dialog (Enter on OK while a
// box still holds the focus among them) stores a number the boxes would not keep.
void AlarmDialogController::storeRule(AlarmRule& rule) {
  correctHour();
  correctMinute();
  correctDayOfMonth();
  rule.Kind = static_cast<std::uint8_t>(window_->selected(AlarmControl::Kind));
  rule.Hour = WholeNumber(window_->boxText(AlarmControl::Hour)).value_or(0);
  rule.Minute = WholeNumber(window_->boxText(AlarmControl::Minute)).value_or(0);
  rule.DayOfMonth = WholeNumber(window_->boxText(AlarmControl::DayOfMonth)).value_or(1);
  rule.MonthOfYear = window_->selected(AlarmControl::MonthOfYear);
  rule.WeekDays.clear();
  for (std::int32_t i = 0; i < WeekDayItems; ++i) {
    if (window_->ticked(AlarmControl::Weekdays, i))
      rule.WeekDays.push_back({i});
  }
  rule.Months.clear();
  for (std::int32_t i = 0; i < MonthItems; ++i) {
    if (window_->ticked(AlarmControl::Months, i))
      rule.Months.push_back({i});
  }
}

bool AlarmDialogController::showModal() {
  return window_->showModal();
}

void AlarmDialogController::kindChosen() {
  enableForKind(window_->selected(AlarmControl::Kind));
}

void AlarmDialogController::correct(AlarmControl box, std::int32_t low, std::int32_t high,
                                    const char* replacement) {
  const std::optional<std::int32_t> value = WholeNumber(window_->boxText(box));
  if (!value || *value < low || *value > high)
    window_->setBoxText(box, replacement);
}

void AlarmDialogController::correctDayOfMonth() {
  correct(AlarmControl::DayOfMonth, 1, 31, "1");
}

void AlarmDialogController::correctHour() {
  correct(AlarmControl::Hour, 0, 23, "0");
}

void AlarmDialogController::correctMinute() {
  correct(AlarmControl::Minute, 0, 59, "0");
}

void AlarmDialogController::helpClicked() {
  OpenHelpPage(program_.platform.files(), program_.platform.shell(), AlarmHelpPage);
}

void AlarmDialogController::boxLeft(AlarmControl box) {
  switch (box) {
    case AlarmControl::DayOfMonth:
      correctDayOfMonth();
      break;
    case AlarmControl::Hour:
      correctHour();
      break;
    case AlarmControl::Minute:
      correctMinute();
      break;
    default:
      break;
  }
}

}  // namespace driftleaf
