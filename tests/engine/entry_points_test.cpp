#include "engine/entry_points.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/board.h"
#include "engine/counting.h"
#include "engine/handicap.h"
#include "engine/move_values.h"
#include "engine/random.h"
#include "tests/support/diagram.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::CheckConsistency;

// A fresh game on an empty board of the given size.
void StartGame(Engine& e, int size, int handicap = 0) {
  e.settings.BoardSize = static_cast<uint8_t>(size);
  e.settings.Handicap = static_cast<uint8_t>(handicap);
  SetFixedSeed(e, 42);
  InitEngine(e);
  NewGame(e);
  Analyse(e);
}

// Plays the moves (column, row) alternately, with checks as the game flow makes them.
void Play(Engine& e, const std::vector<Point>& moves) {
  for (Point p : moves) {
    ASSERT_EQ(MoveLegality(e, p.x, p.y), kLegal) << int(p.x) << "," << int(p.y);
    ASSERT_EQ(PlayHumanMove(e, p.x, p.y), MoveStatus::kPlayed);
  }
}

TEST(EntryPoints, NewGameSetsTheTakeBackFloorFromTheHandicap) {
  Engine e;
  e.settings.BoardSize = 19;
  e.settings.Handicap = 4;
  NewGame(e);
  EXPECT_EQ(e.board.TakeBackFloor, 8);
  e.settings.Handicap = 0;
  NewGame(e);
  EXPECT_EQ(e.board.TakeBackFloor, 1);
  EXPECT_EQ(e.settings.ReservedLines[9], std::string(25, ' '));
}

TEST(EntryPoints, ReadingBudgetFollowsTheLevel) {
  Engine e;
  const int budgets[] = {50, 20, 50, 100, 200, 300, 50};
  for (int level = 0; level <= 6; ++level) {
    e.PlayingLevel = level;
    SetReadingBudget(e);
    EXPECT_EQ(e.ReadingBudget, budgets[level]) << level;
  }
}

TEST(EntryPoints, TakeBackAtTheStartDoesNothing) {
  Engine e;
  StartGame(e, 9);
  const TakeBack t = TakeBackMove(e);
  EXPECT_FALSE(t.done);
  EXPECT_EQ(e.board.MoveNumber, 1);
}

TEST(EntryPoints, TakeBackPutsCapturedStonesBack) {
  Engine e;
  StartGame(e, 9);
  // White's three stones on the top edge are taken by black (1,1) ... (5,1).
  Play(e, {{2, 2}, {2, 1}, {3, 2}, {3, 1}, {4, 2}, {4, 1}, {9, 9}, {8, 9}, {5, 1}, {7, 9}});
  const std::string before = BoardText(e);
  Play(e, {{1, 1}});
  ASSERT_EQ(e.board.WhiteCaptured, 3);
  for (int x = 2; x <= 4; ++x) e.board.ChangedPointGrid[Idx19(x, 1)] = 0;  // the window drew them

  const TakeBack t = TakeBackMove(e);
  ASSERT_TRUE(t.done);
  EXPECT_EQ(t.taken, (Point{1, 1}));
  EXPECT_EQ(t.last, (Point{7, 9}));
  EXPECT_EQ(BoardText(e), before);
  EXPECT_EQ(e.board.WhiteCaptured, 0);
  EXPECT_EQ(e.board.log.count, 0);
  for (int x = 2; x <= 4; ++x) EXPECT_EQ(e.board.ChangedPointGrid[Idx19(x, 1)], White);
  EXPECT_EQ(e.settings.MoveX[11], 0);
  EXPECT_TRUE(e.board.BlackToMove);  // black's move is to be played again
  EXPECT_EQ(e.board.MoveNumber, 11);
  EXPECT_EQ(CheckConsistency(e), "");
}

