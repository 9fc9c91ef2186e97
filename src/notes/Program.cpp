#include "notes/Program.h"

#include "notes/Note.h"

namespace driftleaf {

Program::Program(Platform& thePlatform) : platform(thePlatform) {}

// The note windows go with the program, after the message loop has ended.
Program::~Program() {
  NoteList.clear();
  UndoList.clear();
  Notes.clear();
}

}  // namespace driftleaf
