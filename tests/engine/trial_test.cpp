/*
 * Checks trial moves, which are made on the engine's own board and taken back later. TakeSnapshot
 * comes first; MakeTrialMove and TrialPass then add to a stack, UndoTrialMove takes back the
 * latest move, and RestoreSnapshot returns to the start in one step. Making a move leaves the turn
 * alone but undoing one switches it, so the tests call SwitchTurn after a move they mean to undo.
 */
#include "engine/trial.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/board.h"
#include "tests/support/diagram.h"
#include "tests/support/engine_expectations.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::CheckConsistency;
using testing::ExpectSamePosition;
using testing::LoadDiagram;
using testing::PlayRulesMove;
using testing::SetUpBoard;

TEST(Trial, CaptureOfOneWhiteStoneIsEncodedOnTheStack) {
  Engine e;
  LoadDiagram(e, 9,
              ".........\n"
              ".........\n"
              "...X.....\n"
              "..XO.....\n"
              "...X.....\n");
  TakeSnapshot(e);
  ASSERT_TRUE(MakeTrialMove(e, 5, 4));
  ASSERT_EQ(e.trial.count, 2);
  EXPECT_EQ(e.trial.stack[1].column, 5);
  EXPECT_EQ(e.trial.stack[1].row, 4);
  // Entry 1 is the stone played and the entries after it are its captures. A captured white stone
  // has 38 added to its column and a black one 19, so 42 means white on column 4. Board columns
  // end at 19, which keeps the three ranges apart.
  EXPECT_EQ(e.trial.stack[2].column, 4 + 38);
  EXPECT_EQ(e.trial.stack[2].row, 4);
  EXPECT_EQ(e.board.KoPoint, (Point{5, 4}));
  EXPECT_EQ(e.trial.TrialDepth, 1);
  EXPECT_TRUE(e.board.BlackToMove) << "a trial move does not switch the turn";
  EXPECT_EQ(CheckConsistency(e), "");
}

TEST(Trial, CaptureOfTwoStonesClearsTheKoPoint) {
  Engine e;
  LoadDiagram(e, 9,
              "OX.XO\n"
              ".O.O.\n",
              false);
  // A leftover ko point makes the clearing visible. White on (3, 1) takes the single stones on (2,
  // 1) and (4, 1), and two captures make no ko.
  e.board.KoPoint = Point{9, 9};
  TakeSnapshot(e);
  ASSERT_TRUE(MakeTrialMove(e, 3, 1));
  EXPECT_EQ(e.board.KoPoint.x, 0);
  EXPECT_EQ(e.trial.count, 3);
  EXPECT_EQ(e.trial.stack[2].column, 2 + 19);
  EXPECT_EQ(e.trial.stack[3].column, 4 + 19);
}

TEST(Trial, UndoPutsBackCapturesAndTheEarlierKoPoint) {
  Engine e;
  LoadDiagram(e, 9,
              ".XO..\n"
              "X.XO.\n"
              ".XO..\n",
              false);
  PlayRulesMove(e, 2, 2);  // a real ko capture: KoPoint (2, 2)
  TakeSnapshot(e);
  const Engine before = e;
  ASSERT_TRUE(MakeTrialMove(e, 8, 8));  // black elsewhere: no capture, ko cleared
  EXPECT_EQ(e.board.KoPoint.x, 0);
  SwitchTurn(e);
  ASSERT_TRUE(TrialPass(e));
  SwitchTurn(e);
  // Takes back the pass only. The ko point stays empty because the move on (8, 8) had cleared it
  // earlier; the next undo brings back (2, 2).
  UndoTrialMove(e);
  EXPECT_EQ(e.board.KoPoint.x, 0);
  UndoTrialMove(e);
  EXPECT_EQ(BoardText(e), BoardText(before));
  EXPECT_EQ(e.board.KoPoint, (Point{2, 2}));
  EXPECT_EQ(e.board.BlackToMove, before.board.BlackToMove);
  EXPECT_EQ(e.trial.TrialDepth, 0);
  EXPECT_EQ(e.trial.count, 0);
  UndoTrialMove(e);  // an empty stack: nothing happens
  EXPECT_EQ(e.board.BlackToMove, before.board.BlackToMove);
}

