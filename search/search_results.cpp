// What a search found: the root's candidates with their variations, and
// the ownership of the points from the playouts.
#include <algorithm>
#include <cmath>

#include "search/level.h"
#include "search/search.h"

namespace pebblix::search {

// Turns the state of a search into answers. Current ranks the root's children by visits and gives
// each a variation by following the most visited child downwards, while OwnershipMap turns
// counters kept per point into shares, a score and dead stones. The public readers of the tree
// hold poolMutex_ shared; MostVisitedChild and PrincipalVariation take no lock themselves and lean
// on the one Current holds. Counters are loaded one by one, so figures read together may differ by
// a few playouts. JudgeOwnership runs a separate search of its own just for the ownership.
uint32_t Search::MostVisitedChild(uint32_t node) const {
  const NodePool& pool = *pool_;
  const Node& n = pool[node];
  uint32_t best = 0;
  uint32_t bestVisits = 0;
  for (uint32_t i = 0; i < n.childCount; ++i) {
    const uint32_t v = pool[n.firstChild + i].visits.load(std::memory_order_relaxed);
    if (v > bestVisits) {
      bestVisits = v;
      best = n.firstChild + i;
    }
  }
  return best;
}

// The node must be a child of the root, because its move is played on a copy of the root's board.
std::vector<Point> Search::PrincipalVariation(uint32_t node) const {
  std::vector<Point> pv;
  PlayoutBoard b = rootBoard_;
  const NodePool& pool = *pool_;
  uint32_t at = node;
  b.Play(pool[at].move);
  pv.push_back(PointOf(b, pool[at].move));
  // The acquire load comes before the children are read: firstChild and childCount count only once
  // kExpanded is seen. The limit of 40 includes the first move.
  while (pv.size() < 40 && pool[at].state.load(std::memory_order_acquire) == kExpanded) {
    const uint32_t next = MostVisitedChild(at);
    // Node 0 stands for no visited child, so the line ends here.
    if (next == 0) break;
    pv.push_back(PointOf(b, pool[next].move));
    at = next;
  }
  return pv;
}

SearchResult Search::Current(bool withUnvisited) const {
  std::shared_lock<std::shared_mutex> lock(poolMutex_);
  SearchResult r;
  const NodePool& pool = *pool_;
  const Node& root = pool[root_];
  r.playouts = done_.load(std::memory_order_relaxed);
  r.rootVisits = root.visits.load(std::memory_order_relaxed);
  r.seconds = elapsed_.load(std::memory_order_relaxed);
  r.nodes = pool.NodesInUse();
  // An unexpanded root has no children to rank; the result then carries only the counts above.
  if (root.state.load(std::memory_order_acquire) != kExpanded) return r;
  float priorSum = 0;
  for (uint32_t i = 0; i < root.childCount; ++i) priorSum += pool[root.firstChild + i].priorWins;
  uint32_t bestPrior = root.firstChild;
  for (uint32_t i = 0; i < root.childCount; ++i) {
    const uint32_t id = root.firstChild + i;
    const Node& c = pool[id];
    const Node& b = pool[bestPrior];
    // Compared before unvisited children are skipped, so that the fallback below can choose among
    // them too.
    if (c.priorWins / c.priorVisits > b.priorWins / b.priorVisits) bestPrior = id;
    const uint32_t visits = c.visits.load(std::memory_order_relaxed);
    if (visits == 0 && !withUnvisited) continue;
    Candidate cand;
    cand.move = PointOf(rootBoard_, c.move);
    cand.visits = visits;
    // Against the real komi where the root's own count has it (a dynamic
    // komi steers the tree's), else the tree's.
    const RealCount& real = rootReal_[i];
    const uint32_t realVisits = real.visits.load(std::memory_order_relaxed);
    // Requiring a real visit also keeps the division below from dividing by zero.
    const bool useReal = dynamicKomi_.load(std::memory_order_relaxed) != 0 && realVisits > 0;
    if (visits > 0) {
      const float w =
          useReal
              ? 0.5f * static_cast<float>(real.wins2.load(std::memory_order_relaxed)) / realVisits
              : 0.5f * static_cast<float>(c.wins2.load(std::memory_order_relaxed)) / visits;
      // The wins are loaded after the visits, so a playout backed up in between can lift the ratio
      // above 1: 3 visits with 8 half-wins give 1.33. The cap also keeps the square root below
      // from a negative argument.
      cand.winrate = std::min(w, 1.0f);
      // Lower end of a 95 % normal interval, less 1/visits: 0.6 over 100 visits gives 0.6 - 0.096
      // - 0.01 = 0.494. The last term matters when the spread is zero: one win in one visit gives
      // 0, not 1.
      cand.lcb = std::max(0.0f, cand.winrate -
                                    1.96f * std::sqrt(cand.winrate * (1 - cand.winrate) /
                                                      static_cast<float>(visits)) -
                                    1.0f / static_cast<float>(visits));
    }
    cand.prior = priorSum > 0 ? c.priorWins / priorSum : 0;
    cand.priorValue = c.priorWins / c.priorVisits;
    cand.pv = PrincipalVariation(id);
    r.candidates.push_back(std::move(cand));
  }
  // Sorts on the copied visits, so the order stays consistent even if the tree's counters move on.
  std::stable_sort(r.candidates.begin(), r.candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     if (a.visits != b.visits) return a.visits > b.visits;
                     // Unvisited moves have no measured win rate, so their prior decides.
                     if (a.visits == 0) return a.priorValue > b.priorValue;
                     return a.winrate > b.winrate;
                   });
  if (!r.candidates.empty() && r.candidates.front().visits > 0) {
    r.best = r.candidates.front().move;
    r.winrate = r.candidates.front().winrate;
    r.pv = r.candidates.front().pv;
  } else {
    // Nothing was visited: the best prior stands in, and winrate keeps its default.
    r.best = PointOf(rootBoard_, pool[bestPrior].move);
    r.pv = {r.best};
  }
  return r;
}

