// The reviewed game as an SGF record that Sabaki, Lizzie and GNU Go read:
// the game as it was, and on its moves the review's figures and marks.
#pragma once

#include <string>

#include "records/sgf.h"
#include "review/review.h"

namespace pebblix::review {

// The game with its review: the main line, setup, names, komi and comments
// as they were; on every reviewed move SBKV (Black's win chance after it in
// per cent, two decimals, Sabaki's win-rate graph); on each flagged move
// BM[2] (blunder), BM[1] (mistake) or DO[] (inaccuracy), MA on the better
// point, its block as a comment after the node's own, beginning with the
// review's header line, and the better line (up to 6 moves) as a variation
// from the position before it; HO[1] on each player's three biggest
// mistakes; a root comment that explains the marks and holds both
// summaries. What an earlier review wrote (its comment blocks, marks,
// variations and root section) is replaced; everything else is kept.
SgfGame ReviewedGame(const SgfGame& game, const GameReview& review, Language lang);

// The SGF text of ReviewedGame.
std::string ReviewedSgf(const SgfGame& game, const GameReview& review, Language lang);

}  // namespace pebblix::review
