// The board window on a 400 x 400 client area: the picture read back from
// its image, the hit test, clicks, the marker, the timer and the close.
#include "ui/board/board_window.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "game/game_flow.h"
#include "game/settings.h"
#include "ui/window_context.h"

namespace pebblix {
namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kFace = qRgb(128, 64, 0);  // BoardColor 16512

class RecordingPrompter : public Prompter {
 public:
  void ShowIllegalMove(int code) override { illegal.push_back(code); }
  std::vector<int> illegal;
};

class BoardWindowTest : public ::testing::Test {
 protected:
  BoardWindowTest()
      : engine_(std::make_unique<Engine>()),
        flow_(*engine_, Language::English),
        ctx_{*engine_, flow_, settings_, Language::English} {
    engine_->settings.BlackPlayer = "Human";
    engine_->settings.WhitePlayer = "Human";
    flow_.SetPrompter(&prompter_);
  }

  // A board window with a 400 x 400 client area, shown, with its first game.
  TBord& Open() {
    board_ = std::make_unique<TBord>(ctx_);
    board_->resize(400, 400);
    board_->show();
    return *board_;
  }

  QRgb At(int x, int y) const { return board_->Canvas().pixel(x, y); }

  // The colour of the board at point (x, y) by the engine.
  uint8_t Stone(int x, int y) const { return engine_->board.BoardGrid[Idx21(x, y)]; }

