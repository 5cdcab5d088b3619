// Pebblix, the desktop program: the language, then the main window, then
// the window system's event loop until the main window closes.
#include <QApplication>
#include <QScreen>

#include "game/settings.h"
#include "ui/main_window.h"
#include "ui/start_up.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("pebblix");
  QGuiApplication::setDesktopFileName("pebblix");
  pebblix::PebblixProgram program(pebblix::SettingsFilePath(), pebblix::AskLanguage);
  // Without a window manager "maximised" means nothing: fill the screen first.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    program.MainWindow().resize(screen->availableGeometry().size());
  }
  program.MainWindow().showMaximized();
  return QApplication::exec();
}
