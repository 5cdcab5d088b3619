/*
 * Checks the rules layer of the board: point names, border, chain numbers and liberties, captures
 * with their log, ko, legality codes and the limits of the move record. Most tests load a diagram
 * or an empty board, play through PlayRulesMove and PlayRulesPass, which alternate the colours,
 * and then read the engine's tables directly. Some set a counter or a grid by hand to reach a
 * state that would take long to play out; where stones are written straight into the grid, the
 * chains and then the liberties must be recomputed before a rule is asked.
 */
#include "engine/board.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/diagram.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::CheckConsistency;
using testing::LoadDiagram;
using testing::PlayRulesMove;
using testing::PlayRulesPass;
using testing::SetUpBoard;

// The row printed is size + 1 - y, since y runs from the top: (3, 7) on a 9 x 9 board gives 9 + 1
// - 7 = 3, hence C3.
TEST(PointNames, ColumnsSkipJAndRowsCountFromTheBottom) {
  EXPECT_EQ(PointName({9, 1}, 19, Language::English), "I19");
  EXPECT_EQ(PointName({10, 1}, 19, Language::English), "K19");
  EXPECT_EQ(PointName({1, 1}, 19, Language::English), "A19");
  EXPECT_EQ(PointName({19, 19}, 19, Language::English), "T1");
  EXPECT_EQ(PointName({3, 7}, 9, Language::English), "C3");
  EXPECT_EQ(PointName(kPass, 9, Language::English), "PASS");
  EXPECT_EQ(PointName(kPass, 9, Language::Dutch), "PAS");
}

TEST(Board, BorderLiesJustOutsideTheBoard) {
  Engine e;
  SetUpBoard(e, 9);
  // Direction 3 steps right, so from column 9 it must land on the border even though the grid has
  // room for 19 columns.
  EXPECT_EQ(e.board.BoardGrid[Idx21(9 + DirX[3], 5)], Border);
  EXPECT_EQ(e.board.BoardGrid[Idx21(5, 0)], Border);
  EXPECT_EQ(e.board.BoardGrid[Idx21(9, 9)], Empty);
  // Colour 0 marks a chain number as free. Numbers start at 1, which is why the first stone played
  // below gets 1.
  for (int c = 1; c <= kMaxChains; ++c) EXPECT_EQ(e.board.ChainColour[c], 0);
  PlayRulesMove(e, 5, 5);
  EXPECT_EQ(e.board.ChainMap[Idx21(5, 5)], 1);
}

TEST(Board, LoneStoneLibertiesInTheOpenOnTheEdgeAndInTheCorner) {
  Engine e;
  SetUpBoard(e, 19);
  PlayRulesMove(e, 10, 10);
  PlayRulesMove(e, 1, 10);
  PlayRulesMove(e, 19, 19);
  EXPECT_EQ(e.board.ChainLiberties[e.board.ChainMap[Idx21(10, 10)]], 4);
  EXPECT_EQ(e.board.ChainLiberties[e.board.ChainMap[Idx21(1, 10)]], 3);
  EXPECT_EQ(e.board.ChainLiberties[e.board.ChainMap[Idx21(19, 19)]], 2);
  EXPECT_EQ(CheckConsistency(e), "");
}

TEST(Board, MergeKeepsTheNumberOfTheLastFriendlyNeighbour) {
  Engine e;
  // Scan order numbers the chains: (1,1)=1, (1,3)=2, the X at row 2 with
  // (4,3) = 3, (2,6)=4, (3,4)=5.
  LoadDiagram(e, 9,
              "O........\n"
              ".XXX.....\n"
              "O..X.....\n"
              "..X......\n"
              ".........\n"
              ".O.......\n");
  // The numbers follow from a scan that goes down each column before moving right, so (2, 6) gets
  // 4 before (3, 4) gets 5. ASSERT stops the test here if that changes, as the checks below rely
  // on them.
  ASSERT_EQ(e.board.ChainMap[Idx21(3, 4)], 5);
  ASSERT_EQ(e.board.ChainMap[Idx21(4, 3)], 3);
  PlayRulesMove(e, 4, 4);
  EXPECT_EQ(e.board.ChainMap[Idx21(4, 4)], 3);
  EXPECT_EQ(e.board.ChainMap[Idx21(3, 4)], 3);
  // Four stones of chain 3, the one on (3, 4) and the new one make 6.
  EXPECT_EQ(e.board.ChainStones[3], 6);
  // Number 5 is free again after the merge, and the new stone must not leave 6 in use either.
  EXPECT_EQ(e.board.ChainColour[5], 0);
  EXPECT_EQ(e.board.ChainColour[6], 0);
  EXPECT_EQ(CheckConsistency(e), "");
}

