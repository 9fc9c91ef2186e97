#include "platform/qt/text/QtTextMetrics.h"

#include <QString>

#include "platform/qt/text/Fonts.h"

namespace driftleaf {

const QFontMetrics& QtTextMetrics::metricsFor(const FontSpec& font) const {
  if (!cached_ || !(cached_->font == font)) {
    cached_.emplace(Cached{font, QFontMetrics(toQFont(font))});
  }
  return cached_->metrics;
}

std::int32_t QtTextMetrics::lineHeight(const FontSpec& font) const {
  const QFontMetrics& metrics = metricsFor(font);
  return metrics.ascent() + metrics.descent();
}

// Qt expands a tab to the next 80 px stop; here it counts as one character, measured as a
// space.
std::int32_t QtTextMetrics::lineWidth(const FontSpec& font, std::string_view line) const {
  QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  text.replace(QChar('\t'), QChar(' '));
  return metricsFor(font).horizontalAdvance(text);
}

}  // namespace driftleaf
