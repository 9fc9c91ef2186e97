#pragma once
// Today's alarm plan: which notes ring today, and when. It is built at start over the notes
// just read and again whenever notes come back; the controller's one-second tick fires its due
// entries.

#include "notes/Program.h"

namespace driftleaf {

class DayPlan {
 public:
  // Builds today's plan over the notes of NoteList.
  void BuildDayPlan(const Program& program);
  bool built() const { return built_; }

 private:
  bool built_ = false;
};

}  // namespace driftleaf
