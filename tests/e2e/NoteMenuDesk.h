#pragma once
// A desktop of stored notes driven through their menus and the tray's: a right press on a note
// and the menu it opens, items chosen by keys, the tray menu's items, the program's dialogs by
// title, and Exit with the store it wrote.

#include <X11/keysym.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "NoteDesk.h"
#include "TrayInput.h"
#include "harness/Await.h"
#include "harness/Input.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {

inline constexpr std::uint32_t Lemon = 0x80FFFF;
inline constexpr std::uint32_t Maroon = 0x000080;

inline StoredNote NoteAt(int left, int top, const std::string& text,
                         std::uint32_t zOrder = BottomZOrder) {
  return StoredNote{.left = left,
                    .top = top,
                    .width = 120,
                    .height = 23,
                    .text = text,
                    .color = Lemon,
                    .zOrder = zOrder,
                    .fontName = Mono,
                    .fontColor = Maroon};
}

class NoteMenu : public NoteDeskTest {
 protected:
  std::vector<Window> startWith(const std::vector<StoredNote>& notes) {
    notes_ = notes;
    std::vector<Window> windows = startNotes(notes);
    if (!windows.empty() && windows.front() != None)
      pid_ = static_cast<pid_t>(WindowPid(x(), windows.front()).value_or(0));
    findIcon();
    return windows;
  }

  // A right press on the note's text and its release; the menu that opened.
  std::optional<Window> rightPress(Window note, int textX = 10, int textY = 6) {
    EXPECT_TRUE(settled(note));
    const Point at = OnText(geometry(note), textX, textY);
    MovePointer(x(), at.x, at.y);
    EXPECT_TRUE(settled(note));
    PressButton(x(), 3);
    std::optional<Window> menu;
    PollUntil([&] { return (menu = FindPopupMenu(x(), pid_)).has_value(); }, Patience);
    ReleaseButton(x(), 3);
    return menu;
  }
  // Chooses an item of the open menu with the keyboard: `downs` times Down (negative: Up).
  void chooseByKeys(int downs) {
    for (int i = 0; i < std::abs(downs); ++i)
      TapKey(x(), downs < 0 ? XK_Up : XK_Down);
    TapKey(x(), XK_Return);
  }
  // A click selects the first note alone, a Ctrl+click adds the second; Ctrl is held until the
  // program has taken the click, as a hand holds it.
  void selectTwo(Window first, Window second) {
    click(first, OnText(geometry(first), 30, 6));
    PressModifier(x(), Held::Ctrl);
    click(second, OnText(geometry(second), 30, 6));
    ReleaseModifier(x(), Held::Ctrl);
  }
  bool menuGone() {
    return PollUntil([&] { return !FindPopupMenu(x(), pid_); }, Patience);
  }
  bool stackedAbove(Window upper, Window lower) const {
    return PollUntil(
        [&] {
          const auto stack = ClientStacking(x());
          const auto up = std::ranges::find(stack, upper);
          const auto down = std::ranges::find(stack, lower);
          return up != stack.end() && down != stack.end() && up > down;
        },
        Patience);
  }
  bool inBand(Window w, const char* band) const {
    return PollUntil([&] { return std::ranges::count(WmStates(x(), w), band) == 1; }, Patience);
  }
  bool showsColour(Window note, std::uint32_t colour) {
    return PollUntil(
        [&] {
          const Rect place = geometry(note);
          return Capture(x(), place).at(place.x + place.width - 2, place.y + place.height / 2) ==
                 ScreenColour(colour);
        },
        Patience);
  }
  void screenshot(const std::string& name) {
    const auto shot =
        std::filesystem::path(DRIFTLEAF_E2E_FAILURES).parent_path() / "e2e-shots" / (name + ".png");
    session().saveScreenshot(shot);
  }

  // The tray icon, found while every note is shown: a hidden note is an unmanaged window of
  // the program as well.
  void findIcon() {
    std::optional<Window> icon;
    PollUntil(
        [&] {
          icon = FindTrayIcon(x(), pid_);
          return icon && Viewable(x(), *icon);
        },
        Patience);
    icon_ = icon.value_or(None);
  }

  // A right press on the tray icon and its release; the menu that opened.
  std::optional<Window> openTrayMenu() {
    EXPECT_NE(icon_, None) << "no tray icon";
    if (icon_ == None)
      return std::nullopt;
    EXPECT_TRUE(Ping(x(), icon_, Patience));
    EXPECT_TRUE(SyncWithWindowManager(x(), Patience));
    const Rect place = *RootGeometry(x(), icon_);
    // Each press at another spot: two at one spot within the double-click time open nothing.
    traySpot_ = (traySpot_ + 1) % 3;
    MovePointer(x(), place.x + place.width / 2 + 6 * (traySpot_ - 1), place.y + place.height / 2);
    PressButton(x(), 3);
    std::optional<Window> menu;
    PollUntil([&] { return (menu = FindPopupMenu(x(), pid_)).has_value(); }, Patience);
    ReleaseButton(x(), 3);
    return menu;
  }
  // The tray menu's item `downs` from its top (negative: from its bottom), chosen by keys.
  void trayChoose(int downs) {
    ASSERT_TRUE(openTrayMenu()) << "the tray menu did not open";
    chooseByKeys(downs);
    ASSERT_TRUE(menuGone());
  }
  // Exit from the tray menu; the store it wrote.
  FolderContents exitAndReadStore() {
    trayChoose(-1);
    EXPECT_TRUE(PollUntil([&] { return !FindTrayIcon(x(), pid_) && ClientsOf(x(), pid_).empty(); },
                          Patience))
        << "still running after Exit";
    return ReadStore(folders().store());
  }
  // The dialog of the program titled `title`, once it shows.
  std::optional<Window> dialogTitled(const std::string& title) {
    std::optional<Window> dialog;
    PollUntil([&] { return (dialog = FindClientTitled(x(), pid_, title)).has_value(); }, Patience);
    return dialog;
  }
  // Types a colour into the colour dialog's HTML box and confirms it.
  void chooseColour(const std::string& html) {
    const std::optional<Window> dialog = dialogTitled("Select Color");
    ASSERT_TRUE(dialog) << "no colour dialog";
    ASSERT_TRUE(Ping(x(), *dialog, Patience));
    TapKey(x(), XK_h, Held::Alt);
    TapKey(x(), XK_a, Held::Ctrl);
    TypeText(x(), html);
    TapKey(x(), XK_Return);
    ASSERT_TRUE(PollUntil([&] { return !FindClientTitled(x(), pid_, "Select Color"); }, Patience));
  }

  std::vector<StoredNote> notes_;
  pid_t pid_ = 0;
  Window icon_ = None;
  int traySpot_ = 0;
};

}  // namespace driftleaf::e2e
