#include "languages/SwitchLanguage.h"

#include "languages/Captions.h"
#include "notes/NoteMenus.h"
#include "notes/Program.h"
#include "storage/LanguageFile.h"

namespace driftleaf {

void SwitchLanguage(Program& program, const CaptionedWindows& windows,
                    const std::string& fileName) {
  // 1.
  LoadLanguageFile(program.platform.files(), fileName, program.Lang);
  // 2.
  program.LangFile = fileName;
  // 3. The controller, the alarm dialog (CaptionAlarmDialog, once it exists), the about box.
  CaptionController(windows.trayMenu, program.Lang);
  if (windows.about != nullptr)
    CaptionAbout(*windows.about, program.Lang);
  // 4. Every note of NoteList, in list order; the deleted ones too, for an undo.
  for (TNote* note : program.NoteList)
    CaptionNote(*note, program.Lang);
}

}  // namespace driftleaf
