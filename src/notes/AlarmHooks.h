#pragma once
// What the note commands ask of the alarms. The alarms are a layer above the notes: they
// implement this, and the notes call nothing else of theirs.

#include "notes/Note.h"

namespace driftleaf {

class AlarmHooks {
 public:
  virtual ~AlarmHooks() = default;
  // Makes today's alarm plan again from the rules of every note that is not deleted.
  virtual void BuildDayPlan() = 0;
  // The alarm dialog FrmAction: filled from a rule, shown until it closes (true for OK), and
  // the rule it then holds written into a note's rule.
  virtual void LoadRule(const TAlarmRule& rule) = 0;
  virtual bool ShowModal() = 0;
  virtual void StoreRule(TAlarmRule& rule) = 0;
};

}  // namespace driftleaf
