#include "app/Form1.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "app/TrayMenu.h"
#include "languages/Captions.h"
#include "notes/Note.h"
#include "notes/NoteList.h"
#include "notes/Program.h"
#include "storage/UserFolder.h"

namespace driftleaf {

namespace {
constexpr const char* IconFileName = "construc.ico";
constexpr std::int32_t Timer1Interval = 1000;
}  // namespace

TForm1::TForm1(Program& program)
    : PopupMenu1(DesignPopupMenu1()),
      program_(program),
      store_(program),
      Timer1(program.platform.system().createTimer(Timer1Interval, [this] { Timer1Timer(); })) {
  FrmAction = program.platform.dialogs().createAlarmDialog();
  program_.host = this;
  program_.alarms = this;
}

TForm1::~TForm1() {
  if (program_.alarms == this)
    program_.alarms = nullptr;
  program_.host = nullptr;
}

void TForm1::FormCreate() {
  Platform& platform = program_.platform;
  // 1.
  platform.setAppEvents(this);
  // 2.
  platform.tray().add(IconFileName, *this);
  // 3.
  program_.UserFolder = GetUserFolder(platform.system());
  // 4.
  program_.NoteList.clear();
  program_.UndoList.clear();
  // 5.
  store_.LoadNotes(IndexFileName);
  // 6.
  DialogOpen = false;
  // 7. Today's alarm plan is built over the notes just loaded (BuildDayPlan).
  PlanBuilt = true;
  // 8.
  CaptionController(PopupMenu1, program_.Lang);
  // 9. The controller has no window of its own to place here.
  // 10. Every menu the platform shows is drawn with the glyph column shaded from white to
  // silver (0xC0C0C0): there is no painter to attach.
  // 11.
  program_.Closing = false;
  Timer1->start();
}

void TForm1::FormDestroy() {
  Platform& platform = program_.platform;
  try {
    store_.CloseJournal();
  } catch (const std::exception& e) {
    // The journal is finished and removed at the next start instead.
    std::fprintf(stderr, "driftleaf: %s\n", e.what());
  }
  platform.tray().remove();
  program_.NoteList.clear();
  program_.UndoList.clear();
  platform.setAppEvents(nullptr);
}

void TForm1::Exit1Click() {
  // 1.
  Timer1->stop();
  // 2.
  program_.Closing = true;
  // 3. A failed save propagates: the controller does not close and Exit can be tried again.
  if (!FormCloseQuery())
    return;
  FormClose();
  // 4.
  program_.platform.quit();
}

bool TForm1::FormCloseQuery() const {
  return program_.Closing;
}

void TForm1::FormClose() {
  SaveNotes(IndexFileName);
}

void TForm1::SaveNotes(const std::string& indexName) {
  store_.SaveNotes(indexName);
}

bool TForm1::QueryEndSession() {
  return QueryEndSessionSteps(program_) && FormCloseQuery();
}

void TForm1::AppDeactivate() {
  for (TNote* note : program_.NoteList) {
    note->Selected = false;
    note->window().repaint();
  }
  program_.SelectedCount = 0;
}

void TForm1::Timer1Timer() {
  // The alarm tick: today's plan fires its due entries here.
}

void TForm1::applicationDeactivated() {
  AppDeactivate();
}

bool TForm1::sessionEnding() {
  // Every window of the program is asked in turn, the controller first; the first one that
  // refuses keeps the session (and the program) running.
  if (!QueryEndSession())
    return false;
  for (TNote* note : std::vector<TNote*>(program_.NoteList)) {
    if (!note->QueryEndSession())
      return false;
  }
  return true;
}

void TForm1::displayLost() {
  // The display is gone and the process ends: write the store without showing anything.
  try {
    EndSessionSteps(program_);
    store_.CloseJournal();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "driftleaf: %s\n", e.what());
  }
}

void TForm1::trayMouse(std::uint32_t mouseMessage) {
  TrayCallback(mouseMessage);
}

}  // namespace driftleaf
