#include "engine/local_moves.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/entry_points.h"
#include "engine/move_values.h"
#include "engine/trial.h"
#include "tests/support/diagram.h"
#include "tests/support/engine_expectations.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::CheckConsistency;
using testing::ExpectRestored;
using testing::LoadDiagram;

// The position as the thinking meets it: analysis run, snapshot taken, values
// and reasons fresh. The influence is then set to 0 everywhere except where
// the test says, so that the neutral points follow from the diagram alone.
void Prepare(Engine& e, int size, std::string_view board, bool blackToMove = true) {
  LoadDiagram(e, size, board, blackToMove);
  e.board.MoveNumber = 40;
  Analyse(e);
  e.influence.InfluenceGrid.fill(0);
  TakeSnapshot(e);
  ClearMoveReasons(e);
  InitMoveValues(e);
}

std::vector<MoveReason> Reasons(const Engine& e) {
  return std::vector<MoveReason>(e.values.MoveReasonList.begin() + 1,
                                 e.values.MoveReasonList.begin() + 1 + e.values.MoveReasonCount);
}

// ---------------------------------------------------------------- local moves

TEST(LocalMoves, ValuedPointsNearTheLastMoveGainAboutSixtyPercent) {
  struct Case {
    int lastX, lastY;  // LastMove
    int x, y;
    int32_t start;
    int gain;  // 0: no reason recorded
  };
  const Case cases[] = {
      {10, 10, 11, 10, 20, 12},   // one step: 12 + 1 - 1
      {10, 10, 12, 10, 20, 11},   // two steps
      {10, 10, 11, 11, 20, 11},   // two steps on the diagonal
      {10, 10, 12, 12, 20, 9},    // the corner of the square: four steps
      {10, 10, 8, 8, 10, 3},      // 6 > 5: 6 + 1 - 4
      {10, 10, 12, 9, 9, 5},      // 5.4 -> 5: not above 5, no distance rule
      {10, 10, 10, 12, 5, 3},     // 3 at two steps
      {10, 10, 9, 10, 1, 1},      // 0.6 -> 1: the boost is at least 1
      {10, 10, 13, 10, 20, 0},    // outside the 5 x 5 square
      {10, 10, 11, 10, 0, 0},     // not valued
      {10, 10, 11, 10, -1, 0},    // not valued
      {1, 1, 3, 2, 20, 10},       // at the corner: the square is cut by the edge
      {19, 19, 17, 17, 20, 9},    // the far corner
      {0, 0, 11, 10, 20, 0},      // after a pass there is no last move
      {255, 255, 11, 10, 20, 0},  // the pass marker itself
  };
  for (const Case& c : cases) {
    Engine e;
    Prepare(e, 19, "");
    e.board.LastMove = Point{uint8_t(c.lastX), uint8_t(c.lastY)};
    MoveValue(e, c.x, c.y) = c.start;
    LocalMoves(e);
    EXPECT_EQ(MoveValue(e, c.x, c.y), c.start + c.gain) << c.x << "," << c.y;
    const std::vector<MoveReason> r = Reasons(e);
    ASSERT_EQ(r.size(), c.gain != 0 ? 1u : 0u) << c.x << "," << c.y;
    if (c.gain != 0) {
      EXPECT_EQ(r[0].X, c.x);
      EXPECT_EQ(r[0].Y, c.y);
      EXPECT_EQ(r[0].Kind, 'D');
      EXPECT_EQ(r[0].Detail, c.lastX * 100 + c.lastY);
    }
  }
}

TEST(LocalMoves, JosekiAreaNearTheLastMoveGainsNothing) {
  Engine e;
  Prepare(e, 19, "");
  e.board.LastMove = Point{4, 4};
  MoveValue(e, 5, 4) = 20;
  MoveValue(e, 4, 5) = 20;
  e.joseki.JosekiAreaMask[Idx19(5, 4)] = 1;
  LocalMoves(e);
  EXPECT_EQ(MoveValue(e, 5, 4), 20);
  EXPECT_EQ(MoveValue(e, 4, 5), 32);
  ASSERT_EQ(e.values.MoveReasonCount, 1);
  EXPECT_EQ(e.values.MoveReasonList[1].Y, 5);
}

