#pragma once
// Colour values of the store (0x00BBGGRR, or a system colour) as Qt colours.

#include <QColor>

#include "platform/Types.h"

namespace driftleaf {

// A plain value gives its red, green and blue bytes; a value with the high bit set names a
// system colour by its low byte and gives the matching colour of the application's palette.
QColor toQColor(Colour colour);

}  // namespace driftleaf
