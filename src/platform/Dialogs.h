#pragma once
// Modal dialogs. Each runs a nested loop: timers and the tray keep working while it is open. Each
// shows above every note, also above the notes that are always on top.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The alarm dialog's controls, in tab order: the kind choice, the
// hour, minute and day-of-the-month boxes, the month list, the weekday and month check lists.
enum class AlarmControl { Kind, Hour, Minute, DayOfMonth, MonthOfYear, Weekdays, Months };
// Its captioned texts: the title, the five labels (Time, Day, Month, Minutes, Hours), the kind
// choice's frame and the buttons OK, Cancel and Help.
enum class AlarmCaption {
  Title,
  TimeLabel,
  DayLabel,
  MonthLabel,
  MinutesLabel,
  HoursLabel,
  KindFrame,
  OkButton,
  CancelButton,
  HelpButton
};

// What the alarm dialog reports while it shows.
class AlarmDialogEvents {
 public:
  virtual ~AlarmDialogEvents() = default;
  // A choice of the kind choice was clicked (or chosen with the arrow keys).
  virtual void kindChosen() = 0;
  // A number box lost the keyboard focus to another control of the dialog.
  virtual void boxLeft(AlarmControl box) = 0;
  // The Help button was clicked; the dialog stays open.
  virtual void helpClicked() = 0;
};

// The alarm dialog: made once, hidden between uses; its controls keep what the last
// use left in them. The lists are made with their items (5 kinds, 12 months in the month list and
// in the month check list, 7 weekdays in the weekday list), the kind choice's first item chosen,
// the month list with none, nothing ticked, every control but the kind choice disabled. The number
// boxes hold any text the user typed, exactly as typed; their arrows step the number they show by
// one, without bounds.
class AlarmDialog {
 public:
  virtual ~AlarmDialog() = default;
  virtual void setCaption(AlarmCaption which, const std::string& text) = 0;
  virtual std::string caption(AlarmCaption which) const = 0;
  // The captions of a list's items (the kind choice, the month list, the weekday and month check
  // lists), replaced in place position by position: the list keeps its items' number, order,
  // selection and ticks. Captions past the list's end are ignored.
  virtual void setItemCaptions(AlarmControl list, const std::vector<std::string>& captions) = 0;
  virtual std::vector<std::string> itemCaptions(AlarmControl list) const = 0;
  // The chosen item of the kind choice or the month list: -1 for none. An index outside the items
  // chooses none.
  virtual void select(AlarmControl list, std::int32_t index) = 0;
  virtual std::int32_t selected(AlarmControl list) const = 0;
  // The tick of an item of Day or Month; an index outside the items is ignored.
  virtual void setTicked(AlarmControl list, std::int32_t index, bool ticked) = 0;
  virtual bool ticked(AlarmControl list, std::int32_t index) const = 0;
  // The text of a number box (the day-of-month box, the hour box, the minute box), as the user left
  // it.
  virtual void setBoxText(AlarmControl box, const std::string& text) = 0;
  virtual std::string boxText(AlarmControl box) const = 0;
  virtual void setEnabled(AlarmControl control, bool enabled) = 0;
  virtual bool enabled(AlarmControl control) const = 0;
  // Shows the dialog centred on the desktop, above every note, until it closes: true when it
  // closed with OK; false for Cancel, Escape or the frame's close. No button is the default:
  // Enter clicks only a button that has the focus. Its client area is at least 453 x 251 and
  // grows when the captions need more room.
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
  // ("Language files|*.lng"); `startFolder` is relative to the working directory. The folders
  // of `sideBar` (full paths) are offered in the dialog's side bar beside its usual places.
  // Answers the chosen file's full path; none when cancelled. The working directory stays as
  // it is.
  virtual std::optional<std::string> openFile(const std::string& filter,
                                              const std::string& startFolder,
                                              const std::vector<std::string>& sideBar) = 0;
  // A hidden about box showing the product name in bold 16-pixel type, the version line under
  // it, and an OK button.
  virtual std::unique_ptr<AboutBox> createAboutBox(const std::string& product,
                                                   const std::string& version) = 0;
  // A hidden alarm dialog that reports to `events`.
  virtual std::unique_ptr<AlarmDialog> createAlarmDialog(AlarmDialogEvents& events) = 0;
};

}  // namespace driftleaf
