// Test fixtures: positions written as text diagrams, the board printed back
// as text, a consistency check of the chain tables, and the bare rules steps
// of a real move.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"

namespace pebblix::testing {

// Sets up an empty board of the given size (black to move, move number 1).
void SetUpBoard(Engine& e, int size);

// Sets up the position of a diagram: rows from the top, 'X' black, 'O' white,
// anything else ('.', '+') empty; rows and columns not given stay empty.
// Chains are built and counted. Blanks between points are allowed.
void LoadDiagram(Engine& e, int size, std::string_view diagram, bool blackToMove = true);

// The board as a diagram, one row per line ending in '\n'.
std::string BoardText(const Engine& e);

// An empty text when the chain map and chain table agree with the board:
// chains are maximal connected same-coloured sets, numbers in use match the
// colours, stone and liberty counts are exact. Otherwise what is wrong.
std::string CheckConsistency(const Engine& e);

// A real stone move for the side to move with the rules steps only (no
// analysis): place, chains, record, captures, turn, move number.
void PlayRulesMove(Engine& e, int x, int y);

// A real pass with the rules steps only.
void PlayRulesPass(Engine& e);

}  // namespace pebblix::testing