TEST(EntryPoints, TakeBackSetsAKoOnlyWhenThePreviousMoveTookOneStone) {
  Engine e;
  StartGame(e, 9);
  // Black builds the ko shape, white takes the ko at (2,2).
  Play(e, {{2, 1}, {3, 1}, {1, 2}, {4, 2}, {2, 3}, {3, 3}, {3, 2}, {2, 2}});
  ASSERT_EQ(e.board.KoPoint, (Point{2, 2}));
  Play(e, {{8, 8}});  // black plays elsewhere ...
  TakeBackMove(e);    // ... and takes it back: the ko stands again
  EXPECT_EQ(e.board.KoPoint, (Point{2, 2}));
  EXPECT_EQ(MoveLegality(e, 3, 2), kKoRetake);

  // A previous move that captured nothing leaves no ko: black (3, 2) may
  // then capture white's single stone even right after the take back.
  Engine f;
  StartGame(f, 9);
  Play(f, {{2, 1}, {3, 1}, {1, 2}, {4, 2}, {2, 3}, {3, 3}, {8, 8}, {2, 2}, {8, 7}});
  TakeBackMove(f);  // back to black's move 9 after white's (2, 2), which captured nothing
  EXPECT_EQ(f.board.KoPoint.x, 0);
  EXPECT_EQ(MoveLegality(f, 3, 2), kLegal);
}

TEST(EntryPoints, TakeBackAfterAPassLeavesNoKoAndNoLastMove) {
  Engine e;
  StartGame(e, 9);
  Play(e, {{3, 3}});
  HumanPass(e);
  Play(e, {{5, 5}});
  const TakeBack t = TakeBackMove(e);
  EXPECT_EQ(t.last, kPass);
  EXPECT_EQ(e.board.LastMove, kNoPoint);
  EXPECT_EQ(e.board.KoPoint.x, 0);
}

TEST(EntryPoints, TakeBackInReplayKeepsTheRecord) {
  Engine e;
  StartGame(e, 9);
  Play(e, {{3, 3}, {5, 5}});
  e.ReplayActive = true;
  TakeBackMove(e);
  EXPECT_EQ(e.settings.MoveX[2], 5);
  EXPECT_EQ(e.board.BoardGrid[Idx21(5, 5)], Empty);
}

TEST(EntryPoints, HumanMovesAndPassesResetTheMoveValuesComputerMovesKeepThem) {
  Engine e;
  StartGame(e, 9);
  const ComputerMove m = PlayComputerMove(e);
  ASSERT_EQ(m.status, MoveStatus::kPlayed);
  ASSERT_FALSE(m.move.IsPass());
  EXPECT_EQ(e.board.LastMove, m.move);
  EXPECT_FALSE(e.board.BlackToMove);
  // The grid of the thinking: the chosen point still holds its start value
  // 0, not the -30000 a reset would give its stone.
  EXPECT_NE(MoveValue(e, m.move.x, m.move.y), kOccupiedValue);
  HumanPass(e);
  EXPECT_EQ(MoveValue(e, m.move.x, m.move.y), kOccupiedValue);
  EXPECT_EQ(e.values.MoveReasonCount, 0);
}

TEST(EntryPoints, TheEightHundredAndFirstMoveIsRefused) {
  Engine e;
  StartGame(e, 9);
  for (int i = 1; i < kMaxMoves; ++i) ASSERT_EQ(HumanPass(e), MoveStatus::kPlayed);
  Play(e, {{5, 5}});
  ASSERT_EQ(e.board.MoveNumber, kMaxMoves + 1);
  const std::string board = BoardText(e);
  EXPECT_EQ(PlayHumanMove(e, 3, 3), MoveStatus::kRecordFull);
  EXPECT_EQ(HumanPass(e), MoveStatus::kRecordFull);
  EXPECT_EQ(ComputerPass(e), MoveStatus::kRecordFull);
  EXPECT_EQ(PlayComputerMove(e).status, MoveStatus::kRecordFull);
  EXPECT_EQ(BoardText(e), board);
  EXPECT_EQ(e.board.MoveNumber, kMaxMoves + 1);
  EXPECT_TRUE(TakeBackMove(e).done);
  EXPECT_EQ(e.board.MoveNumber, kMaxMoves);
  EXPECT_EQ(PlayHumanMove(e, 3, 3), MoveStatus::kPlayed);
}

