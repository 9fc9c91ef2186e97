#pragma once
// Modal dialogs. Each runs a nested loop: timers and the tray keep working while it is open. Each
// shows above every note, also above the notes that are always on top.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Types.h"

namespace driftleaf {

// A font as the font dialog shows it: the size in points, the style bits of Types.h, the
// Windows character-set number and the text colour.
struct FontChoice {
  std::string name;
  std::int32_t pointSize = 11;
  std::uint8_t charset = 1;
  std::uint8_t style = 0;
  Colour colour = 0;
  friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

// The program's about box: made once, hidden until shown, titled by the caption table.
class AboutBox {
 public:
  virtual ~AboutBox() = default;
  virtual void setTitle(const std::string& title) = 0;
  virtual std::string title() const = 0;
  // Shows the box centred on the desktop until its OK button (the default one) closes it.
  virtual void showModal() = 0;
};

// The alarm dialog (FrmAction): made once, hidden until shown. The rule its controls show is the
// alarms' business; here it is the window that a note's "Alarm..." command shows.
class AlarmDialog {
 public:
  virtual ~AlarmDialog() = default;
  // Shows the dialog centred on the desktop, above every note, until it closes: true when it
  // closed with OK; false for Cancel, Escape or the frame's close.
  virtual bool showModal() = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A message box with one OK button.
  virtual void messageBox(const std::string& title, const std::string& text) = 0;
  // The colour dialog, starting at `initial`; none when cancelled. Confirmed without a change,
  // it answers `initial` itself (a system colour stays that system colour).
  virtual std::optional<Colour> chooseColour(Colour initial) = 0;
  // The font dialog with its effects (underline, strike-out, colour), starting at `initial`;
  // none when cancelled.
  virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;
  // The file-open dialog. `filter` is pairs of description and pattern joined by '|'
  // ("Language files|*.lng"); `startFolder` is relative to the working directory. Answers the
  // chosen file's full path; none when cancelled. The working directory stays as it is.
  virtual std::optional<std::string> openFile(const std::string& filter,
                                              const std::string& startFolder) = 0;
  // A hidden about box showing the product name in bold 16-pixel type, the version line under
  // it, and an OK button.
  virtual std::unique_ptr<AboutBox> createAboutBox(const std::string& product,
                                                   const std::string& version) = 0;
  // A hidden alarm dialog.
  virtual std::unique_ptr<AlarmDialog> createAlarmDialog() = 0;
};

}  // namespace driftleaf
