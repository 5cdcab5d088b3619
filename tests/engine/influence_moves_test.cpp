#include "engine/influence_moves.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entry_points.h"
#include "engine/move_values.h"
#include "engine/trial.h"
#include "engine/virtual_groups.h"
#include "tests/support/diagram.h"
#include "tests/support/engine_expectations.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::CheckConsistency;
using testing::LoadDiagram;

// Writes an influence diagram into InfluenceGrid: rows from the top, '+' 4,
// '-' -4, 'X' 9, 'O' -9, anything else 0; blanks are skipped.
void SetInfluence(Engine& e, std::string_view diagram) {
  e.influence.InfluenceGrid.fill(0);
  int x = 1;
  int y = 1;
  for (char ch : diagram) {
    if (ch == '\n') {
      ++y;
      x = 1;
      continue;
    }
    if (ch == ' ') continue;
    int v = 0;
    if (ch == '+') v = 4;
    if (ch == '-') v = -4;
    if (ch == 'X') v = 9;
    if (ch == 'O') v = -9;
    if (x <= e.settings.BoardSize && y <= e.settings.BoardSize) {
      e.influence.InfluenceGrid[Idx21(x, y)] = static_cast<int8_t>(v);
    }
    ++x;
  }
}

// The position as the thinking meets it: the analysis has run, the snapshot is
// taken and the values and reasons are fresh. The analysis picture is then
// replaced by one the test controls, so that the expected values follow from
// the diagrams alone: the given influence, every stone alive, groups equal to
// chains with strength 0, and no areas.
void Prepare(Engine& e, int size, std::string_view board, std::string_view influence,
             bool blackToMove = true, int moveNumber = 30) {
  LoadDiagram(e, size, board, blackToMove);
  e.board.MoveNumber = moveNumber;
  Analyse(e);
  SetInfluence(e, influence);
  e.influence.LiveStoneGrid = e.board.BoardGrid;
  InitGroups(e);
  e.groups.GroupStrength.fill(0);
  e.areas = Areas{};
  TakeSnapshot(e);
  ClearMoveReasons(e);
  InitMoveValues(e);
}

// Marks the stone on (x, y) as lost: it no longer counts as a live stone.
void Lose(Engine& e, int x, int y) {
  e.influence.LiveStoneGrid[Idx21(x, y)] = Empty;
}

std::vector<MoveReason> ReasonsAt(const Engine& e, int x, int y) {
  std::vector<MoveReason> found;
  for (int i = 1; i <= e.values.MoveReasonCount; ++i) {
    const MoveReason& r = e.values.MoveReasonList[i];
    if (r.X == x && r.Y == y) found.push_back(r);
  }
  return found;
}

// Expects (x, y) to carry exactly one reason, "I" with the given detail, or
// none when the detail is 0.
void ExpectInfluenceReason(const Engine& e, int x, int y, int detail) {
  const std::vector<MoveReason> r = ReasonsAt(e, x, y);
  if (detail == 0) {
    EXPECT_TRUE(r.empty()) << "at " << x << "," << y;
    return;
  }
  ASSERT_EQ(r.size(), 1u) << "at " << x << "," << y;
  EXPECT_EQ(r[0].Kind, 'I');
  EXPECT_EQ(r[0].Detail, detail);
}

// Runs a generator and expects the position, the turn, the ko point and the
// trial stack to be as before.
void RunAndCheckRestored(Engine& e, const std::function<void(Engine&)>& generator) {
  const std::string board = BoardText(e);
  const bool blackToMove = e.board.BlackToMove;
  const Point ko = e.board.KoPoint;
  generator(e);
  testing::ExpectRestored(e, board, blackToMove, ko);
}

// ---------------------------------------------------------------- third and fourth line

