// Tactical reading: can a chain be captured, and with which first move? Also
// the two escape tests built on it that the analysis and the generators share.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// Reading answers besides a first capturing move y * 100 + x (101 ... 1919).
inline constexpr int32_t kSafe = -1;
inline constexpr int32_t kUndecided = -2;

// Reads whether the chain can be captured: chain number `chain`, or with
// chain 0 the chain on (x, y). Returns the attacker's first move as
// y * 100 + x, kSafe or kUndecided. With useStored the answer is first looked
// up in, and then written to, CaptureResultGrid at the target point (with
// markChain on every stone of the chain too). Always ends with
// RestoreSnapshot: the caller's own trial moves are gone afterwards.
int32_t ReadCapture(Engine& e, ChainId chain, uint8_t x, uint8_t y, bool useStored, bool markChain);

// Clears CaptureResultGrid and reads every chain with fewer than four
// liberties, storing each answer on all the chain's stones.
void AnalyseCaptures(Engine& e);

// Sets both layers of CaptureResultGrid to 0 on every board point.
void ClearCaptureResults(Engine& e);

// For the chain in atari on (x, y): whether extending at its liberty saves it.
// Called with the position at the snapshot and no trial moves; ends with
// RestoreSnapshot, so it leaves it so.
bool ChainCanEscape(Engine& e, uint8_t x, uint8_t y);

// For the chain with two liberties on (x, y): whether it gets out when its
// owner moves first. Called, and left, as ChainCanEscape.
bool ChainCanEscapeTwoLiberties(Engine& e, uint8_t x, uint8_t y);

}  // namespace pebblix
