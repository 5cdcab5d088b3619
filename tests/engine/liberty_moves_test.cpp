#include "engine/liberty_moves.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/entry_points.h"
#include "engine/move_values.h"
#include "engine/reading.h"
#include "engine/trial.h"
#include "tests/support/diagram.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::CheckConsistency;
using testing::LoadDiagram;

// What a generator has to leave as it found it, and the values before it ran.
struct Before {
  std::string board;
  bool blackToMove = true;
  Point ko{};
  std::array<int32_t, kValueCells> values{};
};

// Sets up the diagram and prepares the engine as the thinking does before
// its generators run.
Before Prepare(Engine& e, int size, std::string_view diagram, bool blackToMove = true) {
  LoadDiagram(e, size, diagram, blackToMove);
  Analyse(e);
  TakeSnapshot(e);
  ClearMoveReasons(e);
  InitMoveValues(e);
  return Before{BoardText(e), e.board.BlackToMove, e.board.KoPoint, e.values.MoveValueGrid};
}

void ExpectUntouched(const Engine& e, const Before& b) {
  EXPECT_EQ(BoardText(e), b.board);
  EXPECT_EQ(e.board.BlackToMove, b.blackToMove);
  EXPECT_EQ(e.board.KoPoint, b.ko);
  EXPECT_EQ(e.trial.TrialDepth, 0);
  EXPECT_EQ(e.trial.count, 0);
  EXPECT_EQ(CheckConsistency(e), "");
}

// What the generator added to (x, y).
int32_t Gain(const Engine& e, const Before& b, int x, int y) {
  return e.values.MoveValueGrid[Idx19(x, y)] - b.values[Idx19(x, y)];
}

struct Reason {
  int x, y, detail;
  friend bool operator==(const Reason&, const Reason&) = default;
};
std::ostream& operator<<(std::ostream& os, const Reason& r) {
  return os << "(" << r.x << "," << r.y << ") V " << r.detail;
}

// Every reason recorded, in order (all of kind "V").
std::vector<Reason> Reasons(const Engine& e) {
  std::vector<Reason> out;
  for (int i = 1; i <= e.values.MoveReasonCount; ++i) {
    const MoveReason& r = e.values.MoveReasonList[i];
    EXPECT_EQ(r.Kind, 'V');
    out.push_back(Reason{r.X, r.Y, r.Detail});
  }
  return out;
}

// The details recorded at (x, y), in order.
std::vector<int> ReasonsAt(const Engine& e, int x, int y) {
  std::vector<int> out;
  for (const Reason& r : Reasons(e)) {
    if (r.x == x && r.y == y) out.push_back(r.detail);
  }
  return out;
}

// Puts a reading answer on every stone of the chain on (x, y), as the analysis
// stores it: the generators then take it instead of reading.
void StoreAnswer(Engine& e, int x, int y, int32_t answer) {
  const uint8_t colour = e.board.BoardGrid[Idx21(x, y)];
  const ChainId c = e.board.ChainMap[Idx21(x, y)];
  for (int px = 1; px <= e.settings.BoardSize; ++px) {
    for (int py = 1; py <= e.settings.BoardSize; ++py) {
      if (e.board.ChainMap[Idx21(px, py)] == c) CaptureResult(e, colour, px, py) = answer;
    }
  }
}

void Mark(Engine& e, int x, int y) {
  e.joseki.JosekiAreaMask[Idx19(x, y)] = 1;
}

// The diagram with the colours exchanged.
std::string Swapped(std::string_view diagram) {
  std::string out(diagram);
  for (char& ch : out) ch = ch == 'X' ? 'O' : ch == 'O' ? 'X' : ch;
  return out;
}

// ---------------------------------------------------------------------------
// Helpers

