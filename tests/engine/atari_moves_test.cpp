/*
 * Checks the atari move generators on small 9 x 9 positions. A table row names a diagram, a
 * generator, and the gain and reasons expected for one point; one test runs the rows as they
 * stand, another with that point marked in the joseki mask. In both, Prepare brings the Engine to
 * the state the generators work from, and RunKeepingPosition runs the generator and compares the
 * board with a copy taken before. Two more tests build their own positions, for a value that is
 * set rather than added to and for a chain table made wrong on purpose.
 */
#include "engine/atari_moves.h"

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

// A 9 x 9 position analysed and made ready for a generator the way the
// thinking does it: snapshot, empty reasons, start values.
void Prepare(Engine& e, std::string_view diagram, Point ko = kNoPoint) {
  LoadDiagram(e, 9, diagram, true);
  // A diagram holds only stones, so the ko is set by hand, and before the analysis and the
  // snapshot so that both run with it in place.
  e.board.KoPoint = ko;
  Analyse(e);
  TakeSnapshot(e);
  ClearMoveReasons(e);
  InitMoveValues(e);
}

// Runs the generator and checks that every trial move was taken back.
void RunKeepingPosition(Engine& e, void (*generator)(Engine&)) {
  const std::string board = BoardText(e);
  const Board before = e.board;
  generator(e);
  EXPECT_EQ(BoardText(e), board);
  // Chain numbers are compared as well as stones: a chain captured in a trial and put back under
  // another number would look right on the board while numbers held elsewhere went stale.
  EXPECT_EQ(e.board.ChainMap, before.ChainMap);
  EXPECT_EQ(e.board.ChainLiberties, before.ChainLiberties);
  EXPECT_EQ(e.board.BlackToMove, before.BlackToMove);
  EXPECT_EQ(e.board.KoPoint, before.KoPoint);
  EXPECT_EQ(e.trial.TrialDepth, 0);
  EXPECT_EQ(e.trial.count, 0);
  EXPECT_EQ(CheckConsistency(e), "");
}

// One position with the outcome expected at a single point.
struct Case {
  const char* name;
  const char* diagram;  // black to move
  void (*generator)(Engine&);
  Point point;
  // Difference from the start value, not the final value, because InitMoveValues need not leave a
  // point at zero.
  int32_t gained;
  // Compared with the reasons of the whole board, so a reason on some other point fails the case
  // too. An empty string means that none may be recorded.
  const char* reasons;
  // Names the stone that took the ko, not the empty point: with {3, 3} the white stone there may
  // not be retaken from (4, 3), and the gain drops from 1 to 0.
  Point ko = kNoPoint;
};

// A point can earn its value more than once. In the case worth 90, (4, 4) touches the chain of
// three through both (4, 3) and (3, 4), so V17 is listed twice and the gain covers both.
const Case kCases[] = {
    {"lone stone that can escape, capturer then safe",
     "........\n"
     "........\n"
     "...X....\n"
     "..XO.O..\n"
     "...X....\n",
     OpponentAtariMoves,
     {5, 4},
     20,
     "V12@5,4"},
    {"ko-like capture of a lone stone",
     "........\n"
     "..XO....\n"
     ".XO.O...\n"
     "..XO....\n",
     OpponentAtariMoves,
     {4, 3},
     1,
     "V11@4,3"},
    {"the same capture is a ko retake",
     "........\n"
     "..XO....\n"
     ".XO.O...\n"
     "..XO....\n",
     OpponentAtariMoves,
     {4, 3},
     0,
     "",
     {3, 3}},
    {"ko-like capture that puts another stone in atari",
     "........\n"
     "..XOX...\n"
     ".XO.O...\n"
     "..XO....\n",
     OpponentAtariMoves,
     {4, 3},
     20,
     "V12@4,3"},
    {"ko-like capture that frees an own chain in atari",
     "........\n"
     ".OXO....\n"
     ".XO.O...\n"
     "..XO....\n",
     OpponentAtariMoves,
     {4, 3},
     20,
     "V12@4,3"},
    {"two stones whose capturer can be taken back: 8*2 + 10 - 3*1",
     "........\n"
     "..XXOO..\n"
     ".XOO.O..\n"
     "..XXOO..\n",
     OpponentAtariMoves,
     {5, 3},
     23,
     "V12@5,3"},
    {"own lone stone extends to five liberties",
     "........\n"
     "........\n"
     "...O....\n"
     "..OX.X..\n"
     "...O....\n",
     OwnAtariMoves,
     {5, 4},
     25,
     "V17@5,4"},
    {"own lone stone extends to three liberties that hold",
     "........\n"
     "........\n"
     "...O....\n"
     "..OX....\n"
     "...O....\n",
     OwnAtariMoves,
     {5, 4},
     25,
     "V17@5,4"},
    {"three stones touching their liberty twice are valued at each touch",
     "........\n"
     "..OO....\n"
     ".OXXO...\n"
     ".OX.X...\n"
     "..O.X...\n",
     OwnAtariMoves,
     {4, 4},
     90,
     "V17@4,4 V17@4,4"},
    {"extension to two liberties that hold (two eyes)",
     ".X.XO...\n"
     "XXXXO...\n"
     "OOO.O...\n"
     "..OXO...\n"
     "...O....\n",
     OwnAtariMoves,
     {4, 3},
     23,
     "V16@4,3"},
    {"extension to two liberties that are taken on the edge",
     ".OX..O..\n"
     "..O.O...\n",
     OwnAtariMoves,
     {4, 1},
     0,
     ""},
    {"capture of a chain touching the own chain three times, counted once",
     "XO......\n"
     "XOX.....\n"
     "XXO.....\n"
     ".OO.....\n"
     "OO......\n",
     OwnAtariMoves,
     {3, 1},
     70,
     "V14@3,1"},
    {"capture to rescue whose capturer can be taken back: 8*3 + 10 - 3*1",
     "........\n"
     "OOXXOO..\n"
     ".XOO.O..\n"
     "OOXXOO..\n",
     OwnAtariMoves,
     {5, 3},
     31,
     "V15@5,3"},
};

