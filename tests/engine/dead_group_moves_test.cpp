#include "engine/dead_group_moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entry_points.h"
#include "engine/move_values.h"
#include "engine/reading.h"
#include "engine/trial.h"
#include "engine/virtual_groups.h"
#include "tests/support/diagram.h"
#include "tests/support/engine_expectations.h"
#include "tests/support/random_play.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::CheckConsistency;
using testing::ExpectRestored;
using testing::LoadDiagram;
using testing::ReasonsAt;

// A 9 x 9 position as the thinking meets it: the analysis has run, then its
// grids are replaced by plain ones that each test sets: every chain its own
// group, no group linked to an area, and the areas of the second diagram
// ('1' ... '9', rows from the top) with black influence 5 on their points
// and none elsewhere. Then the snapshot and fresh move values and reasons.
void Prepare(Engine& e, std::string_view stones, std::string_view areas, bool blackToMove = true) {
  LoadDiagram(e, 9, stones, blackToMove);
  Analyse(e);
  InitGroups(e);
  e.influence.InfluenceGrid.fill(0);
  e.areas = Areas{};
  int x = 1, y = 1;
  for (char ch : areas) {
    if (ch == '\n') {
      ++y, x = 1;
      continue;
    }
    if (ch >= '1' && ch <= '9') {
      e.areas.AreaMap[Idx21(x, y)] = static_cast<uint16_t>(ch - '0');
      ++e.areas.AreaSize[ch - '0'];
      e.influence.InfluenceGrid[Idx21(x, y)] = 5;
    }
    ++x;
  }
  TakeSnapshot(e);
  ClearMoveReasons(e);
  InitMoveValues(e);
}

// Joins the groups of the given stones into one and returns its number.
ChainId MakeGroup(Engine& e, std::initializer_list<Point> stones) {
  ChainId target = GroupAt(e, stones.begin()->x, stones.begin()->y);
  for (Point p : stones) target = std::min(target, GroupAt(e, p.x, p.y));
  for (Point p : stones) {
    const ChainId from = GroupAt(e, p.x, p.y);
    for (ChainId& g : e.groups.GroupMap) {
      if (g == from) g = target;
    }
  }
  return target;
}

// Joins every black stone into one group and returns its number.
ChainId JoinAllBlackStones(Engine& e) {
  ChainId target = 0;
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (e.board.BoardGrid[Idx21(x, y)] != Black) continue;
      const ChainId g = GroupAt(e, x, y);
      if (target == 0 || g < target) target = g;
    }
  }
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (e.board.BoardGrid[Idx21(x, y)] == Black) e.groups.GroupMap[Idx19(x, y)] = target;
    }
  }
  return target;
}

void LinkAreas(Engine& e, ChainId g, uint16_t first, uint16_t second) {
  e.areas.GroupFirstArea[g] = first;
  e.areas.GroupSecondArea[g] = second;
}

// A black group of five stones around a six-point corner eye, with a gap of
// no influence on (3, 3) between its two chains.
constexpr std::string_view kGapStones =
    "...X.....\n"
    "...X.....\n"
    "XX.X.....\n";
constexpr std::string_view kGapArea =
    "111\n"
    "111\n";

ChainId PrepareGap(Engine& e, bool blackToMove) {
  Prepare(e, kGapStones, kGapArea, blackToMove);
  const ChainId g = MakeGroup(e, {{1, 3}, {4, 1}});
  LinkAreas(e, g, 1, 0);
  return g;
}

// 3 x 5 stones + 2 q (q = 3 on the gap) + 10, plus 1 for a hane straight
// below the gap; the hane below is tried once beside each of the gap's two
// stones, the second time without the gap stone.
TEST(DeadGroupMoves, GapInTheWallOfOwnGroup) {
  Engine e;
  PrepareGap(e, true);
  const Engine before = e;
  DeadGroupMoves(e);
  EXPECT_EQ(MoveValue(e, 3, 3), 31);
  EXPECT_EQ(ReasonsAt(e, 3, 3), "L5");
  EXPECT_EQ(MoveValue(e, 3, 4), 32 + 32);
  EXPECT_EQ(ReasonsAt(e, 3, 4), "L3 L3");
  EXPECT_EQ(MoveValue(e, 2, 4), 31);
  EXPECT_EQ(MoveValue(e, 4, 4), 31);
  EXPECT_EQ(ReasonsAt(e, 4, 4), "L3");
  EXPECT_EQ(e.values.MoveReasonCount, 5);
  ExpectRestored(e, before);
}

