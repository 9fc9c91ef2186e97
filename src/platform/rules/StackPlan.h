#pragma once
// The requests that re-stack a program's windows as a batch asks, moving only the windows whose
// place the batch changes. Plain C++: the Qt desktop feeds it the window manager's stacking.

#include <cstdint>
#include <optional>
#include <vector>

namespace driftleaf {

// The window manager's stacking layer of a window.
enum class StackBand { Normal, Above, Below };

struct StackedWindow {
  std::uint32_t id = 0;
  StackBand band = StackBand::Normal;
};

struct StackRequest {
  enum Kind {
    Top,         // to the top of the above band
    Bottom,      // to the bottom of the below band
    NotTopmost,  // out of the above band to the top of the normal one; else nowhere
  };
  std::uint32_t id = 0;
  Kind kind = Bottom;
};

// One window to move: into `band` when it is not there yet, then just above or below
// `sibling`, or (no sibling) to the top or the bottom of its band.
struct StackMove {
  std::uint32_t id = 0;
  StackBand band = StackBand::Normal;
  bool bandChanges = false;
  std::optional<std::uint32_t> sibling;
  bool above = false;
};

// `current` is the program's windows as the window manager stacks them, bottom first, the bands
// in order (below, normal, above). The batch is applied as if each request were made on its own,
// in order; a request for a window not in `current` is left out. The moves, made in order, give
// the same stacking, and a window whose place among the others stays (the most of them that
// keep their order) is not moved.
std::vector<StackMove> PlanRestack(const std::vector<StackedWindow>& current,
                                   const std::vector<StackRequest>& batch);

// The stacking that the batch asks for, bottom first: what the moves give.
std::vector<StackedWindow> RestackedOrder(const std::vector<StackedWindow>& current,
                                          const std::vector<StackRequest>& batch);

}  // namespace driftleaf
