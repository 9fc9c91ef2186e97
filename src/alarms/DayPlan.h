#pragma once
// Today's alarm plan: which notes ring today, and when. It is built from every note's rule and
// today's date, so that the one-second tick only reads the clock and compares it with the next
// entry due; the rules are looked at only when the plan is rebuilt.

#include <cstdint>
#include <vector>

#include "notes/Note.h"
#include "notes/NoteAlarms.h"
#include "platform/Desktop.h"
#include "platform/System.h"

namespace driftleaf {

// One entry of today's plan.
struct PlannedAlarm {
  std::int32_t NoteId = 0;
  std::int16_t Hour = 0;
  std::int16_t Minute = 0;
  bool Fired = false;  // the entry has started its note ringing
  // The entry's minute began before the plan took it in (the program was not running yet, or
  // the rule or its note came later): it does not ring today.
  bool Passed = false;
  friend bool operator==(const PlannedAlarm&, const PlannedAlarm&) = default;
};

// A date of the local calendar.
struct PlanDate {
  std::int32_t year = 0, month = 0, day = 0;
  friend auto operator<=>(const PlanDate&, const PlanDate&) = default;
};

class DayPlan final : public NoteAlarms {
 public:
  DayPlan(const std::vector<Note*>& noteList, System& system, Desktop& desktop);

  // NoteAlarms
  void buildDayPlan() override;
  void stopRinging(Note& note) override;

  // The controller's one-second tick: the hourly and the new day's rebuild, then every entry
  // whose minute has begun rings its note, once.
  void tick();

  // Appends an entry with Fired false; an hour or minute outside the clock's range (only a
  // damaged store holds one) gives none.
  void addPlanEntry(std::int32_t id, std::int32_t hour, std::int32_t minute);
  // Appends the entry of a Specific rule when it matches today's month (0..11) and weekday
  // (0 Monday .. 6 Sunday): Months empty or holding the month, WeekDays holding the weekday.
  void matchSpecific(const Note& note, std::int32_t month, std::int32_t weekday);

  const std::vector<PlannedAlarm>& entries() const { return Entries; }
  PlanDate builtFor() const { return builtFor_; }

  // True from the hourly rebuild at minute 0 until minute 59 of that hour.
  bool PlanBuilt = false;

 private:
  void build(const LocalTime& now);
  void fireDue(std::int32_t secondOfDay);
  void findNextDue();

  const std::vector<Note*>& noteList_;
  System& system_;
  Desktop& desktop_;
  std::vector<PlannedAlarm> Entries;  // the plan itself, in NoteList order
  PlanDate builtFor_;
  // While a build runs: the entries of the plan it replaces, by NoteId, and the second of the
  // day before which a new entry's minute has passed.
  std::vector<PlannedAlarm> previous_;
  std::int32_t takenInAt_ = 0;
  // The second of the day at which the earliest entry that may still ring begins.
  std::int32_t nextDue_ = 0;
};

}  // namespace driftleaf