TEST(Board, SingleStoneCaptureSetsTheKoPointAndTheRetakeIsRefused) {
  Engine e;
  LoadDiagram(e, 9,
              ".XO..\n"
              "X.XO.\n"
              ".XO..\n",
              /*blackToMove=*/false);
  PlayRulesMove(e, 2, 2);  // white takes the black stone on (3, 2)
  EXPECT_EQ(e.board.BoardGrid[Idx21(3, 2)], Empty);
  // The ko point is where the capturing stone stands; the forbidden move is its single liberty,
  // (3, 2).
  EXPECT_EQ(e.board.KoPoint, (Point{2, 2}));
  EXPECT_EQ(e.board.ChainLiberties[e.board.ChainMap[Idx21(2, 2)]], 1);
  EXPECT_EQ(e.board.BlackCaptured, 1);
  EXPECT_EQ(MoveLegality(e, 3, 2), kKoRetake);
  PlayRulesMove(e, 8, 8);  // black plays elsewhere
  PlayRulesMove(e, 8, 7);  // and white answers
  EXPECT_EQ(MoveLegality(e, 3, 2), kLegal);
}

TEST(Board, PassClearsTheKo) {
  Engine e;
  LoadDiagram(e, 9,
              ".XO..\n"
              "X.XO.\n"
              ".XO..\n",
              /*blackToMove=*/false);
  PlayRulesMove(e, 2, 2);
  PlayRulesPass(e);  // black passes
  PlayRulesPass(e);  // white passes
  // Column 0 lies off the board, so x == 0 stands for no ko.
  EXPECT_EQ(e.board.KoPoint.x, 0);
  EXPECT_EQ(MoveLegality(e, 3, 2), kLegal);
}

TEST(Board, CapturingTwoSeparateStonesLeavesNoKo) {
  Engine e;
  LoadDiagram(e, 9,
              "OX.XO\n"
              ".O.O.\n",
              /*blackToMove=*/false);
  // A stale ko is planted first, so the test shows that the capture clears it and not merely that
  // none was set. White on (3, 1) takes the stones on (2, 1) and (4, 1) together.
  e.board.KoPoint = Point{9, 9};
  PlayRulesMove(e, 3, 1);
  EXPECT_EQ(e.board.BlackCaptured, 2);
  EXPECT_EQ(e.board.KoPoint.x, 0);
  EXPECT_EQ(BoardText(e).substr(0, 9), "O.O.O....");
}

TEST(Board, CaptureOfAChainIsCountedMarkedAndLogged) {
  Engine e;
  LoadDiagram(e, 9,
              "XXXXX....\n"
              "OOOOO....\n",
              /*blackToMove=*/false);
  e.board.MoveNumber = 47;
  PlayRulesMove(e, 6, 1);
  EXPECT_EQ(e.board.BlackCaptured, 5);
  EXPECT_EQ(e.board.WhiteCaptured, 0);
  int marked = 0;
  // Captured points are marked with the colour that was taken off, so only Black is counted and
  // the white stone just played does not matter.
  for (uint8_t v : e.board.ChangedPointGrid) marked += v == Black;
  EXPECT_EQ(marked, 5);
  ASSERT_EQ(e.board.log.count, 5);
  for (int i = 1; i <= 5; ++i) {
    // The log splits the move number into two parts: 47 is 2 * 20 + 7. Its entries start at index
    // 1.
    EXPECT_EQ(e.board.log.moveDiv20[i] * 20 + e.board.log.moveMod20[i], 47);
    EXPECT_EQ(e.board.log.moveDiv20[i], 2);
    EXPECT_EQ(e.board.log.x[i], i);
    EXPECT_EQ(e.board.log.y[i], 1);
    EXPECT_EQ(e.board.log.colour[i], Black);
  }
  EXPECT_EQ(e.board.KoPoint.x, 0);
  EXPECT_EQ(CheckConsistency(e), "");
}

TEST(Board, CaptureLogHoldsMoreThanTwoHundredStones) {
  // Long games capture far more than two hundred stones; every one of them
  // must be logged so that a take back can put it back.
  Engine e;
  LoadDiagram(e, 9, "XO\n..\n", /*blackToMove=*/false);
  // Only the counter is raised; the next capture must then go to entry 251, behind the entries
  // taken as used.
  e.board.log.count = 250;
  PlayRulesMove(e, 1, 2);
  EXPECT_EQ(e.board.log.count, 251);
  EXPECT_EQ(e.board.log.x[251], 1);
  EXPECT_EQ(e.board.log.y[251], 1);
}

