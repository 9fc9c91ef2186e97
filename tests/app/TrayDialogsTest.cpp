// The tray commands that show a dialog or open a page, with scripted answers: a cancel changes
// nothing, a choice changes only what notes made later get, and presses on the tray icon while
// a dialog is open are ignored.

#include "TrayFixture.h"
#include "notes/NoteList.h"
#include "notes/Sizing.h"

namespace driftleaf::testing {
namespace {

// Plays the tray menu's dialog commands against fake dialogs and files. choose() queues a menu
// item and presses the tray icon; the test then reads the dialog log, the program's settings and
// the captions of the next menu. An answer for a colour, font or file dialog has to be queued
// before the choice, and without one the dialog counts as cancelled. Opened menus pile up in
// menus().shown, so a test that counts them clears the list or allows for the earlier ones.
// HelpTest takes the same route over a table of places where the help page may lie.
class TrayDialogsTest : public TrayTest {};

TEST_F(TrayDialogsTest, EveryTrayDialogIgnoresRightPressesWhileItIsOpen) {
  for (const char* item : {"colour", "font", "language", "about"}) {
    SCOPED_TRACE(item);
    bool openDuring = false;
    std::size_t menusDuring = 0;
    // Runs while the dialog is up, so it sees DialogOpen in the middle of the command. The press
    // goes straight to the tray's events, as choose() would also queue an answer that an ignored
    // press has no menu to give to.
    dialogs().whileOpen = [&] {
      openDuring = controller.DialogOpen;
      platform.trayImpl.events->trayMouse(WM_RBUTTONDOWN);
      menusDuring = menus().shown.size();
    };
    choose(item);
    EXPECT_TRUE(openDuring);
    EXPECT_EQ(menusDuring, 1u);  // only the press that opened the menu
    EXPECT_FALSE(controller.DialogOpen);
    // The callback holds references to this round's locals, so it has to go before they do.
    dialogs().whileOpen = nullptr;
    // Drops the menu that led to the dialog, so that the count of 1 below belongs to the new press
    // alone.
    menus().shown.clear();
    choose("");
    EXPECT_EQ(menus().shown.size(), 1u);  // usable again
    menus().shown.clear();
  }
  // The language command is logged as "open" because it shows the file dialog. The dismissed menus
  // in between add no entry.
  EXPECT_EQ(dialogs().log, (std::vector<std::string>{"colour", "font", "open", "about"}));
}

// A dialog that fails (its error goes to the loop's handler) leaves the tray menu usable.
TEST_F(TrayDialogsTest, EveryTrayDialogThatFailsLeavesTheTrayMenuUsable) {
  // Stays set for all four items: the error leaves from inside the dialog and must come out
  // through choose().
  dialogs().whileOpen = [] { throw UserError("the dialog failed"); };
  for (const char* item : {"colour", "font", "language", "about"}) {
    SCOPED_TRACE(item);
    EXPECT_THROW(choose(item), UserError);
    // The flag has to be reset on the error path too. Left at true, it would make the next right
    // press do nothing and the count below would be 0.
    EXPECT_FALSE(controller.DialogOpen);
    menus().shown.clear();
    choose("");
    EXPECT_EQ(menus().shown.size(), 1u);
    menus().shown.clear();
  }
}

TEST_F(TrayDialogsTest, TheColourDialogStartsAtTheDefaultAndChangesOnlyLaterNotes) {
  program.Defaults.NewNoteColor = 0x00AA55;
  // Made before the choice, so its window shows whether the command also reaches back to notes
  // that already exist.
  Note& before = AddNewNote(program);
  choose("colour");  // cancelled
  EXPECT_EQ(dialogs().colourPresets, (std::vector<Colour>{0x00AA55}));
  EXPECT_EQ(program.Defaults.NewNoteColor, 0x00AA55u);

  dialogs().colourAnswers.push_back(0x123456);
  choose("colour");
  EXPECT_EQ(program.Defaults.NewNoteColor, 0x123456u);
  EXPECT_EQ(before.window().colour(), 0x00AA55u);
  EXPECT_EQ(AddNewNote(program).window().colour(), 0x123456u);
  // Both the cancel and the choice stay in memory; neither saves the store.
  EXPECT_EQ(files().writes(), 0);

  choose("exit");  // the default reaches the store with the next save
  // The store holds the colour in decimal, here 1193046, on a line of its own. The line ends in
  // the search text keep it from matching part of a longer number.
  EXPECT_NE(storeFile("list.dat").find("\r\n" + std::to_string(0x123456) + "\r\n"),
            std::string::npos);
}

TEST_F(TrayDialogsTest, TheFontDialogStartsAtTheDefaultsAndChangesOnlyLaterNotes) {
  NewNoteDefaults& d = program.Defaults;
  // The 0 stands before the size 12 here but after it in FontChoice, so differing values show up a
  // mix-up when the command copies from one to the other.
  d = {0xF0CAA6, "Arial", 0, 12, 0x0000FF, StyleBold};
  Note& before = AddNewNote(program);
  // A copy, so the comparison at the end is with the font as it was before both dialogs.
  const FontSpec fontBefore = before.textControl().font();
  choose("font");  // cancelled
  ASSERT_EQ(dialogs().fontPresets.size(), 1u);
  EXPECT_EQ(dialogs().fontPresets[0], (FontChoice{"Arial", 12, 0, StyleBold, 0x0000FF}));
  EXPECT_EQ(d, (NewNoteDefaults{0xF0CAA6, "Arial", 0, 12, 0x0000FF, StyleBold}));

  dialogs().fontAnswers.push_back(
      FontChoice{"Liberation Mono", 20, 204, StyleItalic | StyleStrikeOut, 0x008000});
  choose("font");
  // The first field keeps 0xF0CAA6, since the font dialog's answer carries no value for it; the
  // other five are replaced.
  EXPECT_EQ(d, (NewNoteDefaults{0xF0CAA6, "Liberation Mono", 204, 20, 0x008000,
                                StyleItalic | StyleStrikeOut}));
  EXPECT_EQ(before.textControl().font(), fontBefore);
  // A note's font holds a height where the defaults hold points, so the expected 20 goes through
  // PointsToHeight first.
  EXPECT_EQ(AddNewNote(program).textControl().font(),
            (FontSpec{"Liberation Mono", PointsToHeight(20, 96), 0x008000, 204,
                      StyleItalic | StyleStrikeOut}));
}

TEST_F(TrayDialogsTest, ChoosingALanguageFileCaptionsTheMenuAndTheAboutBoxAndIsRemembered) {
  // Each row is a text number and its caption. Only three rows are given, so that a caption
  // without a row can be checked as well.
  files().put("/home/alice/lang/deutsch.lng", "2=Neue Notiz\r\n5=Über...\r\n65=Rückgängig\r\n");
  choose("language");  // cancelled
  // In the working directory, with the shipped languages in the side bar.
  EXPECT_EQ(dialogs().fileRequests, (std::vector<fake::FakeDialogs::FileRequest>{
                                        {"*.lng|*.lng", ".", {"/usr/share/driftleaf"}}}));
  EXPECT_EQ(program.LangFile, "english.lng");

  dialogs().fileAnswers.push_back("/home/alice/lang/deutsch.lng");
  choose("language");
  EXPECT_EQ(program.LangFile, "/home/alice/lang/deutsch.lng");
  // The box made at the start is retitled by the switch itself, without being shown.
  EXPECT_EQ(about->window().title(), "Über...");
  choose("");
  EXPECT_EQ(menus().lastItem("addNote").caption, "Neue Notiz");
  EXPECT_EQ(menus().lastItem("about").caption, "Über...");
  EXPECT_EQ(menus().lastItem("undo").caption, "Rückgängig");
  EXPECT_EQ(menus().lastItem("exit").caption, "Exit");  // not in the file: kept

  choose("exit");
  // The path is the store's second line, after the format's "2.0".
  EXPECT_TRUE(storeFile("list.dat").starts_with("2.0\r\n/home/alice/lang/deutsch.lng\r\n"));
}

TEST_F(TrayDialogsTest, AMissingLanguageFileChangesNoTextButIsNamed) {
  dialogs().fileAnswers.push_back("/nowhere/klingon.lng");
  choose("language");
  // The name is taken over although no such file was put in place; only the captions stay as they
  // were. A file that fails to read, as in the next test, leaves the old name.
  EXPECT_EQ(program.LangFile, "/nowhere/klingon.lng");
  choose("");
  EXPECT_EQ(menus().lastItem("addNote").caption, "Add New Note");
}

TEST_F(TrayDialogsTest, AnUnreadableLanguageFileFailsTheSwitchAndLeavesTheMenuUsable) {
  files().put("broken.lng", "2=Kaputt\r\n");
  // The file exists and only reading it fails, which sets this case apart from a missing file: the
  // error reaches the caller.
  files().failOn(fake::FakeFileSystem::Op::Read, "broken.lng");
  dialogs().fileAnswers.push_back("broken.lng");
  EXPECT_THROW(choose("language"), FileError);
  EXPECT_FALSE(controller.DialogOpen);
  EXPECT_EQ(program.LangFile, "english.lng");
  choose("");
  // One menu for "language" and one for the dismissed press; the list was not cleared in between.
  EXPECT_EQ(menus().shown.size(), 2u);
  EXPECT_EQ(menus().lastItem("addNote").caption, "Add New Note");
}

TEST_F(TrayDialogsTest, TheAboutBoxIsTitledByRowFiveAndShowsTheProductAndVersion) {
  // The fixture makes the box at the start, so it is there before "about" is chosen. The lines
  // below go through the pointer, hence ASSERT.
  ASSERT_NE(dialogs().aboutBox, nullptr);
  EXPECT_EQ(dialogs().aboutBox->title(), "About...");
  EXPECT_EQ(dialogs().aboutBox->product, "Driftleaf");
  EXPECT_EQ(dialogs().aboutBox->version, "version 2.1");
  EXPECT_EQ(dialogs().aboutBox->shows, 0);  // hidden until asked for
  choose("about");
  EXPECT_EQ(dialogs().aboutBox->shows, 1);
  EXPECT_FALSE(controller.DialogOpen);
}

// One arrangement of help pages: the two flags say where a page exists, and `opened` lists the
// paths expected to be opened, empty when there is no page at all.
struct HelpCase {
  const char* name;
  bool inWorkingDirectory;
  bool installed;
  std::vector<std::string> opened;
};

class HelpTest : public TrayTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpTest, OpensTheWorkingDirectorysPageElseTheInstalledOne) {
  const HelpCase& c = GetParam();
  // Set in every case, so that only the presence of the files decides which page opens.
  platform.shellImpl.installedIn = "/opt/driftleaf";
  if (c.inWorkingDirectory)
    files().put("help/main.html", "<html>");
  if (c.installed)
    files().put("/opt/driftleaf/help/main.html", "<html>");
  choose("help");
  // Compares the whole list: with both pages present, the relative path alone is expected, so
  // opening the installed page as well would fail.
  EXPECT_EQ(platform.shellImpl.openedFiles, c.opened);
  EXPECT_TRUE(dialogs().log.empty());  // no message of the program's own
  EXPECT_FALSE(controller.DialogOpen);
}

// The case's name becomes the end of the test's name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Pages, HelpTest,
    ::testing::Values(HelpCase{"Both", true, true, {"help/main.html"}},
                      HelpCase{"WorkingDirectoryOnly", true, false, {"help/main.html"}},
                      HelpCase{"InstalledOnly", false, true, {"/opt/driftleaf/help/main.html"}},
                      HelpCase{"Neither", false, false, {}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace driftleaf::testing
