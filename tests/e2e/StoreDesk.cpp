#include "StoreDesk.h"

#include <X11/keysym.h>

#include <algorithm>
#include <csignal>

#include "TrayInput.h"
#include "harness/Await.h"
#include "harness/Input.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {

std::vector<Window> StoreDeskTest::boxesTitled(ProgramRun& run, const std::string& title) const {
  std::vector<Window> boxes = ClientsTitled(x(), run.pid(), title);
  // Notes may carry the program's name as their title too; they alone skip the task bar.
  std::erase_if(boxes, [&](Window w) {
    return std::ranges::count(WmStates(x(), w), "_NET_WM_STATE_SKIP_TASKBAR") != 0;
  });
  return boxes;
}

Window StoreDeskTest::awaitBox(ProgramRun& run, const std::string& title) const {
  std::optional<Window> box;
  const bool shown = PollUntil(
      [&] {
        const std::vector<Window> boxes = boxesTitled(run, title);
        box = boxes.empty() ? std::nullopt : std::optional(*std::ranges::max_element(boxes));
        return box && RootGeometry(x(), *box);
      },
      Patience);
  EXPECT_TRUE(shown) << "no box titled \"" << title << "\"";
  return shown ? *box : None;
}

void StoreDeskTest::awaitNoteActive(ProgramRun& run) const {
  const bool active = PollUntil(
      [&] {
        const std::optional<Window> w = ActiveWindow(x());
        return w && WindowPid(x(), *w) == run.pid() &&
               std::ranges::count(WmStates(x(), *w), "_NET_WM_STATE_SKIP_TASKBAR") != 0;
      },
      Patience);
  EXPECT_TRUE(active) << "no note of the program holds the keyboard";
}

int StoreDeskTest::answerBoxes(ProgramRun& run, const std::string& title) const {
  // Each box opens inside the one before it and takes the input from it: the newest is the one
  // to answer. A client's window ids grow with each window it makes; the stacking list does not
  // tell, since the boxes share the topmost band.
  const auto newest = [&]() -> Window {
    const std::vector<Window> boxes = boxesTitled(run, title);
    return boxes.empty() ? None : *std::ranges::max_element(boxes);
  };
  int answered = 0;
  for (int turn = 0; turn < 20; ++turn) {
    Window box = newest();
    if (box == None) {
      const Window icon = trayIcon(run);
      if (icon == None || !Ping(x(), icon, Patience) || (box = newest()) == None) {
        return answered;
      }
    }
    // A box that comes without the user's doing (at the end of the session, say) may not get
    // the keyboard from the window manager: a click on its empty left margin gives it.
    if (ActiveWindow(x()) != box) {
      if (const std::optional<Rect> place = RootGeometry(x(), box)) {
        Click(x(), place->x + 8, place->y + place->height / 2);
      }
      // Its taking the keyboard may end a note's editing, which saves and may show another
      // box at once.
      if (!PollUntil([&] { return ActiveWindow(x()) == box || newest() != box; }, Patience)) {
        ADD_FAILURE() << "the box did not take the keyboard";
        return answered;
      }
    }
    // Whatever its taking the keyboard set off comes first.
    if (!Settle(x(), box, Patience) || !SyncWithWindowManager(x(), Patience)) {
      ADD_FAILURE() << "the program or the window manager did not answer";
      return answered;
    }
    if (newest() != box || ActiveWindow(x()) != box) {
      continue;
    }
    TapKey(x(), XK_Return);  // its one button, OK
    const auto gone = [&] {
      const std::vector<Window> clients = ClientsOf(x(), run.pid());
      return std::ranges::find(clients, box) == clients.end();
    };
    if (!PollUntil(gone, Patience)) {
      ADD_FAILURE() << "the box did not go";
      return answered;
    }
    ++answered;
  }
  ADD_FAILURE() << "boxes keep coming";
  return answered;
}

void StoreDeskTest::answerOneBox(ProgramRun& run, const std::string& title) const {
  if (awaitBox(run, title) != None) {
    EXPECT_EQ(answerBoxes(run, title), 1) << "boxes titled \"" << title << "\"";
  }
}

Window StoreDeskTest::trayIcon(ProgramRun& run) const {
  // Found once per run, while no note is hidden: a hidden note is an unmanaged window of the
  // program too.
  if (const auto known = icons_.find(run.pid()); known != icons_.end()) {
    return known->second;
  }
  std::optional<Window> icon;
  const bool docked = PollUntil(
      [&] {
        icon = FindTrayIcon(x(), run.pid());
        return icon && Viewable(x(), *icon) && RootGeometry(x(), *icon);
      },
      Patience);
  EXPECT_TRUE(docked) << "no tray icon";
  if (!docked) {
    return None;
  }
  icons_[run.pid()] = *icon;
  return *icon;
}

std::optional<Window> StoreDeskTest::openTrayMenu(ProgramRun& run) {
  const Window icon = trayIcon(run);
  // Whatever came before has been handled, by the program and by the window manager.
  if (icon == None || !Ping(x(), icon, Patience) || !SyncWithWindowManager(x(), Patience)) {
    return std::nullopt;
  }
  // Presses follow each other at spots 8 pixels apart: two at one spot make a double click.
  const Rect place = RootGeometry(x(), icon).value_or(Rect{});
  spot_ = (spot_ + 1) % 3;
  MovePointer(x(), place.x + place.width / 2 + 8 * (spot_ - 1), place.y + place.height / 2);
  PressButton(x(), 3);
  std::optional<Window> menu;
  PollUntil([&] { return (menu = FindPopupMenu(x(), run.pid())).has_value(); }, Patience);
  ReleaseButton(x(), 3);
  return menu;
}

void StoreDeskTest::chooseFromTray(ProgramRun& run, int row) {
  ASSERT_TRUE(openTrayMenu(run)) << "the tray menu did not open";
  for (int i = 0; i < std::abs(row); ++i) {
    TapKey(x(), row < 0 ? XK_Up : XK_Down);
  }
  TapKey(x(), XK_Return);
}

std::optional<ExitStatus> StoreDeskTest::endSession(ProgramRun& run) const {
  run.process().signal(SIGTERM);
  return run.process().waitExit(Patience);
}

std::vector<std::filesystem::path> StoreDeskTest::copiesAside(const std::string& prefix) const {
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(folders().store())) {
    if (entry.path().filename().string().starts_with(prefix + "-")) {
      copies.push_back(entry.path());
    }
  }
  std::ranges::sort(copies);
  return copies;
}

}  // namespace driftleaf::e2e