TEST(InfluenceMoves, EmptyBoardGetsFortyTwoOnTheThirdAndFortyOnTheFourthLine) {
  struct Case {
    int size, count42, count40;
  };
  for (const Case c : {Case{9, 16, 8}, Case{13, 32, 24}, Case{19, 56, 48}}) {
    Engine e;
    LoadDiagram(e, c.size, "");
    Analyse(e);
    TakeSnapshot(e);
    ClearMoveReasons(e);
    InitMoveValues(e);
    const int n = c.size;
    MoveValue(e, 3, 3) = 39;      // raised to 42
    MoveValue(e, 4, n - 3) = 40;  // already 40 or more: kept, no reason
    RunAndCheckRestored(e, InfluenceMoves);
    int count42 = 0;
    int count40 = 0;
    for (int i = 1; i <= e.values.MoveReasonCount; ++i) {
      const MoveReason& r = e.values.MoveReasonList[i];
      ASSERT_EQ(r.Kind, 'I');
      ASSERT_EQ(r.Detail, 2);
      const int v = MoveValue(e, r.X, r.Y);
      count42 += v == 42;
      count40 += v == 40;
    }
    EXPECT_EQ(count42, c.count42) << n;
    EXPECT_EQ(count40, c.count40 - 1) << n;
    EXPECT_EQ(e.values.MoveReasonCount, c.count42 + c.count40 - 1) << n;
    EXPECT_EQ(MoveValue(e, 3, 3), 42);
    EXPECT_EQ(MoveValue(e, 4, 3), 42);  // line 4 and line 3: the third line wins
    EXPECT_EQ(MoveValue(e, n - 3, n - 3), 40);
    EXPECT_EQ(MoveValue(e, 4, n - 3), 40);
    EXPECT_EQ(MoveValue(e, 2, 3), n == 9 ? 0 : -1);  // second line: outside 3 .. size - 2
    EXPECT_EQ(MoveValue(e, 5, (n + 1) / 2), 0);      // line 5 and the centre line
  }
}

TEST(InfluenceMoves, QuietLinePointsNeedNoLiveStoneAndNoOpponentInfluenceAround) {
  // The point (4, 3) on 19 x 19: lines 4 and 3.
  struct Case {
    const char* name;
    const char* board;
    const char* influence;
    bool lostStone;  // the stone on (5, 4) is lost
    int expected;
  };
  const Case cases[] = {
      {"open", "", "", false, 42},
      {"own influence around", "", "\n..+++\n..+.+\n..+++\n", false, 42},
      {"opponent influence beside", "", "\n\n....-\n", false, 0},
      {"own live stone diagonal", "\n\n\n....X\n", "\n\n\n....X\n", false, 0},
      {"lost opponent stone diagonal", "\n\n\n....O\n", "\n\n\n....X\n", true, 42},
      {"the point itself carries influence", "", "\n\n...+\n", false, 0},
  };
  for (const Case& c : cases) {
    Engine e;
    Prepare(e, 19, c.board, c.influence);
    if (c.lostStone) Lose(e, 5, 4);
    ThirdFourthLineMoves(e);
    EXPECT_EQ(MoveValue(e, 4, 3), c.expected) << c.name;
    ExpectInfluenceReason(e, 4, 3, c.expected != 0 ? 2 : 0);
  }
}

// ---------------------------------------------------------------- border moves

// The neutral point (5, 5) of a 9 x 9 board in the cases without stones
// around it (and one with a lone own stone).
TEST(InfluenceMoves, BorderPointsWithoutContactAddTheInfluenceScore) {
  struct Case {
    const char* name;
    const char* influence;
    bool blackToMove;
    int value;  // 0: nothing recorded
    int detail;
  };
  const Case cases[] = {
      {"own influence on all eight neighbours", "\n\n\n...+++\n...+.+\n...+++\n", true, 23, 13},
      {"the same for the opponent", "\n\n\n...+++\n...+.+\n...+++\n", false, 24, 14},
      {"own influence on one side", "\n\n\n\n...+\n", true, 6, 13},
      {"own influence on one diagonal", "\n\n\n...+\n", true, 5, 13},
      {"between the two colours", "\n\n\n...+\n...+.-\n", true, 13, 11},
      {"no influence around", "", true, 0, 0},
  };
  for (const Case& c : cases) {
    Engine e;
    Prepare(e, 9, "", c.influence, c.blackToMove, 5);
    RunAndCheckRestored(e, BorderMoves);
    EXPECT_EQ(MoveValue(e, 5, 5), c.value) << c.name;
    ExpectInfluenceReason(e, 5, 5, c.detail);
  }
}

