// The alarm dialog's behaviour on the in-memory dialog: which controls each kind enables, a rule
// loaded and stored whole, the boxes' corrections (which no way of closing the dialog gets
// past), damaged rules, Help, and the captions.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AlarmFixture.h"
#include "alarms/AlarmDialogController.h"
#include "app/AboutBoxController.h"

namespace driftleaf::testing {
namespace {

using C = AlarmControl;
using Dialog = fake::FakeAlarmDialog;

// Drives the alarm dialog's controller through an in-memory dialog and checks what ends up in the
// note's rule, in the boxes and in the day's plan. A test makes a note with a rule, queues a
// function that plays the user, and runs the note's alarm command; the function's result says
// whether the dialog closed with OK. One dialog serves all notes of a test, so what an earlier use
// left in its controls is there when the next rule is loaded. The program must be started before
// the dialog controller is made, because the captions come from the language loaded at start.
class AlarmDialogTest : public AlarmTest {
 protected:
  // The clock is set before the start, so that the first plan is built for this day. At 09:00 a
  // rule for 09:01 is still ahead, while one for 07:30 has already passed.
  void SetUp() override {
    platform.systemImpl.clock = At(2024, 3, 4, 9, 0);  // a Monday in March
    start();
  }

  // The dialog as the application makes it: after the controller, before the about box.
  void start() {
    // This start() hides the base one, which is not virtual: startAt() of the base fixture would
    // start the program without making the dialog controller. The call is qualified because a
    // plain start() would call itself.
    AlarmTest::start();
    alarmDialog = std::make_unique<AlarmDialogController>(program);
    controller.alarmDialog = alarmDialog.get();
  }
  Dialog& dialog() { return *platform.dialogsImpl.alarmDialog; }

  // "Alarm..." on the note, with the user's actions while the dialog shows.
  void alarmCommand(Note& n, std::function<bool(Dialog&)> user) {
    // The function is queued first because editAlarm() runs the dialog to its end before it
    // returns. For the same reason the lambdas may capture a test's locals by reference. A result
    // of true stands for OK, false for closing without storing.
    dialog().uses.push_back(std::move(user));
    n.editAlarm();
  }

  // The enabling of the five groups: the time boxes, the day, the month, weekdays, months.
  std::vector<bool> enabling() {
    // Hour and Minute count as one group, so they must agree before Hour can speak for both. The
    // order of the returned values is the column order of the expectations in the tests.
    EXPECT_EQ(dialog().enabled(AlarmControl::Hour), dialog().enabled(AlarmControl::Minute));
    return {dialog().enabled(AlarmControl::Hour), dialog().enabled(AlarmControl::DayOfMonth),
            dialog().enabled(AlarmControl::MonthOfYear), dialog().enabled(AlarmControl::Weekdays),
            dialog().enabled(AlarmControl::Months)};
  }

  // Weekdays and months count from 0, so this rings at 07:30 on Mondays and Fridays in March and
  // December. Kind 4 makes no use of the day 12 and month 5; they differ from the defaults (1 and
  // 0) so that a test notices when they get lost.
  static AlarmRule Specific() {
    AlarmRule rule;
    rule.Kind = 4;
    rule.Hour = 7;
    rule.Minute = 30;
    rule.DayOfMonth = 12;
    rule.MonthOfYear = 5;
    rule.WeekDays = {{0}, {4}};
    rule.Months = {{2}, {11}};
    return rule;
  }

