#include "app/SwitchLanguage.h"

#include "alarms/AlarmDialogController.h"
#include "app/AboutBoxController.h"
#include "app/TrayMenu.h"
#include "languages/LanguageFile.h"
#include "notes/NoteMenus.h"

namespace driftleaf {

void SwitchLanguage(const FileSystem& files, Settings& settings, LangTable& lang,
                    const CaptionedWindows& windows, const std::string& fileName) {
  LoadLanguageFile(files, fileName, lang);
  settings.LangFile = fileName;
  // Every window that shows rows of the table: the controller's menu, the alarm dialog, the
  // about box, then every note of NoteList in list order, the deleted ones too, for an undo.
  CaptionTrayMenu(windows.trayMenu, lang);
  if (windows.alarmDialog != nullptr)
    CaptionAlarmDialog(*windows.alarmDialog, lang);
  if (windows.about != nullptr)
    CaptionAbout(*windows.about, lang);
  for (Note* note : windows.notes)
    CaptionNote(*note, lang);
}

}  // namespace driftleaf
