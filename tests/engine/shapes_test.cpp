#include "engine/shapes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/entry_points.h"
#include "engine/move_values.h"
#include "engine/trial.h"
#include "tests/support/diagram.h"
#include "tests/support/engine_expectations.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::CheckConsistency;
using testing::LoadDiagram;
using testing::Reasons;

// A 5 x 5 drawing, rows from the top: the character at row i, column j.
using Drawing = std::array<std::string_view, 5>;

// The cells of a drawing placed by f(i, j) -> window cell (x, y).
template <typename F>
ShapeCells Place(const Drawing& d, F f) {
  ShapeCells cells{};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      const auto [x, y] = f(i, j);
      cells[x * 5 + y] = d[i][j];
    }
  }
  return cells;
}

struct Numbers {
  uint8_t value = 20;
  uint8_t minLiberties = 0;
  uint8_t libertyLimit = 0;
  int32_t number = 7;
};

// A corner shape drawn with the board's corner at the top left, in the four
// corners' orientations (top-left, top-right, bottom-right, bottom-left).
CornerShapeRecord CornerShape(const Drawing& d, Numbers n = {}) {
  CornerShapeRecord r;
  r.Cells[0] = Place(d, [](int i, int j) { return std::pair{j, i}; });
  r.Cells[1] = Place(d, [](int i, int j) { return std::pair{4 - j, i}; });
  r.Cells[2] = Place(d, [](int i, int j) { return std::pair{4 - j, 4 - i}; });
  r.Cells[3] = Place(d, [](int i, int j) { return std::pair{j, 4 - i}; });
  r.Value = n.value;
  r.MinLiberties = n.minLiberties;
  r.LibertyLimit = n.libertyLimit;
  r.ShapeNumber = n.number;
  return r;
}

// An edge shape drawn with the board's edge along the left column, turned to
// the top, right, bottom and left edges.
EdgeShapeRecord EdgeShape(const Drawing& d, Numbers n = {}) {
  EdgeShapeRecord r;
  r.Cells[0] = Place(d, [](int i, int j) { return std::pair{4 - i, j}; });
  r.Cells[1] = Place(d, [](int i, int j) { return std::pair{4 - j, 4 - i}; });
  r.Cells[2] = Place(d, [](int i, int j) { return std::pair{i, 4 - j}; });
  r.Cells[3] = Place(d, [](int i, int j) { return std::pair{j, i}; });
  r.Value = n.value;
  r.MinLiberties = n.minLiberties;
  r.LibertyLimit = n.libertyLimit;
  r.ShapeNumber = n.number;
  return r;
}

// A middle shape in the one orientation it is drawn in.
MiddleShapeRecord MiddleShape(const Drawing& d, Numbers n = {}) {
  MiddleShapeRecord r;
  r.Cells = Place(d, [](int i, int j) { return std::pair{j, i}; });
  r.Value = n.value;
  r.MinLiberties = n.minLiberties;
  r.LibertyLimit = n.libertyLimit;
  r.ShapeNumber = n.number;
  return r;
}

// A position analysed and made ready the way the thinking does it.
void Prepare(Engine& e, int size, std::string_view diagram) {
  LoadDiagram(e, size, diagram, true);
  Analyse(e);
  TakeSnapshot(e);
  ClearMoveReasons(e);
  InitMoveValues(e);
}

// Runs ShapeMoves and checks that every trial move was taken back.
void RunShapes(Engine& e) {
  const std::string board = BoardText(e);
  const Board before = e.board;
  ShapeMoves(e);
  EXPECT_EQ(BoardText(e), board);
  EXPECT_EQ(e.board.ChainMap, before.ChainMap);
  EXPECT_EQ(e.board.ChainLiberties, before.ChainLiberties);
  EXPECT_EQ(e.board.BlackToMove, before.BlackToMove);
  EXPECT_EQ(e.board.KoPoint, before.KoPoint);
  EXPECT_EQ(e.trial.TrialDepth, 0);
  EXPECT_EQ(e.trial.count, 0);
  EXPECT_EQ(CheckConsistency(e), "");
}

struct StageLog : EngineObserver {
  std::vector<int> stages;
  void ShowThinkStage(uint8_t stage, int32_t) override {
    if (stage != 255) stages.push_back(stage);
  }
  void ReportInternalError(uint8_t) override {}
};

constexpr Drawing kThreeThree{"-----", "-----", "--H--", "-----", "-----"};

