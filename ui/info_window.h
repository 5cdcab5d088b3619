// The protocol of the information windows: open flag and check mark on the
// Windows menu, the saved rectangle restored whenever the window is shown and
// stored when it closes.
#pragma once

#include <QAction>
#include <QWidget>

#include "game/settings.h"
#include "ui/window_context.h"

namespace pebblix {

// An information window; it lives in a QMdiSubWindow of the main window's
// area, which it moves to its saved rectangle when shown.
class InfoWindow : public QWidget {
 public:
  // Sets the open flag and checks the menu item (which may be null in tests).
  InfoWindow(UiContext& ctx, WindowPlace& place, QAction* menuItem, QWidget* parent = nullptr);

 protected:
  // Lays out the window's controls in its current client area.
  virtual void LayOut() {}

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  // The frame that the saved rectangle describes (the MDI subwindow, or this).
  QWidget* Frame();

  UiContext& ctx_;
  WindowPlace& place_;
  QAction* menuItem_;
};

// round(v * permille / 1000) with a half going to the even neighbour, in
// exact integer arithmetic; v is not negative. The windows scale their
// designed layout to the client area with it.
int RoundShare(int v, int permille);

}  // namespace pebblix
