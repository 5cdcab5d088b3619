/*
 * Tests how chains that the opponent cannot separate are merged into groups. InitGroups starts
 * with one group per chain, the connection tests then look for one shape each and join stones
 * through merging, and AnalyseVirtualGroups does the whole job. Shapes that need reading are tried
 * with trial moves, so the position must be back as it was afterwards. An observer that counts
 * trial moves shows which shapes are settled without reading. The last test checks the finished
 * groups over random positions.
 */
#include "engine/virtual_groups.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "engine/reading.h"
#include "engine/stages.h"
#include "engine/trial.h"
#include "tests/support/diagram.h"
#include "tests/support/engine_expectations.h"
#include "tests/support/random_play.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::CheckConsistency;
using testing::ExpectRestored;
using testing::LoadDiagram;

// Counts the trial moves made (each one refreshes the moves-considered counter).
class TrialCounter : public EngineObserver {
 public:
  // Adds 1 for a counter-only notification and 0 for a real stage, so announcing a stage is not
  // mistaken for reading.
  void ShowThinkStage(uint8_t stage, int32_t) override { trialMoves += stage == kStageCounterOnly; }
  void ReportInternalError(uint8_t number) override { errors += std::to_string(number) + " "; }
  int trialMoves = 0;
  std::string errors;
};

// What the administration has done before the groups are formed: the
// snapshot of the real position and the stored reading answers.
void PrepareAnalysis(Engine& e) {
  // The snapshot goes first because reading makes trial moves that are taken back to it.
  TakeSnapshot(e);
  AnalyseCaptures(e);
  InitGroups(e);
}

// Empty points share group 0, so the answer means something only for two stones.
bool SameGroup(const Engine& e, Point a, Point b) {
  return GroupAt(e, a.x, a.y) == GroupAt(e, b.x, b.y);
}

// A position, the two stones looked at, and whether they end in one group.
struct JoinCase {
  const char* name;
  const char* diagram;
  Point a;
  Point b;
  bool joined;
};

// Runs one connection test on the case's 9 x 9 position (white to move, so
// that a test which forgets to set the turn is caught) and checks the answer
// and that the position came back.
void ExpectJoin(const JoinCase& c, void (*connect)(Engine&)) {
  SCOPED_TRACE(c.name);
  Engine e;
  LoadDiagram(e, 9, c.diagram, false);
  PrepareAnalysis(e);
  // Copied after the preparation, so the comparison shows only what the connection test itself
  // changed.
  const Engine before = e;
  connect(e);
  EXPECT_EQ(SameGroup(e, c.a, c.b), c.joined) << BoardText(e);
  ExpectRestored(e, before);
  // No observer is attached here, so a reported error would be kept in this list.
  EXPECT_TRUE(e.internalErrors.empty());
}

TEST(VirtualGroups, InitGroupsCopiesTheChainsAndClearsPointsOffTheBoard) {
  Engine e;
  LoadDiagram(e, 19, "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n..................X\n");
  InitGroups(e);
  ASSERT_NE(GroupAt(e, 19, 18), 0);
  LoadDiagram(e, 9, "XX.O\n...O\n");
  InitGroups(e);
  EXPECT_EQ(GroupAt(e, 19, 18), 0) << "a stone of the earlier 19 x 19 game";
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) EXPECT_EQ(GroupAt(e, x, y), e.board.ChainMap[Idx21(x, y)]);
  }
  const ChainId white = e.board.ChainMap[Idx21(4, 1)];
  EXPECT_EQ(e.groups.GroupColour[white], White);
  EXPECT_EQ(e.groups.GroupColour[e.board.ChainMap[Idx21(1, 1)]], Black);
  EXPECT_EQ(CountGroupStones(e, white), 2);
}