TEST(EntryPoints, ComputerPassIsRecorded) {
  Engine e;
  StartGame(e, 9);
  ComputerPass(e);
  ComputerPass(e);
  ComputerPass(e);
  ComputerPass(e);
  EXPECT_EQ(e.settings.MoveX[4], 255);
  EXPECT_TRUE(TwoPassesMade(e));
  EXPECT_TRUE(e.board.BlackToMove);
}

TEST(EntryPoints, FixedSeedReplaysAGameIdentically) {
  auto game = [] {
    Engine e;
    StartGame(e, 9);
    std::vector<Point> moves;
    for (int i = 0; i < 30; ++i) {
      const ComputerMove m = PlayComputerMove(e);
      if (m.move.IsPass()) ComputerPass(e);
      moves.push_back(m.move);
    }
    return moves;
  };
  EXPECT_EQ(game(), game());
}

TEST(Handicap, StonesStandOnTheStarPointsInTheirOrder) {
  struct Case {
    int size, h;
    std::vector<Point> points;
  };
  const Case cases[] = {
      {19, 2, {{16, 4}, {4, 16}}},
      {9, 5, {{7, 3}, {3, 7}, {7, 7}, {3, 3}, {5, 5}}},
      {13, 9, {{11, 3}, {3, 11}, {11, 11}, {3, 3}, {11, 7}, {3, 7}, {7, 11}, {7, 3}, {7, 7}}},
  };
  for (const Case& c : cases) {
    Engine e;
    e.settings.BoardSize = static_cast<uint8_t>(c.size);
    EXPECT_EQ(HandicapPoints(e, c.h), c.points) << c.size << " " << c.h;
  }
}

TEST(Handicap, PlacementMakesBlackMovesWithWhitesEmptyTurns) {
  Engine e;
  StartGame(e, 19, 2);
  std::vector<int32_t> stoneMoves;
  std::vector<int32_t> emptyTurns;
  HandicapListener listener;
  listener.beforeStone = [&](Point, int32_t n) { stoneMoves.push_back(n); };
  listener.emptyTurn = [&](int32_t n) { emptyTurns.push_back(n); };
  PlaceHandicapStones(e, 2, listener);
  EXPECT_EQ(e.board.BoardGrid[Idx21(16, 4)], Black);
  EXPECT_EQ(e.board.BoardGrid[Idx21(4, 16)], Black);
  EXPECT_EQ(stoneMoves, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(emptyTurns, std::vector<int32_t>{2});
  EXPECT_EQ(e.settings.MoveX[1], 16);
  EXPECT_EQ(e.settings.MoveX[2], 0);
  EXPECT_EQ(e.settings.MoveX[3], 4);
  EXPECT_EQ(e.board.MoveNumber, 4);
  EXPECT_FALSE(e.board.BlackToMove);
  EXPECT_EQ(e.board.TakeBackFloor, 4);
  EXPECT_FALSE(TakeBackMove(e).done);
  Play(e, {{10, 10}});
  EXPECT_TRUE(TakeBackMove(e).done);
  EXPECT_FALSE(TakeBackMove(e).done);
}

TEST(Handicap, AnUnknownBoardSizeIsReported) {
  Engine e;
  e.settings.BoardSize = 11;
  EXPECT_EQ(HandicapPoints(e, 2), (std::vector<Point>{{7, 3}, {3, 7}}));
  EXPECT_EQ(e.internalErrors, std::vector<uint8_t>{31});
}

TEST(Counting, EmptyBoardIsEqualAndNeutralitySpreadsThroughARegion) {
  Engine e;
  StartGame(e, 9);
  const CountResult empty = CountTerritory(e);
  EXPECT_EQ(empty.score, 0);

  // Black influence on the left, white on the right, with one neutral
  // point in the middle of an empty column: the whole empty board is one
  // region, so everything empty becomes neutral.
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      e.influence.InfluenceGrid[Idx21(x, y)] = static_cast<int8_t>(x < 5 ? 3 : x > 5 ? -3 : 0);
    }
  }
  EXPECT_EQ(CountTerritory(e).score, 0);

  // Stones split the board: a black wall on column 4 and a white wall on
  // column 6 fence their sides off from the neutral column 5.
  testing::LoadDiagram(e, 9,
                       "...XO....\n...XO....\n...XO....\n...XO....\n...XO....\n"
                       "...XO....\n...XO....\n...XO....\n...XO....\n");
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      e.influence.InfluenceGrid[Idx21(x, y)] = static_cast<int8_t>(x <= 4 ? 5 : x >= 6 ? -5 : 0);
    }
  }
  // Column 5 is neutral, so the empty white side beside it becomes neutral
  // as a whole; the black wall keeps the left side black.
  const CountResult r = CountTerritory(e);
  EXPECT_EQ(r.blackStones, 9);
  EXPECT_EQ(r.blackPoints, 27);
  EXPECT_EQ(r.whiteStones, 0);
  EXPECT_EQ(r.whitePoints, 0);
  EXPECT_EQ(r.score, 36);

  // A white stone inside black's area counts as a black point.
  testing::LoadDiagram(e, 9, "O\n");
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) e.influence.InfluenceGrid[Idx21(x, y)] = 5;
  }
  const CountResult inside = CountTerritory(e);
  EXPECT_EQ(inside.blackPoints, 81);
  EXPECT_EQ(inside.score, 81);
}

