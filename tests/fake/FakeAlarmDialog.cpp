/*
 * Plays the alarm dialog in memory: the program sets and reads the controls, and a scripted user
 * acts on them while showModal runs. User actions that move the focus go through focus(), which
 * tells the program when a number box is left; the program's own setters change state without
 * moving the focus or raising events. The focus is the pair of focus_ and button_, and it is kept
 * from one show to the next.
 */
#include "fake/FakeAlarmDialog.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "fake/FakeDialogs.h"

namespace driftleaf::fake {
namespace {

bool IsBox(AlarmControl c) {
  return c == AlarmControl::DayOfMonth || c == AlarmControl::Hour || c == AlarmControl::Minute;
}

// The number a box shows, as its arrows read it: 0 when it shows none.
std::int64_t Shown(const std::string& text) {
  // from_chars accepts a minus but not a plus, so a leading plus is stepped over. "+7" gives 7,
  // while "7a", an empty text and a number too large for 64 bits give 0.
  std::int64_t value = 0;
  const char* first = text.data();
  if (!text.empty() && text[0] == '+')
    ++first;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Also serves the constructor as the list of all controls whose enabled state has to be set up.
constexpr AlarmControl TabOrder[] = {AlarmControl::Kind,        AlarmControl::Hour,
                                     AlarmControl::Minute,      AlarmControl::DayOfMonth,
                                     AlarmControl::MonthOfYear, AlarmControl::Weekdays,
                                     AlarmControl::Months};

}  // namespace

// Later lookups use at(), which throws for a missing key, so each list, box and enabled flag gets
// its entry here. Only the kind list starts enabled.
FakeAlarmDialog::FakeAlarmDialog(FakeDialogs& dialogs, AlarmDialogEvents& events)
    : dialogs_(dialogs), events_(events) {
  items_[AlarmControl::Kind].resize(5);
  items_[AlarmControl::MonthOfYear].resize(12);
  items_[AlarmControl::Weekdays].resize(7);
  items_[AlarmControl::Months].resize(12);
  ticks_[AlarmControl::Weekdays].resize(7);
  ticks_[AlarmControl::Months].resize(12);
  selected_[AlarmControl::Kind] = 0;
  selected_[AlarmControl::MonthOfYear] = -1;
  boxes_[AlarmControl::Hour] = "0";
  boxes_[AlarmControl::Minute] = "0";
  boxes_[AlarmControl::DayOfMonth] = "1";
  for (AlarmControl c : TabOrder)
    enabled_[c] = c == AlarmControl::Kind;
}

std::string FakeAlarmDialog::caption(AlarmCaption which) const {
  const auto it = captions_.find(which);
  return it == captions_.end() ? std::string() : it->second;
}

std::vector<std::string>& FakeAlarmDialog::items(AlarmControl list) {
  return items_.at(list);
}

void FakeAlarmDialog::setItemCaptions(AlarmControl list, const std::vector<std::string>& captions) {
  std::vector<std::string>& shown = items(list);
  // The number of items stays as the constructor set it: surplus captions are ignored, and items
  // without a new caption keep their old one.
  for (std::size_t i = 0; i < shown.size() && i < captions.size(); ++i)
    shown[i] = captions[i];
}

std::vector<std::string> FakeAlarmDialog::itemCaptions(AlarmControl list) const {
  return items_.at(list);
}

void FakeAlarmDialog::select(AlarmControl list, std::int32_t index) {
  const auto count = static_cast<std::int32_t>(items(list).size());
  // An index outside the list clears the selection to -1, so 12 in the list of twelve months
  // selects nothing.
  selected_.at(list) = index >= 0 && index < count ? index : -1;
}

std::int32_t FakeAlarmDialog::selected(AlarmControl list) const {
  return selected_.at(list);
}

std::vector<bool>& FakeAlarmDialog::ticks(AlarmControl list) {
  return ticks_.at(list);
}

void FakeAlarmDialog::setTicked(AlarmControl list, std::int32_t index, bool ticked) {
  std::vector<bool>& t = ticks(list);
  if (index >= 0 && index < static_cast<std::int32_t>(t.size()))
    t[static_cast<std::size_t>(index)] = ticked;
}

bool FakeAlarmDialog::ticked(AlarmControl list, std::int32_t index) const {
  const std::vector<bool>& t = ticks_.at(list);
  return index >= 0 && index < static_cast<std::int32_t>(t.size()) &&
         t[static_cast<std::size_t>(index)];
}

std::string FakeAlarmDialog::boxText(AlarmControl box) const {
  return boxes_.at(box);
}

bool FakeAlarmDialog::enabled(AlarmControl control) const {
  return enabled_.at(control);
}

bool FakeAlarmDialog::showModal() {
  ++shows;
  visible = true;
  // If the last show ended with the focus in a number box, as Escape allows, this reports that box
  // as left.
  focus(AlarmControl::Kind, Button::None);
  dialogs_.opened("alarm");
  bool ok = false;
  if (!uses.empty()) {
    // Taken off the queue before it runs, so a use that shows the dialog again gets the next
    // script, not itself.
    const auto use = std::move(uses.front());
    uses.pop_front();
    ok = use(*this);
  }
  visible = false;
  return ok;
}

void FakeAlarmDialog::focus(std::optional<AlarmControl> control, Button button) {
  const std::optional<AlarmControl> left = focus_;
  // The new focus is stored before the event goes out, so a handler that asks for the focus sees
  // where it went. Focusing the same box again reports nothing.
  focus_ = control;
  button_ = button;
  if (left && IsBox(*left) && left != control)
    events_.boxLeft(*left);
}

void FakeAlarmDialog::type(AlarmControl box, const std::string& text) {
  if (!enabled(box))
    return;
  // Comes before the text changes, so the handler for the box being left runs while this box still
  // holds its old text.
  focus(box, Button::None);
  boxes_.at(box) = text;
}

void FakeAlarmDialog::step(AlarmControl box, std::int32_t steps) {
  if (!enabled(box))
    return;
  focus(box, Button::None);
  // Only the 32-bit range limits the result, not the box's meaning: an hour of "23" stepped by 1
  // shows "24". Text that is no number counts as 0.
  std::int64_t value = Shown(boxes_.at(box)) + steps;
  value = std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
  boxes_.at(box) = std::to_string(value);
}

void FakeAlarmDialog::clickKind(std::int32_t index) {
  focus(AlarmControl::Kind, Button::None);
  select(AlarmControl::Kind, index);
  // Sent after the selection is stored, so the handler can read the new kind. A box that lost the
  // focus was reported before either.
  events_.kindChosen();
}

void FakeAlarmDialog::choose(AlarmControl list, std::int32_t index) {
  if (!enabled(list))
    return;
  focus(list, Button::None);
  select(list, index);
}

void FakeAlarmDialog::tick(AlarmControl list, std::int32_t index, bool ticked) {
  if (!enabled(list))
    return;
  focus(list, Button::None);
  setTicked(list, index, ticked);
}

void FakeAlarmDialog::tab() {
  // The controls that are enabled, then OK, Help and Cancel, round again.
  std::vector<std::pair<std::optional<AlarmControl>, Button>> order;
  for (AlarmControl c : TabOrder) {
    if (enabled(c))
      order.emplace_back(c, Button::None);
  }
  order.emplace_back(std::nullopt, Button::Ok);
  order.emplace_back(std::nullopt, Button::Help);
  order.emplace_back(std::nullopt, Button::Cancel);
  std::size_t at = 0;
  // Both halves of the pair must match, because all three buttons have an empty control. With only
  // the kind list enabled there are four stops, and from Cancel (3) the next is (3 + 1) % 4 = 0,
  // the kind list.
  while (at < order.size() && (order[at].first != focus_ || order[at].second != button_))
    ++at;
  const auto& next = order[(at + 1) % order.size()];
  focus(next.first, next.second);
}

void FakeAlarmDialog::clickHelp() {
  focus(std::nullopt, Button::Help);
  events_.helpClicked();
}

bool FakeAlarmDialog::clickOk() {
  // Leaving a number box this way is reported before the dialog closes, so its handler has run by
  // the time showModal returns.
  focus(std::nullopt, Button::Ok);
  return true;
}

bool FakeAlarmDialog::clickCancel() {
  focus(std::nullopt, Button::Cancel);
  return false;
}

// Does not go through focus(), so a number box being edited is not reported as left.
bool FakeAlarmDialog::pressEscape() {
  return false;
}

// nullopt means that the dialog stays open, either after Help or because no button has the focus.
std::optional<bool> FakeAlarmDialog::pressEnter() {
  switch (button_) {
    case Button::Ok:
      return true;
    case Button::Cancel:
      return false;
    case Button::Help:
      events_.helpClicked();
      return std::nullopt;
    case Button::None:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace driftleaf::fake
