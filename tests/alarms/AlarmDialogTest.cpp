// The alarm dialog's behaviour on the in-memory dialog: which controls each kind enables, a rule
// loaded and stored whole, the boxes' corrections (which no way of closing the dialog gets
// past), damaged rules, Help, and the captions.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AlarmFixture.h"
#include "alarms/FrmAction.h"
#include "app/About.h"

namespace driftleaf::testing {
namespace {

using C = AlarmControl;
using Dialog = fake::FakeAlarmDialog;

// Scripts one dialog use at a time against a started program. The dialog object belongs to the
// platform and is reused, so controls can still hold what an earlier use left in them.
class AlarmDialogTest : public AlarmTest {
 protected:
  // The clock is set before the start, so whatever the start reads from it already sees 9:00 on
  // this day.
  void SetUp() override {
    platform.systemImpl.clock = At(2024, 3, 4, 9, 0);  // a Monday in March
    start();
  }

  // The dialog as the application makes it: after the controller, before the about box.
  void start() {
    // This hides the base start, which is not virtual. AlarmTest::startAt would still call the
    // base one and leave form1 without the alarm dialog, so tests here set the clock and call
    // start themselves.
    AlarmTest::start();
    frmAction = std::make_unique<TFrmAction>(program);
    // The controller gets a plain pointer; the fixture's unique_ptr stays the owner.
    form1.FrmAction = frmAction.get();
  }
  Dialog& dialog() { return *platform.dialogsImpl.alarmDialog; }

  // "Alarm..." on the note, with the user's actions while the dialog shows.
  void alarmCommand(TNote& n, std::function<bool(Dialog&)> user) {
    // The script is queued before the click because the dialog runs to its end inside
    // Action1Click. Its return value says how the dialog closed: true for Ok, false for a cancel.
    dialog().uses.push_back(std::move(user));
    n.Action1Click();
  }

  // The enabling of the five groups: the time boxes, the day, the month, weekdays, months.
  std::vector<bool> enabling() {
    // The minute box has no place in the result, so it is checked here to follow the hour box.
    EXPECT_EQ(dialog().enabled(C::SpinEdit2), dialog().enabled(C::SpinEdit3));
    return {dialog().enabled(C::SpinEdit2), dialog().enabled(C::SpinEdit1),
            dialog().enabled(C::ComboBox2), dialog().enabled(C::Day), dialog().enabled(C::Month)};
  }

  // Weekdays and months count from zero: 0 and 4 are Monday and Friday, 2 and 11 March and
  // December, and MonthOfYear 5 is June. Kind 4 leaves the day and month boxes disabled, yet both
  // are set here so that tests can see them carried through.
  static TAlarmRule Specific() {
    TAlarmRule rule;
    rule.Kind = 4;
    rule.Hour = 7;
    rule.Minute = 30;
    rule.DayOfMonth = 12;
    rule.MonthOfYear = 5;
    rule.WeekDays = {{0}, {4}};
    rule.Months = {{2}, {11}};
    return rule;
  }