TEST(LibertyMoveHelpers, LibertiesStonesAndNeighboursInAtari) {
  Engine e;
  // A white chain of four stones with three liberties; the black stones
  // (2, 1) and (3, 3) are in atari next to it.
  LoadDiagram(e, 9,
              ".XO.\n"
              "XOOX\n"
              ".OX.\n"
              "..O.\n");
  const ChainId white = e.board.ChainMap[Idx21(3, 1)];
  ASSERT_EQ(e.board.ChainStones[white], 4);
  EXPECT_EQ(FindThreeLiberties(e, white), (ThreePoints{Point{1, 3}, Point{2, 4}, Point{4, 1}}));
  EXPECT_EQ(FirstThreeStones(e, white), (ThreePoints{Point{2, 2}, Point{2, 3}, Point{3, 1}}));
  EXPECT_EQ(ChainLibertyPoint(e, white), (Point{4, 1}));

  const AtariNeighbour both = AdjacentAtariChain(e, white);
  EXPECT_TRUE(both.found);
  EXPECT_TRUE(both.two);

  // (3, 3) alone is in atari next to the white stone (3, 4).
  const AtariNeighbour one = AdjacentAtariChain(e, e.board.ChainMap[Idx21(3, 4)]);
  EXPECT_TRUE(one.found);
  EXPECT_FALSE(one.two);
  EXPECT_EQ(one.chain, e.board.ChainMap[Idx21(3, 3)]);

  EXPECT_FALSE(AdjacentAtariChain(e, e.board.ChainMap[Idx21(4, 2)]).found);
  // A chain with one liberty gives it first and no more.
  EXPECT_EQ(FindThreeLiberties(e, e.board.ChainMap[Idx21(2, 1)]),
            (ThreePoints{Point{1, 1}, kNoPoint, kNoPoint}));
  EXPECT_TRUE(e.internalErrors.empty());
}

// ---------------------------------------------------------------------------
// Opponent chains with two liberties

TEST(OpponentTwoLibertyMoves, CapturableStoneThatCouldEscapeGivesTenOrSeventeen) {
  struct Case {
    const char* diagram;
    Point stone, attack;
    int32_t gain, detail;
  };
  const Case cases[] = {
      // A net in the centre.
      {"\n\n\n....X\n...XO\n.....X\n", {5, 5}, {5, 6}, 10, 216},
      // The same stone on the second line.
      {"\n...XOX\n", {5, 2}, {5, 3}, 17, 215},
  };
  for (const Case& c : cases) {
    for (bool black : {true, false}) {
      SCOPED_TRACE(c.diagram);
      Engine e;
      Before b = Prepare(e, 9, black ? std::string(c.diagram) : Swapped(c.diagram), black);
      ASSERT_EQ(CaptureResult(e, black ? White : Black, c.stone.x, c.stone.y),
                c.attack.y * 100 + c.attack.x);
      OpponentTwoLibertyMoves(e);
      EXPECT_EQ(Gain(e, b, c.attack.x, c.attack.y), c.gain);
      EXPECT_EQ(Reasons(e), (std::vector<Reason>{{c.attack.x, c.attack.y, c.detail}}));
      ExpectUntouched(e, b);
    }
  }
}

TEST(OpponentTwoLibertyMoves, AttackThatNeedsNoHurryIsOnlyRaisedToOne) {
  // (1) the corner stone cannot get out even when it moves first; (2) the
  // netted stone could, but the joseki holds the attacking point.
  const char* corner = "O.X\n.X.\nX..\n";
  const char* net = "\n\n\n....X\n...XO\n.....X\n";
  struct Case {
    const char* diagram;
    Point stone, attack;
    bool marked;
    int32_t start, value;
    bool reason;
  };
  const Case cases[] = {
      {corner, {1, 1}, {1, 2}, false, -1, 1, true}, {corner, {1, 1}, {1, 2}, true, -1, 1, true},
      {corner, {1, 1}, {1, 2}, false, 5, 5, false}, {corner, {1, 1}, {1, 2}, false, 0, 1, true},
      {net, {5, 5}, {5, 6}, true, 0, 1, true},      {net, {5, 5}, {5, 6}, true, 3, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.diagram << " start " << c.start);
    Engine e;
    Before b = Prepare(e, 9, c.diagram);
    ASSERT_EQ(CaptureResult(e, White, c.stone.x, c.stone.y), c.attack.y * 100 + c.attack.x);
    if (c.marked) Mark(e, c.attack.x, c.attack.y);
    MoveValue(e, c.attack.x, c.attack.y) = c.start;
    OpponentTwoLibertyMoves(e);
    EXPECT_EQ(MoveValue(e, c.attack.x, c.attack.y), c.value);
    std::vector<Reason> expected;
    if (c.reason) expected.push_back({c.attack.x, c.attack.y, 218});
    EXPECT_EQ(Reasons(e), expected);
    ExpectUntouched(e, b);
  }
}

