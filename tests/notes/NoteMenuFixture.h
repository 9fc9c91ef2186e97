#pragma once
// Notes on the in-memory platform driven through their menus: a right press with a scripted
// choice, and the alarms' hook recorded.

#include <deque>
#include <string>

#include "Fixture.h"
#include "alarms/AlarmDialogController.h"
#include "notes/NoteAlarmDialog.h"
#include "notes/NoteAlarms.h"
#include "notes/NoteList.h"

namespace driftleaf::testing {

// The alarms as the note commands see them: counts the plan's rebuilds (and passes them on),
// and gives the alarm dialog's rule back as scripted.
class AlarmRecorder final : public NoteAlarms, public NoteAlarmDialog {
 public:
  AlarmRecorder(NoteAlarms& plan, NoteAlarmDialog& dialog) : plan_(plan), dialog_(dialog) {}
  void buildDayPlan() override {
    ++planBuilds;
    plan_.buildDayPlan();
  }
  void stopRinging(Note& note) override { plan_.stopRinging(note); }
  void loadRule(const AlarmRule& rule) override { loaded.push_back(rule); }
  bool showModal() override { return dialog_.showModal(); }
  void storeRule(AlarmRule& rule) override { rule = stored; }

  int planBuilds = 0;
  std::deque<AlarmRule> loaded;
  AlarmRule stored;

 private:
  NoteAlarms& plan_;
  NoteAlarmDialog& dialog_;
};

class NoteMenuTest : public ProgramTest {
 protected:
  void SetUp() override {
    start();
    program.alarms = &alarms;
    program.alarmDialog = &alarms;
  }

  // A folded, unselected note on the desktop band, 100 x 23 at the place, with the text.
  Note& noteAt(std::int32_t left, std::int32_t top, const std::string& text = "a note") {
    Note& n = AddNewNote(program);
    n.Editing = false;
    program.selection.deselect(n);
    window(n).text().setText(text);
    n.window().setLeft(left);
    n.window().setTop(top);
    n.window().setWidth(100);
    n.window().setHeight(23);
    n.ZOrderAfter = HWND_BOTTOM;
    RestoreZOrder(program);
    platform.focus(nullptr, false);
    return n;
  }
  fake::FakeNoteWindow& window(Note& n) { return dynamic_cast<fake::FakeNoteWindow&>(n.window()); }
  fake::FakeTextControl& textControl(Note& n) { return window(n).text(); }

  // Puts the pointer on the note's text at (x, y) of the text control.
  void pointAt(Note& n, std::int32_t x, std::int32_t y) {
    platform.desktopImpl.cursor = {n.window().left() + NoteWindow::TextInset + x,
                                   n.window().top() + NoteWindow::TextInset + y};
  }
  // A right press at (x, y) of the note's text with the pointer there, choosing `item` in the
  // menu that opens (none: dismissed).
  void rightPress(Note& n, const std::string& item = "", std::int32_t x = 5, std::int32_t y = 5) {
    pointAt(n, x, y);
    menus().answers.push_back(item);
    window(n).events().textMouseDown(MouseButton::Right, x, y);
    window(n).events().textMouseUp(MouseButton::Right, x, y);
  }
  void select(Note& n) { program.selection.select(n); }
  bool topmost(Note& n) { return platform.desktopImpl.topmost(&n.window()); }

  fake::FakeMenus& menus() { return platform.menusImpl; }
  fake::FakeDialogs& dialogs() { return platform.dialogsImpl; }
  const std::vector<MenuItem>& lastMenu() { return menus().shown.back().items; }

  AlarmDialogController alarmDialog{program};
  AlarmRecorder alarms{controller.Plan, alarmDialog};
};

}  // namespace driftleaf::testing
