#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "E2eFixture.h"

namespace driftleaf::e2e {

// Rows of the tray menu, counted from its ends as the keyboard reaches them.
constexpr int AddNewNoteRow = 1;  // Down once: the first item
constexpr int UndoDeleteRow = 2;  // Down twice
constexpr int ExitRow = -1;       // Up once: the last item

// Tests of the store as the user meets it: the program's message boxes, the tray menu's items
// and the end of the session.
class StoreDeskTest : public DriftleafTest {
 protected:
  // The program's managed windows titled `title` other than its notes.
  std::vector<Window> boxesTitled(ProgramRun& run, const std::string& title) const;
  // The program's newest managed window titled `title`, once it shows; None when it did not
  // come.
  Window awaitBox(ProgramRun& run, const std::string& title) const;
  // Answers every box titled `title`, newest first, also those that come while one is
  // answered, until none is left once the program has handled everything; how many there were.
  int answerBoxes(ProgramRun& run, const std::string& title) const;
  // Waits for the box titled `title` and answers it; it must be the only one.
  void answerOneBox(ProgramRun& run, const std::string& title) const;
  // Waits until one of the program's notes (not a box) holds the keyboard.
  void awaitNoteActive(ProgramRun& run) const;
  // The program's icon in the tray, once it is there; None when it did not come.
  Window trayIcon(ProgramRun& run) const;
  // The menu a right press on the program's tray icon opened; nothing when none did.
  std::optional<Window> openTrayMenu(ProgramRun& run);
  // The tray menu opened, then `row` times Down (negative: Up) and Return
  // in the menu that opened.
  void chooseFromTray(ProgramRun& run, int row);
  // Ends the session with SIGTERM; how the program ended, nothing while it still runs.
  std::optional<ExitStatus> endSession(ProgramRun& run) const;
  // The store's copies set aside, by the prefix of their folders' names ("damaged").
  std::vector<std::filesystem::path> copiesAside(const std::string& prefix) const;

 private:
  int spot_ = 0;
  mutable std::map<pid_t, Window> icons_;
};

}  // namespace driftleaf::e2e