// A white pair (10, 9)-(10, 10) with the liberties (11, 10) and (10, 11); a
// long white chain below joins it when it extends to (10, 11); `k` stones
// long, closed at its end by a black stone when `closed`.
std::string PairAboveColumn(int k, bool closed) {
  std::string d = "\n\n\n\n\n\n\n";
  d += ".........X\n";    // row 8
  d += "........XOX\n";   // row 9
  d += "........XO.O\n";  // row 10
  d += "\n";              // row 11
  for (int i = 0; i < k; ++i) d += ".........O\n";
  if (closed) d += ".........X\n";
  return d;
}

TEST(OpponentTwoLibertyMoves, TakingALibertyIsValuedByTheExtension) {
  // Black takes (11, 10); White extends to (10, 11) and joins the column:
  // 2k + 3 liberties, one fewer when the column is closed.
  struct Case {
    int k;
    bool closed;
    std::vector<Reason> reasons;
    int32_t gain;
  };
  const Case cases[] = {
      {3, false, {{11, 10, 211}}, 13},  // 9 liberties: 20 + 11 - 18
      {4, true, {}, 0},                 // exactly 10: nothing
      {4, false, {{11, 10, 212}}, 5},   // 11: the larger of 3 and 20 - 15
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    Engine e;
    Before b = Prepare(e, 19, PairAboveColumn(c.k, c.closed));
    ASSERT_EQ(CaptureResult(e, White, 10, 10), kSafe);
    OpponentTwoLibertyMoves(e);
    // (10, 11) is a stone with two liberties between the chains; the reading
    // takes it back, so White's extension to (11, 10) is counted on the
    // position itself: five liberties, 20 + 12 - 2 * 4.
    std::vector<Reason> expected = c.reasons;
    expected.push_back({10, 11, 28});
    EXPECT_EQ(Reasons(e), expected);
    EXPECT_EQ(Gain(e, b, 11, 10), c.gain);
    EXPECT_EQ(Gain(e, b, 10, 11), 24);
    ExpectUntouched(e, b);
  }
}

