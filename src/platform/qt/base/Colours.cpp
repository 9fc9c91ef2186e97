#include "platform/qt/base/Colours.h"

#include <QApplication>
#include <QPalette>

#include <array>

namespace driftleaf {
namespace {

struct SystemColour {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

using P = QPalette;

// The palette colour for each system colour index.
constexpr std::array<SystemColour, 31> SystemColours{{
    {P::Active, P::Button},           // 0 scroll bar
    {P::Active, P::Dark},             // 1 desktop background
    {P::Active, P::Highlight},        // 2 active caption
    {P::Inactive, P::Mid},            // 3 inactive caption
    {P::Active, P::Window},           // 4 menu
    {P::Active, P::Base},             // 5 window
    {P::Active, P::Shadow},           // 6 window frame
    {P::Active, P::WindowText},       // 7 menu text
    {P::Active, P::Text},             // 8 window text
    {P::Active, P::HighlightedText},  // 9 caption text
    {P::Active, P::Button},           // 10 active border
    {P::Inactive, P::Button},         // 11 inactive border
    {P::Active, P::Mid},              // 12 application workspace
    {P::Active, P::Highlight},        // 13 highlight
    {P::Active, P::HighlightedText},  // 14 highlighted text
    {P::Active, P::Button},           // 15 button face
    {P::Active, P::Dark},             // 16 button shadow
    {P::Disabled, P::Text},           // 17 grey text
    {P::Active, P::ButtonText},       // 18 button text
    {P::Inactive, P::WindowText},     // 19 inactive caption text
    {P::Active, P::Light},            // 20 button highlight
    {P::Active, P::Shadow},           // 21 dark 3-D shadow
    {P::Active, P::Midlight},         // 22 3-D light
    {P::Active, P::ToolTipText},      // 23 tool tip text
    {P::Active, P::ToolTipBase},      // 24 tool tip background
    {P::Active, P::Window},           // 25 (unused)
    {P::Active, P::Link},             // 26 hot-tracked item
    {P::Active, P::Highlight},        // 27 active caption gradient
    {P::Inactive, P::Mid},            // 28 inactive caption gradient
    {P::Active, P::Highlight},        // 29 menu highlight
    {P::Active, P::Window},           // 30 menu bar
}};

}  // namespace

QColor toQColor(Colour colour) {
  if ((colour & 0x80000000u) != 0) {
    const unsigned index = colour & 0xFFu;
    const SystemColour system =
        index < SystemColours.size() ? SystemColours[index] : SystemColour{P::Active, P::Window};
    return QApplication::palette().color(system.group, system.role);
  }
  return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                static_cast<int>((colour >> 16) & 0xFFu));
}

}  // namespace driftleaf
