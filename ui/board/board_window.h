// The board window: draws the position into an image of its client size,
// turns mouse clicks into moves, and lets the computer move from a 100 ms
// timer. It lives in a subwindow of the main window's area for the whole run.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "engine/types.h"
#include "game/views.h"
#include "ui/board/overlays.h"
#include "ui/window_context.h"

class QPainter;

namespace pebblix {

// The last-move marker: a small filled circle on top of the board. A mouse
// press on it is handed to onPress with the press point in its own pixels.
class LastMoveMarker : public QWidget {
 public:
  static constexpr int kSize = 9;

  explicit LastMoveMarker(QWidget* parent);

  // Sets the fill colour and repaints.
  void SetColour(const QColor& colour);
  const QColor& Colour() const { return colour_; }

  std::function<void(Qt::MouseButton, QPoint)> onPress;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor colour_{Qt::red};
};

// A coordinate label drawn by the last full drawing, with its top left corner.
struct BoardLabel {
  QString text;
  int x = 0;
  int y = 0;
};

// The point a click falls on; both -1 when it is off the board.
struct BoardHit {
  int column = -1;
  int row = -1;
};

class TBord : public QWidget, public BoardView {
  Q_OBJECT

 public:
  // Sets the caption, starts the timer and registers with the game flow.
  explicit TBord(UiContext& ctx, QWidget* parent = nullptr);
  // Unregisters from the game flow.
  ~TBord() override;

  // BoardView: one stone and/or the marker, one empty point, the marker
  // hidden, the whole picture rebuilt, the overlay, the caption.
  void DrawStone(int x, int y, bool markerOnly, bool showMarker, bool black) override;
  void DrawEmptyPoint(int x, int y) override;
  void HideMarker() override;
  void RepaintBoard() override;
  void DrawOverlay() override;
  void ShowTeachingMarks(const std::vector<TeachingMark>& marks) override;
  const std::vector<TeachingMark>& TeachingMarks() const { return teachingMarks_; }
  void SetCaption(const QString& caption) override;

  // Computes the geometry from the client size and draws background, frame,
  // face, grid, star points and (when shown) the coordinate labels.
  void DrawBoard();
  // Draws every point afresh with the counting marks of TerritoryGrid.
  void DrawTerritory();
  // Rebuilds the whole image: board, stones with the marker on the last
  // move, then the territory while counting, else the overlay.
  void FormPaint();

  // The game set-up of the first show: engine, pattern data, joseki tracker
  // and a new game with its handicap stones.
  void StartFirstGame();

  // Handles a mouse press at client pixel (x, y): a left click plays or lets
  // the computer move, a right click on a point asks for its information.
  void BepaalMuisklik(Qt::MouseButton button, int y, int x);
  // The point nearest to client pixel (x, y) by the last full drawing.
  BoardHit HitTest(int x, int y) const;

  // Starts or stops the computer-move timer (stopped during a replay).
  void SetTimerEnabled(bool enabled);

  // The picture as last drawn, of the client size.
  const QImage& Canvas() const { return canvas_; }
  // The same picture, for the overlay painters to write into.
  QImage& OverlayCanvas() { return canvas_; }
  // The centre of point (x, y) computed from the client size.
  QPoint PointCentre(int x, int y) const;
  // The engine, flow and settings the window shows.
  UiContext& Context() { return ctx_; }

  // The overlay in force; the board's own until the program's is shared.
  OverlayChoice& Overlay() { return *overlay_; }
  // Makes the board follow the program-wide choice (which must outlive it).
  void ShareOverlayChoice(OverlayChoice& choice) { overlay_ = &choice; }
  // The coordinate labels of the last full drawing (empty without coordinates).
  const std::vector<BoardLabel>& Labels() const { return labels_; }

  int PointSpacingX = 0;
  int PointSpacingY = 0;
  int GridLeft = 0;
  int GridTop = 0;

  // For every point (Idx19) the overlay text last drawn there; "XXX" when
  // the point was drawn afresh and carries no overlay text.
  std::array<QString, kValueCells> OverlayTextCache;

  LastMoveMarker* LaatsteZetRondje;
  QTimer* BordTimer;

  // Reads the pattern data file; called on the first show after InitEngine.
  std::function<void()> LoadPatterns;

 signals:
  // A right click on the point (column, row): show its move information.
  void pointInfoRequested(int column, int row);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

  UiContext& ctx_;

 private:
  void BordTimerTimer();
  void LaatsteZetRondjeMouseDown(Qt::MouseButton button, QPoint pos);
  // The frame whose rectangle the settings keep (the subwindow, or this).
  QWidget* Frame();
  bool IsStarPoint(int x, int y) const;
  void DrawStarPoint(QPainter& p, int x, int y);
  void DrawLabel(QPainter& p, const QString& text, int x, int y);
  // Paints the board face, the lines and the star point of (x, y)'s cell;
  // returns the cell.
  QRect PaintPointBackground(QPainter& p, int x, int y);
  // Moves the marker to the stone it marks: its middle, or beside the
  // overlay's text while an overlay is chosen.
  void PlaceMarker();

  QImage canvas_;
  std::vector<BoardLabel> labels_;
  Point markerPoint_{};
  std::vector<TeachingMark> teachingMarks_;
  // Draws the teaching marks into the picture.
  void DrawTeachingMarks();
  bool timerEnabled_ = true;
  bool shown_ = false;
  bool gameStarted_ = false;
  OverlayChoice ownOverlay_;
  OverlayChoice* overlay_ = &ownOverlay_;
};

}  // namespace pebblix
