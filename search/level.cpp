#include "search/level.h"

namespace pebblix::search {

Point MoveAfterSearch(const Search& s, const SearchResult& r) {
  const PlayoutBoard& b = s.RootBoard();
  if (b.LastMove() != kPassMove) return r.best;
  const Ownership o = s.OwnershipMap();
  const float sign = b.ToMove() == Black ? 1.0f : -1.0f;
  // On a settled board an area count cannot change any more: a jigo ends
  // the game as well as a win does.
  if (o.Settled(kSettledShare) && sign * o.score >= 0) return kPass;
  for (const Candidate& c : r.candidates) {
    if (!c.move.IsPass() && c.visits > 0) return c.move;
  }
  // No move but the pass was searched: the best of the others by prior.
  for (const Candidate& c : s.Current(true).candidates) {
    if (!c.move.IsPass()) return c.move;
  }
  return kPass;
}

Ownership Judge(const Position& p) {
  return JudgeOwnership(JudgingPosition(p), kJudging.seed, kJudging.playouts, kJudging.deadShare);
}

ChainShares ChainSharesOf(const Position& p, const Ownership& o) {
  ChainShares shares;
  const size_t cells = static_cast<size_t>(p.size * p.size);
  shares.own.assign(cells, 0);
  shares.other.assign(cells, 0);
  if (o.size != p.size || o.playouts == 0) return shares;
  PlayoutBoard b;
  LoadPosition(b, p);
  auto index = [&](int v) { return static_cast<size_t>((b.Y(v) - 1) * p.size + (b.X(v) - 1)); };
  for (int y = 1; y <= p.size; ++y) {
    for (int x = 1; x <= p.size; ++x) {
      const int v = b.At(x, y);
      const uint8_t c = b.Colour(v);
      if (!IsStone(c) || b.ChainHead(v) != v) continue;
      float own = 0;
      float other = 0;
      int s = v;
      do {
        const size_t i = index(s);
        own += c == Black ? o.black[i] : o.white[i];
        other += c == Black ? o.white[i] : o.black[i];
        s = b.NextStone(s);
      } while (s != v);
      const auto stones = static_cast<float>(b.ChainStones(v));
      s = v;
      do {
        shares.own[index(s)] = own / stones;
        shares.other[index(s)] = other / stones;
        s = b.NextStone(s);
      } while (s != v);
    }
  }
  return shares;
}

}  // namespace pebblix::search
