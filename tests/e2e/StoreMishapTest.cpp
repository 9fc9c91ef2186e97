// The real program when its store is damaged, vanishes while it runs, or is already used by a
// copy in another session; when its language file cannot be read or holds markup; and when the
// session ends while a note is being edited.
#include <X11/keysym.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "NoteDesk.h"
#include "StoreDesk.h"
#include "TrayInput.h"
#include "harness/Await.h"
#include "harness/FolderWatch.h"
#include "harness/Input.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {
namespace {

const std::vector<StoredNote>& TwoNotes() {
  static const std::vector<StoredNote> notes = {
      {.left = 40, .top = 60, .width = 180, .height = 50, .text = "Dentist\nThursday 14:30"},
      {.left = 300, .top = 200, .width = 200, .height = 60, .text = "Call the bank"},
  };
  return notes;
}

class StoreMishap : public StoreDeskTest {
 protected:
  // The first record's left edge is not a number: the first note is not read.
  void damageTheFirstRecord() const {
    std::string index = ReadBytes(folders().store() / "list.dat");
    const std::string left = "\r\n40\r\n";
    index.replace(index.find(left), left.size(), "\r\nforty\r\n");
    WriteBytes(folders().store() / "list.dat", index);
  }
};

// The end of the session while the start-up error box is open: the damaged store is kept
// aside byte for byte before the save, the box goes and the program ends, both times.
TEST_F(StoreMishap, TheSessionEndDuringTheStartUpBoxKeepsTheStoreAsideAndEnds) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove_all(folders().work / "Data");
    writeStore(TwoNotes());
    damageTheFirstRecord();
    const FolderContents original = ReadStore(folders().store());

    ProgramRun& run = start();
    ASSERT_TRUE(run.waitForWindows(x(), 1, Patience)) << "no error box";
    run.process().signal(SIGTERM);
    const auto status = run.process().waitExit(Patience);
    ASSERT_TRUE(status) << "still running after the end of the session";
    EXPECT_TRUE(status->cleanExit()) << status->describe();
    std::filesystem::path aside;
    for (const auto& entry : std::filesystem::directory_iterator(folders().store())) {
      if (entry.path().filename().string().starts_with("damaged-"))
        aside = entry.path();
    }
    ASSERT_FALSE(aside.empty()) << "no copy aside";
    EXPECT_EQ(ReadFolder(aside), original);
  }
}

// The whole Data folder removed while the program runs: the end of the session writes every
// note again; then one text file removed: it is written again too.
TEST_F(StoreMishap, FilesThatVanishWhileItRunsAreWrittenAtTheEnd) {
  writeStore(TwoNotes());
  const FolderContents written = CanonicalStore({}, TwoNotes());
  for (const char* gone : {"Data", "Data/*/1.dat"}) {
    SCOPED_TRACE(gone);
    ProgramRun& run = start();
    ASSERT_TRUE(run.waitForWindows(x(), TwoNotes().size(), Patience));
    if (std::string(gone) == "Data")
      std::filesystem::remove_all(folders().work / "Data");
    else
      std::filesystem::remove(folders().store() / "1.dat");
    run.process().signal(SIGTERM);
    const auto status = run.process().waitExit(Patience);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->cleanExit()) << status->describe();
    EXPECT_EQ(ReadStore(folders().store()), written);
  }
}

// A copy started from another session (its own runtime folder) over the same store ends at
// once without a window, and leaves the running copy and its store alone; twice.
TEST_F(StoreMishap, ACopyInAnotherSessionEndsAndLeavesTheStoreAlone) {
  writeStore(TwoNotes());
  ProgramRun& first = start();
  ASSERT_TRUE(first.waitForWindows(x(), TwoNotes().size(), Patience));
  const FolderContents before = ReadStore(folders().store());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ProgramFolders other(scratch() / ("other-" + std::to_string(round)));
    other.work = folders().work;
    ProgramRun second({DRIFTLEAF_BINARY}, other, session().display(),
                      scratch() / ("second-" + std::to_string(round) + ".log"));
    const auto status = second.process().waitExit(Patience);
    ASSERT_TRUE(status) << "the second copy kept running";
    EXPECT_TRUE(status->cleanExit()) << status->describe();
    EXPECT_EQ(first.windows(x()).size(), TwoNotes().size());
  }
  first.process().signal(SIGTERM);
  ASSERT_TRUE(first.process().waitExit(Patience));
  EXPECT_EQ(ReadStore(folders().store()), before);
}

