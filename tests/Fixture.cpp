/*
 * Reads checked-in stores from disk and copies them into the platform's in-memory files, under the
 * test user's store folder. installStore passes what FixtureStore read to putStoreFile, file by
 * file. storeFile and storeSnapshot look at that same in-memory folder, so the checked-in copies
 * stay as they are whatever a test does.
 */
#include "Fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace driftleaf::testing {

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A misspelt fixture name stops the test here instead of reading as an empty file.
  if (!in)
    throw std::runtime_error("missing fixture " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path StoresRoot() {
  return std::filesystem::path(DRIFTLEAF_FIXTURES) / "stores";
}

}  // namespace

std::map<std::string, std::string> FixtureStore(const std::string& name) {
  std::map<std::string, std::string> result;
  for (const auto& entry : std::filesystem::directory_iterator(StoresRoot() / name)) {
    result[entry.path().filename().string()] = ReadAll(entry.path());
  }
  return result;
}

std::string FixtureFile(const std::string& store, const std::string& file) {
  return ReadAll(StoresRoot() / store / file);
}

void ProgramTest::installStore(const std::string& name) {
  for (const auto& [file, bytes] : FixtureStore(name))
    putStoreFile(file, bytes);
}

void ProgramTest::putStoreFile(const std::string& file, const std::string& bytes) {
  platform.ownFiles.put(std::string(StoreFolder) + "/" + file, bytes);
}

std::string ProgramTest::storeFile(const std::string& file) const {
  // A missing file and an empty one look the same to the caller.
  return platform.ownFiles.contents(std::string(StoreFolder) + "/" + file).value_or("");
}

std::map<std::string, std::string> ProgramTest::storeSnapshot() const {
  return platform.ownFiles.snapshot(StoreFolder);
}

}  // namespace driftleaf::testing
