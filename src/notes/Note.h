#pragma once
// TNote: one note window and its record.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/NoteWindow.h"
#include "platform/Types.h"

namespace driftleaf {

class Program;

// One element of an alarm rule's lists.
struct Tint {
  std::int32_t Value = 0;
  friend bool operator==(const Tint&, const Tint&) = default;
};

struct TAlarmRule {
  std::uint8_t Kind = 0;  // 0 None, 1 Every day, 2 Every month, 3 Every year, 4 Specific
  std::int32_t Hour = 0;
  std::int32_t Minute = 0;
  std::int32_t MonthOfYear = 0;  // 0 = January
  std::int32_t DayOfMonth = 1;
  std::vector<Tint> WeekDays;  // 0 = Monday .. 6 = Sunday
  std::vector<Tint> Months;    // 0 = January .. 11; empty: every month
  friend bool operator==(const TAlarmRule&, const TAlarmRule&) = default;
};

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

  // NoteWindowEvents
  bool closeRequested() override;
  void activationChanged(bool active) override;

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
  bool CanClose = false;
  ZOrder ZOrderAfter = HWND_BOTTOM;
  bool PopupShown = false;
  bool Deleted = false;
  bool Selected = false;
  bool SkipSelect = false;
  // The check marks of the note menu's and the edit-mode menu's "Always on Top" items.
  bool Alwaysontop1Checked = false;
  bool Alwaysontop2Checked = false;

 private:
  Program& program_;
  std::unique_ptr<NoteWindow> window_;
};

}  // namespace driftleaf
