#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness/Program.h"
#include "harness/Store.h"
#include "harness/TempFolder.h"
#include "harness/XConnection.h"
#include "harness/XSession.h"

namespace driftleaf::e2e {

// How long anything the program is asked to do may take before a test gives up.
constexpr milliseconds Patience(15000);

// One X desktop per test suite, fresh folders per test. A test's first failure leaves a
// screenshot of the desktop under the build folder's e2e-failures/ and prints its path; a failed
// test also prints the program's output.
class DriftleafTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();  // the usual desktop
  // A suite on another desktop (another screen, a window manager that keeps windows on the
  // screen) calls this from its own SetUpTestSuite.
  static void SetUpDesktop(const DesktopSpec& desk);
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static const XSession& session();
  static const XConnection& x();
  const ProgramFolders& folders() const { return *folders_; }
  const std::filesystem::path& scratch() const { return scratch_->path(); }
  // An environment variable for the runs started after this.
  void setVariable(const std::string& name, const std::string& value) {
    folders_->variables.emplace_back(name, value);
  }

  // Starts the program in this test's working folder on the suite's display (or another one).
  // `variables` (name, value) go into its environment.
  ProgramRun& start(const std::string& display = {},
                    const std::vector<std::pair<std::string, std::string>>& variables = {});
  // Starts it and waits until `count` note windows are managed and viewable; they come back
  // bottom of the stack first.
  std::vector<Window> startWithNotes(std::size_t count);
  ProgramRun& lastRun() { return *runs_.back(); }  // the latest start; there must be one

  void writeStore(const std::vector<StoredNote>& notes, LineEnd ends = LineEnd::CrLf,
                  const StoreSettings& settings = {}) const;

 private:
  struct Desktop;
  // GoogleTest keeps what a whole suite shares in static members: the one X desktop lives here
  // from SetUpTestSuite to TearDownTestSuite.
  static std::unique_ptr<Desktop> desktop_;

  std::unique_ptr<TempFolder> scratch_;
  std::unique_ptr<ProgramFolders> folders_;
  std::vector<std::unique_ptr<ProgramRun>> runs_;
};

}  // namespace driftleaf::e2e
