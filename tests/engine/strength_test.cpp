#include "engine/strength.h"

#include <gtest/gtest.h>

#include "engine/influence.h"
#include "engine/trial.h"
#include "engine/virtual_groups.h"
#include "tests/support/diagram.h"

namespace pebblix {
namespace {

using testing::LoadDiagram;

// Influence and groups of the diagram's position, as the administration makes them.
void Analyse(Engine& e) {
  TakeSnapshot(e);
  AnalyseInfluence(e);
  InitGroups(e);
  AnalyseStrength(e);
}

TEST(Strength, EmptyBoardHasNoGroups) {
  Engine e;
  LoadDiagram(e, 19, "");
  e.groups.GroupStrength.fill(7);
  Analyse(e);
  for (int g = 1; g <= kMaxChains; ++g) ASSERT_EQ(e.groups.GroupStrength[g], -1) << g;
}

TEST(Strength, LoneStoneCollectsItsEightNeighbours) {
  Engine e;
  LoadDiagram(e, 19, std::string(9, '\n') + ".........X\n");
  Analyse(e);
  const ChainId g = GroupAt(e, 10, 10);
  EXPECT_EQ(e.groups.GroupStrength[g], 4 * 4 + 4 * 2);
  EXPECT_EQ(e.groups.GroupStrength[g + 1], -1);
}

// Hand-set influence around a few groups: each empty point credits every
// group of its owner colour once, and nothing to the other colour.
TEST(Strength, EachPointCreditsEachOwnGroupOnce) {
  Engine e;
  LoadDiagram(e, 9,
              ".........\n"
              "...X.X...\n"
              "...X.....\n"
              ".........\n"
              "......O..\n");
  InitGroups(e);
  e.influence.InfluenceGrid.fill(0);
  auto set = [&](int x, int y, int v) {
    e.influence.InfluenceGrid[Idx21(x, y)] = static_cast<int8_t>(v);
  };
  // (5, 2) and (5, 3) touch both stones of the left group (one of them at a
  // corner, met from two sides) and the right stone.
  set(5, 2, 5);
  set(5, 3, 3);
  // White influence next to the black group, black influence around the white stone.
  set(3, 2, -4);
  set(7, 4, 2);
  set(6, 5, 4);
  AnalyseStrength(e);
  const ChainId left = GroupAt(e, 4, 2);
  const ChainId right = GroupAt(e, 6, 2);
  const ChainId white = GroupAt(e, 7, 5);
  ASSERT_EQ(left, GroupAt(e, 4, 3));
  ASSERT_NE(left, right);
  EXPECT_EQ(e.groups.GroupStrength[left], 8);
  // Credited from (5, 2) before its own stone is met in the scan.
  EXPECT_EQ(e.groups.GroupStrength[right], 8);
  EXPECT_EQ(e.groups.GroupStrength[white], 0);
  EXPECT_TRUE(e.internalErrors.empty());
}

TEST(Strength, LostStoneInTheOpponentsSphereHasNone) {
  Engine e;
  // The white stone in the corner cannot get out: the points around it
  // carry black influence.
  LoadDiagram(e, 9, "OX\n.X\n");
  Analyse(e);
  ASSERT_GT(InfluenceAt(e, 1, 2), 0);
  EXPECT_EQ(e.groups.GroupStrength[GroupAt(e, 1, 1)], 0);
  EXPECT_GT(e.groups.GroupStrength[GroupAt(e, 2, 1)], 0);
}

}  // namespace
}  // namespace pebblix
