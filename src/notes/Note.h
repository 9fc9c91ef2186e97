#pragma once
// TNote: one note window and its record.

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

class TNote final : public NoteWindowEvents {
 public:
  // Creates the window; FormCreate runs before the creator sets anything.
  explicit TNote(Program& program);
  ~TNote() override;
  TNote(const TNote&) = delete;
  TNote& operator=(const TNote&) = delete;

  NoteWindow& window() { return *window_; }
  const NoteWindow& window() const { return *window_; }
  TextControl& Memo1() { return window_->memo1(); }  // the note's text control
  const TextControl& Memo1() const { return window_->memo1(); }

  void FormCreate();
  void FormDestroy();
  bool FormCloseQuery() const;  // may the window close?
  // The session is ending: the session-end steps, then the answer of the close query. A failed
  // save is reported and answers no.
  bool QueryEndSession();

  // The note window's own handlers.
  void Activated();    // the window became the active one
  void Deactivated();  // the window stopped being the active one
  void formMouseDown(MouseButton button, std::int32_t x, std::int32_t y) override;
  void FormMouseMove(std::int32_t x, std::int32_t y);
  void formMouseUp(MouseButton button, std::int32_t x, std::int32_t y) override;
  void FormPaint(Canvas& canvas);
  void Memo1MouseDown(MouseButton button, std::int32_t x, std::int32_t y);
  void Memo1MouseMove(std::int32_t x, std::int32_t y);
  void Memo1MouseUp(MouseButton button, std::int32_t x, std::int32_t y);
  void Minimaze1Click();  // "Minimize": one line high, as wide as the first line
  void Maximize1Click();  // "Fix Size": the size of the whole text
  // Edit mode.
  void Edit1Click();  // "Edit": the note fits its text, all selected, the caret in it
  void Memo1DblClick();
  // Ends edit mode: the note folds back unless its text changed, and the store is written.
  void LeaveEditing();
  void memo1KeyDown(std::uint16_t& key, ShiftState shift) override;
  void memo1KeyPress(char& key) override;
  void memo1KeyUp(std::uint16_t& key, ShiftState shift) override;
  void memo1Change() override;
  // The edit-mode menu's commands, and the rule that enables them.
  void Undo1Click();
  void Cut2Click();
  void Copy2Click();
  void Paste2Click();
  void SelectAll1Click();
  void Delete2Click();
  void UpdateEditMenu();
  // The background colour and band the note has at rest: while it rings, the ones it returns to
  // when the ringing ends. The store writes these.
  Colour RestingColour() const;
  ZOrder RestingBand() const;
  // A background colour chosen for the note; while it rings, it becomes the colour it returns
  // to, and shows in the blink's rest phase.
  void SetRestingColour(Colour colour);

  // The note's menus and commands.
  void PopupMenu1Popup();  // runs as any of the three menus opens
  void Memo1ContextPopup(bool& handled);
  void Memo2ContextPopup(bool& handled);
  void Memo2KeyDown(std::uint16_t& key, ShiftState shift);
  void Add1Click();
  void Delete1Click();  // deletes this note
  void Delete3Click();  // deletes the selected notes
  void Color1Click();
  void Font1Click();
  void BackgroundColor1Click();
  void Font2Click();
  void Alwaysontop1Click();  // both "Always on Top" items
  void Action1Click();
  void OpenUrlItem(std::size_t item);  // the address of Url1's item
  void FormClose();

  // NoteWindowEvents
  bool closeRequested() override;
  void activationChanged(bool active) override;
  void formMouseMove(std::int32_t x, std::int32_t y) override { FormMouseMove(x, y); }
  void memo1MouseDown(MouseButton button, std::int32_t x, std::int32_t y) override {
    Memo1MouseDown(button, x, y);
  }
  void memo1MouseMove(std::int32_t x, std::int32_t y) override { Memo1MouseMove(x, y); }
  void memo1MouseUp(MouseButton button, std::int32_t x, std::int32_t y) override {
    Memo1MouseUp(button, x, y);
  }
  void memo1DblClick() override { Memo1DblClick(); }
  void memo2KeyDown(std::uint16_t& key, ShiftState shift) override { Memo2KeyDown(key, shift); }
  void memo1ContextPopup(bool& handled) override { Memo1ContextPopup(handled); }
  void memo2ContextPopup(bool& handled) override { Memo2ContextPopup(handled); }
  void paint(Canvas& canvas) override { FormPaint(canvas); }

