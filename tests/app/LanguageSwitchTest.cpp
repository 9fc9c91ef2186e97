// Switching the language from the tray: every window that shows a row of the caption table is
// captioned again at once — the tray menu, the alarm dialog, the about box and every note, the
// deleted ones too — and only with the rows the file names; the failures of a missing and of an
// unreadable file; the choice is saved by nothing but the next save and shows from the first
// window of the next start.

#include <map>
#include <memory>
#include <string>

#include "TrayFixture.h"
#include "alarms/AlarmDialogController.h"
#include "languages/LanguageFile.h"
#include "notes/NoteList.h"

namespace driftleaf::testing {
namespace {

using C = AlarmControl;

// A language file of the given rows, in order.
std::string Rows(const std::map<int, std::string>& rows) {
  std::string file;
  for (const auto& [n, text] : rows)
    file += std::to_string(n) + "=" + text + "\r\n";
  return file;
}

// Every caption the program's windows show, keyed by window and control.
using Shown = std::map<std::string, std::string>;

void AddMenu(Shown& shown, const std::string& window, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    if (!item.separator)
      shown[window + "/" + item.name] = item.caption;
    AddMenu(shown, window, item.items);
  }
}

// The keys whose captions differ between two views of the program.
std::map<std::string, std::string> Changed(const Shown& before, const Shown& after) {
  std::map<std::string, std::string> changed;
  for (const auto& [key, text] : after) {
    if (before.at(key) != text)
      changed[key] = text;
  }
  return changed;
}

class LanguageSwitchTest : public TrayTest {
 protected:
  // Started as the application starts: the controller, the alarm dialog, the about box; then a
  // note on the desktop and one deleted, so that the undo list holds it.
  void SetUp() override {
    start();
    makeDialogs();
    AddNewNote(program);
    AddNewNote(program).deleteNote();
  }

  void makeDialogs() {
    alarmDialog = std::make_unique<AlarmDialogController>(program);
    controller.alarmDialog = alarmDialog.get();
    about = std::make_unique<AboutBoxController>(platform.dialogsImpl, program.Lang);
    controller.aboutBox = about.get();
  }

  void switchTo(const std::string& file) {
    dialogs().fileAnswers.push_back(file);
    choose("language");
  }

  fake::FakeAlarmDialog& dialog() { return *platform.dialogsImpl.alarmDialog; }

  Shown shown() {
    Shown s;
    AddMenu(s, "tray", controller.TrayMenu);
    s["about"] = about->window().title();
    for (AlarmCaption which :
         {AlarmCaption::Title, AlarmCaption::TimeLabel, AlarmCaption::DayLabel,
          AlarmCaption::MonthLabel, AlarmCaption::MinutesLabel, AlarmCaption::HoursLabel,
          AlarmCaption::KindFrame, AlarmCaption::OkButton, AlarmCaption::CancelButton,
          AlarmCaption::HelpButton})
      s["alarm/caption" + std::to_string(static_cast<int>(which))] = dialog().caption(which);
    for (C list : {AlarmControl::Kind, AlarmControl::MonthOfYear, AlarmControl::Months,
                   AlarmControl::Weekdays}) {
      const std::vector<std::string> items = dialog().itemCaptions(list);
      for (std::size_t i = 0; i < items.size(); ++i)
        s["alarm/list" + std::to_string(static_cast<int>(list)) + "." + std::to_string(i)] =
            items[i];
    }
    for (std::size_t i = 0; i < program.Notes.size(); ++i) {
      const Note& n = *program.Notes[i];
      const std::string name = "note" + std::to_string(i);
      AddMenu(s, name + ".1", n.NoteMenu);
      AddMenu(s, name + ".2", n.EditMenu);
      AddMenu(s, name + ".3", n.SelectionMenu);
    }
    return s;
  }

