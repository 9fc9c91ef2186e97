// Today's plan against dates, and the one-second tick that rings due entries once a day.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "alarms/AlarmFixture.h"

namespace driftleaf::testing {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

class DayPlanTest : public AlarmTest {
 protected:
  void SetUp() override { startAt(At(2027, 1, 1, 6, 0)); }

  // The dates from `from` to `to` (inclusive) whose plan holds an entry for the note.
  std::vector<std::string> datesPlanned(const Note& n, year_month_day from, year_month_day to) {
    std::vector<std::string> dates;
    for (sys_days d = sys_days(from); d <= sys_days(to); d += std::chrono::days(1)) {
      const year_month_day ymd(d);
      platform.systemImpl.clock =
          At(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
             static_cast<int>(static_cast<unsigned>(ymd.day())), 6, 0);
      controller.Plan.buildDayPlan();
      for (const PlannedAlarm& entry : controller.Plan.entries()) {
        if (entry.NoteId == n.NoteId) {
          char text[16];
          std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                        static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
          dates.emplace_back(text);
        }
      }
    }
    return dates;
  }
};

AlarmRule Rule(std::uint8_t kind, std::int32_t hour, std::int32_t minute, std::int32_t monthOfYear,
               std::int32_t dayOfMonth, std::vector<Tint> weekDays, std::vector<Tint> months) {
  return {kind, hour, minute, monthOfYear, dayOfMonth, std::move(weekDays), std::move(months)};
}

year_month_day Ymd(int y, unsigned m, unsigned d) {
  return {year(y), month(m), day(d)};
}

TEST_F(DayPlanTest, EachKindOfRuleIsPlannedOnExactlyTheDaysItSelects) {
  const struct {
    const char* what;
    AlarmRule rule;
    year_month_day from, to;
    std::vector<std::string> planned;
  } cases[] = {
      {"every day, over the end of February",
       Rule(1, 7, 30, 0, 1, {}, {}),
       Ymd(2027, 2, 27),
       Ymd(2027, 3, 2),
       {"2027-02-27", "2027-02-28", "2027-03-01", "2027-03-02"}},
      {"every month on day 31: only the months that have one",
       Rule(2, 8, 0, 0, 31, {}, {}),
       Ymd(2027, 1, 1),
       Ymd(2027, 12, 31),
       {"2027-01-31", "2027-03-31", "2027-05-31", "2027-07-31", "2027-08-31", "2027-10-31",
        "2027-12-31"}},
      {"every month on day 1",
       Rule(2, 8, 0, 5, 1, {}, {}),
       Ymd(2027, 2, 20),
       Ymd(2027, 4, 5),
       {"2027-03-01", "2027-04-01"}},
      {"every year on 29 February: only in leap years",
       Rule(3, 9, 0, 1, 29, {}, {}),
       Ymd(2024, 1, 1),
       Ymd(2031, 12, 31),
       {"2024-02-29", "2028-02-29"}},
      {"every year on 31 April never comes",
       Rule(3, 9, 0, 3, 31, {}, {}),
       Ymd(2027, 4, 1),
       Ymd(2027, 5, 31),
       {}},
      {"Specific, Mondays and Fridays of every month",
       Rule(4, 10, 0, 0, 1, {{0}, {4}}, {}),
       Ymd(2027, 11, 22),
       Ymd(2027, 12, 6),
       {"2027-11-22", "2027-11-26", "2027-11-29", "2027-12-03", "2027-12-06"}},
      {"Specific, Mondays and Fridays of December only",
       Rule(4, 10, 0, 0, 1, {{0}, {4}}, {{11}}),
       Ymd(2027, 11, 22),
       Ymd(2027, 12, 6),
       {"2027-12-03", "2027-12-06"}},
      {"Specific, Sundays of January and December",
       Rule(4, 10, 0, 0, 1, {{6}}, {{0}, {11}}),
       Ymd(2027, 12, 20),
       Ymd(2028, 1, 3),
       {"2027-12-26", "2028-01-02"}},
      {"Specific with no weekday never rings",
       Rule(4, 10, 0, 0, 1, {}, {}),
       Ymd(2027, 12, 20),
       Ymd(2027, 12, 27),
       {}},
      {"Specific with weekdays in another month",
       Rule(4, 10, 0, 0, 1, {{0}, {1}, {2}}, {{5}}),
       Ymd(2027, 12, 20),
       Ymd(2027, 12, 27),
       {}},
      {"no alarm", Rule(0, 7, 30, 0, 1, {}, {}), Ymd(2027, 3, 1), Ymd(2027, 3, 3), {}},
      {"a kind only a damaged store holds",
       Rule(9, 7, 30, 0, 1, {{0}}, {}),
       Ymd(2027, 3, 1),
       Ymd(2027, 3, 3),
       {}},
      {"a damaged hour, 65543 (7 once cut to 16 bits)",
       Rule(1, 65543, 30, 0, 1, {}, {}),
       Ymd(2027, 3, 1),
       Ymd(2027, 3, 3),
       {}},
      {"a damaged minute, -1", Rule(1, 7, -1, 0, 1, {}, {}), Ymd(2027, 3, 1), Ymd(2027, 3, 3), {}},
      {"hour 24", Rule(1, 24, 0, 0, 1, {}, {}), Ymd(2027, 3, 1), Ymd(2027, 3, 3), {}},
      {"minute 60", Rule(2, 7, 60, 0, 1, {}, {}), Ymd(2027, 3, 1), Ymd(2027, 3, 3), {}},
      {"a damaged Specific minute",
       Rule(4, 7, 65536 + 30, 0, 1, {{0}, {1}, {2}}, {}),
       Ymd(2027, 3, 1),
       Ymd(2027, 3, 3),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Note& n = noteWith(c.rule);
    EXPECT_EQ(datesPlanned(n, c.from, c.to), c.planned);
  }
}

TEST_F(DayPlanTest, ThePlanHoldsOneEntryPerLiveNoteInListOrderAndNoneForDeletedOnes) {
  Note& a = noteWith(EveryDay(23, 59));
  Note& b = noteWith(EveryDay(0, 0));
  Note& gone = noteWith(EveryDay(12, 0));
  gone.Deleted = true;
  controller.Plan.buildDayPlan();
  ASSERT_EQ(program.NoteList, (std::vector<Note*>{&gone, &a, &b}));
  // The plan was built at 06:00: midnight's minute has passed.
  const std::vector<PlannedAlarm> expected{{a.NoteId, 23, 59}, {b.NoteId, 0, 0, false, true}};
  EXPECT_EQ(controller.Plan.entries(), expected);
}

// Ticks at the given times of 1 January 2027 after a start at 06:00; whether the note rings
// after each one.
struct TickCase {
  const char* what;
  std::vector<LocalTime> ticks;
  std::vector<bool> ringing;
};

TEST_F(DayPlanTest, AnEntryRingsAtTheFirstTickOnceItsMinuteHasBegun) {
  const auto t = [](int h, int m, int s) { return At(2027, 1, 1, h, m, s); };
  const TickCase cases[] = {
      {"on time", {t(7, 29, 59), t(7, 30, 0)}, {false, true}},
      {"in the second second of the minute", {t(7, 29, 59), t(7, 30, 1)}, {false, true}},
      {"a tick late by 5 s", {t(7, 29, 58), t(7, 30, 5)}, {false, true}},
      {"a suspend over the minute", {t(7, 29, 10), t(7, 45, 0)}, {false, true}},
      {"a suspend over the minute and the hour's first minute",
       {t(6, 59, 30), t(8, 0, 5)},
       {false, true}},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.what);
    Note& n = noteWith(EveryDay(7, 30));
    platform.systemImpl.clock = t(6, 0, 0);
    controller.Plan.buildDayPlan();
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
      tickAt(c.ticks[i]);
      EXPECT_EQ(n.Ringing, c.ringing[i]) << "after tick " << i;
    }
    n.Deleted = true;  // out of the next case's plan
  }
}

