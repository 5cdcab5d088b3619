/*
 * Seeding and drawing share the generator in Engine, so repeatable results also need the same call
 * order.
 */
#include "engine/random.h"

#include <chrono>

namespace pebblix {

void SeedFromClock(Engine& e) {
  if (e.random.fixedSeed) return;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  // Folds the high half in before the cast drops it.
  e.random.generator.seed(static_cast<uint32_t>(now ^ (now >> 32)));
}

void SetFixedSeed(Engine& e, uint32_t seed) {
  e.random.generator.seed(seed);
  e.random.fixedSeed = true;
}

int RandomInt(Engine& e, int n) {
  // Both bounds are inclusive: n = 6 gives 0 to 5.
  std::uniform_int_distribution<int> pick(0, n - 1);
  return pick(e.random.generator);
}

}  // namespace pebblix
