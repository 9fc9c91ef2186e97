// Start, exit and the end of the session, driven through the controller's handlers.

#include <string>

#include "Fixture.h"
#include "notes/NoteHost.h"
#include "notes/NoteList.h"

namespace driftleaf::testing {
namespace {

class StartStopTest : public ProgramTest {};

TEST_F(StartStopTest, StartWithoutStoreShowsOnlyTheTrayIconAndWritesNothing) {
  platform.ownFiles.put("english.lng", "2=Neue Notiz\r\n");
  start();
  EXPECT_TRUE(platform.trayImpl.shown);
  EXPECT_EQ(platform.trayImpl.iconFile, "construc.ico");
  EXPECT_TRUE(program.NoteList.empty());
  EXPECT_TRUE(platform.windows.empty());
  EXPECT_TRUE(program.NotesLoaded);
  EXPECT_EQ(program.Lang[CaptionRow::AddNote],
            "Add New Note");  // no store: the language file is not read
  EXPECT_EQ(program.UserFolder, "alice");
  EXPECT_FALSE(files().exists("Data"));
  EXPECT_EQ(files().writes(), 0);
  EXPECT_TRUE(controller.tickTimer().enabled());
  EXPECT_FALSE(program.Closing);
  EXPECT_EQ(platform.appEvents, &controller);
}

TEST_F(StartStopTest, ExitDropsDeletedNotesWritesTheStoreAndEnds) {
  installStore("three-notes");
  start();
  Note& deleted = note(0);
  deleted.Deleted = true;
  deleted.window().hide();
  program.UndoList = {&deleted};
  controller.exitProgram();
  EXPECT_TRUE(platform.quitRequested);
  EXPECT_FALSE(controller.tickTimer().enabled());
  EXPECT_TRUE(deleted.CanClose);
  EXPECT_EQ(program.NoteList.size(), 2u);
  // Renumbered from 0; the old 2.dat is now past the end and stays on disk.
  EXPECT_EQ(storeFile("0.dat"), FixtureFile("three-notes", "1.dat"));
  EXPECT_EQ(storeFile("1.dat"), FixtureFile("three-notes", "2.dat"));
  EXPECT_EQ(storeFile("2.dat"), FixtureFile("three-notes", "2.dat"));
  EXPECT_TRUE(storeFile("list.dat").starts_with("2.0\r\nenglish.lng\r\n2\r\n"));

  controller.release();
  EXPECT_FALSE(platform.trayImpl.shown);
  EXPECT_TRUE(program.NoteList.empty());
}

// A failed Exit leaves the program as it was: the deleted note still listed and undoable, the
// tick running, nothing closing; the next save writes every note.
TEST_F(StartStopTest, AFailedSaveAtExitLeavesTheProgramAsItWasAndExitCanBeRetried) {
  installStore("three-notes");
  start();
  Note& deleted = note(0);
  deleted.Deleted = true;
  deleted.window().hide();
  program.UndoList = {&deleted};
  note(1).textControl().setText("changed");
  const auto before = storeSnapshot();
  files().failOn(fake::FakeFileSystem::Op::Write);
  EXPECT_THROW(controller.exitProgram(), UserError);
  EXPECT_FALSE(platform.quitRequested);
  EXPECT_FALSE(program.Closing);
  EXPECT_TRUE(controller.tickTimer().enabled());
  EXPECT_EQ(program.NoteList.size(), 3u);
  EXPECT_FALSE(deleted.CanClose);
  EXPECT_EQ(storeSnapshot(), before);

  controller.undoDelete();
  EXPECT_EQ(&note(0), &deleted);
  EXPECT_TRUE(deleted.window().visible());
  controller.saveNotes(IndexFileName);
  EXPECT_TRUE(storeFile("list.dat").starts_with("2.0\r\nenglish.lng\r\n3\r\n"));
  EXPECT_EQ(storeFile("0.dat"), FixtureFile("three-notes", "0.dat"));
  EXPECT_EQ(storeFile("1.dat"), "changed");

  controller.exitProgram();
  EXPECT_TRUE(platform.quitRequested);
}

// Passes the notes' requests on to the controller and counts the saves.
class CountingHost final : public NoteHost {
 public:
  explicit CountingHost(NoteHost& host) : host_(host) {}
  void saveNotes(const std::string& indexName) override {
    ++saves;
    host_.saveNotes(indexName);
  }
  bool tickRunning() const override { return host_.tickRunning(); }
  int saves = 0;

