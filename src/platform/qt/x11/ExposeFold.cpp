/*
 * Gathers exposed areas per window in a map, with a separate list keeping the order of first
 * arrival; take hands both over and empties them.
 */
#include "platform/qt/x11/ExposeFold.h"

#include <cmath>

namespace driftleaf {

void ExposeFold::exposed(std::uint32_t window, const QRect& area) {
  if (area.isEmpty())
    return;
  auto [at, added] = areas_.try_emplace(window);
  if (added)
    order_.push_back(window);
  at->second += area;
}

std::vector<ExposeFold::Exposed> ExposeFold::take() {
  std::vector<Exposed> taken;
  for (const std::uint32_t window : order_) {
    if (auto at = areas_.find(window); at != areas_.end())
      taken.push_back({window, at->second});
  }
  areas_.clear();
  order_.clear();
  return taken;
}

QRect LogicalArea(const QRect& device, double ratio) {
  if (ratio <= 0)
    ratio = 1;
  const int left = static_cast<int>(std::floor(device.left() / ratio));
  const int top = static_cast<int>(std::floor(device.top() / ratio));
  // QRect's right is the last pixel inside, hence the +1 before dividing and the -1 after: device
  // pixels 1 to 2 at ratio 2 give logical 0 to 1.
  const int right = static_cast<int>(std::ceil((device.right() + 1) / ratio));
  const int bottom = static_cast<int>(std::ceil((device.bottom() + 1) / ratio));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace driftleaf
