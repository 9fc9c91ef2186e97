// A note's menus on a real desktop with real presses: the three menus and their items, Delete
// and the tray's Undo:Delete, Always on Top over another program's window, the colour and font
// dialogs for one note and for the selection, an address handed to the desktop's handler, and the
// Menu key.

#include <X11/keysym.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "NoteMenuDesk.h"
#include "harness/Await.h"
#include "harness/Input.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

TEST_F(NoteMenu, EachMenuOpensOnceWithItsItemsAndClosesOnEscape) {
  const std::vector<Window> notes = startWith(
      {NoteAt(100, 100, "first note"), NoteAt(300, 100, "second"), NoteAt(500, 100, "third")});
  ASSERT_EQ(notes.size(), 3u);
  const auto noteMenu = rightPress(notes[0]);
  ASSERT_TRUE(noteMenu) << "the press opened no menu";
  const int noteMenuHeight = RootGeometry(x(), *noteMenu)->height;
  screenshot("NoteMenu");
  TapKey(x(), XK_Escape);
  ASSERT_TRUE(menuGone()) << "a second menu followed the first";

  DoubleClick(x(), OnText(geometry(notes[0]), 10, 6).x, OnText(geometry(notes[0]), 10, 6).y);
  ASSERT_TRUE(settled(notes[0]));
  const auto editMenu = rightPress(notes[0]);
  ASSERT_TRUE(editMenu);
  const int editMenuHeight = RootGeometry(x(), *editMenu)->height;
  screenshot("EditMenu");
  TapKey(x(), XK_Escape);
  ASSERT_TRUE(menuGone());
  TapKey(x(), XK_Escape);  // leaves edit mode

  selectTwo(notes[1], notes[2]);
  const auto selectionMenu = rightPress(notes[0]);
  ASSERT_TRUE(selectionMenu);
  const int selectionMenuHeight = RootGeometry(x(), *selectionMenu)->height;
  screenshot("SelectionMenu");
  TapKey(x(), XK_Escape);
  ASSERT_TRUE(menuGone());
  // Ten items and six separators, seven and four, three and one.
  EXPECT_GT(noteMenuHeight, editMenuHeight);
  EXPECT_GT(editMenuHeight, selectionMenuHeight);
}

TEST_F(NoteMenu, DeleteHidesTheNoteAndTheTraysUndoBringsItBackSelected) {
  const std::vector<Window> notes = startWith({NoteAt(200, 200, "delete me")});
  ASSERT_EQ(notes.size(), 1u);
  ASSERT_TRUE(rightPress(notes[0]));
  chooseByKeys(-1);  // Delete, the last item
  ASSERT_TRUE(PollUntil([&] { return !Viewable(x(), notes[0]); }, Patience)) << "still shown";
  trayChoose(2);  // Undo:Delete
  // The note comes back at its place, still without a task bar entry, twice.
  std::vector<Window> back;
  ASSERT_TRUE(PollUntil(
      [&] {
        back = ClientsOf(x(), pid_);
        return back.size() == 1 && Viewable(x(), back[0]) &&
               RootGeometry(x(), back[0]) == PlaceOf(notes_[0]);
      },
      Patience))
      << "not back";
  EXPECT_EQ(awaitRing(back[0], notes_[0], Ring::DottedFrame), Ring::DottedFrame);
  const auto skipsTaskbar = [&] {
    return std::ranges::count(WmStates(x(), back[0]), "_NET_WM_STATE_SKIP_TASKBAR") == 1;
  };
  EXPECT_TRUE(PollUntil(skipsTaskbar, Patience))
      << ::testing::PrintToString(WmStates(x(), back[0]));
  ASSERT_TRUE(rightPress(back[0]));
  chooseByKeys(-1);
  ASSERT_TRUE(PollUntil([&] { return !Viewable(x(), back[0]); }, Patience)) << "still shown";
  trayChoose(2);
  ASSERT_TRUE(PollUntil([&] { return Viewable(x(), back[0]); }, Patience)) << "not back again";
  EXPECT_TRUE(PollUntil(skipsTaskbar, Patience))
      << ::testing::PrintToString(WmStates(x(), back[0]));
  const FolderContents store = exitAndReadStore();
  EXPECT_EQ(store.count("0.dat"), 1u);
  EXPECT_EQ(store.at("0.dat"), "delete me");
}

