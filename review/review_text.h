// The review in words, in English and Dutch: the block of a flagged move,
// the summary of a player, and the header that marks the review's own
// comment in a game record.
#pragma once

#include <string>

#include "engine/types.h"
#include "review/review.h"

namespace pebblix::review {

// The first line of the review's comment on a move: "Pebblix review" /
// "Pebblix-analyse". A later review replaces the comment from this line on.
const char* ReviewHeader(Language lang);

// The block of the flagged move (review.moves[index]), one sentence a line:
// the move, its class and the change of win chance (or of the score in a
// decided game); its kind; the better point with its win chance and the
// knowledge's reasons for it; the move's own reasons; the expected line
// after the better point. Without a header.
std::string MoveBlock(const GameReview& review, size_t index, Language lang,
                      PointNaming naming = PointNaming::kGtp);

// The summary of the player of `colour`, one line a figure: moves
// reviewed, counts per class, per kind, the share of the search's first
// choices and of its first three, the three biggest mistakes. `name`, when
// given, follows the colour.
std::string SummaryText(const GameReview& review, uint8_t colour, Language lang,
                        const std::string& name = std::string(),
                        PointNaming naming = PointNaming::kGtp);

// A share as the review writes it ("62 %"), and points with one decimal in
// the language's way ("10.5" / "10,5").
std::string ReviewPercent(float share);
std::string ReviewPoints(float points, Language lang);

// The name of a point as the review writes it ("D4", "pass" / "pas").
std::string ReviewPointName(Point p, int boardSize, Language lang, PointNaming naming);

}  // namespace pebblix::review
