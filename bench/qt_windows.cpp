// The second yardstick of the start-up and first-paint figures: a minimal Qt program that shows
// as many windows as the note program shows notes, at the same places, each a frameless tool
// window in the bottom band that paints itself in the raw Xlib program's colour, then waits. It
// is what any Qt program pays for the same windows, beside what the X server and the window
// manager alone cost (xlib_windows).
#include <QApplication>
#include <QColor>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "BenchLayout.h"

namespace {

class PlainWindow : public QWidget {
 public:
  PlainWindow()
      : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).fillRect(event->rect(), QColor(0xA6, 0xCA, 0xF0));
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <number of windows> [grid]\n", argv[0]);
    return 2;
  }
  const int count = std::atoi(argv[1]);
  const bool grid = argc == 3 && std::string_view(argv[2]) == "grid";
  QApplication application(argc, argv);
  std::vector<std::unique_ptr<PlainWindow>> windows;
  for (int k = 0; k < count; ++k) {
    const driftleaf::bench::Place p =
        grid ? driftleaf::bench::GridPlaceOf(k) : driftleaf::bench::PlaceOf(k);
    auto window = std::make_unique<PlainWindow>();
    window->setGeometry(p.x, p.y, p.width, p.height);
    window->show();
    windows.push_back(std::move(window));
  }
  return QApplication::exec();
}
