// The fast rules and queries against their straightforward versions
// (engine/reference.h) on random positions of every board size: stone
// placement with merges and captures, trial moves and their undo (also moves
// played without a legality test, as the escape tests do), the rebuild and
// the recount, the liberties after a move, the chain walks and the shape
// matching. The chain tables, the chain numbers and the trial stack must come
// out identical.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/chain_walk.h"
#include "engine/move_values.h"
#include "engine/pattern_file.h"
#include "engine/queries.h"
#include "engine/reference.h"
#include "engine/shapes.h"
#include "engine/trial.h"
#include "engine/trial_undo.h"
#include "tests/support/diagram.h"
#include "tests/support/random_play.h"

namespace pebblix {
namespace {

using testing::CheckConsistency;
using testing::PlayRulesMove;
using testing::PlayRulesPass;
using testing::RandomMove;
using testing::SetUpBoard;

// Empty when the two engines hold the same position, chain records and trial
// stack; otherwise the first field that differs.
std::string Difference(const Engine& a, const Engine& b) {
  const Board& x = a.board;
  const Board& y = b.board;
  if (x.BoardGrid != y.BoardGrid) return "BoardGrid";
  if (x.ChainMap != y.ChainMap) return "ChainMap";
  if (x.ChainColour != y.ChainColour) return "ChainColour";
  if (x.ChainStones != y.ChainStones) return "ChainStones";
  if (x.ChainLiberties != y.ChainLiberties) return "ChainLiberties";
  if (x.BlackToMove != y.BlackToMove) return "BlackToMove";
  if (!(x.KoPoint == y.KoPoint)) return "KoPoint";
  if (a.trial.count != b.trial.count || a.trial.TrialDepth != b.trial.TrialDepth) {
    return "trial stack size";
  }
  for (int i = 1; i <= kTrialStackEntries; ++i) {
    const TrialEntry& s = a.trial.stack[i];
    const TrialEntry& t = b.trial.stack[i];
    if (s.column != t.column || s.row != t.row || !(s.koBefore == t.koBefore)) {
      return "trial stack entry " + std::to_string(i);
    }
  }
  return "";
}

// A suicide point of the side to move if there is one, else a random empty
// point; (0, 0) when the board is full.
Point SuicideOrEmptyPoint(const Engine& e, std::mt19937& rng) {
  const int n = e.settings.BoardSize;
  std::vector<Point> suicides;
  for (uint8_t x = 1; x <= n; ++x) {
    for (uint8_t y = 1; y <= n; ++y) {
      if (MoveLegality(e, x, y) == kSuicide) suicides.push_back(Point{x, y});
    }
  }
  if (!suicides.empty()) return suicides[rng() % suicides.size()];
  for (int tries = 0; tries < 400; ++tries) {
    const auto x = static_cast<uint8_t>(1 + rng() % n);
    const auto y = static_cast<uint8_t>(1 + rng() % n);
    if (e.board.BoardGrid[Idx21(x, y)] == Empty) return Point{x, y};
  }
  return kNoPoint;
}

// Random games on every size; `visit` sees the position after every move.
template <typename Visit>
void ForRandomPositions(int gamesPerSize, Visit visit) {
  std::mt19937 rng(20261222);
  for (int size : {9, 13, 19}) {
    for (int game = 0; game < gamesPerSize; ++game) {
      Engine e;
      SetUpBoard(e, size);
      // Some games scatter stones (many small chains), most fight in contact.
      const int contact = game % 4 == 0 ? 10 : 80;
      const int moves = size * size * 3 / 4;
      for (int m = 0; m < moves; ++m) {
        const Point p = RandomMove(e, rng, contact);
        if (p.IsPass()) {
          PlayRulesPass(e);
        } else {
          PlayRulesMove(e, p.x, p.y);
        }
        visit(e, rng);
      }
    }
  }
}

TEST(FastRules, RealMovesGiveTheChainsOfTheReference) {
  ForRandomPositions(6, [](const Engine& e, std::mt19937& rng) {
    const Point p = RandomMove(e, rng, 80, 0);
    if (p.IsPass()) return;
    Engine fast = e;
    Engine slow = e;
    PlaceStone(fast, p.x, p.y);
    AddStoneToChains(fast, p.x, p.y);
    PlaceStone(slow, p.x, p.y);
    reference::AddStoneToChains(slow, p.x, p.y);
    ASSERT_EQ(Difference(fast, slow), "") << "stone at " << int(p.x) << "," << int(p.y);
  });
}

TEST(FastRules, RebuildAndRecountGiveTheChainsOfTheReference) {
  ForRandomPositions(6, [](const Engine& e, std::mt19937&) {
    Engine fast = e;
    Engine slow = e;
    RebuildChains(fast);
    CountLiberties(fast);
    reference::RebuildChains(slow);
    reference::CountLiberties(slow);
    ASSERT_EQ(Difference(fast, slow), "");
    ASSERT_EQ(CheckConsistency(fast), "");
  });
}

// Trial moves as the reading makes them (the turn switched after each), a
// few without a legality test and a few passes, taken back one at a time or
// several at once.
TEST(FastRules, TrialMovesAndUndoGiveTheStateOfTheReference) {
  int suicides = 0;
  int captures = 0;
  ForRandomPositions(4, [&](const Engine& e, std::mt19937& rng) {
    if (rng() % 3 != 0) return;
    Engine fast = e;
    Engine slow = e;
    TakeSnapshot(fast);
    TakeSnapshot(slow);
    for (int step = 0; step < 16; ++step) {
      const unsigned r = rng() % 10;
      if (r < 2 && fast.trial.count > 0) {
        UndoTrialMove(fast);
        reference::UndoTrialMove(slow);
      } else if (r == 2 && fast.trial.count > 0) {
        // Back to a random earlier depth in one go, as the reading backtracks.
        const int32_t depth = 1 + static_cast<int32_t>(rng() % (fast.trial.TrialDepth + 1));
        int undos = 0;
        do {
          reference::UndoTrialMove(slow);
          ++undos;
        } while (slow.trial.TrialDepth > depth - 1 && slow.trial.count > 0);
        ASSERT_EQ(UndoTrialMovesTo(fast, depth), undos);
      } else if (r == 3) {
        ASSERT_TRUE(TrialPass(fast));
        ASSERT_TRUE(TrialPass(slow));
        SwitchTurn(fast);
        SwitchTurn(slow);
      } else {
        Point p = r == 4 ? SuicideOrEmptyPoint(fast, rng) : RandomMove(fast, rng, 90, 0);
        if (p.IsNone() || p.IsPass()) continue;
        if (MoveLegality(fast, p.x, p.y) == kSuicide) ++suicides;
        const int before = fast.trial.count;
        ASSERT_TRUE(MakeTrialMove(fast, p.x, p.y));
        ASSERT_TRUE(reference::MakeTrialMove(slow, p.x, p.y));
        if (fast.trial.count > before + 1) ++captures;
        SwitchTurn(fast);
        SwitchTurn(slow);
      }
      ASSERT_EQ(Difference(fast, slow), "") << "step " << step;
    }
    while (fast.trial.count > 0) {
      UndoTrialMove(fast);
      reference::UndoTrialMove(slow);
      ASSERT_EQ(Difference(fast, slow), "") << "undo";
    }
  });
  // The random play must have reached the rare paths.
  EXPECT_GT(suicides, 20);
  EXPECT_GT(captures, 200);
}

TEST(FastRules, LibertiesAfterMoveAgreesWithTheReferenceEverywhere) {
  ForRandomPositions(3, [](const Engine& e, std::mt19937& rng) {
    if (rng() % 4 != 0) return;
    const int n = e.settings.BoardSize;
    for (uint8_t x = 1; x <= n; ++x) {
      for (uint8_t y = 1; y <= n; ++y) {
        for (uint8_t k : {Black, White}) {
          ASSERT_EQ(LibertiesAfterMove(e, x, y, k), reference::LibertiesAfterMove(e, x, y, k))
              << int(x) << "," << int(y) << " colour " << int(k);
        }
      }
    }
  });
}

// The chain walks the reading is built on, against scans of the board: the
// stones of each chain from any of its stones, its liberties in board order
// and their number; a start that is no stone of the chain scans the board.
TEST(FastRules, ChainWalksFindWhatBoardScansFind) {
  ForRandomPositions(2, [](const Engine& e, std::mt19937& rng) {
    if (rng() % 4 != 0) return;
    const Board& b = e.board;
    const int n = e.settings.BoardSize;
    for (int c = 1; c <= kMaxChains; ++c) {
      if (b.ChainColour[c] == 0) continue;
      PointList scanned;
      PointList scannedLiberties;
      for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
          const int i = Idx21(x, y);
          if (IsStone(b.BoardGrid[i]) && b.ChainMap[i] == c) {
            scanned.at[scanned.count++] = static_cast<int16_t>(i);
          }
          bool touches = false;
          for (int d = 1; d <= 4; ++d) {
            const int j = i + kStep[d];
            touches = touches || (IsStone(b.BoardGrid[j]) && b.ChainMap[j] == c);
          }
          if (b.BoardGrid[i] == Empty && touches) {
            scannedLiberties.at[scannedLiberties.count++] = static_cast<int16_t>(i);
          }
        }
      }
      ASSERT_GT(scanned.count, 0);
      const auto same = [](const PointList& a, const PointList& z) {
        return a.count == z.count && std::equal(a.at.begin(), a.at.begin() + a.count, z.at.begin());
      };
      const int start = scanned.at[rng() % scanned.count];
      PointList walked;
      PointList liberties;
      CollectChain(e, static_cast<ChainId>(c), start, walked);
      ASSERT_TRUE(same(walked, scanned)) << "chain " << c;
      CollectLiberties(e, walked, liberties);
      ASSERT_TRUE(same(liberties, scannedLiberties)) << "chain " << c;
      ASSERT_EQ(CountChainLiberties(e, static_cast<ChainId>(c), start), scannedLiberties.count);
      CollectChain(e, static_cast<ChainId>(c), 0, walked);  // the border cell: a scan
      ASSERT_TRUE(same(walked, scanned)) << "chain " << c;
    }
  });
}

