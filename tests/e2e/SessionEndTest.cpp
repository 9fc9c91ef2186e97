// The end of the session writes the store; a close request does nothing; losing the X server
// still leaves the store written.
#include <csignal>

#include "E2eFixture.h"
#include "harness/FolderWatch.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {
namespace {

using ::testing::IsEmpty;

// Notes that use every part of a record: both bands, off-screen places, a font with style bits
// and another character set, alarm rules with and without day and month lists, texts with
// several lines, a final empty line, no text at all and characters beyond ASCII.
const std::vector<StoredNote>& Varied() {
  static const std::vector<StoredNote> notes = {
      {.left = 40,
       .top = 60,
       .width = 180,
       .height = 50,
       .text = "Dentist\nThursday 14:30",
       .color = 0x80FFFF,
       .zOrder = TopmostZOrder,
       .alarm = {.kind = 4, .hour = 13, .minute = 45, .weekDays = {0, 3}, .months = {0, 5, 11}}},
      {.left = -30,
       .top = 700,
       .width = 260,
       .height = 90,
       .text = "Caf\xC3\xA9 10 \xE2\x82\xAC\n",
       .color = 0xC0FFC0,
       .fontName = "Liberation Mono",
       .fontHeight = 18,
       .fontColor = 0x004000,
       .charset = 238,
       .style = 13,
       .alarm = {.kind = 3, .hour = 7, .minute = 5, .dayOfMonth = 31, .monthOfYear = 11}},
      {.left = 1300, .top = -200, .width = 30, .height = 15, .text = "", .color = 0xFFFFFF},
      {.left = 600,
       .top = 300,
       .width = 200,
       .height = 120,
       .text = "one\n\ntwo\ttabbed\nthree",
       .alarm = {.kind = 1, .hour = 23, .minute = 59}},
  };
  return notes;
}

// A text file beyond the last note: a save leaves it where it is.
constexpr const char* Stray = "7.dat";
constexpr const char* StrayBytes = "left over\r\n";

FolderContents expectedAfterSave() {
  FolderContents expected = CanonicalStore({}, Varied());
  expected[Stray] = StrayBytes;
  return expected;
}

class StoreTest : public DriftleafTest {
 protected:
  // A store with plain LF line ends reads the same as the canonical one, so whatever the
  // program writes back is canonical: the bytes show that it saved, and what.
  void writeVariedStore(LineEnd ends) const {
    writeStore(Varied(), ends);
    WriteBytes(folders().store() / Stray, StrayBytes);
  }
};

class SessionEnd : public StoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(SessionEnd, SignalWritesTheStoreCanonicallyAndEndsTheProgram) {
  writeVariedStore(LineEnd::Lf);
  ProgramRun& run = start();
  ASSERT_TRUE(run.waitForWindows(x(), Varied().size(), Patience));

  run.process().signal(GetParam());
  const auto status = run.process().waitExit(Patience);
  ASSERT_TRUE(status) << "still running after signal " << GetParam();
  EXPECT_TRUE(status->cleanExit()) << status->describe();
  EXPECT_EQ(ReadStore(folders().store()), expectedAfterSave());
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& test) {
                           switch (test.param) {
                             case SIGTERM:
                               return std::string("SIGTERM");
                             case SIGHUP:
                               return std::string("SIGHUP");
                             default:
                               return std::string("SIGINT");
                           }
                         });

class StoreRoundTrip : public StoreTest {};

TEST_F(StoreRoundTrip, AnUnchangedCanonicalStoreIsWrittenBackByteForByte) {
  writeVariedStore(LineEnd::CrLf);
  const FolderContents before = ReadStore(folders().store());
  ProgramRun& run = start();
  ASSERT_TRUE(run.waitForWindows(x(), Varied().size(), Patience));
  run.process().signal(SIGTERM);
  const auto status = run.process().waitExit(Patience);
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->cleanExit()) << status->describe();
  EXPECT_EQ(ReadStore(folders().store()), before);
}

TEST_F(StoreRoundTrip, LosingTheXServerStillWritesTheStore) {
  // A desktop of its own, so that ending its X server leaves the suite's desktop alone.
  TempFolder folder("driftleaf-e2e-lost");
  XSession doomed(folder.path());
  writeVariedStore(LineEnd::Lf);
  {
    // The pointer of a new X server rests at the screen's centre, on a note: the note would
    // open under it and come to the front of the note list, which the store's order shows.
    const XConnection observer(doomed.display());
    MovePointer(observer, 700, 790);
  }
  ProgramRun& run = start(doomed.display());
  {
    const XConnection observer(doomed.display());
    ASSERT_TRUE(run.waitForWindows(observer, Varied().size(), Patience));
  }  // this runner's own connection closes before the server goes
  doomed.endServer();
  ASSERT_TRUE(run.process().waitExit(Patience)) << "still running without its X server";
  EXPECT_EQ(ReadStore(folders().store()), expectedAfterSave());
}

class CloseRequests : public DriftleafTest, public ::testing::WithParamInterface<CloseRequest> {};

TEST_P(CloseRequests, AreRefusedAndWriteNothing) {
  writeStore({
      {.left = 100, .top = 100, .width = 200, .height = 60, .text = "stay"},
      {.left = 400,
       .top = 100,
       .width = 200,
       .height = 60,
       .text = "stay too",
       .zOrder = TopmostZOrder},
  });
  ProgramRun& run = start();
  ASSERT_TRUE(run.waitForWindows(x(), 2, Patience));
  const std::vector<Window> before = run.windows(x());
  FolderWatch storeWatch(folders().store());
  FolderWatch workWatch(folders().work);

  // The same request reaches an ordinary window: on this desktop it is a real close request.
  const ForeignWindow ordinary(session().display(), Rect{700, 400, 200, 100}, 0x808080);
  ASSERT_TRUE(ordinary.waitViewable(x(), Patience));
  ASSERT_TRUE(SendCloseRequest(x(), ordinary.id(), GetParam(), Patience));
  ASSERT_TRUE(ordinary.waitCloseRequest(Patience)) << "the request did not reach a window";

  for (Window note : before) {
    ASSERT_TRUE(SendCloseRequest(x(), note, GetParam(), Patience)) << "request not delivered";
    // The window manager has passed the request on, and the program has read it.
    ASSERT_TRUE(SyncWithWindowManager(x(), Patience));
    ASSERT_TRUE(Ping(x(), note, Patience)) << "the note no longer answers";
  }
  // The program answers a ping as it reads it and handles what it read before the next one:
  // once a second ping is answered, every request has been handled, and a save one started
  // is done.
  ASSERT_TRUE(Ping(x(), before.front(), Patience));
  EXPECT_TRUE(run.process().running());
  EXPECT_EQ(run.windows(x()), before);
  for (Window note : before) {
    EXPECT_TRUE(Viewable(x(), note));
  }
  EXPECT_THAT(storeWatch.changes(), IsEmpty());
  EXPECT_THAT(workWatch.changes(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseRequests,
                         ::testing::Values(CloseRequest::WmDeleteWindow,
                                           CloseRequest::NetCloseWindow, CloseRequest::AltF4),
                         [](const auto& test) { return Describe(test.param); });

}  // namespace
}  // namespace driftleaf::e2e
