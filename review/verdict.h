// The verdicts on a game's moves from the judged positions: each move's
// loss, class, kind, the better point and the move's rank, and the summary
// per player.
#pragma once

#include "records/sgf.h"
#include "review/review.h"

namespace pebblix::review {

// Fills review.moves from review.positions (one more than the moves).
void JudgeMoves(const SgfGame& game, GameReview& review);

// The kind of the flagged move m, decided from the knowledge's reasons at
// its better point and at the move, and from the ownership before and after.
MistakeKind KindOf(const MoveReview& m, const Judgement& before, const Judgement& after,
                   int boardSize);

// Fills review.summary, the moves' hotspots and review.blackWinrate.
void Summarise(GameReview& review);

}  // namespace pebblix::review