 private:
  NoteHost& host_;
};

TEST_F(StartStopTest, SessionEndWritesTheStoreOnceAndLetsEveryWindowClose) {
  installStore("three-notes");
  start();
  CountingHost host(controller);
  program.host = &host;
  note(1).textControl().setText("edited before logout");
  const int writesBefore = files().writes();
  EXPECT_TRUE(platform.appEvents->sessionEnding());
  EXPECT_TRUE(program.Closing);
  for (Note* n : program.NoteList)
    EXPECT_TRUE(n->CanClose);
  EXPECT_TRUE(controller.tickTimer().enabled());  // not stopped on this path
  EXPECT_EQ(storeFile("1.dat"), "edited before logout");
  // The controller's answer saved: the journal, the one changed text file and the index (the
  // note refit to its text). The three notes' answers found the store written and saved nothing.
  EXPECT_EQ(host.saves, 1);
  EXPECT_EQ(files().writes() - writesBefore, 3);
  EXPECT_TRUE(platform.dialogsImpl.messages.empty());

  // Another program refused that end of the session, and the program went on: the next end of
  // the session writes what changed since.
  note(2).textControl().setText("edited after the refused logout");
  EXPECT_TRUE(platform.appEvents->sessionEnding());
  EXPECT_EQ(host.saves, 2);
  EXPECT_EQ(storeFile("2.dat"), "edited after the refused logout");
  program.host = &controller;
}

TEST_F(StartStopTest, AFailedSaveAtSessionEndIsReportedAndRefusesTheEnd) {
  installStore("three-notes");
  start();
  note(0).textControl().setText("unsaved");
  files().failOn(fake::FakeFileSystem::Op::SyncDirectory);
  EXPECT_FALSE(platform.appEvents->sessionEnding());
  ASSERT_EQ(platform.dialogsImpl.messages.size(), 1u);
  EXPECT_EQ(platform.dialogsImpl.messages[0].first, "Driftleaf");
  EXPECT_NE(platform.dialogsImpl.messages[0].second.find("could not save"), std::string::npos);
  EXPECT_EQ(storeFile("0.dat"), FixtureFile("three-notes", "0.dat"));
  // A later session end (or Exit) tries again.
  EXPECT_TRUE(platform.appEvents->sessionEnding());
  EXPECT_EQ(storeFile("0.dat"), "unsaved");
}

// A link where the next text file goes refuses every save while it is there: each end of the
// session says why and that the program keeps running with the notes, changes no file and is
// refused; once the link is gone the next one saves and ends.
TEST_F(StartStopTest, ASessionEndWhoseSaveIsRefusedKeepsTheProgramAndTheOldFiles) {
  installStore("three-notes");
  start();
  AddNewNote(program).textControl().setText("a fourth note");
  files().putOther(std::string(StoreFolder) + "/3.dat");
  const auto before = storeSnapshot();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_FALSE(platform.appEvents->sessionEnding());
    ASSERT_EQ(platform.dialogsImpl.messages.size(), static_cast<std::size_t>(round));
    const std::string& text = platform.dialogsImpl.messages.back().second;
    EXPECT_NE(text.find("Data/alice/3.dat: it is a symbolic link"), std::string::npos) << text;
    EXPECT_NE(text.find("keeps running with every note"), std::string::npos) << text;
    EXPECT_EQ(storeSnapshot(), before);
    EXPECT_EQ(program.NoteList.size(), 4u);
  }
  files().vanish(std::string(StoreFolder) + "/3.dat");
  EXPECT_TRUE(platform.appEvents->sessionEnding());
  EXPECT_EQ(storeFile("0.dat"), "a fourth note");
}

TEST_F(StartStopTest, CloseRequestsChangeNothingAndWriteNothing) {
  installStore("three-notes");
  start();
  const int writes = files().writes();
  EXPECT_FALSE(platform.window(0).events().mayClose());
  EXPECT_FALSE(controller.mayClose());
  EXPECT_TRUE(platform.window(0).visible());
  EXPECT_EQ(files().writes(), writes);
}

TEST_F(StartStopTest, LosingActivationClearsEverySelection) {
  installStore("three-notes");
  start();
  program.selection.select(note(0));
  program.selection.select(note(2));
  const int repaints = platform.window(1).repaints();
  platform.appEvents->applicationDeactivated();
  for (Note* n : program.NoteList)
    EXPECT_FALSE(n->selected());
  EXPECT_EQ(program.selection.count(), 0);
  EXPECT_EQ(platform.window(1).repaints(), repaints + 1);
}

TEST_F(StartStopTest, LosingTheDisplayWritesTheStoreWithoutAnyDialog) {
  installStore("three-notes");
  start();
  note(2).textControl().setText("last words");
  platform.appEvents->displayLost();
  EXPECT_EQ(storeFile("2.dat"), "last words");
  EXPECT_TRUE(platform.dialogsImpl.messages.empty());
}

}  // namespace
}  // namespace driftleaf::testing