TEST(CornerShapes, ThreeThreeOfAnEmptyBoardInAllFourCorners) {
  for (int n : {9, 13, 19}) {
    Engine e;
    Prepare(e, n, "");
    e.patterns.CornerShapeList.push_back(CornerShape(kThreeThree));
    const auto start = e.values.MoveValueGrid;
    StageLog log;
    e.observer = &log;
    RunShapes(e);
    e.observer = nullptr;
    EXPECT_EQ(log.stages, (std::vector<int>{1, 2, 3}));
    const std::string far = std::to_string(n - 2);
    EXPECT_EQ(Reasons(e), "H7@3,3 H7@" + far + ",3 H7@" + far + "," + far + " H7@3," + far) << n;
    for (int x = 1; x <= n; ++x) {
      for (int y = 1; y <= n; ++y) {
        const bool three = (x == 3 || x == n - 2) && (y == 3 || y == n - 2);
        EXPECT_EQ(MoveValue(e, x, y), start[Idx19(x, y)] + (three ? 20 : 0)) << n << " " << x;
      }
    }
  }
}

TEST(CornerShapes, AStoneInTheWindowSpoilsOnlyThatCorner) {
  Engine e;
  Prepare(e, 9, "\n\n\n\n\n\n\n\n....O....\n");  // white on the bottom edge at (5, 9)
  e.patterns.CornerShapeList.push_back(CornerShape(kThreeThree));
  RunShapes(e);
  // (5, 9) lies in both bottom corner windows of a 9 x 9 board.
  EXPECT_EQ(Reasons(e), "H7@3,3 H7@7,3");
}

// A black stone on (5, 4); each drawing would fit the empty points around it.
TEST(MiddleAndEdgeShapes, WithoutAnAnchorCellNothingMatches) {
  struct Case {
    const char* name;
    Drawing drawing;
    bool edge;
    const char* reasons;
  };
  const Case kCases[] = {
      {"middle, x and o only", {".....", "..o..", ".oHo.", "..o..", "....."}, false, ""},
      {"middle, anchored on the stone",
       {".....", "..X..", ".oHo.", "..o..", "....."},
       false,
       "M7@5,5"},
      {"edge, x and o only", {"x....", "Ho...", "x....", ".....", "....."}, true, ""},
  };
  for (const Case& c : kCases) {
    Engine e;
    Prepare(e, 9, "\n\n\n....X....\n");
    if (c.edge) {
      e.patterns.EdgeShapeList.push_back(EdgeShape(c.drawing));
    } else {
      e.patterns.MiddleShapeList.push_back(MiddleShape(c.drawing));
    }
    RunShapes(e);
    EXPECT_EQ(Reasons(e), c.reasons) << c.name;
  }
}

TEST(Shapes, InsideTheJosekiAreaOnlyCornerShapesPropose) {
  // Black on (10, 4) and, on the left edge, black (2, 10) under white (2, 9).
  const char* diagram =
      "\n\n\n.........X\n\n\n\n\n"
      ".O\n"
      ".X\n";
  for (bool masked : {false, true}) {
    Engine e;
    Prepare(e, 19, diagram);
    e.patterns.CornerShapeList.push_back(CornerShape(kThreeThree, {20, 0, 0, 1}));
    e.patterns.EdgeShapeList.push_back(
        EdgeShape({".....", "-O...", "HX...", "-....", "....."}, {20, 0, 0, 2}));
    e.patterns.MiddleShapeList.push_back(
        MiddleShape({"..-..", "x-X-x", "x-H-x", "xx-xx", "....."}, {20, 0, 0, 3}));
    if (masked) e.joseki.JosekiAreaMask.fill(1);
    RunShapes(e);
    EXPECT_EQ(Reasons(e), masked ? "H1@3,3 H1@17,3 H1@17,17 H1@3,17"
                                 : "M3@10,5 R2@1,10 H1@3,3 H1@17,3 H1@17,17 H1@3,17");
  }
}