  // Writes a caption over every window's own, as a window that was not captioned again keeps.
  void staleEveryWindow() {
    FindMenuItem(controller.TrayMenu, "exit")->caption = "stale";
    about->window().setTitle("stale");
    dialog().setCaption(AlarmCaption::Title, "stale");
    for (const auto& n : program.Notes)
      FindMenuItem(n->NoteMenu, "deleteNote")->caption = "stale";
  }
  int staleCaptions() {
    int count = 0;
    for (const auto& [key, text] : shown())
      count += text == "stale" ? 1 : 0;
    return count;
  }

  std::unique_ptr<AlarmDialogController> alarmDialog;
};

const std::map<int, std::string> German = {
    {2, "Neue Notiz"}, {5, "Über..."},     {7, "Beenden"},      {15, "Löschen"}, {28, "OK"},
    {31, "Januar"},    {43, "Montag"},     {50, "Keine"},       {57, "Wecker"},  {58, "Immer oben"},
    {59, "Am Raster"}, {65, "Rückgängig"}, {66, "Adressen:.."},
};

// After a German switch, a file that sets only rows 2 and 59 changes exactly the tray's and
// every note's Add item and the tray's Snap to Grid; everything else keeps the German text.
TEST_F(LanguageSwitchTest, AFileOfRowsTwoAndFiftyNineChangesExactlyTheirCaptions) {
  files().put("/langs/deutsch.lng", Rows(German));
  files().put("/langs/two.lng", "2=Nouvelle note\r\n59=Aligner\r\n");
  switchTo("/langs/deutsch.lng");
  const Shown german = shown();
  EXPECT_EQ(german.at("tray/addNote"), "Neue Notiz");
  EXPECT_EQ(german.at("about"), "Über...");
  EXPECT_EQ(german.at("alarm/list" + std::to_string(static_cast<int>(AlarmControl::Months)) + ".0"),
            "Januar");
  EXPECT_EQ(german.at("note1.1/deleteNote"), "Löschen");  // the deleted note too

  switchTo("/langs/two.lng");
  EXPECT_EQ(Changed(german, shown()), (std::map<std::string, std::string>{
                                          {"note0.1/addNote", "Nouvelle note"},
                                          {"note1.1/addNote", "Nouvelle note"},
                                          {"tray/addNote", "Nouvelle note"},
                                          {"tray/snapToGrid", "Aligner"},
                                      }));
  EXPECT_EQ(program.LangFile, "/langs/two.lng");
  EXPECT_EQ(files().writes(), 0);  // a switch saves nothing

  // The deleted note comes back with the texts of now; a new note is made with them.
  choose("undo");
  EXPECT_EQ(FindMenuItem(program.Notes[1]->NoteMenu, "addNote")->caption, "Nouvelle note");
  EXPECT_EQ(FindMenuItem(program.Notes[1]->SelectionMenu, "deleteSelection")->caption, "Löschen");
  Note& later = AddNewNote(program);
  EXPECT_EQ(FindMenuItem(later.NoteMenu, "addNote")->caption, "Nouvelle note");
  EXPECT_EQ(FindMenuItem(later.EditMenu, "deleteText")->caption, "Löschen");
}

// There is no way back to the built-in texts but a file that holds them: a missing file
// changes no row, and a file with fewer rows leaves the rows it lacks as they are.
TEST_F(LanguageSwitchTest, OnlyAFileWithTheRowsBringsTheBuiltInTextsBack) {
  files().put("deutsch.lng", Rows(German));
  files().put("short.lng", "2=Add New Note\r\n5=About...\r\n");
  switchTo("deutsch.lng");
  switchTo("short.lng");
  EXPECT_EQ(program.Lang[2], "Add New Note");
  EXPECT_EQ(program.Lang[5], "About...");
  EXPECT_EQ(about->window().title(), "About...");  // the about box is row 5, dots included
  EXPECT_EQ(program.Lang[7], "Beenden");           // not in the shorter file
  EXPECT_EQ(dialog().caption(AlarmCaption::Title), "Wecker");
}

// A file that is not there changes no text but becomes the language file, and every window is
// captioned again with the texts it had.
TEST_F(LanguageSwitchTest, AMissingFileIsNamedAndEveryWindowIsCaptionedAgainUnchanged) {
  files().put("deutsch.lng", Rows(German));
  switchTo("deutsch.lng");
  const Shown german = shown();
  staleEveryWindow();
  ASSERT_EQ(staleCaptions(), 5);
  switchTo("/nowhere/klingon.lng");
  EXPECT_EQ(program.LangFile, "/nowhere/klingon.lng");
  EXPECT_EQ(shown(), german);
}

// A file that cannot be read ends the switch at its first step: the error reaches the tray
// command, LangFile keeps its name, no row and no window changes, and the menu still opens.
// The same for a file far larger than any language file: it is refused with the reason before
// any row changes.
TEST_F(LanguageSwitchTest, AnUnreadableFileFailsTheSwitchAndCaptionsNothing) {
  for (const bool tooLarge : {false, true}) {
    SCOPED_TRACE(tooLarge ? "too large" : "a read error");
    files().put("deutsch.lng", Rows(German));
    switchTo("deutsch.lng");
    const LangTable before = program.Lang;
    staleEveryWindow();
    const std::string rows = "2=Kaputt\r\n7=Ende\r\n";
    if (tooLarge) {
      files().put("broken.lng", rows + std::string(MaxLanguageFileSize, '\n'));
    } else {
      files().put("broken.lng", rows);
      files().failOn(fake::FakeFileSystem::Op::Read, "broken.lng");
    }
    dialogs().fileAnswers.push_back("broken.lng");
    try {
      choose("language");
      ADD_FAILURE() << "switched";
    } catch (const FileError& e) {
      if (tooLarge) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot read broken.lng: a language file holds a few kilobytes, this one more "
                  "than 1 MB");
      }
    }
    EXPECT_FALSE(controller.DialogOpen);
    EXPECT_EQ(program.LangFile, "deutsch.lng");
    for (int n = 1; n <= LangTable::Rows; ++n)
      EXPECT_EQ(program.Lang[n], before[n]) << "row " << n;
    EXPECT_EQ(staleCaptions(), 5);
    files().put("broken.lng", rows);
    switchTo("broken.lng");  // readable now
    EXPECT_EQ(FindMenuItem(controller.TrayMenu, "exit")->caption, "Ende");
  }
}

