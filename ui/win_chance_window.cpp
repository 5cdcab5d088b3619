/*
 * Draws Black's win chance over the reviewed moves as a graph and turns clicks and arrow keys into
 * jumps of the replay. Chart gives the plot's rectangle; PositionPoint and PositionAt convert
 * between positions and pixels in it, so painting and clicking share one scale. With n moves there
 * are n + 1 positions, as the start counts too. The graph's data isn't copied: a paint reads the
 * session and the board's move number afresh, and Refresh only asks for a repaint.
 */
#include "ui/win_chance_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "review/review_text.h"
#include "ui/review_colours.h"

namespace pebblix {

namespace {

constexpr Text kCaption{"Win chance", "Winkans"};
constexpr Text kTitle{"Black's win chance", "Winkans van Zwart"};
constexpr Text kNoReview{"No review of this game.", "Geen analyse van deze partij."};

constexpr int kDesignWidth = 287;
constexpr int kDesignHeight = 180;
constexpr int kFontPixels = 11;
// The margins around the plot: the labels at the left, the title above,
// the legend below.
constexpr int kLeftMargin = 42;
constexpr int kRightMargin = 8;
constexpr int kTopMargin = 18;
constexpr int kBottomMargin = 20;
// A flagged move's bar: its share of the plot's height by class
// (inaccuracy, mistake, blunder) and its width in pixels.
constexpr double kBarShare[review::kMoveClasses] = {0.0, 0.34, 0.67, 1.0};
constexpr int kNarrowestBar = 3;
constexpr int kWidestBar = 12;

}  // namespace

TWinkansForm::TWinkansForm(UiContext& ctx, QAction* menuItem, const ReviewSession& session,
                           std::function<void(int)> jump, QWidget* parent)
    : InfoWindow(ctx, ctx.settings.winChance, menuItem, parent),
      session_(session),
      jump_(std::move(jump)) {
  setObjectName("WinkansForm");
  QFont f = font();
  f.setPixelSize(kFontPixels);
  setFont(f);
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the background because of this, so paintEvent has to fill the whole window
  // itself before anything else.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(kDesignWidth, kDesignHeight);
  setWindowTitle(Pick(kCaption, ctx_.lang));
}

void TWinkansForm::Refresh() {
  update();
}

// The session's matched count, not the size of the review's list, sets the scale, the loops and
// the clamps. paintEvent indexes the moves up to it, so it must not exceed their number.
int TWinkansForm::Moves() const {
  return static_cast<int>(session_.Matched());
}

QRect TWinkansForm::Chart() const {
  if (session_.Review() == nullptr) return QRect();
  // At least one pixel each way, so a window smaller than its margins still has a plot. At the
  // design size it is 287 - 42 - 8 = 237 wide and 180 - 18 - 20 = 142 high.
  return QRect(kLeftMargin, kTopMargin, std::max(1, width() - kLeftMargin - kRightMargin),
               std::max(1, height() - kTopMargin - kBottomMargin));
}

QPoint TWinkansForm::PositionPoint(int position, float blackWin) const {
  const QRect c = Chart();
  // Keeps the division below from having a zero divisor when no move is matched.
  const int n = std::max(1, Moves());
  // Scaling by width - 1 puts position 0 on the first column and position n on the last. With 237
  // columns and 10 moves, position 5 stands at 42 + 118 = 160.
  const int x =
      c.left() + static_cast<int>(std::lround(static_cast<double>(position) * (c.width() - 1) / n));
  // Pixel rows count downwards, so the chance is turned round: 1.0 is the top row, 0.0 the bottom
  // one.
  const int y =
      c.top() +
      static_cast<int>(std::lround((1.0 - std::clamp(blackWin, 0.0f, 1.0f)) * (c.height() - 1)));
  return QPoint(x, y);
}

int TWinkansForm::PositionAt(int x) const {
  const QRect c = Chart();
  const int n = Moves();
  if (c.isEmpty() || n == 0) return 0;
  // The inverse of PositionPoint's x: with 237 columns and 10 moves, x = 100 gives 58 * 10 / 236 =
  // 2.46, so position 2. Columns in the margins are clamped to the first or last position.
  const double p = static_cast<double>(x - c.left()) * n / std::max(1, c.width() - 1);
  return std::clamp(static_cast<int>(std::lround(p)), 0, n);
}

int TWinkansForm::CurrentPosition() const {
  return session_.PositionOfRecordMove(ctx_.engine.board.MoveNumber - 1);
}

void TWinkansForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const ShownReview* r = session_.Review();
  if (r == nullptr) {
    p.setPen(Qt::darkGray);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, Pick(kNoReview, ctx_.lang));
    return;
  }
  const QRect c = Chart();
  const int n = Moves();
  p.setPen(Qt::black);
  p.drawText(QRect(kLeftMargin, 0, c.width(), kTopMargin), Qt::AlignLeft | Qt::AlignVCenter,
             Pick(kTitle, ctx_.lang));
  // The scale: 100 %, 50 % (dashed across) and 0 %.
  for (const int percent : {100, 50, 0}) {
    const int y = PositionPoint(0, static_cast<float>(percent) / 100.0f).y();
    p.setPen(Qt::darkGray);
    // 100 % hangs from the top line, 0 % stands on the bottom one.
    const Qt::Alignment vertical = percent == 100 ? Qt::AlignTop
                                   : percent == 0 ? Qt::AlignBottom
                                                  : Qt::AlignVCenter;
    const int top = percent == 100 ? y - 2
                    : percent == 0 ? y + 2 - 2 * kFontPixels
                                   : y - kFontPixels;
    p.drawText(QRect(0, top, kLeftMargin - 4, 2 * kFontPixels), Qt::AlignRight | vertical,
               QString::number(percent) + " %");
    if (percent == 50) {
      p.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
      p.drawLine(c.left(), y, c.right(), y);
    }
  }
  p.setPen(Qt::lightGray);
  // The outline of drawRect reaches one pixel beyond the rectangle's width and height; shrinking
  // it keeps the frame inside the plot.
  p.drawRect(c.adjusted(0, 0, -1, -1));

  const int step = c.width() / std::max(1, n);
  // Three fifths of the room per move, within 3 to 12 pixels: 10 moves on 237 columns give a step
  // of 23, then 13, cut to 12.
  const int barWidth = std::clamp(step * 3 / 5, kNarrowestBar, kWidestBar);
  for (int j = 0; j < n; ++j) {
    const ShownMove& m = r->moves[static_cast<size_t>(j)];
    // Needed although the class's share is 0: the h + 1 below would still paint a bar one pixel
    // high.
    if (m.moveClass == review::MoveClass::kNone) continue;
    const int x = PositionPoint(j + 1, 0).x();
    const int h = static_cast<int>(
        std::lround(kBarShare[static_cast<size_t>(m.moveClass)] * (c.height() - 1)));
    p.fillRect(QRect(x - barWidth / 2, c.bottom() - h, barWidth, h + 1), ClassColour(m.moveClass));
  }

  // Black's win chance from position to position, where it is known.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  QPolygon line;
  // Draws the run of known points gathered so far and starts a new one. A run of a single point
  // draws nothing.
  auto flush = [&] {
    if (line.size() > 1) p.drawPolyline(line);
    line.clear();
  };
  for (int position = 0; position <= n; ++position) {
    const float v = position == 0 ? r->blackWinStart : r->moves[position - 1].blackWin;
    // A negative chance is unknown and breaks the line instead of being bridged: with only
    // position 3 unknown, 0 to 2 and 4 to n become separate lines.
    if (v < 0) {
      flush();
      continue;
    }
    line << PositionPoint(position, v);
  }
  flush();
  p.setRenderHint(QPainter::Antialiasing, false);

  const int current = CurrentPosition();
  // Drawn after the bars and the line so that it lies on top; a negative position draws no marker.
  if (current >= 0) {
    const int x = PositionPoint(current, 0).x();
    p.setPen(QPen(CurrentMoveColour(), 2));
    p.drawLine(x, c.top(), x, c.bottom());
  }

  // The legend: the three classes in their colours.
  int x = kLeftMargin;
  const int y = c.bottom() + 4;
  for (const review::MoveClass k :
       {review::MoveClass::kBlunder, review::MoveClass::kMistake, review::MoveClass::kInaccuracy}) {
    p.fillRect(QRect(x, y + 3, 9, 9), ClassColour(k));
    const QString name = review::ClassName(k, ctx_.lang);
    p.setPen(Qt::black);
    const QRect box(x + 12, y, width(), kBottomMargin - 4);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, name);
    x += 12 + p.fontMetrics().horizontalAdvance(name) + 10;
  }
}

void TWinkansForm::mousePressEvent(QMouseEvent* event) {
  // Comes before the button check, so any press here gives the window the arrow keys.
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton || session_.Review() == nullptr) {
    InfoWindow::mousePressEvent(event);
    return;
  }
  if (jump_) jump_(PositionAt(static_cast<int>(event->position().x())));
  event->accept();
}

void TWinkansForm::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key != Qt::Key_Left && key != Qt::Key_Right) || session_.Review() == nullptr) {
    InfoWindow::keyPressEvent(event);
    return;
  }
  // Off the reviewed moves, -1 counts as 0: Right then goes to position 1, while Left stays at 0
  // and calls nothing. The key is accepted either way.
  const int current = std::max(0, CurrentPosition());
  const int target = std::clamp(current + (key == Qt::Key_Right ? 1 : -1), 0, Moves());
  if (jump_ && target != current) jump_(target);
  event->accept();
}

}  // namespace pebblix
