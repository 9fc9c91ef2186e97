// The tray menu's commands that show a dialog or open a page. DialogOpen is true exactly while
// one of their dialogs shows, so that presses on the tray icon meanwhile are ignored.

#include <exception>

#include "app/About.h"
#include "app/Form1.h"
#include "app/SwitchLanguage.h"
#include "notes/Program.h"

namespace driftleaf {
namespace {

constexpr const char* LanguageFilter = "*.lng|*.lng";
constexpr const char* HelpPage = "help/main.html";

}  // namespace

void TForm1::Color1Click() {
  NewNoteDefaults& d = program_.Defaults;
  // 1.-2. The dialog starts at the current colour for new notes.
  DialogOpen = true;
  const std::optional<Colour> chosen = program_.platform.dialogs().chooseColour(d.NewNoteColor);
  // 3.
  if (chosen)
    d.NewNoteColor = *chosen;
  // 4.
  DialogOpen = false;
}

void TForm1::Font1Click() {
  NewNoteDefaults& d = program_.Defaults;
  // 1.
  DialogOpen = true;
  // 2.
  const FontChoice preset{d.NewNoteFontName, d.NewNoteFontSize, d.NewNoteFontCharset,
                          d.NewNoteFontStyle, d.NewNoteFontColor};
  // 3.
  if (const std::optional<FontChoice> chosen = program_.platform.dialogs().chooseFont(preset)) {
    d.NewNoteFontName = chosen->name;
    d.NewNoteFontSize = chosen->pointSize;
    d.NewNoteFontCharset = chosen->charset;
    d.NewNoteFontColor = chosen->colour;
    d.NewNoteFontStyle = chosen->style;
  }
  // 4.
  DialogOpen = false;
}

void TForm1::Language1Click() {
  // 1.
  DialogOpen = true;
  try {
    // 2. Starting in the working directory, which it leaves as it is.
    const std::optional<std::string> file =
        program_.platform.dialogs().openFile(LanguageFilter, ".");
    // 3.
    if (file)
      SwitchLanguage(program_.platform.files(), program_, program_.Lang,
                     {PopupMenu1, FrmAbout != nullptr ? &FrmAbout->window() : nullptr}, *file);
  } catch (...) {
    // A file that cannot be read ends the switch; the tray menu must stay usable after it.
    DialogOpen = false;
    throw;
  }
  // 4.
  DialogOpen = false;
}

void TForm1::About1Click() {
  if (FrmAbout == nullptr)
    return;
  DialogOpen = true;
  FrmAbout->ShowModal();
  DialogOpen = false;
}

// The help page of the working directory; where it has none, the one installed with the
// program. Nothing is reported when neither exists or the desktop cannot open it.
void TForm1::Help1Click() {
  Platform& platform = program_.platform;
  if (platform.files().exists(HelpPage)) {
    platform.shell().openFile(HelpPage);
    return;
  }
  const std::string installed = platform.shell().programFolder() + "/" + HelpPage;
  if (platform.files().exists(installed))
    platform.shell().openFile(installed);
}

}  // namespace driftleaf