TEST(Counting, StonesMarkedDeadGiveTheirRegionToTheSideAround) {
  Engine e;
  StartGame(e, 9);
  // A white group of four inside black's side whose influence spoils black's
  // area: the count names white the winner until the group is marked dead.
  testing::LoadDiagram(e, 9,
                       "....XO...\n.OO.XO...\n.OO.XO...\n....XO...\n....XO...\n"
                       "....XO...\n....XO...\n....XO...\n....XO...\n");
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      const bool nearGroup = x <= 4 && y <= 4;
      e.influence.InfluenceGrid[Idx21(x, y)] = static_cast<int8_t>(x >= 6      ? -5
                                                                   : nearGroup ? -2
                                                                   : x == 5    ? 5
                                                                               : 1);
    }
  }
  const CountResult before = CountTerritory(e);
  EXPECT_LT(before.score, 0);

  DeadStoneGrid dead{};
  const std::vector<Point> group = DeadGroupAt(e, 2, 2);
  EXPECT_EQ(group.size(), 4u);
  for (const Point p : group) dead[Idx19(p.x, p.y)] = 1;
  const CountResult after = CountTerritory(e, dead);
  EXPECT_EQ(after.blackStones, 9);
  EXPECT_EQ(after.blackPoints, 36);  // the 32 empty points and the 4 dead stones
  EXPECT_EQ(after.whiteStones, 9);
  EXPECT_EQ(after.whitePoints, 27);
  EXPECT_EQ(after.score, 9);
  for (const Point p : group) EXPECT_EQ(e.counting.TerritoryGrid[Idx19(p.x, p.y)], 1);

  // Nothing marked: the same as the plain count; an empty point is no group.
  EXPECT_EQ(CountTerritory(e, DeadStoneGrid{}).score, before.score);
  EXPECT_TRUE(DeadGroupAt(e, 1, 1).empty());

  // A dead stone in a region with live stones of both colours around only
  // gives its own point to the other side; the empty points keep their count.
  testing::LoadDiagram(e, 9, "XOO\n");
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) e.influence.InfluenceGrid[Idx21(x, y)] = 3;
  }
  e.influence.InfluenceGrid[Idx21(2, 1)] = -3;
  e.influence.InfluenceGrid[Idx21(3, 1)] = -3;
  DeadStoneGrid one{};
  one[Idx19(2, 1)] = 1;
  const CountResult mixed = CountTerritory(e, one);
  EXPECT_EQ(e.counting.TerritoryGrid[Idx19(2, 1)], 1);
  EXPECT_EQ(e.counting.TerritoryGrid[Idx19(3, 1)], -1);
  EXPECT_EQ(mixed.whiteStones, 1);
  EXPECT_EQ(mixed.blackPoints, 9 * 9 - 3 + 1);
}

}  // namespace
}  // namespace pebblix
