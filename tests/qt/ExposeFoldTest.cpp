// Folding a turn's Expose reports of note windows: an Expose read in the same turn as its
// window's map is covered by Qt's painting of the mapped window; any other is shown again once
// per window, over the whole area reported.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/qt/ExposeFold.h"

namespace driftleaf {
namespace {

struct Report {
  bool map = false;
  std::uint32_t window = 0;
  QRect area;
};

struct Case {
  const char* name;
  std::vector<Report> turn;
  std::vector<ExposeFold::Exposed> shown;
};

Report Map(std::uint32_t window) {
  return {true, window, {}};
}
Report Expose(std::uint32_t window, QRect area) {
  return {false, window, area};
}

TEST(ExposeFold, ShowsEachWindowOnceOverWhatTheTurnExposed) {
  const QRect left(0, 0, 10, 20), right(10, 0, 10, 20);
  const std::vector<Case> cases = {
      {"a window mapped this turn is painted whole by Qt", {Map(1), Expose(1, left)}, {}},
      {"an Expose before a map in the same turn is covered too",
       {Expose(1, left), Map(1), Expose(1, right)},
       {}},
      {"an uncovered window is shown again once, over both parts",
       {Expose(1, left), Expose(1, right)},
       {{1, QRegion(left) + right}}},
      {"windows in the order of their first Expose",
       {Expose(2, left), Expose(1, right), Expose(2, right)},
       {{2, QRegion(left) + right}, {1, QRegion(right)}}},
      {"another window's map covers only that window",
       {Map(2), Expose(1, left), Expose(2, left)},
       {{1, QRegion(left)}}},
      {"an empty area shows nothing", {Expose(1, QRect())}, {}},
  };
  for (const Case& c : cases) {
    ExposeFold fold;
    for (const Report& r : c.turn)
      r.map ? fold.mapped(r.window) : fold.exposed(r.window, r.area);
    EXPECT_EQ(fold.holding(), !c.shown.empty()) << c.name;
    const std::vector<ExposeFold::Exposed> shown = fold.take();
    ASSERT_EQ(shown.size(), c.shown.size()) << c.name;
    for (std::size_t k = 0; k < shown.size(); ++k) {
      EXPECT_EQ(shown[k].window, c.shown[k].window) << c.name;
      EXPECT_EQ(shown[k].area, c.shown[k].area) << c.name;
    }
    EXPECT_FALSE(fold.holding()) << c.name;
  }
}

// A map belongs to its own turn: once that turn is over, the window's next Expose (another
// window moved off it) is shown again.
TEST(ExposeFold, AMapCoversOnlyItsOwnTurn) {
  ExposeFold fold;
  fold.mapped(1);
  fold.exposed(1, QRect(0, 0, 30, 20));
  EXPECT_TRUE(fold.take().empty());
  fold.exposed(1, QRect(0, 0, 30, 20));
  const std::vector<ExposeFold::Exposed> shown = fold.take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].area, QRegion(0, 0, 30, 20));
}

TEST(ExposeFold, DevicePixelsCoverTheLogicalOnesTheyTouch) {
  struct Scale {
    QRect device;
    double ratio;
    QRect logical;
  };
  for (const Scale& s : std::vector<Scale>{
           {QRect(0, 0, 30, 20), 1.0, QRect(0, 0, 30, 20)},
           {QRect(10, 20, 60, 40), 2.0, QRect(5, 10, 30, 20)},
           {QRect(3, 5, 3, 3), 2.0, QRect(1, 2, 2, 2)},  // odd edges round outwards
           {QRect(0, 0, 10, 10), 1.5, QRect(0, 0, 7, 7)},
       })
    EXPECT_EQ(LogicalArea(s.device, s.ratio), s.logical) << s.device.x() << "," << s.ratio;
}

}  // namespace
}  // namespace driftleaf
