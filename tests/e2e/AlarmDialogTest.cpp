// The alarm dialog on a real desktop with real keys: "Alarm..." from a note's menu opens it above
// a note that is always on top; Every day with the next minute typed and confirmed makes the
// note ring at that minute; opened again it shows the stored rule; Escape, the frame's close and
// Cancel change nothing in the store; captions with markup show as they stand.

#include <X11/keysym.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "NoteDesk.h"
#include "TrayInput.h"
#include "harness/Await.h"
#include "harness/Input.h"
#include "harness/TimeZone.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {
namespace {

constexpr std::uint32_t Lemon = 0x80FFFF;
constexpr std::uint32_t Navy = 0x800000;
// Where the pointer rests when it is on no note: the window manager's task bar.
constexpr Point Away{700, 790};
// How long after the test begins the alarm's minute begins: time to start the program and fill
// in the dialog.
constexpr std::chrono::seconds Lead(20);
constexpr int AlarmHour = 12;
constexpr int AlarmMinute = 1;

// Tells whether any file of a folder was opened or read since the watch began.
class OpenWatch {
 public:
  explicit OpenWatch(const std::filesystem::path& folder)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_ACCESS) < 0)
      throw std::runtime_error("cannot watch " + folder.string());
  }
  ~OpenWatch() { ::close(fd_); }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;
  bool anyOpened() const {
    alignas(inotify_event) char buffer[4096];
    return ::read(fd_, buffer, sizeof buffer) > 0;
  }

 private:
  int fd_;
};

StoredNote NoteAt(int left, int top, const std::string& text, std::uint32_t zOrder = BottomZOrder) {
  return StoredNote{.left = left,
                    .top = top,
                    .width = 120,
                    .height = 23,
                    .text = text,
                    .color = Lemon,
                    .zOrder = zOrder,
                    .fontName = Mono,
                    .fontColor = Navy};
}

class AlarmDialog : public NoteDeskTest {
 protected:
  // Starts the program over the notes; the window of each, in the store's order, once each
  // stands at its stored place.
  std::vector<Window> startWith(const std::vector<StoredNote>& notes,
                                const StoreSettings& settings = {}) {
    notes_ = notes;
    writeStore(notes, LineEnd::CrLf, settings);
    run_ = &start();
    pid_ = run_->pid();
    std::vector<Window> found;
    if (!run_->waitForWindows(x(), notes.size(), Patience))
      return found;
    const std::vector<Window> windows = run_->windows(x());
    // A window may get its place a moment after it is mapped.
    PollUntil(
        [&] {
          found.clear();
          for (const StoredNote& note : notes) {
            const auto match = std::ranges::find_if(
                windows, [&](Window w) { return RootGeometry(x(), w) == PlaceOf(note); });
            if (match == windows.end())
              return false;
            found.push_back(*match);
          }
          return true;
        },
        Patience);
    return found;
  }

