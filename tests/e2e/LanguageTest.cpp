// Choosing a shipped language on a real desktop: the tray's Language... dialog, used with the
// keys, captions every window at once — the tray menu, a note's menu, its edit-mode menu, the
// alarm dialog and the about box — and after Exit the next start shows the language from its
// first window on. Screenshots of each land in the build folder's e2e-shots/.

#include <X11/keysym.h>

#include <filesystem>
#include <string>

#include "NoteMenuDesk.h"

namespace driftleaf::e2e {
namespace {

const std::string German = std::string(DRIFTLEAF_LANGUAGES) + "/german.lng";

class LanguageChoice : public NoteMenu {
 protected:
  // The width of the menu a right press on the note opens; the menu is closed again. In edit
  // mode that is the edit-mode menu.
  int noteMenuWidth(Window note, const std::string& shot = {}) {
    const auto menu = rightPress(note);
    EXPECT_TRUE(menu) << "no note menu";
    if (!menu)
      return 0;
    if (!shot.empty())
      screenshot(shot);
    const int width = RootGeometry(x(), *menu)->width;
    TapKey(x(), XK_Escape);
    EXPECT_TRUE(menuGone());
    return width;
  }
  int editMenuWidth(Window note, const std::string& shot = {}) {
    const Point at = OnText(geometry(note), 10, 6);
    DoubleClick(x(), at.x, at.y);
    EXPECT_TRUE(settled(note));
    const int width = noteMenuWidth(note, shot);
    TapKey(x(), XK_Escape);  // leaves edit mode
    EXPECT_TRUE(settled(note));
    return width;
  }
  int trayMenuWidth(const std::string& shot = {}) {
    const auto menu = openTrayMenu();
    EXPECT_TRUE(menu) << "no tray menu";
    if (!menu)
      return 0;
    if (!shot.empty())
      screenshot(shot);
    const int width = RootGeometry(x(), *menu)->width;
    TapKey(x(), XK_Escape);
    EXPECT_TRUE(menuGone());
    return width;
  }
  // Opens the dialog titled `title` from the menu the press `open` shows, by `downs` keys, and
  // closes it with Escape.
  void showDialog(const std::string& title, int downs, bool fromTray, const std::string& shot,
                  Window note = None) {
    if (fromTray) {
      trayChoose(downs);
    } else {
      ASSERT_TRUE(rightPress(note));
      chooseByKeys(downs);
    }
    const auto dialog = dialogTitled(title);
    ASSERT_TRUE(dialog) << "no dialog titled " << title;
    ASSERT_TRUE(Ping(x(), *dialog, Patience));
    if (!shot.empty())
      screenshot(shot);
    TapKey(x(), XK_Escape);
    ASSERT_TRUE(PollUntil([&] { return !FindClientTitled(x(), pid_, title); }, Patience));
  }
};

TEST_F(LanguageChoice, AShippedLanguageCaptionsEveryWindowAtOnceAndTheNextStartKeepsIt) {
  std::vector<Window> notes = startWith({NoteAt(200, 200, "a note")});
  ASSERT_EQ(notes.size(), 1u);
  const int englishTray = trayMenuWidth();
  const int englishNote = noteMenuWidth(notes[0]);
  const int englishEdit = editMenuWidth(notes[0]);

  // Language..., the fourth item from the bottom; the dialog starts in the working folder with
  // the shipped languages in its side bar. The file's path is typed into its name box.
  trayChoose(-4);
  const auto open = dialogTitled("Open");
  ASSERT_TRUE(open) << "no open dialog";
  ASSERT_TRUE(Ping(x(), *open, Patience));
  screenshot("LanguageDialog");
  TypeText(x(), German);
  ASSERT_TRUE(Ping(x(), *open, Patience));
  TapKey(x(), XK_Return);
  ASSERT_TRUE(PollUntil([&] { return !FindClientTitled(x(), pid_, "Open"); }, Patience))
      << "the open dialog stayed";

  const int germanTray = trayMenuWidth("LanguageTrayMenu");
  EXPECT_NE(germanTray, englishTray);
  EXPECT_NE(noteMenuWidth(notes[0], "LanguageNoteMenu"), englishNote);
  EXPECT_NE(editMenuWidth(notes[0], "LanguageEditMenu"), englishEdit);
  showDialog("Wecker", -2, false, "LanguageAlarmDialog", notes[0]);  // Wecker..., Löschen
  showDialog("Über...", -3, true, "LanguageAboutBox");               // Über..., Hilfe, Beenden

  const FolderContents store = exitAndReadStore();
  ASSERT_TRUE(store.contains("list.dat"));
  EXPECT_TRUE(store.at("list.dat").starts_with("2.0\r\n" + German + "\r\n"))
      << store.at("list.dat").substr(0, 120);

  // The next start: every window in German from the first.
  ProgramRun& again = start();
  ASSERT_TRUE(again.waitForWindows(x(), 1, Patience));
  pid_ = again.pid();
  notes = again.windows(x());
  findIcon();
  ASSERT_TRUE(PollUntil([&] { return geometry(notes[0]) == PlaceOf(notes_[0]); }, Patience));
  EXPECT_EQ(trayMenuWidth("LanguageTrayMenuRestarted"), germanTray);
  showDialog("Über...", -3, true, {});
  showDialog("Wecker", -2, false, {}, notes[0]);
}

// A language file whose lines end in CR alone captions every row it names, not only its first.
TEST_F(LanguageChoice, ALanguageFileWithCrLineEndsCaptionsEveryRowItNames) {
  WriteBytes(folders().work / "english.lng", "2=Neue Notiz\r5=Info CR\r57=Wecker CR\r");
  const std::vector<Window> notes = startWith({NoteAt(200, 200, "a note")});
  ASSERT_EQ(notes.size(), 1u);
  showDialog("Info CR", -3, true, "CrLanguageAboutBox");
  showDialog("Wecker CR", -2, false, {}, notes[0]);
}

}  // namespace
}  // namespace driftleaf::e2e
