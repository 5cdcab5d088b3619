// The opening tracker: the moves played in each corner, first moves in empty
// corners and the next moves of the joseki that the corners follow.
//
// A corner is seen in eight orientations, two per corner (the drawing and its
// reflection in the corner's diagonal): corner k (1 top-left, 2 top-right,
// 3 bottom-right, 4 bottom-left) owns orientations 2k - 1 and 2k. In each
// orientation a board point has frame coordinates (c, r) counted from that
// corner. A move at (c, r) is written as the character of code
// c + 15 * (r - 1) + 32 (kept in a byte); a blank stands for a move elsewhere
// or a pass.
#pragma once

#include <string>

#include "engine/engine.h"

namespace pebblix {

// Forgets every corner sequence and frees all corners (new game, board window
// start, replay start). Does nothing on 9 x 9.
void ResetJosekiTracker(Engine& e);

// Records a move actually played, or a pass as (-1, -1), in every corner
// sequence, then brings the free corners and the normal forms up to date.
// Does nothing on 9 x 9.
void RecordJosekiMove(Engine& e, int x, int y);

// After a take back: every sequence becomes one character no joseki starts
// with and no corner is free, so nothing is proposed until the next reset.
void SpoilCornerSequences(Engine& e);

// Stage 5: a first move in an empty corner (32), or the next moves of the
// joseki the corners follow (30, 31 as an answer in the same corner), reasons
// "J"; fills JosekiAreaMask and sets JosekiMoveFound. Nothing on 9 x 9.
void JosekiMoves(Engine& e);

// The character of a move at frame point (c, r), c and r 1 ... 15.
char JosekiMoveCharacter(int c, int r);

// The corner sequence of orientation o (1 ... 8), width class m and height
// class n (1 ... 4), as text.
std::string CornerSequenceText(const Engine& e, int o, int m, int n);

}  // namespace pebblix
