// A store cut short at every byte of its index, and at every text file: each start goes on
// without a crash, and whenever the store could not be read whole it is first copied aside,
// byte for byte, where a later save leaves it.

#include <gtest/gtest.h>

#include "Fixture.h"
#include "StoreModel.h"

namespace driftleaf::testing {
namespace {

constexpr const char* Aside = "Data/alice/damaged-20261222-163005/";

// The files of a 20-note store, by name.
std::map<std::string, std::string> TwentyNoteStore() {
  fake::FakeFileSystem files;
  SaveModel(files, Generation(7, 20, 40));
  std::map<std::string, std::string> store;
  for (auto& [path, bytes] : files.snapshot(StoreFolder)) {
    if (path.find("/.journal/") == std::string::npos)
      store[path.substr(std::string(StoreFolder).size() + 1)] = std::move(bytes);
  }
  return store;
}

// Starts over the files and saves at exit; checks what a damaged store must keep.
void StartAndExit(const std::map<std::string, std::string>& store, bool expectWhole) {
  fake::FakePlatform platform;
  for (const auto& [name, bytes] : store)
    platform.ownFiles.put(std::string(StoreFolder) + "/" + name, bytes);
  Program program(platform);
  TrayController controller(program);
  controller.start();
  const bool copied = platform.ownFiles.exists(std::string(Aside) + "list.dat");
  EXPECT_EQ(copied, !expectWhole);
  if (!copied) {
    EXPECT_EQ(ModelOf(program), Generation(7, 20, 40));
  }
  program.Closing = true;
  controller.saveNotes(IndexFileName);
  if (copied) {
    for (const auto& [name, bytes] : store)
      EXPECT_EQ(platform.ownFiles.contents(Aside + name), bytes) << name;
  }
}

TEST(StoreTruncationTest, EveryCutOfTheIndexStartsAndKeepsTheOriginalBytesAside) {
  const auto store = TwentyNoteStore();
  const std::string index = store.at("list.dat");
  ASSERT_GT(index.size(), 1000u);
  for (std::size_t cut = 0; cut < index.size(); ++cut) {
    SCOPED_TRACE("index cut at " + std::to_string(cut) + " of " + std::to_string(index.size()));
    auto damaged = store;
    damaged["list.dat"] = index.substr(0, cut);
    // Only a cut in the last line end leaves every value readable.
    StartAndExit(damaged, cut + 2 >= index.size());
  }
}

TEST(StoreTruncationTest, AStoreWithoutItsLastTextFilesStartsAndKeepsTheRestAside) {
  auto store = TwentyNoteStore();
  for (int k = 19; k >= 0; --k) {
    SCOPED_TRACE("text files from " + std::to_string(k) + " missing");
    store.erase(std::to_string(k) + ".dat");
    StartAndExit(store, false);
  }
}

}  // namespace
}  // namespace driftleaf::testing