TEST(Trial, RandomSequencesUndoStepByStepAndRestoreExactly) {
  std::mt19937 rng(7);
  for (int size : {9, 13, 19}) {
    for (int round = 0; round < 40; ++round) {
      Engine e;
      SetUpBoard(e, size);
      // A real position of some random moves.
      const int realMoves = static_cast<int>(rng() % (size * 4));
      for (int i = 0; i < realMoves; ++i) {
        const int x = 1 + static_cast<int>(rng() % size);
        const int y = 1 + static_cast<int>(rng() % size);
        if (MoveLegality(e, static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == kLegal) {
          PlayRulesMove(e, x, y);
        }
      }
      TakeSnapshot(e);
      const Engine real = e;
      // One full copy per depth, with the real position at the bottom, so an undo can be compared
      // with the state before the move it took back.
      std::vector<Engine> levels{e};
      for (int step = 0; step < 120; ++step) {
        const int choice = static_cast<int>(rng() % 10);
        // Choices 0 to 2 undo, 3 passes and the rest try a stone. With only the real position
        // left, 0 to 2 try a stone too, as there is nothing to undo.
        if (choice < 3 && levels.size() > 1) {
          UndoTrialMove(e);
          levels.pop_back();
          const Engine& want = levels.back();
          EXPECT_EQ(BoardText(e), BoardText(want));
          EXPECT_EQ(e.board.KoPoint, want.board.KoPoint);
          EXPECT_EQ(e.board.BlackToMove, want.board.BlackToMove);
          EXPECT_EQ(e.trial.TrialDepth, want.trial.TrialDepth);
        } else if (choice == 3) {
          ASSERT_TRUE(TrialPass(e));
          SwitchTurn(e);
          levels.push_back(e);
        } else {
          // Contact moves make captures and kos likely.
          const int x = 1 + static_cast<int>(rng() % size);
          const int y = 1 + static_cast<int>(rng() % size);
          if (MoveLegality(e, static_cast<uint8_t>(x), static_cast<uint8_t>(y)) != kLegal) continue;
          ASSERT_TRUE(MakeTrialMove(e, static_cast<uint8_t>(x), static_cast<uint8_t>(y)));
          SwitchTurn(e);
          levels.push_back(e);
        }
        ASSERT_EQ(CheckConsistency(e), "");
      }
      // Trial moves still standing go at once, however deep the sequence ended.
      RestoreSnapshot(e);
      ExpectSamePosition(e, real);
      EXPECT_EQ(e.trial.count, 0);
      EXPECT_EQ(e.trial.TrialDepth, 0);
      // Trial moves never touch the record, the counters or the capture log.
      EXPECT_EQ(e.board.MoveNumber, real.board.MoveNumber);
      EXPECT_EQ(e.board.BlackCaptured, real.board.BlackCaptured);
      EXPECT_EQ(e.board.WhiteCaptured, real.board.WhiteCaptured);
      EXPECT_EQ(e.board.log.count, real.board.log.count);
      EXPECT_EQ(e.board.log.x, real.board.log.x);
      EXPECT_EQ(e.settings.MoveX, real.settings.MoveX);
      EXPECT_EQ(e.board.ChangedPointGrid, real.board.ChangedPointGrid);
      EXPECT_EQ(e.board.LastMove, real.board.LastMove);
    }
  }
}

TEST(Trial, AFullStackRefusesTheMoveAndChangesNothing) {
  Engine e;
  SetUpBoard(e, 9);
  TakeSnapshot(e);
  // Ten entries are free and a stone on an empty board captures nothing, yet the move is refused:
  // it wants spare room up front, before the board changes. The pass is tried with the stack
  // completely full.
  e.trial.count = kTrialStackEntries - 10;
  const std::string board = BoardText(e);
  EXPECT_FALSE(MakeTrialMove(e, 5, 5));
  EXPECT_EQ(BoardText(e), board);
  EXPECT_EQ(e.trial.TrialDepth, 0);
  e.trial.count = kTrialStackEntries;
  EXPECT_FALSE(TrialPass(e));
  EXPECT_EQ(e.trial.TrialDepth, 0);
  RestoreSnapshot(e);
  EXPECT_EQ(e.trial.count, 0);
}

}  // namespace
}  // namespace pebblix
