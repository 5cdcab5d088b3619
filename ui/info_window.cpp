/*
 * Keeps an information window's saved place and menu check mark in step with the window as it
 * opens, shows, resizes and closes. The place is held by reference, so it must outlive the window,
 * which deletes itself on close.
 */
#include "ui/info_window.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

#include "ui/dialog_placement.h"

namespace pebblix {

InfoWindow::InfoWindow(UiContext& ctx, WindowPlace& place, QAction* menuItem, QWidget* parent)
    : QWidget(parent), ctx_(ctx), place_(place), menuItem_(menuItem) {
  setAttribute(Qt::WA_DeleteOnClose);
  place_.open = true;
  if (menuItem_ != nullptr) menuItem_->setChecked(true);
}

QWidget* InfoWindow::Frame() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  return sub != nullptr ? static_cast<QWidget*>(sub) : this;
}

void InfoWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A saved rectangle outside the visible area (a smaller screen, a
  // hand-edited settings file) is brought back inside it.
  QWidget* frame = Frame();
  frame->setGeometry(
      VisibleRectangle(place_, DefaultPlace(ctx_.settings, place_), VisibleFrame(frame)));
  // Needed even after setGeometry, since an unchanged size brings no resize event.
  LayOut();
}

void InfoWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void InfoWindow::closeEvent(QCloseEvent* event) {
  const QRect r = Frame()->geometry();
  place_.left = r.left();
  place_.top = r.top();
  place_.width = r.width();
  place_.height = r.height();
  // When the whole program closes, the open flag stays set, so the saved place still records the
  // window as open.
  if (!ctx_.ProgramClosing) {
    place_.open = false;
    if (menuItem_ != nullptr) menuItem_->setChecked(false);
  }
  QWidget::closeEvent(event);
}

int RoundShare(int v, int permille) {
  const int product = v * permille;
  int q = product / 1000;
  const int r = product % 1000;
  // 5 at 500 permille gives 2 remainder 500 and stays 2; 7 gives 3 remainder 500 and becomes 4.
  if (r > 500 || (r == 500 && q % 2 != 0)) ++q;
  return q;
}

}  // namespace pebblix
