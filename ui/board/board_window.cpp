#include "ui/board/board_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "engine/entry_points.h"
#include "engine/joseki.h"
#include "ui/dialog_placement.h"

namespace pebblix {

namespace {

// Rounds to the nearest integer, a half to the even neighbour.
int Rnd(double v) {
  return static_cast<int>(std::nearbyint(v));
}

// Cuts the fraction off towards zero.
int Trunc(double v) {
  return static_cast<int>(v);
}

// A colour of the settings file: red in the low byte, then green, then blue.
QColor SettingColour(uint32_t c) {
  return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
                static_cast<int>((c >> 16) & 0xFFu));
}

// The box "from (x1, y1) to (x2, y2)": the right and bottom edges lie just
// outside it, so a box from (0, 0) to (w, h) covers a w x h image exactly.
QRect Box(int x1, int y1, int x2, int y2) {
  return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

// The star-point columns (and rows) of each board size; none for other sizes.
struct StarLines {
  int size;
  int lines[3];
};
constexpr StarLines kStarLines[] = {{9, {3, 5, 7}}, {13, {4, 7, 10}}, {19, {4, 10, 16}}};

const int* StarLinesOf(int boardSize) {
  for (const StarLines& s : kStarLines) {
    if (s.size == boardSize) return s.lines;
  }
  return nullptr;
}

// The labels leave this many pixels between the frame and the window's edge.
constexpr int kLabelRoom = 15;
// Spacings never drop below this to make room for the labels.
constexpr int kMinLabelSpacing = 5;
constexpr int kLabelPixelSize = 8;  // the 6-point label font at 96 dots per inch

}  // namespace

LastMoveMarker::LastMoveMarker(QWidget* parent) : QWidget(parent) {
  setFixedSize(kSize, kSize);
}

void LastMoveMarker::SetColour(const QColor& colour) {
  colour_ = colour;
  update();
}

void LastMoveMarker::paintEvent(QPaintEvent* /*event*/) {
  // Round on the board beneath it: the widget paints no background of its own.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(colour_);
  p.drawEllipse(QRectF(0, 0, kSize, kSize));
}

void LastMoveMarker::mousePressEvent(QMouseEvent* event) {
  if (onPress) onPress(event->button(), event->position().toPoint());
}

TBord::TBord(UiContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName("Bord");
  setAttribute(Qt::WA_OpaquePaintEvent);
  OverlayTextCache.fill("XXX");

  LaatsteZetRondje = new LastMoveMarker(this);
  LaatsteZetRondje->setObjectName("LaatsteZetRondje");
  LaatsteZetRondje->hide();
  LaatsteZetRondje->onPress = [this](Qt::MouseButton button, QPoint pos) {
    LaatsteZetRondjeMouseDown(button, pos);
  };

  BordTimer = new QTimer(this);
  BordTimer->setObjectName("BordTimer");
  BordTimer->setInterval(100);
  connect(BordTimer, &QTimer::timeout, this, &TBord::BordTimerTimer);
  BordTimer->start();

  setWindowTitle(ctx_.flow.BoardCaption());
  ctx_.flow.SetBoard(this);
}

TBord::~TBord() {
  ctx_.flow.SetBoard(nullptr);
}

QWidget* TBord::Frame() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  return sub != nullptr ? static_cast<QWidget*>(sub) : this;
}

QPoint TBord::PointCentre(int x, int y) const {
  const int half = (ctx_.engine.settings.BoardSize + 1) / 2;
  return QPoint(Rnd(canvas_.width() * 0.5) + (x - half) * PointSpacingX,
                Rnd(canvas_.height() * 0.5) + (y - half) * PointSpacingY);
}

bool TBord::IsStarPoint(int x, int y) const {
  const int* lines = StarLinesOf(ctx_.engine.settings.BoardSize);
  if (lines == nullptr) return false;
  bool onColumn = false;
  bool onRow = false;
  for (int i = 0; i < 3; ++i) {
    onColumn = onColumn || lines[i] == x;
    onRow = onRow || lines[i] == y;
  }
  return onColumn && onRow;
}

