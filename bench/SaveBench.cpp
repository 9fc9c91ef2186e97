// The cost of a save after one edit in a store of 1000 notes, on the real disk, against the
// floor of durably writing the index and that one text file, against rewriting every file, and
// against the end of the session after the same edit.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/TrayController.h"
#include "fake/FakePlatform.h"
#include "notes/NoteList.h"
#include "notes/Program.h"
#include "platform/posix/PosixFileSystem.h"

namespace driftleaf {
namespace {

constexpr int NoteCount = 1000;

// A working folder of its own on the same disk as the build, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::current_path() / "save-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      std::abort();
    path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }

 private:
  std::filesystem::path path_, previous_;
};

struct StoreOfNotes {
  ScratchFolder folder;
  PosixFileSystem files;
  fake::FakePlatform platform{files};
  Program program{platform};
  TrayController controller{program};

  StoreOfNotes() {
    controller.start();
    for (int i = 0; i < NoteCount; ++i) {
      Note& note = AddNewNote(program);
      note.textControl().setText("Note " + std::to_string(i) + "\r\nsecond line of the note\r\n");
      note.window().setLeft(i % 1200);
    }
    controller.saveNotes(IndexFileName);
  }
};

void BM_SaveAfterOneEdit(benchmark::State& state) {
  StoreOfNotes store;
  Note& edited = *store.program.NoteList[NoteCount / 2];
  int round = 0;
  for (auto _ : state) {
    // An edit changes the text and, as the note refits, its size in the index.
    edited.textControl().setText("edited " + std::to_string(++round));
    edited.window().setWidth(100 + round % 50);
    store.controller.saveNotes(IndexFileName);
  }
}
BENCHMARK(BM_SaveAfterOneEdit)->Unit(benchmark::kMillisecond)->UseRealTime();

// The end of the session after the same edit: the controller and every note answer, and the
// store is written once.
void BM_SessionEndAfterOneEdit(benchmark::State& state) {
  StoreOfNotes store;
  Note& edited = *store.program.NoteList[NoteCount / 2];
  int round = 0;
  for (auto _ : state) {
    edited.textControl().setText("edited " + std::to_string(++round));
    edited.window().setWidth(100 + round % 50);
    if (!store.controller.sessionEnding())
      state.SkipWithError("the session end was refused");
  }
}
BENCHMARK(BM_SessionEndAfterOneEdit)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same save with the disk taken away: what building, checking and comparing the files costs.
void BM_SaveAfterOneEditInMemory(benchmark::State& state) {
  fake::FakePlatform platform;
  Program program{platform};
  TrayController controller{program};
  controller.start();
  for (int i = 0; i < NoteCount; ++i) {
    AddNewNote(program).textControl().setText("Note " + std::to_string(i) + "\r\nsecond line\r\n");
  }
  controller.saveNotes(IndexFileName);
  Note& edited = *program.NoteList[NoteCount / 2];
  int round = 0;
  for (auto _ : state) {
    edited.textControl().setText("edited " + std::to_string(++round));
    edited.window().setWidth(100 + round % 50);
    controller.saveNotes(IndexFileName);
  }
}
BENCHMARK(BM_SaveAfterOneEditInMemory)->Unit(benchmark::kMillisecond);

// The floor: the index and one text file written and flushed, and the folder flushed.
void BM_DurableIndexAndOneFile(benchmark::State& state) {
  StoreOfNotes store;
  const std::string index = store.files.readFile("Data/" + store.program.UserFolder + "/list.dat");
  const std::string dir = "Data/" + store.program.UserFolder;
  for (auto _ : state) {
    store.files.writeFileDurably(dir + "/list.dat", index);
    store.files.writeFileDurably(dir + "/500.dat", "edited\r\n");
    store.files.syncDirectory(dir);
  }
}
BENCHMARK(BM_DurableIndexAndOneFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a save would cost if it rewrote every file durably.
void BM_DurableRewriteOfEveryFile(benchmark::State& state) {
  StoreOfNotes store;
  const std::string dir = "Data/" + store.program.UserFolder;
  for (auto _ : state) {
    for (int k = 0; k < NoteCount; ++k) {
      store.files.writeFileDurably(dir + "/" + std::to_string(k) + ".dat", "text\r\n");
    }
    store.files.syncDirectory(dir);
  }
}
BENCHMARK(BM_DurableRewriteOfEveryFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace driftleaf

BENCHMARK_MAIN();
