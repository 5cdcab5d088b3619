// The win chance window of a reviewed game: Black's win chance after each
// move as a line, a bar in the class colour on every flagged move (the
// worse the class, the taller), and the current move marked. A click on it,
// or the Left and Right keys, take the replay to a move.
#pragma once

#include <QRect>
#include <functional>

#include "game/review_session.h"
#include "ui/info_window.h"

class QAction;

namespace pebblix {

class TWinkansForm : public InfoWindow {
 public:
  // Sets the open flag and check mark and the caption. The graph shows the
  // session's review; `jump` takes the replay to a position of it (0 the
  // one before the first reviewed move, j + 1 the one after move j).
  TWinkansForm(UiContext& ctx, QAction* menuItem, const ReviewSession& session,
               std::function<void(int position)> jump, QWidget* parent = nullptr);

  // Paints the review and the current move as they are now.
  void Refresh();

  // The plot's rectangle; empty without a review.
  QRect Chart() const;
  // Where the position's line point stands at Black's win chance.
  QPoint PositionPoint(int position, float blackWin) const;
  // The position nearest to column x of the window.
  int PositionAt(int x) const;
  // The position of the current move; -1 when it is not a reviewed one.
  int CurrentPosition() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A left click takes the replay to the position under it.
  void mousePressEvent(QMouseEvent* event) override;
  // Left and Right take the replay a move back or ahead.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The positions of the graph less one: the moves shown.
  int Moves() const;

  const ReviewSession& session_;
  std::function<void(int)> jump_;
};

}  // namespace pebblix