void TBord::DrawStarPoint(QPainter& p, int x, int y) {
  const int px = GridLeft + (x - 1) * PointSpacingX;
  const int py = GridTop + (y - 1) * PointSpacingY;
  p.fillRect(Box(px - 2, py - 2, px + 3, py + 3), Qt::black);
}

void TBord::DrawLabel(QPainter& p, const QString& text, int x, int y) {
  const QRect r =
      p.boundingRect(QRect(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
  p.fillRect(r, Qt::white);
  p.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
  labels_.push_back({text, x, y});
}

void TBord::DrawBoard() {
  OverlayTextCache.fill("XXX");
  labels_.clear();
  if (canvas_.isNull()) {
    PointSpacingX = PointSpacingY = GridLeft = GridTop = 0;
    return;
  }
  const int n = ctx_.engine.settings.BoardSize;
  const int w = canvas_.width();
  const int h = canvas_.height();

  PointSpacingX = w / (n + 1);
  PointSpacingY = h / (n + 1);
  const int halfLines = Trunc((n - 1) * 0.5);
  GridLeft = Rnd(w * 0.5) - halfLines * PointSpacingX;
  GridTop = Rnd(h * 0.5) - halfLines * PointSpacingY;
  // The frame keeps the margins of the full spacing even when the labels
  // make the grid narrower.
  const int mx = PointSpacingX;
  const int my = PointSpacingY;

  QPainter p(&canvas_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(canvas_.rect(), Qt::white);

  if (ctx_.settings.prefs.ShowCoordinates) {
    while (GridLeft - mx < kLabelRoom && PointSpacingX > kMinLabelSpacing) {
      --PointSpacingX;
      GridLeft = Rnd(w * 0.5) - halfLines * PointSpacingX;
    }
    while (GridTop - my < kLabelRoom && PointSpacingY > kMinLabelSpacing) {
      --PointSpacingY;
      GridTop = Rnd(h * 0.5) - halfLines * PointSpacingY;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(kLabelPixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(Qt::black);
    // Each label stands in the middle of the room between the window's edge
    // and the frame, clear of both.
    const int frameLeft = GridLeft - mx;
    const int frameTop = GridTop - my;
    const int frameRight = (n - 1) * PointSpacingX + GridLeft + mx;
    const int frameBottom = (n - 1) * PointSpacingY + GridTop + my;
    const QFontMetrics metrics(font);
    const int textHeight = metrics.height();
    auto across = [](int from, int to, int size) {
      return std::max(0, from + (to - from - size) / 2);
    };
    for (int i = 0; i < n; ++i) {
      const QString letter(QChar(ColumnLetter(i + 1)));
      const int lx = i * PointSpacingX + GridLeft - 3;
      DrawLabel(p, letter, lx, across(0, frameTop, textHeight));
      DrawLabel(p, letter, lx, across(frameBottom, h, textHeight));
      const QString number = QString::number(n - i);
      const int ly = i * PointSpacingY + GridTop - 5;
      const int width = metrics.horizontalAdvance(number);
      DrawLabel(p, number, across(0, frameLeft, width), ly);
      DrawLabel(p, number, across(frameRight, w, width), ly);
    }
  }

  const int right = (n - 1) * PointSpacingX + GridLeft;
  const int bottom = (n - 1) * PointSpacingY + GridTop;
  const QRect frame = Box(GridLeft - mx, GridTop - my, right + mx, bottom + my);
  p.fillRect(frame, Qt::black);
  const int t = Trunc(PointSpacingX / 6.0);
  p.fillRect(frame.adjusted(t, t, -t, -t), SettingColour(ctx_.settings.prefs.BoardColor));

  p.setPen(Qt::black);
  for (int i = 0; i < n; ++i) {
    const int gx = i * PointSpacingX + GridLeft;
    const int gy = i * PointSpacingY + GridTop;
    p.drawLine(gx, GridTop, gx, bottom);
    p.drawLine(GridLeft, gy, right, gy);
  }

  if (const int* lines = StarLinesOf(n)) {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) DrawStarPoint(p, lines[i], lines[j]);
    }
  }
  update();
}

void TBord::DrawStone(int x, int y, bool markerOnly, bool showMarker, bool black) {
  OverlayTextCache[Idx19(x, y)] = "XXX";
  const int rx = Rnd(PointSpacingX * 0.5) - 1;
  const int ry = Rnd(PointSpacingY * 0.5) - 1;
  const QPoint c = PointCentre(x, y);

  if (!markerOnly && !canvas_.isNull() && rx >= 0 && ry >= 0) {
    QPainter p(&canvas_);
    const QRect r(c.x() - rx, c.y() - ry, 2 * rx + 1, 2 * ry + 1);
    // The board under the stone first, so that the soft edge of a stone
    // drawn again does not darken; the disc stays off the neighbours' stones.
    const QRect under = r.adjusted(-1, -1, 1, 1);
    const QPointF centre(c.x() + 0.5, c.y() + 0.5);
    QPainterPath disc;
    disc.addEllipse(centre, rx + 1.5, ry + 1.5);
    p.setClipPath(disc);
    PaintPointBackground(p, x, y);
    p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(black ? Qt::black : Qt::white);
    // The outline runs through the pixels cx - rx and cx + rx, so the stone
    // sits centred on its point.
    p.drawEllipse(centre, rx, ry);
    update(under);
  }

  const Preferences& prefs = ctx_.settings.prefs;
  const bool allowed = ctx_.engine.ReplayActive ? prefs.ShowLastMoveReplay : prefs.ShowLastMovePlay;
  if (showMarker && allowed) {
    markerPoint_ = Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
    PlaceMarker();
    LaatsteZetRondje->show();
    LaatsteZetRondje->raise();
  }
}

void TBord::PlaceMarker() {
  if (markerPoint_.IsNone()) return;
  QPoint c = PointCentre(markerPoint_.x, markerPoint_.y);
  if (overlay_->OverlayKind != kOverlayNone) {
    // The overlay writes its text across the stone's middle: the marker
    // moves to the stone's upper right, into the gap between the stones.
    c += QPoint(PointSpacingX / 2, -PointSpacingY / 2);
  }
  const int half = LastMoveMarker::kSize / 2;
  LaatsteZetRondje->move(c.x() - half, c.y() - half);
}

void TBord::DrawEmptyPoint(int x, int y) {
  OverlayTextCache[Idx19(x, y)] = "XXX";
  if (canvas_.isNull()) return;
  QPainter p(&canvas_);
  update(PaintPointBackground(p, x, y));
}

QRect TBord::PaintPointBackground(QPainter& p, int x, int y) {
  const int n = ctx_.engine.settings.BoardSize;
  const int px = GridLeft + (x - 1) * PointSpacingX;
  const int py = GridTop + (y - 1) * PointSpacingY;
  const int x1 = GridLeft + Trunc((x - 1.5) * PointSpacingX - 1);
  const int y1 = GridTop + Trunc((y - 1.5) * PointSpacingY - 1);
  const int x2 = GridLeft + Trunc((x - 0.5) * PointSpacingX + 1);
  const int y2 = GridTop + Trunc((y - 0.5) * PointSpacingY + 1);
  const QRect cell = Box(x1, y1, x2, y2);

  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(cell, SettingColour(ctx_.settings.prefs.BoardColor));
  // The lines stop where the cleared cell ends, and at the point itself on
  // the edge lines, so no stub sticks out of the board.
  p.setPen(Qt::black);
  p.drawLine(x == 1 ? px : x1, py, x == n ? px : x2 - 1, py);
  p.drawLine(px, y == 1 ? py : y1, px, y == n ? py : y2 - 1);
  if (IsStarPoint(x, y)) DrawStarPoint(p, x, y);
  return cell;
}

void TBord::DrawTerritory() {
  if (canvas_.isNull()) return;
  const int n = ctx_.engine.settings.BoardSize;
  const int a = Rnd(PointSpacingX * 0.2);
  const int b = Rnd(PointSpacingY * 0.2);
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const uint8_t colour = ctx_.engine.board.BoardGrid[Idx21(x, y)];
      if (colour == Empty) {
        DrawEmptyPoint(x, y);
      } else {
        DrawStone(x, y, false, false, colour == Black);
      }
      const int8_t owner = ctx_.engine.counting.TerritoryGrid[Idx19(x, y)];
      if (owner != 1 && owner != -1) continue;
      const QPoint c = PointCentre(x, y);
      QPainter p(&canvas_);
      // Centred on the point's pixel, with soft edges.
      p.setRenderHint(QPainter::Antialiasing, true);
      p.fillRect(QRectF(c.x() + 0.5 - a, c.y() + 0.5 - b, 2.0 * a, 2.0 * b),
                 owner == 1 ? Qt::black : Qt::white);
    }
  }
  update();
}

void TBord::FormPaint() {
  if (canvas_.size() != size()) {
    canvas_ = size().isEmpty() ? QImage() : QImage(size(), QImage::Format_RGB32);
  }
  DrawBoard();
  if (canvas_.isNull()) return;
  const int n = ctx_.engine.settings.BoardSize;
  const Point last = ctx_.engine.board.LastMove;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const uint8_t colour = ctx_.engine.board.BoardGrid[Idx21(x, y)];
      if (colour != Black && colour != White) continue;
      const bool isLast = last.x == x && last.y == y;
      DrawStone(x, y, false, isLast, colour == Black);
    }
  }
  if (ctx_.flow.CountingShown) {
    DrawTerritory();
  } else {
    DrawOverlay();
  }
  update();
}

