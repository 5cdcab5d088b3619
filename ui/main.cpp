// Pebblix, the desktop program: the language, then the main window, then
// the window system's event loop until the main window closes.
#include <QApplication>

#include "game/settings.h"
#include "ui/main_window.h"
#include "ui/start_up.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("pebblix");
  QGuiApplication::setDesktopFileName("pebblix");
  pebblix::PebblixProgram program(pebblix::SettingsFilePath(), pebblix::AskLanguage);
  program.MainWindow().showMaximized();
  return QApplication::exec();
}
