#pragma once
// A started program with no store, a clock the test sets, and notes with alarm rules.

#include <chrono>
#include <cstdint>
#include <vector>

#include "Fixture.h"
#include "notes/NoteList.h"

namespace driftleaf::testing {

class AlarmTest : public ProgramTest {
 protected:
  static constexpr Colour Background = 0x80FFFF;
  static constexpr Colour TextColour = 0x0000FF;

  // The local date and time, its weekday from the calendar.
  static LocalTime At(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                      std::int32_t minute, std::int32_t second = 0) {
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    const std::chrono::weekday weekday{std::chrono::sys_days(date)};
    return {
        year, month, day, hour, minute, second, static_cast<std::int32_t>(weekday.iso_encoding())};
  }

  // Starts the program at the given moment.
  void startAt(const LocalTime& t) {
    platform.systemImpl.clock = t;
    start();
  }

  // A quiet note on the desktop band with the given rule, in the plan from the next rebuild.
  Note& noteWith(const AlarmRule& rule) {
    Note& n = AddNewNote(program);
    n.Editing = false;
    program.selection.deselect(n);
    n.ZOrderAfter = HWND_BOTTOM;
    n.window().setColour(Background);
    FontSpec font = n.textControl().font();
    font.colour = TextColour;
    n.textControl().setFont(font);
    n.Alarm = rule;
    RestoreZOrder(program);
    return n;
  }
  static AlarmRule EveryDay(std::int32_t hour, std::int32_t minute) {
    AlarmRule rule;
    rule.Kind = 1;
    rule.Hour = hour;
    rule.Minute = minute;
    return rule;
  }

  // One tick of the controller's one-second timer at the given moment.
  void tickAt(const LocalTime& t) {
    platform.systemImpl.clock = t;
    dynamic_cast<fake::FakeTimer&>(controller.tickTimer()).tick();
  }
  // One tick of the note's blink timer (nothing when it has none or it is stopped).
  static void blink(Note& n) {
    if (n.BlinkTimer)
      dynamic_cast<fake::FakeTimer&>(*n.BlinkTimer).tick();
  }
  static bool blinking(const Note& n) { return n.BlinkTimer && n.BlinkTimer->enabled(); }
  // A press of the left button on the note's text, and its release.
  void press(Note& n) {
    NoteWindowEvents& events = dynamic_cast<fake::FakeNoteWindow&>(n.window()).events();
    events.textMouseDown(MouseButton::Left, 5, 5);
    events.textMouseUp(MouseButton::Left, 5, 5);
  }
};

}  // namespace driftleaf::testing