  std::unique_ptr<Engine> engine_;
  GameFlow flow_;
  AppSettings settings_;
  UiContext ctx_;
  RecordingPrompter prompter_;
  std::unique_ptr<TBord> board_;
};

TEST_F(BoardWindowTest, DrawsFrameFaceGridAndStarPointsWithoutCoordinates) {
  TBord& b = Open();
  ASSERT_EQ(b.Canvas().size(), QSize(400, 400));
  EXPECT_EQ(b.PointSpacingX, 20);
  EXPECT_EQ(b.PointSpacingY, 20);
  EXPECT_EQ(b.GridLeft, 20);
  EXPECT_EQ(b.GridTop, 20);

  // The frame fills the whole window; the face is inset by 20 div 6 = 3.
  for (QPoint p : {QPoint(0, 0), QPoint(399, 399), QPoint(2, 200), QPoint(397, 100)}) {
    EXPECT_EQ(At(p.x(), p.y()), kBlack) << p.x() << "," << p.y();
  }
  for (QPoint p : {QPoint(3, 3), QPoint(396, 396), QPoint(10, 10), QPoint(385, 200)}) {
    EXPECT_EQ(At(p.x(), p.y()), kFace) << p.x() << "," << p.y();
  }
  // Grid lines at 20 + 20k, from the first to the last line only.
  EXPECT_EQ(At(40, 30), kBlack);
  EXPECT_EQ(At(41, 30), kFace);
  EXPECT_EQ(At(30, 380), kBlack);
  EXPECT_EQ(At(380, 380), kBlack);
  EXPECT_EQ(At(381, 200), kFace);
  EXPECT_EQ(At(200, 19), kFace);
  // Star points: 5 x 5 squares on the 4-10-16 lines.
  for (int sx : {80, 200, 320}) {
    for (int sy : {80, 200, 320}) {
      EXPECT_EQ(At(sx - 2, sy - 2), kBlack);
      EXPECT_EQ(At(sx + 2, sy + 2), kBlack);
      EXPECT_EQ(At(sx + 3, sy + 3), kFace);
      EXPECT_EQ(At(sx - 3, sy - 3), kFace);
    }
  }
  EXPECT_EQ(At(62, 62), kFace);  // (3, 3) is no star point on 19 x 19
  EXPECT_TRUE(b.Labels().empty());
}

TEST_F(BoardWindowTest, StarPointsOfTheSmallBoardAreItsHandicapPoints) {
  engine_->settings.BoardSize = 9;
  TBord& b = Open();
  EXPECT_EQ(b.PointSpacingX, 40);
  EXPECT_EQ(b.GridLeft, 40);
  for (int line : {120, 200, 280}) {
    EXPECT_EQ(At(line + 2, 122), kBlack);
    EXPECT_EQ(At(line + 3, 123), kFace);
  }
  EXPECT_EQ(At(162, 162), kFace);  // (4, 4)
}

TEST_F(BoardWindowTest, CoordinatesShrinkTheSpacingAndLabelTheLines) {
  settings_.prefs.ShowCoordinates = true;
  TBord& b = Open();
  // 20 -> 19 (GridLeft 29, still too close) -> 18 (GridLeft 38).
  EXPECT_EQ(b.PointSpacingX, 18);
  EXPECT_EQ(b.PointSpacingY, 18);
  EXPECT_EQ(b.GridLeft, 38);
  EXPECT_EQ(b.GridTop, 38);
  // The frame keeps the margin of 20: from (18, 18) to (382, 382).
  EXPECT_EQ(At(18, 18), kBlack);
  EXPECT_EQ(At(381, 381), kBlack);
  EXPECT_EQ(At(17, 200), kWhite);
  EXPECT_EQ(At(200, 382), kWhite);
  EXPECT_EQ(At(21, 21), kFace);  // inset 18 div 6 = 3

  // Labels in the order top, bottom, left, right for each line.
  ASSERT_EQ(b.Labels().size(), 4u * 19u);
  QString top;
  QString bottom;
  for (size_t i = 0; i < b.Labels().size(); i += 4) {
    top += b.Labels()[i].text;
    bottom += b.Labels()[i + 1].text;
    EXPECT_EQ(b.Labels()[i + 2].text, b.Labels()[i + 3].text);
  }
  EXPECT_EQ(top, "ABCDEFGHIKLMNOPQRST");
  EXPECT_EQ(bottom, top);
  EXPECT_EQ(b.Labels()[4 * 18 + 2].text, "1");
  const BoardLabel& first = b.Labels()[0];
  EXPECT_EQ(first.text, "A");
  EXPECT_EQ(first.x, 35);
  const BoardLabel& rowLabel = b.Labels()[2];
  EXPECT_EQ(rowLabel.text, "19");
  EXPECT_EQ(rowLabel.y, 33);
  // Each label stands in the middle of its room: between the window's edge
  // and the frame, which no label comes near (three pixels around the frame stay white).
  EXPECT_GT(b.Labels()[0].y, 0);
  EXPECT_GT(b.Labels()[1].y, 383);
  EXPECT_GT(b.Labels()[2].x, 0);
  EXPECT_GT(b.Labels()[3].x, 383);
  for (int d = 1; d <= 3; ++d) {
    for (int i = 18 - d; i <= 381 + d; ++i) {
      for (QPoint ring :
           {QPoint(i, 18 - d), QPoint(i, 381 + d), QPoint(18 - d, i), QPoint(381 + d, i)}) {
        EXPECT_EQ(At(ring.x(), ring.y()), kWhite) << ring.x() << "," << ring.y();
      }
    }
  }

  // The label "19" is really drawn: black pixels left of the frame.
  bool inked = false;
  for (int x = 0; x < 17; ++x) {
    for (int y = 33; y < 45; ++y) inked = inked || At(x, y) == kBlack;
  }
  EXPECT_TRUE(inked);
}

TEST_F(BoardWindowTest, EmptyPointRedrawsOnlyTheLinesOnTheBoard) {
  TBord& b = Open();
  flow_.HumanMoveCommand(1, 1);  // black stone on the corner (20, 20)
  flow_.HumanMoveCommand(4, 4);  // white stone on the star point (80, 80)
  ASSERT_EQ(At(25, 25), kBlack);
  ASSERT_EQ(At(85, 85), kWhite);
  b.OverlayTextCache[Idx19(1, 1)] = "7";

  b.DrawEmptyPoint(1, 1);
  EXPECT_EQ(b.OverlayTextCache[Idx19(1, 1)], "XXX");
  // Only the half-lines towards the board's inside are drawn.
  EXPECT_EQ(At(20, 20), kBlack);
  EXPECT_EQ(At(28, 20), kBlack);
  EXPECT_EQ(At(20, 28), kBlack);
  EXPECT_EQ(At(12, 20), kFace);
  EXPECT_EQ(At(20, 12), kFace);
  EXPECT_EQ(At(25, 25), kFace);
  EXPECT_EQ(At(2, 20), kBlack);  // the frame is untouched

  b.DrawEmptyPoint(4, 4);
  EXPECT_EQ(At(82, 82), kBlack);  // the star point again
  EXPECT_EQ(At(85, 85), kFace);
  EXPECT_EQ(At(89, 80), kBlack);
  EXPECT_EQ(At(71, 80), kBlack);
  EXPECT_EQ(At(80, 71), kBlack);
}

TEST_F(BoardWindowTest, StonesHaveSoftEdgesThatStayTheSameWhenDrawnAgain) {
  TBord& b = Open();
  flow_.HumanMoveCommand(4, 4);  // black on (80, 80), radius 9
  flow_.HumanMoveCommand(5, 4);  // white on (100, 80), its neighbour
  EXPECT_EQ(At(80, 80), kBlack);
  EXPECT_EQ(At(100, 80), kWhite);
  // On the rim at 45 degrees the stone's edge is blended with the board.
  const QRgb rim = At(80 + 6, 80 - 6);
  EXPECT_NE(rim, kBlack);
  EXPECT_NE(rim, kFace);
  const QImage once = b.Canvas().copy();
  for (int i = 0; i < 3; ++i) {
    b.DrawStone(4, 4, false, false, true);
    b.DrawStone(5, 4, false, false, false);
  }
  EXPECT_EQ(b.Canvas(), once);
  EXPECT_EQ(At(90, 80), kBlack);  // the line between them
}

TEST_F(BoardWindowTest, TerritoryMarksWhileCounting) {
  TBord& b = Open();
  flow_.HumanMoveCommand(6, 6);
  engine_->counting.TerritoryGrid.fill(0);
  engine_->counting.TerritoryGrid[Idx19(3, 5)] = 1;
  engine_->counting.TerritoryGrid[Idx19(5, 3)] = -1;
  flow_.CountingShown = true;
  b.RepaintBoard();
  // Squares of 2 x R(20 x 0.2) = 8 pixels around the centres.
  EXPECT_EQ(At(57, 97), kBlack);  // (3, 5) at (60, 100)
  EXPECT_EQ(At(63, 103), kBlack);
  // Soft edges half a pixel beyond, the same on every side of the centre.
  EXPECT_NE(At(64, 104), kFace);
  EXPECT_NE(At(64, 104), kBlack);
  EXPECT_EQ(At(64, 104), At(56, 96));
  EXPECT_EQ(At(65, 105), kFace);
  EXPECT_EQ(At(97, 57), kWhite);    // (5, 3) at (100, 60)
  EXPECT_EQ(At(63, 63), kFace);     // neutral
  EXPECT_EQ(At(125, 125), kBlack);  // the stone on (6, 6) is drawn too

  flow_.CountingShown = false;
  b.RepaintBoard();
  EXPECT_EQ(At(57, 97), kFace);
}

TEST_F(BoardWindowTest, HitTestFindsTheNearestPoint) {
  TBord& b = Open();
  struct Case {
    int x, y, column, row;
  };
  const Case cases[] = {
      {29, 200, 1, 10}, {30, 200, 2, 10},   {10, 200, 1, 10},
      {9, 200, -1, -1}, {389, 200, 19, 10}, {390, 200, -1, -1},
      {200, 9, -1, -1}, {200, 389, 10, 19}, {200, 390, -1, -1},
  };
  for (const Case& c : cases) {
    const BoardHit hit = b.HitTest(c.x, c.y);
    EXPECT_EQ(hit.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(hit.row, c.row) << c.x << "," << c.y;
  }

  // A window too small for a grid has no points at all.
  b.resize(12, 12);
  EXPECT_EQ(b.PointSpacingX, 0);
  EXPECT_EQ(b.HitTest(5, 5).column, -1);
  QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(engine_->board.MoveNumber, 1);
}

TEST_F(BoardWindowTest, ClicksPlayAndTheMarkerPassesClicksOn) {
  settings_.prefs.LastMoveColor = 0xFF0000;  // blue, red in the low byte
  TBord& b = Open();
  QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(81, 79));
  EXPECT_EQ(Stone(4, 4), Black);
  EXPECT_EQ(At(86, 80), kBlack);
  ASSERT_TRUE(b.LaatsteZetRondje->isVisible());
  EXPECT_EQ(b.LaatsteZetRondje->geometry(), QRect(76, 76, 9, 9));
  EXPECT_EQ(b.LaatsteZetRondje->grab().toImage().pixel(4, 4), qRgb(0, 0, 255));

  // The marker's own (1, 1) is the board's (77, 77): point (4, 4), occupied.
  QTest::mouseClick(b.LaatsteZetRondje, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(prompter_.illegal, std::vector<int>{1});
  QSignalSpy spy(&b, &TBord::pointInfoRequested);
  QTest::mouseClick(b.LaatsteZetRondje, Qt::RightButton, {}, QPoint(1, 1));
  QTest::mouseClick(&b, Qt::RightButton, {}, QPoint(5, 5));  // off the board
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy[0][0].toInt(), 4);
  EXPECT_EQ(spy[0][1].toInt(), 4);
  EXPECT_EQ(engine_->board.MoveNumber, 2);

  // During a replay the board takes no clicks.
  engine_->ReplayActive = true;
  QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_EQ(Stone(5, 5), Empty);
}

TEST_F(BoardWindowTest, MarkerFollowsThePreferenceOfPlayOrReplay) {
  TBord& b = Open();
  struct Case {
    bool play, replay, replayActive, shown;
  };
  const Case cases[] = {
      {true, false, false, true},
      {false, true, false, false},
      {false, true, true, true},
      {true, false, true, false},
  };
  for (const Case& c : cases) {
    b.HideMarker();
    settings_.prefs.ShowLastMovePlay = c.play;
    settings_.prefs.ShowLastMoveReplay = c.replay;
    engine_->ReplayActive = c.replayActive;
    b.DrawStone(10, 10, false, true, true);
    EXPECT_EQ(b.LaatsteZetRondje->isVisible(), c.shown) << c.play << c.replay << c.replayActive;
  }
}

TEST_F(BoardWindowTest, ComputerAnswersFromTheTimer) {
  engine_->settings.WhitePlayer = "Computer";
  TBord& b = Open();
  QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(320, 80));
  EXPECT_EQ(Stone(16, 4), Black);
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine_->board.MoveNumber == 3; }, 20000));
  const Point m = engine_->board.LastMove;
  ASSERT_GE(m.x, 1);
  ASSERT_LE(m.x, 19);
  EXPECT_EQ(Stone(m.x, m.y), White);
  const int cx = 20 + (m.x - 1) * 20;
  const int cy = 20 + (m.y - 1) * 20;
  EXPECT_EQ(At(cx + 5, cy + 5), kWhite);
  EXPECT_EQ(b.LaatsteZetRondje->geometry().center(), QPoint(cx, cy));
}