TEST(OpponentTwoLibertyMoves, ExtensionIntoAtariOrNoExtensionAtAll) {
  struct Case {
    const char* diagram;
    std::vector<Reason> reasons;
  };
  const Case cases[] = {
      // White's extension to (1, 1) leaves it one liberty: 10 + 9.
      {".OX\n", {{2, 2, 29}}},
      // With (1, 2) black, White cannot extend to (1, 1) at all. (Black's
      // (1, 1) makes a chain of two liberties that White can capture.)
      {".OX\nX\n", {{2, 2, 213}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diagram);
    Engine e;
    Before b = Prepare(e, 9, c.diagram);
    StoreAnswer(e, 2, 1, kSafe);  // as if the reading had not seen the capture
    OpponentTwoLibertyMoves(e);
    EXPECT_EQ(Reasons(e), c.reasons);
    for (const Reason& r : c.reasons) {
      EXPECT_EQ(Gain(e, b, r.x, r.y), 19) << r;
    }
    ExpectUntouched(e, b);
  }
}

TEST(OpponentTwoLibertyMoves, ThrowInThatWhiteCannotTakeSafely) {
  // Black's stone on either liberty is in atari; White's capture leaves its
  // chain with one liberty, the point of the captured stone: 10 * 4 + 9.
  Engine e;
  Before b = Prepare(e, 9,
                     "..OX\n"
                     "OOOX\n"
                     "XXXX\n");
  StoreAnswer(e, 1, 2, kSafe);
  OpponentTwoLibertyMoves(e);
  EXPECT_EQ(Reasons(e), (std::vector<Reason>{{1, 1, 27}, {2, 1, 27}}));
  EXPECT_EQ(Gain(e, b, 1, 1), 49);
  EXPECT_EQ(Gain(e, b, 2, 1), 49);
  ExpectUntouched(e, b);
}

TEST(OpponentTwoLibertyMoves, KoCaptureThatWhiteCannotRetakeAtOnce) {
  // Black (2, 1) takes the white stone (1, 1) as a ko and is in atari itself;
  // White can neither retake nor extend to (2, 3): 10 * 3 + 9. Black (2, 3)
  // leaves White no legal extension to (2, 1) either.
  Engine e;
  Before b = Prepare(e, 9,
                     "O.OX\n"
                     "XOOX\n"
                     "X.X.\n"
                     "XX..\n");
  StoreAnswer(e, 3, 1, kSafe);
  OpponentTwoLibertyMoves(e);
  EXPECT_EQ(Reasons(e), (std::vector<Reason>{{2, 1, 27}, {2, 3, 213}}));
  EXPECT_EQ(Gain(e, b, 2, 1), 39);
  EXPECT_EQ(Gain(e, b, 2, 3), 39);
  ExpectUntouched(e, b);
}

TEST(OpponentTwoLibertyMoves, NextToAnOwnChainInAtari) {
  // The black stone (1, 1) is in atari next to the white pair. Black (1, 3)
  // leaves it there: White's capture at (2, 1) would leave White one
  // liberty, so the sacrifice holds (2 + 5). Black (2, 1) saves it, and
  // White's extension to (1, 3) has one liberty (20 + 9).
  Engine e;
  Before b = Prepare(e, 9,
                     "X.X\n"
                     "OOX\n"
                     ".X.\n");
  StoreAnswer(e, 1, 2, kSafe);
  OpponentTwoLibertyMoves(e);
  EXPECT_EQ(Reasons(e), (std::vector<Reason>{{1, 3, 21}, {2, 1, 22}}));
  EXPECT_EQ(Gain(e, b, 1, 3), 7);
  EXPECT_EQ(Gain(e, b, 2, 1), 29);
  ExpectUntouched(e, b);

  // Inside the joseki area neither is given.
  Engine masked;
  Before mb = Prepare(masked, 9, "X.X\nOOX\n.X.\n");
  StoreAnswer(masked, 1, 2, kSafe);
  Mark(masked, 1, 3);
  Mark(masked, 2, 1);
  OpponentTwoLibertyMoves(masked);
  EXPECT_EQ(Reasons(masked), std::vector<Reason>{});
  ExpectUntouched(masked, mb);
}

TEST(OpponentTwoLibertyMoves, SacrificeSavedByTheAnswerToTheCapture) {
  // Black (3, 2) leaves (2, 1) in atari; White cannot extend to (4, 1).
  // White's capture at (1, 1) gives (3, 1) two liberties, but then Black
  // (4, 1) stands with more than one: 1 + 5. Black (4, 1) first lets White
  // extend to (3, 2) with three liberties: nothing.
  Engine e;
  Before b = Prepare(e, 9,
                     ".XO.X\n"
                     ".O.X\n");
  StoreAnswer(e, 3, 1, kSafe);
  OpponentTwoLibertyMoves(e);
  EXPECT_EQ(Reasons(e), (std::vector<Reason>{{3, 2, 21}}));
  EXPECT_EQ(Gain(e, b, 3, 2), 6);
  ExpectUntouched(e, b);
}

// A white stone (10, 10) with the liberties (11, 10) and (10, 11); the black
// pair (9, 10)-(9, 11) is in atari on (10, 11). A white row of k stones from
// (12, 10) joins White when it extends to (11, 10), closed by a black stone
// when `closed`.
std::string StoneNextToAtari(int k, bool closed) {
  std::string d = "\n\n\n\n\n\n\n\n";
  d += ".......OOX\n";  // row 9
  std::string row10 = ".......OXO.";
  for (int i = 0; i < k; ++i) row10 += 'O';
  if (closed) row10 += 'X';
  d += row10 + "\n";
  d += ".......OX\n";  // row 11
  d += "........O\n";  // row 12
  return d;
}

TEST(OpponentTwoLibertyMoves, RescueValuedByTheExtensionNextToIt) {
  // Black (10, 11) saves the pair; White extends to (11, 10): 2k + 3
  // liberties, one fewer when the row is closed.
  struct Case {
    int k;
    bool closed;
    std::vector<Reason> reasons;
    int32_t gain;
  };
  const Case cases[] = {
      {3, false, {{10, 11, 24}}, 3},  // 9 liberties: 10 + 11 - 18
      {4, true, {}, 0},               // exactly 10: nothing
      {4, false, {{10, 11, 25}}, 0},  // 11: 10 - 10, a reason without value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    Engine e;
    Before b = Prepare(e, 19, StoneNextToAtari(c.k, c.closed));
    ASSERT_EQ(CaptureResult(e, White, 10, 10), kSafe);
    OpponentTwoLibertyMoves(e);
    EXPECT_EQ(Reasons(e), c.reasons);
    EXPECT_EQ(Gain(e, b, 10, 11), c.gain);
    EXPECT_EQ(Gain(e, b, 11, 10), 0);
    ExpectUntouched(e, b);
  }
}

TEST(OpponentTwoLibertyMoves, SacrificeFailsWhereAKoForbidsTheCapture) {
  // Black (2, 1) takes (1, 1) as a ko and is then the only black stone in
  // atari next to White; White's retake at (1, 1) is illegal, so the
  // sacrifice test fails without playing it. Black (2, 3) leaves (1, 2) in
  // atari, and after White's capture at (1, 3) Black cannot answer at (2, 1).
  Engine e;
  Before b = Prepare(e, 9,
                     "O.OX\n"
                     "XOOX\n"
                     "..X.\n"
                     ".X..\n");
  StoreAnswer(e, 3, 1, kSafe);
  OpponentTwoLibertyMoves(e);
  EXPECT_EQ(Reasons(e), std::vector<Reason>{});
  EXPECT_EQ(e.values.MoveValueGrid, b.values);
  ExpectUntouched(e, b);
}

// ---------------------------------------------------------------------------
// Own chains with two liberties

TEST(OwnTwoLibertyMoves, SafeChainTakesThePointThatWouldPressItsNeighbour) {
  // White on (6, 5) would stand with two liberties and leave the black stone
  // (7, 5) one; Black (6, 5) joins both with four liberties: 5, once for each
  // of the two chains. (5, 7) keeps (5, 5) safe.
  const char* diagram =
      "\n\n\n"
      "....O.O\n"
      "...OX.XO\n"
      "\n"
      "....X\n";
  for (bool black : {true, false}) {
    Engine e;
    Before b = Prepare(e, 9, black ? std::string(diagram) : Swapped(diagram), black);
    ASSERT_EQ(CaptureResult(e, black ? Black : White, 5, 5), kSafe);
    ASSERT_EQ(CaptureResult(e, black ? Black : White, 7, 5), kSafe);
    OwnTwoLibertyMoves(e);
    EXPECT_EQ(Reasons(e), (std::vector<Reason>{{6, 5, 219}, {6, 5, 219}}));
    EXPECT_EQ(Gain(e, b, 6, 5), 10);
    ExpectUntouched(e, b);
  }
}

TEST(OwnTwoLibertyMoves, CaptureOfANeighbourThatTouchesAThreatenedChain) {
  // The white stone (4, 5) in atari touches the black stone (5, 5):
  // 10 + 2 + 10 at (4, 4), a third of it when the reading was undecided.
  const char* diagram =
      "\n\n\n"
      "....O\n"
      "..XOX\n"
      "...X\n";
  struct Case {
    int32_t answer, gain;
  };
  for (const Case c : {Case{605, 22}, Case{kUndecided, 7}}) {
    for (bool black : {true, false}) {
      Engine e;
      Before b = Prepare(e, 9, black ? std::string(diagram) : Swapped(diagram), black);
      StoreAnswer(e, 5, 5, c.answer);
      ASSERT_EQ(CaptureResult(e, black ? White : Black, 4, 5), 404);
      OwnTwoLibertyMoves(e);
      EXPECT_EQ(ReasonsAt(e, 4, 4), std::vector<int>{221});
      EXPECT_EQ(Gain(e, b, 4, 4), c.gain);
      ExpectUntouched(e, b);
    }
  }
}

TEST(OwnTwoLibertyMoves, ExtensionIsCutDownByTheStrengthAround) {
  // Black (5, 5) extends to (6, 5) and joins (7, 5): six liberties, v = 10 +
  // 6 + 3 = 19 before the cuts; s is the strength of the group of (7, 5)
  // (and (6, 6) when `below`) less the influence on (6, 5).
  const char* diagram =
      "\n\n\n"
      "....O\n"
      "...OX.X\n";
  const char* withBelow =
      "\n\n\n"
      "....O\n"
      "...OX.X\n"
      ".....X\n";
  struct Case {
    const char* diagram;
    int32_t answer;
    int influence, strength;
    int32_t gain;
  };
  const Case cases[] = {
      {diagram, 605, 0, 3, 3},          // s below 4: 3
      {diagram, 605, -2, 5, 3},         // s = 3
      {diagram, 605, 2, 6, 4},          // s = 4: 19 div 4
      {diagram, 605, 0, 11, 6},         // 19 div 3
      {diagram, 605, 0, 12, 9},         // 19 div 2
      {diagram, 605, 0, 19, 19},        // 19 div 1
      {diagram, 605, 0, 40, 19},        // s from 20 on: no cut
      {diagram, kUndecided, 0, 12, 3},  // 9, then div 3
      {diagram, kUndecided, 0, 3, 1},   // 3, then div 3
      // The same group on two sides in a row counts once: s = 12, not 24.
      {withBelow, 605, 0, 12, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.answer << " " << c.influence << " " << c.strength);
    Engine e;
    Before b = Prepare(e, 9, c.diagram);
    StoreAnswer(e, 5, 5, c.answer);
    // The neighbours of (6, 5) as a group apart from (5, 5).
    e.groups.GroupMap[Idx19(7, 5)] = 77;
    if (c.diagram == withBelow) e.groups.GroupMap[Idx19(6, 6)] = 77;
    e.groups.GroupStrength[77] = c.strength;
    e.influence.InfluenceGrid[Idx21(6, 5)] = static_cast<int8_t>(c.influence);
    OwnTwoLibertyMoves(e);
    EXPECT_EQ(ReasonsAt(e, 6, 5), std::vector<int>{214});
    EXPECT_EQ(Gain(e, b, 6, 5), c.gain);
    ExpectUntouched(e, b);
  }
}

TEST(OwnTwoLibertyMoves, LoneStoneOnTheSecondLineExtends) {
  // Black (5, 2) extends to (5, 3) and joins (5, 4): six liberties, 6 + 20
  // with a strong group beside; the joseki area takes it away.
  const char* diagram =
      "\n"
      "...OXO\n"
      "\n"
      "....X\n";
  for (bool marked : {false, true}) {
    Engine e;
    Before b = Prepare(e, 9, diagram);
    StoreAnswer(e, 5, 2, 105);
    e.groups.GroupMap[Idx19(5, 4)] = 77;
    e.groups.GroupStrength[77] = 30;
    e.influence.InfluenceGrid[Idx21(5, 3)] = 0;
    if (marked) Mark(e, 5, 3);
    OwnTwoLibertyMoves(e);
    EXPECT_EQ(ReasonsAt(e, 5, 3), marked ? std::vector<int>{} : std::vector<int>{220});
    EXPECT_EQ(Gain(e, b, 5, 3), marked ? 0 : 26);
    ExpectUntouched(e, b);
  }
}

// ---------------------------------------------------------------------------
// Chains with three liberties

TEST(OpponentThreeLibertyMoves, CapturableChainGivesTenPerStonePlusTen) {
  Engine e;
  Before b = Prepare(e, 9,
                     ".OOX\n"
                     "X..X\n"
                     ".XX\n");
  const int32_t a = CaptureResult(e, White, 2, 1);
  ASSERT_GT(a, 0);
  OpponentThreeLibertyMoves(e);
  EXPECT_EQ(Reasons(e), (std::vector<Reason>{{a % 100, a / 100, 31}}));
  EXPECT_EQ(Gain(e, b, a % 100, a / 100), 30);
  ExpectUntouched(e, b);

  Engine masked;
  Before mb = Prepare(masked, 9, ".OOX\nX..X\n.XX\n");
  Mark(masked, a % 100, a / 100);
  OpponentThreeLibertyMoves(masked);
  EXPECT_EQ(Reasons(masked), std::vector<Reason>{});
  ExpectUntouched(masked, mb);
}

TEST(OpponentThreeLibertyMoves, QuietLibertyWithTheMostRoom) {
  // The white stone (5, 5) has the liberties (4, 5), (6, 5), (5, 6), each
  // giving a black stone three liberties: the first one that is quiet gets 2.
  const char* lone = "\n\n\n....X\n....O\n";
  struct Case {
    const char* diagram;
    Point loud;  // influence 4 here
    Point best;
    int32_t gain;
  };
  const Case cases[] = {
      {lone, kNoPoint, {4, 5}, 2},
      {lone, {4, 5}, {6, 5}, 2},
      // Three stones: 3 + 3.
      {"\n\n\n...XXX\n..XOOOX\n", kNoPoint, {4, 6}, 6},
      // Two liberties touch black chains with more than three liberties.
      {"\n\n\n....X\n..X.O.X\n", kNoPoint, kNoPoint, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diagram);
    Engine e;
    Before b = Prepare(e, 9, c.diagram);
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) e.influence.InfluenceGrid[Idx21(x, y)] = 0;
    }
    if (!c.loud.IsNone()) e.influence.InfluenceGrid[Idx21(c.loud.x, c.loud.y)] = 4;
    OpponentThreeLibertyMoves(e);
    if (c.best.IsNone()) {
      EXPECT_EQ(Reasons(e), std::vector<Reason>{});
    } else {
      EXPECT_EQ(Reasons(e), (std::vector<Reason>{{c.best.x, c.best.y, 32}}));
      EXPECT_EQ(Gain(e, b, c.best.x, c.best.y), c.gain);
    }
    ExpectUntouched(e, b);
  }
}

