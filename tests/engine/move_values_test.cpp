/*
 * Checks the table of move values: how additions are limited and logged as reasons, what the table
 * holds at the start, and how BestMove picks from it. BestMove returns the highest value and
 * leaves its point in e.board.ChosenMove. InitMoveValues refills the table, so tests write their
 * own values after it.
 */
#include "engine/move_values.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"
#include "tests/support/diagram.h"

namespace pebblix {
namespace {

using testing::LoadDiagram;
using testing::SetUpBoard;

TEST(MoveValues, AddMoveValueCapsAddsAndSets) {
  struct Case {
    int32_t start, add, set, expected;
  };
  // One addition is capped at 500 and a set value at 5000, but a large negative addition passes
  // whole: 10 - 700 = -690. A set value replaces the -1 instead of adding to it, while 7 with add
  // 5 and set 40 becomes 12.
  const Case cases[] = {
      {0, 900, 0, 500}, {0, 0, 9000, 5000}, {10, -700, 0, -690},
      {-1, 0, 30, 30},  {7, 5, 40, 12},     {7, 0, 0, 7},
  };
  for (const Case& c : cases) {
    Engine e;
    SetUpBoard(e, 19);
    MoveValue(e, 5, 5) = c.start;
    AddMoveValue(e, 5, 5, c.add, c.set, 'V', 11);
    EXPECT_EQ(MoveValue(e, 5, 5), c.expected) << c.start << " " << c.add << " " << c.set;
  }
}

TEST(MoveValues, ReasonsAreRecordedUnlessTheKindIsBlank) {
  Engine e;
  SetUpBoard(e, 9);
  ClearMoveReasons(e);
  // A reason is logged even when the value does not change; the blank kind below does the reverse.
  AddMoveValue(e, 3, 4, 0, 0, 'V', 21);
  AddMoveValue(e, 3, 4, 5, 0, ' ', 99);
  ASSERT_EQ(e.values.MoveReasonCount, 1);
  const MoveReason& r = e.values.MoveReasonList[1];
  EXPECT_EQ(r.X, 3);
  EXPECT_EQ(r.Y, 4);
  EXPECT_EQ(r.Kind, 'V');
  EXPECT_EQ(r.Detail, 21);
  EXPECT_EQ(MoveValue(e, 3, 4), 5);
}

TEST(MoveValues, AFullReasonListOverwritesItsLastEntry) {
  Engine e;
  SetUpBoard(e, 9);
  ClearMoveReasons(e);
  for (int i = 1; i <= kMaxMoveReasons + 2; ++i) AddMoveReason(e, 1, 1, 'I', i);
  EXPECT_EQ(e.values.MoveReasonCount, kMaxMoveReasons);
  EXPECT_EQ(e.values.MoveReasonList[kMaxMoveReasons - 1].Detail, kMaxMoveReasons - 1);
  EXPECT_EQ(e.values.MoveReasonList[kMaxMoveReasons].Detail, kMaxMoveReasons + 2);
}

TEST(MoveValues, StartValuesMarkStonesAndTheEdgeBand) {
  struct Case {
    int size, band, inner;
  };
  // The band is one point wide on 9 x 9 (81 - 7 * 7 = 32) and two points wide on the larger boards
  // (169 - 9 * 9 = 88, 361 - 15 * 15 = 136).
  for (const Case& c : {Case{9, 32, 49}, Case{13, 88, 81}, Case{19, 136, 225}}) {
    Engine e;
    SetUpBoard(e, c.size);
    InitMoveValues(e);
    int band = 0;
    int inner = 0;
    for (int x = 1; x <= c.size; ++x) {
      for (int y = 1; y <= c.size; ++y) {
        band += MoveValue(e, x, y) == -1;
        inner += MoveValue(e, x, y) == 0;
      }
    }
    EXPECT_EQ(band, c.band) << c.size;
    EXPECT_EQ(inner, c.inner) << c.size;
    EXPECT_TRUE(e.internalErrors.empty());
  }
  Engine e;
  LoadDiagram(e, 9, "X\n.O\n");
  InitMoveValues(e);
  EXPECT_EQ(MoveValue(e, 1, 1), kOccupiedValue);
  EXPECT_EQ(MoveValue(e, 2, 2), kOccupiedValue);
  e.settings.BoardSize = 11;  // only a damaged state gets here
  InitMoveValues(e);
  EXPECT_EQ(e.internalErrors, std::vector<uint8_t>{2});
  EXPECT_EQ(MoveValue(e, 2, 3), 0);
}

TEST(MoveValues, BestMoveFindsNothingBelowOne) {
  Engine e;
  SetUpBoard(e, 9);
  InitMoveValues(e);
  EXPECT_EQ(BestMove(e), 0);
}

TEST(MoveValues, BestMoveBreaksTiesAtRandom) {
  Engine e;
  SetUpBoard(e, 9);
  SetFixedSeed(e, 5);
  InitMoveValues(e);
  MoveValue(e, 3, 3) = 20;
  MoveValue(e, 7, 6) = 20;
  // One below the best must never be chosen: only equal values share the draw.
  MoveValue(e, 5, 5) = 19;
  std::set<std::pair<int, int>> chosen;
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(BestMove(e), 20);
    chosen.insert({e.board.ChosenMove.x, e.board.ChosenMove.y});
  }
  EXPECT_EQ(chosen, (std::set<std::pair<int, int>>{{3, 3}, {7, 6}}));
}

TEST(MoveValues, BestMoveStrikesOutIllegalPoints) {
  Engine e;
  // (1,1) is suicide for black; (5,5) is the next best legal point.
  LoadDiagram(e, 9, ".O\nO.\n");
  InitMoveValues(e);
  MoveValue(e, 1, 1) = 50;
  MoveValue(e, 5, 5) = 10;
  // The 50 is found first but cannot be played, so the search goes on to the 10; the mark left on
  // (1, 1) replaces its value.
  EXPECT_EQ(BestMove(e), 10);
  EXPECT_EQ(e.board.ChosenMove, (Point{5, 5}));
  EXPECT_EQ(MoveValue(e, 1, 1), kStruckOut);
}

}  // namespace
}  // namespace pebblix
