/*
 * Carries the point values of one move choice from their start values through the generators'
 * additions to the final pick. InitMoveValues has to run before values are added, since it
 * overwrites every point. BestMove scans the result and tests legality only for its current
 * candidate, so generators may also give value to illegal points.
 */
#include "engine/move_values.h"

#include "engine/board.h"
#include "engine/random.h"
#include "engine/stages.h"

namespace pebblix {

void ClearMoveReasons(Engine& e) {
  e.values.MoveReasonCount = 0;
  e.values.MoveReasonList.fill(MoveReason{});
}

void InitMoveValues(Engine& e) {
  const int n = e.settings.BoardSize;
  int band = 1;
  if (n == 13 || n == 19) {
    band = 2;
  } else if (n != 9) {
    ReportInternalError(e, 2);
  }
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const uint8_t v = e.board.BoardGrid[Idx21(x, y)];
      const bool inBand = x <= band || y <= band || x > n - band || y > n - band;
      int32_t start = 0;
      if (v == Black || v == White) {
        start = kOccupiedValue;
      } else if (inBand) {
        // A band point needs at least 2 added before BestMove accepts it, as -1 + 1 = 0 is still
        // below 1.
        start = -1;
      }
      MoveValue(e, x, y) = start;
    }
  }
}

void AddMoveValue(Engine& e, uint8_t x, uint8_t y, int32_t add, int32_t set, char kind,
                  int32_t detail) {
  if (add > 500) add = 500;
  if (set > 5000) set = 5000;
  if (add != 0) {
    MoveValue(e, x, y) += add;
  } else if (set != 0) {
    MoveValue(e, x, y) = set;
  }
  if (kind != ' ') AddMoveReason(e, x, y, kind, detail);
}

void AddMoveReason(Engine& e, uint8_t x, uint8_t y, char kind, int32_t detail) {
  MoveValues& v = e.values;
  if (v.MoveReasonCount < kMaxMoveReasons) ++v.MoveReasonCount;
  // Counting before storing puts the first entry in slot 1, not slot 0.
  v.MoveReasonList[v.MoveReasonCount] = MoveReason{x, y, kind, detail};
}

int32_t BestMove(Engine& e) {
  const int n = e.settings.BoardSize;
  for (;;) {
    int32_t best = -1;
    int ties = 0;
    Point chosen{};
    for (int x = 1; x <= n; ++x) {
      for (int y = 1; y <= n; ++y) {
        const int32_t v = MoveValue(e, x, y);
        if (v > best) {
          best = v;
          chosen = Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
          ties = 1;
        } else if (v == best) {
          ++ties;
        }
      }
    }
    if (ties > 1) {
      // r counts down over the tied points in scan order: with three ties and r = 2, the second is
      // taken.
      int r = RandomInt(e, ties) + 1;
      for (int x = 1; x <= n && r > 0; ++x) {
        for (int y = 1; y <= n && r > 0; ++y) {
          if (MoveValue(e, x, y) == best && --r == 0) {
            chosen = Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
          }
        }
      }
    }
    if (best < 1) return 0;
    e.board.ChosenMove = chosen;
    if (MoveLegality(e, chosen.x, chosen.y) == kLegal) return best;
    // kStruckOut lies below the starting best of -1, so this point cannot be chosen again and the
    // loop ends.
    MoveValue(e, chosen.x, chosen.y) = kStruckOut;
  }
}

}  // namespace pebblix
