// The re-stacking plan: the moves give the stacking a batch asks for, and move only the windows
// whose place changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/rules/StackPlan.h"

namespace driftleaf {
namespace {

// Checks a planner that turns a batch of stacking requests into window moves by comparing it with
// a plain model. OneByOne carries out the requests in turn and gives the stacking that counts as
// right; Apply carries out the planned moves on a copy of the same start. Both results, and the
// order the planner itself predicts, must match window for window. An Order runs from the bottom
// of the stack to the top with its bands in one piece each, and both helpers rely on that.
constexpr StackBand B = StackBand::Below;
constexpr StackBand N = StackBand::Normal;
constexpr StackBand A = StackBand::Above;
constexpr StackRequest::Kind Top = StackRequest::Top;
constexpr StackRequest::Kind Bot = StackRequest::Bottom;
constexpr StackRequest::Kind Off = StackRequest::NotTopmost;

// Gives the bands their height from bottom to top, so that comparisons here do not depend on the
// values of the enumerators.
int Rank(StackBand band) {
  return band == B ? 0 : band == N ? 1 : 2;
}

using Order = std::vector<StackedWindow>;

// The four-iterator form of std::equal also compares the lengths, so a lost or doubled window
// makes the orders differ.
bool Same(const Order& a, const Order& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return x.id == y.id && x.band == y.band; });
}

// A window manager that keeps the bands apart: a window that changes band lands at the top of
// its new band, then goes where the move puts it.
Order Apply(Order order, const std::vector<StackMove>& moves) {
  // The result is dereferenced unchecked below, so each move and each sibling must name a window
  // in the order.
  const auto find = [&](std::uint32_t id) {
    return std::find_if(order.begin(), order.end(), [&](const auto& w) { return w.id == id; });
  };
  // The place to insert before: for the top of a band the first window of a higher band, for its
  // bottom the first that is not lower. In {3 B, 4 N, 1 A} the top of N is before 1 and its bottom
  // before 4. For an empty band both are the same place.
  const auto bandEnd = [&](StackBand band, bool top) {
    return top ? std::find_if(order.begin(), order.end(),
                              [&](const auto& w) { return Rank(w.band) > Rank(band); })
               : std::find_if(order.begin(), order.end(),
                              [&](const auto& w) { return Rank(w.band) >= Rank(band); });
  };
  for (const StackMove& move : moves) {
    // A copy, since the erase destroys the element; places are looked up only after it, as it
    // shifts the later windows.
    StackedWindow w = *find(move.id);
    order.erase(find(move.id));
    EXPECT_EQ(move.bandChanges, w.band != move.band);
    w.band = move.band;
    if (move.sibling) {
      const auto sibling = find(*move.sibling);
      EXPECT_EQ(sibling->band, move.band) << "a sibling of another band";
      order.insert(move.above ? sibling + 1 : sibling, w);
    } else {
      order.insert(bandEnd(w.band, move.above), w);
    }
  }
  return order;
}

// The batch made one request after another, as the system does it.
Order OneByOne(Order order, const std::vector<StackRequest>& batch) {
  for (const StackRequest& r : batch) {
    const auto at =
        std::find_if(order.begin(), order.end(), [&](const auto& w) { return w.id == r.id; });
    if (at == order.end())
      continue;
    // Leaving the above band means nothing to a window that is not in it, so the window keeps its
    // place.
    if (r.kind == Off && at->band != A)
      continue;
    order.erase(at);
    if (r.kind == Top) {
      order.push_back({r.id, A});
    } else if (r.kind == Bot) {
      // Each bottom request goes beneath the earlier ones, so 1, 2, 3, 4 in the batch end as 4, 3,
      // 2, 1 from the bottom up.
      order.insert(order.begin(), {r.id, B});
    } else {
      const auto above =
          std::find_if(order.begin(), order.end(), [](const auto& w) { return w.band == A; });
      order.insert(above, {r.id, N});
    }
  }
  return order;
}

struct Case {
  const char* what;
  Order current;
  std::vector<StackRequest> batch;
  // The exact number of moves expected. Reversing four windows takes 3, as one can stay while the
  // others go round it.
  std::size_t moves;
};

