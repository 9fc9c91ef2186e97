#pragma once
// What a note asks of the controller.

#include <string>

namespace driftleaf {

class NoteHost {
 public:
  virtual ~NoteHost() = default;
  // Writes the whole store. Throws UserError when the save failed.
  virtual void saveNotes(const std::string& indexName) = 0;
  // The controller's one-second tick runs: the program is not exiting.
  virtual bool tickRunning() const = 0;
};

}  // namespace driftleaf
