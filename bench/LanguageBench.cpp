// A language switch with the real Qt platform (on a private X server): 1,000 notes, the alarm
// dialog and the about box, switched between two shipped languages of all 66 rows. The time is the
// program's own (CPU) time of one switch: reading the file and captioning every window; the goal is
// one frame, 16 ms.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <string>

#include "QtOnXvfb.h"
#include "alarms/AlarmDialogController.h"
#include "app/AboutBoxController.h"
#include "app/SwitchLanguage.h"
#include "app/TrayController.h"
#include "notes/Note.h"
#include "notes/NoteList.h"
#include "notes/Program.h"

namespace driftleaf {
namespace {

const std::string Languages = DRIFTLEAF_LANGUAGES;

void BM_SwitchLanguage(benchmark::State& state) {
  const std::unique_ptr<QtPlatform> qt = QtOnXvfb();
  Program program(*qt);
  TrayController controller(program);
  AlarmDialogController alarmDialog(program);
  AboutBoxController aboutBox(qt->dialogs(), program.Lang);
  const auto notes = static_cast<int>(state.range(0));
  for (int i = 0; i < notes; ++i) {
    Note& note = AddNewNote(program);
    note.Editing = false;
    note.window().setLeft(i % 40 * 30);
    note.window().setTop(i / 40 * 30);
  }
  QCoreApplication::processEvents();
  const CaptionedWindows windows{controller.TrayMenu, &aboutBox.window(), program.NoteList,
                                 &alarmDialog.window()};
  const std::string files[] = {Languages + "/german.lng", Languages + "/french.lng"};
  int next = 0;
  for (auto _ : state) {
    SwitchLanguage(qt->files(), program, program.Lang, windows, files[next]);
    next = 1 - next;
  }
  state.counters["notes"] = static_cast<double>(program.NoteList.size());
}
BENCHMARK(BM_SwitchLanguage)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace driftleaf
