// The engine's pseudo-random numbers: seeded from the clock unless a fixed
// seed was set, in which case the seeded sequence simply continues.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// Seeds the generator from the clock; with a fixed seed set, does nothing.
void SeedFromClock(Engine& e);

// Seeds the generator with seed and keeps it: later clock seedings are ignored.
void SetFixedSeed(Engine& e, uint32_t seed);

// A uniform random number in 0 ... n - 1 (n > 0).
int RandomInt(Engine& e, int n);

}  // namespace pebblix