  // Owns the dialog controller; controller.alarmDialog only borrows it. As a member of the derived
  // fixture it is destroyed before the program and the platform it works on.
  std::unique_ptr<AlarmDialogController> alarmDialog;
};

TEST_F(AlarmDialogTest, EachKindEnablesItsControlsAndTouchesNoValue) {
  // The row number is the kind, the columns are those of enabling(). Row 3, for example, enables
  // the time, the day and the month but neither list.
  const std::vector<std::vector<bool>> rows = {
      {false, false, false, false, false}, {true, false, false, false, false},
      {true, true, false, false, false},   {true, true, true, false, false},
      {true, false, false, true, true},
  };
  Note& n = noteWith(Specific());
  alarmCommand(n, [&](Dialog& d) {
    // The order jumps about so that groups must be switched off as well as on: going from 3 to 1
    // has to disable the day and the month, and going from 4 to 2 disables both lists while it
    // enables the day.
    for (std::int32_t kind : {0, 3, 1, 4, 2, 0}) {
      SCOPED_TRACE(kind);
      d.clickKind(kind);
      EXPECT_EQ(enabling(), rows[static_cast<std::size_t>(kind)]);
      EXPECT_EQ(d.boxText(AlarmControl::Hour), "7");
      EXPECT_EQ(d.boxText(AlarmControl::DayOfMonth), "12");
      EXPECT_EQ(d.selected(AlarmControl::MonthOfYear), 5);
      EXPECT_TRUE(d.ticked(AlarmControl::Weekdays, 4));
      EXPECT_TRUE(d.ticked(AlarmControl::Months, 11));
    }
    return false;
  });
}

TEST_F(AlarmDialogTest, ASpecificRuleOpensTickedWithOnlyTheTimeAndTheListsEnabled) {
  Note& n = noteWith(Specific());
  alarmCommand(n, [&](Dialog& d) {
    EXPECT_EQ(d.selected(AlarmControl::Kind), 4);
    EXPECT_EQ(enabling(), (std::vector<bool>{true, false, false, true, true}));
    EXPECT_EQ(d.boxText(AlarmControl::Hour), "7");
    EXPECT_EQ(d.boxText(AlarmControl::Minute), "30");
    for (std::int32_t i = 0; i < 7; ++i)
      EXPECT_EQ(d.ticked(AlarmControl::Weekdays, i), i == 0 || i == 4) << i;
    for (std::int32_t i = 0; i < 12; ++i)
      EXPECT_EQ(d.ticked(AlarmControl::Months, i), i == 2 || i == 11) << i;
    return false;
  });
}

TEST_F(AlarmDialogTest, NothingOfTheLastNotesRuleShowsForTheNext) {
  Note& first = noteWith(Specific());
  // EveryDay() sets only the kind and the time, so the day, month and lists expected below are a
  // new rule's defaults. Anything else there would be left over from the first note.
  Note& second = noteWith(EveryDay(18, 5));
  alarmCommand(first, [](Dialog& d) {
    d.tick(AlarmControl::Weekdays, 6, true);  // left ticked, then cancelled
    return false;
  });
  alarmCommand(second, [&](Dialog& d) {
    EXPECT_EQ(d.selected(AlarmControl::Kind), 1);
    EXPECT_EQ(enabling(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(d.boxText(AlarmControl::Hour), "18");
    EXPECT_EQ(d.boxText(AlarmControl::Minute), "5");
    EXPECT_EQ(d.boxText(AlarmControl::DayOfMonth), "1");
    EXPECT_EQ(d.selected(AlarmControl::MonthOfYear), 0);
    // Running to 12 for the weekdays too goes past the seven real ones, which shows that no tick
    // sits at an index without an item.
    for (std::int32_t i = 0; i < 12; ++i) {
      EXPECT_FALSE(d.ticked(AlarmControl::Weekdays, i)) << i;
      EXPECT_FALSE(d.ticked(AlarmControl::Months, i)) << i;
    }
    return false;
  });
  // The tick on weekday 6 was made in the dialog only; closing without OK must not carry it into
  // the note.
  EXPECT_EQ(first.Alarm, Specific());
}

struct Correction {
  C box;
  const char* typed;
  const char* shown;  // after the box lost the focus
};

// A number out of range becomes the lowest valid one, 0 for the time and 1 for the day, not the
// nearest: 32 gives 1, not 31. A number in range keeps its text as typed, so "+7" and "007" are
// not rewritten. Empty text, a lone sign and a number too big for 32 bits count as out of range.
TEST_F(AlarmDialogTest, LeavingABoxCorrectsANumberOutsideItsRange) {
  const Correction cases[] = {
      {AlarmControl::Hour, "24", "0"},          {AlarmControl::Hour, "23", "23"},
      {AlarmControl::Hour, "-1", "0"},          {AlarmControl::Hour, "", "0"},
      {AlarmControl::Hour, "+7", "+7"},         {AlarmControl::Hour, "-", "0"},
      {AlarmControl::Minute, "60", "0"},        {AlarmControl::Minute, "59", "59"},
      {AlarmControl::Minute, "75", "0"},        {AlarmControl::Minute, "99999999999", "0"},
      {AlarmControl::DayOfMonth, "", "1"},      {AlarmControl::DayOfMonth, "0", "1"},
      {AlarmControl::DayOfMonth, "31", "31"},   {AlarmControl::DayOfMonth, "32", "1"},
      {AlarmControl::DayOfMonth, "007", "007"},
  };
  AlarmRule every;
  every.Kind = 3;  // every control but the lists enabled
  Note& n = noteWith(every);
  alarmCommand(n, [&](Dialog& d) {
    for (const Correction& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + " in box " + std::to_string(static_cast<int>(c.box)));
      d.type(c.box, c.typed);
      EXPECT_EQ(d.boxText(c.box), c.typed);  // nothing is corrected while the box has the focus
      // Tab takes the focus out of the box, and that is what sets off the correction.
      d.tab();
      EXPECT_EQ(d.boxText(c.box), c.shown);
    }
    return false;
  });
}

TEST_F(AlarmDialogTest, TwentyFourInTheHourBoxIsStoredAsZeroAlsoAfterEnterInTheBox) {
  for (const bool enterFirst : {false, true}) {
    SCOPED_TRACE(enterFirst);
    Note& n = noteWith(EveryDay(6, 15));
    std::string shownAtClose;
    alarmCommand(n, [&](Dialog& d) {
      d.type(AlarmControl::Hour, "24");
      if (enterFirst) {
        EXPECT_EQ(d.pressEnter(), std::nullopt);  // no default button: the dialog stays open
        EXPECT_EQ(d.boxText(AlarmControl::Hour), "24");
      }
      const bool ok = d.clickOk();
      // Read after the click but before the function returns, while the dialog is still up, to
      // show that the box itself was corrected and not just the stored rule.
      shownAtClose = d.boxText(AlarmControl::Hour);
      return ok;
    });
    EXPECT_EQ(shownAtClose, "0");
    EXPECT_EQ(n.Alarm.Hour, 0);
    EXPECT_EQ(n.Alarm.Minute, 15);
  }
}

TEST_F(AlarmDialogTest, StoreRuleCorrectsTheBoxesItselfAndTwiceChangesNothing) {
  // A box the dialog closed over without it losing the focus still holds what was typed.
  Note& n = noteWith(EveryDay(6, 15));
  // Loads the rule without showing the dialog. setBoxText() then puts text in without the typing
  // and tabbing of a user, so the correction can only come from storeRule().
  alarmDialog->loadRule(n.Alarm);
  dialog().setBoxText(AlarmControl::Hour, "");
  dialog().setBoxText(AlarmControl::Minute, "75");
  dialog().setBoxText(AlarmControl::DayOfMonth, "40");
  AlarmRule once;
  alarmDialog->storeRule(once);
  EXPECT_EQ(once.Hour, 0);
  EXPECT_EQ(once.Minute, 0);
  EXPECT_EQ(once.DayOfMonth, 1);
  // The correction is written back into the box. The second storeRule() therefore reads values
  // already in range and gives the same rule.
  EXPECT_EQ(dialog().boxText(AlarmControl::Minute), "0");
  AlarmRule twice;
  alarmDialog->storeRule(twice);
  EXPECT_EQ(twice, once);
}

TEST_F(AlarmDialogTest, SeventyFiveByTheArrowsThenCancelChangesNothing) {
  Note& n = noteWith(EveryDay(9, 1));
  // noteWith() does not rebuild the plan, so this copy lacks the note's 09:01. Had Cancel rebuilt
  // the plan, that entry would appear and the comparison below would fail.
  const std::vector<PlannedAlarm> plan = controller.Plan.entries();
  alarmCommand(n, [](Dialog& d) {
    // The minute starts at 1, so 74 steps up give 75, a value that OK would have turned into 0.
    d.step(AlarmControl::Minute, 74);
    EXPECT_EQ(d.boxText(AlarmControl::Minute), "75");  // the arrows know no bounds
    return d.clickCancel();
  });
  EXPECT_EQ(n.Alarm, EveryDay(9, 1));
  EXPECT_EQ(controller.Plan.entries(), plan);
  // Escape, the focus still in the box, is a Cancel too.
  alarmCommand(n, [](Dialog& d) {
    d.type(AlarmControl::Hour, "3");
    return d.pressEscape();
  });
  EXPECT_EQ(n.Alarm, EveryDay(9, 1));
}

TEST_F(AlarmDialogTest, EveryYearOnTheThirtiethOfFebruaryIsAcceptedAndNeverRings) {
  Note& n = noteWith({});
  alarmCommand(n, [](Dialog& d) {
    d.clickKind(3);
    d.type(AlarmControl::Hour, "8");
    d.type(AlarmControl::DayOfMonth, "30");
    // Months count from 0, so 1 is February. The dialog checks the day against 1 to 31 only, not
    // against the length of the chosen month.
    d.choose(AlarmControl::MonthOfYear, 1);
    return d.clickOk();
  });
  EXPECT_EQ(n.Alarm.Kind, 3);
  EXPECT_EQ(n.Alarm.Hour, 8);
  EXPECT_EQ(n.Alarm.DayOfMonth, 30);
  EXPECT_EQ(n.Alarm.MonthOfYear, 1);
  // The three days most likely to match by mistake: the last day of a leap-year February, the 1
  // March that 30 February would roll over to, and a 30th in another month.
  for (const LocalTime& day :
       {At(2024, 2, 29, 0, 0), At(2024, 3, 1, 0, 0), At(2024, 1, 30, 0, 0)}) {
    platform.systemImpl.clock = day;
    controller.Plan.buildDayPlan();
    EXPECT_TRUE(controller.Plan.entries().empty());
  }
}

TEST_F(AlarmDialogTest, NoneWithOkKeepsEveryOtherFieldAndLeavesNoPlanEntry) {
  AlarmRule rule = Specific();  // rings on Mondays in March: today
  Note& n = noteWith(rule);
  // The note enters the plan only with a rebuild. The check for one entry that follows keeps the
  // empty plan at the end from passing for the wrong reason. The entry is there although 07:30 has
  // passed, since passed entries stay in the plan.
  controller.Plan.buildDayPlan();
  ASSERT_EQ(controller.Plan.entries().size(), 1u);
  alarmCommand(n, [](Dialog& d) {
    d.clickKind(0);
    return d.clickOk();
  });
  rule.Kind = 0;
  EXPECT_EQ(n.Alarm, rule);
  EXPECT_TRUE(controller.Plan.entries().empty());
}

TEST_F(AlarmDialogTest, ControlsOfAnotherKindKeepTheirValuesThroughOk) {
  // Specific to Every day: the weekdays and months stay stored, and come back with Specific.
  Note& n = noteWith(Specific());
  alarmCommand(n, [](Dialog& d) {
    d.clickKind(1);
    return d.clickOk();
  });
  AlarmRule expected = Specific();
  expected.Kind = 1;
  EXPECT_EQ(n.Alarm, expected);
  // The second use starts from the rule just stored, so its ticks show what survived the change of
  // kind. Weekdays 0 and 4 gain 2; months 2 and 11 lose 2.
  alarmCommand(n, [](Dialog& d) {
    d.clickKind(4);
    d.tick(AlarmControl::Weekdays, 2, true);
    d.tick(AlarmControl::Months, 2, false);
    return d.clickOk();
  });
  expected.Kind = 4;
  expected.WeekDays = {{0}, {2}, {4}};  // ascending, whatever the order of ticking
  expected.Months = {{11}};
  EXPECT_EQ(n.Alarm, expected);
}

TEST_F(AlarmDialogTest, ADamagedRuleShowsAsNoneTickedNowhereKeptOnCancelDroppedOnOk) {
  // Only weekday 3 and month 6 are in range here; each other value lies outside what its control
  // can show.
  AlarmRule damaged;
  damaged.Kind = 9;
  damaged.Hour = 99;
  damaged.Minute = -4;
  damaged.DayOfMonth = 0;
  damaged.MonthOfYear = 15;
  damaged.WeekDays = {{7}, {-1}, {3}};
  damaged.Months = {{12}, {6}};
  Note& specific = noteWith(Specific());
  Note& n = noteWith(damaged);
  alarmCommand(specific, [](Dialog&) { return false; });  // leaves every control enabled
  alarmCommand(n, [&](Dialog& d) {
    EXPECT_EQ(d.selected(AlarmControl::Kind), 0);
    EXPECT_EQ(enabling(), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(d.selected(AlarmControl::MonthOfYear), -1);
    for (std::int32_t i = 0; i < 12; ++i) {
      EXPECT_EQ(d.ticked(AlarmControl::Weekdays, i), i == 3) << i;
      EXPECT_EQ(d.ticked(AlarmControl::Months, i), i == 6) << i;
    }
    return d.clickCancel();
  });
  // The dialog showed a cleaned-up rule, but Cancel stores nothing, so the damaged values stay as
  // they were.
  EXPECT_EQ(n.Alarm, damaged);

  alarmCommand(n, [](Dialog& d) { return d.clickOk(); });
  // OK without an edit stores what the controls show, not what was loaded: kind 9 becomes 0, hour
  // 99 and minute -4 become 0, day 0 becomes 1, and the list entries 7, -1 and 12 are gone.
  AlarmRule stored;
  stored.Kind = 0;
  stored.Hour = 0;
  stored.Minute = 0;
  stored.DayOfMonth = 1;
  stored.MonthOfYear = -1;  // no month chosen
  stored.WeekDays = {{3}};
  stored.Months = {{6}};
  EXPECT_EQ(n.Alarm, stored);
}

TEST_F(AlarmDialogTest, EveryDayConfirmedRingsAtItsMinute) {
  Note& n = noteWith({});
  alarmCommand(n, [](Dialog& d) {
    d.clickKind(1);
    d.type(AlarmControl::Hour, "9");
    d.type(AlarmControl::Minute, "1");
    d.tab();
    return d.clickOk();
  });
  // OK has rebuilt the plan, with no call from the test. At 09:00 the minute 09:01 is still to
  // come, so the entry is not marked as passed and the tick can ring it.
  ASSERT_EQ(controller.Plan.entries().size(), 1u);
  tickAt(At(2024, 3, 4, 9, 1, 0));
  EXPECT_TRUE(n.Ringing);
}

// One arrangement of help pages: whether the page exists in the working folder and in the
// installed one, and the files the shell must then have been asked to open. The name becomes part
// of the test's name, so it must be unique and hold only letters and digits.
struct HelpCase {
  const char* name;
  bool here, installed;
  std::vector<std::string> opened;
};

class AlarmHelpTest : public AlarmDialogTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(AlarmHelpTest, OpensTheWorkingFoldersPageElseTheInstalledOneAndStaysOpen) {
  const HelpCase& c = GetParam();
  platform.shellImpl.installedIn = "/opt/driftleaf";
  if (c.here)
    files().put("help/main1.html", "<html>");
  if (c.installed)
    files().put("/opt/driftleaf/help/main1.html", "<html>");
  Note& n = noteWith({});
  alarmCommand(n, [](Dialog& d) {
    // Every day enables the hour box, which is used after Help to show that the dialog still takes
    // input and still stores it on OK.
    d.clickKind(1);
    d.clickHelp();
    EXPECT_TRUE(d.visible);
    d.type(AlarmControl::Hour, "5");
    return d.clickOk();
  });
  // Compares the whole list, so with both pages present a second opening would fail, and with
  // neither nothing may be opened.
  EXPECT_EQ(platform.shellImpl.openedFiles, c.opened);
  EXPECT_EQ(n.Alarm.Hour, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, AlarmHelpTest,
    ::testing::Values(HelpCase{"Both", true, true, {"help/main1.html"}},
                      HelpCase{"WorkingFolderOnly", true, false, {"help/main1.html"}},
                      HelpCase{"InstalledOnly", false, true, {"/opt/driftleaf/help/main1.html"}},
                      HelpCase{"Neither", false, false, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AlarmDialogTest, CaptionedFromTheTableAtCreation) {
  // The dialog is never shown in this test, so the captions must have been set when its controller
  // was made.
  Dialog& d = dialog();
  EXPECT_EQ(d.caption(AlarmCaption::Title), "Alarm");
  const std::vector<std::pair<AlarmCaption, std::string>> captions = {
      {AlarmCaption::TimeLabel, "Time"},   {AlarmCaption::DayLabel, "Day"},
      {AlarmCaption::MonthLabel, "Month"}, {AlarmCaption::MinutesLabel, "Minutes"},
      {AlarmCaption::HoursLabel, "Hours"}, {AlarmCaption::KindFrame, "Regularity"},
      {AlarmCaption::OkButton, "Ok"},      {AlarmCaption::CancelButton, "Cancel"},
      {AlarmCaption::HelpButton, "Help"},
  };
  for (const auto& [which, text] : captions)
    EXPECT_EQ(d.caption(which), text);
  EXPECT_EQ(
      d.itemCaptions(AlarmControl::Kind),
      (std::vector<std::string>{"None", "Every day", "Every month", "Every year", "Specific"}));
  const std::vector<std::string> months = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
  // The single-choice month box and the month list share one set of names, in calendar order, so
  // an index means the same month in both.
  EXPECT_EQ(d.itemCaptions(AlarmControl::MonthOfYear), months);
  EXPECT_EQ(d.itemCaptions(AlarmControl::Months), months);
  // Monday comes first, which ties item 0 to weekday 0 of a rule.
  EXPECT_EQ(d.itemCaptions(AlarmControl::Weekdays),
            (std::vector<std::string>{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                      "Saturday", "Sunday"}));
}

class AlarmDialogLanguageTest : public AlarmDialogTest {
 protected:
  // Left empty because the store and the language file must be in place before the program starts.
  // The test sets the clock and calls start() itself.
  void SetUp() override {}
};

TEST_F(AlarmDialogLanguageTest, TakesTheStoresLanguageAtStartAndASwitchKeepsItsChoices) {
  // The store names a language; the dialog, made after the controller, shows it from the start.
  files().put("deutsch.lng", "57=Wecker\r\n28=&Gut\r\n31=Januar\r\n43=Montag\r\n50=Keiner\r\n");
  installStore("three-notes");
  std::string index = FixtureFile("three-notes", "list.dat");
  // Both names are 11 characters long, so the rest of the index keeps its position. Should the
  // fixture stop naming english.lng, find() gives npos and replace() throws, rather than the test
  // running on with the wrong language.
  index.replace(index.find("english.lng"), 11, "deutsch.lng");
  putStoreFile("list.dat", index);
  platform.systemImpl.clock = At(2024, 3, 4, 9, 0);
  start();
  ASSERT_EQ(program.LangFile, "deutsch.lng");
  EXPECT_EQ(dialog().caption(AlarmCaption::Title), "Wecker");
  EXPECT_EQ(dialog().caption(AlarmCaption::OkButton), "&Gut");
  EXPECT_EQ(dialog().itemCaptions(AlarmControl::Weekdays)[0], "Montag");
  // The language file has no text for this item, so the built-in English one stays.
  EXPECT_EQ(dialog().itemCaptions(AlarmControl::Weekdays)[1], "Tuesday");

  // A switch from the tray captions the dialog again; its choices and ticks stay.
  Note& n = noteWith(Specific());
  alarmDialog->loadRule(n.Alarm);
  files().put("francais.lng", "57=Alarme\r\n31=Janvier\r\n54=Précis\r\n");
  // The answers are queued before the click, because the right button opens the menu, and the
  // choice of "language" asks for the file, all within the trayMouse() call.
  platform.dialogsImpl.fileAnswers.push_back("francais.lng");
  platform.menusImpl.answers.push_back("language");
  platform.trayImpl.events->trayMouse(WM_RBUTTONDOWN);
  EXPECT_EQ(dialog().caption(AlarmCaption::Title), "Alarme");
  EXPECT_EQ(dialog().itemCaptions(AlarmControl::MonthOfYear)[0], "Janvier");
  EXPECT_EQ(dialog().itemCaptions(AlarmControl::Months)[0], "Janvier");
  EXPECT_EQ(dialog().itemCaptions(AlarmControl::Kind)[4], "Précis");
  EXPECT_EQ(dialog().caption(AlarmCaption::OkButton), "&Gut");  // not in the file: kept
  // The item texts were replaced just now; the selections and ticks must come through that, or a
  // switch of language would alter the rule a later OK stores.
  EXPECT_EQ(dialog().selected(AlarmControl::Kind), 4);
  EXPECT_EQ(dialog().selected(AlarmControl::MonthOfYear), 5);
  EXPECT_TRUE(dialog().ticked(AlarmControl::Weekdays, 4));
  EXPECT_TRUE(dialog().ticked(AlarmControl::Months, 11));
}

}  // namespace
}  // namespace driftleaf::testing