TEST_F(DayPlanTest, AnEntryWhoseMinuteBeganBeforeThePlanTookItInDoesNotRing) {
  // The program starts in the alarm's minute, after it began.
  Note& started = noteWith(EveryDay(7, 30));
  platform.systemImpl.clock = At(2027, 1, 1, 7, 30, 20);
  controller.Plan.buildDayPlan();
  tickAt(At(2027, 1, 1, 7, 30, 21));
  tickAt(At(2027, 1, 1, 7, 31, 0));
  EXPECT_FALSE(started.Ringing);
  // A rule for 08:00 confirmed at 08:10 waits for tomorrow.
  Note& late = noteWith(EveryDay(8, 0));
  platform.systemImpl.clock = At(2027, 1, 1, 8, 10, 0);
  controller.Plan.buildDayPlan();
  tickAt(At(2027, 1, 1, 8, 10, 1));
  EXPECT_FALSE(late.Ringing);
  tickAt(At(2027, 1, 2, 8, 0, 0));
  EXPECT_TRUE(late.Ringing);
  EXPECT_TRUE(started.Ringing);  // tomorrow's 07:30 came late, in the new day's plan
}

TEST_F(DayPlanTest, SevenThirtyEveryDayRingsOnceADayWhateverRebuildsTheDayBrings) {
  Note& n = noteWith(EveryDay(7, 30));
  platform.systemImpl.clock = At(2027, 1, 1, 7, 0);
  controller.Plan.buildDayPlan();
  tickAt(At(2027, 1, 1, 7, 29, 59));
  EXPECT_FALSE(n.Ringing);
  tickAt(At(2027, 1, 1, 7, 30, 0));
  ASSERT_TRUE(n.Ringing);
  blink(n);  // the face now shows the ring colour
  // A rebuild in the firing second (a delete, an undo, the alarm dialog's OK) and the next
  // tick in seconds 0-1 do not start it again: the rest colour stays the note's own.
  controller.Plan.buildDayPlan();
  tickAt(At(2027, 1, 1, 7, 30, 1));
  EXPECT_EQ(n.RestColor, Background);
  press(n);
  EXPECT_EQ(n.window().colour(), Background);
  // The hourly rebuild, a clock set back over the minute, and a daylight-saving fall-back keep
  // the mark.
  for (const LocalTime& t :
       {At(2027, 1, 1, 7, 59, 0), At(2027, 1, 1, 8, 0, 0), At(2027, 1, 1, 7, 29, 50),
        At(2027, 1, 1, 7, 30, 0), At(2027, 1, 1, 7, 30, 1), At(2027, 1, 1, 23, 59, 59)}) {
    tickAt(t);
    EXPECT_FALSE(n.Ringing) << t.hour << ":" << t.minute << ":" << t.second;
  }
  // The next day it rings again.
  tickAt(At(2027, 1, 2, 7, 30, 0));
  EXPECT_TRUE(n.Ringing);
}