// The selection's Delete and the tray's undo while another program has the keyboard: the notes
// come back at their places, twice, and none shows in the task bar.
TEST_F(NoteMenu, TheTraysUndoBringsTheSelectionBackTwiceBesideAnotherProgram) {
  const ForeignWindow ordinary(session().display(), Rect{700, 300, 300, 200}, 0x808080);
  ASSERT_TRUE(ordinary.waitViewable(x(), Patience));
  const std::vector<Window> notes =
      startWith({NoteAt(200, 200, "first"), NoteAt(200, 400, "second")});
  ASSERT_EQ(notes.size(), 2u);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    selectTwo(notes[0], notes[1]);
    ASSERT_TRUE(rightPress(notes[1]));
    chooseByKeys(-1);  // Delete, the last item of the selection's menu
    ASSERT_TRUE(
        PollUntil([&] { return !Viewable(x(), notes[0]) && !Viewable(x(), notes[1]); }, Patience))
        << "still shown";
    Click(x(), 850, 400);
    ASSERT_TRUE(PollUntil([&] { return ActiveWindow(x()) == ordinary.id(); }, Patience));
    trayChoose(2);  // Undo:Delete
    for (std::size_t k = 0; k < notes.size(); ++k) {
      EXPECT_TRUE(PollUntil(
          [&] {
            return Viewable(x(), notes[k]) && RootGeometry(x(), notes[k]) == PlaceOf(notes_[k]);
          },
          Patience))
          << "note " << k << " not back";
    }
    ASSERT_TRUE(SyncWithWindowManager(x(), Patience));
    // Clicked before and after coming back, neither note asks for attention in the task bar.
    for (const Window note : notes) {
      const std::vector<std::string> states = WmStates(x(), note);
      EXPECT_EQ(std::ranges::count(states, "_NET_WM_STATE_SKIP_TASKBAR"), 1)
          << ::testing::PrintToString(states);
      EXPECT_EQ(std::ranges::count(states, "_NET_WM_STATE_DEMANDS_ATTENTION"), 0)
          << ::testing::PrintToString(states);
    }
  }
}

TEST_F(NoteMenu, AlwaysOnTopPutsTheNoteAboveAnOrdinaryWindowAtOnceAndBack) {
  const ForeignWindow ordinary(session().display(), Rect{260, 180, 300, 200}, 0x808080);
  ASSERT_TRUE(ordinary.waitViewable(x(), Patience));
  const std::vector<Window> notes = startWith({NoteAt(200, 200, "on top")});
  ASSERT_EQ(notes.size(), 1u);
  for (const bool onTop : {true, false, true}) {
    SCOPED_TRACE(onTop ? "ticked" : "unticked");
    ASSERT_TRUE(rightPress(notes[0]));
    // The pointer leaves the note, or it would open the note on hover again at once.
    MovePointer(x(), 700, 700);
    chooseByKeys(5);  // Add New Note, Minimize, Fix Size, Edit, Always on Top
    EXPECT_TRUE(inBand(notes[0], onTop ? "_NET_WM_STATE_ABOVE" : "_NET_WM_STATE_BELOW"))
        << ::testing::PrintToString(WmStates(x(), notes[0]));
    EXPECT_TRUE(onTop ? stackedAbove(notes[0], ordinary.id())
                      : stackedAbove(ordinary.id(), notes[0]));
  }
  screenshot("AlwaysOnTop");
  const FolderContents store = exitAndReadStore();
  EXPECT_NE(store.at("list.dat").find("\r\n4294967295\r\n"), std::string::npos)
      << store.at("list.dat");
}

// The colour dialog shows above a note that is always on top; it changes the clicked note, and
// from the selection menu the selected notes, and nothing else.
TEST_F(NoteMenu, TheColourDialogChangesOneNoteAndThenTheSelection) {
  const std::vector<Window> notes = startWith({NoteAt(100, 100, "one"), NoteAt(300, 100, "two"),
                                               NoteAt(450, 250, "always on top", TopmostZOrder)});
  ASSERT_EQ(notes.size(), 3u);
  ASSERT_TRUE(rightPress(notes[0]));
  chooseByKeys(-4);  // Delete, Alarm..., Font..., Background Color...
  const std::optional<Window> dialog = dialogTitled("Select Color");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(stackedAbove(*dialog, notes[2])) << "the dialog is under the always-on-top note";
  screenshot("ColourDialog");
  chooseColour("#00ff00");
  EXPECT_TRUE(showsColour(notes[0], 0x00FF00));
  EXPECT_TRUE(showsColour(notes[1], Lemon));

  selectTwo(notes[1], notes[2]);
  ASSERT_TRUE(rightPress(notes[0]));
  chooseByKeys(1);  // Background Color... of the selection menu
  chooseColour("#0000ff");
  EXPECT_TRUE(showsColour(notes[1], 0xFF0000));
  EXPECT_TRUE(showsColour(notes[2], 0xFF0000));
  EXPECT_TRUE(showsColour(notes[0], 0x00FF00));
  const std::string index = exitAndReadStore().at("list.dat");
  EXPECT_NE(index.find("\r\n65280\r\n"), std::string::npos) << index;     // green
  EXPECT_NE(index.find("\r\n16711680\r\n"), std::string::npos) << index;  // blue
}

