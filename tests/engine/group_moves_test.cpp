#include "engine/group_moves.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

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
// grids are replaced by plain ones that each test sets (no influence, every
// chain its own group of strength 50), the snapshot is taken and the move
// values and reasons are fresh.
void Prepare(Engine& e, std::string_view diagram, bool blackToMove = true) {
  LoadDiagram(e, 9, diagram, blackToMove);
  Analyse(e);
  e.influence.InfluenceGrid.fill(0);
  InitGroups(e);
  e.groups.GroupStrength.fill(-1);
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (e.board.BoardGrid[Idx21(x, y)] != Empty) e.groups.GroupStrength[GroupAt(e, x, y)] = 50;
    }
  }
  TakeSnapshot(e);
  ClearMoveReasons(e);
  InitMoveValues(e);
}

void SetStrength(Engine& e, int x, int y, int32_t strength) {
  e.groups.GroupStrength[GroupAt(e, x, y)] = strength;
}

void SetInfluence(Engine& e, int x, int y, int v) {
  e.influence.InfluenceGrid[Idx21(x, y)] = static_cast<int8_t>(v);
}

// Puts the group of the stone on (x, y) into the group of the stone on (tx, ty).
void JoinGroups(Engine& e, int x, int y, int tx, int ty) {
  const ChainId from = GroupAt(e, x, y);
  const ChainId to = GroupAt(e, tx, ty);
  for (ChainId& g : e.groups.GroupMap) {
    if (g == from) g = to;
  }
}

// A lone black stone on (4, 4) diagonally next to (5, 5), which touches the
// black pair on (6, 5), (7, 5). The corner stones can join the lone stone's
// group to make it larger. Links: + 2 for the open diagonal, + 7 for the pair.
constexpr std::string_view kLoneStone =
    ".........\n"
    ".........\n"
    ".........\n"
    "...X.....\n"
    ".....XX..\n"
    ".........\n"
    "......X.X\n"
    ".........\n"
    "......X.X\n";

struct LinkCase {
  const char* name;
  int weakStones;  // 1 ... 5: the lone stone and corner stones (9, 9), (7, 9), (9, 7), (7, 7)
  int32_t weakStrength;
  int32_t partnerStrength;
  int influence;  // on (5, 5)
  bool josekiArea;
  int32_t add;  // 0: nothing valued
};

TEST(VirtualGroupMoves, ConnectionValueOfAWeakGroup) {
  const LinkCase cases[] = {
      // (15 div 3 - 12 + 16) div 2 + 10 + 9
      {"plain", 1, 12, 25, 9, false, 23},
      // 33 is cut to 5 * 1 + 10 + 9
      {"capped", 1, 12, 40, 4, false, 24},
      // (40 div 3 - 39 + 17) div 2 = -4 (not -5) + 20 + 9
      {"negative half toward zero", 4, 39, 25, 8, false, 25},
      {"two stones below 25", 2, 24, 40, 4, false, 29},
      // Y = 60 is cut to 50: (50 div 3 - 49 + 50) div 2 + 22 + 9, under the cap 44
      {"partner's margin cut to 50", 5, 49, 60, 0, false, 39},
      {"two stones at 25 are not weak", 2, 25, 40, 4, false, 0},
      {"one stone at 15 is not weak", 1, 15, 40, 4, false, 0},
      // Y = 5 - 4 = 1: (5 - 3 + 1) div 2 + 10 + 9
      {"partner just above the influence", 1, 3, 5, 4, false, 20},
      {"partner no stronger than the influence", 1, 3, 4, 4, false, 0},
      {"joseki area", 1, 12, 25, 9, true, 0},
  };
  const int corner[4][2] = {{9, 9}, {7, 9}, {9, 7}, {7, 7}};
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Prepare(e, kLoneStone);
    for (int i = 0; i + 1 < c.weakStones; ++i) JoinGroups(e, corner[i][0], corner[i][1], 4, 4);
    SetStrength(e, 4, 4, c.weakStrength);
    SetStrength(e, 6, 5, c.partnerStrength);
    SetInfluence(e, 5, 5, c.influence);
    if (c.josekiArea) e.joseki.JosekiAreaMask[Idx19(5, 5)] = 1;
    const Engine before = e;
    VirtualGroupMoves(e);
    EXPECT_EQ(MoveValue(e, 5, 5), c.add);
    EXPECT_EQ(ReasonsAt(e, 5, 5), c.add > 0 ? "Z1" : "");
    ExpectRestored(e, before);
  }
}

TEST(VirtualGroupMoves, CuttingTheOpponentGetsAThird) {
  Engine e;
  Prepare(e,
          ".........\n"
          ".........\n"
          ".........\n"
          "...O.....\n"
          ".....OO..\n");
  SetStrength(e, 4, 4, 12);
  SetStrength(e, 6, 5, 25);
  SetInfluence(e, 5, 5, -9);
  // The cutting stone has three liberties; its reading is fixed here.
  CaptureResult(e, Black, 5, 5) = kSafe;
  const Engine before = e;
  VirtualGroupMoves(e);
  EXPECT_EQ(MoveValue(e, 5, 5), 23 / 3);
  EXPECT_EQ(ReasonsAt(e, 5, 5), "Z2");
  ExpectRestored(e, before);
}

