#include "platform/qt/x11/X11Pictures.h"

#include <xcb/xcb.h>

#include <algorithm>

#include "platform/qt/x11/X11Connection.h"

namespace driftleaf {

void X11Pictures::putImage(WId window, const QImage& image) {
  if (connection_.available())
    putPixels(static_cast<std::uint32_t>(window), image);
}

void X11Pictures::putPixels(std::uint32_t drawable, const QImage& image) {
  if (image.isNull())
    return;
  xcb_connection_t* x = connection_.xcb();
  if (imageContext_ == 0) {
    imageContext_ = xcb_generate_id(x);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(x, imageContext_, drawable, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  }
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  const std::size_t largest = static_cast<std::size_t>(xcb_get_maximum_request_length(x)) * 4;
  const std::size_t rowBytes = static_cast<std::size_t>(pixels.bytesPerLine());
  const int rowsAtOnce = std::max(1, static_cast<int>((largest - 64) / rowBytes));
  for (int top = 0; top < pixels.height(); top += rowsAtOnce) {
    const int rows = std::min(rowsAtOnce, pixels.height() - top);
    xcb_put_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, imageContext_,
                  static_cast<std::uint16_t>(pixels.width()), static_cast<std::uint16_t>(rows), 0,
                  static_cast<std::int16_t>(top), 0, 24,
                  static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(rows)),
                  pixels.constScanLine(top));
  }
  connection_.flushLater();
}

// A picture for a note is kept up to this many pixels. It costs the X server four bytes a pixel:
// a thousand notes folded to a few lines (a few thousand pixels each) hold some tens of
// megabytes, and a note fixed at the size of the screen holds none.
constexpr qint64 LargestPicture = 64 * 1024;

bool X11Pictures::showPicture(WId window, const QImage& image) {
  if (!connection_.available() || image.isNull())
    return false;
  xcb_connection_t* x = connection_.xcb();
  const auto xid = static_cast<xcb_window_t>(window);
  if (qint64(image.width()) * image.height() > LargestPicture) {
    dropPicture(window);
    return false;
  }
  Picture& picture = pictures_[xid];
  if (picture.size != image.size()) {
    if (picture.pixmap != 0)
      xcb_free_pixmap(x, picture.pixmap);
    picture.pixmap = xcb_generate_id(x);
    picture.size = image.size();
    xcb_create_pixmap(x, 24, picture.pixmap, xid, static_cast<std::uint16_t>(image.width()),
                      static_cast<std::uint16_t>(image.height()));
  }
  putPixels(picture.pixmap, image);
  xcb_change_window_attributes(x, xid, XCB_CW_BACK_PIXMAP, &picture.pixmap);
  // What is shown of the window is painted again from its new background.
  xcb_clear_area(x, 0, xid, 0, 0, 0, 0);
  connection_.flushLater();
  return true;
}

void X11Pictures::dropPicture(WId window) {
  const auto found = pictures_.find(static_cast<std::uint32_t>(window));
  if (!connection_.available() || found == pictures_.end())
    return;
  const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
  xcb_change_window_attributes(connection_.xcb(), found->first, XCB_CW_BACK_PIXMAP, &none);
  xcb_free_pixmap(connection_.xcb(), found->second.pixmap);
  pictures_.erase(found);
  connection_.flushLater();
}

void X11Pictures::forget(std::uint32_t window) {
  if (const auto found = pictures_.find(window); found != pictures_.end()) {
    xcb_free_pixmap(connection_.xcb(), found->second.pixmap);
    pictures_.erase(found);
  }
}

}  // namespace driftleaf
