// Reading and writing the store: byte-exact forms, the reading rules, failures and purging.

#include "Fixture.h"
#include "notes/NoteList.h"

namespace driftleaf::testing {
namespace {

using Op = fake::FakeFileSystem::Op;

class NoteStoreTest : public ProgramTest {
 protected:
  void save() { controller.saveNotes(IndexFileName); }
};

TEST_F(NoteStoreTest, StoredNotesAppearWithEverythingTheirRecordsHold) {
  installStore("three-notes");
  start();
  ASSERT_EQ(program.NoteList.size(), 3u);
  Note& a = note(0);
  EXPECT_EQ(a.textControl().font(), (FontSpec{"Arial", -13, 0, 1, StyleBold}));
  EXPECT_EQ(a.textControl().text(), "Buy milk");
  EXPECT_EQ(
      (std::array{a.window().left(), a.window().top(), a.window().width(), a.window().height()}),
      (std::array{100, 120, 150, 19}));
  EXPECT_EQ(a.window().colour(), 0x80FFFFu);
  EXPECT_EQ(a.ZOrderAfter, HWND_TOPMOST);
  EXPECT_TRUE(a.OnTopChecked && a.EditMenuOnTopChecked);
  EXPECT_EQ(a.Alarm.Kind, 4);
  EXPECT_EQ(a.Alarm.WeekDays, (std::vector<Tint>{{0}, {4}}));
  Note& b = note(1);
  EXPECT_EQ((Point{b.window().left(), b.window().top()}), (Point{-40, 700}));
  EXPECT_EQ(b.textControl().text(), "Call Anna\r\nabout the trip\r\n");
  EXPECT_EQ(b.ZOrderAfter, HWND_BOTTOM);
  EXPECT_FALSE(b.OnTopChecked);
  Note& c = note(2);
  EXPECT_EQ(c.textControl().font(), (FontSpec{"Courier New", 16, 255, 204, 6}));
  EXPECT_EQ(c.window().colour(), 0x80000005u);  // a system colour, kept as it is
  EXPECT_EQ(c.Alarm.Months, (std::vector<Tint>{{5}, {11}}));
  EXPECT_EQ(c.textControl().text(), "Ünïcödé €");
  // Ids in load order, every note shown, and each in its band.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(note(i).NoteId, i + 1);
    EXPECT_TRUE(note(i).window().visible());
    EXPECT_EQ(platform.desktopImpl.topmost(&note(i).window()), i == 0);
  }
  EXPECT_EQ(program.NextNoteId, 3);
  EXPECT_TRUE(platform.dialogsImpl.messages.empty());
}

TEST_F(NoteStoreTest, TheStoreIsWrittenByteForByteAsItWasRead) {
  installStore("three-notes");
  start();
  program.UserFolder = "bob";  // a fresh folder: every file is written
  save();
  for (const auto& [file, bytes] : FixtureStore("three-notes")) {
    EXPECT_EQ(files().contents("Data/bob/" + file), bytes) << file;
  }
  controller.release();  // the journal of the last save goes with the program
  EXPECT_EQ(files().contents("Data/bob/.journal/log"), "");
}

TEST_F(NoteStoreTest, HandEditedValuesReadByTheRulesAndAreWrittenBackCanonically) {
  installStore("hand-edited");
  start();
  ASSERT_EQ(program.NoteList.size(), 1u);
  Note& n = note(0);
  EXPECT_EQ(program.SnapToGrid, true);
  EXPECT_EQ((Point{n.window().left(), n.window().top()}), (Point{10, 20}));
  EXPECT_EQ(n.ZOrderAfter, HWND_TOPMOST);  // -1
  EXPECT_TRUE(n.OnTopChecked && n.EditMenuOnTopChecked);
  // Lone LF and CR become CR LF; a byte that is not UTF-8 is read as Windows-1252.
  EXPECT_EQ(n.textControl().text(), "caf\xC3\xA9\r\nline two\r\nline three");
  EXPECT_TRUE(platform.dialogsImpl.messages.empty());
  save();
  const std::string index = storeFile("list.dat");
  EXPECT_TRUE(index.starts_with("2.0\r\nenglish.lng\r\n1\r\n15780518\r\n1\r\n"));
  EXPECT_NE(index.find("\r\n15780518\r\n4294967295\r\n0\r\n"), std::string::npos);
  EXPECT_EQ(storeFile("0.dat"), "caf\xC3\xA9\r\nline two\r\nline three");
}

TEST_F(NoteStoreTest, TheLanguageFileNamedInTheStoreIsReadBeforeTheNotes) {
  installStore("three-notes");
  files().put("english.lng", "18=Fehler\r\n2=Neue Notiz\r\n");
  start();
  EXPECT_EQ(program.LangFile, "english.lng");
  EXPECT_EQ(program.Lang[2], "Neue Notiz");
  EXPECT_EQ(program.Lang[3], "Background Color for New Notes...");
}

// A damaged store: the error box, the notes read so far, and the whole store kept aside.
TEST_F(NoteStoreTest, AReadFailureShowsTheErrorBoxKeepsCompleteNotesAndCopiesTheStoreAside) {
  for (const char* store : {"bad-number", "missing-text"}) {
    SCOPED_TRACE(store);
    fake::FakePlatform p;
    Program prog(p);
    TrayController ownController(prog);
    const auto original = FixtureStore(store);
    for (const auto& [file, bytes] : original)
      p.ownFiles.put("Data/alice/" + file, bytes);
    ownController.start();
    ASSERT_EQ(p.dialogsImpl.messages.size(), 1u);
    EXPECT_EQ(p.dialogsImpl.messages[0],
              std::make_pair(std::string("Error"), std::string("Error read file: list.dat")));
    ASSERT_EQ(prog.NoteList.size(), 1u);  // note 0 only; note 1 was being read
    EXPECT_EQ(prog.NextNoteId, 1);
    EXPECT_EQ(p.windows.size(), 1u);  // the unfinished note's window is gone
    EXPECT_TRUE(prog.NotesLoaded);
    for (const auto& [file, bytes] : original) {
      EXPECT_EQ(p.ownFiles.contents("Data/alice/damaged-20261222-163005/" + file), bytes);
    }
    // A save may now replace the store; the copy stays.
    prog.Closing = true;
    ownController.saveNotes(IndexFileName);
    EXPECT_TRUE(p.ownFiles.contents("Data/alice/damaged-20261222-163005/list.dat"));
  }
}

// The values missing at the end read as 0 and as empty texts; the store is kept aside and the
// user is told, as for any store that could not be read whole.
TEST_F(NoteStoreTest, AnIndexThatEndsEarlyIsNoFailureButIsKeptAsideAndReported) {
  installStore("truncated");
  start();
  EXPECT_EQ(
      platform.dialogsImpl.messages,
      (std::vector<std::pair<std::string, std::string>>{{"Error", "Error read file: list.dat"}}));
  ASSERT_EQ(program.NoteList.size(), 2u);
  EXPECT_EQ(note(1).window().left(), 10);
  EXPECT_EQ(note(1).window().width(), 30);  // the missing values read as 0
  EXPECT_EQ(storeFile("damaged-20261222-163005/list.dat"), FixtureFile("truncated", "list.dat"));
}

// The box's text is row 17 and the file name. A language file's row loses its trailing blank
// as every row does, so the text puts one blank between them unless the row ends with one.
TEST(NoteStoreErrorBoxTest, TheTextPutsABlankBetweenTheRowAndTheFileName) {
  const struct {
    const char* language;  // the file's bytes; none: the built-in texts
    const char* text;
  } cases[] = {
      {nullptr, "Error read file: list.dat"},
      {"17=Error read file: \r\n", "Error read file: list.dat"},
      {"17=Fehler beim Lesen der Datei: \r\n", "Fehler beim Lesen der Datei: list.dat"},
      {"17=Erreur de lecture du fichier : \r\n", "Erreur de lecture du fichier : list.dat"},
      {"17=Unreadable\t\r\n", "Unreadable list.dat"},
      {"17=\r\n", "list.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language != nullptr ? c.language : "built-in");
    fake::FakePlatform p;
    Program prog(p);
    TrayController ownController(prog);
    for (const auto& [file, bytes] : FixtureStore("truncated"))
      p.ownFiles.put("Data/alice/" + file, bytes);
    if (c.language != nullptr)
      p.ownFiles.put("english.lng", c.language);
    ownController.start();
    ASSERT_EQ(p.dialogsImpl.messages.size(), 1u);
    EXPECT_EQ(p.dialogsImpl.messages[0].second, c.text);
  }
}

TEST_F(NoteStoreTest, PurgingHappensOnlyWhileClosing) {
  installStore("three-notes");
  start();
  note(1).Deleted = true;
  save();  // leaving edit mode: the hidden note is written like the others
  EXPECT_EQ(program.NoteList.size(), 3u);
  EXPECT_EQ(storeFile("1.dat"), FixtureFile("three-notes", "1.dat"));
  program.Closing = true;
  save();
  EXPECT_EQ(program.NoteList.size(), 2u);
  EXPECT_EQ(storeFile("1.dat"), FixtureFile("three-notes", "2.dat"));
}

TEST_F(NoteStoreTest, AStoreWithoutNotesIsTheTenHeaderLines) {
  start();
  save();
  EXPECT_EQ(storeFile("list.dat"),
            "2.0\r\nenglish.lng\r\n0\r\n15780518\r\n0\r\nTimes New Roman\r\n1\r\n11\r\n"
            "16711680\r\n0\r\n");
  EXPECT_EQ(storeSnapshot().size(), 2u);  // and the journal of the save
}

TEST_F(NoteStoreTest, ASaveRewritesOnlyWhatChanged) {
  installStore("three-notes");
  start();
  save();
  EXPECT_EQ(files().writes(), 0);             // nothing differs from the disk
  note(2).textControl().setText("new text");  // the note refits to its new text
  save();
  EXPECT_EQ(files().writes(), 3);  // the journal, the text file and the index
  EXPECT_EQ(storeFile("2.dat"), "new text");
  EXPECT_EQ(storeFile("0.dat"), FixtureFile("three-notes", "0.dat"));
  note(2).window().setLeft(0);
  save();
  EXPECT_EQ(files().writes(), 5);  // a move changes only the index
}

TEST_F(NoteStoreTest, AReadOnlyStoreIsReportedAndTheNotesStayInMemory) {
  installStore("three-notes");
  start();
  note(0).textControl().setText("cannot be written");
  files().makeReadOnly(StoreFolder);
  const auto before = storeSnapshot();
  try {
    save();
    FAIL() << "the save reported success";
  } catch (const UserError& e) {
    EXPECT_NE(std::string(e.what()).find("Read-only"), std::string::npos) << e.what();
  }
  EXPECT_EQ(storeSnapshot(), before);
  EXPECT_EQ(note(0).textControl().text(), "cannot be written");
}

TEST_F(NoteStoreTest, LineBreaksInATextValueCannotShiftTheIndex) {
  start();
  AddNewNote(program);
  program.LangFile = "odd\nname.lng";
  note(0).textControl().setFont({"Bad\r\nFont", -15, 0, 1, 0});
  save();
  const std::string index = storeFile("list.dat");
  EXPECT_TRUE(index.starts_with("2.0\r\noddname.lng\r\n1\r\n"));
  EXPECT_NE(index.find("\r\nBadFont\r\n-15\r\n"), std::string::npos);
}

}  // namespace
}  // namespace driftleaf::testing
