// The note commands that show a modal dialog: the background colour and the font of this note
// or of the selected notes, and the alarm rule. They share the steps around the dialog.

#include <cstdlib>
#include <optional>
#include <vector>

#include "notes/Note.h"
#include "notes/NoteAlarmDialog.h"
#include "notes/NoteAlarms.h"
#include "notes/NoteList.h"
#include "notes/Program.h"
#include "notes/Sizing.h"

namespace driftleaf {
namespace {

// InCommand is set from the first step of a dialog command to its last, so that the note's
// deactivation while the dialog shows neither folds it nor ends edit mode; a failure on the
// way clears it too.
class InCommandScope {
 public:
  explicit InCommandScope(Note& note) : note_(note) { note_.InCommand = true; }
  ~InCommandScope() { note_.InCommand = false; }
  InCommandScope(const InCommandScope&) = delete;
  InCommandScope& operator=(const InCommandScope&) = delete;

 private:
  Note& note_;
};

// Shows a note's dialog: meanwhile the tray menu opens nothing, as during its own dialogs.
template <typename Show>
auto ShowNoteDialog(Program& program, Show&& show) {
  struct Open {
    explicit Open(Program& p) : program(p) { program.NoteDialogOpen = true; }
    ~Open() { program.NoteDialogOpen = false; }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;
    Program& program;
  } open(program);
  return show();
}

// The notes selected as a selection command begins. Switching to another program while its
// dialog shows clears the selection; the command still acts on these.
std::vector<Note*> SelectedNotes(const Program& program) {
  std::vector<Note*> selected;
  for (Note* note : program.NoteList) {
    if (note->selected())
      selected.push_back(note);
  }
  return selected;
}

std::int32_t HeightToPoints(std::int32_t height, std::int32_t pixelsPerInch) {
  if (pixelsPerInch <= 0)
    return 0;
  const std::int64_t product = std::int64_t{std::abs(height)} * 72;
  return static_cast<std::int32_t>((product + pixelsPerInch / 2) / pixelsPerInch);
}

FontChoice ToFontChoice(const FontSpec& font, std::int32_t pixelsPerInch) {
  return {font.name, HeightToPoints(font.height, pixelsPerInch), font.charset, font.style,
          font.colour};
}

// The chosen font, all its properties. A size left as the dialog showed it keeps the pixel
// height it was shown from: points are coarser than pixels, and a cell height has no exact size
// in points.
FontSpec ChosenFont(const FontSpec& shown, const FontChoice& preset, const FontChoice& chosen,
                    std::int32_t pixelsPerInch) {
  FontSpec font;
  font.name = chosen.name;
  font.height = chosen.pointSize == preset.pointSize
                    ? shown.height
                    : PointsToHeight(chosen.pointSize, pixelsPerInch);
  font.style = chosen.style;
  font.colour = chosen.colour;
  font.charset = chosen.charset;
  return font;
}

}  // namespace

void Note::leaveTopmostForDialog() {
  // Out of the topmost band without moving, resizing or activating the note, so that the dialog
  // shows above it; every other note open on hover folds.
  program_.platform.desktop().restack({{&window(), HWND_NOTOPMOST}});
  FoldOthers(program_, *this);
}

void Note::returnToHover() {
  // A note still open on hover goes back into the topmost band and on following the pointer,
  // so that the hover rule goes on working.
  if (!Unfolded)
    return;
  window().setCapture(Capture::Text);
  program_.platform.desktop().restack({{&window(), HWND_TOPMOST}});
}

std::optional<Colour> Note::chooseColourForCommand() {
  const Colour preset = restingColour();
  leaveTopmostForDialog();
  return ShowNoteDialog(program_, [&] { return program_.platform.dialogs().chooseColour(preset); });
}

std::optional<FontSpec> Note::chooseFontForCommand() {
  const std::int32_t ppi = program_.platform.desktop().pixelsPerInch();
  const FontSpec shown = textControl().font();
  const FontChoice preset = ToFontChoice(shown, ppi);
  leaveTopmostForDialog();
  const std::optional<FontChoice> chosen =
      ShowNoteDialog(program_, [&] { return program_.platform.dialogs().chooseFont(preset); });
  if (!chosen)
    return std::nullopt;
  return ChosenFont(shown, preset, *chosen, ppi);
}

void Note::chooseColour() {
  const InCommandScope command(*this);
  window().releaseCapture();
  if (const std::optional<Colour> chosen = chooseColourForCommand())
    setRestingColour(*chosen);  // the window's and the text's background
  returnToHover();
}

void Note::chooseFont() {
  const InCommandScope command(*this);
  window().releaseCapture();
  if (const std::optional<FontSpec> chosen = chooseFontForCommand())
    textControl().setFont(*chosen);
  returnToHover();
}

void Note::editAlarm() {
  NoteAlarmDialog* alarmDialog = program_.alarmDialog;
  if (alarmDialog == nullptr)
    return;
  const InCommandScope command(*this);
  window().releaseCapture();
  alarmDialog->loadRule(Alarm);
  leaveTopmostForDialog();
  if (ShowNoteDialog(program_, [&] { return alarmDialog->showModal(); })) {
    alarmDialog->storeRule(Alarm);
    program_.alarms->buildDayPlan();
  }
  returnToHover();
}

void Note::chooseSelectionColour() {
  const std::vector<Note*> selected = SelectedNotes(program_);
  const InCommandScope command(*this);
  window().releaseCapture();
  if (const std::optional<Colour> chosen = chooseColourForCommand()) {
    for (Note* note : selected) {
      if (!note->Deleted)
        note->setRestingColour(*chosen);
    }
  }
  returnToHover();
}

void Note::chooseSelectionFont() {
  const std::vector<Note*> selected = SelectedNotes(program_);
  const InCommandScope command(*this);
  window().releaseCapture();
  if (const std::optional<FontSpec> chosen = chooseFontForCommand()) {
    for (Note* note : selected) {
      if (!note->Deleted)
        note->textControl().setFont(*chosen);
    }
  }
  returnToHover();
}

}  // namespace driftleaf
