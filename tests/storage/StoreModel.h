#pragma once
// Stores that differ from one generation to the next in everything a save writes: the number of
// notes (so saves renumber text files), their texts, fonts, places and alarm rules. A test that
// finds generation g on disk knows every byte it must read back.

#include <ostream>
#include <string>
#include <vector>

#include "notes/Note.h"
#include "notes/Program.h"
#include "platform/FileSystem.h"

namespace driftleaf::testing {

struct NoteModel {
  std::string text;
  FontSpec font;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  Colour colour = 0;
  ZOrder zOrder = HWND_BOTTOM;
  AlarmRule alarm;
  friend bool operator==(const NoteModel&, const NoteModel&) = default;
};

using StoreModel = std::vector<NoteModel>;

// For failure messages: the note's first line and its place.
void PrintTo(const NoteModel& note, std::ostream* out);

// Generation g with `count` notes; each text is `textSize` bytes or more.
StoreModel Generation(int g, std::size_t count, std::size_t textSize);
// Generation g as the crash tests save it: 4 to 8 notes of up to a few kilobytes.
StoreModel CrashGeneration(int g);

// Makes the program's note list hold exactly the model.
void ApplyModel(Program& program, const StoreModel& model);
StoreModel ModelOf(const Program& program);

// What a fresh start over the file system reads, and the message boxes it shows.
struct StartResult {
  StoreModel notes;
  std::vector<std::pair<std::string, std::string>> messages;
};
StartResult StartOver(FileSystem& files);
// Starts over the file system, saves the model and ends the program (its journal removed).
void SaveModel(FileSystem& files, const StoreModel& model);

// The generation a start read, out of the candidates; -1 when it is none of them.
int WhichGeneration(const StoreModel& read, const std::vector<std::pair<int, StoreModel>>& of);

}  // namespace driftleaf::testing
