#pragma once

// Where the k-th window of a measurement lies, for the note program's store and for the raw
// Xlib program alike: scattered over a 1280 x 800 screen above the task bar, overlapping.
namespace driftleaf::bench {

struct Place {
  int x;
  int y;
  int width;
  int height;
};

constexpr Place PlaceOf(int k) {
  return Place{(k * 37) % 1140, (k * 53) % 700, 120 + (k % 5) * 10, 40 + (k % 3) * 17};
}

}  // namespace driftleaf::bench