TEST(InfluenceMoves, BorderPointsBesideOneColoursStonesNeedALargeOwnArea) {
  struct Case {
    const char* name;
    const char* board;
    const char* influence;
    int areaX, areaY, areaSize;
    int value;
    int detail;
  };
  // Own (black) stone on the left of (5, 5); the own area lies above it.
  const char* ownBoard = "\n\n\n\n...X\n";
  const char* ownInfluence = "\n\n\n....+\n...X.-\n";
  // Opponent stone below right of (5, 5), own area on the left.
  const char* oppBoard = "\n\n\n\n\n.....O\n";
  const char* oppInfluence = "\n\n\n\n...+\n.....O\n";
  const Case cases[] = {
      {"own stone, own area of 6", ownBoard, ownInfluence, 5, 4, 6, 12, 15},
      {"own stone, own area of 5", ownBoard, ownInfluence, 5, 4, 5, 0, 0},
      {"own stone, large area of the opponent", ownBoard, ownInfluence, 6, 5, 9, 0, 0},
      {"diagonal opponent stone, own area of 6", oppBoard, oppInfluence, 4, 5, 6, 12, 16},
      {"orthogonal opponent stone", "\n\n\n\n.....O\n", "\n\n\n\n...+.O\n", 4, 5, 9, 0, 0},
      // One colour's influence only, but a stone beside: neither "I" 13 nor 14.
      {"own stone, own influence only", ownBoard, "\n\n\n....+\n...X\n", 5, 4, 9, 0, 0},
      {"opponent stone, its influence only", oppBoard, "\n\n\n\n.....O\n", 4, 5, 9, 0, 0},
  };
  for (const Case& c : cases) {
    Engine e;
    Prepare(e, 9, c.board, c.influence, true, 5);
    e.areas.AreaMap[Idx21(c.areaX, c.areaY)] = 7;
    e.areas.AreaSize[7] = c.areaSize;
    RunAndCheckRestored(e, BorderMoves);
    EXPECT_EQ(MoveValue(e, 5, 5), c.value) << c.name;
    ExpectInfluenceReason(e, 5, 5, c.detail);
  }
}

// The contact shape around the point P: two own (black) stones below P, an
// opponent stone above right, own influence on the left, the opponent's on the
// right, and any extra stones given. Without extra stones the score w is 6 and
// no opponent stone is orthogonal, so v = 11 before the edge factors and the
// division by the strength of the own groups.
void PrepareContact(Engine& e, int px, int py, std::vector<std::pair<Point, char>> extra = {}) {
  std::vector<std::string> rows(19, std::string(19, '.'));
  std::vector<std::string> infl = rows;
  const auto put = [](std::vector<std::string>& r, int x, int y, char ch) { r[y - 1][x - 1] = ch; };
  put(infl, px - 1, py, '+');
  put(infl, px + 1, py, '-');
  extra.push_back({Point{uint8_t(px), uint8_t(py + 1)}, 'X'});
  extra.push_back({Point{uint8_t(px), uint8_t(py + 2)}, 'X'});
  extra.push_back({Point{uint8_t(px + 1), uint8_t(py - 1)}, 'O'});
  for (const auto& [p, ch] : extra) {
    put(rows, p.x, p.y, ch);
    put(infl, p.x, p.y, ch);
  }
  std::string board;
  std::string influence;
  for (int y = 0; y < 19; ++y) {
    board += rows[y] + "\n";
    influence += infl[y] + "\n";
  }
  Prepare(e, 19, board, influence, true, 5);
}

TEST(InfluenceMoves, ContactPointIsScaledByItsLine) {
  struct Case {
    int x, y, added;
  };
  // A strong own group (m = 3): no division. Line 2 or 3: x 1.8; then line 4: x 1.4.
  const Case cases[] = {{10, 10, 11}, {10, 3, 20}, {10, 2, 20}, {17, 10, 20},
                        {10, 4, 15},  {4, 4, 15},  {4, 3, 28}};
  for (const Case& c : cases) {
    Engine e;
    PrepareContact(e, c.x, c.y);
    e.groups.GroupStrength[GroupAt(e, c.x, c.y + 1)] = 45;
    const int32_t start = MoveValue(e, c.x, c.y);
    RunAndCheckRestored(e, BorderMoves);
    EXPECT_EQ(MoveValue(e, c.x, c.y) - start, c.added) << c.x << "," << c.y;
    ExpectInfluenceReason(e, c.x, c.y, 12);
  }
}

