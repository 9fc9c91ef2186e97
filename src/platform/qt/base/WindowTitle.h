#pragma once
// A window title that shows its text as it stands. Qt reads "[*]" in a title as the place of
// the mark of an unsaved change and drops it (a doubled "[*][*]" shows one "[*]"); a caption
// row or an error may hold those characters, so they are doubled on the way in and halved on
// the way out.

#include <string>

class QWidget;

namespace driftleaf {

void SetLiteralTitle(QWidget& window, const std::string& title);
std::string LiteralTitle(const QWidget& window);

}  // namespace driftleaf
