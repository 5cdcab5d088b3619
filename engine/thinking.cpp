/*
 * Picks the computer's move by running a fixed series of stages over shared engine state: the
 * value grid, the snapshot and a shuffled order of points. The snapshot, reasons, shuffle and
 * starting values are set up before the first stage. A best value of 0 or less opens the dame
 * stage, and if that does not help, the random stage, which tries points on the board in shuffled
 * order and writes ChosenMove itself.
 */
#include "engine/thinking.h"

#include <cstdlib>

#include "engine/atari_moves.h"
#include "engine/board.h"
#include "engine/dead_group_moves.h"
#include "engine/group_moves.h"
#include "engine/influence_moves.h"
#include "engine/joseki.h"
#include "engine/liberty_moves.h"
#include "engine/local_moves.h"
#include "engine/move_values.h"
#include "engine/random.h"
#include "engine/reading.h"
#include "engine/shapes.h"
#include "engine/stages.h"
#include "engine/trial.h"
#include "engine/trial_guard.h"

namespace pebblix {

namespace {

// The generator stages, in the order the thinking runs them. Each one adds
// value and reasons to MoveValueGrid and undoes its trial moves.
void JosekiStage(Engine& e) {
  JosekiMoves(e);
}
void AtariStage(Engine& e) {
  OpponentAtariMoves(e);
  OwnAtariMoves(e);
}
void TwoLibertiesStage(Engine& e) {
  OpponentTwoLibertyMoves(e);
  OwnTwoLibertyMoves(e);
}
void ThreeLibertiesStage(Engine& e) {
  OpponentThreeLibertyMoves(e);
  OwnThreeLibertyMoves(e);
}
void ShapeStage(Engine& e) {
  ShapeMoves(e);
}

bool OnFirstLine(Point p, int n) {
  return p.x == 1 || p.y == 1 || p.x == n || p.y == n;
}

}  // namespace

void ChooseComputerMove(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAsOnEntry);
  // RandomMoveStage ends each trial with RestoreSnapshot, so the snapshot must hold the present
  // position before the stages run.
  TakeSnapshot(e);
  ClearMoveReasons(e);
  ShuffleRandomOrder(e);
  InitMoveValues(e);
  // A flag left set from an earlier move would make the test below skip InfluenceMoves.
  e.thinking.JosekiMoveFound = false;

  ShowThinkStage(e, kStageJoseki);
  JosekiStage(e);
  ShowThinkStage(e, kStageAtari);
  AtariStage(e);
  ShowThinkStage(e, kStageTwoLiberties);
  TwoLibertiesStage(e);
  ShowThinkStage(e, kStageThreeLiberties);
  ThreeLibertiesStage(e);
  ShowThinkStage(e, kStageInfluence);
  if (!e.thinking.JosekiMoveFound) InfluenceMoves(e);
  ShapeStage(e);
  ShowThinkStage(e, kStageVirtualGroups);
  VirtualGroupMoves(e);
  ShowThinkStage(e, kStageDeadGroups);
  DeadGroupMoves(e);
  if (e.PlayingLevel == 4 || e.PlayingLevel == 5) {
    ShowThinkStage(e, kStageLocalMoves);
    LocalMoves(e);
  }
  if (BestMove(e) <= 0) {
    ShowThinkStage(e, kStageDame);
    DameMoves(e);
  }
  if (BestMove(e) <= 0) {
    ShowThinkStage(e, kStageRandom);
    RandomMoveStage(e);
  }
  ShowThinkStage(e, kStageNone);
}

void ShuffleRandomOrder(Engine& e) {
  const int n = e.settings.BoardSize;
  // 0 marks a free cell for the draws below; with an earlier shuffle left in, no cell would be
  // free and the inner loop would never end.
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) e.thinking.RandomOrderGrid[Idx19(x, y)] = 0;
  }
  SeedFromClock(e);
  for (int k = 1; k <= n * n; ++k) {
    for (;;) {
      const int c = RandomInt(e, n) + 1;
      const int r = RandomInt(e, n) + 1;
      int32_t& entry = e.thinking.RandomOrderGrid[Idx19(c, r)];
      if (entry == 0) {
        entry = k;
        break;
      }
    }
  }
}

// Scans the grid afresh for each number: finding all 361 on 19 x 19 reads 1 + 2 + ... + 361 =
// 65341 cells. A number that is absent gives kNoPoint.
Point FindOrderedPoint(const Engine& e, int n) {
  const int size = e.settings.BoardSize;
  for (int y = 1; y <= size; ++y) {
    for (int x = 1; x <= size; ++x) {
      if (e.thinking.RandomOrderGrid[Idx19(x, y)] == n) {
        return Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
      }
    }
  }
  return kNoPoint;
}

void RandomMoveStage(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int n = e.settings.BoardSize;
  bool haveBest = false;
  Point best{};
  for (int k = 1; k <= n * n; ++k) {
    const Point p = FindOrderedPoint(e, k);
    if (p.IsNone()) continue;
    if (std::abs(InfluenceAt(e, p.x, p.y)) > 2) continue;
    if (OnFirstLine(p, n)) continue;
    if (MoveLegality(e, p.x, p.y) != kLegal) continue;
    // Stays true when the trial move cannot be made, so such a point is passed over.
    bool capturable = true;
    if (MakeTrialMove(e, p.x, p.y)) {
      const ChainId c = e.board.ChainMap[Idx21(p.x, p.y)];
      capturable = e.board.ChainLiberties[c] <= 3 && ReadCapture(e, 0, p.x, p.y, true, false) > 0;
    }
    // With more than 3 liberties ReadCapture is not called and the trial stone still stands here.
    RestoreSnapshot(e);
    if (capturable) continue;
    const int32_t v = MoveValue(e, p.x, p.y);
    if (v >= 0) {
      e.board.ChosenMove = p;
      return;
    }
    // Only a strictly higher value replaces best, so of the values -5, -2, -2 the second point is
    // kept.
    if (!haveBest || v > MoveValue(e, best.x, best.y)) {
      best = p;
      haveBest = true;
    }
  }
  e.board.ChosenMove = haveBest ? best : kPass;
}

}  // namespace pebblix