void TBord::HideMarker() {
  LaatsteZetRondje->hide();
}

void TBord::RepaintBoard() {
  FormPaint();
}

void TBord::DrawOverlay() {
  pebblix::DrawOverlay(*this);
  DrawTeachingMarks();
  PlaceMarker();
}

void TBord::ShowTeachingMarks(const std::vector<TeachingMark>& marks) {
  if (marks == teachingMarks_) return;
  teachingMarks_ = marks;
  FormPaint();
}

void TBord::DrawTeachingMarks() {
  if (canvas_.isNull() || teachingMarks_.empty()) return;
  const int n = ctx_.engine.settings.BoardSize;
  QPainter p(&canvas_);
  p.setRenderHint(QPainter::Antialiasing);
  const int r = std::max(4, std::min(PointSpacingX, PointSpacingY) * 2 / 5);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(std::max(8, r));
  p.setFont(font);
  for (const TeachingMark& m : teachingMarks_) {
    if (m.x < 1 || m.x > n || m.y < 1 || m.y > n) continue;
    const QPoint c = PointCentre(m.x, m.y);
    const QRect box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    const uint8_t stone = ctx_.engine.board.BoardGrid[Idx21(m.x, m.y)];
    const QColor ink = stone == Black ? QColor(Qt::white) : QColor(Qt::black);
    switch (m.kind) {
      case TeachingMark::Kind::kLetter:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 200));
        p.drawEllipse(box);
        p.setPen(Qt::white);
        p.drawText(box, Qt::AlignCenter, m.text);
        break;
      case TeachingMark::Kind::kCross:
        p.setPen(QPen(QColor(200, 30, 30), std::max(2, r / 4)));
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomLeft());
        break;
      case TeachingMark::Kind::kFlagged:
        p.setPen(QPen(QColor(230, 120, 0), std::max(2, r / 4)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box.adjusted(-r / 4, -r / 4, r / 4, r / 4));
        break;
      case TeachingMark::Kind::kNumber:
        p.setPen(stone == Empty ? QColor(40, 90, 200) : ink);
        p.drawText(box, Qt::AlignCenter, m.text);
        break;
    }
  }
  update();
}

