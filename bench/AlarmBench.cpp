// The alarms with 1000 notes holding rules, on the in-memory platform: a tick that rings
// nothing against the floor of reading the clock, and a rebuild of today's plan.

#include <benchmark/benchmark.h>

#include "app/TrayController.h"
#include "fake/FakePlatform.h"
#include "notes/NoteList.h"
#include "notes/Program.h"

namespace driftleaf {
namespace {

constexpr int NoteCount = 1000;

// 1000 notes whose rules are every kind in turn, all of them due in the afternoon; the clock
// stands at 03:00:30 on Friday 1 January 2027.
struct NotesWithRules {
  fake::FakePlatform platform;
  Program program{platform};
  TrayController controller{program};

  NotesWithRules() {
    platform.systemImpl.clock = {2027, 1, 1, 3, 0, 30, 5};
    controller.start();
    for (int i = 0; i < NoteCount; ++i) {
      Note& note = AddNewNote(program);
      AlarmRule& rule = note.Alarm;
      rule.Kind = static_cast<std::uint8_t>(1 + i % 4);
      rule.Hour = 12 + i % 12;
      rule.Minute = i % 60;
      rule.MonthOfYear = 0;
      rule.DayOfMonth = 1;
      rule.WeekDays = {{0}, {2}, {4}};
      rule.Months = {{0}, {6}};
    }
    controller.Plan.buildDayPlan();
  }
};

void BM_ClockRead(benchmark::State& state) {
  NotesWithRules desk;
  System& system = desk.platform.system();
  for (auto _ : state)
    benchmark::DoNotOptimize(system.now());
}
BENCHMARK(BM_ClockRead);

void BM_TickThatRingsNothing(benchmark::State& state) {
  NotesWithRules desk;
  for (auto _ : state)
    desk.controller.Plan.tick();
  state.counters["planned"] = static_cast<double>(desk.controller.Plan.entries().size());
}
BENCHMARK(BM_TickThatRingsNothing);

void BM_RebuildOf1000Rules(benchmark::State& state) {
  NotesWithRules desk;
  for (auto _ : state)
    desk.controller.Plan.buildDayPlan();
  state.counters["planned"] = static_cast<double>(desk.controller.Plan.entries().size());
}
BENCHMARK(BM_RebuildOf1000Rules)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace driftleaf

BENCHMARK_MAIN();