// The shape matching with the real (frozen) pattern data: values, reasons
// and stored reading answers as the cell-by-cell matching gives them.
TEST(FastRules, ShapeMatchingValuesAsTheReference) {
  Engine loaded;
  ASSERT_EQ(LoadPatterns(loaded, PEBBLIX_TRACE_DATA_DIR), PatternLoadResult::kLoaded);
  int reasons = 0;
  ForRandomPositions(2, [&](const Engine& position, std::mt19937& rng) {
    if (rng() % 8 != 0) return;
    Engine fast = position;
    fast.patterns = loaded.patterns;
    TakeSnapshot(fast);
    ClearMoveReasons(fast);
    InitMoveValues(fast);
    Engine slow = fast;
    MiddleShapeMoves(fast);
    EdgeShapeMoves(fast);
    reference::MiddleShapeMoves(slow);
    reference::EdgeShapeMoves(slow);
    ASSERT_EQ(Difference(fast, slow), "");
    ASSERT_EQ(fast.values.MoveValueGrid, slow.values.MoveValueGrid);
    ASSERT_EQ(fast.values.MoveReasonCount, slow.values.MoveReasonCount);
    for (int i = 1; i <= fast.values.MoveReasonCount; ++i) {
      const MoveReason& a = fast.values.MoveReasonList[i];
      const MoveReason& b = slow.values.MoveReasonList[i];
      ASSERT_TRUE(a.X == b.X && a.Y == b.Y && a.Kind == b.Kind && a.Detail == b.Detail) << i;
    }
    ASSERT_EQ(fast.reading.CaptureResultGrid, slow.reading.CaptureResultGrid);
    reasons += fast.values.MoveReasonCount;
  });
  EXPECT_GT(reasons, 100) << "the random positions should match some shapes";
}

}  // namespace
}  // namespace pebblix