// The font each saved note holds, by its left edge: the index's record of a note starts with
// the font's name and height and holds its place five lines on.
std::map<int, std::pair<std::string, int>> FontsByLeft(const std::string& index) {
  std::vector<std::string> lines;
  std::istringstream in(index);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line.substr(0, line.find('\r')));
  std::map<int, std::pair<std::string, int>> fonts;
  std::size_t at = 10;  // past the settings
  while (at + 17 < lines.size()) {
    fonts[std::stoi(lines[at + 5])] = {lines[at], std::stoi(lines[at + 1])};
    at += 16;
    at += 1 + std::stoul(lines[at]);  // the weekdays
    at += 1 + std::stoul(lines[at]);  // the months
  }
  return fonts;
}

// The font dialog changes the clicked note's family and keeps its pixel height, whose point
// size the dialog can only show rounded; from the selection menu, preset from the clicked note,
// a new size reaches the selected notes, and nothing else.
TEST_F(NoteMenu, TheFontDialogChangesOneNoteAndThenTheSelection) {
  std::vector<StoredNote> stored = {NoteAt(100, 100, "one"), NoteAt(300, 100, "two"),
                                    NoteAt(450, 250, "three")};
  for (StoredNote& note : stored)
    note.fontHeight = -14;  // 10.5 pt: the dialog shows a whole size
  const std::vector<Window> notes = startWith(stored);
  ASSERT_EQ(notes.size(), 3u);
  ASSERT_TRUE(rightPress(notes[0]));
  chooseByKeys(-3);  // Delete, Alarm..., Font...
  std::optional<Window> dialog = dialogTitled("Font");
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(Ping(x(), *dialog, Patience));
  screenshot("FontDialog");
  // The family list holds the focus; Enter there confirms the whole dialog.
  TapKey(x(), XK_Down);
  TapKey(x(), XK_Return);
  ASSERT_TRUE(PollUntil([&] { return !FindClientTitled(x(), pid_, "Font"); }, Patience));

  selectTwo(notes[1], notes[2]);
  ASSERT_TRUE(rightPress(notes[0]));
  chooseByKeys(2);  // Font... of the selection menu
  dialog = dialogTitled("Font");
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(Ping(x(), *dialog, Patience));
  TapKey(x(), XK_s, Held::Alt);  // the size box
  TapKey(x(), XK_a, Held::Ctrl);
  TypeText(x(), "20");
  TapKey(x(), XK_Return);
  ASSERT_TRUE(PollUntil([&] { return !FindClientTitled(x(), pid_, "Font"); }, Patience));
  screenshot("FontOfTheSelection");

  const std::string index = exitAndReadStore().at("list.dat");
  const auto fonts = FontsByLeft(index);
  ASSERT_EQ(fonts.size(), 3u) << index;
  EXPECT_NE(fonts.at(100).first, Mono) << index;
  EXPECT_EQ(fonts.at(100).second, -14) << index;
  // The selected notes take the clicked note's font at the new size.
  const std::pair<std::string, int> twentyPoints{fonts.at(100).first, -27};
  EXPECT_EQ(fonts.at(300), twentyPoints) << index;
  EXPECT_EQ(fonts.at(450), twentyPoints) << index;
}

