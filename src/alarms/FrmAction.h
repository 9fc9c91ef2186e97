#pragma once
// TFrmAction: the alarm dialog's behaviour. Made once at start, after the controller and before
// the about box; "Alarm..." on a note fills it from the note's rule (LoadRule), shows it and, on
// OK, writes it back (StoreRule). It enables only the controls the chosen kind uses and corrects
// impossible numbers as the user leaves a number box.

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

// The dialog's title (row 57), labels (22 to 26), the kind choice's frame (27) and its items (50
// to 54), buttons (28 to 30), the months of ComboBox2 and Month (31 to 42) and the weekdays of
// Day (43 to 49). Lists keep their selection and ticks.
void CaptionAlarmDialog(AlarmDialog& FrmAction, const LangTable& lang);

// A box's text as a whole number that fits the field; none otherwise.
std::optional<std::int32_t> WholeNumber(const std::string& text);

class TFrmAction final : public NoteAlarmDialog, private AlarmDialogEvents {
 public:
  // Makes the hidden dialog, which the notes' "Alarm..." uses from now on; its FormCreate
  // captions it from the table as it stands now.
  explicit TFrmAction(Program& program);
  ~TFrmAction() override;
  TFrmAction(const TFrmAction&) = delete;
  TFrmAction& operator=(const TFrmAction&) = delete;

  void FormCreate();
  // Enables the time boxes (SpinEdit2 and SpinEdit3), the day of the month (SpinEdit1), the
  // month (ComboBox2), the weekdays (Day) and the months (Month); disables the others.
  void EnableRuleControls(bool time, bool dayOfMonth, bool month, bool weekDays, bool months);
  // Sets every control from the rule, so nothing of an earlier use shows.
  void LoadRule(const TAlarmRule& rule) override;
  // Writes every control into the rule, whatever the kind; the boxes corrected first.
  void StoreRule(TAlarmRule& rule) override;
  bool ShowModal() override;  // true for OK

  void RadioGroup1Click();
  void SpinEdit1Exit();  // the day of the month: 1..31, else 1
  void SpinEdit2Exit();  // the hour: 0..23, else 0
  void SpinEdit3Exit();  // the minute: 0..59, else 0
  void BitBtn3Click();   // Help

  AlarmDialog& window() { return *window_; }

 private:
  // AlarmDialogEvents
  void radioGroup1Clicked() override { RadioGroup1Click(); }
  void boxLeft(AlarmControl box) override;
  void helpClicked() override { BitBtn3Click(); }

  // The enabling row of a kind; a kind outside 0..4 enables nothing.
  void EnableForKind(std::int32_t kind);
  void Correct(AlarmControl box, std::int32_t low, std::int32_t high, const char* replacement);

  Program& program_;
  std::unique_ptr<AlarmDialog> window_;
};

}  // namespace driftleaf
