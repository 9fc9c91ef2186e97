#pragma once
// What the X server shows in the notes' own windows while the notes are asleep: each window's
// background picture kept on the X server, and images put straight into a window.

#include <qwindowdefs.h>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <unordered_map>

namespace driftleaf {

class X11Connection;

class X11Pictures {
 public:
  explicit X11Pictures(X11Connection& connection) : connection_(connection) {}
  X11Pictures(const X11Pictures&) = delete;
  X11Pictures& operator=(const X11Pictures&) = delete;

  // Shows `image` (device pixels) in the note window, from its top-left corner.
  void putImage(WId window, const QImage& image);
  // Makes `image` (device pixels, the window's size) the note window's background, which the X
  // server paints wherever the window is exposed, at its map too, with no word to the program. An
  // image larger than a picture is kept for is not kept (false): the window is then shown with
  // putImage after each Expose.
  bool showPicture(WId window, const QImage& image);
  // The window's background goes back to none, and the X server lets go of its picture.
  void dropPicture(WId window);
  // True when the window has a picture for its background.
  bool holds(std::uint32_t window) const { return pictures_.contains(window); }
  // The window is about to be destroyed: the X server lets go of its picture (the request goes
  // out with the window's destruction).
  void forget(std::uint32_t window);

 private:
  // Puts the image's pixels into a window or pixmap of depth 24, in strips that each
  // fit in one request.
  void putPixels(std::uint32_t drawable, const QImage& image);

  struct Picture {
    std::uint32_t pixmap = 0;
    QSize size;
  };
  X11Connection& connection_;
  std::unordered_map<std::uint32_t, Picture> pictures_;
  std::uint32_t imageContext_ = 0;
};

}  // namespace driftleaf