  // "Alarm..." from the note's menu, chosen with the keys; the dialog once it is the active
  // window.
  std::optional<Window> openAlarmDialog(Window note, const std::string& title = "Alarm") {
    EXPECT_TRUE(settled(note));
    const Point at = OnText(geometry(note), 10, 6);
    MovePointer(x(), at.x, at.y);
    EXPECT_TRUE(settled(note));
    PressButton(x(), 3);
    const bool menu = PollUntil([&] { return FindPopupMenu(x(), pid_).has_value(); }, Patience);
    ReleaseButton(x(), 3);
    EXPECT_TRUE(menu) << "the press opened no menu";
    // The pointer leaves the note, or it would open on hover again once the dialog is gone.
    MovePointer(x(), Away.x, Away.y);
    TapKey(x(), XK_Up);  // Delete, the last item
    TapKey(x(), XK_Up);  // Alarm...
    TapKey(x(), XK_Return);
    std::optional<Window> dialog;
    PollUntil(
        [&] {
          dialog = FindClientTitled(x(), pid_, title);
          return dialog && ActiveWindow(x()) == *dialog;
        },
        Patience);
    EXPECT_TRUE(dialog) << "no alarm dialog";
    if (dialog) {
      EXPECT_TRUE(Ping(x(), *dialog, Patience));
    }
    return dialog;
  }
  bool dialogGone(const std::string& title = "Alarm") {
    return PollUntil([&] { return !FindClientTitled(x(), pid_, title); }, Patience);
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
  // The whole face of the note in its text colour: the blink of a ringing note.
  bool blinks(Window w, const StoredNote& note, milliseconds timeout) const {
    return PollUntil(
        [&] {
          const Rect place = geometry(w);
          return Capture(x(), place).count(ScreenColour(note.fontColor)) ==
                 place.width * place.height;
        },
        timeout);
  }
  void screenshot(const std::string& name) {
    const auto shot =
        std::filesystem::path(DRIFTLEAF_E2E_FAILURES).parent_path() / "e2e-shots" / (name + ".png");
    session().saveScreenshot(shot);
  }
  // The store the program writes as the session ends.
  FolderContents endAndReadStore() {
    run_->process().signal(SIGTERM);
    EXPECT_TRUE(run_->process().waitExit(Patience)) << "still running after SIGTERM";
    return ReadStore(folders().store());
  }

  std::vector<StoredNote> notes_;
  ProgramRun* run_ = nullptr;
  pid_t pid_ = 0;
};

TEST_F(AlarmDialog, EveryDayAtTheNextMinuteTypedAndConfirmedRingsTheNoteThen) {
  setVariable("TZ", ZoneWhereLocalTimeIs(AlarmHour * 3600 + AlarmMinute * 60, Lead));
  const ForeignWindow ordinary(session().display(), Rect{400, 300, 300, 200}, 0x2040A0);
  ASSERT_TRUE(ordinary.waitViewable(x(), Patience));
  const std::vector<Window> notes =
      startWith({NoteAt(200, 200, "wake me"), NoteAt(500, 120, "always on top", TopmostZOrder)});
  ASSERT_EQ(notes.size(), 2u);
  // The other program's window is the active one as the user turns to the note.
  Click(x(), 550, 450);
  ASSERT_TRUE(PollUntil([&] { return ActiveWindow(x()) == ordinary.id(); }, Patience));

  const std::optional<Window> dialog = openAlarmDialog(notes[0]);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(stackedAbove(*dialog, notes[1])) << "the dialog is under the always-on-top note";
  const Rect client = geometry(*dialog);
  EXPECT_GE(client.width, 453);
  EXPECT_GE(client.height, 251);
  screenshot("AlarmDialog");
  // Every day (the arrow moves the choice from None), then the hour and the minute; Tab from the
  // minute box passes the disabled controls and rests on OK, which Enter then clicks.
  TapKey(x(), XK_Down);
  TapKey(x(), XK_Tab);
  TypeText(x(), std::to_string(AlarmHour) + "\t" + std::to_string(AlarmMinute) + "\t");
  screenshot("AlarmDialogFilled");
  TapKey(x(), XK_Return);
  ASSERT_TRUE(dialogGone()) << "Enter on OK did not close the dialog";

  // The minute begins: the note rises above the other window and blinks.
  EXPECT_TRUE(blinks(notes[0], notes_[0], Patience + Lead)) << "the note did not ring";
  EXPECT_TRUE(stackedAbove(notes[0], ordinary.id()));
  click(notes[0], OnText(geometry(notes[0]), 20, 8));  // silenced
  MovePointer(x(), Away.x, Away.y);
  EXPECT_TRUE(settled(notes[0]));

  // Opened again, the dialog shows the rule just stored; Escape leaves it as it is.
  const std::optional<Window> again = openAlarmDialog(notes[0]);
  ASSERT_TRUE(again);
  screenshot("AlarmDialogAgain");
  TapKey(x(), XK_Escape);
  ASSERT_TRUE(dialogGone());

  StoredNote ringing = notes_[0];
  ringing.alarm = {.kind = 1, .hour = AlarmHour, .minute = AlarmMinute};
  const FolderContents store = endAndReadStore();
  EXPECT_EQ(store, CanonicalStore({}, {ringing, notes_[1]}));
}

// The dialog keeps the focus where the last use left it, so these steps work from any control.
TEST_F(AlarmDialog, EscapeTheFramesCloseAndCancelChangeNothingInTheStore) {
  // A language whose Cancel button has an accelerator key: Alt+C.
  {
    std::ofstream language(folders().work / "accel.lng", std::ios::binary);
    language << "29=&Cancel\r\n";
  }
  StoreSettings settings;
  settings.languageFile = "accel.lng";
  StoredNote specific = NoteAt(200, 200, "mondays");
  specific.alarm = {.kind = 4,
                    .hour = 7,
                    .minute = 30,
                    .dayOfMonth = 12,
                    .monthOfYear = 5,
                    .weekDays = {0, 4},
                    .months = {11}};
  const std::vector<Window> notes = startWith({specific}, settings);
  ASSERT_EQ(notes.size(), 1u);

  // Escape after changing the kind and typing a bad hour.
  std::optional<Window> dialog = openAlarmDialog(notes[0]);
  ASSERT_TRUE(dialog);
  TapKey(x(), XK_Up);
  TapKey(x(), XK_Tab);
  TypeText(x(), "75\t");
  TapKey(x(), XK_Escape);
  ASSERT_TRUE(dialogGone());

  // The frame's close button, as the window manager asks.
  dialog = openAlarmDialog(notes[0]);
  ASSERT_TRUE(dialog);
  TypeText(x(), "9\t");
  ASSERT_TRUE(SendCloseRequest(x(), *dialog, CloseRequest::WmDeleteWindow, Patience));
  ASSERT_TRUE(dialogGone());

  // Cancel, by its accelerator key.
  dialog = openAlarmDialog(notes[0]);
  ASSERT_TRUE(dialog);
  TapKey(x(), XK_Down);
  TypeText(x(), "1\t");
  screenshot("AlarmDialogBeforeCancel");
  TapKey(x(), XK_c, Held::Alt);
  ASSERT_TRUE(dialogGone()) << "Alt+C did not cancel";

  EXPECT_EQ(endAndReadStore(), CanonicalStore(settings, {specific}));
}

// A language file's rows are captions, never rich text: a row that holds markup shows its
// characters, draws and opens no picture named in it, and its "&" still marks an access key.
TEST_F(AlarmDialog, CaptionsWithMarkupShowAsTheyStandAndOpenNoPicture) {
  const std::filesystem::path pictures = scratch() / "pictures";
  std::filesystem::create_directories(pictures);
  const std::filesystem::path red = pictures / "red.ppm";
  {
    constexpr int Side = 48;
    std::ofstream picture(red, std::ios::binary);
    picture << "P6\n" << Side << " " << Side << "\n255\n";
    for (int i = 0; i < Side * Side; ++i)
      picture << '\xFF' << '\0' << '\0';
  }
  const std::string image = "<img src=\"" + red.string() + "\">";
  const std::string title = "Alarm <i>[*]</i>";
  {
    std::ofstream language(folders().work / "markup.lng", std::ios::binary);
    language << "22=<b>TIME</b>" << image << "\r\n"
             << "23=<font size=7>DAY</font>\r\n"
             << "27=<table><tr><td>" << image << "</td></tr></table>\r\n"
             << "28=<b>&Ok</b>\r\n"
             << "57=" << title << "\r\n";
  }
  StoreSettings settings;
  settings.languageFile = "markup.lng";
  const OpenWatch watch(pictures);
  const std::vector<Window> notes = startWith({NoteAt(200, 200, "markup")}, settings);
  ASSERT_EQ(notes.size(), 1u);

  const std::optional<Window> dialog = openAlarmDialog(notes[0], title);
  ASSERT_TRUE(dialog) << "no dialog titled " << title;
  screenshot("AlarmDialogMarkupCaptions");
  EXPECT_EQ(Capture(x(), geometry(*dialog)).count(0xFF0000), 0) << "a caption drew its picture";
  EXPECT_FALSE(watch.anyOpened()) << "the picture a caption names was opened";
  TapKey(x(), XK_o, Held::Alt);
  EXPECT_TRUE(dialogGone(title)) << "Alt+O did not confirm";
}

// A note whose alarm starts while the dialog shows rises above the other notes, not above the
// dialog.
TEST_F(AlarmDialog, ANoteThatStartsRingingWhileTheDialogShowsStaysBelowIt) {
  constexpr std::chrono::seconds soon(6);
  setVariable("TZ", ZoneWhereLocalTimeIs(AlarmHour * 3600, soon));
  StoredNote due = NoteAt(950, 300, "due now");  // beside the dialog, to be seen blinking
  due.alarm = {.kind = 1, .hour = AlarmHour, .minute = 0};
  const std::vector<Window> notes = startWith({NoteAt(200, 200, "edited"), due});
  ASSERT_EQ(notes.size(), 2u);
  const std::optional<Window> dialog = openAlarmDialog(notes[0]);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(blinks(notes[1], due, Patience + soon)) << "the note did not ring";
  EXPECT_TRUE(stackedAbove(*dialog, notes[1])) << "the ringing note rose above the dialog";
  screenshot("AlarmDialogOverRinging");
  TapKey(x(), XK_Escape);
  EXPECT_TRUE(dialogGone());
}

}  // namespace
}  // namespace driftleaf::e2e