TEST_F(BoardWindowTest, ClickAnywhereForcesTheComputerMove) {
  engine_->settings.BlackPlayer = "Computer";
  TBord& b = Open();
  b.SetTimerEnabled(false);
  QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(3, 3));  // off the board
  EXPECT_EQ(engine_->board.MoveNumber, 2);
  const Point m = engine_->board.LastMove;
  ASSERT_GE(m.x, 1);
  EXPECT_EQ(Stone(m.x, m.y), Black);
  // Not started again by the timer: white is a human.
  QTest::qWait(250);
  EXPECT_EQ(engine_->board.MoveNumber, 2);
}

TEST_F(BoardWindowTest, StaysOpenInTheAreaUntilTheProgramCloses) {
  settings_.board = {10, 20, 300, 250, false};
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  auto* board = new TBord(ctx_);
  QPointer<TBord> alive(board);
  QMdiSubWindow* sub = area.addSubWindow(board);
  sub->show();
  EXPECT_EQ(sub->geometry(), QRect(10, 20, 300, 250));
  EXPECT_EQ(sub->windowTitle(), "Human (B) vs Human (W)");
  EXPECT_EQ(engine_->settings.BoardSize, 19);
  EXPECT_EQ(engine_->board.BoardGrid[Idx21(0, 0)], Border);  // a game was set up

  sub->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(sub->isMinimized());
  EXPECT_EQ(area.subWindowList().size(), 1);

  ctx_.ProgramClosing = true;
  sub->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(alive);
  EXPECT_EQ(settings_.board.left, 10);
  EXPECT_EQ(settings_.board.top, 20);
  EXPECT_EQ(settings_.board.width, 300);
  EXPECT_EQ(settings_.board.height, 250);
}

}  // namespace
}  // namespace pebblix
