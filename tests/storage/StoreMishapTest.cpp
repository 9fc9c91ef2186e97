// What goes wrong around the store while the program runs or starts: files that vanish, a save
// that comes while the start-up box is open, a language file that cannot be read, an index
// whose count is wrong, a note that is being edited when the session ends.

#include <string>
#include <utility>
#include <vector>

#include "Fixture.h"
#include "languages/LanguageFile.h"
#include "notes/NoteList.h"

namespace driftleaf::testing {
namespace {

using Messages = std::vector<std::pair<std::string, std::string>>;

constexpr const char* DamagedCopy = "damaged-20261222-163005/";

class StoreMishapTest : public ProgramTest {
 protected:
  void save() { controller.saveNotes(IndexFileName); }
  // The three-note store with its count (line 3 of the index) replaced.
  void installWithCount(const std::string& count) {
    installStore("three-notes");
    std::string index = FixtureFile("three-notes", "list.dat");
    const std::size_t line3 = index.find("\r\n", index.find("\r\n") + 2) + 2;
    index.replace(line3, index.find("\r\n", line3) - line3, count);
    putStoreFile("list.dat", index);
  }
};

// A save writes every file that is no longer the one it last read or wrote, and makes the
// folders again: nothing it skips is missing on disk.
TEST_F(StoreMishapTest, FilesThatVanishedAreWrittenAgain) {
  installStore("three-notes");
  start();
  const auto whole = storeSnapshot();
  struct Case {
    const char* what;
    std::string path;
  };
  const Case cases[] = {
      {"one text file", "Data/alice/1.dat"},
      {"the index", "Data/alice/list.dat"},
      {"the user's folder", "Data/alice"},
      {"the whole Data folder", "Data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files().vanish(c.path);
    save();
    auto now = storeSnapshot();
    std::erase_if(now,
                  [](const auto& f) { return f.first.find("/.journal/") != std::string::npos; });
    auto expected = whole;
    std::erase_if(expected,
                  [](const auto& f) { return f.first.find("/.journal/") != std::string::npos; });
    EXPECT_EQ(now, expected);
  }
  // A file replaced by another program with the same bytes is left alone: it is whole.
  const int writes = files().writes();
  files().put("Data/alice/2.dat", FixtureFile("three-notes", "2.dat"));
  save();
  EXPECT_EQ(storeFile("2.dat"), FixtureFile("three-notes", "2.dat"));
  EXPECT_GT(files().writes(), writes);  // written again: it is not the file the store wrote
}

// The end of the session while the start's error box is open saves the store: the damaged
// store is copied aside before that save, and the box is shown only after the copy.
TEST_F(StoreMishapTest, ASaveDuringTheStartUpBoxComesAfterTheCopyAside) {
  installStore("bad-number");
  const auto original = FixtureStore("bad-number");
  bool savedDuringBox = false;
  platform.dialogsImpl.whileOpen = [&] {
    if (savedDuringBox)
      return;
    savedDuringBox = true;
    for (const auto& [file, bytes] : original)
      EXPECT_EQ(storeFile(DamagedCopy + file), bytes) << file;
    EXPECT_TRUE(controller.sessionEnding());
  };
  start();
  ASSERT_TRUE(savedDuringBox);
  for (const auto& [file, bytes] : original)
    EXPECT_EQ(storeFile(DamagedCopy + file), bytes) << file;
  EXPECT_NE(storeFile("list.dat"), original.at("list.dat"));  // the save did write
}

// The same while a box shown before the store is read is open (a journal that cannot be
// finished): the store is copied aside before that save too.
TEST_F(StoreMishapTest, ASaveWhileTheStoreIsBeingReadCopiesItAsideFirst) {
  installStore("three-notes");
  putStoreFile(".journal/log", "not a journal");
  files().failOn(fake::FakeFileSystem::Op::Write, ".journal/log");
  platform.dialogsImpl.whileOpen = [&] {
    platform.dialogsImpl.whileOpen = nullptr;
    EXPECT_TRUE(controller.sessionEnding());
  };
  start();
  for (const auto& [file, bytes] : FixtureStore("three-notes"))
    EXPECT_EQ(storeFile(DamagedCopy + file), bytes) << file;
}

// A language file that cannot be read (a folder of that name, a read error, a file far larger
// than any language file) is reported with the reason after the notes are read; the captions
// stay as they were and every note is shown and saved.
TEST_F(StoreMishapTest, AnUnreadableLanguageFileIsReportedAndTheNotesAreRead) {
  enum class Case { Folder, ReadError, TooLarge };
  for (const Case c : {Case::Folder, Case::ReadError, Case::TooLarge}) {
    SCOPED_TRACE(static_cast<int>(c));
    fake::FakePlatform p;
    Program prog(p);
    TrayController ownController(prog);
    for (const auto& [file, bytes] : FixtureStore("three-notes"))
      p.ownFiles.put(std::string(StoreFolder) + "/" + file, bytes);
    if (c == Case::Folder) {
      p.ownFiles.put("english.lng/inside", "");
    } else if (c == Case::ReadError) {
      p.ownFiles.put("english.lng", "2=Neue Notiz\r\n");
      p.ownFiles.failOn(fake::FakeFileSystem::Op::Read, "english.lng");
    } else {
      p.ownFiles.put("english.lng", "2=Neue Notiz\r\n" + std::string(MaxLanguageFileSize, ' '));
    }
    ownController.start();
    EXPECT_EQ(prog.NoteList.size(), 3u);
    ASSERT_EQ(p.dialogsImpl.messages.size(), 1u);
    EXPECT_EQ(p.dialogsImpl.messages[0].first, "Error");
    const std::string& text = p.dialogsImpl.messages[0].second;
    EXPECT_TRUE(text.starts_with("Error read file: english.lng\n") && text.size() > 29) << text;
    if (c == Case::TooLarge) {
      EXPECT_TRUE(text.ends_with("more than 1 MB")) << text;
    }
    EXPECT_EQ(prog.Lang[CaptionRow::AddNote], "Add New Note");
    EXPECT_FALSE(p.ownFiles.exists(std::string(StoreFolder) + "/" + DamagedCopy + "list.dat"));
    ownController.saveNotes(IndexFileName);
    EXPECT_TRUE(
        p.ownFiles.contents("Data/alice/list.dat")->starts_with("2.0\r\nenglish.lng\r\n3\r\n"));
  }
}

// A read that the memory stops (in the language file, or in a note's text) says so and leaves
// the store as it is: no save of that run, at the end of an edit, at Exit or at the end of the
// session, writes over it; each writes the notes of the run into the folder the box names.
TEST_F(StoreMishapTest, AReadStoppedByTheMemoryNeverSavesOverTheStore) {
  const struct {
    const char* file;
    std::size_t notesRead;
  } cases[] = {{"english.lng", 0}, {"1.dat", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fake::FakePlatform p;
    Program prog(p);
    TrayController ownController(prog);
    for (const auto& [file, bytes] : FixtureStore("three-notes"))
      p.ownFiles.put(std::string(StoreFolder) + "/" + file, bytes);
    p.ownFiles.put("english.lng", "2=Neue Notiz\r\n");
    p.ownFiles.exhaustMemoryOn(c.file);
    const auto store = p.ownFiles.snapshot(StoreFolder);
    ownController.start();
    EXPECT_EQ(prog.NoteList.size(), c.notesRead);
    const std::string unsaved = std::string(StoreFolder) + "/unsaved-20261222-163005";
    EXPECT_EQ(p.dialogsImpl.messages,
              (Messages{{"Error",
                         "Error read file: list.dat\nThe notes could not be read whole (there "
                         "was not enough memory). They are left as they are; what is saved "
                         "until Driftleaf starts again goes into " +
                             unsaved + "."}}));
    AddNewNote(prog).textControl().setText("written after the start");
    ownController.saveNotes(IndexFileName);  // as at the end of an edit
    EXPECT_TRUE(ownController.sessionEnding());
    ownController.exitProgram();
    EXPECT_TRUE(p.quitRequested);
    ownController.release();
    const auto after = p.ownFiles.snapshot(StoreFolder);
    for (const auto& [path, bytes] : store)
      EXPECT_EQ(after.at(path), bytes) << path;
    for (const auto& [path, bytes] : after)
      EXPECT_TRUE(store.contains(path) || path.starts_with(unsaved + "/")) << path;
    const std::string index = p.ownFiles.contents(unsaved + "/list.dat").value_or("");
    EXPECT_TRUE(
        index.starts_with("2.0\r\nenglish.lng\r\n" + std::to_string(c.notesRead + 1) + "\r\n"))
        << index;
    EXPECT_EQ(p.ownFiles.contents(unsaved + "/0.dat"), "written after the start");
    EXPECT_EQ(p.ownFiles.contents(unsaved + "/.journal/log"), "");  // left with nothing to install
  }
}

// An index whose count leaves records unread (smaller than the records, or negative) is
// reported and kept aside before anything replaces the text files it names.
TEST_F(StoreMishapTest, ACountThatLeavesRecordsUnreadIsReportedAndKeptAside) {
  for (const char* count : {"1", "-1"}) {
    SCOPED_TRACE(count);
    fake::FakePlatform p;
    Program prog(p);
    TrayController ownController(prog);
    installWithCount(count);  // into this test's own platform below
    for (const auto& [path, bytes] : platform.ownFiles.snapshot(StoreFolder))
      p.ownFiles.put(path, bytes);
    const auto original = p.ownFiles.snapshot(StoreFolder);
    ownController.start();
    EXPECT_EQ(p.dialogsImpl.messages, (Messages{{"Error", "Error read file: list.dat"}}));
    EXPECT_EQ(prog.NoteList.size(), count == std::string("1") ? 1u : 0u);
    AddNewNote(prog);
    ownController.saveNotes(IndexFileName);
    for (const auto& [path, bytes] : original) {
      const std::string name = path.substr(std::string(StoreFolder).size() + 1);
      EXPECT_EQ(p.ownFiles.contents(std::string(StoreFolder) + "/" + DamagedCopy + name), bytes)
          << name;
    }
  }
}

// Text files with no index to describe them are copied aside before a save replaces one.
TEST_F(StoreMishapTest, TextFilesWithoutAnIndexAreCopiedAsideBeforeOneIsReplaced) {
  putStoreFile("0.dat", "a note whose index is gone");
  start();
  EXPECT_TRUE(platform.dialogsImpl.messages.empty());
  AddNewNote(program);
  save();
  EXPECT_EQ(storeFile("unread-20261222-163005/0.dat"), "a note whose index is gone");
  EXPECT_EQ(storeFile("0.dat"), "");
  // Files past the count of an index that was read are what a save with fewer notes left:
  // replaced as defined, with no copy.
  fake::FakePlatform p;
  Program prog(p);
  TrayController ownController(prog);
  for (const auto& [file, bytes] : FixtureStore("three-notes"))
    p.ownFiles.put(std::string(StoreFolder) + "/" + file, bytes);
  p.ownFiles.put(std::string(StoreFolder) + "/3.dat", "left by a save of more notes");
  ownController.start();
  AddNewNote(prog);
  ownController.saveNotes(IndexFileName);
  EXPECT_EQ(p.ownFiles.listDirectory(StoreFolder).size(), 6u);  // 4 texts, index, journal
}

// A note being edited when the session ends is stored in the band it has outside edit mode.
TEST_F(StoreMishapTest, ANoteBeingEditedIsStoredInItsOwnBand) {
  installStore("three-notes");
  start();
  note(0).OnTopChecked = note(0).EditMenuOnTopChecked = false;
  note(0).ZOrderAfter = HWND_BOTTOM;
  note(1).OnTopChecked = note(1).EditMenuOnTopChecked = true;
  note(1).ZOrderAfter = HWND_TOPMOST;
  note(0).edit();
  note(1).edit();
  ASSERT_EQ(note(0).ZOrderAfter, HWND_TOPMOST);  // the editing band
  ASSERT_TRUE(controller.sessionEnding());
  controller.release();

  fake::FakePlatform again(files());
  Program next(again);
  TrayController ownController(next);
  ownController.start();
  ASSERT_EQ(next.NoteList.size(), 3u);
  EXPECT_EQ(next.NoteList[0]->ZOrderAfter, HWND_BOTTOM);
  EXPECT_EQ(next.NoteList[1]->ZOrderAfter, HWND_TOPMOST);
}

}  // namespace
}  // namespace driftleaf::testing
