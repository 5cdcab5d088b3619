#include "engine/trial_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/board.h"
#include "engine/reading.h"
#include "engine/trial.h"
#include "tests/support/diagram.h"

namespace pebblix {
namespace {

using testing::LoadDiagram;

// A small position with a white stone in atari on (4, 4) and the snapshot
// taken, as the analysis leaves it.
void LoadAtariPosition(Engine& e) {
  LoadDiagram(e, 9,
              ".........\n"
              ".........\n"
              "...X.....\n"
              "..XO.....\n"
              "...X.....\n");
  TakeSnapshot(e);
}

// Routines of each contract, well behaved and not.
void TrialAndRestore(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  MakeTrialMove(e, 5, 4);
  RestoreSnapshot(e);
}
void LeavesTrialMove(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  MakeTrialMove(e, 5, 4);
}
// An undo switches the turn, which this routine never switched for its move.
void UndoesItsTrialMove(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  MakeTrialMove(e, 5, 4);
  UndoTrialMove(e);
}
void ReadsAfterOwnTrialMove(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kEndsAtSnapshot);
  ReadCapture(e, 0, 4, 4, false, false);
}
void SnapshotsItsTrialMove(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kEndsAtSnapshot);
  TakeSnapshot(e);
  RestoreSnapshot(e);
}
void ForgetsTheKoPoint(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAsOnEntry);
  MakeTrialMove(e, 5, 4);
  e.trial.count = 0;
  e.trial.TrialDepth = 0;
  e.board.BoardGrid = e.trial.snapshot.BoardGrid;
}

TEST(TrialGuard, PassesRoutinesThatKeepTheirContract) {
  if (!kTrialGuardsActive) GTEST_SKIP() << "the trial guards are compiled out in this build";
  Engine e;
  LoadAtariPosition(e);
  TrialAndRestore(e);
  // The caller's own trial move goes with the reading's restore.
  ASSERT_TRUE(MakeTrialMove(e, 6, 6));
  ReadsAfterOwnTrialMove(e);
  EXPECT_EQ(e.trial.TrialDepth, 0);
  EXPECT_EQ(e.board.BoardGrid, e.trial.snapshot.BoardGrid);
}

TEST(TrialGuard, AbortsNamingTheRoutineThatBreaksItsContract) {
  if (!kTrialGuardsActive) GTEST_SKIP() << "the trial guards are compiled out in this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    std::function<void(Engine&)> run;
    const char* message;
  };
  const Case cases[] = {
      {LeavesTrialMove, "LeavesTrialMove \\(at the snapshot\\) on leaving: TrialDepth is not 0"},
      {UndoesItsTrialMove, "UndoesItsTrialMove .* on leaving: the turn differs"},
      // Entered with a trial move on the board, which the contract forbids.
      {[](Engine& e) {
         MakeTrialMove(e, 6, 6);
         TrialAndRestore(e);
       },
       "TrialAndRestore \\(at the snapshot\\) on entry: TrialDepth is not 0"},
      {[](Engine& e) {
         MakeTrialMove(e, 6, 6);
         SnapshotsItsTrialMove(e);
       },
       "SnapshotsItsTrialMove .* on leaving: the snapshot was retaken"},
      {ForgetsTheKoPoint,
       "ForgetsTheKoPoint \\(position as on entry\\) on leaving: KoPoint differs"},
  };
  for (const Case& c : cases) {
    EXPECT_DEATH(
        {
          Engine e;
          LoadAtariPosition(e);
          c.run(e);
        },
        c.message);
  }
}

}  // namespace
}  // namespace pebblix
