#pragma once
// The in-memory alarm dialog: the controls' state, the keyboard focus among them, and a scripted
// user for each show. Moving the focus out of a number box reports it, as the real dialog does;
// a disabled control takes no input. No button is the default.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace driftleaf::fake {

class FakeDialogs;

class FakeAlarmDialog final : public AlarmDialog {
 public:
  // Where the keyboard focus can be: a control, or one of the three buttons.
  enum class Button { None, Ok, Help, Cancel };

  FakeAlarmDialog(FakeDialogs& dialogs, AlarmDialogEvents& events);

  void setCaption(AlarmCaption which, const std::string& text) override { captions_[which] = text; }
  std::string caption(AlarmCaption which) const override;
  void setItemCaptions(AlarmControl list, const std::vector<std::string>& captions) override;
  std::vector<std::string> itemCaptions(AlarmControl list) const override;
  void select(AlarmControl list, std::int32_t index) override;
  std::int32_t selected(AlarmControl list) const override;
  void setTicked(AlarmControl list, std::int32_t index, bool ticked) override;
  bool ticked(AlarmControl list, std::int32_t index) const override;
  void setBoxText(AlarmControl box, const std::string& text) override { boxes_[box] = text; }
  std::string boxText(AlarmControl box) const override;
  void setEnabled(AlarmControl control, bool enabled) override { enabled_[control] = enabled; }
  bool enabled(AlarmControl control) const override;
  // Runs the next scripted use, which answers how the dialog closed; none left: Cancel.
  bool showModal() override;

  // The user, while the dialog shows. Each action on a control first gives it the focus.
  void type(AlarmControl box, const std::string& text);  // replaces the box's text
  void step(AlarmControl box, std::int32_t steps);       // the arrows, `steps` times up (<0 down)
  void clickKind(std::int32_t index);
  void choose(AlarmControl list, std::int32_t index);  // the month list
  void tick(AlarmControl list, std::int32_t index, bool ticked);
  void tab();                        // the focus to the next control or button
  void clickHelp();                  // the dialog stays open
  bool clickOk();                    // true: closes with OK
  bool clickCancel();                // false: closes with Cancel
  bool pressEscape();                // false: Cancel, the focus stays where it was
  std::optional<bool> pressEnter();  // clicks the focused button, if one has the focus

  std::deque<std::function<bool(FakeAlarmDialog&)>> uses;  // one per show
  int shows = 0;
  bool visible = false;
  std::optional<AlarmControl> focusedControl() const { return focus_; }

 private:
  void focus(std::optional<AlarmControl> control, Button button);
  std::vector<bool>& ticks(AlarmControl list);
  std::vector<std::string>& items(AlarmControl list);

  FakeDialogs& dialogs_;
  AlarmDialogEvents& events_;
  std::map<AlarmCaption, std::string> captions_;
  std::map<AlarmControl, std::vector<std::string>> items_;
  std::map<AlarmControl, std::int32_t> selected_;
  std::map<AlarmControl, std::vector<bool>> ticks_;
  std::map<AlarmControl, std::string> boxes_;
  std::map<AlarmControl, bool> enabled_;
  std::optional<AlarmControl> focus_;
  Button button_ = Button::None;
};

}  // namespace driftleaf::fake
