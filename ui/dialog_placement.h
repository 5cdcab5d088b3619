// Where the program's dialogs appear (centred on the screen) and the part of
// the screen in which a window can be seen.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace pebblix {

// Moves the window's frame to the middle of the screen it is on.
inline void CentreOnScreen(QWidget* window) {
  QScreen* screen =
      window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

// The part of the screen or of the main window's area in which a window
// frame can be seen, in the coordinates of the frame's geometry: its
// parent's rectangle for a child window, the screen's free area otherwise.
inline QRect VisibleFrame(const QWidget* frame) {
  if (const QWidget* parent = frame->parentWidget()) return parent->rect();
  QScreen* screen = frame->screen() != nullptr ? frame->screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace pebblix
