#pragma once
// A fresh program on the in-memory platform, with the controller, and checked-in stores.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/TrayController.h"
#include "fake/FakePlatform.h"
#include "notes/Note.h"
#include "notes/Program.h"

namespace driftleaf::testing {

inline constexpr const char* StoreFolder = "Data/alice";

// The bytes of every file of a checked-in store, by file name.
std::map<std::string, std::string> FixtureStore(const std::string& name);
std::string FixtureFile(const std::string& store, const std::string& file);

class ProgramTest : public ::testing::Test {
 protected:
  // Puts a checked-in store in place as the user's store.
  void installStore(const std::string& name);
  // Puts one file into the user's store.
  void putStoreFile(const std::string& file, const std::string& bytes);
  // The bytes of a file of the user's store; empty when it does not exist.
  std::string storeFile(const std::string& file) const;
  std::map<std::string, std::string> storeSnapshot() const;
  void start() { controller.start(); }
  Note& note(std::size_t i) { return *program.NoteList.at(i); }
  fake::FakeFileSystem& files() { return platform.ownFiles; }

  fake::FakePlatform platform;
  Program program{platform};
  TrayController controller{program};
};

}  // namespace driftleaf::testing
