// The straightforward versions of the rules and queries that the engine runs
// in a faster form: whole-board scans written step by step as the rules say.
// They are kept as the yardstick the fast versions are tested against on
// random positions; the engine itself never calls them, except where a fast
// version meets a position it was not made for.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix::reference {

// As pebblix::AddStoneToChains: the lowest free number, merges renumbered by
// board scans, then every chain's liberties recounted.
void AddStoneToChains(Engine& e, uint8_t x, uint8_t y);

// As pebblix::CountLiberties: every empty point adds one to each distinct
// neighbouring chain.
void CountLiberties(Engine& e);

// As pebblix::RebuildChains: chains numbered in scan order, merges renumbered
// by board scans. Liberties are not counted.
void RebuildChains(Engine& e);

// As pebblix::MakeTrialMove, with the reference rules above.
bool MakeTrialMove(Engine& e, uint8_t x, uint8_t y);

// As pebblix::UndoTrialMove, with the reference rules above.
void UndoTrialMove(Engine& e);

// As pebblix::LibertiesAfterMove: every point of the board tested in turn.
int LibertiesAfterMove(const Engine& e, uint8_t x, uint8_t y, uint8_t k);

// As pebblix::MiddleShapeMoves and EdgeShapeMoves: every window origin
// tested with the pattern characters one by one (in shapes.cpp).
void MiddleShapeMoves(Engine& e);
void EdgeShapeMoves(Engine& e);

}  // namespace pebblix::reference
