// The whole engine leaves the real position alone: after the analysis and
// after a thinking the board, chains, turn, ko point and trial stack are
// exactly as before, over many random positions.
#include <gtest/gtest.h>

#include <random>

#include "engine/entry_points.h"
#include "engine/random.h"
#include "engine/thinking.h"
#include "tests/support/diagram.h"
#include "tests/support/random_play.h"

namespace pebblix {
namespace {

// The trial fields are held against 0 rather than against the earlier copy, so a trial left open
// before the call fails as well.
void ExpectUnchanged(const Engine& before, const Engine& after, const char* what) {
  EXPECT_EQ(before.board.BoardGrid, after.board.BoardGrid) << what;
  EXPECT_EQ(before.board.ChainMap, after.board.ChainMap) << what;
  EXPECT_EQ(before.board.ChainColour, after.board.ChainColour) << what;
  EXPECT_EQ(before.board.ChainLiberties, after.board.ChainLiberties) << what;
  EXPECT_EQ(before.board.ChainStones, after.board.ChainStones) << what;
  EXPECT_EQ(before.board.BlackToMove, after.board.BlackToMove) << what;
  EXPECT_EQ(before.board.KoPoint, after.board.KoPoint) << what;
  EXPECT_EQ(before.board.MoveNumber, after.board.MoveNumber) << what;
  EXPECT_EQ(after.trial.TrialDepth, 0) << what;
  EXPECT_EQ(after.trial.count, 0) << what;
}

// Both random sources have fixed seeds, so a failing position comes back on the next run.
TEST(AnalysisProperties, AnalyseAndThinkingLeaveThePositionAsTheyFoundIt) {
  std::mt19937 rng(77);
  for (int size : {9, 13, 19}) {
    for (int round = 0; round < (size == 19 ? 6 : 12); ++round) {
      Engine e;
      e.settings.BoardSize = static_cast<uint8_t>(size);
      SetFixedSeed(e, static_cast<uint32_t>(round));
      InitEngine(e);
      // Levels cycle through 1 to 5, so even the six rounds on 19 x 19 reach each of them.
      e.PlayingLevel = 1 + round % 5;
      NewGame(e);
      // Fewer moves than half the points: 0 to 39 on 9 x 9, so nearly empty boards occur too.
      const int moves = static_cast<int>(rng() % (size * size / 2));
      for (int m = 0; m < moves; ++m) {
        const Point p = testing::RandomMove(e, rng, 70, 0);
        if (p.IsPass()) break;
        testing::PlayRulesMove(e, p.x, p.y);
      }
      // One full copy serves both comparisons; the second therefore covers the analysis and the
      // thinking together.
      const Engine before = e;
      Analyse(e);
      ExpectUnchanged(before, e, "Analyse");
      ChooseComputerMove(e);
      ExpectUnchanged(before, e, "ChooseComputerMove");
      // Unlike the field checks, this one ends the test at the first inconsistent engine.
      ASSERT_EQ(testing::CheckConsistency(e), "");
    }
  }
}

}  // namespace
}  // namespace pebblix