  std::int32_t LastX = 0, LastY = 0;
  std::int32_t AnchorX = 0, AnchorY = 0;
  std::int32_t NoteId = 0;
  bool Unfolded = false;
  bool InCommand = false;
  bool Editing = false;
  bool Dragging = false;
  bool Sizing = false;
  bool SizeFromRight = false, SizeFromBottom = false;
  bool SizeHeight = false, SizeWidth = false;
  std::int32_t SavedWidth = 0, SavedHeight = 0;
  TAlarmRule Alarm;
  bool BlinkOn = false;
  bool Ringing = false;
  Colour RingColor = 0, RestColor = 0;
  std::unique_ptr<Timer> Timer2;  // the 300 ms blink while ringing; made by the first ring
  bool CanClose = false;
  ZOrder ZOrderAfter = HWND_BOTTOM;
  bool PopupShown = false;
  bool Deleted = false;
  bool Selected = false;
  bool SkipSelect = false;
  // Whether the edit-mode menu's items are enabled (UpdateEditMenu).
  bool Undo1Enabled = true, Cut2Enabled = true, Copy2Enabled = true, Paste2Enabled = true,
       Delete2Enabled = true;
  // The check marks of the note menu's and the edit-mode menu's "Always on Top" items.
  bool Alwaysontop1Checked = false;
  bool Alwaysontop2Checked = false;

  // What the menus' tables read as one of them opens: the ticks above, the edit-mode menu's
  // enabling, and Url1 enabled exactly when the text holds an address.
  bool Alwaysontop1Ticked() const { return Alwaysontop1Checked; }
  bool Alwaysontop2Ticked() const { return Alwaysontop2Checked; }
  bool Undo1Allowed() const { return Undo1Enabled; }
  bool Cut2Allowed() const { return Cut2Enabled; }
  bool Copy2Allowed() const { return Copy2Enabled; }
  bool Paste2Allowed() const { return Paste2Enabled; }
  bool Delete2Allowed() const { return Delete2Enabled; }
  bool Url1Enabled() const { return !UrlAddresses.empty(); }

  // The note menu, the edit-mode menu and the menu for several selected notes, as they show.
  std::vector<MenuItem> PopupMenu1, PopupMenu2, PopupMenu3;
  // The address each item of PopupMenu1's Url1 submenu opens, item by item.
  std::vector<std::string> UrlAddresses;

 private:
  // The hover unfold and fold-back: the mouse on the text while neither dragging nor editing.
  void HoverMove(std::int32_t x, std::int32_t y);
  // The mouse on the text while the note (or the selection) is being moved.
  void DragMove(std::int32_t x, std::int32_t y);
  // The first step shared by "Minimize" and "Fix Size".
  void BeginSizeCommand();
  // The margin cursor for a mouse position in window coordinates.
  CursorShape MarginCursor(std::int32_t x, std::int32_t y) const;
  // A press of a button other than the left one on the text opens one of the menus.
  void OpenMenuByMouse(std::int32_t x, std::int32_t y);
  // Opens the menu at the screen point and runs the command chosen from it.
  void PopupNoteMenu(const std::vector<MenuItem>& menu, Point at);
  // The steps the dialog commands share around their dialog.
  void LeaveTopmostForDialog();
  void ReturnToHover();
  // The colour and font dialogs of the note's commands, preset from this note and shown after it
  // left the topmost band; none when cancelled.
  std::optional<Colour> ChooseColourForCommand();
  std::optional<FontSpec> ChooseFontForCommand();

  Program& program_;
  std::unique_ptr<NoteWindow> window_;
};

}  // namespace driftleaf
