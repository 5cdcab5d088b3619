#include "search/playout.h"

#include "search/shape_patterns.h"

namespace pebblix::search {

namespace {

inline uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

// How often the policy takes each rule when it applies, in percent.
constexpr uint32_t kAtariRate = 90;
constexpr uint32_t kShapeRate = 90;
constexpr uint32_t kGlobalCaptureRate = 90;
// A random single-stone self-atari is refused this often (nakade and
// throw-ins need some of them).
constexpr uint32_t kSingleSelfAtariRefusal = 50;

bool Contains(const int* list, int count, int v) {
  for (int i = 0; i < count; ++i) {
    if (list[i] == v) return true;
  }
  return false;
}

// A random legal point of the list that passes the self-atari test, or
// kNoMove.
int PickAcceptable(const PlayoutBoard& b, Rng& rng, int* list, int count) {
  const uint8_t me = b.ToMove();
  while (count > 0) {
    const int i = static_cast<int>(rng.Below(static_cast<uint32_t>(count)));
    const int v = list[i];
    if (b.IsLegal(v) && !IsBadSelfAtari(b, v, me)) return v;
    list[i] = list[--count];
  }
  return kNoMove;
}

}  // namespace

void Rng::Seed(uint64_t seed) {
  for (uint32_t& s : s_) {
    uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    s = static_cast<uint32_t>(z ^ (z >> 31)) | 1u;
  }
}

uint32_t Rng::Next() {
  const uint32_t result = s_[0] + s_[3];
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

bool IsBadSelfAtari(const PlayoutBoard& b, int v, uint8_t colour) {
  if (b.NeighbourCount(v, Empty) >= 2) return false;
  const PlayoutBoard::MoveOutcome o = b.Outcome(v, colour);
  return o.liberties < 2 && o.stones >= 2 && o.captures == 0;
}

int AtariAnswers(const PlayoutBoard& b, int* out, int max) {
  const int last = b.LastMove();
  if (last <= 0 || !IsStone(b.Colour(last))) return 0;
  const uint8_t me = b.ToMove();
  const uint8_t other = Opponent(me);
  int count = 0;
  auto add = [&](int v) {
    if (count < max && !Contains(out, count, v)) out[count++] = v;
  };
  // The last move's own chain in atari: take it.
  if (b.Colour(last) == other && b.Liberties(last) == 1) {
    int lib;
    b.ChainLiberties(last, &lib, 1);
    add(lib);
  }
  // Own chains next to the last move left in atari.
  int seen[4];
  int seenCount = 0;
  for (int d = 0; d < 4; ++d) {
    const int n = b.Neighbour(last, d);
    if (b.Colour(n) != me || b.Liberties(n) != 1) continue;
    const int h = b.ChainHead(n);
    if (Contains(seen, seenCount, h)) continue;
    seen[seenCount++] = h;
    // Capture an opponent chain in atari that touches it.
    int s = h;
    do {
      for (int k = 0; k < 4; ++k) {
        const int m = b.Neighbour(s, k);
        if (b.Colour(m) == other && b.Liberties(m) == 1) {
          int lib;
          b.ChainLiberties(m, &lib, 1);
          add(lib);
        }
      }
      s = b.NextStone(s);
    } while (s != h);
    // Or run out when that gives at least two liberties.
    int lib;
    b.ChainLiberties(h, &lib, 1);
    if (b.IsLegal(lib, me) && b.Outcome(lib, me).liberties >= 2) add(lib);
  }
  return count;
}

int PolicyMove(const PlayoutBoard& b, Rng& rng) {
  const uint8_t me = b.ToMove();
  const int last = b.LastMove();
  int list[32];
  if (last > 0) {
    if (rng.Percent(kAtariRate)) {
      const int n = AtariAnswers(b, list, 32);
      const int v = PickAcceptable(b, rng, list, n);
      if (v != kNoMove) return v;
    }
    if (rng.Percent(kShapeRate)) {
      int n = 0;
      for (int d = 0; d < 8; ++d) {
        const int v = d < 4 ? b.Neighbour(last, d) : b.Diagonal(last, d - 4);
        if (b.Colour(v) == Empty && IsShapeMove(b, v, me)) list[n++] = v;
      }
      const int v = PickAcceptable(b, rng, list, n);
      if (v != kNoMove) return v;
    }
  }
  // Take an opponent chain that came down to one liberty a while ago.
  if (rng.Percent(kGlobalCaptureRate)) {
    int n = 0;
    const uint8_t other = Opponent(me);
    for (int i = 0; i < PlayoutBoard::kAtariRing; ++i) {
      const int h = b.RecentAtari(i);
      if (h <= 0 || b.Colour(h) != other || b.ChainHead(h) != h || b.Liberties(h) != 1) continue;
      int lib;
      b.ChainLiberties(h, &lib, 1);
      if (!Contains(list, n, lib)) list[n++] = lib;
    }
    const int v = PickAcceptable(b, rng, list, n);
    if (v != kNoMove) return v;
  }
  // A random point: scan the empty points from a random place.
  const int count = b.EmptyCount();
  if (count == 0) return kPassMove;
  const int start = static_cast<int>(rng.Below(static_cast<uint32_t>(count)));
  for (int i = 0; i < count; ++i) {
    int at = start + i;
    if (at >= count) at -= count;
    const int v = b.EmptyAt(at);
    if (b.IsOwnEye(v, me) || !b.IsLegal(v)) continue;
    if (b.NeighbourCount(v, Empty) < 2) {
      const PlayoutBoard::MoveOutcome o = b.Outcome(v, me);
      if (o.liberties < 2 && o.captures == 0) {
        if (o.stones >= 2) continue;
        if (rng.Percent(kSingleSelfAtariRefusal)) continue;
      }
    }
    return v;
  }
  return kPassMove;
}

int Playout(PlayoutBoard& b, Rng& rng, int* moves, int capacity) {
  const int limit = 3 * b.Size() * b.Size();
  // The mercy rule: a lead of this many stones decides the game.
  const int mercy = b.Size() * b.Size() * 3 / 10;
  int played = 0;
  while (b.Passes() < 2 && played < limit) {
    const int lead = b.Stones(Black) - b.Stones(White);
    if (lead > mercy || -lead > mercy) break;
    const int v = PolicyMove(b, rng);
    b.Play(v);
    if (played < capacity) moves[played] = v;
    ++played;
  }
  return played < capacity ? played : capacity;
}

int AreaScore(const PlayoutBoard& b, uint8_t* owner) {
  const int n = b.Size();
  int score = 0;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const int v = b.At(x, y);
      uint8_t o = b.Colour(v);
      if (o == Empty) {
        const bool black = b.NeighbourCount(v, Black) > 0;
        const bool white = b.NeighbourCount(v, White) > 0;
        o = black && !white ? Black : white && !black ? White : Empty;
      }
      if (o == Black) ++score;
      if (o == White) --score;
      if (owner != nullptr) owner[v] = o;
    }
  }
  return score;
}

}  // namespace pebblix::search
