// The searching level as the programs play it: its number, the level its
// knowledge thinks at, the move it plays after a search (when to pass), and
// the one way the desktop's count and the GTP scoring judge a finished
// position by playouts.
#pragma once

#include <cstdint>
#include <vector>

#include "search/position.h"
#include "search/search.h"

namespace pebblix::search {

// The playing level that searches ahead; levels 1 ... 5 are the knowledge
// engine's own.
inline constexpr int kSearchLevel = 6;

// The level the knowledge engine plays or thinks at for a playing level:
// the level itself, and 5 for the searching level, whose priors come from
// the engine's thinking at level 5. The engine never sees level 6.
constexpr int KnowledgeLevel(int playingLevel) {
  return playingLevel >= kSearchLevel ? 5 : playingLevel;
}

// Share of the playouts in which every point must have one fate before the
// search passes back after the opponent's pass.
inline constexpr float kSettledShare = 0.9f;

// The move to play after the search s found r. After the opponent's pass a
// pass ends the game, so the search passes only when its ownership is
// settled (every point has one fate in kSettledShare of the playouts) and
// the count of that ownership wins for the side to move; on an unsettled
// board it plays its best move that is not a pass, however the count
// stands. Otherwise the search's best move.
Point MoveAfterSearch(const Search& s, const SearchResult& r);

// How a position is judged by playouts for a count: a short search that
// repeats exactly (one thread, this seed and playout budget, no knowledge),
// a chain dead or a point owned where the playouts give it to a colour in
// more than deadShare of them.
struct JudgingSettings {
  uint64_t seed;
  uint64_t playouts;
  float deadShare;
};
inline constexpr JudgingSettings kJudging{20250, 1000, 0.7f};

// The ownership of p (played on as JudgingPosition does) with kJudging;
// its dead stones are those of kJudging.deadShare.
Ownership Judge(const Position& p);

// For every point (index (y - 1) * size + (x - 1)) holding a stone: the
// mean shares of the playouts in which its chain's own colour and the other
// colour own the chain's points; 0 on empty points. A chain is dead where
// the other colour's share passes the dead share.
struct ChainShares {
  std::vector<float> own;
  std::vector<float> other;
};
ChainShares ChainSharesOf(const Position& p, const Ownership& o);

}  // namespace pebblix::search
