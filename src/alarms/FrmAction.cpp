#include "alarms/FrmAction.h"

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

TFrmAction::TFrmAction(Program& program)
    : program_(program), window_(program.platform.dialogs().createAlarmDialog(*this)) {
  FormCreate();
  program_.alarmDialog = this;
}

TFrmAction::~TFrmAction() {
  if (program_.alarmDialog == this)
    program_.alarmDialog = nullptr;
}

void TFrmAction::FormCreate() {
  CaptionAlarmDialog(*window_, program_.Lang);
}

void TFrmAction::EnableRuleControls(bool time, bool dayOfMonth, bool month, bool weekDays,
                                    bool months) {
  window_->setEnabled(AlarmControl::SpinEdit2, time);
  window_->setEnabled(AlarmControl::SpinEdit3, time);
  window_->setEnabled(AlarmControl::SpinEdit1, dayOfMonth);
  window_->setEnabled(AlarmControl::ComboBox2, month);
  window_->setEnabled(AlarmControl::Day, weekDays);
  window_->setEnabled(AlarmControl::Month, months);
}

void TFrmAction::EnableForKind(std::int32_t kind) {
  const RuleControls on = kind >= 0 && kind < KindItems ? KindControls[kind] : KindControls[0];
  EnableRuleControls(on.time, on.dayOfMonth, on.month, on.weekDays, on.months);
}

// A kind that only a damaged store holds shows as None with every control off, and the values
// of the lists that no item shows are ticked nowhere: OK then stores what the dialog shows.
void TFrmAction::LoadRule(const TAlarmRule& rule) {
  window_->select(AlarmControl::RadioGroup1, rule.Kind < KindItems ? rule.Kind : 0);
  window_->setBoxText(AlarmControl::SpinEdit2, std::to_string(rule.Hour));
  window_->setBoxText(AlarmControl::SpinEdit3, std::to_string(rule.Minute));
  window_->setBoxText(AlarmControl::SpinEdit1, std::to_string(rule.DayOfMonth));
  window_->select(AlarmControl::ComboBox2, rule.MonthOfYear);
  for (std::int32_t i = 0; i < WeekDayItems; ++i)
    window_->setTicked(AlarmControl::Day, i, false);
  for (std::int32_t i = 0; i < MonthItems; ++i)
    window_->setTicked(AlarmControl::Month, i, false);
  for (const Tint& day : rule.WeekDays)
    window_->setTicked(AlarmControl::Day, day.Value, true);
  for (const Tint& month : rule.Months)
    window_->setTicked(AlarmControl::Month, month.Value, true);
  EnableForKind(rule.Kind);
}

// The boxes are corrected here too, so that no way of closing the dialog (Enter on OK while a
// box still holds the focus among them) stores a number the boxes would not keep.
void TFrmAction::StoreRule(TAlarmRule& rule) {
  SpinEdit2Exit();
  SpinEdit3Exit();
  SpinEdit1Exit();
  rule.Kind = static_cast<std::uint8_t>(window_->selected(AlarmControl::RadioGroup1));
  rule.Hour = WholeNumber(window_->boxText(AlarmControl::SpinEdit2)).value_or(0);
  rule.Minute = WholeNumber(window_->boxText(AlarmControl::SpinEdit3)).value_or(0);
  rule.DayOfMonth = WholeNumber(window_->boxText(AlarmControl::SpinEdit1)).value_or(1);
  rule.MonthOfYear = window_->selected(AlarmControl::ComboBox2);
  rule.WeekDays.clear();
  for (std::int32_t i = 0; i < WeekDayItems; ++i) {
    if (window_->ticked(AlarmControl::Day, i))
      rule.WeekDays.push_back({i});
  }
  rule.Months.clear();
  for (std::int32_t i = 0; i < MonthItems; ++i) {
    if (window_->ticked(AlarmControl::Month, i))
      rule.Months.push_back({i});
  }
}

bool TFrmAction::ShowModal() {
  return window_->showModal();
}

void TFrmAction::RadioGroup1Click() {
  EnableForKind(window_->selected(AlarmControl::RadioGroup1));
}

void TFrmAction::Correct(AlarmControl box, std::int32_t low, std::int32_t high,
                         const char* replacement) {
  const std::optional<std::int32_t> value = WholeNumber(window_->boxText(box));
  if (!value || *value < low || *value > high)
    window_->setBoxText(box, replacement);
}

void TFrmAction::SpinEdit1Exit() {
  Correct(AlarmControl::SpinEdit1, 1, 31, "1");
}

void TFrmAction::SpinEdit2Exit() {
  Correct(AlarmControl::SpinEdit2, 0, 23, "0");
}

void TFrmAction::SpinEdit3Exit() {
  Correct(AlarmControl::SpinEdit3, 0, 59, "0");
}

void TFrmAction::BitBtn3Click() {
  OpenHelpPage(program_.platform.files(), program_.platform.shell(), AlarmHelpPage);
}

void TFrmAction::boxLeft(AlarmControl box) {
  switch (box) {
    case AlarmControl::SpinEdit1:
      SpinEdit1Exit();
      break;
    case AlarmControl::SpinEdit2:
      SpinEdit2Exit();
      break;
    case AlarmControl::SpinEdit3:
      SpinEdit3Exit();
      break;
    default:
      break;
  }
}

}  // namespace driftleaf
