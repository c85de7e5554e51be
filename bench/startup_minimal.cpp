// The yardstick of the start-up figure: a Qt Widgets program that shows one
// window and quits as soon as the event loop has run once, as
// `tubrix --quit-when-shown` does with the start window.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window("Tubrix");
  window.resize(640, 480);
  window.show();
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return QApplication::exec();
}
