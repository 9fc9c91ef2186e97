#include "alarms/DayPlan.h"

#include <algorithm>
#include <limits>

#include "alarms/Ringing.h"

namespace driftleaf {
namespace {

constexpr std::int32_t NothingDue = std::numeric_limits<std::int32_t>::max();

std::int32_t SecondOfDay(const LocalTime& t) {
  return t.hour * 3600 + t.minute * 60 + t.second;
}

std::int32_t Begins(const PlannedAlarm& entry) {
  return entry.Hour * 3600 + entry.Minute * 60;
}

bool MayRing(const PlannedAlarm& entry) {
  return !entry.Fired && !entry.Passed;
}

}  // namespace

DayPlan::DayPlan(const std::vector<Note*>& noteList, System& system, Desktop& desktop)
    : noteList_(noteList), system_(system), desktop_(desktop), nextDue_(NothingDue) {}

void DayPlan::buildDayPlan() {
  build(system_.now());
}

void DayPlan::stopRinging(Note& note) {
  driftleaf::StopRinging(note);
}

void DayPlan::build(const LocalTime& now) {
  const PlanDate today{now.year, now.month, now.day};
  // The plan it replaces. On the same date its marks carry over, so that no entry rings
  // twice in a day (a rebuild in the firing second, a clock set back); on a later date the
  // program was running when that day began, so every entry of the new day may still ring.
  previous_.clear();
  const bool firstPlan = builtFor_.year == 0;
  if (!firstPlan && today == builtFor_) {
    previous_ = std::move(Entries);
    std::ranges::sort(previous_, {}, &PlannedAlarm::NoteId);
  }
  takenInAt_ = (!firstPlan && today > builtFor_) ? 0 : SecondOfDay(now);
  Entries.clear();
  const std::int32_t month = now.month - 1;
  const std::int32_t weekday = now.isoWeekday - 1;
  // Numbers are compared, never a date made from them: day 31 exists in some months only.
  for (const Note* note : noteList_) {
    if (note->Deleted)
      continue;
    const AlarmRule& rule = note->Alarm;
    switch (rule.Kind) {
      case 1:
        addPlanEntry(note->NoteId, rule.Hour, rule.Minute);
        break;
      case 2:
        if (now.day == rule.DayOfMonth)
          addPlanEntry(note->NoteId, rule.Hour, rule.Minute);
        break;
      case 3:
        if (month == rule.MonthOfYear && now.day == rule.DayOfMonth)
          addPlanEntry(note->NoteId, rule.Hour, rule.Minute);
        break;
      case 4:
        matchSpecific(*note, month, weekday);
        break;
      default:  // None, or a kind only a damaged store holds
        break;
    }
  }
  previous_.clear();
  builtFor_ = today;
  findNextDue();
}

void DayPlan::matchSpecific(const Note& note, std::int32_t month, std::int32_t weekday) {
  const AlarmRule& rule = note.Alarm;
  const auto holds = [](const std::vector<Tint>& list, std::int32_t value) {
    return std::ranges::find(list, Tint{value}) != list.end();
  };
  // An empty month list means every month.
  if (!rule.Months.empty() && !holds(rule.Months, month))
    return;
  // The weekday list is required: an empty one never rings.
  if (holds(rule.WeekDays, weekday))
    addPlanEntry(note.NoteId, rule.Hour, rule.Minute);
}

void DayPlan::addPlanEntry(std::int32_t id, std::int32_t hour, std::int32_t minute) {
  // A damaged value would otherwise ring at a time cut down to the entry's width.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
    return;
  PlannedAlarm entry{id, static_cast<std::int16_t>(hour), static_cast<std::int16_t>(minute)};
  const auto old = std::ranges::lower_bound(previous_, id, {}, &PlannedAlarm::NoteId);
  if (old != previous_.end() && old->NoteId == id && old->Hour == entry.Hour &&
      old->Minute == entry.Minute) {
    entry.Fired = old->Fired;
    entry.Passed = old->Passed;
  } else {
    entry.Passed = Begins(entry) < takenInAt_;
  }
  Entries.push_back(entry);
}

void DayPlan::tick() {
  const LocalTime now = system_.now();
  // The hourly rebuild; and, whenever the date is no longer the plan's (the machine slept
  // through midnight), the new day's.
  if (now.minute == 0 && !PlanBuilt) {
    build(now);
    PlanBuilt = true;
  } else if (PlanDate{now.year, now.month, now.day} != builtFor_) {
    build(now);
  }
  if (now.minute == 59)
    PlanBuilt = false;
  // Until the next entry's minute begins there is nothing more to do.
  const std::int32_t second = SecondOfDay(now);
  if (second < nextDue_)
    return;
  // A tick that comes late (a busy machine, a suspend) rings the entry late.
  fireDue(second);
}

void DayPlan::fireDue(std::int32_t secondOfDay) {
  for (PlannedAlarm& entry : Entries) {
    if (!MayRing(entry) || Begins(entry) > secondOfDay)
      continue;
    entry.Fired = true;
    for (Note* note : noteList_) {
      if (note->NoteId == entry.NoteId)
        StartRinging(*note, system_, desktop_);
    }
  }
  findNextDue();
}

void DayPlan::findNextDue() {
  nextDue_ = NothingDue;
  for (const PlannedAlarm& entry : Entries) {
    if (MayRing(entry))
      nextDue_ = std::min(nextDue_, Begins(entry));
  }
}

}  // namespace driftleaf