TEST(DeadGroupMoves, GapInTheWallOfTheOpponentsGroup) {
  Engine e;
  PrepareGap(e, false);
  const Engine before = e;
  DeadGroupMoves(e);
  EXPECT_EQ(MoveValue(e, 3, 3), 31);
  EXPECT_EQ(ReasonsAt(e, 3, 3), "L6");
  EXPECT_EQ(e.values.MoveReasonCount, 1) << "no hanes beside the opponent's stones";
  ExpectRestored(e, before);
}

// The gap (3, 1) beside a two-point eye lies on the first line: 3 x 5 + 2 x 2
// + 10 - 2, on a point that started at -1. No hane fits beside it.
TEST(DeadGroupMoves, GapOnTheFirstLineIsWorthTwoLess) {
  Engine e;
  Prepare(e, "...X.....\nXXXX.....\n", "11\n");
  LinkAreas(e, GroupAt(e, 1, 2), 1, 0);
  DeadGroupMoves(e);
  EXPECT_EQ(MoveValue(e, 3, 1), -1 + 27);
  EXPECT_EQ(ReasonsAt(e, 3, 1), "L5");
  EXPECT_EQ(e.values.MoveReasonCount, 1);
}

TEST(AreaShapeMoves, TwoAreasGiveTwoThirdsAndDetailsTwentyHigher) {
  Engine e;
  const ChainId g = PrepareGap(e, true);
  const Engine before = e;
  EXPECT_TRUE(AreaShapeMoves(e, 1, g, 2));
  EXPECT_EQ(MoveValue(e, 3, 3), 62 / 3);
  EXPECT_EQ(ReasonsAt(e, 3, 3), "L25");
  EXPECT_EQ(MoveValue(e, 3, 4), 2 * (64 / 3));
  EXPECT_EQ(ReasonsAt(e, 3, 4), "L23 L23");
  EXPECT_EQ(MoveValue(e, 2, 4), 62 / 3);
  ExpectRestored(e, before);
}

TEST(AreaShapeMoves, JosekiAreaKeepsOnlyTheMarkedPointFree) {
  Engine e;
  const ChainId g = PrepareGap(e, true);
  e.joseki.JosekiAreaMask[Idx19(3, 3)] = 1;
  EXPECT_TRUE(AreaShapeMoves(e, 1, g, 1));
  EXPECT_EQ(MoveValue(e, 3, 3), 0);
  EXPECT_EQ(ReasonsAt(e, 3, 3), "");
  EXPECT_EQ(MoveValue(e, 3, 4), 64);
}

TEST(AreaShapeMoves, AnAreaWithoutPointsIsAnInternalError) {
  Engine e;
  const ChainId g = PrepareGap(e, true);
  EXPECT_EQ(FindAreaPoint(e, 1), (Point{3, 2}));
  EXPECT_EQ(FindAreaPoint(e, 7), kNoPoint);
  EXPECT_FALSE(AreaShapeMoves(e, 7, g, 1));
  EXPECT_EQ(e.values.MoveReasonCount, 0);
  EXPECT_EQ(e.internalErrors, std::vector<uint8_t>{25});
}

// A capturable white stone next to the group ends the search for the group
// even when none of its neighbours has a value to raise.
TEST(DeadGroupMoves, CaptureTargetWithNothingToRaiseStopsTheShapeMoves) {
  Engine e;
  Prepare(e,
          "...X.....\n"
          "...XO....\n"
          "XX.X.....\n",
          kGapArea);
  LinkAreas(e, MakeGroup(e, {{1, 3}, {4, 1}}), 1, 0);
  CaptureResult(e, White, 5, 2) = 501;
  const auto values = e.values.MoveValueGrid;
  DeadGroupMoves(e);
  EXPECT_EQ(e.values.MoveValueGrid, values);
  EXPECT_EQ(e.values.MoveReasonCount, 0);
}

// Two four-point corner eyes, each with a gap of no influence: (2, 3) for
// the upper left one, (8, 7) for the lower right one (five points in the
// second diagram).
constexpr std::string_view kTwoEyes =
    "..X......\n"
    "..X......\n"
    "X.X......\n"
    ".........\n"
    ".........\n"
    ".........\n"
    "......X.X\n"
    "......X..\n"
    "......X..\n";
constexpr std::string_view kTwoEyesFourFour =
    "11\n"
    "11\n"
    "\n\n\n\n\n"
    ".......22\n"
    ".......22\n";
constexpr std::string_view kTwoEyesLargerSecond =
    "..X......\n"
    "..X......\n"
    "X.X......\n"
    ".........\n"
    ".........\n"
    ".........\n"
    "......X.X\n"
    "......X..\n"
    ".....X...\n";