TEST(Board, TwoPassesNeedMoreThanFourNumberedMoves) {
  Engine e;
  SetUpBoard(e, 9);
  PlayRulesMove(e, 3, 3);
  PlayRulesPass(e);
  PlayRulesPass(e);
  // MoveNumber is the number of the move to come: one stone and two passes give 4, which is not
  // yet more than four. The third pass makes it 5.
  EXPECT_EQ(e.board.MoveNumber, 4);
  EXPECT_FALSE(TwoPassesMade(e));
  PlayRulesPass(e);
  EXPECT_TRUE(TwoPassesMade(e));
  // A pass is recorded as 255 in both coordinates, here as move 2.
  EXPECT_EQ(e.settings.MoveX[2], 255);
  EXPECT_EQ(e.settings.MoveY[2], 255);
}

TEST(Board, RecordStopsAtEightHundredMoves) {
  Engine e;
  SetUpBoard(e, 9);
  e.board.MoveNumber = 800;
  // Slot 800 is the last one and still usable. The record counts as full only once the number has
  // advanced to 801.
  EXPECT_FALSE(RecordFull(e));
  RecordMove(e, 4, 4);
  EXPECT_EQ(e.settings.MoveX[800], 4);
  AdvanceMoveNumber(e);
  EXPECT_TRUE(RecordFull(e));
  RecordMove(e, 5, 5);  // refused: nothing past the record is written
  EXPECT_EQ(e.settings.MoveX[800], 4);
}

// A position, the side to move and the code MoveLegality must return for one point.
struct LegalityCase {
  const char* name;
  const char* diagram;
  bool blackToMove;
  Point move;
  uint8_t expected;
};

// Captures are taken into account before a move counts as suicide. In "suicide that captures",
// black on (1, 1) has no empty neighbour, but white's (2, 1) has its last liberty there and comes
// off, which gives the new stone a liberty.
TEST(Board, MoveLegalityCodes) {
  const std::vector<LegalityCase> cases = {
      {"occupied", "X........", true, {1, 1}, kOccupied},
      {"occupied by the opponent", ".O.......", true, {2, 1}, kOccupied},
      {"surrounded by safe opponent stones", ".O.\nO.O\n.O.", true, {2, 2}, kSuicide},
      {"filling own last liberty", ".XO\nXO.\nO..", true, {1, 1}, kSuicide},
      {"own chain keeps another liberty", ".X.\nX.X\n.X.", true, {2, 2}, kLegal},
      {"suicide that captures", ".OX\nOX.", true, {1, 1}, kLegal},
      {"last liberty while capturing", "XO.\n.X.\nOX.\nX..", true, {1, 2}, kLegal},
      {"corner with one empty neighbour", "..\nO.", true, {1, 1}, kLegal},
  };
  for (const auto& c : cases) {
    Engine e;
    LoadDiagram(e, 9, c.diagram, c.blackToMove);
    EXPECT_EQ(MoveLegality(e, c.move.x, c.move.y), c.expected) << c.name;
  }
}

TEST(Board, KoRetakeIsOnlyTheSingleStoneRecapture) {
  // White (2,2) took one black stone on (3,2). Retaking with a move that also
  // captures another white chain is not a ko retake.
  Engine e;
  LoadDiagram(e, 9,
              ".XO..\n"
              "X.XO.\n"
              ".XO..\n",
              false);
  PlayRulesMove(e, 2, 2);
  ASSERT_EQ(MoveLegality(e, 3, 2), kKoRetake);
  // The copy keeps the ko point of the capture just made, so only the added stones can change the
  // answer.
  Engine bigger = e;
  // Put the white stone on (4, 2) in atari too: black's retake then captures two chains.
  bigger.board.BoardGrid[Idx21(5, 2)] = Black;
  bigger.board.BoardGrid[Idx21(4, 1)] = Black;
  bigger.board.BoardGrid[Idx21(4, 3)] = Black;
  // The stones above were written straight into the grid, so the chain tables are out of date.
  // Chains come first because liberties are stored per chain number.
  RebuildChains(bigger);
  CountLiberties(bigger);
  EXPECT_EQ(MoveLegality(bigger, 3, 2), kLegal);
}

}  // namespace
}  // namespace pebblix
