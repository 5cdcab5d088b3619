#include "engine/queries.h"

#include <gtest/gtest.h>

#include "tests/support/diagram.h"

namespace pebblix {
namespace {

using testing::LoadDiagram;

ChainId ChainAt(const Engine& e, int x, int y) {
  return e.board.ChainMap[Idx21(x, y)];
}

TEST(Queries, LibertiesOfATwoLibertyChainInScanOrder) {
  Engine e;
  // The black pair (2,2)-(3,2) has the liberties (3,1) and (4,2).
  LoadDiagram(e, 9,
              ".O.O\n"
              "OXX.\n"
              ".OO.\n");
  const ChainId c = ChainAt(e, 2, 2);
  ASSERT_EQ(e.board.ChainLiberties[c], 2);
  // Columns outer: (2,2) meets nothing; (3,2) meets above (3,1), then right (4,2).
  EXPECT_EQ(FindChainLiberty(e, c), (Point{4, 2}));
  const TwoPoints two = FindTwoLiberties(e, c);
  EXPECT_EQ(two.first, (Point{3, 1}));
  EXPECT_EQ(two.second, (Point{4, 2}));
}

TEST(Queries, OneLibertyChainGivesNoSecondLiberty) {
  Engine e;
  LoadDiagram(e, 9, "XO.\n...\n");
  const TwoPoints two = FindTwoLiberties(e, ChainAt(e, 2, 1));
  EXPECT_EQ(two.first, (Point{3, 1}));
  EXPECT_EQ(two.second, (Point{2, 2}));
  const TwoPoints one = FindTwoLiberties(e, ChainAt(e, 1, 1));
  EXPECT_EQ(one.first, (Point{1, 2}));
  EXPECT_TRUE(one.second.IsNone());
}

TEST(Queries, FindChainStoneReturnsTheLeftmostStoneOfTheTopRow) {
  Engine e;
  LoadDiagram(e, 9,
              ".........\n"
              ".........\n"
              "....X....\n"
              "..XXX....\n"
              "..X......\n");
  EXPECT_EQ(FindChainStone(e, ChainAt(e, 3, 5)), (Point{5, 3}));
  EXPECT_TRUE(e.internalErrors.empty());
}

TEST(Queries, MissingChainAndMissingLibertyRaiseInternalErrors) {
  Engine e;
  LoadDiagram(e, 9, "X........\n");
  EXPECT_TRUE(FindChainStone(e, 7).IsNone());
  EXPECT_EQ(e.internalErrors, std::vector<uint8_t>{13});
  // A chain without liberties (never left by a legal move) is reported.
  LoadDiagram(e, 9, "XO\nO.\n");
  e.internalErrors.clear();
  EXPECT_TRUE(FindChainLiberty(e, ChainAt(e, 1, 1)).IsNone());
  EXPECT_EQ(e.internalErrors, std::vector<uint8_t>{14});
}

TEST(Queries, EmptyNeighboursChainsTouchAndTwoLibertyNeighbours) {
  Engine e;
  LoadDiagram(e, 9,
              ".XO\n"
              ".XO\n"
              "...\n");
  EXPECT_EQ(CountEmptyNeighbours(e, 9, 9), 2);
  EXPECT_EQ(CountEmptyNeighbours(e, 1, 1), 1);
  EXPECT_FALSE(ChainsTouch(e, ChainAt(e, 2, 1), ChainAt(e, 2, 1)));
  EXPECT_TRUE(ChainsTouch(e, ChainAt(e, 2, 1), ChainAt(e, 3, 1)));
  LoadDiagram(e, 9, "X.X\n");
  EXPECT_FALSE(ChainsTouch(e, ChainAt(e, 1, 1), ChainAt(e, 3, 1)));

  LoadDiagram(e, 9, "XO.\n.O.\n");  // black (1,1) has one liberty
  EXPECT_FALSE(NextToChainWithTwoLiberties(e, 1, 2, Black));
  LoadDiagram(e, 9, "X..\n...\n");
  EXPECT_TRUE(NextToChainWithTwoLiberties(e, 2, 1, Black));
  EXPECT_FALSE(NextToChainWithTwoLiberties(e, 2, 1, White));
}

TEST(Queries, FindAdjacentChainWithTwoLibertiesNamesTheLastOneMet) {
  Engine e;
  LoadDiagram(e, 9,
              ".O.\n"
              "OX.\n"
              ".XOX\n"
              ".O.\n");
  // Black (2,2)-(2,3): white (2,1) has 2 liberties, (1,2) 2, (3,3) 2, (2,4) 3.
  const ChainFound f = FindAdjacentChainWithTwoLiberties(e, 2, 2);
  ASSERT_TRUE(f.found);
  EXPECT_EQ(f.chain, ChainAt(e, 3, 3));
  LoadDiagram(e, 9, "....\n.X..\n....\n");
  EXPECT_FALSE(FindAdjacentChainWithTwoLiberties(e, 2, 2).found);
}

TEST(Queries, MoveLeavesOneLiberty) {
  Engine e;
  // (1,1): one empty neighbour, the other is the board edge or white.
  LoadDiagram(e, 9, ".O\n..\n");
  EXPECT_TRUE(MoveLeavesOneLiberty(e, 1, 1));
  // (5,5) with one empty neighbour and safe white stones around it...
  const char* open =
      "\n\n\n"
      "....O....\n"
      ".....O...\n"
      "...OO....\n";
  LoadDiagram(e, 9, open);
  EXPECT_TRUE(MoveLeavesOneLiberty(e, 5, 5));
  // ...and touching a black stone with three liberties instead: 1 + 2.
  const char* friendly =
      "\n\n\n"
      "....O....\n"
      ".....O...\n"
      "...OX....\n";
  LoadDiagram(e, 9, friendly);
  EXPECT_FALSE(MoveLeavesOneLiberty(e, 5, 5));
  // Capturing an opponent stone in atari counts as a liberty: 1 + 1.
  LoadDiagram(e, 9, ".OX\n.X.\n");
  EXPECT_FALSE(MoveLeavesOneLiberty(e, 1, 1));
}

TEST(Queries, LibertiesAfterMove) {
  Engine e;
  LoadDiagram(e, 9, "...\n...\n...\n");
  EXPECT_EQ(LibertiesAfterMove(e, 5, 5, Black), 4);
  EXPECT_EQ(LibertiesAfterMove(e, 1, 1, Black), 2);
  // Joining a chain: (2,1) beside black (1,1) gives the pair (3,1), (1,2), (2,2).
  LoadDiagram(e, 9, "X..\n...\n");
  EXPECT_EQ(LibertiesAfterMove(e, 2, 1, Black), 3);
  // Capturing the white stone on (2,1) makes its point a liberty.
  LoadDiagram(e, 9, "XO.X\n.XO.\n.O..\n");
  // Black on (3,1) takes white (2,1) and joins (4,1): (2,1), (5,1) and (4,2).
  EXPECT_EQ(LibertiesAfterMove(e, 3, 1, Black), 3);
}

}  // namespace
}  // namespace pebblix