Ownership Search::OwnershipMap(float deadThreshold) const {
  Ownership o;
  const int n = rootBoard_.Size();
  o.size = n;
  o.black.assign(static_cast<size_t>(n * n), 0);
  o.white.assign(static_cast<size_t>(n * n), 0);
  // Without ownership counters the total is 0, and the zero-filled grids are returned before any
  // division.
  const uint64_t total = blackOwns_ ? ownershipPlayouts_.load() : 0;
  o.playouts = total;
  if (total == 0) return o;
  float score = 0;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const int v = rootBoard_.At(x, y);
      const size_t i = static_cast<size_t>((y - 1) * n + (x - 1));
      o.black[i] = static_cast<float>(blackOwns_[v].load()) / static_cast<float>(total);
      o.white[i] = static_cast<float>(whiteOwns_[v].load()) / static_cast<float>(total);
      // A point counts only when one side holds it in more than half of the playouts. With 45
      // points to 36 and komi 6.5 the score is 2.5 for Black.
      if (o.black[i] > 0.5f) score += 1;
      if (o.white[i] > 0.5f) score -= 1;
    }
  }
  o.score = score - position_.komi;
  // The sum holds doubled scores, hence the half.
  o.meanScore = 0.5f * static_cast<float>(scoreSum2_.load()) / static_cast<float>(total);
  // Dead chains: the opponent's mean share over the chain's stones.
  const ChainShares shares = ChainSharesOf(position_, o);
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (shares.other[static_cast<size_t>((y - 1) * n + (x - 1))] > deadThreshold)
        o.dead.push_back(Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    }
  }
  return o;
}

bool Ownership::Settled(float share) const {
  if (playouts == 0) return false;
  for (size_t i = 0; i < black.size(); ++i) {
    // The share of playouts in which neither side owned the point. With share 0.9, a point at 0.5
    // black and 0.45 white leaves 0.05 here and is unsettled.
    const float nobody = 1 - black[i] - white[i];
    if (black[i] < share && white[i] < share && nobody < share) return false;
  }
  return true;
}

TreeSize Search::Tree() const {
  std::shared_lock<std::shared_mutex> lock(poolMutex_);
  TreeSize t;
  t.nodes = pool_->NodesInUse();
  t.limit = pool_->MaxNodes();
  t.chunks = pool_->ChunksAllocated();
  // Counts whole chunks, including nodes not yet handed out.
  t.bytes = t.chunks * NodePool::kChunkSize * sizeof(Node);
  return t;
}

uint32_t Search::RootVisits() const {
  std::shared_lock<std::shared_mutex> lock(poolMutex_);
  return (*pool_)[root_].visits.load();
}

// Returns 0 alike for an unexpanded root, a move that is not among its children and a child
// without visits.
uint32_t Search::ChildVisits(Point move) const {
  std::shared_lock<std::shared_mutex> lock(poolMutex_);
  const NodePool& pool = *pool_;
  const Node& root = pool[root_];
  if (root.state.load() != kExpanded) return 0;
  const int cell = CellOf(rootBoard_, move);
  for (uint32_t i = 0; i < root.childCount; ++i) {
    if (pool[root.firstChild + i].move == cell) return pool[root.firstChild + i].visits.load();
  }
  return 0;
}

// Works on its own copy, so the caller's position keeps its passes and history.
Position JudgingPosition(Position p) {
  p.passes = 0;
  p.lastMove = kNoPoint;
  p.history.clear();
  return p;
}

Ownership JudgeOwnership(const Position& p, uint64_t seed, uint64_t playouts, float deadThreshold) {
  SearchConfig c;
  // With one thread the outcome cannot depend on how threads interleave.
  c.threads = 1;
  c.seed = seed;
  c.playouts = playouts;
  c.knowledgeDepth = -1;
  c.reuseTree = false;
  c.dynamicKomi = false;
  Search judge(c);
  judge.SetPosition(p);
  judge.Run();
  return judge.OwnershipMap(deadThreshold);
}

}  // namespace pebblix::search
