// Folding a turn's Expose reports of note widgets: each window is shown again once per turn,
// over the whole area reported.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/qt/x11/ExposeFold.h"

namespace driftleaf {
namespace {

// One Expose as it arrives; a case lists a turn's reports in order.
struct Report {
  std::uint32_t window = 0;
  QRect area;
};

struct Case {
  const char* name;
  std::vector<Report> turn;
  std::vector<ExposeFold::Exposed> shown;
};

// In the second case window 2 comes first because its first report did, though its second part
// arrives after window 1's.
TEST(ExposeFold, ShowsEachWindowOnceOverWhatTheTurnExposed) {
  const QRect left(0, 0, 10, 20), right(10, 0, 10, 20);
  const std::vector<Case> cases = {
      {"a window is shown again once, over both parts",
       {{1, left}, {1, right}},
       {{1, QRegion(left) + right}}},
      {"windows in the order of their first Expose",
       {{2, left}, {1, right}, {2, right}},
       {{2, QRegion(left) + right}, {1, QRegion(right)}}},
      {"an empty area shows nothing", {{1, QRect()}}, {}},
  };
  for (const Case& c : cases) {
    ExposeFold fold;
    for (const Report& r : c.turn)
      fold.exposed(r.window, r.area);
    // An empty area must not count as held, or a turn would end with nothing to show.
    EXPECT_EQ(fold.holding(), !c.shown.empty()) << c.name;
    const std::vector<ExposeFold::Exposed> shown = fold.take();
    ASSERT_EQ(shown.size(), c.shown.size()) << c.name;
    for (std::size_t k = 0; k < shown.size(); ++k) {
      EXPECT_EQ(shown[k].window, c.shown[k].window) << c.name;
      EXPECT_EQ(shown[k].area, c.shown[k].area) << c.name;
    }
    // take() hands over the areas and also empties the fold for the next turn.
    EXPECT_FALSE(fold.holding()) << c.name;
  }
}

TEST(ExposeFold, DevicePixelsCoverTheLogicalOnesTheyTouch) {
  struct Scale {
    QRect device;
    double ratio;
    QRect logical;
  };
  // Left and top edges round down, right and bottom edges up. At ratio 2, x from 3 to 6 becomes
  // 1.5 to 3, hence 1 to 3, a width of 2; at 1.5, a width of 10 becomes 6.67, hence 7.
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