// The desktop's handler is xdg-open: a stand-in on the program's PATH writes down each argument
// it was given on a line of its own.
class AddressMenu : public NoteMenu {
 protected:
  // Starts the program over one note at 200,200 holding `text`, with the stand-in handler; gives
  // the note's window once it stands at its place.
  Window startWithHandler(const std::string& text) {
    writeStore({NoteAt(200, 200, text)});
    const std::filesystem::path bin = scratch() / "bin";
    std::filesystem::create_directories(bin);
    {
      std::ofstream script(bin / "xdg-open");
      script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << opened().string() << "'\n";
    }
    ::chmod((bin / "xdg-open").c_str(), 0755);
    ChildSpec launch;
    launch.argv = {DRIFTLEAF_BINARY};
    launch.env = folders().environment(session().display());
    const char* path = std::getenv("PATH");
    SetVariable(launch.env, "PATH",
                bin.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
    launch.workdir = folders().work;
    launch.output = scratch() / "address-run.log";
    program_ = Child::Spawn(launch);
    pid_ = program_.pid();
    std::vector<Window> windows;
    const bool shown = PollUntil(
        [&] {
          windows = ClientsOf(x(), pid_);
          return windows.size() == 1 && Viewable(x(), windows[0]) &&
                 RootGeometry(x(), windows[0]) == Rect{200, 200, 120, 23};
        },
        Patience);
    return shown ? windows[0] : None;
  }
  // What the handler was given, once it was started.
  std::string given() const {
    std::string lines;
    PollUntil(
        [&] {
          lines = std::filesystem::exists(opened()) ? ReadBytes(opened()) : "";
          return !lines.empty();
        },
        Patience);
    return lines;
  }
  std::filesystem::path opened() const { return scratch() / "opened.txt"; }

  Child program_;
};

TEST_F(AddressMenu, AnAddressReachesTheDesktopsHandlerAsOneArgumentAndNoShell) {
  const std::string address = "http://example.com/$(touch$IFS'x')?a=1&b=2";
  const Window note = startWithHandler("see " + address + " now");
  ASSERT_NE(note, None);
  ASSERT_TRUE(rightPress(note));
  chooseByKeys(-5);  // Delete, Alarm..., Font..., Background Color..., Url:..
  TapKey(x(), XK_Right);
  TapKey(x(), XK_Return);
  EXPECT_EQ(given(), "1\n" + address + "\n") << "the handler was not started";
  EXPECT_FALSE(std::filesystem::exists(folders().work / "x"));
  EXPECT_FALSE(std::filesystem::exists(scratch() / "x"));
  EXPECT_TRUE(program_.running());
  program_.stop();
}

// A note of 10,000 addresses (100 lines of 100, after one that is not opened and shows
// disabled): their submenu stands on the screen and scrolls, so its last item is reached with
// End and opens its address.
TEST_F(AddressMenu, TheSubmenuOfTenThousandAddressesScrollsOnTheScreenToItsLastItem) {
  std::string text = "file:///etc/passwd ";
  for (int line = 0; line < 100; ++line) {
    for (int k = 0; k < 100; ++k)
      text += "http://e.co/" + std::to_string(line * 100 + k) + " ";
    text += "\n";
  }
  const Window note = startWithHandler(text);
  ASSERT_NE(note, None);
  ASSERT_TRUE(rightPress(note));
  chooseByKeys(-5);  // Url:..
  TapKey(x(), XK_Right);
  std::vector<Window> menus;
  ASSERT_TRUE(PollUntil([&] { return (menus = PopupMenus(x(), pid_)).size() == 2; }, Patience))
      << "the submenu did not open";
  const Rect screen = *RootGeometry(x(), DefaultRootWindow(x().get()));
  const Rect sub = *RootGeometry(x(), menus.back());
  EXPECT_LE(sub.width, 400) << sub;
  EXPECT_LE(sub.height, screen.height) << sub;
  EXPECT_GE(sub.x, 0) << sub;
  EXPECT_LE(sub.x + sub.width, screen.width) << sub;
  screenshot("TenThousandAddresses");
  TapKey(x(), XK_End);
  TapKey(x(), XK_Return);
  EXPECT_EQ(given(), "1\nhttp://e.co/9999\n");
  EXPECT_TRUE(menuGone());
  EXPECT_TRUE(program_.running());
  program_.stop();
}

TEST_F(NoteMenu, TheMenuKeyAndShiftF10OpenTheNoteMenuOnce) {
  const std::vector<Window> notes = startWith({NoteAt(200, 200, "keys")});
  ASSERT_EQ(notes.size(), 1u);
  click(notes[0], OnText(geometry(notes[0]), 10, 6));  // the note is active, its sink focused
  for (const bool menuKey : {true, false, true}) {
    SCOPED_TRACE(menuKey ? "Menu" : "Shift+F10");
    ASSERT_TRUE(settled(notes[0]));
    TapKey(x(), menuKey ? XK_Menu : XK_F10, menuKey ? Held::Nothing : Held::Shift);
    std::optional<Window> menu;
    ASSERT_TRUE(PollUntil([&] { return (menu = FindPopupMenu(x(), pid_)).has_value(); }, Patience));
    TapKey(x(), XK_Escape);
    ASSERT_TRUE(menuGone()) << "a second menu followed the first";
    ASSERT_TRUE(settled(notes[0]));
    EXPECT_FALSE(FindPopupMenu(x(), pid_));
  }
}

}  // namespace
}  // namespace driftleaf::e2e
