/*
 * Checks how points under influence are joined into numbered areas, how groups of stones are
 * linked to the areas they touch, and how those links become strength words. Some tests run the
 * whole chain of stages on a diagram; others set the influence by hand and call single stages, so
 * that the results follow from a few listed points. Influence above 0 is black's, below 0 white's;
 * area number 0 means no area.
 */
#include "engine/life_death.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/influence.h"
#include "engine/strength.h"
#include "engine/trial.h"
#include "engine/virtual_groups.h"
#include "tests/support/diagram.h"

namespace pebblix {
namespace {

using testing::LoadDiagram;

// The analysis stages this one builds on, for the diagram's position.
void Analyse(Engine& e) {
  TakeSnapshot(e);
  AnalyseInfluence(e);
  InitGroups(e);
  AnalyseStrength(e);
  AnalyseLifeDeath(e);
}

struct Value {
  int x, y, v;
};

// Hand-set influence: the given points, 0 elsewhere.
void SetInfluence(Engine& e, std::initializer_list<Value> values) {
  // Clearing first lets a test call this twice: LinksRecordTwoAreasThenMarkAThird drops three of
  // its points that way.
  e.influence.InfluenceGrid.fill(0);
  for (const Value& p : values) {
    e.influence.InfluenceGrid[Idx21(p.x, p.y)] = static_cast<int8_t>(p.v);
  }
}

uint16_t AreaAt(const Engine& e, int x, int y) {
  return e.areas.AreaMap[Idx21(x, y)];
}

TEST(LifeDeath, EmptyBoardHasNoAreasAndNoLinks) {
  Engine e;
  LoadDiagram(e, 19, "");
  // Stale values go in first, so the zeros checked below show that the analysis clears its tables,
  // not that a new Engine starts empty.
  e.areas.AreaMap.fill(3);
  e.areas.AreaSize.fill(3);
  e.areas.GroupFirstArea.fill(3);
  e.areas.GroupSecondArea.fill(3);
  Analyse(e);
  for (int i = 0; i < kGridCells; ++i) ASSERT_EQ(e.areas.AreaMap[i], 0);
  for (int a = 1; a <= kMaxAreas; ++a) ASSERT_EQ(e.areas.AreaSize[a], 0);
  for (int g = 1; g <= kMaxChains; ++g) {
    ASSERT_EQ(e.areas.GroupFirstArea[g], 0);
    ASSERT_EQ(e.areas.GroupSecondArea[g], 0);
  }
}

// A U open to the left: rows 1 and 3 start as two areas and are merged at
// (4, 3), where the scan meets both.
TEST(LifeDeath, UShapedAreaIsMergedIntoTheSmallerNumber) {
  const std::initializer_list<Value> u = {
      {1, 1, 3},  {2, 1, 2},  {3, 1, 4}, {1, 3, 1}, {2, 3, 5},
      {3, 3, 2},  {4, 1, 1},  {4, 2, 6}, {4, 3, 2},  // the bend
      {5, 1, -3},                                    // white: never joins black
      {7, 7, 2},  {9, 9, -1},
  };
  Engine e;
  LoadDiagram(e, 9, "");
  SetInfluence(e, u);
  BuildAreas(e);
  for (const Value& p : u) {
    if (p.x <= 4) {
      EXPECT_EQ(AreaAt(e, p.x, p.y), 1) << p.x << "," << p.y;
    }
  }
  // Just before the merge area 1 holds 5 points and area 2 holds 3; with the joining point (4, 3)
  // that makes 5 + 3 + 1 = 9.
  EXPECT_EQ(e.areas.AreaSize[1], 9);
  // The freed number 2 is handed out again by the next new area.
  EXPECT_EQ(AreaAt(e, 5, 1), 2);
  EXPECT_EQ(AreaAt(e, 7, 7), 3);
  EXPECT_EQ(AreaAt(e, 9, 9), 4);
  EXPECT_EQ(e.areas.AreaSize[2], 1);
  EXPECT_EQ(e.areas.AreaSize[4], 1);
  EXPECT_EQ(e.areas.AreaSize[5], 0);

  // Without the point that closes the U the arms stay apart.
  e.influence.InfluenceGrid[Idx21(4, 3)] = 0;
  BuildAreas(e);
  EXPECT_EQ(AreaAt(e, 1, 1), 1);
  // The scan goes column by column: (1, 3) takes number 2 ahead of (5, 1), which a scan by rows
  // would have met first.
  EXPECT_EQ(AreaAt(e, 1, 3), 2);
  EXPECT_EQ(e.areas.AreaSize[1], 5);
  EXPECT_EQ(e.areas.AreaSize[2], 3);
}

TEST(LifeDeath, StonesInTheOpponentsSphereAreSpaceOwnStonesBound) {
  Engine e;
  LoadDiagram(e, 9,
              "\n\n\n\n"
              "....O\n"
              "\n"
              "....X\n");
  // Row 6 stays at 0 and keeps the two rows apart. The white stone on (5, 5) lies under black
  // influence and counts as space, giving 3 points; black's own stone on (5, 7) does not, so it
  // splits its row.
  SetInfluence(e, {{4, 5, 2}, {5, 5, 3}, {6, 5, 2}, {4, 7, 2}, {5, 7, 9}, {6, 7, 2}});
  BuildAreas(e);
  // Without this check the equalities below would also hold if all three points had no area.
  ASSERT_NE(AreaAt(e, 4, 5), 0);
  EXPECT_EQ(AreaAt(e, 5, 5), AreaAt(e, 4, 5));
  EXPECT_EQ(AreaAt(e, 6, 5), AreaAt(e, 4, 5));
  EXPECT_EQ(e.areas.AreaSize[AreaAt(e, 4, 5)], 3);
  EXPECT_EQ(AreaAt(e, 5, 7), 0);
  EXPECT_NE(AreaAt(e, 4, 7), AreaAt(e, 6, 7));
}

TEST(LifeDeath, GroupBetweenTwoFrameworksIsStrong) {
  Engine e;
  // A black wall down the middle of an otherwise empty board.
  LoadDiagram(e, 9, "....X\n....X\n....X\n....X\n....X\n....X\n....X\n....X\n....X\n");
  Analyse(e);
  const ChainId g = GroupAt(e, 5, 5);
  ASSERT_NE(e.areas.GroupFirstArea[g], 0);
  EXPECT_NE(e.areas.GroupSecondArea[g], 0);
  // The wall runs from edge to edge, so its two sides cannot join around it and the group touches
  // exactly two areas.
  EXPECT_NE(e.areas.GroupSecondArea[g], kThirdArea);
  EXPECT_NE(AreaAt(e, 4, 5), AreaAt(e, 6, 5));
  EXPECT_EQ(GroupStrengthWords(e, g, Language::English), "Strong.");
  EXPECT_EQ(GroupStrengthWords(e, g, Language::Dutch), "Sterk.");
}

TEST(LifeDeath, LinksRecordTwoAreasThenMarkAThird) {
  Engine e;
  LoadDiagram(e, 9,
              "\n\n\n\n"
              "....X\n"
              "\n\n"
              ".......O\n");
  // Four separate black points around the black stone; black influence
  // beside the white stone does not link it.
  SetInfluence(e, {{4, 5, 4}, {5, 4, 4}, {6, 5, 4}, {5, 6, 4}, {7, 8, 3}});
  InitGroups(e);
  BuildAreas(e);
  LinkGroupsToAreas(e);
  const ChainId black = GroupAt(e, 5, 5);
  const ChainId white = GroupAt(e, 8, 8);
  EXPECT_EQ(e.areas.GroupFirstArea[black], AreaAt(e, 4, 5));
  EXPECT_EQ(e.areas.GroupSecondArea[black], kThirdArea);
  EXPECT_EQ(e.areas.GroupFirstArea[white], 0);
  EXPECT_EQ(e.areas.GroupSecondArea[white], 0);
  EXPECT_EQ(GroupStrengthWords(e, white, Language::English), "Very weak.");

  // With two of them only, the second is kept.
  SetInfluence(e, {{4, 5, 4}, {5, 4, 4}});
  BuildAreas(e);
  LinkGroupsToAreas(e);
  EXPECT_EQ(e.areas.GroupFirstArea[black], AreaAt(e, 4, 5));
  // This entry held kThirdArea after the first round, so the check also shows that linking does
  // not keep old results.
  EXPECT_EQ(e.areas.GroupSecondArea[black], AreaAt(e, 5, 4));
}

TEST(LifeDeath, GroupWithAFourPointEyeIsWeak) {
  Engine e;
  LoadDiagram(e, 9,
              "..XO\n"
              "..XO\n"
              "XXXO\n"
              "OOOO\n");
  Analyse(e);
  const ChainId g = GroupAt(e, 3, 3);
  EXPECT_EQ(e.areas.AreaSize[e.areas.GroupFirstArea[g]], 4);
  EXPECT_EQ(e.areas.GroupSecondArea[g], 0);
  EXPECT_EQ(GroupStrengthWords(e, g, Language::English), "Weak (4).");
  EXPECT_EQ(GroupStrengthWords(e, g, Language::Dutch), "Zwak (4).");
}

TEST(LifeDeath, StrengthWordsFollowTheAreas) {
  // A second link gives Strong whatever the size, and no link at all gives Very weak. With one
  // area its size decides: up to 5 is Weak, 6 to 9 Average, 10 and up Good, where the text no
  // longer shows the size itself.
  struct Case {
    uint16_t first, second;
    int size;
    const char* en;
    const char* nl;
  } cases[] = {
      {0, 0, 0, "Very weak.", "Zeer zwak."},      {1, 2, 3, "Strong.", "Sterk."},
      {1, kThirdArea, 1, "Strong.", "Sterk."},    {1, 0, 10, "Good (>9).", "Goed (>9)."},
      {1, 0, 200, "Good (>9).", "Goed (>9)."},    {1, 0, 9, "Average (9).", "Redelijk (9)."},
      {1, 0, 6, "Average (6).", "Redelijk (6)."}, {1, 0, 5, "Weak (5).", "Zwak (5)."},
      {1, 0, 1, "Weak (1).", "Zwak (1)."},
  };
  for (const Case& c : cases) {
    Engine e;
    const ChainId g = 300;
    e.areas.GroupFirstArea[g] = c.first;
    e.areas.GroupSecondArea[g] = c.second;
    e.areas.AreaSize[1] = c.size;
    EXPECT_EQ(GroupStrengthWords(e, g, Language::English), c.en);
    EXPECT_EQ(GroupStrengthWords(e, g, Language::Dutch), c.nl);
  }
}

}  // namespace
}  // namespace pebblix
