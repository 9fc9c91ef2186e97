#include "E2eFixture.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {

struct DriftleafTest::Desktop {
  TempFolder folder{"driftleaf-e2e-x"};
  XSession session{folder.path()};
  XConnection x{session.display()};
};

std::unique_ptr<DriftleafTest::Desktop> DriftleafTest::desktop_;

void DriftleafTest::SetUpTestSuite() {
  desktop_ = std::make_unique<Desktop>();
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
  scratch_ = std::make_unique<TempFolder>();
  folders_ = std::make_unique<ProgramFolders>(scratch_->path());
}

void DriftleafTest::TearDown() {
  if (HasFailure() && desktop_) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const std::filesystem::path shot =
        std::filesystem::path(DRIFTLEAF_E2E_FAILURES) / (name + ".png");
    if (session().saveScreenshot(shot)) {
      std::cout << "Screenshot of the failed test: " << shot.string() << "\n";
    }
    for (std::size_t i = 0; i < runs_.size(); ++i) {
      const auto log = scratch() / ("driftleaf-" + std::to_string(i) + ".log");
      std::ifstream in(log);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (!text.empty()) {
        std::cout << "Output of driftleaf run " << i << ":\n" << text << "\n";
      }
    }
  }
  runs_.clear();  // stops what is still running
}

ProgramRun& DriftleafTest::start(const std::string& display) {
  const auto log = scratch() / ("driftleaf-" + std::to_string(runs_.size()) + ".log");
  runs_.push_back(
      std::make_unique<ProgramRun>(std::vector<std::string>{DRIFTLEAF_BINARY}, *folders_,
                                   display.empty() ? session().display() : display, log));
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