TEST(StackPlanTest, MovesOnlyTheWindowsWhosePlaceChanges) {
  const std::vector<Case> cases = {
      {"a fold-back: the hovered note returns to the top of the bottom band",
       {{4, B}, {3, B}, {2, B}, {1, A}},
       {{1, Bot}, {2, Bot}, {3, Bot}, {4, Bot}},
       1},
      {"the same batch again: nothing moves",
       {{4, B}, {3, B}, {2, B}, {1, B}},
       {{1, Bot}, {2, Bot}, {3, Bot}, {4, Bot}},
       0},
      {"a topmost note among bottom ones stays where it is",
       {{3, B}, {2, B}, {1, A}},
       {{1, Top}, {2, Bot}, {3, Bot}},
       0},
      {"one note clicked to the top of its band goes back",
       {{4, B}, {2, B}, {1, B}, {3, B}},
       {{1, Bot}, {2, Bot}, {3, Bot}, {4, Bot}},
       1},
      {"a reversed band: all but one move",
       {{1, B}, {2, B}, {3, B}, {4, B}},
       {{1, Bot}, {2, Bot}, {3, Bot}, {4, Bot}},
       3},
      {"every note changes band: the band's edge anchors them",
       {{1, A}, {2, A}},
       {{1, Bot}, {2, Bot}},
       2},
      {"new notes of no band yet", {{3, B}, {1, N}, {2, N}}, {{1, Top}, {2, Bot}, {3, Bot}}, 2},
      {"taken out of the above band: to the top of the normal band",
       {{3, B}, {4, N}, {1, A}, {2, A}},
       {{2, Off}},
       1},
      {"asked out of the above band while below it: stays",
       {{3, B}, {4, N}, {1, A}},
       {{3, Off}, {4, Off}},
       0},
      {"a window the batch does not name, or one that is not stacked",
       {{3, B}, {2, B}, {1, B}},
       {{1, Bot}, {9, Top}, {3, Bot}},
       1},
  };
  for (const Case& c : cases) {
    const auto moves = PlanRestack(c.current, c.batch);
    EXPECT_EQ(moves.size(), c.moves) << c.what;
    EXPECT_TRUE(Same(RestackedOrder(c.current, c.batch), OneByOne(c.current, c.batch))) << c.what;
    EXPECT_TRUE(Same(Apply(c.current, moves), OneByOne(c.current, c.batch))) << c.what;
  }
}

TEST(StackPlanTest, AnyBatchGivesTheStackingOfItsRequestsMadeOneByOne) {
  // A fixed seed, so a failing round comes again on the next run.
  std::mt19937 random(19);
  for (int round = 0; round < 2000; ++round) {
    const int count = 1 + static_cast<int>(random() % 9);
    Order current;
    for (int id = 1; id <= count; ++id)
      current.push_back({static_cast<std::uint32_t>(id), static_cast<StackBand>(random() % 3)});
    std::shuffle(current.begin(), current.end(), random);
    // Restores the bands after the shuffle; being stable, it keeps the shuffled order within each.
    std::stable_sort(current.begin(), current.end(),
                     [](const auto& a, const auto& b) { return Rank(a.band) < Rank(b.band); });
    std::vector<StackRequest> batch;
    const int requests = static_cast<int>(random() % 12);
    // Ids run to count + 1, one more than is stacked, and may repeat, so unknown windows and
    // several requests for one window are covered too.
    for (int k = 0; k < requests; ++k)
      batch.push_back({static_cast<std::uint32_t>(1 + random() % (count + 1)),
                       static_cast<StackRequest::Kind>(random() % 3)});
    const Order wanted = OneByOne(current, batch);
    const auto moves = PlanRestack(current, batch);
    ASSERT_TRUE(Same(RestackedOrder(current, batch), wanted)) << "round " << round;
    ASSERT_TRUE(Same(Apply(current, moves), wanted)) << "round " << round;
    ASSERT_LE(moves.size(), batch.size()) << "round " << round;
  }
}

}  // namespace
}  // namespace driftleaf