TEST(VirtualGroups, MergeRelabelsTheLargerNumberAndCountsTheSum) {
  Engine e;
  // Chains are numbered columns first: (1,1)=1 (1,3)=2 (1,5)=3 (1,7)=4
  // (1,9)=5 (3,1)=6 (3,3)+(4,3)=7 (3,5)=8.
  LoadDiagram(e, 9,
              "X.X......\n"
              ".........\n"
              "X.XX.....\n"
              ".........\n"
              "X.X......\n"
              ".........\n"
              "X........\n"
              ".........\n"
              "X........\n");
  InitGroups(e);
  ASSERT_EQ(e.board.ChainMap[Idx21(1, 5)], 3);
  ASSERT_EQ(e.board.ChainMap[Idx21(4, 3)], 7);
  ASSERT_EQ(e.board.ChainMap[Idx21(3, 5)], 8);

  MergeGroups(e, 7, 7);
  EXPECT_EQ(CountGroupStones(e, 7), 2);

  // Chain 7 has two stones and chain 3 has one, so group 3 ends with 3 and number 7 is left
  // without stones.
  MergeGroups(e, 7, 3);
  EXPECT_EQ(GroupAt(e, 3, 3), 3);
  EXPECT_EQ(GroupAt(e, 4, 3), 3);
  EXPECT_EQ(CountGroupStones(e, 7), 0);
  EXPECT_EQ(CountGroupStones(e, 3), 3);
  EXPECT_EQ(GroupAt(e, 3, 5), 8) << "other groups keep their numbers";

  MergeGroups(e, 3, 8);  // the smaller number wins whichever comes first
  EXPECT_EQ(GroupAt(e, 3, 5), 3);
  EXPECT_EQ(CountGroupStones(e, 3), 4);
  // Group 0 holds the empty points: 81 less the 9 stones is 72, which merging must not change.
  EXPECT_EQ(CountGroupStones(e, 0), 81 - 9);
}

TEST(VirtualGroups, DiagonalWithBothCrossingPointsEmptyJoins) {
  for (const JoinCase& c : {
           JoinCase{"(4,4)-(5,5)", "\n\n\n...X\n....X\n", {4, 4}, {5, 5}, true},
           JoinCase{"(5,4)-(4,5)", "\n\n\n....O\n...O\n", {5, 4}, {4, 5}, true},
           JoinCase{"colours differ", "\n\n\n...X\n....O\n", {4, 4}, {5, 5}, false},
       }) {
    SCOPED_TRACE(c.name);
    Engine e;
    LoadDiagram(e, 9, c.diagram);
    TakeSnapshot(e);
    // The whole analysis forms the groups itself, so InitGroups is not called first.
    AnalyseVirtualGroups(e);
    EXPECT_EQ(SameGroup(e, c.a, c.b), c.joined);
    const ChainId g = GroupAt(e, c.a.x, c.a.y);
    EXPECT_EQ(CountGroupStones(e, g), c.joined ? 2 : 1);
    EXPECT_EQ(e.groups.GroupColour[g], e.board.BoardGrid[Idx21(c.a.x, c.a.y)]);
  }
}

// Diagonals with cutting stones: the reading decides.
TEST(VirtualGroups, DiagonalWithCuttingStonesIsReadOut) {
  // For (4, 4)-(5, 5) the crossing points are (5, 4) and (4, 5). In the first case white on (5, 4)
  // has one liberty left, (5, 3). In the second a white stone on (4, 5) would have only (4, 6), so
  // that cut fails although the chain on (5, 4) is strong. In the third the same stone connects to
  // (3, 5), and the diagonal is cut.
  const JoinCase cases[] = {
      {"the cutting stone is in atari and the diagonal stones are safe",
       "\n\n"
       ".........\n"
       "...XOX...\n"
       "....X....\n",
       {4, 4},
       {5, 5},
       true},
      {"the cutting chain is strong but a cut at the other point is captured",
       "\n\n"
       "....OO...\n"
       "...XOO...\n"
       "..X.X....\n",
       {4, 4},
       {5, 5},
       true},
      {"the cutting chain is strong and the other cut joins a strong chain",
       "\n\n"
       "....OO...\n"
       "...XOO...\n"
       ".OO.X....\n",
       {4, 4},
       {5, 5},
       false},
      {"a crosscut on the edge: one cutting stone cannot run",
       "..XXO....\n"
       "...OXX...\n",
       {4, 1},
       {5, 2},
       true},
      {"a crosscut between strong chains",
       "\n\n"
       "....O....\n"
       "...XOO...\n"
       "..OOX....\n"
       "...O.....\n",
       {4, 4},
       {5, 5},
       false},
  };
  for (const JoinCase& c : cases) ExpectJoin(c, ConnectDiagonals);
}