  std::unique_ptr<TFrmAction> frmAction;
};

TEST_F(AlarmDialogTest, EachKindEnablesItsControlsAndTouchesNoValue) {
  // The row is the kind, the column the group in the order of enabling(). Row 2, every month, has
  // the time and the day enabled.
  const std::vector<std::vector<bool>> rows = {
      {false, false, false, false, false}, {true, false, false, false, false},
      {true, true, false, false, false},   {true, true, true, false, false},
      {true, false, false, true, true},
  };
  TNote& n = noteWith(Specific());
  alarmCommand(n, [&](Dialog& d) {
    // The order jumps about so that groups must be switched off as well as on: 3 to 1 drops the
    // day and month, 4 to 2 drops both lists and brings the day back.
    for (std::int32_t kind : {0, 3, 1, 4, 2, 0}) {
      SCOPED_TRACE(kind);
      d.clickKind(kind);
      EXPECT_EQ(enabling(), rows[static_cast<std::size_t>(kind)]);
      EXPECT_EQ(d.boxText(C::SpinEdit2), "7");
      EXPECT_EQ(d.boxText(C::SpinEdit1), "12");
      EXPECT_EQ(d.selected(C::ComboBox2), 5);
      EXPECT_TRUE(d.ticked(C::Day, 4));
      EXPECT_TRUE(d.ticked(C::Month, 11));
    }
    return false;
  });
}

TEST_F(AlarmDialogTest, ASpecificRuleOpensTickedWithOnlyTheTimeAndTheListsEnabled) {
  TNote& n = noteWith(Specific());
  alarmCommand(n, [&](Dialog& d) {
    EXPECT_EQ(d.selected(C::RadioGroup1), 4);
    EXPECT_EQ(enabling(), (std::vector<bool>{true, false, false, true, true}));
    EXPECT_EQ(d.boxText(C::SpinEdit2), "7");
    EXPECT_EQ(d.boxText(C::SpinEdit3), "30");
    // Going through the whole list also catches a tick too many, not just a missing one.
    for (std::int32_t i = 0; i < 7; ++i)
      EXPECT_EQ(d.ticked(C::Day, i), i == 0 || i == 4) << i;
    for (std::int32_t i = 0; i < 12; ++i)
      EXPECT_EQ(d.ticked(C::Month, i), i == 2 || i == 11) << i;
    return false;
  });
}

TEST_F(AlarmDialogTest, NothingOfTheLastNotesRuleShowsForTheNext) {
  TNote& first = noteWith(Specific());
  TNote& second = noteWith(EveryDay(18, 5));
  alarmCommand(first, [](Dialog& d) {
    d.tick(C::Day, 6, true);  // left ticked, then cancelled
    return false;
  });
  alarmCommand(second, [&](Dialog& d) {
    EXPECT_EQ(d.selected(C::RadioGroup1), 1);
    EXPECT_EQ(enabling(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(d.boxText(C::SpinEdit2), "18");
    EXPECT_EQ(d.boxText(C::SpinEdit3), "5");
    // EveryDay sets neither the day nor the month, so these are the values of an untouched rule.
    // The 12 and 5 of the first note would show here if loading skipped the disabled controls.
    EXPECT_EQ(d.boxText(C::SpinEdit1), "1");
    EXPECT_EQ(d.selected(C::ComboBox2), 0);
    for (std::int32_t i = 0; i < 12; ++i) {
      EXPECT_FALSE(d.ticked(C::Day, i)) << i;
      EXPECT_FALSE(d.ticked(C::Month, i)) << i;
    }
    return false;
  });
  EXPECT_EQ(first.Alarm, Specific());
}

struct Correction {
  C box;
  const char* typed;
  const char* shown;  // after the box lost the focus
};

TEST_F(AlarmDialogTest, LeavingABoxCorrectsANumberOutsideItsRange) {
  // Hours outside 0 to 23 and minutes outside 0 to 59 become 0, days outside 1 to 31 become 1, and
  // so does text that is no number, such as an empty box. A number in range keeps its spelling:
  // "+7" and "007" stay as typed. 99999999999 does not fit 32 bits and has to count as out of
  // range too.
  const Correction cases[] = {
      {C::SpinEdit2, "24", "0"},    {C::SpinEdit2, "23", "23"},
      {C::SpinEdit2, "-1", "0"},    {C::SpinEdit2, "", "0"},
      {C::SpinEdit2, "+7", "+7"},   {C::SpinEdit2, "-", "0"},
      {C::SpinEdit3, "60", "0"},    {C::SpinEdit3, "59", "59"},
      {C::SpinEdit3, "75", "0"},    {C::SpinEdit3, "99999999999", "0"},
      {C::SpinEdit1, "", "1"},      {C::SpinEdit1, "0", "1"},
      {C::SpinEdit1, "31", "31"},   {C::SpinEdit1, "32", "1"},
      {C::SpinEdit1, "007", "007"},
  };
  TAlarmRule every;
  every.Kind = 3;  // every control but the lists enabled
  TNote& n = noteWith(every);
  alarmCommand(n, [&](Dialog& d) {
    for (const Correction& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + " in box " + std::to_string(static_cast<int>(c.box)));
      d.type(c.box, c.typed);
      EXPECT_EQ(d.boxText(c.box), c.typed);  // nothing is corrected while the box has the focus
      d.tab();
      EXPECT_EQ(d.boxText(c.box), c.shown);
    }
    return false;
  });
}

TEST_F(AlarmDialogTest, TwentyFourInTheHourBoxIsStoredAsZeroAlsoAfterEnterInTheBox) {
  // Enter first or not, the last step is a click on Ok with 24 still in the box, so the correction
  // has to happen on the way out.
  for (const bool enterFirst : {false, true}) {
    SCOPED_TRACE(enterFirst);
    TNote& n = noteWith(EveryDay(6, 15));
    std::string shownAtClose;
    alarmCommand(n, [&](Dialog& d) {
      d.type(C::SpinEdit2, "24");
      if (enterFirst) {
        EXPECT_EQ(d.pressEnter(), std::nullopt);  // no default button: the dialog stays open
        EXPECT_EQ(d.boxText(C::SpinEdit2), "24");
      }
      const bool ok = d.clickOk();
      // Read after the click, so this shows that the box itself was corrected and not only the
      // stored hour.
      shownAtClose = d.boxText(C::SpinEdit2);
      return ok;
    });
    EXPECT_EQ(shownAtClose, "0");
    EXPECT_EQ(n.Alarm.Hour, 0);
    EXPECT_EQ(n.Alarm.Minute, 15);
  }
}

TEST_F(AlarmDialogTest, StoreRuleCorrectsTheBoxesItselfAndTwiceChangesNothing) {
  // A box the dialog closed over without it losing the focus still holds what was typed.
  TNote& n = noteWith(EveryDay(6, 15));
  // LoadRule and setBoxText are called directly, without a dialog use or a change of focus. That
  // leaves StoreRule as the one place where the three bad values can be corrected.
  frmAction->LoadRule(n.Alarm);
  dialog().setBoxText(C::SpinEdit2, "");
  dialog().setBoxText(C::SpinEdit3, "75");
  dialog().setBoxText(C::SpinEdit1, "40");
  TAlarmRule once;
  frmAction->StoreRule(once);
  EXPECT_EQ(once.Hour, 0);
  EXPECT_EQ(once.Minute, 0);
  EXPECT_EQ(once.DayOfMonth, 1);
  EXPECT_EQ(dialog().boxText(C::SpinEdit3), "0");
  TAlarmRule twice;
  // The second call reads boxes the first one has already rewritten, so it must arrive at the same
  // rule.
  frmAction->StoreRule(twice);
  EXPECT_EQ(twice, once);
}

TEST_F(AlarmDialogTest, SeventyFiveByTheArrowsThenCancelChangesNothing) {
  TNote& n = noteWith(EveryDay(9, 1));
  // A copy from before the dialog. noteWith leaves its rule out of the plan until the next
  // rebuild, so a rebuild on Cancel would add the 9:01 ring and show as a difference.
  const std::vector<TNTime> plan = form1.Plan.entries();
  alarmCommand(n, [](Dialog& d) {
    // The box opens at minute 1, and 74 steps up make 75.
    d.step(C::SpinEdit3, 74);
    EXPECT_EQ(d.boxText(C::SpinEdit3), "75");  // the arrows know no bounds
    return d.clickCancel();
  });
  EXPECT_EQ(n.Alarm, EveryDay(9, 1));
  EXPECT_EQ(form1.Plan.entries(), plan);
  // Escape, the focus still in the box, is a Cancel too.
  alarmCommand(n, [](Dialog& d) {
    d.type(C::SpinEdit2, "3");
    return d.pressEscape();
  });
  EXPECT_EQ(n.Alarm, EveryDay(9, 1));
}

TEST_F(AlarmDialogTest, EveryYearOnTheThirtiethOfFebruaryIsAcceptedAndNeverRings) {
  TNote& n = noteWith({});
  alarmCommand(n, [](Dialog& d) {
    d.clickKind(3);
    d.type(C::SpinEdit2, "8");
    d.type(C::SpinEdit1, "30");
    // The list counts from zero, so 1 is February.
    d.choose(C::ComboBox2, 1);
    return d.clickOk();
  });
  EXPECT_EQ(n.Alarm.Kind, 3);
  EXPECT_EQ(n.Alarm.Hour, 8);
  EXPECT_EQ(n.Alarm.DayOfMonth, 30);
  EXPECT_EQ(n.Alarm.MonthOfYear, 1);
  // The three days a wrong match would pick: the last day of February in a leap year, the 1st of
  // March, where the 30th of February would roll over to, and a 30th in another month. Midnight
  // leaves the 8:00 ring still ahead on each.
  for (const LocalTime& day :
       {At(2024, 2, 29, 0, 0), At(2024, 3, 1, 0, 0), At(2024, 1, 30, 0, 0)}) {
    platform.systemImpl.clock = day;
    form1.Plan.BuildDayPlan();
    EXPECT_TRUE(form1.Plan.entries().empty());
  }
}

TEST_F(AlarmDialogTest, NoneWithOkKeepsEveryOtherFieldAndLeavesNoPlanEntry) {
  TAlarmRule rule = Specific();  // rings on Mondays in March: today
  TNote& n = noteWith(rule);
  // The entry must exist first, or the empty plan at the end would prove nothing.
  form1.Plan.BuildDayPlan();
  ASSERT_EQ(form1.Plan.entries().size(), 1u);
  alarmCommand(n, [](Dialog& d) {
    d.clickKind(0);
    return d.clickOk();
  });
  // The expected rule is the original with just its kind changed, so a lost time, day or list
  // fails the comparison.
  rule.Kind = 0;
  EXPECT_EQ(n.Alarm, rule);
  // The test does not rebuild the plan after the dialog, so confirming it has to remove the entry.
  EXPECT_TRUE(form1.Plan.entries().empty());
}

TEST_F(AlarmDialogTest, ControlsOfAnotherKindKeepTheirValuesThroughOk) {
  // Specific to Every day: the weekdays and months stay stored, and come back with Specific.
  TNote& n = noteWith(Specific());
  alarmCommand(n, [](Dialog& d) {
    d.clickKind(1);
    return d.clickOk();
  });
  TAlarmRule expected = Specific();
  expected.Kind = 1;
  EXPECT_EQ(n.Alarm, expected);
  alarmCommand(n, [](Dialog& d) {
    d.clickKind(4);
    d.tick(C::Day, 2, true);
    d.tick(C::Month, 2, false);
    return d.clickOk();
  });
  // From weekdays 0 and 4 the tick on 2 makes 0, 2, 4; from months 2 and 11 the cleared 2 leaves
  // 11. The time, day and month are still those of Specific().
  expected.Kind = 4;
  expected.WeekDays = {{0}, {2}, {4}};  // ascending, whatever the order of ticking
  expected.Months = {{11}};
  EXPECT_EQ(n.Alarm, expected);
}

TEST_F(AlarmDialogTest, ADamagedRuleShowsAsNoneTickedNowhereKeptOnCancelDroppedOnOk) {
  // Each field has a value outside its range, and each list mixes bad entries with one good one:
  // weekday 3 and month 6.
  TAlarmRule damaged;
  damaged.Kind = 9;
  damaged.Hour = 99;
  damaged.Minute = -4;
  damaged.DayOfMonth = 0;
  damaged.MonthOfYear = 15;
  damaged.WeekDays = {{7}, {-1}, {3}};
  damaged.Months = {{12}, {6}};
  TNote& specific = noteWith(Specific());
  TNote& n = noteWith(damaged);
  alarmCommand(specific, [](Dialog&) { return false; });  // leaves every control enabled
  alarmCommand(n, [&](Dialog& d) {
    EXPECT_EQ(d.selected(C::RadioGroup1), 0);
    EXPECT_EQ(enabling(), (std::vector<bool>{false, false, false, false, false}));
    // Month 15 has no item among the twelve, so nothing is selected.
    EXPECT_EQ(d.selected(C::ComboBox2), -1);
    // The weekday list has seven items, but asking up to 11 also covers the bad entry 7, one past
    // Sunday.
    for (std::int32_t i = 0; i < 12; ++i) {
      EXPECT_EQ(d.ticked(C::Day, i), i == 3) << i;
      EXPECT_EQ(d.ticked(C::Month, i), i == 6) << i;
    }
    return d.clickCancel();
  });
  EXPECT_EQ(n.Alarm, damaged);

  // Ok without touching a control stores what the controls show, which is how the damage goes:
  // kind 9 becomes 0, hour 99 and minute -4 become 0, day 0 becomes 1, and the lists keep their
  // good entry.
  alarmCommand(n, [](Dialog& d) { return d.clickOk(); });
  TAlarmRule stored;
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
  TNote& n = noteWith({});
  alarmCommand(n, [](Dialog& d) {
    d.clickKind(1);
    d.type(C::SpinEdit2, "9");
    d.type(C::SpinEdit3, "1");
    d.tab();
    return d.clickOk();
  });
  // Nothing here calls BuildDayPlan, so the entry comes from confirming the dialog. The clock
  // stands at 9:00, which leaves 9:01 still to come today.
  ASSERT_EQ(form1.Plan.entries().size(), 1u);
  tickAt(At(2024, 3, 4, 9, 1, 0));
  EXPECT_TRUE(n.Ringing);
}

// One placement of the help page: here is the working folder, installed the program's own folder,
// and opened lists the files the shell should be asked to open.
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
  TNote& n = noteWith({});
  alarmCommand(n, [](Dialog& d) {
    d.clickKind(1);
    d.clickHelp();
    EXPECT_TRUE(d.visible);
    // Typing and confirming after Help shows that the dialog is still in use; hour 5 can reach the
    // note in no other way.
    d.type(C::SpinEdit2, "5");
    return d.clickOk();
  });
  // The whole list is compared, so with both pages present the installed one must not be opened as
  // well, and with neither nothing is opened.
  EXPECT_EQ(platform.shellImpl.openedFiles, c.opened);
  EXPECT_EQ(n.Alarm.Hour, 5);
}

// The name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Pages, AlarmHelpTest,
    ::testing::Values(HelpCase{"Both", true, true, {"help/main1.html"}},
                      HelpCase{"WorkingFolderOnly", true, false, {"help/main1.html"}},
                      HelpCase{"InstalledOnly", false, true, {"/opt/driftleaf/help/main1.html"}},
                      HelpCase{"Neither", false, false, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AlarmDialogTest, CaptionedFromTheTableAtCreation) {
  Dialog& d = dialog();
  EXPECT_EQ(d.caption(AlarmCaption::Title), "Alarm");
  const std::vector<std::pair<AlarmCaption, std::string>> captions = {
      {AlarmCaption::Label1, "Time"},  {AlarmCaption::Label2, "Day"},
      {AlarmCaption::Label3, "Month"}, {AlarmCaption::Label4, "Minutes"},
      {AlarmCaption::Label5, "Hours"}, {AlarmCaption::RadioGroup1, "Regularity"},
      {AlarmCaption::BitBtn1, "Ok"},   {AlarmCaption::BitBtn2, "Cancel"},
      {AlarmCaption::BitBtn3, "Help"},
  };
  for (const auto& [which, text] : captions)
    EXPECT_EQ(d.caption(which), text);
  EXPECT_EQ(
      d.itemCaptions(C::RadioGroup1),
      (std::vector<std::string>{"None", "Every day", "Every month", "Every year", "Specific"}));
  const std::vector<std::string> months = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
  EXPECT_EQ(d.itemCaptions(C::ComboBox2), months);
  EXPECT_EQ(d.itemCaptions(C::Month), months);
  EXPECT_EQ(d.itemCaptions(C::Day),
            (std::vector<std::string>{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                      "Saturday", "Sunday"}));
}

class AlarmDialogLanguageTest : public AlarmDialogTest {
 protected:
  // Empty on purpose: the inherited one would start the program before the test has put the
  // language file and the store in place.
  void SetUp() override {}
};

TEST_F(AlarmDialogLanguageTest, TakesTheStoresLanguageAtStartAndASwitchKeepsItsChoices) {
  // The store names a language; the dialog, made after the controller, shows it from the start.
  files().put("deutsch.lng", "57=Wecker\r\n28=&Gut\r\n31=Januar\r\n43=Montag\r\n50=Keiner\r\n");
  installStore("three-notes");
  std::string index = FixtureFile("three-notes", "list.dat");
  // Both names are 11 bytes long, so the rest of the index keeps its offsets. If the fixture did
  // not name english.lng, find would give npos and replace would throw.
  index.replace(index.find("english.lng"), 11, "deutsch.lng");
  // This has to follow installStore, which would otherwise put the unchanged index back.
  putStoreFile("list.dat", index);
  platform.systemImpl.clock = At(2024, 3, 4, 9, 0);
  start();
  ASSERT_EQ(program.LangFile, "deutsch.lng");
  EXPECT_EQ(dialog().caption(AlarmCaption::Title), "Wecker");
  EXPECT_EQ(dialog().caption(AlarmCaption::BitBtn1), "&Gut");
  EXPECT_EQ(dialog().itemCaptions(C::Day)[0], "Montag");
  // The language file has a line for Monday but none for Tuesday, which therefore keeps its
  // built-in caption.
  EXPECT_EQ(dialog().itemCaptions(C::Day)[1], "Tuesday");

  // A switch from the tray captions the dialog again; its choices and ticks stay.
  TNote& n = noteWith(Specific());
  // Fills the controls without showing the dialog, so the choices checked below are there when the
  // language changes.
  frmAction->LoadRule(n.Alarm);
  files().put("francais.lng", "57=Alarme\r\n31=Janvier\r\n54=Précis\r\n");
  // Both answers are queued before the right click, since that one event opens the menu, picks the
  // language command and asks for the file.
  platform.dialogsImpl.fileAnswers.push_back("francais.lng");
  platform.menusImpl.answers.push_back("Language1");
  platform.trayImpl.events->trayMouse(WM_RBUTTONDOWN);
  EXPECT_EQ(dialog().caption(AlarmCaption::Title), "Alarme");
  EXPECT_EQ(dialog().itemCaptions(C::ComboBox2)[0], "Janvier");
  EXPECT_EQ(dialog().itemCaptions(C::Month)[0], "Janvier");
  EXPECT_EQ(dialog().itemCaptions(C::RadioGroup1)[4], "Précis");
  EXPECT_EQ(dialog().caption(AlarmCaption::BitBtn1), "&Gut");  // not in the file: kept
  // Replacing the item captions must not reset a selection or a tick: Specific, June, Friday and
  // December are still chosen.
  EXPECT_EQ(dialog().selected(C::RadioGroup1), 4);
  EXPECT_EQ(dialog().selected(C::ComboBox2), 5);
  EXPECT_TRUE(dialog().ticked(C::Day, 4));
  EXPECT_TRUE(dialog().ticked(C::Month, 11));
}

}  // namespace
}  // namespace driftleaf::testing
