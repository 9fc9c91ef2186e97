#pragma once
// What a note's "Alarm..." command asks of the alarm dialog, whose logic lives with the
// alarms, a layer above the notes: filled from a rule, shown until it closes, and the rule it
// then holds written into the note's rule.

#include "model/AlarmRule.h"

namespace driftleaf {

class NoteAlarmDialog {
 public:
  virtual ~NoteAlarmDialog() = default;
  virtual void loadRule(const AlarmRule& rule) = 0;
  // True when the dialog closed with OK.
  virtual bool showModal() = 0;
  virtual void storeRule(AlarmRule& rule) = 0;
};

}  // namespace driftleaf