TEST(VirtualGroups, ParallelPairsJoinAlongEveryEdgeWithoutReading) {
  // In the first case the points between the pairs are (4, 4) and (5, 4). If white takes one,
  // black takes the other and is connected, so no reading is needed. That fails once a stone
  // stands between them or one of the four stones is absent.
  const JoinCase cases[] = {
      {"across rows in the middle", "\n\n...XX\n\n...XX\n", {4, 3}, {4, 5}, true},
      {"across columns on the top edge", "X.X\nX.X\n", {1, 1}, {3, 1}, true},
      {"across rows on the right edge", "\n\n.......XX\n\n.......XX\n", {8, 3}, {8, 5}, true},
      {"across columns on the bottom edge", "\n\n\n\n\n\n\n..O.O\n..O.O\n", {3, 8}, {5, 8}, true},
      {"a stone between the pairs", "\n\n...XX\n....O\n...XX\n", {4, 3}, {4, 5}, false},
      {"one pair incomplete", "\n\n...XX\n\n...X.\n", {4, 3}, {4, 5}, false},
  };
  for (const JoinCase& c : cases) {
    Engine e;
    LoadDiagram(e, 9, c.diagram);
    TrialCounter counter;
    e.observer = &counter;
    PrepareAnalysis(e);
    // The preparation may have made trial moves of its own; only those of the connection test
    // count.
    counter.trialMoves = 0;
    ConnectParallelPairs(e);
    EXPECT_EQ(SameGroup(e, c.a, c.b), c.joined) << c.name;
    EXPECT_EQ(counter.trialMoves, 0) << c.name;
  }
}

TEST(VirtualGroups, SupportedJumps) {
  // The jump is supported by a stone next to one end, such as (5, 6) beside (4, 6). A white cut on
  // (4, 5) has two liberties, (3, 5) and (5, 5), and one black stone there puts it in atari. On
  // the left edge a cut on (1, 5) has only (2, 5).
  const JoinCase cases[] = {
      {"in the open the cutting stone is left in atari",
       "\n\n\n"
       "...X.....\n"
       ".........\n"
       "...XX....\n",
       {4, 4},
       {4, 6},
       true},
      {"the cutting stones join strong chains",
       "\n\n"
       ".....O...\n"
       "...X.OO..\n"
       ".OO......\n"
       ".O.XX....\n",
       {4, 4},
       {4, 6},
       false},
      // On the first line the cutting stone is captured at once and the cut
      // on its own is read.
      {"on the left edge", "\n\n\nX\n\nXX\n", {1, 4}, {1, 6}, true},
      {"on the right edge", "\n\n\n........X\n\n.......XX\n", {9, 4}, {9, 6}, true},
      {"on the top edge", "...X.X\n.....X\n", {4, 1}, {6, 1}, true},
      {"on the bottom edge", "\n\n\n\n\n\n\n.....X\n...X.X\n", {4, 9}, {6, 9}, true},
  };
  for (const JoinCase& c : cases) ExpectJoin(c, ConnectSupportedJumps);
}

TEST(VirtualGroups, KnightsMoveOnTheEdgeJoinsWhenBothCutsAreCaptured) {
  // The cuts are on (1, 6) and (2, 6), the points between the two stones; both must fail.
  ExpectJoin({"(1,5)-(2,7)", "\n\n\n\nX\n\n.X\n", {1, 5}, {2, 7}, true}, ConnectKnightMoves);
}

