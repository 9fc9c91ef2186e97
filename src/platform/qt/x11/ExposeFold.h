#pragma once
// The X server's Expose reports for note widgets, folded per window over one turn of the loop.
// Qt looks through every event still queued for each Expose it handles (quadratic in the burst
// of a thousand windows an undo maps again); the native event filter takes a note widget's
// Expose out of Qt's way and keeps it here instead. Each window's exposed area is shown again
// from what Qt has painted, once per window at the end of the turn.

#include <QRect>
#include <QRegion>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace driftleaf {

class ExposeFold {
 public:
  struct Exposed {
    std::uint32_t window = 0;
    QRegion area;  // the window's device pixels
  };

  // The window's Expose of `area` was read.
  void exposed(std::uint32_t window, const QRect& area);
  // True when something is held for the end of the turn.
  bool holding() const { return !areas_.empty(); }
  // The end of the turn: the windows to show again and their areas, each window once and in the
  // order of its first Expose.
  std::vector<Exposed> take();

 private:
  std::unordered_map<std::uint32_t, QRegion> areas_;
  std::vector<std::uint32_t> order_;
};

// A rectangle of device pixels as logical pixels at `ratio` device pixels per logical pixel,
// rounded outwards so that it covers every device pixel.
QRect LogicalArea(const QRect& device, double ratio);

}  // namespace driftleaf
