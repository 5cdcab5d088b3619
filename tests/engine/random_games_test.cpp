#include <gtest/gtest.h>

#include <random>

#include "engine/board.h"
#include "tests/support/diagram.h"
#include "tests/support/random_play.h"

namespace pebblix {
namespace {

using testing::CheckConsistency;

// Every move of many random legal games keeps the chain tables exact, leaves
// no chain without liberties and keeps the prisoner count in step with the
// capture log.
TEST(RandomGames, ChainInvariantsHoldAfterEveryMove) {
  std::mt19937 rng(2024);
  for (int size : {9, 13, 19}) {
    const int games = size == 19 ? 15 : 40;
    for (int g = 0; g < games; ++g) {
      Engine e;
      testing::SetUpBoard(e, size);
      int captured = 0;
      for (int m = 0; m < size * size * 2 && !RecordFull(e); ++m) {
        const Point p = testing::RandomMove(e, rng);
        if (p.IsPass()) {
          testing::PlayRulesPass(e);
          continue;
        }
        const int stonesBefore = e.board.BlackCaptured + e.board.WhiteCaptured;
        testing::PlayRulesMove(e, p.x, p.y);
        ASSERT_EQ(CheckConsistency(e), "") << "size " << size << " game " << g << " move " << m;
        for (int c = 1; c <= kMaxChains; ++c) {
          if (e.board.ChainColour[c] != 0) {
            ASSERT_GT(e.board.ChainLiberties[c], 0);
          }
        }
        const int taken = e.board.BlackCaptured + e.board.WhiteCaptured - stonesBefore;
        captured += taken;
        if (taken == 1) {
          ASSERT_EQ(e.board.KoPoint, p);
        } else {
          ASSERT_EQ(e.board.KoPoint.x, 0);
        }
        ASSERT_EQ(e.board.log.count, captured);
      }
    }
  }
}

}  // namespace
}  // namespace pebblix
