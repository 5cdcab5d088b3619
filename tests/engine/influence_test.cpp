/*
 * Checks that the influence analysis turns stones into signed values, black positive and white
 * negative, within -9 to 9. Some tests load a diagram and run the whole analysis through Analyse,
 * which also requires the position to come back unchanged. Others write values straight into the
 * influence grid and call a single step, so that one rule can be traced by hand. The steps share
 * the influence grid and the live-stone grid inside the engine, so a single-step test must prepare
 * both before its call. A last test plays random games and checks properties that hold for any
 * position.
 */
#include "engine/influence.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/trial.h"
#include "tests/support/diagram.h"
#include "tests/support/engine_expectations.h"
#include "tests/support/random_play.h"

namespace pebblix {
namespace {

using testing::ExpectRestored;
using testing::LoadDiagram;
using testing::SetUpBoard;

// The influence grid with its border, one row per line, for failure messages.
std::string InfluenceText(const Engine& e) {
  const int n = e.settings.BoardSize;
  std::ostringstream out;
  for (int y = 0; y <= n + 1; ++y) {
    // The braces turn the int8_t into an int; streamed as it is, it would print as a character.
    for (int x = 0; x <= n + 1; ++x) out << ' ' << int{InfluenceAt(e, x, y)};
    out << '\n';
  }
  return out.str();
}

// The analysis as the administration runs it: the snapshot holds the position.
void Analyse(Engine& e) {
  // The copy is made before TakeSnapshot, so the comparison at the end is against a state that no
  // call in here has touched.
  const Engine before = e;
  TakeSnapshot(e);
  AnalyseInfluence(e);
  ExpectRestored(e, before);
}

// An empty board whose live-stone grid is the board itself, for the single steps.
void SetUpSteps(Engine& e, int size) {
  SetUpBoard(e, size);
  // This bypasses BuildLiveStoneGrid, so no chain is read as lost and the step under test sees
  // only the values a test sets. A stone put on the board after this copy does not appear in the
  // live-stone grid.
  e.influence.LiveStoneGrid = e.board.BoardGrid;
}

void Set(Engine& e, int x, int y, int v) {
  e.influence.InfluenceGrid[Idx21(x, y)] = static_cast<int8_t>(v);
}

TEST(Influence, EmptyBoardIsNeutralEverywhereAfterAnOldGrid) {
  for (int size : {9, 13, 19}) {
    Engine e;
    SetUpBoard(e, size);
    // The old values fill the whole array, also the cells a 9 x 9 board does not use, and the loop
    // below expects 0 in those cells too. Clearing only the points of the current board would fail
    // here.
    e.influence.InfluenceGrid.fill(5);
    Analyse(e);
    for (int i = 0; i < kGridCells; ++i) {
      ASSERT_EQ(e.influence.InfluenceGrid[i], 0) << "size " << size << " cell " << i;
    }
  }
}

TEST(Influence, LoneStoneSpreadsOverTwoRings) {
  Engine e;
  // Nine line breaks skip nine rows and nine dots skip nine columns, which puts the stone on (10,
  // 10), far enough from the edges that the line and corner steps do not alter its rings.
  LoadDiagram(e, 19, std::string(9, '\n') + ".........X\n");
  Analyse(e);
  EXPECT_EQ(InfluenceAt(e, 10, 10), 9);
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(InfluenceAt(e, 10 + DirX[d], 10 + DirY[d]), 4);
  // 2.5 for a diagonal stone rounds to the even 2.
  for (int d = 5; d <= 8; ++d) EXPECT_EQ(InfluenceAt(e, 10 + DirX[d], 10 + DirY[d]), 2);
  // Two steps out: (4 + 2 + 2) / (1.5 * 3) = 1.78, truncated.
  EXPECT_EQ(InfluenceAt(e, 12, 10), 1);
  EXPECT_EQ(InfluenceAt(e, 8, 10), 1);
  EXPECT_EQ(InfluenceAt(e, 10, 8), 1);
  EXPECT_EQ(InfluenceAt(e, 10, 12), 1);
  int total = 0;
  // The sum runs over the whole array, so a lone stray value outside the points checked above
  // would change the total of 37.
  for (int8_t v : e.influence.InfluenceGrid) total += v;
  EXPECT_EQ(total, 9 + 4 * 4 + 4 * 2 + 4 * 1) << InfluenceText(e);
}

TEST(Influence, PointTwoStepsFromBothColoursGetsNoSecondRing) {
  Engine e;
  // Black stands on (10, 10) and White on (14, 10), so (12, 10) is two steps from both. The points
  // two steps out on the far sides, (8, 10) and (16, 10), still get their value.
  LoadDiagram(e, 19, std::string(9, '\n') + ".........X...O\n");
  Analyse(e);
  EXPECT_EQ(InfluenceAt(e, 12, 10), 0) << InfluenceText(e);
  EXPECT_EQ(InfluenceAt(e, 8, 10), 1);
  EXPECT_EQ(InfluenceAt(e, 16, 10), -1);
}

// A lost chain leaves the live-stone grid and counts fully for the capturer;
// a chain that gets out stays.
TEST(Influence, LostChainsCountForTheCapturer) {
  // In the first case Black's only liberty is (1, 2); after extending there only (1, 3) is left,
  // so the chain is lost. In the third, White on (1, 2) leaves (2, 1), where an extension finds no
  // liberty at all. In the last, extending to (3, 4) gains three liberties, so the stone stays and
  // keeps 9.
  struct Case {
    const char* name;
    const char* diagram;
    int x, y;
    uint8_t live;
    int influence;
  } cases[] = {
      {"black in atari, extending leaves one liberty", "XO\n.O\n", 1, 1, Empty, -9},
      {"white in atari, extending leaves one liberty", "OX\n.X\n", 1, 1, Empty, 9},
      {"black with two liberties, both ataris fatal", "X.O\n.O.\nO..\n", 1, 1, Empty, -9},
      {"black in atari that escapes", "....\n..O.\n.OXO\n....\n", 3, 3, Black, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    LoadDiagram(e, 9, c.diagram);
    Analyse(e);
    EXPECT_EQ(e.influence.LiveStoneGrid[Idx21(c.x, c.y)], c.live);
    EXPECT_EQ(InfluenceAt(e, c.x, c.y), c.influence) << InfluenceText(e);
    // On 9 x 9 columns 0 and 10 are the border, which must survive the rebuilding of the
    // live-stone grid.
    EXPECT_EQ(e.influence.LiveStoneGrid[Idx21(0, 3)], Border);
    EXPECT_EQ(e.influence.LiveStoneGrid[Idx21(10, 3)], Border);
  }
}

TEST(Influence, LostStoneIsEmptyForTheFirstRing) {
  Engine e;
  // The black stone in the corner cannot get out, so (1, 2) touches only
  // white: -4 for (2, 2) and -2.5 for (2, 1), rounded to -6.
  LoadDiagram(e, 9, "XO\n.O\n");
  const Engine before = e;
  TakeSnapshot(e);
  // The order matters: the live-stone grid must be built before the seeding and the ring, which
  // depend on the lost stone being gone. If (1, 1) still counted as black, (1, 2) would touch both
  // colours and stay 0. The ring alone would give (1, 1) only -4 - 2.5, so its -9 has to come from
  // an earlier step.
  ClearInfluence(e);
  BuildLiveStoneGrid(e);
  ExpectRestored(e, before);
  SeedStoneInfluence(e);
  SpreadFirstRing(e);
  EXPECT_EQ(InfluenceAt(e, 1, 1), -9);
  EXPECT_EQ(InfluenceAt(e, 1, 2), -6);
}

TEST(Influence, FirstRingCountsStonesAroundEmptyPoints) {
  // Orthogonal stones add 4 and diagonal ones 2.5; the sum is rounded half to even and then
  // limited to 9. A diagonal stone does not count when the two points it shares with (3, 3) both
  // hold the other colour, which is why two O give a plain -8.
  struct Case {
    const char* diagram;
    int expected;  // at (3, 3)
  } cases[] = {
      {"\n.X\n", 2},              // one diagonal: 2.5 rounds to 2
      {"\n.X.X\n", 5},            // two diagonals
      {"\n.X.X\n\n.X\n", 8},      // three diagonals: 7.5 rounds to 8
      {"\n..X\n..\n", 4},         // one orthogonal
      {"\n.XX\n", 6},             // orthogonal and diagonal: 6.5 rounds to 6
      {"\n..X\n.X.X\n..X\n", 9},  // four orthogonals: 16 is cut to 9
      {"\n.XO\n.O\n", -8},        // the diagonal X is cut off by the two O
      {"\n.OX\n.X\n", 8},         // and the other way round
      {"\n.X\n.O\n", 0},          // touching both colours: left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diagram);
    Engine e;
    LoadDiagram(e, 9, c.diagram);
    // The board is copied as it stands, so chains are not tested for capture here and only the
    // ring rule decides the result.
    e.influence.LiveStoneGrid = e.board.BoardGrid;
    ClearInfluence(e);
    SeedStoneInfluence(e);
    SpreadFirstRing(e);
    EXPECT_EQ(InfluenceAt(e, 3, 3), c.expected);
  }
}

TEST(Influence, ConflictStepClearsOpposedNeighboursButNotStones) {
  Engine e;
  LoadDiagram(e, 9, "\n\n\n\n\n.....X\n");
  e.influence.LiveStoneGrid = e.board.BoardGrid;
  ClearInfluence(e);
  Set(e, 2, 2, 4);  // an orthogonal pair
  Set(e, 2, 3, -4);
  Set(e, 6, 6, 9);   // the stone
  // The points between this pair are (6, 6) and (5, 7). The stone on (6, 6) keeps the diagonal
  // rule from applying, so (5, 6) keeps its 3, while the pair at (2, 8) and (3, 9) has nothing
  // between and loses both values.
  Set(e, 5, 6, 3);   // a diagonal pair with the stone between its points:
  Set(e, 6, 7, -3);  // only the orthogonal clash with the stone clears (6, 7)
  Set(e, 2, 8, 3);   // an open diagonal pair
  Set(e, 3, 9, -3);
  Set(e, 8, 2, -3);  // the other diagonal
  Set(e, 9, 1, 2);
  RemoveInfluenceConflicts(e);
  EXPECT_EQ(InfluenceAt(e, 2, 2), 0);
  EXPECT_EQ(InfluenceAt(e, 2, 3), 0);
  EXPECT_EQ(InfluenceAt(e, 6, 6), 9);
  EXPECT_EQ(InfluenceAt(e, 5, 6), 3);
  EXPECT_EQ(InfluenceAt(e, 6, 7), 0);
  EXPECT_EQ(InfluenceAt(e, 2, 8), 0);
  EXPECT_EQ(InfluenceAt(e, 3, 9), 0);
  EXPECT_EQ(InfluenceAt(e, 8, 2), 0);
  EXPECT_EQ(InfluenceAt(e, 9, 1), 0);
}

TEST(Influence, SecondLineScalesOrFillsFromTheThirdLine) {
  // p is the point itself, ahead its neighbour on the line, and the q values lie on the third
  // line. A nonzero p is scaled by 1.25 only if both ahead and q are nonzero. A zero p takes
  // (qBehind + 2q + qAhead) / 3.6, unless a neighbour equals -2q, which leaves it at 0. Scaling
  // rounds half to even, while the division truncates.
  struct Case {
    const char* name;
    int p, ahead, q, qAhead, qBehind;
    int expected;
  } cases[] = {
      {"1.25 x 2 = 2.5 rounds to 2", 2, 1, 1, 0, 0, 2},
      {"1.25 x 6 = 7.5 rounds to 8", 6, 1, 1, 0, 0, 8},
      {"1.25 x -8 is clamped", -8, -1, -1, 0, 0, -9},
      {"no neighbour on the line", 3, 0, 1, 0, 0, 3},
      {"no third-line value", 3, 1, 0, 0, 0, 3},
      {"(0 + 6 + 0) / 3.6 truncated", 0, 1, 3, 0, 0, 1},
      {"(6 + 6 + 6) / 3.6 is exactly 5", 0, 1, 3, 6, 6, 5},
      {"(-2 - 8 - 3) / 3.6 truncated toward 0", 0, -1, -4, -2, -3, -3},
      {"a neighbour holds -2q", 0, -6, 3, 0, 0, 0},
      {"a third-line neighbour holds -2q", 0, 1, 3, -6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    SetUpSteps(e, 9);
    // Side 1 walks row 2 to the right; the point is (5, 2), its inner point (5, 3).
    Set(e, 5, 2, c.p);
    Set(e, 6, 2, c.ahead);
    Set(e, 5, 3, c.q);
    Set(e, 6, 3, c.qAhead);
    Set(e, 4, 3, c.qBehind);
    AdjustSecondLineSide(e, 1);
    EXPECT_EQ(InfluenceAt(e, 5, 2), c.expected);
    EXPECT_TRUE(e.internalErrors.empty());
  }
}

TEST(Influence, SecondLineWalksEverySideInward) {
  Engine e;
  SetUpSteps(e, 9);
  // A lone value next to each second line: the line point gets t / 3.6.
  for (auto [px, py, qx, qy, sx, sy] :
       {std::array{5, 2, 5, 3, 1, 0}, std::array{8, 5, 7, 5, 0, 1}, std::array{5, 8, 5, 7, 1, 0},
        std::array{2, 5, 3, 5, 0, 1}}) {
    Set(e, qx, qy, 4);
    // The line point needs a value beside it as well as the 4 further in, so both are set on the
    // four sides.
    Set(e, px + sx, py + sy, 1);
  }
  AdjustSecondLine(e);
  EXPECT_EQ(InfluenceAt(e, 5, 2), 2);  // 8 / 3.6
  EXPECT_EQ(InfluenceAt(e, 8, 5), 2);
  EXPECT_EQ(InfluenceAt(e, 5, 8), 2);
  EXPECT_EQ(InfluenceAt(e, 2, 5), 2);
}

TEST(Influence, FirstLineAveragesTheSecondLineOrScalesItsOwnValue) {
  // The result is the larger in size of 1.75 times o and (2q + qAhead + qBehind) div 4. With o = 1
  // and three fives, 20 div 4 = 5 beats 1.75. When o and q are both 0 the point stays 0, even
  // though the outer fours would average 2.
  struct Case {
    const char* name;
    int o, q, qAhead, qBehind;
    int expected;
  } cases[] = {
      {"1.75 x 2 = 3.5 rounds to 4", 2, 1, 0, 0, 4},
      {"1.75 x -2 = -3.5 rounds to -4", -2, -1, 0, 0, -4},
      {"the average is larger", 1, 5, 5, 5, 5},
      {"div cuts toward 0", 0, -1, 0, 0, 0},
      {"(2 x -3 - 3 - 2) div 4", 0, -3, -3, -2, -2},
      {"1.75 x 6 = 10.5 is clamped", 6, 0, 0, 0, 9},
      {"both zero: nothing to average", 0, 0, 4, 4, 0},
      {"a stone keeps its 9 among white points", 9, -9, -9, -9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    SetUpSteps(e, 9);
    // Side 1 walks row 1 to the right; the point is (5, 1), its inner point (5, 2).
    Set(e, 5, 1, c.o);
    Set(e, 5, 2, c.q);
    Set(e, 6, 2, c.qAhead);
    Set(e, 4, 2, c.qBehind);
    AdjustFirstLineSide(e, 1);
    EXPECT_EQ(InfluenceAt(e, 5, 1), c.expected);
  }
}

TEST(Influence, CornerPointsTakeTheInnerAverageOrTheirScaledValue) {
  // k picks the factor for the point's own value: 1.5 on (8, 8) and 2 on (9, 9). The average
  // divides by 2.7 when the diagonal d has a value and by 1.8 when it is 0. The larger in size
  // wins, but with h and v both 0 the own value stays unscaled.
  struct Case {
    const char* name;
    int k, o, h, v, d;
    int expected;
  } cases[] = {
      {"(4 + 4 + 1) / 2.7 truncated", 2, 0, 4, 4, 1, 3},
      {"(4 + 5) / 1.8 is exactly 5", 2, 0, 4, 5, 0, 5},
      {"1.5 x 3 = 4.5 rounds to 4", 2, 3, 1, 1, 0, 4},
      {"1.5 x 5 = 7.5 rounds to 8", 2, 5, 1, 1, 0, 8},
      {"a diagonal of the other sign", 2, 0, 4, 4, -1, 0},
      {"the vertical sign rules over the horizontal", 2, 0, 3, -2, 0, 0},
      {"only the point itself has a value", 2, 3, 0, 0, 4, 3},
      {"(-9 - 9 - 9) / 2.7 clamped", 1, 0, -9, -9, -9, -9},
      {"2 x -2 = -4 beats the average", 1, -2, -1, -1, 0, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    SetUpSteps(e, 9);
    // The third corner, (8, 8) or (9, 9), steps toward the centre by (-1, -1).
    const int x = c.k == 2 ? 8 : 9;
    Set(e, x, x, c.o);
    Set(e, x - 1, x, c.h);
    Set(e, x, x - 1, c.v);
    Set(e, x - 1, x - 1, c.d);
    AdjustCornerPoints(e, c.k);
    EXPECT_EQ(InfluenceAt(e, x, x), c.expected);
    EXPECT_TRUE(e.internalErrors.empty());
  }
}

TEST(Influence, EdgeStepNumbersOutsideTheirTablesAreInternalErrors) {
  Engine e;
  SetUpSteps(e, 9);
  // With these two values a valid call for side 1 would raise (5, 2) to 8 / 3.6, cut to 2, so an
  // unchanged grid shows that the rejected calls wrote nothing.
  Set(e, 5, 3, 4);
  Set(e, 6, 2, 4);
  const auto before = e.influence.InfluenceGrid;
  AdjustSecondLineSide(e, 5);
  AdjustCornerPoint(e, 2, 0);
  AdjustCornerPoints(e, 3);
  AdjustFirstLineSide(e, 0);
  // The vector comparison includes the order, so the codes must follow the order of the four calls
  // above.
  EXPECT_EQ(e.internalErrors, (std::vector<uint8_t>{15, 16, 17, 18}));
  EXPECT_EQ(e.influence.InfluenceGrid, before);
}

TEST(Influence, SurroundedZeroPointsTakeTheMajoritySign) {
  Engine e;
  SetUpSteps(e, 9);
  for (auto [x, y] : {std::pair{4, 5}, {6, 5}, {5, 4}}) Set(e, x, y, 3);   // (5, 5): three
  for (auto [x, y] : {std::pair{2, 1}, {1, 2}, {3, 2}}) Set(e, x, y, -2);  // (2, 2): three
  // A corner point has only two neighbours on the board, so it cannot reach the three of one sign
  // that the other two points have.
  for (auto [x, y] : {std::pair{2, 9}, {1, 8}}) Set(e, x, y, 5);  // (1, 9): the border is 0
  FillSurroundedPoints(e);
  EXPECT_EQ(InfluenceAt(e, 5, 5), 1);
  EXPECT_EQ(InfluenceAt(e, 2, 2), -1);
  EXPECT_EQ(InfluenceAt(e, 1, 9), 0);
}

TEST(Influence, WeakPointsRiseToTheirWeakestOpenNeighbour) {
  // The smallest neighbour is taken by size, whatever its sign, and the point keeps its own sign:
  // -1 among -4, 6, 3 and -7 becomes -3.
  struct Case {
    const char* name;
    int i;
    int neighbours[4];
    bool stone;
    int expected;
  } cases[] = {
      {"raised to the smallest", 2, {5, 6, 3, 7}, false, 3},
      {"keeps its sign", -1, {-4, 6, 3, -7}, false, -3},
      {"a neighbour with 0", 2, {5, 6, 0, 7}, false, 2},
      {"a neighbour with a stone", 2, {5, 6, 9, 7}, true, 2},
      {"already 5", 5, {8, 8, 8, 8}, false, 5},
      {"not weaker than its neighbours", 4, {5, 4, 6, 7}, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    SetUpSteps(e, 9);
    // The smallest neighbour would be 5, so without the stone the 2 would rise; the stone is what
    // holds it back.
    if (c.stone) e.board.BoardGrid[Idx21(6, 5)] = Black;
    Set(e, 5, 5, c.i);
    for (int d = 1; d <= 4; ++d) Set(e, 5 + DirX[d], 5 + DirY[d], c.neighbours[d - 1]);
    RaiseWeakPoints(e);
    EXPECT_EQ(InfluenceAt(e, 5, 5), c.expected);
  }
  // The first line is left alone.
  Engine e;
  SetUpSteps(e, 9);
  Set(e, 5, 1, 1);
  // Direction 2 is left out because it leads from the first line onto the border.
  for (int d : {1, 3, 4}) Set(e, 5 + DirX[d], 1 + DirY[d], 6);
  RaiseWeakPoints(e);
  EXPECT_EQ(InfluenceAt(e, 5, 1), 1);
}

TEST(Influence, RandomPositionsStayInRangeAndKeepLiveStonesAtNine) {
  // The fixed seed makes a failing position repeatable. One generator runs through the three
  // sizes, so changing the list of sizes also changes the later games.
  std::mt19937 rng(2024);
  for (int size : {9, 13, 19}) {
    Engine e;
    SetUpBoard(e, size);
    for (int move = 0; move < size * size; ++move) {
      const Point p = testing::RandomMove(e, rng);
      if (p.IsPass()) {
        testing::PlayRulesPass(e);
      } else {
        testing::PlayRulesMove(e, p.x, p.y);
      }
      // Analysing one position in seven keeps the run short. The same engine plays on afterwards,
      // so later analyses start from the grids the earlier ones left.
      if (move % 7 != 0) continue;
      Analyse(e);
      for (int x = 0; x <= size + 1; ++x) {
        for (int y = 0; y <= size + 1; ++y) {
          const int v = InfluenceAt(e, x, y);
          const bool border = x == 0 || y == 0 || x == size + 1 || y == size + 1;
          const uint8_t live = e.influence.LiveStoneGrid[Idx21(x, y)];
          const uint8_t stone = e.board.BoardGrid[Idx21(x, y)];
          if (border) {
            ASSERT_EQ(v, 0) << x << "," << y;
            ASSERT_EQ(live, Border);
            continue;
          }
          ASSERT_LE(v, 9);
          ASSERT_GE(v, -9);
          ASSERT_TRUE(live == stone || live == Empty) << x << "," << y;
          if (live == Black || live == White) {
            ASSERT_EQ(v, live == Black ? 9 : -9) << x << "," << y;
          }
          // A lost chain leaves the live grid as a whole.
          if (live == Empty && stone != Empty) {
            // Comparing direct neighbours is enough: the check is made from each lost stone in
            // turn, so it reaches along the whole chain. A border cell never equals a stone colour
            // and drops out by itself.
            for (int d = 1; d <= 4; ++d) {
              const int i = Idx21(x + DirX[d], y + DirY[d]);
              if (e.board.BoardGrid[i] == stone) {
                ASSERT_EQ(e.influence.LiveStoneGrid[i], Empty);
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace pebblix