// The linking point (5, 1) leaves the trial chain (5, 1), (6, 1) with three
// liberties, so its reading decides. The value before the reading is 24.
TEST(VirtualGroupMoves, ReadingOfTheTrialStoneAndOfTheWeakStone) {
  struct Case {
    const char* name;
    int32_t trialAnswer;  // stored for a black stone on (5, 1)
    int32_t weakAnswer;   // stored for the weak stone on (4, 2); 0 = not read before
    int32_t add;
  };
  const Case cases[] = {
      {"safe", kSafe, 0, 24},
      {"undecided: 9.6 rounds to 10", kUndecided, 0, 10},
      {"capturable at once", 206, 0, 0},
      {"weak stone not known to be safe", kSafe, kUndecided, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Prepare(e,
            ".....XO..\n"
            "...X.....\n");
    SetStrength(e, 4, 2, 12);
    SetStrength(e, 6, 1, 40);
    SetInfluence(e, 5, 1, 4);
    CaptureResult(e, Black, 5, 1) = c.trialAnswer;
    CaptureResult(e, Black, 4, 2) = c.weakAnswer;
    const int32_t start = MoveValue(e, 5, 1);
    const Engine before = e;
    VirtualGroupMoves(e);
    EXPECT_EQ(MoveValue(e, 5, 1) - start, c.add);
    EXPECT_EQ(ReasonsAt(e, 5, 1), c.add > 0 ? "Z1" : "");
    ExpectRestored(e, before);
  }
}

// The weak stone (5, 4) above (5, 5) and the strong stones left and right of
// it: the bonus keeps growing over the partners of one weak stone (14, then
// 28), and each pair of groups is valued once.
TEST(VirtualGroupMoves, BonusGrowsOverPartnersAndPairsCountOnce) {
  constexpr std::string_view diagram =
      ".........\n"
      ".........\n"
      ".........\n"
      "....X....\n"
      "...X.X...\n";
  {
    SCOPED_TRACE("two partner groups");
    Engine e;
    Prepare(e, diagram);
    SetStrength(e, 5, 4, 12);
    SetInfluence(e, 5, 5, 9);
    const Engine before = e;
    VirtualGroupMoves(e);
    ExpectRestored(e, before);
    // Caps 5 + 10 + 14 and 5 + 10 + 28.
    EXPECT_EQ(MoveValue(e, 5, 5), 29 + 43);
    EXPECT_EQ(ReasonsAt(e, 5, 5), "Z1 Z1");
  }
  {
    SCOPED_TRACE("one partner group reached twice");
    Engine e;
    Prepare(e, diagram);
    JoinGroups(e, 6, 5, 4, 5);
    SetStrength(e, 5, 4, 12);
    SetInfluence(e, 5, 5, 9);
    const Engine before = e;
    VirtualGroupMoves(e);
    EXPECT_EQ(MoveValue(e, 5, 5), 29);
    EXPECT_EQ(ReasonsAt(e, 5, 5), "Z1");
    ExpectRestored(e, before);
  }
}

TEST(PointLinksToStone, LinkKindsAndTheirBonus) {
  struct Case {
    const char* name;
    std::string_view diagram;
    Point p, n;
    bool links;
    int bonus;  // after starting at 3
  };
  const Case cases[] = {
      {"orthogonal", "\n\n\n....X....\n", {5, 5}, {5, 4}, true, 10},
      {"open diagonal", "\n\n\n...X.....\n", {5, 5}, {4, 4}, true, 5},
      // White cutting on (5, 1) after black (5, 2) is in atari on the edge.
      {"diagonal whose cut is captured", "...X.....\n...O.....\n", {5, 2}, {4, 1}, true, 4},
      {"both crossings cut", "\n\n\n...XO....\n...O.....\n", {5, 5}, {4, 4}, false, 3},
      {"stone of the other colour", "\n\n\n...O.....\n", {5, 5}, {4, 4}, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Prepare(e, c.diagram);
    const Engine before = e;
    uint8_t bonus = 3;
    EXPECT_EQ(PointLinksToStone(e, c.p, c.n, Black, bonus), c.links);
    EXPECT_EQ(bonus, c.bonus);
    ExpectRestored(e, before);
  }
}

// Random positions with the real analysis: whatever is valued, the position
// comes back and only connection and cut reasons are recorded.
TEST(VirtualGroupMoves, RandomPositionsAreLeftAsFound) {
  std::mt19937 rng(99);
  for (int game = 0; game < 8; ++game) {
    SCOPED_TRACE(game);
    Engine e;
    testing::SetUpBoard(e, game % 2 == 0 ? 9 : 13);
    for (int m = 0; m < 30 + 8 * game; ++m) {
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
    VirtualGroupMoves(e);
    ExpectRestored(e, before);
    for (int i = 1; i <= e.values.MoveReasonCount; ++i) {
      const MoveReason& r = e.values.MoveReasonList[i];
      EXPECT_EQ(r.Kind, 'Z');
      EXPECT_TRUE(r.Detail == 1 || r.Detail == 2) << r.Detail;
    }
    EXPECT_TRUE(e.internalErrors.empty());
  }
}

}  // namespace
}  // namespace pebblix