void TBord::SetCaption(const QString& caption) {
  setWindowTitle(caption);
}

void TBord::StartFirstGame() {
  // Loading the pattern data initialises the engine itself.
  if (LoadPatterns) {
    LoadPatterns();
  } else {
    InitEngine(ctx_.engine);
  }
  ResetJosekiTracker(ctx_.engine);
  ctx_.flow.NewGameCommand(false);
  gameStarted_ = true;
}

BoardHit TBord::HitTest(int x, int y) const {
  const int sx = PointSpacingX;
  const int sy = PointSpacingY;
  if (sx <= 0 || sy <= 0) return {};  // nothing drawn yet, or a window too small for a grid
  const int n = ctx_.engine.settings.BoardSize;
  const int hx = sx / 2;
  const int hy = sy / 2;
  if (x < GridLeft - hx || y < GridTop - hy || x > GridLeft + Trunc(sx * (n - 0.5)) ||
      y > GridTop + Trunc(sy * (n - 0.5))) {
    return {};
  }
  const int column = (x - GridLeft + hx) / sx + 1;
  const int row = (y - GridTop + hy) / sy + 1;
  if (column > n || row > n) return {};
  return {column, row};
}

void TBord::BepaalMuisklik(Qt::MouseButton button, int y, int x) {
  if (ctx_.engine.ReplayActive) return;
  const BoardHit hit = HitTest(x, y);
  if (button == Qt::LeftButton) {
    ctx_.flow.LeftClick(hit.column, hit.row);
  } else if (button == Qt::RightButton && hit.column != -1) {
    emit pointInfoRequested(hit.column, hit.row);
  }
}

