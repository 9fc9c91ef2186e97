#pragma once
// AlarmDialogController: the alarm dialog's behaviour. Made once at start, after the controller and
// before the about box; "Alarm..." on a note fills it from the note's rule (loadRule), shows it
// and, on OK, writes it back (storeRule). It enables only the controls the chosen kind uses and
// corrects impossible numbers as the user leaves a number box.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/AlarmRule.h"
#include "model/LangTable.h"
#include "notes/NoteAlarmDialog.h"
#include "notes/Program.h"
#include "platform/Dialogs.h"

namespace driftleaf {

// The help page of the alarm dialog, relative to the working folder.
inline constexpr const char* AlarmHelpPage = "help/main1.html";

// Captions the dialog from the table: its title, labels, the kind choice's frame and its items,
// the buttons, the months of the month list and of the month check list and the weekdays of the
// weekday list, each from its row (CaptionRows.h). Lists keep their selection and ticks.
void CaptionAlarmDialog(AlarmDialog& alarmDialog, const LangTable& lang);

// A box's text as a whole number that fits the field; none otherwise.
std::optional<std::int32_t> WholeNumber(const std::string& text);

class AlarmDialogController final : public NoteAlarmDialog, private AlarmDialogEvents {
 public:
  // Makes the hidden dialog, which the notes' "Alarm..." uses from now on; create()
  // captions it from the table as it stands now.
  explicit AlarmDialogController(Program& program);
  ~AlarmDialogController() override;
  AlarmDialogController(const AlarmDialogController&) = delete;
  AlarmDialogController& operator=(const AlarmDialogController&) = delete;

  void create();
  // Enables the time boxes (the hour box and the minute box), the day of the month, the
  // month, the weekdays and the months; disables the others.
  void enableRuleControls(bool time, bool dayOfMonth, bool month, bool weekDays, bool months);
  // Sets every control from the rule, so nothing of an earlier use shows.
  void loadRule(const AlarmRule& rule) override;
  // Writes every control into the rule, whatever the kind; the boxes corrected first.
  void storeRule(AlarmRule& rule) override;
  bool showModal() override;  // true for OK

  void kindChosen() override;
  void correctDayOfMonth();     // the day of the month: 1..31, else 1
  void correctHour();           // the hour: 0..23, else 0
  void correctMinute();         // the minute: 0..59, else 0
  void helpClicked() override;  // Help

  AlarmDialog& window() { return *window_; }

 private:
  // AlarmDialogEvents
  void boxLeft(AlarmControl box) override;

  // The enabling row of a kind; a kind outside 0..4 enables nothing.
  void enableForKind(std::int32_t kind);
  void correct(AlarmControl box, std::int32_t low, std::int32_t high, const char* replacement);

  Program& program_;
  std::unique_ptr<AlarmDialog> window_;
};

}  // namespace driftleaf
