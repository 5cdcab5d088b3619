// Influence moves: borders of areas, quiet third- and fourth-line points,
// invasion points and the last neutral points.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// Runs the influence move generators in their order (reasons "I"): the border
// moves from move 5 on, then the third- and fourth-line points, the invasion
// points and, late in the game, the last neutral points. Trial moves are undone.
void InfluenceMoves(Engine& e);

// Values the neutral points between or beside the areas: "I" 11 to 16. Uses
// trial moves and ends with the snapshot's position restored.
void BorderMoves(Engine& e);

// Sets 42 (third line) or 40 (fourth line) on quiet neutral points away from
// stones and from the opponent's influence: "I" 2. Changes no position.
void ThirdFourthLineMoves(Engine& e);

// Adds 10 to safe points inside the opponent's influence that touch neutral
// ground and no opponent stone: "I" 3. Trial moves are undone.
void InvasionMoves(Engine& e);

// Late in the game (move 26, 66 or 201 on 9, 13 or 19 lines) sets 2 to 4 on
// safe neutral points not yet valued: "I" 41 to 44. Trial moves are undone.
void LastNeutralPoints(Engine& e);

// Whether an orthogonal neighbour of (x, y) is empty and carries the
// influence of the colour other than c.
bool NextToOpponentArea(const Engine& e, uint8_t x, uint8_t y, uint8_t c);

// Whether stones of colour c of at least two different chains are orthogonal
// neighbours of (x, y).
bool TouchesTwoChains(const Engine& e, uint8_t x, uint8_t y, uint8_t c);

}  // namespace pebblix