TEST(VirtualGroups, KnightsMoveWithAThirdStoneInItsBoxIsNotTried) {
  // (4,4)-(5,6) spans columns 4..5, rows 4..6; (6,4)-(4,5) columns 4..6, rows 4..5.
  const JoinCase cases[] = {
      {"own stone beside the first", "\n\n\n...XX\n\n....X\n", {4, 4}, {5, 6}, false},
      {"own stone beside the second", "\n\n\n...X\n\n...XX\n", {4, 4}, {5, 6}, false},
      {"opponent on a cutting point", "\n\n\n...X\n...O\n....X\n", {4, 4}, {5, 6}, false},
      {"opponent on the other cutting point", "\n\n\n...X\n....O\n....X\n", {4, 4}, {5, 6}, false},
      {"flat knight, own stone", "\n\n\n...X.X\n...X\n", {6, 4}, {4, 5}, false},
      {"flat knight, opponent in the middle", "\n\n\n.....X\n...XO\n", {6, 4}, {4, 5}, false},
  };
  for (const JoinCase& c : cases) {
    Engine e;
    LoadDiagram(e, 9, c.diagram);
    TrialCounter counter;
    e.observer = &counter;
    PrepareAnalysis(e);
    counter.trialMoves = 0;
    ConnectKnightMoves(e);
    EXPECT_FALSE(SameGroup(e, c.a, c.b)) << c.name;
    // Without this check a pair that was read and found cut would pass too. Zero trial moves shows
    // that it was turned away before any reading.
    EXPECT_EQ(counter.trialMoves, 0) << c.name;
  }
}

TEST(VirtualGroups, OnePointJumpInTheOpenJoinsWithoutTrialMoves) {
  for (const char* diagram : {"\n\n...X\n\n...X\n", "\n\n\n..X.X\n"}) {
    Engine e;
    LoadDiagram(e, 9, diagram);
    TrialCounter counter;
    e.observer = &counter;
    TakeSnapshot(e);
    AnalyseVirtualGroups(e);
    // The first diagram has stones on (4, 3) and (4, 5), the second on (3, 4) and (5, 4), so an
    // empty (4, 3) means the second.
    const ChainId g = GroupAt(e, 4, 3) != 0 ? GroupAt(e, 4, 3) : GroupAt(e, 3, 4);
    EXPECT_EQ(CountGroupStones(e, g), 2) << diagram;
    EXPECT_EQ(counter.trialMoves, 0) << diagram;
  }
}

TEST(VirtualGroups, OnePointJumpNextToTheEdgeReadsTheWedge) {
  // The flag read tells whether trial moves are expected. In the last case white on (1, 4) would
  // have black on (1, 3), (1, 5) and (2, 4) and no liberty, so the wedge cannot be played and the
  // stones join unread. In the third the wedge connects to the white stone on (2, 4), which only
  // reading can judge.
  const struct {
    JoinCase join;
    bool read;
  } cases[] = {
      {{"column 1: the wedge is captured", "\n\nX\n\nX\n", {1, 3}, {1, 5}, true}, true},
      {{"row 1: the wedge is captured", "..X.X\n", {3, 1}, {5, 1}, true}, true},
      {{"column 1: the wedge joins a strong chain", "\n\nX\n.OOO\nX\n", {1, 3}, {1, 5}, false},
       true},
      {{"column 1: the wedge is suicide", "\n\nX\n.X\nX\n", {1, 3}, {1, 5}, true}, false},
  };
  for (const auto& c : cases) {
    Engine e;
    LoadDiagram(e, 9, c.join.diagram, false);
    TrialCounter counter;
    e.observer = &counter;
    PrepareAnalysis(e);
    const Engine before = e;
    counter.trialMoves = 0;
    ConnectOnePointJumps(e);
    EXPECT_EQ(SameGroup(e, c.join.a, c.join.b), c.join.joined) << c.join.name;
    EXPECT_EQ(counter.trialMoves > 0, c.read) << c.join.name;
    ExpectRestored(e, before);
  }
}

TEST(VirtualGroups, ThirdLineExtensionJoinsWhenTheBoxHoldsNoOpponent) {
  // For (3, 3)-(6, 3) the cases fit a box of columns 3 to 6 and rows 1 to 4. (3, 1) and (6, 4) are
  // its corners and spoil the join; (7, 3), (2, 2) and (4, 5) are just outside and do not.
  const struct {
    Point white;  // (0, 0): none
    bool joined;
  } cases[] = {
      {{0, 0}, true},  {{3, 1}, false}, {{6, 4}, false}, {{4, 2}, false},
      {{5, 3}, false}, {{7, 3}, true},  {{2, 2}, true},  {{4, 5}, true},
  };
  for (const auto& c : cases) {
    Engine e;
    LoadDiagram(e, 19, "\n\n..X..X\n");
    if (!c.white.IsNone()) {
      // The stone goes straight into the grid, so the board's own text is loaded again to rebuild
      // the chains that InitGroups copies.
      e.board.BoardGrid[Idx21(c.white.x, c.white.y)] = White;
      LoadDiagram(e, 19, BoardText(e));
    }
    InitGroups(e);
    ConnectThirdLineExtensions(e);
    EXPECT_EQ(SameGroup(e, {3, 3}, {6, 3}), c.joined) << int(c.white.x) << "," << int(c.white.y);
  }
}