// ---------------------------------------------------------------- dame

// P = (5, 5) of 9 x 9 between three white stones: a black stone there would
// have its only liberty on L = (5, 6).
constexpr const char* kDameShape = "\n\n\n....O\n...O.O\n";

TEST(DameMoves, TheLastLibertyOfANeutralSelfAtariGetsOne) {
  struct Case {
    int32_t start;  // L's value before
    int32_t value;  // and after
    bool recorded;
  };
  const Case cases[] = {{0, 1, true}, {-3, 1, true}, {1, 1, false}, {6, 6, false}};
  for (const Case& c : cases) {
    Engine e;
    Prepare(e, 9, kDameShape);
    MoveValue(e, 5, 6) = c.start;
    const std::string board = BoardText(e);
    DameMoves(e);
    ExpectRestored(e, board, true, kNoPoint);
    EXPECT_EQ(MoveValue(e, 5, 6), c.value) << c.start;
    const std::vector<MoveReason> r = Reasons(e);
    ASSERT_EQ(r.size(), c.recorded ? 1u : 0u) << c.start;
    if (c.recorded) {
      EXPECT_EQ(r[0].X, 5);
      EXPECT_EQ(r[0].Y, 6);
      EXPECT_EQ(r[0].Kind, 'D');
      EXPECT_EQ(r[0].Detail, 1);
    }
    EXPECT_EQ(MoveValue(e, 5, 5), 0);  // the self-atari point itself is not valued
  }
}

TEST(DameMoves, OnlyNeutralPointsAreLookedAt) {
  Engine e;
  Prepare(e, 9, kDameShape);
  e.influence.InfluenceGrid[Idx21(5, 5)] = 3;
  DameMoves(e);
  EXPECT_EQ(e.values.MoveReasonCount, 0);
  EXPECT_EQ(MoveValue(e, 5, 6), 0);
}

TEST(DameMoves, ALibertyThatWasACapturedStoneIsLeftAlone) {
  // Black on (5, 6) captures the white stone on (5, 5) and then has only that
  // point as its liberty; in the real position the point holds the stone.
  Engine e;
  Prepare(e, 9, "\n\n\n....X\n...XOX\n...O.O\n....O\n");
  const std::string board = BoardText(e);
  DameMoves(e);
  ExpectRestored(e, board, true, kNoPoint);
  EXPECT_EQ(MoveValue(e, 5, 5), kOccupiedValue);
  for (const MoveReason& r : Reasons(e)) EXPECT_FALSE(r.X == 5 && r.Y == 5);
}

// The dame point must be safe: a stone on L that the reading captures is not
// valued; one it cannot decide (no reading budget) is.
TEST(DameMoves, TheLibertyMustNotBeCapturable) {
  struct Case {
    const char* name;
    const char* board;
    int32_t budget;
    bool valued;
  };
  const Case cases[] = {
      // L = (5, 6) would itself be in atari, its last liberty P.
      {"captured", "\n\n\n....O\n...O.O\n...O.O\n....O\n", 100, false},
      // L = (5, 6) would have three liberties.
      {"undecided", "\n\n\n....O\n...O.O\n...O\n", 0, true},
  };
  for (const Case& c : cases) {
    Engine e;
    Prepare(e, 9, c.board);
    e.ReadingBudget = c.budget;
    const std::string board = BoardText(e);
    DameMoves(e);
    ExpectRestored(e, board, true, kNoPoint);
    EXPECT_EQ(MoveValue(e, 5, 6), c.valued ? 1 : 0) << c.name;
  }
}

}  // namespace
}  // namespace pebblix