TEST(OwnThreeLibertyMoves, StrengtheningAThreatenedChain) {
  // The black stone (5, 5) has three liberties; each of them gives it five:
  // v = 6 + 2, or 6 div 4 + 2 = 3 when the reading was undecided, then
  // divided by 10 - strength below 10 and rounded half to even.
  struct Case {
    int32_t answer;
    int strength;
    bool marked;
    int32_t gain;  // at each of (4, 5), (5, 6), (6, 5)
  };
  const Case cases[] = {
      {kSafe, 20, false, 0},      // safe: nothing
      {505, 10, false, 8},        // strong enough: no division
      {505, -1, false, 1},        // 8 / 11
      {kUndecided, 8, false, 2},  // 3 / 2 = 1.5
      {kUndecided, 7, false, 1},  // 3 / 3
      {kUndecided, 4, false, 0},  // 3 / 6 = 0.5: nothing
      {505, 10, true, 8},         // (4, 5) in the joseki area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.answer << " " << c.strength);
    Engine e;
    Before b = Prepare(e, 9, "\n\n\n....O\n....X\n");
    StoreAnswer(e, 5, 5, c.answer);
    e.groups.GroupStrength[GroupAt(e, 5, 5)] = c.strength;
    if (c.marked) Mark(e, 4, 5);
    OwnThreeLibertyMoves(e);
    std::vector<Reason> expected;
    if (c.gain > 0) {
      if (!c.marked) expected.push_back({4, 5, 33});
      expected.push_back({5, 6, 33});
      expected.push_back({6, 5, 33});
    }
    EXPECT_EQ(Reasons(e), expected);
    EXPECT_EQ(Gain(e, b, 4, 5), c.marked ? 0 : c.gain);
    EXPECT_EQ(Gain(e, b, 5, 6), c.gain);
    EXPECT_EQ(Gain(e, b, 6, 5), c.gain);
    ExpectUntouched(e, b);
  }
}

}  // namespace
}  // namespace pebblix