TEST(MiddleShapes, ABadMovePointKeepsItsValueAndGetsNoReason) {
  struct Case {
    const char* name;
    const char* diagram;  // black to move; the move point is (5, 5)
    Drawing drawing;
    uint8_t minLiberties;
    int32_t start;  // the point's value before, when set
    bool kept;
  };
  constexpr Drawing kBetween{".....", "..X..", ".OHO.", ".....", "....."};
  const Case kCases[] = {
      {"connects with four liberties", "\n\n\n....X\n...O.O\n", kBetween, 4, 0, true},
      {"fewer than the minimum liberties", "\n\n\n....X\n...O.O\n", kBetween, 5, 0, false},
      {"suicide",
       "\n\n\n....O\n...O.O\n....O\n",
       {".....", "..O..", ".OHO.", "..O..", "....."},
       0,
       0,
       false},
      {"self-atari that is captured",
       "\n\n\n\n...O.O\n....O\n",
       {".....", "..-..", ".OHO.", "..O..", "....."},
       0,
       0,
       false},
      {"value already below -100", "\n\n\n....X\n...O.O\n", kBetween, 0, -150, false},
      {"next to an own stone in atari",
       "\n\n....O\n...OXO\n",
       {".....", "..X..", "..H..", ".....", "....."},
       0,
       0,
       false},
  };
  for (const Case& c : kCases) {
    Engine e;
    Prepare(e, 9, c.diagram);
    e.patterns.MiddleShapeList.push_back(MiddleShape(c.drawing, {20, c.minLiberties, 0, 7}));
    if (c.start != 0) MoveValue(e, 5, 5) = c.start;
    const int32_t before = MoveValue(e, 5, 5);
    RunShapes(e);
    EXPECT_EQ(MoveValue(e, 5, 5), before + (c.kept ? 20 : 0)) << c.name;
    EXPECT_EQ(Reasons(e), c.kept ? "M7@5,5" : "") << c.name;
  }
}

TEST(MiddleShapes, ATopRowOfDotsMayLieOnTheBorder) {
  // A lone black stone on the first line at (5, 1).
  for (bool dots : {true, false}) {
    Engine e;
    Prepare(e, 9, "....X\n");
    const std::string_view top = dots ? "....." : "-----";
    e.patterns.MiddleShapeList.push_back(
        MiddleShape({top, "xXHx.", "-----", ".....", "....."}, {12, 0, 0, 4}));
    const int32_t before = MoveValue(e, 6, 1);
    RunShapes(e);
    EXPECT_EQ(Reasons(e), dots ? "M4@6,1" : "");
    EXPECT_EQ(MoveValue(e, 6, 1), before + (dots ? 12 : 0));
  }
}

TEST(EdgeShapes, TheShapeIsFoundAlongEachOfTheFourEdges) {
  // Own stone on the second line with an opponent stone beside it; the move
  // descends to the first line. The drawing's left column is the edge.
  constexpr Drawing kDescent{".....", "-O...", "HX...", "-....", "....."};
  struct Case {
    const char* edge;
    const char* diagram;
    const char* reasons;
  };
  const Case kCases[] = {
      {"top", "\n....XO\n", "R9@5,1"},
      {"right", "\n\n\n\n.......X\n.......O\n", "R9@9,5"},
      {"bottom", "\n\n\n\n\n\n\n...OX\n", "R9@5,9"},
      {"left", "\n\n\n.O\n.X\n", "R9@1,5"},
  };
  for (const Case& c : kCases) {
    Engine e;
    Prepare(e, 9, c.diagram);
    e.patterns.EdgeShapeList.push_back(EdgeShape(kDescent, {15, 2, 0, 9}));
    const auto start = e.values.MoveValueGrid;
    RunShapes(e);
    EXPECT_EQ(Reasons(e), c.reasons) << c.edge;
    int changed = 0;
    for (int i = 0; i < kValueCells; ++i) {
      if (e.values.MoveValueGrid[i] != start[i]) {
        ++changed;
        EXPECT_EQ(e.values.MoveValueGrid[i], start[i] + 15) << c.edge;
      }
    }
    EXPECT_EQ(changed, 1) << c.edge;
  }
}

TEST(Shapes, LibertyCharactersCompareWithTheLimit) {
  // White (5, 4) above the move point and black (5, 6) below it have four
  // liberties each.
  struct Case {
    char own;
    char opponent;
    uint8_t limit;
    bool match;
  };
  const Case kCases[] = {
      {'X', 'N', 4, true}, {'X', 'N', 3, false}, {'X', 'P', 4, true}, {'X', 'P', 5, false},
      {'W', 'O', 4, true}, {'W', 'O', 3, false}, {'Y', 'O', 4, true}, {'Y', 'O', 5, false},
  };
  for (const Case& c : kCases) {
    Engine e;
    Prepare(e, 9, "\n\n\n....O\n\n....X\n");
    const std::string above = std::string("..") + c.opponent + "..";
    const std::string below = std::string("..") + c.own + "..";
    e.patterns.MiddleShapeList.push_back(
        MiddleShape({".....", above, "..H..", below, "....."}, {10, 0, c.limit, 5}));
    RunShapes(e);
    EXPECT_EQ(Reasons(e), c.match ? "M5@5,5" : "") << c.own << c.opponent << int{c.limit};
  }
}

}  // namespace
}  // namespace pebblix
