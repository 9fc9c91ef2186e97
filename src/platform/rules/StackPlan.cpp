#include "platform/rules/StackPlan.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace driftleaf {
namespace {

// The positions (into `order`) of a longest run of values that increase, left to right.
std::vector<std::size_t> LongestIncreasing(const std::vector<std::size_t>& order) {
  std::vector<std::size_t> tails;  // index into `order` of the smallest tail of each length
  std::vector<std::size_t> before(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto at =
        std::lower_bound(tails.begin(), tails.end(), order[i],
                         [&](std::size_t k, std::size_t value) { return order[k] < value; });
    before[i] = at == tails.begin() ? i : *(at - 1);
    if (at == tails.end()) {
      tails.push_back(i);
    } else {
      *at = i;
    }
  }
  std::vector<std::size_t> run;
  if (tails.empty())
    return run;
  for (std::size_t i = tails.back();; i = before[i]) {
    run.push_back(i);
    if (before[i] == i)
      break;
  }
  std::reverse(run.begin(), run.end());
  return run;
}

// The moves that put the windows of one band in `target` order (bottom first); `stays` marks
// the windows whose place among the others is kept.
void PlanBand(const std::vector<StackedWindow>& target, const std::vector<bool>& stays,
              const std::vector<bool>& bandChanges, StackBand band, std::vector<StackMove>& moves) {
  const auto firstStaying = std::find(stays.begin(), stays.end(), true);
  const auto move = [&](std::size_t i, std::optional<std::uint32_t> sibling, bool above) {
    moves.push_back({target[i].id, band, bandChanges[i], sibling, above});
  };
  if (firstStaying == stays.end()) {
    if (target.empty())
      return;
    // Nothing to stand beside: the band's own edge anchors the run, the bottom of the below
    // band or the top of the others.
    if (band == StackBand::Below) {
      move(0, std::nullopt, false);
      for (std::size_t i = 1; i < target.size(); ++i)
        move(i, target[i - 1].id, true);
    } else {
      move(target.size() - 1, std::nullopt, true);
      for (std::size_t i = target.size() - 1; i-- > 0;)
        move(i, target[i + 1].id, false);
    }
    return;
  }
  const auto first = static_cast<std::size_t>(firstStaying - stays.begin());
  for (std::size_t i = first; i-- > 0;)
    move(i, target[i + 1].id, false);
  for (std::size_t i = first + 1; i < target.size(); ++i) {
    if (!stays[i])
      move(i, target[i - 1].id, true);
  }
}

}  // namespace

// Made one after another, the requests leave the bottom windows under everything else, the one
// asked last lowest, the top windows over everything else, the one asked last highest, and the
// windows taken out of the above band over the normal band's others, the one asked last highest;
// the windows whose place no request changes keep their order. A window's last request that
// moves it decides where it goes.
std::vector<StackedWindow> RestackedOrder(const std::vector<StackedWindow>& current,
                                          const std::vector<StackRequest>& batch) {
  struct Fate {
    StackBand band;
    std::size_t moved;  // index of the request that last moved it; batch.size(): none
  };
  std::unordered_map<std::uint32_t, Fate> fate;
  for (const StackedWindow& w : current)
    fate[w.id] = {w.band, batch.size()};
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const auto found = fate.find(batch[i].id);
    if (found == fate.end())
      continue;
    Fate& f = found->second;
    switch (batch[i].kind) {
      case StackRequest::Top:
        f = {StackBand::Above, i};
        break;
      case StackRequest::Bottom:
        f = {StackBand::Below, i};
        break;
      case StackRequest::NotTopmost:
        if (f.band == StackBand::Above)
          f = {StackBand::Normal, i};
        break;
    }
  }
  std::vector<StackedWindow> bottom, normal, top;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const auto found = fate.find(batch[i].id);
    if (found == fate.end() || found->second.moved != i)
      continue;
    const StackedWindow w{batch[i].id, found->second.band};
    (w.band == StackBand::Below ? bottom : w.band == StackBand::Normal ? normal : top).push_back(w);
  }
  std::vector<StackedWindow> order(bottom.rbegin(), bottom.rend());
  const auto stays = [&](const StackedWindow& w) { return fate.at(w.id).moved == batch.size(); };
  for (const StackedWindow& w : current) {
    if (stays(w) && w.band != StackBand::Above)
      order.push_back(w);
  }
  order.insert(order.end(), normal.begin(), normal.end());
  for (const StackedWindow& w : current) {
    if (stays(w) && w.band == StackBand::Above)
      order.push_back(w);
  }
  order.insert(order.end(), top.begin(), top.end());
  return order;
}

std::vector<StackMove> PlanRestack(const std::vector<StackedWindow>& current,
                                   const std::vector<StackRequest>& batch) {
  std::unordered_map<std::uint32_t, std::size_t> place;  // id -> index in `current`
  for (std::size_t i = 0; i < current.size(); ++i)
    place[current[i].id] = i;
  const std::vector<StackedWindow> order = RestackedOrder(current, batch);
  std::vector<StackMove> moves;
  for (const StackBand band : {StackBand::Below, StackBand::Normal, StackBand::Above}) {
    std::vector<StackedWindow> target;
    std::vector<bool> bandChanges;
    for (const StackedWindow& w : order) {
      if (w.band != band)
        continue;
      target.push_back(w);
      bandChanges.push_back(current[place[w.id]].band != band);
    }
    // The windows already in the band keep the longest run of them that is in order already.
    std::vector<std::size_t> kept;  // index into `target`
    std::vector<std::size_t> was;   // their places in `current`
    for (std::size_t i = 0; i < target.size(); ++i) {
      if (!bandChanges[i]) {
        kept.push_back(i);
        was.push_back(place[target[i].id]);
      }
    }
    std::vector<bool> stays(target.size(), false);
    for (const std::size_t k : LongestIncreasing(was))
      stays[kept[k]] = true;
    PlanBand(target, stays, bandChanges, band, moves);
  }
  return moves;
}

}  // namespace driftleaf
