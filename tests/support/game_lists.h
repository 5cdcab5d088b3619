// Reading the move lists of real games kept under bench/games, to make fixed
// positions for golden outputs.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace pebblix::testing {

// The moves of a game file: one GTP vertex per line ('#' starts a comment).
std::vector<Point> ReadGameList(const std::string& path, int size);

// Plays one move of a list as the opponent's move through the entry points:
// a pass for a pass or a point that is not legal.
void PlayListedMove(Engine& e, Point p);

// Starts a game with a fixed seed and plays the first `moves` moves of the
// list through the entry points (passes for points that are not legal).
void ReplayGameList(Engine& e, const std::vector<Point>& game, int size, int moves, int level,
                    uint32_t seed);

}  // namespace pebblix::testing