TEST(InfluenceMoves, ContactPointIsDividedBesideWeakOwnGroups) {
  struct Case {
    int strength, added;
  };
  // The own group has two stones: strength 1 gives 0.5, rounded to 0 (a half
  // to even): 11 / 3; 2 gives 1: 11 / 2; 3 gives 1.5, rounded to 2: 11 / 1.
  const Case cases[] = {{0, 3}, {1, 3}, {2, 5}, {3, 11}, {45, 11}};
  for (const Case& c : cases) {
    Engine e;
    PrepareContact(e, 10, 10);
    e.groups.GroupStrength[GroupAt(e, 10, 11)] = c.strength;
    BorderMoves(e);
    EXPECT_EQ(MoveValue(e, 10, 10), c.added) << c.strength;
  }
}

TEST(InfluenceMoves, DiagonalOwnStoneCountsOnlyWithBothPointsBetweenEmpty) {
  // A one-stone group of strength 2 on (9, 9), above left of P = (10, 10):
  // m = 2, so 11 stays whole. A white stone on (9, 10) stands between them:
  // the stone no longer counts, and with that stone orthogonal and the score
  // down to 3, v = 5 - 1 + 3 = 7 is divided by 3.
  for (const bool blocked : {false, true}) {
    Engine e;
    std::vector<std::pair<Point, char>> extra = {{Point{9, 9}, 'X'}};
    if (blocked) extra.push_back({Point{9, 10}, 'O'});
    PrepareContact(e, 10, 10, extra);
    e.groups.GroupStrength[GroupAt(e, 9, 9)] = 2;
    RunAndCheckRestored(e, BorderMoves);
    EXPECT_EQ(MoveValue(e, 10, 10), blocked ? 2 : 11) << blocked;
  }
}

TEST(InfluenceMoves, ContactPointIsRefusedWhenStonesCrowdIt) {
  // P = (5, 5) on 9 x 9; every stone is live unless lost, strong groups.
  struct Case {
    const char* name;
    const char* board;
    int lostX, lostY;
    int value;
  };
  const Case cases[] = {
      {"black left, white right", "\n\n\n\n...X.O\n", 0, 0, 0},
      {"two own stones not on one axis", "\n\n\n.....O\n...X\n....X\n", 0, 0, 0},
      {"two own stones on one axis", "\n\n\n.....O\n...X.X\n", 0, 0, 5},
      {"three opponent stones", "\n\n\n....O\n...O.O\n...X\n", 0, 0, 0},
      // The same with the stone above capturable: the point would be safe.
      {"three opponent stones, one in atari", "\n\n....X\n...XOX\n...O.O\n", 0, 0, 0},
      // Filling the last liberty of the lost own stone below leaves the own
      // chain above with 3 liberties instead of 4.
      {"the move shortens an own chain", "\n\n\n....X\n...O.O\n...OXO\n....O\n", 5, 6, 0},
  };
  for (const Case& c : cases) {
    Engine e;
    Prepare(e, 9, c.board, c.board, true, 5);
    if (c.lostX != 0) {
      Lose(e, c.lostX, c.lostY);
      e.influence.InfluenceGrid[Idx21(c.lostX, c.lostY)] = -9;
    }
    e.groups.GroupStrength.fill(45);
    RunAndCheckRestored(e, BorderMoves);
    EXPECT_EQ(MoveValue(e, 5, 5), c.value) << c.name;
    ExpectInfluenceReason(e, 5, 5, c.value != 0 ? 12 : 0);
  }
}

TEST(InfluenceMoves, BorderMovesWaitForTheFifthMove) {
  for (const int move : {4, 5}) {
    Engine e;
    Prepare(e, 9, "", "\n\n\n...+++\n...+.+\n...+++\n", true, move);
    RunAndCheckRestored(e, InfluenceMoves);
    for (int i = 1; i <= e.values.MoveReasonCount; ++i) {
      const MoveReason& r = e.values.MoveReasonList[i];
      EXPECT_TRUE(move == 5 || r.Detail < 11 || r.Detail > 16) << r.Detail;
    }
    EXPECT_EQ(MoveValue(e, 5, 5), move == 4 ? 0 : 23);
  }
}