// A folder where the language file should be: every note shows, one box (in the built-in
// captions) says the file could not be read, and the tray menu keeps the built-in captions: it
// is as large as with no language file at all; twice.
TEST_F(StoreMishap, AnUnreadableLanguageFileIsReportedOnceAndTheCaptionsStay) {
  writeStore(TwoNotes());
  const FolderContents before = ReadStore(folders().store());
  const auto menuSize = [&](ProgramRun& run) -> std::optional<Rect> {
    const std::optional<Window> menu = openTrayMenu(run);
    const std::optional<Rect> place = menu ? RootGeometry(x(), *menu) : std::nullopt;
    TapKey(x(), XK_Escape);
    EXPECT_TRUE(PollUntil([&] { return !FindPopupMenu(x(), run.pid()); }, Patience));
    if (!place) {
      return std::nullopt;
    }
    return Rect{0, 0, place->width, place->height};
  };
  ProgramRun& plain = start();
  ASSERT_TRUE(plain.waitForWindows(x(), TwoNotes().size(), Patience));
  const std::optional<Rect> builtIn = menuSize(plain);
  ASSERT_TRUE(builtIn) << "the tray menu did not open";
  ASSERT_TRUE(endSession(plain));

  std::filesystem::create_directory(folders().work / "english.lng");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ProgramRun& run = start();
    ASSERT_TRUE(run.waitForWindows(x(), TwoNotes().size() + 1, Patience)) << "notes and a box";
    answerOneBox(run, "Error");
    EXPECT_EQ(run.windows(x()).size(), TwoNotes().size());
    EXPECT_EQ(menuSize(run), builtIn);
    const auto status = endSession(run);
    ASSERT_TRUE(status) << "still running after the end of the session";
    EXPECT_TRUE(status->cleanExit()) << status->describe();
    EXPECT_EQ(ReadStore(folders().store()), before);
  }
}

// An index whose count is smaller than its records (or negative): the box shows, and by then
// the whole store has been copied aside and nothing else written. A note added then takes the
// next text file's name, and Exit overwrites it: the copy still holds it.
TEST_F(StoreMishap, ACountSmallerThanTheRecordsIsReportedAfterTheStoreIsCopiedAside) {
  struct Case {
    const char* count;
    std::size_t shown;
  };
  for (const Case& c : {Case{"1", 1}, Case{"-1", 0}}) {
    SCOPED_TRACE(c.count);
    std::filesystem::remove_all(folders().work / "Data");
    writeStore(TwoNotes());
    std::string index = ReadBytes(folders().store() / "list.dat");
    const std::string header = "2.0\r\nenglish.lng\r\n2\r\n";
    ASSERT_TRUE(index.starts_with(header));
    index.replace(0, header.size(), std::string("2.0\r\nenglish.lng\r\n") + c.count + "\r\n");
    WriteBytes(folders().store() / "list.dat", index);
    const FolderContents original = ReadStore(folders().store());
    FolderWatch watch(folders().store());

    ProgramRun& run = start();
    ASSERT_NE(awaitBox(run, "Error"), None);
    const auto copies = copiesAside("damaged");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFolder(copies[0]), original);
    for (const std::string& change : watch.changes()) {
      const std::string name = change.substr(change.rfind(' ') + 1);
      EXPECT_TRUE(name.starts_with("damaged-") || name.starts_with(".")) << change;
    }
    EXPECT_EQ(answerBoxes(run, "Error"), 1);
    ASSERT_TRUE(run.waitForWindows(x(), c.shown, Patience));
    chooseFromTray(run, AddNewNoteRow);
    ASSERT_TRUE(run.waitForWindows(x(), c.shown + 1, Patience)) << "no note added";
    chooseFromTray(run, ExitRow);
    const auto status = run.process().waitExit(Patience);
    ASSERT_TRUE(status) << "still running after Exit";
    EXPECT_TRUE(status->cleanExit()) << status->describe();
    EXPECT_EQ(copiesAside("damaged"), copies);
    EXPECT_EQ(ReadFolder(copies[0]), original);
  }
}

