// Random legal play for property tests: most moves touch a stone already on
// the board, so that captures and ko fights happen often.
#pragma once

#include <random>

#include "engine/engine.h"

namespace pebblix::testing {

// A legal move for the side to move, or kPass now and then (and when no
// legal point is left). contactPercent of the moves are next to a stone.
Point RandomMove(const Engine& e, std::mt19937& rng, int contactPercent = 70, int passPercent = 2);

}  // namespace pebblix::testing
