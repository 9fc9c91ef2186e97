#pragma once
// What the Qt benchmarks share: the real Qt platform on the offscreen display, and a long note.

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <string>

#include "platform/qt/QtPlatform.h"

namespace driftleaf {

// The offscreen platform's notes on what it cannot do (raise a window) are not figures: they
// are silenced.
inline std::unique_ptr<QtPlatform> OffscreenQt() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static int argc = 1;
  static char name[] = "driftleaf_bench";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QtPlatform>(argc, argv);
}

// A note's text of `lines` lines of ordinary length, CR LF between them.
inline std::string LongText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    if (i > 0)
      text += "\r\n";
    text += "Line " + std::to_string(i) + " of a long note, with some words in it";
  }
  return text;
}

}  // namespace driftleaf
