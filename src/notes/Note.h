#pragma once
// Note: one note window and its record.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/AlarmRule.h"
#include "platform/Menus.h"
#include "platform/NoteWindow.h"
#include "platform/System.h"
#include "platform/Types.h"

namespace driftleaf {

class Program;

class Note final : public NoteWindowEvents {
 public:
  // Creates the window; create() runs before the creator sets anything.
  explicit Note(Program& program);
  ~Note() override;
  Note(const Note&) = delete;
  Note& operator=(const Note&) = delete;

  NoteWindow& window() { return *window_; }
  const NoteWindow& window() const { return *window_; }
  TextControl& textControl() { return window_->textControl(); }
  const TextControl& textControl() const { return window_->textControl(); }

  void create();
  void destroy();
  // The session is ending: the session-end steps, then the answer of the close query. A failed
  // save is reported and answers no.
  bool endSession();

  // The note window's own handlers.
  bool mayClose() override;
  void activated() override;
  void deactivated() override;
  void marginMouseDown(MouseButton button, std::int32_t x, std::int32_t y) override;
  void marginMouseMove(std::int32_t x, std::int32_t y) override;
  void marginMouseUp(MouseButton button, std::int32_t x, std::int32_t y) override;
  void paint(Canvas& canvas) override;
  void textMouseDown(MouseButton button, std::int32_t x, std::int32_t y) override;
  void textMouseMove(std::int32_t x, std::int32_t y) override;
  void textMouseUp(MouseButton button, std::int32_t x, std::int32_t y) override;
  void minimize();  // "Minimize": one line high, as wide as the first line
  void fixSize();   // "Fix Size": the size of the whole text
  // Edit mode.
  void edit();  // "Edit": the note fits its text, all selected, the caret in it
  void textDoubleClick() override;
  // Ends edit mode: the note folds back unless its text changed, and the store is written.
  void leaveEditing();
  void textKeyDown(std::uint16_t& key, ShiftState shift) override;
  void textKeyPress(char& key) override;
  void textKeyUp(std::uint16_t& key, ShiftState shift) override;
  void textChanged() override;
  // The edit-mode menu's commands, and the rule that enables them.
  void undo();
  void cut();
  void copy();
  void paste();
  void selectAll();
  void deleteText();
  void updateEditMenu();
  // The background colour and band the note has at rest: while it rings, the ones it returns to
  // when the ringing ends. The store writes these.
  Colour restingColour() const;
  ZOrder restingBand() const;
  // A background colour chosen for the note; while it rings, it becomes the colour it returns
  // to, and shows in the blink's rest phase.
  void setRestingColour(Colour colour);

  // The note's menus and commands.
  void menuOpening();  // runs as any of the three menus opens
  void textContextMenu(bool& handled) override;
  void sinkContextMenu(bool& handled) override;
  void sinkKeyDown(std::uint16_t& key, ShiftState shift) override;
  void addNote();
  void deleteNote();       // deletes this note
  void deleteSelection();  // deletes the selected notes
  void chooseColour();
  void chooseFont();
  void chooseSelectionColour();
  void chooseSelectionFont();
  void toggleAlwaysOnTop();  // both "Always on Top" items
  void editAlarm();
  void openAddress(std::size_t item);  // the address of the addresses submenu's item
  void close();

  // The record: made by the note list, read and written by the store, and planned by the
  // alarms, as well as by the handlers.
  std::int32_t NoteId = 0;
  AlarmRule Alarm;
  ZOrder ZOrderAfter = HWND_BOTTOM;
  bool Deleted = false;
  bool CanClose = false;  // also set by the session's end and by the controller's close
  // The check marks of the note menu's and the edit-mode menu's "Always on Top" items; the store
  // sets them from the record and ringing changes them.
  bool OnTopChecked = false;
  bool EditMenuOnTopChecked = false;

  // The modes the note list changes too: folding the others, making a new note and the
  // selection rule of a click.
  bool Unfolded = false;
  bool Editing = false;
  bool SkipSelect = false;  // the release that ends a group move leaves the selection as it was
  std::int32_t SavedWidth = 0, SavedHeight = 0;  // the folded size, kept by SaveSize
  // Set for the length of a command, and while a menu of the note shows; tests set them to stand
  // in the middle of one.
  bool InCommand = false;
  bool PopupShown = false;

  // Ringing's state, kept by the ringing code.
  bool BlinkOn = false;
  bool Ringing = false;
  Colour RingColor = 0, RestColor = 0;
  std::unique_ptr<Timer> BlinkTimer;  // the 300 ms blink while ringing; made by the first ring

  // What the menus' tables read as one of them opens: the ticks above, the edit-mode menu's
  // enabling, and the addresses submenu enabled exactly when the text holds an address.
  bool onTopTicked() const { return OnTopChecked; }
  bool editMenuOnTopTicked() const { return EditMenuOnTopChecked; }
  bool undoAllowed() const { return UndoEnabled; }
  bool cutAllowed() const { return CutEnabled; }
  bool copyAllowed() const { return CopyEnabled; }
  bool pasteAllowed() const { return PasteEnabled; }
  bool deleteAllowed() const { return DeleteEnabled; }
  bool hasAddresses() const { return !UrlAddresses.empty(); }
  // The selection flag, and whether a press is dragging the note or resizing it.
  bool selected() const { return Selected; }
  bool dragging() const { return Dragging; }
  bool sizing() const { return Sizing; }

  // The note menu, the edit-mode menu and the menu for several selected notes, as they show;
  // built, captioned and updated from their tables (NoteMenus.h).
  std::vector<MenuItem> NoteMenu, EditMenu, SelectionMenu;

 private:
  friend class Selection;  // the only writer of Selected outside the note's creation
  bool Selected = false;
  // The press and the last position of a drag or a resize, in the receiving control's
  // coordinates.
  std::int32_t LastX = 0, LastY = 0;
  std::int32_t AnchorX = 0, AnchorY = 0;
  bool Dragging = false;
  bool Sizing = false;
  bool SizeFromRight = false, SizeFromBottom = false;
  bool SizeHeight = false, SizeWidth = false;
  // Whether the edit-mode menu's items are enabled (updateEditMenu).
  bool UndoEnabled = true, CutEnabled = true, CopyEnabled = true, PasteEnabled = true,
       DeleteEnabled = true;
  // The address each item of the note menu's addresses submenu opens, item by item.
  std::vector<std::string> UrlAddresses;

  // The hover unfold and fold-back: the mouse on the text while neither dragging nor editing.
  void hoverMove(std::int32_t x, std::int32_t y);
  // The mouse on the text while the note (or the selection) is being moved.
  void dragMove(std::int32_t x, std::int32_t y);
  // The first step shared by "Minimize" and "Fix Size".
  void beginSizeCommand();
  // The margin cursor for a mouse position in window coordinates.
  CursorShape marginCursor(std::int32_t x, std::int32_t y) const;
  // A press of a button other than the left one on the text opens one of the menus.
  void openMenuByMouse(std::int32_t x, std::int32_t y);
  // Opens the menu at the screen point and runs the command chosen from it.
  void popUpNoteMenu(const std::vector<MenuItem>& menu, Point at);
  // The steps the dialog commands share around their dialog.
  void leaveTopmostForDialog();
  void returnToHover();
  // The colour and font dialogs of the note's commands, preset from this note and shown after it
  // left the topmost band; none when cancelled.
  std::optional<Colour> chooseColourForCommand();
  std::optional<FontSpec> chooseFontForCommand();

  Program& program_;
  std::unique_ptr<NoteWindow> window_;
};

}  // namespace driftleaf
