#include "E2eFixture.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {

namespace {

std::string fileName(const ::testing::TestInfo& test) {
  std::string name = std::string(test.test_suite_name()) + "." + test.name();
  std::replace(name.begin(), name.end(), '/', '_');
  return name + ".png";
}

// Takes the screenshot at a test's first failure, while the desktop still shows it.
class ScreenshotOnFailure : public ::testing::EmptyTestEventListener {
 public:
  explicit ScreenshotOnFailure(const XSession& session) : session_(session) {}

  void OnTestStart(const ::testing::TestInfo& test) override {
    taken_ = false;
    shot_ = std::filesystem::path(DRIFTLEAF_E2E_FAILURES) / fileName(test);
    std::error_code ignored;
    std::filesystem::remove(shot_, ignored);  // no picture of an earlier run
  }

  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.failed() || taken_) {
      return;
    }
    taken_ = true;
    // GoogleTest holds its own lock here: nothing in this call may ask it anything.
    if (session_.saveScreenshot(shot_)) {
      std::cout << "Screenshot of the failed test: " << shot_.string() << "\n";
    }
  }

 private:
  const XSession& session_;
  std::filesystem::path shot_;
  bool taken_ = false;
};

}  // namespace

struct DriftleafTest::Desktop {
  explicit Desktop(const DesktopSpec& desk) : session(folder.path(), desk) {
    ::testing::UnitTest::GetInstance()->listeners().Append(shots);
  }
  ~Desktop() { delete ::testing::UnitTest::GetInstance()->listeners().Release(shots); }
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  TempFolder folder{"driftleaf-e2e-x"};
  XSession session;
  XConnection x{session.display()};
  ScreenshotOnFailure* shots = new ScreenshotOnFailure(session);  // owned by GoogleTest's list
};

std::unique_ptr<DriftleafTest::Desktop> DriftleafTest::desktop_;

void DriftleafTest::SetUpTestSuite() {
  SetUpDesktop({});
}

void DriftleafTest::SetUpDesktop(const DesktopSpec& desk) {
  desktop_ = std::make_unique<Desktop>(desk);
}

void DriftleafTest::TearDownTestSuite() {
  desktop_.reset();
}

const XSession& DriftleafTest::session() {
  return desktop_->session;
}

const XConnection& DriftleafTest::x() {
  return desktop_->x;
}

void DriftleafTest::SetUp() {
  ASSERT_NE(desktop_, nullptr) << "no X desktop: see the suite's set-up error";
  // Each test starts with the pointer on the task bar, away from every note, wherever the test
  // before it left the pointer: a note under it would open to its text and change its size and
  // band.
  MovePointer(x(), 700, 790);
  scratch_ = std::make_unique<TempFolder>();
  folders_ = std::make_unique<ProgramFolders>(scratch_->path());
}

void DriftleafTest::TearDown() {
  if (HasFailure()) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
      std::ifstream in(scratch() / ("driftleaf-" + std::to_string(i) + ".log"));
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (!text.empty()) {
        std::cout << "Output of driftleaf run " << i << ":\n" << text << "\n";
      }
    }
  }
  runs_.clear();  // stops what is still running
}

ProgramRun& DriftleafTest::start(
    const std::string& display, const std::vector<std::pair<std::string, std::string>>& variables) {
  const auto log = scratch() / ("driftleaf-" + std::to_string(runs_.size()) + ".log");
  runs_.push_back(std::make_unique<ProgramRun>(
      std::vector<std::string>{DRIFTLEAF_BINARY}, *folders_,
      display.empty() ? session().display() : display, log, variables));
  return *runs_.back();
}

std::vector<Window> DriftleafTest::startWithNotes(std::size_t count) {
  ProgramRun& run = start();
  EXPECT_TRUE(run.waitForWindows(x(), count, Patience))
      << "expected " << count << " note windows, have " << run.windows(x()).size();
  return run.windows(x());
}

void DriftleafTest::writeStore(const std::vector<StoredNote>& notes, LineEnd ends,
                               const StoreSettings& settings) const {
  WriteStore(folders().store(), settings, notes, ends);
}

}  // namespace driftleaf::e2e