// ---------------------------------------------------------------- invasion

TEST(InfluenceMoves, InvasionPointsTouchNeutralGroundAndNoOpponentStone) {
  // P = (5, 5) of 9 x 9 in white's influence, black to move.
  struct Case {
    const char* name;
    const char* board;
    const char* influence;
    int x, y;
    int added;
  };
  const char* allRound = "\n\n\n...---\n...---\n...---\n";
  const Case cases[] = {
      {"neutral point above", "", "\n\n\n...-.-\n...---\n...---\n", 5, 5, 10},
      {"opponent influence all round", "", allRound, 5, 5, 0},
      {"opponent stone diagonal", "\n\n\n\n\n.....O\n", "\n\n\n...-.-\n...---\n...--O\n", 5, 5, 10},
      {"opponent stone orthogonal", "\n\n\n\n.....O\n", "\n\n\n...-.-\n...--O\n...---\n", 5, 5, 0},
      {"own influence", "", "\n\n\n...+.+\n...+++\n...+++\n", 5, 5, 0},
      {"first line", "", "....-\n....-\n", 5, 1, 0},
  };
  for (const Case& c : cases) {
    Engine e;
    Prepare(e, 9, c.board, c.influence);
    const int32_t start = MoveValue(e, c.x, c.y);
    RunAndCheckRestored(e, InvasionMoves);
    EXPECT_EQ(MoveValue(e, c.x, c.y) - start, c.added) << c.name;
    ExpectInfluenceReason(e, c.x, c.y, c.added != 0 ? 3 : 0);
  }
}

// ---------------------------------------------------------------- last neutral points

TEST(InfluenceMoves, LastNeutralPointsStartByMoveNumberPerBoardSize) {
  struct Case {
    int size, move;
    bool late;
  };
  const Case cases[] = {{9, 25, false}, {9, 26, true},    {13, 65, false},
                        {13, 66, true}, {19, 200, false}, {19, 201, true}};
  for (const Case& c : cases) {
    Engine e;
    LoadDiagram(e, c.size, "");
    e.board.MoveNumber = c.move;
    Analyse(e);
    TakeSnapshot(e);
    ClearMoveReasons(e);
    InitMoveValues(e);
    RunAndCheckRestored(e, LastNeutralPoints);
    const int mid = (c.size + 1) / 2;
    const int32_t band = c.size == 9 ? 0 : -1;  // (2, mid) lies in the edge band from 13 x 13 on
    EXPECT_EQ(MoveValue(e, mid, mid), c.late ? 3 : 0) << c.size << " " << c.move;
    EXPECT_EQ(MoveValue(e, 2, mid), c.late ? 3 : band) << c.size << " " << c.move;
    ExpectInfluenceReason(e, mid, mid, c.late ? 43 : 0);
    if (!c.late) {
      EXPECT_EQ(e.values.MoveReasonCount, 0);
    }
  }
}

TEST(InfluenceMoves, LastNeutralPointsAreSetByWhatSurroundsThem) {
  // P = (5, 5) of 9 x 9 with influence 0, black to move at move 30.
  struct Case {
    const char* name;
    const char* board;
    const char* influence;
    int32_t start;
    int value;
    int detail;  // 0: nothing recorded
  };
  const char* ring = "\n\n\n...XXX\n...X.X\n...XXX\n";
  const Case cases[] = {
      {"open", "", "", 0, 3, 43},
      {"opponent influence above", "", "\n\n\n....-\n", 0, 4, 41},
      {"own influence above", "", "\n\n\n....+\n", 0, 3, 43},
      {"two own chains", "\n\n\n\n...X.X\n", "\n\n\n\n...X.X\n", 0, 3, 42},
      {"two opponent chains", "\n\n\n....O\n...O.X\n", "\n\n\n....O\n...O.X\n", 0, 3, 42},
      {"next to the opponent's area first", "\n\n\n\n...X.X\n", "\n\n\n....-\n...X.X\n", 0, 4, 41},
      {"no empty neighbour", ring, ring, 0, 2, 44},
      {"a value below zero is replaced", "", "", -5, 3, 43},
      {"a valued point is left alone", "", "", 1, 1, 0},
      {"influence on the point", "", "\n\n\n\n....+\n", 0, 0, 0},
      {"suicide", "\n\n\n....O\n...O.O\n....O\n", "\n\n\n....O\n...O.O\n....O\n", 0, 0, 0},
  };
  for (const Case& c : cases) {
    Engine e;
    Prepare(e, 9, c.board, c.influence);
    MoveValue(e, 5, 5) = c.start;
    RunAndCheckRestored(e, LastNeutralPoints);
    EXPECT_EQ(MoveValue(e, 5, 5), c.value) << c.name;
    ExpectInfluenceReason(e, 5, 5, c.detail);
  }
}

