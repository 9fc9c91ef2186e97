#pragma once
// What a note asks of the controller.

namespace driftleaf {

class NoteHost {
 public:
  virtual ~NoteHost() = default;
  // The session-end steps: write the store and let every window close. True when the session
  // may end.
  virtual bool QueryEndSession() = 0;
};

}  // namespace driftleaf