// A note in edit mode is in the topmost band; the end of the session stores it in the band it
// has outside edit mode, the bottom one; twice.
TEST_F(StoreMishap, ANoteBeingEditedAtTheSessionEndIsStoredInTheBottomBand) {
  // As large as its one line in Liberation Mono (12 x 9 + 10, 17 + 6): edit mode keeps its size.
  const StoredNote note{.left = 200,
                        .top = 200,
                        .width = 118,
                        .height = 23,
                        .text = "Being edited",
                        .fontName = Mono};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    writeStore({note});
    ProgramRun& run = start();
    ASSERT_TRUE(run.waitForWindows(x(), 1, Patience));
    const Window w = run.windows(x()).front();
    ASSERT_EQ(AwaitGeometry(x(), w, PlaceOf(note), Patience), PlaceOf(note));
    const Point text = OnText(PlaceOf(note), 20, 8);
    DoubleClick(x(), text.x, text.y);
    ASSERT_TRUE(PollUntil(
        [&] {
          return ActiveWindow(x()) == w &&
                 std::ranges::count(WmStates(x(), w), "_NET_WM_STATE_ABOVE") == 1;
        },
        Patience))
        << "the note is not being edited in the topmost band";
    ASSERT_TRUE(Settle(x(), w, Patience));
    const auto status = endSession(run);
    ASSERT_TRUE(status) << "still running after the end of the session";
    EXPECT_TRUE(status->cleanExit()) << status->describe();
    EXPECT_EQ(ReadStore(folders().store()), CanonicalStore({}, {note}));
    MovePointer(x(), 700, 790);
  }
}

// The error box shows its text as it stands: with a language row that holds markup the box
// shows the tags, seven characters more ink than the row's bare letter; as markup it would be
// one bold letter.
TEST_F(StoreMishap, TheErrorBoxShowsMarkupInALanguageRowAsItStands) {
  const auto ink = [&](const std::string& row) {
    WriteBytes(folders().work / "english.lng", "17=" + row + "\r\n");
    std::filesystem::remove_all(folders().work / "Data");
    writeStore(TwoNotes());
    damageTheFirstRecord();
    ProgramRun& run = start();
    const Window box = awaitBox(run, "Error");
    int dark = 0;
    if (box != None && Settle(x(), box, Patience)) {
      // Text pixels: dark on the box's light face.
      const auto count = [&] {
        const Capture pixels(x(), *RootGeometry(x(), box));
        dark = 0;
        for (int px = pixels.area().x; px < pixels.area().x + pixels.area().width; ++px) {
          for (int py = pixels.area().y; py < pixels.area().y + pixels.area().height; ++py) {
            const std::uint32_t rgb = pixels.at(px, py).value_or(0xFFFFFF);
            dark +=
                ((rgb >> 16) & 0xFF) < 0x80 && ((rgb >> 8) & 0xFF) < 0x80 && (rgb & 0xFF) < 0x80;
          }
        }
        return dark > 0;
      };
      EXPECT_TRUE(PollUntil(count, Patience)) << "the box shows nothing";
    }
    EXPECT_TRUE(endSession(run));
    return dark;
  };
  const int bare = ink("x");
  const int marked = ink("<b>x</b>");
  // Measured: 269 dark pixels for "x", 398 for the tags shown, 290 for them taken as markup.
  EXPECT_GT(marked, bare + 60) << "dark pixels: " << bare << " for the letter, " << marked
                               << " with the tags";
}

}  // namespace
}  // namespace driftleaf::e2e
