/*
 * Builds note stores from a generation number and takes them through a Program and its
 * TrayController, so that tests can compare what was saved with what a later start reads.
 * SaveModel starts a program, lays the model over whatever that start loaded, and saves; StartOver
 * starts another program over the same files and returns its notes through ModelOf. The two share
 * nothing but the FileSystem passed in.
 */
#include "StoreModel.h"

#include <memory>

#include "app/TrayController.h"
#include "fake/FakePlatform.h"

namespace driftleaf::testing {

void PrintTo(const NoteModel& note, std::ostream* out) {
  *out << "{\"" << note.text.substr(0, note.text.find('\r')) << "\" (" << note.text.size()
       << " bytes) at " << note.left << "," << note.top << " " << note.width << "x" << note.height
       << ", alarm " << int{note.alarm.Kind} << " with " << note.alarm.WeekDays.size() << "+"
       << note.alarm.Months.size() << " entries}";
}

// The same arguments give the same model, so a test can rebuild the notes it expects. g must not
// be negative, or the remainders below turn negative too.
StoreModel Generation(int g, std::size_t count, std::size_t textSize) {
  StoreModel model;
  for (std::size_t i = 0; i < count; ++i) {
    const int n = static_cast<int>(i);
    NoteModel note;
    // Line ends and multi-byte UTF-8 characters come before a filler that varies: g = 7, n = 2
    // gives textSize + (917 + 142) % 97 = textSize + 89 bytes of 'j'.
    note.text = "Generation " + std::to_string(g) + ", note " + std::to_string(i) +
                "\r\ncaf\xC3\xA9 \xE2\x82\xAC\r\n" +
                std::string(textSize + static_cast<std::size_t>((g * 131 + n * 71) % 97),
                            static_cast<char>('a' + (g + n) % 26));
    note.font = {n % 2 == 0 ? "Arial" : "Times New Roman", -13 - (g + n) % 5,
                 static_cast<Colour>(g * 1000 + n), static_cast<std::uint8_t>(n % 2 ? 1 : 204),
                 static_cast<std::uint8_t>((g + n) % 16)};
    note.left = g * 3 + n * 40 - 50;
    note.top = n * 25 + g % 7;
    note.width = 60 + (g + n) % 200;
    note.height = 20 + (g * n) % 300;
    note.colour = static_cast<Colour>(0xF0CAA6 + g + n);
    note.zOrder = (g + n) % 3 == 0 ? HWND_TOPMOST : HWND_BOTTOM;
    note.alarm.Kind = static_cast<std::uint8_t>((g + n) % 5);
    note.alarm.Hour = (g + n) % 24;
    note.alarm.Minute = (g * 7 + n) % 60;
    note.alarm.DayOfMonth = 1 + n % 28;
    note.alarm.MonthOfYear = g % 12;
    for (int d = 0; d < (g + n) % 4; ++d)
      note.alarm.WeekDays.push_back({d * 2 % 7});
    // Months wrap at 12: g = 11, n = 2 gives 11 and 0.
    for (int m = 0; m < n % 3; ++m)
      note.alarm.Months.push_back({(g + m) % 12});
    model.push_back(std::move(note));
  }
  return model;
}

// Neighbouring generations differ in their number of notes, so saving one over the other grows or
// shrinks the store: g = 4 has 8 notes, g = 5 has 4 again.
StoreModel CrashGeneration(int g) {
  return Generation(g, static_cast<std::size_t>(4 + g % 5),
                    static_cast<std::size_t>(200 + (g * 977) % 4000));
}

void ApplyModel(Program& program, const StoreModel& model) {
  // Dropped notes leave only the list; Notes still owns them.
  while (program.NoteList.size() > model.size())
    program.NoteList.pop_back();
  while (program.NoteList.size() < model.size()) {
    program.Notes.push_back(std::make_unique<Note>(program));
    program.NoteList.push_back(program.Notes.back().get());
  }
  for (std::size_t i = 0; i < model.size(); ++i) {
    Note& note = *program.NoteList[i];
    const NoteModel& m = model[i];
    note.textControl().setText(m.text);
    note.textControl().setFont(m.font);
    note.window().setLeft(m.left);
    note.window().setTop(m.top);
    note.window().setWidth(m.width);
    note.window().setHeight(m.height);
    note.window().setColour(m.colour);
    note.ZOrderAfter = m.zOrder;
    note.Alarm = m.alarm;
  }
}

StoreModel ModelOf(const Program& program) {
  StoreModel model;
  for (const Note* note : program.NoteList) {
    // Filled by position, in the order of NoteModel's fields; two swapped integers would still
    // compile.
    model.push_back({note->textControl().text(), note->textControl().font(), note->window().left(),
                     note->window().top(), note->window().width(), note->window().height(),
                     note->window().colour(), note->ZOrderAfter, note->Alarm});
  }
  return model;
}

StartResult StartOver(FileSystem& files) {
  fake::FakePlatform platform(files);
  Program program(platform);
  TrayController controller(program);
  controller.start();
  return {ModelOf(program), platform.dialogsImpl.messages};
}

void SaveModel(FileSystem& files, const StoreModel& model) {
  fake::FakePlatform platform(files);
  Program program(platform);
  TrayController controller(program);
  controller.start();
  ApplyModel(program, model);
  controller.saveNotes(IndexFileName);
  controller.release();
}

// Whole models are compared, so a mixture of two generations gives -1.
int WhichGeneration(const StoreModel& read, const std::vector<std::pair<int, StoreModel>>& of) {
  for (const auto& [g, model] : of) {
    if (read == model)
      return g;
  }
  return -1;
}

}  // namespace driftleaf::testing