TEST(InfluenceMoves, NeighbourTestsOfTheLastNeutralPoints) {
  Engine e;
  Prepare(e, 9, "\n\n\n....X\n...X.O\n....X\n", "\n\n\n....X\n...X.O\n....-\n");
  EXPECT_TRUE(TouchesTwoChains(e, 5, 5, Black));  // (5, 4) and (4, 5); (5, 6) is a third
  EXPECT_FALSE(TouchesTwoChains(e, 5, 5, White));
  // Stones never count as area, whatever their influence; the border neither.
  EXPECT_FALSE(NextToOpponentArea(e, 5, 5, Black));
  SetInfluence(e, "-\n");
  EXPECT_TRUE(NextToOpponentArea(e, 2, 1, Black));
  EXPECT_FALSE(NextToOpponentArea(e, 2, 1, White));
  e.influence.InfluenceGrid[Idx21(0, 1)] = 9;  // a border cell is never empty
  EXPECT_FALSE(NextToOpponentArea(e, 1, 1, White));
}

// ---------------------------------------------------------------- safety of the trial stones

// These cases need the tactical reading: a stone that would stand in atari is
// captured, and a reading with no budget left cannot decide. "I" 12 accepts an
// undecided stone; the invasion and the last neutral points want it safe.
TEST(InfluenceMoves, TrialStonesTheReadingDoesNotFindSafeAreRefused) {
  struct Case {
    const char* name;
    void (*generator)(Engine&);
    const char* board;
    const char* influence;  // nullptr: the stones' own influence only
    int lostX, lostY;       // a lost white stone, with black influence on it
    int32_t budget;
    int x, y;
    int added;
  };
  // P = (5, 5) between white stones: with one liberty left, or with two.
  const char* atari = "\n\n\n....OX\n...O.OX\n";
  const char* twoLiberties = "\n\n\n....O\n...O\n...X\n";
  // P = (5, 2) in white's influence above a black stone in atari: together
  // they have three liberties.
  const char* invasion = "\n\n...OXO\n....O\n";
  const char* invasionInfluence = "\n....-\n...OXO\n....O\n";
  const Case cases[] = {
      {"border point in atari", BorderMoves, atari, nullptr, 6, 5, 100, 5, 5, 0},
      {"border point undecided", BorderMoves, twoLiberties, nullptr, 0, 0, 0, 5, 5, 1},
      {"invasion point undecided", InvasionMoves, invasion, invasionInfluence, 0, 0, 0, 5, 2, 0},
      {"last neutral point in atari", LastNeutralPoints, "\n\n\n....O\n...O.O\n", nullptr, 0, 0,
       100, 5, 5, 0},
      {"last neutral point undecided", LastNeutralPoints, twoLiberties, nullptr, 0, 0, 0, 5, 5, 0},
  };
  for (const Case& c : cases) {
    Engine e;
    Prepare(e, 9, c.board, c.influence != nullptr ? c.influence : c.board);
    if (c.lostX != 0) {
      Lose(e, c.lostX, c.lostY);
      e.influence.InfluenceGrid[Idx21(c.lostX, c.lostY)] = 9;
    }
    e.ReadingBudget = c.budget;
    const int32_t start = MoveValue(e, c.x, c.y);
    RunAndCheckRestored(e, c.generator);
    EXPECT_EQ(MoveValue(e, c.x, c.y) - start, c.added) << c.name;
  }
}

}  // namespace
}  // namespace pebblix