TEST(AtariMoves, ValuesAndReasons) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Prepare(e, c.diagram, c.ko);
    const int32_t start = MoveValue(e, c.point.x, c.point.y);
    RunKeepingPosition(e, c.generator);
    EXPECT_EQ(MoveValue(e, c.point.x, c.point.y) - start, c.gained);
    EXPECT_EQ(Reasons(e), c.reasons);
  }
}

TEST(AtariMoves, NothingInsideTheJosekiArea) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Prepare(e, c.diagram, c.ko);
    // The mask is indexed with Idx19, unlike the board grids, which use Idx21 and have room for a
    // border.
    e.joseki.JosekiAreaMask[Idx19(c.point.x, c.point.y)] = 1;
    const int32_t start = MoveValue(e, c.point.x, c.point.y);
    RunKeepingPosition(e, c.generator);
    EXPECT_EQ(MoveValue(e, c.point.x, c.point.y), start);
    EXPECT_EQ(Reasons(e), "");
  }
}

// Three white stones whose liberty is suicide for them: taking them is only
// worth 1, whatever the point held before.
TEST(AtariMoves, AChainThatCannotEscapeSetsItsLibertyToOne) {
  // A negative and a large start value tell setting from adding: both must end at exactly 1.
  for (const int32_t before : {-1, 37}) {
    Engine e;
    Prepare(e,
            "OOO.X....\n"
            "XXXX.....\n");
    MoveValue(e, 4, 1) = before;
    RunKeepingPosition(e, OpponentAtariMoves);
    EXPECT_EQ(MoveValue(e, 4, 1), 1) << before;
    EXPECT_EQ(Reasons(e), "V13@4,1");
  }
}

// A chain recorded in atari without an empty neighbour (a damaged table) is
// reported and left alone.
TEST(AtariMoves, AChainInAtariWithoutLibertyIsReported) {
  Engine e;
  LoadDiagram(e, 9, "OX\nX.\n", true);
  const ChainId white = e.board.ChainMap[Idx21(1, 1)];
  // The stone on (1, 1) is shut in by (2, 1) and (1, 2), so the forced count of 1 promises a
  // liberty that no search can find.
  e.board.ChainLiberties[white] = 1;
  TakeSnapshot(e);
  ClearMoveReasons(e);
  InitMoveValues(e);
  OpponentAtariMoves(e);
  CaptureToRescue(e, e.board.ChainMap[Idx21(2, 1)]);
  // Both calls must report and return: the list holds one code for each of the two, in the order
  // of the calls.
  EXPECT_EQ(e.internalErrors, (std::vector<uint8_t>{7, 8}));
  EXPECT_EQ(Reasons(e), "");
  EXPECT_EQ(e.trial.TrialDepth, 0);
}

}  // namespace
}  // namespace pebblix
