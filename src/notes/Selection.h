#pragma once
// The selection: which notes are selected and how many. Every change of a note's Selected flag
// goes through here, so that the count moves with the flags.

#include <cstdint>

namespace driftleaf {

class Note;

class Selection {
 public:
  // The number of selected notes: what the menus and the group move ask.
  std::int32_t count() const { return count_; }

  // Selects the note; the count grows by one if it was not selected.
  void select(Note& note);
  // Deselects the note; the count shrinks by one if it was selected.
  void deselect(Note& note);
  // Selects the note if it was not selected, deselects it if it was.
  void toggle(Note& note);
  // The selection of a plain click: the count starts again from none and the note is selected,
  // so the count is one whatever notes were selected before.
  void selectOnly(Note& note);
  // Ends a step that deselected every note: the count is none.
  void clearCount() { count_ = 0; }

 private:
  std::int32_t count_ = 0;
};

}  // namespace driftleaf
