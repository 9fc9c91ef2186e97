#pragma once
// Modal dialogs on Qt; each runs a nested event loop. None has a parent window: the program
// has no main window, so each is centred on the desktop and blocks the whole program.

#include <QFileDialog>
#include <QStringList>
#include <QWidget>

#include "platform/Dialogs.h"

namespace driftleaf {

class QtDialogs final : public Dialogs {
 public:
  void messageBox(const std::string& title, const std::string& text) override;
  std::optional<Colour> chooseColour(Colour initial) override;
  std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
  std::optional<std::string> openFile(const std::string& filter, const std::string& startFolder,
                                      const std::vector<std::string>& sideBar) override;
  std::unique_ptr<AboutBox> createAboutBox(const std::string& product,
                                           const std::string& version) override;
  std::unique_ptr<AlarmDialog> createAlarmDialog(AlarmDialogEvents& events) override;
};

// Puts a dialog into the window manager's above band before it first shows: it is mapped after
// the notes that are always on top, so it shows above them.
void KeepAboveNotes(QWidget& dialog);

// "Description|pattern|…" as Qt's name filters: "Description (pattern)" each.
QStringList toNameFilters(const std::string& filter);

// Adds the folders (full paths) to the places of the dialog's side bar, after the ones it has;
// an empty path or one already there is left out.
void AddSideBarFolders(QFileDialog& dialog, const std::vector<std::string>& folders);

}  // namespace driftleaf