void TBord::LaatsteZetRondjeMouseDown(Qt::MouseButton button, QPoint pos) {
  BepaalMuisklik(button, pos.y() + LaatsteZetRondje->y(), pos.x() + LaatsteZetRondje->x());
}

void TBord::SetTimerEnabled(bool enabled) {
  timerEnabled_ = enabled;
  if (enabled) {
    BordTimer->start();
  } else {
    BordTimer->stop();
  }
}

void TBord::BordTimerTimer() {
  BordTimer->stop();
  // Before the first game is set up the engine holds no position to move in.
  if (gameStarted_) ctx_.flow.TimerTick();
  if (timerEnabled_) BordTimer->start();
}

void TBord::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  if (canvas_.isNull()) {
    p.fillRect(event->rect(), Qt::white);
    return;
  }
  p.drawImage(event->rect(), canvas_, event->rect());
}

void TBord::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormPaint();
}

void TBord::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  const WindowPlace& place = ctx_.settings.board;
  if (QWidget* frame = Frame(); frame != this) {
    // Inside the visible area, whatever rectangle the settings file held:
    // an oversized one would also make the canvas image as large.
    frame->setGeometry(
        VisibleRectangle(place, DefaultPlace(ctx_.settings, place), VisibleFrame(frame)));
  }
  LaatsteZetRondje->SetColour(SettingColour(ctx_.settings.prefs.LastMoveColor));
  StartFirstGame();
}

void TBord::closeEvent(QCloseEvent* event) {
  QWidget* frame = Frame();
  if (!ctx_.ProgramClosing) {
    // The board stays for the whole run: a close only minimizes it.
    event->ignore();
    if (frame != this) frame->showMinimized();
    return;
  }
  // A minimized board keeps the rectangle it had before it was minimized.
  if (frame->isMinimized()) frame->showNormal();
  const QRect r = frame->geometry();
  WindowPlace& place = ctx_.settings.board;
  place.left = r.left();
  place.top = r.top();
  place.width = r.width();
  place.height = r.height();
  QWidget::closeEvent(event);
}

void TBord::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  BepaalMuisklik(event->button(), pos.y(), pos.x());
}

}  // namespace pebblix