constexpr std::string_view kTwoEyesFourFive =
    "11\n"
    "11\n"
    "\n\n\n\n\n"
    ".......22\n"
    "......222\n";

TEST(DeadGroupMoves, WhichGroupsAndAreasAreExamined) {
  enum Members { kAllStones, kUpperEyeWall, kOneChainOfThree };
  struct Case {
    const char* name;
    std::string_view stones, areas;
    Members members;
    uint16_t first, second;
    bool blackToMove;
    const char* upperGap;  // reasons on (2, 3)
    const char* lowerGap;  // reasons on (8, 7)
  };
  const Case cases[] = {
      {"one area", kTwoEyes, kTwoEyesFourFour, kAllStones, 1, 0, true, "L5", ""},
      {"four stones", kTwoEyes, kTwoEyesFourFour, kUpperEyeWall, 1, 0, true, "L5", ""},
      {"three stones", kTwoEyes, kTwoEyesFourFour, kOneChainOfThree, 1, 0, true, "", ""},
      {"areas of 4 and 4", kTwoEyes, kTwoEyesFourFour, kAllStones, 1, 2, true, "L25", "L25"},
      {"areas of 4 and 5", kTwoEyesLargerSecond, kTwoEyesFourFive, kAllStones, 1, 2, true, "", ""},
      {"three areas", kTwoEyes, kTwoEyesFourFour, kAllStones, 1, kThirdArea, true, "", ""},
      {"no area", kTwoEyes, kTwoEyesFourFour, kAllStones, 0, 0, true, "", ""},
      {"opponent's group", kTwoEyes, kTwoEyesFourFour, kAllStones, 1, 0, false, "L6", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Prepare(e, c.stones, c.areas, c.blackToMove);
    ChainId g = GroupAt(e, 3, 1);
    if (c.members == kUpperEyeWall) g = MakeGroup(e, {{3, 1}, {1, 3}});
    if (c.members == kAllStones) g = JoinAllBlackStones(e);
    LinkAreas(e, g, c.first, c.second);
    const Engine before = e;
    DeadGroupMoves(e);
    EXPECT_EQ(ReasonsAt(e, 2, 3), c.upperGap);
    EXPECT_EQ(ReasonsAt(e, 8, 7), c.lowerGap);
    ExpectRestored(e, before);
  }
}

TEST(DeadGroupMoves, VitalPointOfASmallEye) {
  struct Case {
    const char* name;
    std::string_view stones, areas;
    bool blackToMove;
    bool josekiArea;  // on the vital point
    Point stone;      // of the group
    Point point;
    int32_t add;
  };
  const Case cases[] = {
      // 5 x 5 stones + 10 in the middle of a straight three.
      {"straight three", "...X.....\nXXXX.....\n", "111\n", true, false, {1, 2}, {2, 1}, 35},
      {"straight three, to kill",
       "...X.....\nXXXX.....\n",
       "111\n",
       false,
       false,
       {1, 2},
       {2, 1},
       35},
      {"joseki area", "...X.....\nXXXX.....\n", "111\n", true, true, {1, 2}, {2, 1}, 0},
      // Of the two middle points the one farther from the centre.
      {"straight four", "....X....\n....XXXXX\n", ".....1111\n", true, false, {5, 2}, {8, 1}, 40},
      {"straight five is 5 wide",
       ".....X...\nXXXXXX...\n",
       "11111\n",
       true,
       false,
       {1, 2},
       {3, 1},
       0},
      {"two points", "..X......\nXXX......\n", "11\n", true, false, {1, 2}, {1, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Prepare(e, c.stones, c.areas, c.blackToMove);
    LinkAreas(e, GroupAt(e, c.stone.x, c.stone.y), 1, 0);
    if (c.josekiArea) e.joseki.JosekiAreaMask[Idx19(c.point.x, c.point.y)] = 1;
    const int32_t start = MoveValue(e, c.point.x, c.point.y);
    const Engine before = e;
    DeadGroupMoves(e);
    EXPECT_EQ(MoveValue(e, c.point.x, c.point.y) - start, c.add);
    EXPECT_EQ(ReasonsAt(e, c.point.x, c.point.y), c.add > 0 ? "L7" : "");
    EXPECT_EQ(e.values.MoveReasonCount, c.add > 0 ? 1 : 0);
    ExpectRestored(e, before);
  }
}

// With a white stone in the eye, only points beside it are candidates: the
// corner (1, 1) would otherwise come first and stay best.
TEST(VitalPointMove, StoneInTheAreaNarrowsTheCandidates) {
  Engine e;
  Prepare(e, "..OX.....\nXXXX.....\n", "111\n");
  const ChainId g = GroupAt(e, 1, 2);
  const Engine before = e;
  EXPECT_TRUE(VitalPointMove(e, 1, g));
  EXPECT_EQ(MoveValue(e, 2, 1), -1 + 35);
  EXPECT_EQ(ReasonsAt(e, 2, 1), "L7");
  ExpectRestored(e, before);
}

// Black group of five around the corner; white stones (4, 1) with two
// liberties and (4, 3) with three, both read as capturable. (4, 2) touches
// both and is raised once.
TEST(CaptureNextToGroup, RaisesValuedPointsBesideCapturableStones) {
  struct Case {
    const char* blackPlayer;
    int state;
    int32_t detail;
    int32_t v42, v53, v44;  // from 10, 30 and 250
  };
  const Case cases[] = {
      {"Human", 1, 2, 40, 120, 500},
      {"Computer", 1, 1, 40, 120, 500},
      {"Human", 2, 22, 26, 80, 333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.blackPlayer) + " state " + std::to_string(c.state));
    Engine e;
    e.settings.BlackPlayer = c.blackPlayer;
    Prepare(e,
            "..XO.....\n"
            "..X......\n"
            "XXXO.....\n",
            "");
    CaptureResult(e, White, 4, 1) = 501;
    CaptureResult(e, White, 4, 3) = 402;
    MoveValue(e, 4, 2) = 10;
    MoveValue(e, 5, 3) = 30;
    MoveValue(e, 4, 4) = 250;
    const Engine before = e;
    EXPECT_TRUE(CaptureNextToGroup(e, GroupAt(e, 1, 3), c.state));
    const std::string reason = "L" + std::to_string(c.detail);
    EXPECT_EQ(MoveValue(e, 4, 2), c.v42);
    EXPECT_EQ(ReasonsAt(e, 4, 2), reason);
    EXPECT_EQ(MoveValue(e, 5, 3), c.v53);
    EXPECT_EQ(MoveValue(e, 4, 4), c.v44);
    EXPECT_EQ(ReasonsAt(e, 4, 4), reason);
    EXPECT_EQ(MoveValue(e, 5, 1), -1) << "only points with a positive value";
    EXPECT_EQ(ReasonsAt(e, 5, 1), "");
    ExpectRestored(e, before);
  }
}

// The white stone in atari on the edge, liberty (1, 1): five border cells and
// the stone itself close the liberty; white influence on (1, 2) makes seven.
TEST(CaptureNextToGroup, HopelessEdgeStoneIsNotATarget) {
  for (int influence : {0, -3}) {
    SCOPED_TRACE(influence);
    Engine e;
    Prepare(e,
            ".OX......\n"
            ".XXX.....\n",
            "");
    CaptureResult(e, White, 2, 1) = 101;
    e.influence.InfluenceGrid[Idx21(1, 2)] = static_cast<int8_t>(influence);
    MoveValue(e, 1, 1) = 20;
    const bool found = CaptureNextToGroup(e, GroupAt(e, 3, 1), 1);
    EXPECT_EQ(found, influence == 0);
    EXPECT_EQ(MoveValue(e, 1, 1), influence == 0 ? 80 : 20);
  }
}

// Random positions with the real analysis: whatever is valued, the position
// comes back and only life-and-death reasons are recorded.
TEST(DeadGroupMoves, RandomPositionsAreLeftAsFound) {
  std::mt19937 rng(5);
  for (int game = 0; game < 10; ++game) {
    SCOPED_TRACE(game);
    Engine e;
    testing::SetUpBoard(e, game % 2 == 0 ? 9 : 13);
    for (int m = 0; m < 40 + 10 * game; ++m) {
      const Point p = testing::RandomMove(e, rng);
      if (p.IsPass()) {
        testing::PlayRulesPass(e);
      } else {
        testing::PlayRulesMove(e, p.x, p.y);
      }
    }
    Analyse(e);
    TakeSnapshot(e);
    ClearMoveReasons(e);
    InitMoveValues(e);
    const Engine before = e;
    DeadGroupMoves(e);
    ExpectRestored(e, before);
    for (int i = 1; i <= e.values.MoveReasonCount; ++i) {
      const MoveReason& r = e.values.MoveReasonList[i];
      EXPECT_EQ(r.Kind, 'L');
      EXPECT_TRUE((r.Detail >= 1 && r.Detail <= 7) || (r.Detail >= 21 && r.Detail <= 26))
          << r.Detail;
    }
    EXPECT_TRUE(e.internalErrors.empty());
  }
}

}  // namespace
}  // namespace pebblix
