// The value of every point for the side to move and the reasons behind it,
// which the move generators fill and BestMove reads.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "engine/move_reasons.h"

namespace pebblix {

inline constexpr int32_t kOccupiedValue = -30000;
inline constexpr int32_t kStruckOut = -2;

// Empties MoveReasonList.
void ClearMoveReasons(Engine& e);

// Sets every point to its start value: -30000 on a stone, -1 in the edge band
// (one line on 9 x 9, two on 13 x 13 and 19 x 19), 0 elsewhere.
void InitMoveValues(Engine& e);

// Adds `add` (cut to 500) to the point, or when add is 0 and set is not,
// sets it to `set` (cut to 5000); then records the reason unless kind is ' '.
void AddMoveValue(Engine& e, uint8_t x, uint8_t y, int32_t add, int32_t set, char kind,
                  int32_t detail);

// AddMoveValue for an ordinary reason, recorded with its code.
inline void AddMoveValue(Engine& e, uint8_t x, uint8_t y, int32_t add, int32_t set, Reason reason) {
  const KindAndDetail code = KindAndDetailOf(reason);
  AddMoveValue(e, x, y, add, set, code.kind, code.detail);
}

// Appends a reason; once 500 are held, the last entry is overwritten.
void AddMoveReason(Engine& e, uint8_t x, uint8_t y, char kind, int32_t detail);

// The highest value of a legal point (ties drawn at random), left in
// ChosenMove; illegal best points are struck out with -2. Returns 0 when no
// point is worth playing (all below 1).
int32_t BestMove(Engine& e);

}  // namespace pebblix
