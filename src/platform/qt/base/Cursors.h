#pragma once
// The pointer shapes the behaviour names, as Qt's cursors.

#include <QCursor>

#include "platform/Types.h"

namespace driftleaf {

QCursor toQCursor(CursorShape shape);

}  // namespace driftleaf
