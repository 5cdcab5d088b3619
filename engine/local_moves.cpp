#include "engine/local_moves.h"

#include <cstdint>
#include <cstdlib>

#include "engine/board.h"
#include "engine/move_values.h"
#include "engine/queries.h"
#include "engine/reading.h"
#include "engine/trial.h"
#include "engine/trial_guard.h"

namespace pebblix {

namespace {

// num / den (den > 0) rounded to the nearest integer, a half to the even one.
int64_t RoundHalfEven(int64_t num, int64_t den) {
  int64_t q = num / den;
  const int64_t twice = 2 * std::llabs(num % den);
  if (twice > den || (twice == den && q % 2 != 0)) q += num < 0 ? -1 : 1;
  return q;
}

ChainId ChainAt(const Engine& e, int x, int y) {
  return e.board.ChainMap[Idx21(x, y)];
}

}  // namespace

void LocalMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAsOnEntry);
  const int n = e.settings.BoardSize;
  const int lx = e.board.LastMove.x;
  const int ly = e.board.LastMove.y;
  if (lx == 0 || ly == 0 || lx > n || ly > n) return;
  const int32_t detail = lx * 100 + ly;
  for (int x = lx - 2; x <= lx + 2; ++x) {
    for (int y = ly - 2; y <= ly + 2; ++y) {
      if (x < 1 || y < 1 || x > n || y > n) continue;
      if (e.joseki.JosekiAreaMask[Idx19(x, y)] != 0) continue;
      const int32_t v = MoveValue(e, x, y);
      if (v <= 0) continue;
      // 60 % of the value; a larger boost fades by one per step of distance
      // beyond the first.
      int32_t g = static_cast<int32_t>(RoundHalfEven(int64_t{v} * 3, 5));
      if (g > 5) g = g + 1 - std::abs(lx - x) - std::abs(ly - y);
      AddMoveValue(e, static_cast<uint8_t>(x), static_cast<uint8_t>(y), g, 0, 'D', detail);
    }
  }
}

void DameMoves(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAtSnapshot);
  const int n = e.settings.BoardSize;
  for (uint8_t x = 1; x <= n; ++x) {
    for (uint8_t y = 1; y <= n; ++y) {
      if (e.board.BoardGrid[Idx21(x, y)] != Empty || InfluenceAt(e, x, y) != 0) continue;
      if (MoveLegality(e, x, y) != kLegal) continue;
      if (!MakeTrialMove(e, x, y)) continue;
      const ChainId chain = ChainAt(e, x, y);
      if (e.board.ChainLiberties[chain] == 1) {
        // The stone would stand in atari: its last liberty is the point to fill.
        const Point l = FindChainLiberty(e, chain);
        RestoreSnapshot(e);
        if (!l.IsNone() && MoveLegality(e, l.x, l.y) == kLegal && MakeTrialMove(e, l.x, l.y)) {
          const bool safe = e.board.ChainLiberties[ChainAt(e, l.x, l.y)] > 3 ||
                            ReadCapture(e, 0, l.x, l.y, true, false) < 0;
          if (safe && MoveValue(e, l.x, l.y) < 1) AddMoveValue(e, l.x, l.y, 0, 1, 'D', 1);
        }
      }
      RestoreSnapshot(e);
    }
  }
}

}  // namespace pebblix
