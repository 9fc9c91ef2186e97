#pragma once
// Line heights and widths measured with Qt's font metrics.

#include <QFont>
#include <QFontMetrics>

#include <optional>

#include "platform/Desktop.h"

namespace driftleaf {

class QtTextMetrics final : public TextMetrics {
 public:
  std::int32_t lineHeight(const FontSpec& font) const override;
  std::int32_t lineWidth(const FontSpec& font, std::string_view line) const override;

 private:
  const QFontMetrics& metricsFor(const FontSpec& font) const;

  // A note is measured line after line with one font: the last font's metrics are kept.
  struct Cached {
    FontSpec font;
    QFontMetrics metrics;
  };
  mutable std::optional<Cached> cached_;
};

}  // namespace driftleaf
