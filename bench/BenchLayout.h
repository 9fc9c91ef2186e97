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

// The k-th of at most 1,000 small windows side by side, none over another, so that each can be
// clicked and seen: 40 columns of 32 pixels, rows of 30 pixels, above the task bar.
constexpr int GridColumns = 40;
constexpr Place GridPlaceOf(int k) {
  return Place{k % GridColumns * 32, k / GridColumns * 30, 30, 20};
}

}  // namespace driftleaf::bench