TEST_F(DayPlanTest, AtTenTheHourlyRebuildAndTheRingComeInOneTick) {
  platform.systemImpl.clock = At(2027, 1, 1, 9, 30);
  controller.Plan.buildDayPlan();
  // A rule the plan does not know yet: only the hourly rebuild takes it in.
  Note& n = noteWith(EveryDay(10, 0));
  tickAt(At(2027, 1, 1, 9, 59, 0));
  EXPECT_FALSE(controller.Plan.PlanBuilt);
  EXPECT_TRUE(controller.Plan.entries().empty());
  tickAt(At(2027, 1, 1, 10, 0, 0));
  EXPECT_TRUE(controller.Plan.PlanBuilt);
  EXPECT_TRUE(n.Ringing);
  // No second rebuild in the same hour.
  Note& other = noteWith(EveryDay(10, 1));
  tickAt(At(2027, 1, 1, 10, 0, 1));
  tickAt(At(2027, 1, 1, 10, 1, 0));
  EXPECT_FALSE(other.Ringing);
}

TEST_F(DayPlanTest, ASleepOverMidnightMovesThePlanToTheNewDayAtTheFirstTick) {
  // Monday 21 December 2026, then asleep from 23:58 to Tuesday 00:05.
  AlarmRule mondays = EveryDay(9, 0);
  mondays.Kind = 4;
  mondays.WeekDays = {{0}};
  Note& monday = noteWith(mondays);
  Note& early = noteWith(EveryDay(0, 2));
  platform.systemImpl.clock = At(2026, 12, 21, 23, 0);
  controller.Plan.buildDayPlan();
  tickAt(At(2026, 12, 21, 23, 58, 0));
  tickAt(At(2026, 12, 22, 0, 5, 0));
  EXPECT_EQ(controller.Plan.builtFor(), (PlanDate{2026, 12, 22}));
  EXPECT_TRUE(early.Ringing);  // its minute came in the sleep: it rings late
  tickAt(At(2026, 12, 22, 9, 0, 0));
  EXPECT_FALSE(monday.Ringing);  // Monday's rule is not Tuesday's
}

TEST_F(DayPlanTest, TwoNotesWithTheSameMinuteRingInTheSameTick) {
  Note& a = noteWith(EveryDay(12, 15));
  AlarmRule fridays = EveryDay(12, 15);
  fridays.Kind = 4;
  fridays.WeekDays = {{4}};  // 1 January 2027 is a Friday
  Note& b = noteWith(fridays);
  Note& quiet = noteWith(EveryDay(12, 16));
  platform.systemImpl.clock = At(2027, 1, 1, 12, 0);
  controller.Plan.buildDayPlan();
  tickAt(At(2027, 1, 1, 12, 15, 0));
  EXPECT_TRUE(a.Ringing);
  EXPECT_TRUE(b.Ringing);
  EXPECT_FALSE(quiet.Ringing);
}

TEST_F(DayPlanTest, DeletedNotesLeaveThePlanAndComeBackToItWithTheTrayMenusUndo) {
  Note& n = noteWith(EveryDay(13, 0));
  platform.systemImpl.clock = At(2027, 1, 1, 12, 0);
  n.Deleted = true;
  n.window().hide();
  program.UndoList = {&n};
  controller.Plan.buildDayPlan();  // as the delete rebuilds it
  EXPECT_TRUE(controller.Plan.entries().empty());
  controller.undoDelete();
  ASSERT_EQ(controller.Plan.entries().size(), 1u);
  tickAt(At(2027, 1, 1, 13, 0, 0));
  EXPECT_TRUE(n.Ringing);
}

}  // namespace
}  // namespace driftleaf::testing
