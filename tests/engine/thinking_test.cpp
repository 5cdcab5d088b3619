/*
 * Tests the shuffled point order, the random stage that picks its move with the help of that
 * order, and a whole computer move on an empty board. The stage tests set move values and
 * influence by hand where they matter, so the expected move can be read from the order grid: among
 * equal candidates the lowest order number wins. The seed is set before the shuffle, which keeps
 * the runs repeatable.
 */
#include "engine/thinking.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/move_values.h"
#include "engine/random.h"
#include "engine/trial.h"
#include "tests/support/diagram.h"

namespace pebblix {
namespace {

using testing::SetUpBoard;

TEST(Thinking, RandomOrderIsAPermutationOfTheBoard) {
  Engine e;
  SetUpBoard(e, 13);
  SetFixedSeed(e, 3);
  ShuffleRandomOrder(e);
  std::set<int> seen;
  for (int x = 1; x <= 13; ++x) {
    for (int y = 1; y <= 13; ++y) seen.insert(e.thinking.RandomOrderGrid[Idx19(x, y)]);
  }
  // 169 different numbers with lowest 1 and highest 169 leave no gap and no repeat.
  ASSERT_EQ(seen.size(), 169u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 169);
  for (int n : {1, 80, 169}) {
    const Point p = FindOrderedPoint(e, n);
    EXPECT_EQ(e.thinking.RandomOrderGrid[Idx19(p.x, p.y)], n);
  }
}

// Sets up the random stage by hand: a shuffled order and the given values.
void PrepareRandomStage(Engine& e, int32_t value) {
  ShuffleRandomOrder(e);
  for (int x = 1; x <= e.settings.BoardSize; ++x) {
    for (int y = 1; y <= e.settings.BoardSize; ++y) MoveValue(e, x, y) = value;
  }
  TakeSnapshot(e);
}

TEST(Thinking, RandomStagePlaysTheFirstQuietPointOffTheFirstLine) {
  Engine e;
  SetUpBoard(e, 9);
  SetFixedSeed(e, 11);
  PrepareRandomStage(e, 0);
  // Loud influence everywhere but on two points.
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) e.influence.InfluenceGrid[Idx21(x, y)] = 5;
  }
  e.influence.InfluenceGrid[Idx21(4, 4)] = -2;
  e.influence.InfluenceGrid[Idx21(6, 3)] = 0;
  e.influence.InfluenceGrid[Idx21(1, 5)] = 0;  // first line: never
  RandomMoveStage(e);
  // Influence -2 and 0 both count as quiet while 5 does not, so these two points are the only
  // candidates.
  const int first =
      std::min(e.thinking.RandomOrderGrid[Idx19(4, 4)], e.thinking.RandomOrderGrid[Idx19(6, 3)]);
  EXPECT_EQ(e.board.ChosenMove, FindOrderedPoint(e, first));
}

TEST(Thinking, RandomStageTakesTheBestNegativePointOrPasses) {
  Engine e;
  SetUpBoard(e, 9);
  SetFixedSeed(e, 12);
  PrepareRandomStage(e, -5);
  // -1 beats the -5 of the other points, and the order breaks the tie between the two.
  MoveValue(e, 3, 5) = -1;
  MoveValue(e, 6, 6) = -1;
  RandomMoveStage(e);
  const int first =
      std::min(e.thinking.RandomOrderGrid[Idx19(3, 5)], e.thinking.RandomOrderGrid[Idx19(6, 6)]);
  EXPECT_EQ(e.board.ChosenMove, FindOrderedPoint(e, first));

  // The move values are not set again: influence 3 on all points is enough to turn the choice into
  // a pass.
  for (int8_t& v : e.influence.InfluenceGrid) v = 3;
  RandomMoveStage(e);
  EXPECT_EQ(e.board.ChosenMove, kPass);
}

TEST(Thinking, RandomStageAvoidsAPointWhereTheStoneIsCaptured) {
  Engine e;
  // Every inner point but (2,2) is taken; a black stone there is captured.
  testing::LoadDiagram(e, 9,
                       ".........\n"
                       "..OOOOOO.\n"
                       ".OOOOOOO.\n"
                       ".OOOOOOO.\n"
                       ".OOOOOOO.\n"
                       ".OOOOOOO.\n"
                       ".OOOOOOO.\n"
                       ".OOOOOOO.\n"
                       ".........\n");
  SetFixedSeed(e, 1);
  // A stone on (2, 2) would have liberties on (2, 1) and (1, 2), so the rules do not forbid it.
  // The other empty points are on the first line.
  PrepareRandomStage(e, 0);
  RandomMoveStage(e);
  EXPECT_EQ(e.board.ChosenMove, kPass);
}

TEST(Thinking, ChooseComputerMoveOnAnEmptyBoardPlaysAQuietInnerPoint) {
  for (int size : {9, 13, 19}) {
    Engine e;
    e.settings.BoardSize = static_cast<uint8_t>(size);
    SetFixedSeed(e, 99);
    InitEngine(e);
    NewGame(e);
    Analyse(e);
    ChooseComputerMove(e);
    const Point p = e.board.ChosenMove;
    EXPECT_GT(p.x, 1);
    EXPECT_GT(p.y, 1);
    EXPECT_LT(p.x, size);
    EXPECT_LT(p.y, size);
    // Trial moves made while choosing must be taken back by now.
    EXPECT_EQ(e.trial.TrialDepth, 0);
  }
}

}  // namespace
}  // namespace pebblix