TEST(VirtualGroups, ThirdLineExtensionsOnTheOtherSides) {
  for (const char* diagram : {
           // bottom: (10,17)-(13,17)
           "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n.........X..X\n",
           // left: (3,10)-(3,13)
           "\n\n\n\n\n\n\n\n\n..X\n\n\n..X\n",
           // right: (17,10)-(17,13)
           "\n\n\n\n\n\n\n\n\n................O\n\n\n................O\n",
       }) {
    Engine e;
    LoadDiagram(e, 19, diagram);
    InitGroups(e);
    ConnectThirdLineExtensions(e);
    int stones = 0;
    ChainId group = 0;
    for (int x = 1; x <= 19; ++x) {
      for (int y = 1; y <= 19; ++y) {
        if (GroupAt(e, x, y) == 0) continue;
        ++stones;
        group = GroupAt(e, x, y);
      }
    }
    EXPECT_EQ(stones, 2);
    // Had the stones not been joined, the last one scanned would be alone in its group and the
    // count would be 1.
    EXPECT_EQ(CountGroupStones(e, group), 2) << diagram;
  }
}

// Over random positions the analysis leaves the position as it found it, and
// the groups are unions of whole chains of one colour, numbered by their
// smallest chain.
TEST(VirtualGroups, AnalysisRestoresThePositionAndGroupsAreWellFormed) {
  std::mt19937 rng(4242);
  for (int size : {9, 13, 19}) {
    for (int round = 0; round < 10; ++round) {
      Engine e;
      testing::SetUpBoard(e, size);
      // Gives 10 to 63 moves on 9 x 9 and 10 to 249 on 19 x 19, so both sparse and crowded boards
      // occur.
      const int moves = 10 + static_cast<int>(rng() % (size * size * 2 / 3));
      for (int m = 0; m < moves; ++m) {
        const Point p = testing::RandomMove(e, rng, 80, 1);
        if (p.IsPass()) {
          testing::PlayRulesPass(e);
        } else {
          testing::PlayRulesMove(e, p.x, p.y);
        }
      }
      TakeSnapshot(e);
      AnalyseCaptures(e);
      const Engine before = e;
      AnalyseVirtualGroups(e);
      ExpectRestored(e, before);
      ASSERT_EQ(CheckConsistency(e), "");
      EXPECT_TRUE(e.internalErrors.empty());

      // In both arrays 0 means not seen yet, which works because empty points, with chain 0, are
      // skipped below.
      std::array<ChainId, kChainSlots> groupOfChain{};
      std::array<ChainId, kChainSlots> smallest{};
      for (int x = 1; x <= size; ++x) {
        for (int y = 1; y <= size; ++y) {
          const ChainId chain = e.board.ChainMap[Idx21(x, y)];
          const ChainId g = GroupAt(e, x, y);
          ASSERT_EQ(chain == 0, g == 0);
          if (chain == 0) continue;
          ASSERT_EQ(e.groups.GroupColour[g], e.board.ChainColour[chain]);
          if (groupOfChain[chain] == 0) groupOfChain[chain] = g;
          ASSERT_EQ(groupOfChain[chain], g) << "a chain split between groups";
          if (smallest[g] == 0 || chain < smallest[g]) smallest[g] = chain;
        }
      }
      for (int g = 1; g <= kMaxChains; ++g) {
        // A merge keeps the smaller number, so chains 3, 7 and 8 joined together must be group 3.
        // Numbers without stones, such as those merged away, are still 0 here and are skipped.
        if (smallest[g] != 0) {
          EXPECT_EQ(smallest[g], g);
        }
      }
    }
  }
}

}  // namespace
}  // namespace pebblix
