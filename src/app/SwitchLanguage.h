#pragma once
// Switching the language while the program runs.

#include <string>
#include <vector>

#include "model/LangTable.h"
#include "model/Settings.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Menus.h"

namespace driftleaf {

class Note;

// The windows that show rows of the caption table, as a switch captions them anew.
struct CaptionedWindows {
  std::vector<MenuItem>& trayMenu;     // the controller's tray menu
  AboutBox* about = nullptr;           // the about box, once it has been made
  std::vector<Note*> notes = {};       // NoteList, the deleted notes included
  AlarmDialog* alarmDialog = nullptr;  // the alarm dialog, once it has been made
};

// Reads the file into the caption table, makes it the language file in use and captions every
// window again. A missing file changes no text but still becomes LangFile. A file that exists
// but cannot be read throws FileError from the first step: the rows read so far keep their new
// texts, LangFile keeps its name and no window is captioned again.
void SwitchLanguage(const FileSystem& files, Settings& settings, LangTable& lang,
                    const CaptionedWindows& windows, const std::string& fileName);

}  // namespace driftleaf