// The next start reads the language the store names before any window is made, so the tray
// menu, the alarm dialog, the about box and every stored note show it from the first.
TEST_F(LanguageSwitchTest, AfterExitTheNextStartShowsTheLanguageFromTheFirstWindowOn) {
  files().put("deutsch.lng", Rows(German));
  switchTo("deutsch.lng");
  const Shown german = shown();
  choose("exit");
  EXPECT_TRUE(storeFile("list.dat").starts_with("2.0\r\ndeutsch.lng\r\n"));
  controller.release();

  Program again(platform);
  TrayController restarted(again);
  restarted.start();
  AlarmDialogController action(again);
  AboutBoxController box(platform.dialogsImpl, again.Lang);
  ASSERT_EQ(again.Notes.size(), 1u);  // the deleted note was dropped at exit
  EXPECT_EQ(box.window().title(), "Über...");
  Shown now;
  AddMenu(now, "tray", restarted.TrayMenu);
  AddMenu(now, "note0.1", again.Notes[0]->NoteMenu);
  AddMenu(now, "note0.2", again.Notes[0]->EditMenu);
  AddMenu(now, "note0.3", again.Notes[0]->SelectionMenu);
  for (const auto& [key, text] : now)
    EXPECT_EQ(text, german.at(key)) << key;
  EXPECT_EQ(dialog().caption(AlarmCaption::Title), "Wecker");
  EXPECT_EQ(dialog().itemCaptions(AlarmControl::Weekdays)[0], "Montag");
  restarted.release();
}

}  // namespace
}  // namespace driftleaf::testing
