// Another program's main window, made by the same toolkit as a real program's: a plain window
// at the place the command line gives (x y width height), in one colour, until it is closed.
#include <QApplication>
#include <QPalette>
#include <QStringList>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 5)
    return 2;
  QWidget window;
  window.setWindowTitle("browser");
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  window.setPalette(palette);
  window.setGeometry(args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt());
  window.show();
  return QApplication::exec();
}
