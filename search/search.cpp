#include "search/search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <thread>
#include <utility>

#include "engine/entry_points.h"
#include "engine/random.h"
#include "search/knowledge.h"
#include "search/shape_patterns.h"

namespace pebblix::search {

namespace {

// OnePlayout expands nodes in state kLeaf, so a node marked this way is not tried again and
// playouts simply start from it.
inline constexpr uint8_t kFull = 3;  // a leaf that found the pool full

double Now() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is changed, so time limits hold.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The prior heuristics, as virtual games (count, wins per game) in the
// manner of the RAVE programs of the field. The counts below follow the
// published values of michi (Petr Baudis's minimalistic Go engine, MIT
// licence; see COPYRIGHT).
constexpr float kEvenGames = 10;                // every move starts at 0.5
// With the even games a pass gets 5 wins in 20 games, a prior of 0.25.
constexpr float kPassLosses = 10;               // a pass starts low
constexpr float kCaptureOne = 15;               // wins for a capture of one stone
// Together with the even games this gives 35 wins in 40 games, or 0.875; a single stone gives 20
// in 25, or 0.8.
constexpr float kCaptureMany = 30;              // wins for a capture of more
constexpr float kAtariAnswer = 15;              // wins for saving a chain in atari
constexpr float kSelfAtari = 10;                // losses for a self-atari
constexpr float kShapeWins = 10;                // wins for a 3 x 3 shape next to the last move
constexpr float kNearLast[4] = {0, 24, 22, 8};  // wins by distance to the last move
constexpr float kEmptyArea = 10;  // wins on the third line, losses below, in open areas

// The one or two moves (passes included) that lead from `from` to `to`;
// returns how many, 0 when neither does.
int PathBetween(const PlayoutBoard& from, const PlayoutBoard& to, int path[2]) {
  const uint8_t me = from.ToMove();
  // A move of the colour fits when `to` holds its stone there.
  auto candidates = [&](const PlayoutBoard& b, uint8_t colour, int* out) {
    // The list holds the pass and at most seven stones, which bounds the search to a small number
    // of board copies.
    int n = 0;
    out[n++] = kPassMove;
    for (int i = 0; i < b.EmptyCount() && n < 8; ++i) {
      const int v = b.EmptyAt(i);
      if (to.Colour(v) == colour && b.IsLegal(v)) out[n++] = v;
    }
    return n;
  };
  int first[8];
  const int n1 = candidates(from, me, first);
  for (int i = 0; i < n1; ++i) {
    PlayoutBoard b;
    b.CopyFrom(from);
    b.Play(first[i]);
    // The key covers turn and ko as well as stones, so a match means the same side is to move
    // under the same ko.
    if (b.Key() == to.Key()) {
      path[0] = first[i];
      return 1;
    }
    int second[8];
    const int n2 = candidates(b, Opponent(me), second);
    for (int j = 0; j < n2; ++j) {
      PlayoutBoard c;
      c.CopyFrom(b);
      c.Play(second[j]);
      if (c.Key() == to.Key()) {
        path[0] = first[i];
        path[1] = second[j];
        return 2;
      }
    }
  }
  return 0;
}

}  // namespace

struct Search::Worker {
  Rng rng;
  PlayoutBoard board;
  NodePool::Cursor* cursor = nullptr;  // the pool's place of this thread
  std::vector<uint32_t> path;
  std::vector<int> moves;
  // The entry of a point in firstIndex counts only while its firstStamp equals stamp; raising
  // stamp thus forgets the previous playout without clearing the arrays.
  std::vector<uint32_t> firstStamp;
  std::vector<int> firstIndex;
  uint32_t stamp = 0;
  std::vector<uint32_t> black;
  std::vector<uint32_t> white;
  // Twice the score, so that a komi with a half point still sums in whole numbers.
  int64_t scoreSum2 = 0;
  uint64_t counted = 0;
  std::array<uint8_t, kMaxCells> owner{};
};

// Sets up an empty 19 x 19 board with a tree, so Run has a valid root even before the first
// SetPosition.
Search::Search(SearchConfig config) : config_(std::move(config)) {
  position_ = Position::EmptyBoard(19, 7.5f);
  LoadPosition(rootBoard_, position_);
  NewTree();
}

Search::~Search() = default;

void Search::ClearRootReal() {
  rootReal_ = std::make_unique<RealCount[]>(kMaxCells + 1);
}

void Search::NewTree() {
  ClearRootReal();
  pool_ = std::make_unique<NodePool>(config_.maxNodes);
  pool_->Allocate(pool_->ThreadCursor(0), 1, root_);
  Node& r = (*pool_)[root_];
  r.move = static_cast<int16_t>(rootBoard_.LastMove());
}

void Search::SetPosition(const Position& p, const Engine* knowledge) {
  PlayoutBoard target;
  LoadPosition(target, p);
  const bool sameGame = p.size == position_.size && p.komi == position_.komi;
  int path[2];
  const int steps = sameGame ? PathBetween(rootBoard_, target, path) : 0;
  // A stop asked for an earlier search is done with.
  stop_.store(false);
  // The positions of the game so far, for the superko test at the root.
  if (!p.history.empty()) {
    history_ = p.history;
  } else if (steps == 0 && !(sameGame && target.Key() == rootBoard_.Key())) {
    history_.clear();
  } else {
    history_.push_back(rootBoard_.StoneHash());
    if (steps == 2) {
      PlayoutBoard b;
      b.CopyFrom(rootBoard_);
      b.Play(path[0]);
      history_.push_back(b.StoneHash());
    }
  }
  // The same position again keeps the tree as it is.
  const bool same = sameGame && target.Key() == rootBoard_.Key() &&
                    target.LastMove() == rootBoard_.LastMove() &&
                    target.Passes() == rootBoard_.Passes();
  position_ = p;
  // A search of another game starts without a dynamic komi.
  if (steps == 0 && !same) {
    lastBlackWinrate_ = 0.5f;
    lastSteeredBlack_ = 0.5f;
    lastBlackLead_ = 0;
  }
  const bool filtersKept = config_.filters == treeFilters_;
  if (!filtersKept || (!same && !(config_.reuseTree && steps > 0 && Reroot(path, steps)))) {
    rootBoard_ = target;
    NewTree();
    treeFilters_ = config_.filters;
  }
  rootBoard_ = target;
  if (knowledge != nullptr) {
    knowledge_ = QuietCopy(*knowledge);
    SetFixedSeed(*knowledge_, static_cast<uint32_t>(config_.seed));
    if (!patternSource_) patternSource_ = std::make_unique<Engine>();
    patternSource_->patterns = knowledge->patterns;
    patternSource_->PlayingLevel = knowledge->PlayingLevel;
  } else {
    knowledge_.reset();
  }
  ComputeRootKnowledge();
}

void Search::SetPosition(const Engine& e, float komi) {
  SetPosition(PositionOf(e, komi), &e);
}

void Search::Play(Point move) {
  PlayoutBoard b = rootBoard_;
  const int cell = CellOf(b, move);
  if (cell != kPassMove && (cell < 0 || !b.IsLegal(cell))) return;
  b.Play(cell);
  Position p = Position::EmptyBoard(b.Size(), position_.komi);
  for (int y = 1; y <= b.Size(); ++y) {
    for (int x = 1; x <= b.Size(); ++x) p.Set(x, y, b.Colour(b.At(x, y)));
  }
  p.toMove = b.ToMove();
  p.ko = b.KoPoint() == 0 ? kNoPoint : PointOf(b, b.KoPoint());
  p.lastMove = move;
  p.passes = b.Passes();
  std::unique_ptr<Engine> e;
  if (knowledge_) {
    e = std::move(knowledge_);
    if (move.IsPass()) {
      HumanPass(*e);
      Analyse(*e);
    } else {
      PlayHumanMove(*e, move.x, move.y);
    }
    KeepInternalErrors(*e);
  }
  SetPosition(p, e.get());
}

// Follows the path down the tree; when the node is there, copies its
// subtree into a fresh pool as the new tree.
bool Search::Reroot(const int* path, int steps) {
  const NodePool& pool = *pool_;
  uint32_t found = root_;
  for (int i = 0; i < steps; ++i) {
    const Node& n = pool[found];
    if (n.state.load() != kExpanded) return false;
    bool step = false;
    for (uint32_t c = 0; c < n.childCount; ++c) {
      if (pool[n.firstChild + c].move == path[i]) {
        found = n.firstChild + c;
        step = true;
        break;
      }
    }
    if (!step) return false;
  }

  CopySubtree(found, 0);
  ClearRootReal();
  return true;
}

void Search::CopySubtree(uint32_t top, uint32_t minVisits) {
  const NodePool& pool = *pool_;
  auto fresh = std::make_unique<NodePool>(config_.maxNodes);
  NodePool::Cursor& cursor = fresh->ThreadCursor(0);
  uint32_t newRoot = 0;
  fresh->Allocate(cursor, 1, newRoot);
  auto copy = [](const Node& from, Node& to) {
    to.visits.store(from.visits.load());
    to.wins2.store(from.wins2.load());
    to.amafVisits.store(from.amafVisits.load());
    to.amafWins2.store(from.amafWins2.load());
    to.priorVisits = from.priorVisits;
    to.priorWins = from.priorWins;
    to.move = from.move;
  };
  copy(pool[top], (*fresh)[newRoot]);
  // Breadth first, so that the nodes near the root come first should the
  // new pool run short.
  std::deque<std::pair<uint32_t, uint32_t>> todo{{top, newRoot}};
  while (!todo.empty()) {
    const auto [from, to] = todo.front();
    todo.pop_front();
    const Node& f = pool[from];
    if (f.state.load() != kExpanded) continue;
    if (from != top && f.visits.load() < minVisits) continue;
    uint32_t first = 0;
    if (!fresh->Allocate(cursor, f.childCount, first)) continue;
    for (uint32_t i = 0; i < f.childCount; ++i) {
      copy(pool[f.firstChild + i], (*fresh)[first + i]);
      todo.push_back({f.firstChild + i, first + i});
    }
    Node& t = (*fresh)[to];
    t.firstChild = first;
    t.childCount = f.childCount;
    t.state.store(kExpanded);
  }
  std::unique_lock<std::shared_mutex> lock(poolMutex_);
  pool_ = std::move(fresh);
  root_ = newRoot;
}

size_t Search::NodesKept(uint32_t minVisits) const {
  const NodePool& pool = *pool_;
  size_t nodes = 1;
  std::vector<uint32_t> todo{root_};
  while (!todo.empty()) {
    const uint32_t id = todo.back();
    todo.pop_back();
    const Node& n = pool[id];
    if (n.state.load() != kExpanded || (id != root_ && n.visits.load() < minVisits)) continue;
    nodes += n.childCount;
    for (uint32_t i = 0; i < n.childCount; ++i) todo.push_back(n.firstChild + i);
  }
  return nodes;
}

void Search::Reclaim() {
  // The least visits a node needs to keep its children, so that what is
  // kept fills at most a share of the pool.
  const size_t most = static_cast<size_t>(kReclaimKeep * static_cast<double>(config_.maxNodes));
  uint32_t minVisits = static_cast<uint32_t>(std::max(1, config_.expandVisits));
  while (NodesKept(minVisits) > most && minVisits < (1u << 30)) minVisits *= 2;
  CopySubtree(root_, minVisits);
  ++reclaims_;
}

void Search::ParkOrReclaim(Worker& w, int index, bool collector) {
  std::unique_lock<std::mutex> lock(gcMutex_);
  if (collector) {
    // Every other running thread waits between its playouts.
    gcDone_.wait(lock, [this] { return parked_ == running_ - 1; });
    Reclaim();
    ++gcGeneration_;
    gcWanted_.store(false);
    gcDone_.notify_all();
  } else {
    const uint64_t generation = gcGeneration_;
    ++parked_;
    gcDone_.notify_all();
    gcDone_.wait(lock, [&] { return gcGeneration_ != generation || !gcWanted_.load(); });
    --parked_;
  }
  w.cursor = &pool_->ThreadCursor(index);
}

void Search::KeepInternalErrors(Engine& e) {
  if (e.internalErrors.empty()) return;
  std::lock_guard<std::mutex> lock(errorsMutex_);
  errors_.insert(errors_.end(), e.internalErrors.begin(), e.internalErrors.end());
  e.internalErrors.clear();
}

std::vector<uint8_t> Search::TakeInternalErrors() {
  std::lock_guard<std::mutex> lock(errorsMutex_);
  return std::exchange(errors_, {});
}

// Writes the priors of count children from first on. It overwrites rather than adds, so
// ComputeRootKnowledge can call it again for a kept root without doubling anything.
void Search::SetPriors(uint32_t first, int count, const PlayoutBoard& b, const KnowledgeValues* k) {
  NodePool& pool = *pool_;
  const uint8_t me = b.ToMove();
  const int last = b.LastMove();
  int answers[32];
  const int answerCount = AtariAnswers(b, answers, 32);
  int32_t best = 0;
  if (k != nullptr) {
    for (int32_t v : k->values) best = std::max(best, v);
  }
  const int n = b.Size();
  const float w = config_.knowledgeWeight;
  for (int i = 0; i < count; ++i) {
    Node& c = pool[first + static_cast<uint32_t>(i)];
    const int m = c.move;
    float games = kEvenGames;
    float wins = kEvenGames * 0.5f;
    // Adds g virtual games won at the rate value: 1 for pure wins, 0 for pure losses.
    auto add = [&](float g, float value) {
      games += g;
      wins += g * value;
    };
    if (m == kPassMove) {
      add(kPassLosses, 0);
      if (k != nullptr && k->chosen.IsPass()) add(w / 2, 0.8f);
      c.priorVisits = games;
      c.priorWins = wins;
      continue;
    }
    // The complete count is needed because the test below distinguishes one captured stone from
    // several, and the short count may stop before finding them.
    const PlayoutBoard::MoveOutcome o = b.Outcome(m, me, true);
    if (o.captures > 0) add(o.captures > 1 ? kCaptureMany : kCaptureOne, 1);
    if (o.liberties < 2 && o.captures == 0) add(kSelfAtari, 0);
    for (int a = 0; a < answerCount; ++a) {
      if (answers[a] == m) add(kAtariAnswer, 1);
    }
    const int x = b.X(m);
    const int y = b.Y(m);
    // Excludes both a pass (0) and an unknown last move (-1), which have no coordinates.
    if (last > 0) {
      const int dx = std::abs(x - b.X(last));
      const int dy = std::abs(y - b.Y(last));
      const int d = dx + dy;
      // The distance is the sum of both offsets: a diagonal neighbour has 1 + 1 = 2 and gets 22
      // wins, a direct neighbour 24.
      if (d <= 3) add(kNearLast[d], 1);
      if (dx <= 1 && dy <= 1 && IsShapeMove(b, m, me)) add(kShapeWins, 1);
    }
    // Open areas: the third line is good, the first two are slow.
    bool open = true;
    // Looks at the 5 x 5 square around the move, cut off at the edges; one stone of either colour
    // makes the area not open.
    for (int ax = std::max(1, x - 2); ax <= std::min(n, x + 2) && open; ++ax) {
      for (int ay = std::max(1, y - 2); ay <= std::min(n, y + 2); ++ay) {
        if (IsStone(b.Colour(b.At(ax, ay)))) {
          open = false;
          break;
        }
      }
    }
    if (open && n >= 9) {
      // The distance to the nearest edge, counted from 1: on 19 x 19, column 17 and row 10 give
      // min(17, 10, 3, 10) = 3.
      const int line = std::min(std::min(x, y), std::min(n + 1 - x, n + 1 - y));
      if (line <= 2) add(kEmptyArea, 0);
      if (line == 3) add(kEmptyArea, 1);
    }
    if (k != nullptr) {
      const int32_t v = k->values[Idx19(x, y)];
      // Scales by the best value on the board: with a best of 200, a value of 100 adds w games at
      // 0.75 and the best itself adds them at 1.
      if (v > 0 && best > 0) add(w, 0.5f + 0.5f * static_cast<float>(v) / best);
      if (v < 0) add(w / 2, 0.1f);
      if (k->chosen.x == x && k->chosen.y == y) add(w / 2, 1);
    }
    c.priorVisits = games;
    c.priorWins = wins;
  }
}

void Search::Expand(uint32_t node, const PlayoutBoard& b, int depth, NodePool::Cursor& cursor,
                    Worker* worker) {
  NodePool& pool = *pool_;
  Node& n = pool[node];
  const uint8_t me = b.ToMove();
  int moves[kMaxCells];
  int count = 0;
  for (int i = 0; i < b.EmptyCount(); ++i) {
    const int v = b.EmptyAt(i);
    if (b.IsLegal(v) && !b.IsOwnEye(v, me)) moves[count++] = v;
  }
  // At the root no move may bring back an earlier position of the game
  // (positional superko); only a capture can do so.
  if (depth == 0 && !history_.empty()) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      bool repeats = false;
      bool captures = false;
      for (int d = 0; d < 4; ++d) {
        const int n = b.Neighbour(moves[i], d);
        captures = captures || (b.Colour(n) == Opponent(me) && b.Liberties(n) == 1);
      }
      if (captures) {
        PlayoutBoard after;
        after.CopyFrom(b);
        after.Play(moves[i]);
        repeats = std::find(history_.begin(), history_.end(), after.StoneHash()) != history_.end();
      }
      if (!repeats) moves[kept++] = moves[i];
    }
    count = kept;
  }
  // A GUI's avoid and allow lists for the colour to move at this depth.
  for (const MoveFilter& f : config_.filters) {
    if (f.colour != me || depth + 1 > f.untilDepth) continue;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      const bool listed =
          std::find(f.points.begin(), f.points.end(), PointOf(b, moves[i])) != f.points.end();
      if (listed == f.allow) moves[kept++] = moves[i];
    }
    count = kept;
  }
  // Scan order makes the children's order (and a tie's winner) fixed.
  std::sort(moves, moves + count);
  moves[count++] = kPassMove;
  uint32_t first = 0;
  if (!pool.Allocate(cursor, count, first)) {
    n.state.store(kFull, std::memory_order_release);
    return;
  }
  for (int i = 0; i < count; ++i)
    pool[first + static_cast<uint32_t>(i)].move = static_cast<int16_t>(moves[i]);
  std::unique_ptr<KnowledgeValues> k;
  const KnowledgeValues* values = depth == 0 ? rootKnowledge_.get() : nullptr;
  if (depth >= 1 && depth <= config_.knowledgeDepth && knowledge_ && worker != nullptr) {
    // The knowledge engine at this node: the root's game and the tree moves.
    auto e = QuietCopy(*knowledge_);
    const PlayoutBoard& start = rootBoard_;
    for (int i = 0; i + 1 < depth; ++i) {
      const Point p = PointOf(start, worker->moves[static_cast<size_t>(i)]);
      if (p.IsPass()) {
        HumanPass(*e);
      } else {
        PlayHumanMove(*e, p.x, p.y);
      }
    }
    k = std::make_unique<KnowledgeValues>(
        ThinkAfter(*e, PointOf(start, worker->moves[static_cast<size_t>(depth - 1)])));
    KeepInternalErrors(*e);
    values = k.get();
  }
  SetPriors(first, count, b, values);
  n.firstChild = first;
  n.childCount = static_cast<uint16_t>(count);
  n.state.store(kExpanded, std::memory_order_release);
}

// Picks the child with the highest mix of real results, priors and AMAF results, plus an
// exploration term if configured. Wins are stored doubled, hence the factors of 0.5.
uint32_t Search::SelectChild(uint32_t node) const {
  const NodePool& pool = *pool_;
  const Node& n = pool[node];
  const float parentVisits = static_cast<float>(n.visits.load(std::memory_order_relaxed));
  const float logN = config_.exploration > 0 ? std::log(parentVisits + 1.0f) : 0.0f;
  const float inverseE = 1.0f / config_.raveEquivalence;
  uint32_t best = n.firstChild;
  float bestValue = -1e30f;
  const Node* children = &pool[n.firstChild];
  for (uint32_t i = 0; i < n.childCount; ++i) {
    const Node& c = children[i];
    const float visits =
        static_cast<float>(c.visits.load(std::memory_order_relaxed)) + c.priorVisits;
    const float wins =
        0.5f * static_cast<float>(c.wins2.load(std::memory_order_relaxed)) + c.priorWins;
    const float r = static_cast<float>(c.amafVisits.load(std::memory_order_relaxed));
    const float amafWins = 0.5f * static_cast<float>(c.amafWins2.load(std::memory_order_relaxed));
    // (1 - beta) wins / visits + beta amafWins / r with beta = r / (r + n +
    // n r / E), brought onto one fraction: k = 1 + r / E.
    const float k = 1.0f + r * inverseE;
    // For example, 10 wins in 20 visits, 8 AMAF wins in 10 and E = 10 give k = 2 and (20 + 8) / 50
    // = 0.56, the same as 0.8 * 0.5 + 0.2 * 0.8.
    const float below = visits * k + r;
    float value = below > 0 ? (wins * k + amafWins) / below : 0.5f;
    if (config_.exploration > 0 && visits > 0) {
      value += config_.exploration * std::sqrt(logN / visits);
    }
    // The strict comparison lets the earlier child win a tie.
    if (value > bestValue) {
      bestValue = value;
      best = n.firstChild + i;
    }
  }
  return best;
}

void Search::OnePlayout(Worker& w) {
  NodePool& pool = *pool_;
  w.board.CopyFrom(rootBoard_);
  w.path.clear();
  w.path.push_back(root_);
  pool[root_].visits.fetch_add(1, std::memory_order_relaxed);
  int depth = 0;
  uint32_t node = root_;
  while (true) {
    Node& n = pool[node];
    uint8_t state = n.state.load(std::memory_order_acquire);
    if (state != kExpanded) {
      if (state != kLeaf || w.board.Passes() >= 2 ||
          n.visits.load(std::memory_order_relaxed) < static_cast<uint32_t>(config_.expandVisits)) {
        break;
      }
      if (!n.state.compare_exchange_strong(state, kExpanding)) break;
      Expand(node, w.board, depth, *w.cursor, &w);
      if (n.state.load(std::memory_order_acquire) != kExpanded) break;
    }
    if (w.board.Passes() >= 2 || depth + 2 >= static_cast<int>(w.moves.size())) break;
    const uint32_t child = SelectChild(node);
    pool[child].visits.fetch_add(1, std::memory_order_relaxed);
    const int move = pool[child].move;
    w.board.Play(move);
    w.moves[static_cast<size_t>(depth)] = move;
    w.path.push_back(child);
    node = child;
    ++depth;
  }
  const int capacity = static_cast<int>(w.moves.size()) - depth;
  const int played = Playout(w.board, w.rng, w.moves.data() + depth, capacity);
  const int total = depth + played;
  const int area = AreaScore(w.board, w.owner.data());
  const float score = static_cast<float>(area) - position_.komi;
  const uint32_t realBlackWin2 = score > 0 ? 2 : score < 0 ? 0 : 1;
  // The tree counts wins against the komi moved by the dynamic komi.
  const float steered = score - dynamicKomi_.load(std::memory_order_relaxed);
  const uint32_t blackWin2 = steered > 0 ? 2 : steered < 0 ? 0 : 1;
  const uint8_t rootColour = rootBoard_.ToMove();
  if (depth > 0) {
    RealCount& real = rootReal_[w.path[1] - pool[root_].firstChild];
    real.visits.fetch_add(1, std::memory_order_relaxed);
    real.wins2.fetch_add(rootColour == Black ? realBlackWin2 : 2 - realBlackWin2,
                         std::memory_order_relaxed);
  }

  // Results and AMAF: walk the moves from the last to the first, keeping
  // for every point the first time it was played from here on.
  ++w.stamp;
  for (int i = total - 1; i >= 0; --i) {
    const int m = w.moves[static_cast<size_t>(i)];
    if (m > 0) {
      w.firstStamp[static_cast<size_t>(m)] = w.stamp;
      w.firstIndex[static_cast<size_t>(m)] = i;
    }
    if (i >= depth) continue;
    const uint8_t mover = (i % 2 == 0) ? rootColour : Opponent(rootColour);
    const uint32_t result2 = mover == Black ? blackWin2 : 2 - blackWin2;
    pool[w.path[static_cast<size_t>(i) + 1]].wins2.fetch_add(result2, std::memory_order_relaxed);
    const Node& parent = pool[w.path[static_cast<size_t>(i)]];
    Node* children = &pool[parent.firstChild];
    for (uint32_t c = 0; c < parent.childCount; ++c) {
      Node& child = children[c];
      const int cm = child.move;
      if (cm <= 0 || w.firstStamp[static_cast<size_t>(cm)] != w.stamp) continue;
      if ((w.firstIndex[static_cast<size_t>(cm)] - i) % 2 != 0) continue;
      // Plain stores, not read-modify-writes: under several threads an
      // update may now and then be lost, which the statistics bear.
      child.amafVisits.store(child.amafVisits.load(std::memory_order_relaxed) + 1,
                             std::memory_order_relaxed);
      child.amafWins2.store(child.amafWins2.load(std::memory_order_relaxed) + result2,
                            std::memory_order_relaxed);
    }
  }

  const int n = w.board.Size();
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const int v = w.board.At(x, y);
      if (w.owner[static_cast<size_t>(v)] == Black) ++w.black[static_cast<size_t>(v)];
      if (w.owner[static_cast<size_t>(v)] == White) ++w.white[static_cast<size_t>(v)];
    }
  }
  w.scoreSum2 += static_cast<int64_t>(std::lround(2 * score));
  ++w.counted;
}

// Moves the worker's private counts into the shared totals and zeroes them, so nothing is added
// twice. Batching keeps threads from contending for these counters after each playout.
void Search::FlushOwnership(Worker& w) {
  for (int v = 0; v < kMaxCells; ++v) {
    if (w.black[static_cast<size_t>(v)] != 0)
      blackOwns_[v].fetch_add(w.black[static_cast<size_t>(v)]);
    if (w.white[static_cast<size_t>(v)] != 0)
      whiteOwns_[v].fetch_add(w.white[static_cast<size_t>(v)]);
    w.black[static_cast<size_t>(v)] = 0;
    w.white[static_cast<size_t>(v)] = 0;
  }
  scoreSum2_.fetch_add(w.scoreSum2);
  ownershipPlayouts_.fetch_add(w.counted);
  w.scoreSum2 = 0;
  w.counted = 0;
}

void Search::RunWorker(Worker& w, int index) {
  double nextProgress = startTime_ + config_.progressSeconds;
  uint64_t mine = 0;
  const size_t full = static_cast<size_t>(kReclaimAt * static_cast<double>(config_.maxNodes));
  while (!stop_.load(std::memory_order_relaxed) && !timeUp_.load(std::memory_order_relaxed)) {
    // A pool nearly full is reclaimed, with every thread between playouts:
    // the subtrees of little weight lose their children, so the tree goes on
    // growing where the search looks.
    if (gcWanted_.load(std::memory_order_acquire)) ParkOrReclaim(w, index, false);
    if (pool_->NodesInUse() >= full && !gcWanted_.exchange(true)) ParkOrReclaim(w, index, true);
    if (config_.playouts > 0) {
      if (claimed_.fetch_add(1, std::memory_order_relaxed) >= config_.playouts) break;
    }
    OnePlayout(w);
    done_.fetch_add(1, std::memory_order_relaxed);
    ++mine;
    if (mine % 32 == 0) {
      FlushOwnership(w);
      const double now = Now();
      elapsed_.store(now - startTime_, std::memory_order_relaxed);
      if (config_.seconds > 0 && now - startTime_ >= config_.seconds) timeUp_.store(true);
      if (index == 0 && config_.progress && config_.progressSeconds > 0 && now >= nextProgress) {
        config_.progress(Current());
        nextProgress = now + config_.progressSeconds;
      }
    }
  }
  FlushOwnership(w);
  // A thread that is done no longer holds up a reclaim.
  std::lock_guard<std::mutex> lock(gcMutex_);
  --running_;
  gcDone_.notify_all();
}

void Search::ComputeRootKnowledge() {
  rootKnowledge_.reset();
  if (config_.knowledgeDepth < 0 || !KnowledgeFits(position_.size)) {
    knowledge_.reset();
    return;
  }
  if (!knowledge_) {
    knowledge_ = EngineAt(position_, patternSource_.get(), static_cast<uint32_t>(config_.seed));
  }
  rootKnowledge_ = std::make_unique<KnowledgeValues>(Think(*knowledge_));
  KeepInternalErrors(*knowledge_);
  // A kept root gets the knowledge too; a new one takes it when expanded.
  Node& root = (*pool_)[root_];
  if (root.state.load() == kExpanded) {
    SetPriors(root.firstChild, root.childCount, rootBoard_, rootKnowledge_.get());
  }
}

SearchResult Search::Run() {
  // stop_ is left as it is: a Stop that came before the workers started
  // still ends this search.
  timeUp_.store(false);
  claimed_.store(0);
  done_.store(0);
  startTime_ = Now();
  elapsed_.store(0);
  // The game decided: steer by the score (see SearchConfig::dynamicKomi).
  const bool decidedGame =
      lastBlackWinrate_ > 1 - config_.decided || lastBlackWinrate_ < config_.decided;
  float shift = dynamicKomi_.load();
  if (!config_.dynamicKomi) {
    shift = 0;
  } else if (decidedGame) {
    // Towards the expected lead, a share at a time, while the game the tree
    // sees is still one-sided; so a deep loss is fought as one of points.
    if (lastSteeredBlack_ > 1 - kSteeredBand || lastSteeredBlack_ < kSteeredBand) {
      shift += config_.dynamicKomiShare * (lastBlackLead_ - shift);
    }
  } else {
    shift *= 0.5f;  // back towards the real komi while the game is open
  }
  dynamicKomi_.store(shift);
  blackOwns_ = std::make_unique<std::atomic<uint32_t>[]>(kMaxCells);
  whiteOwns_ = std::make_unique<std::atomic<uint32_t>[]>(kMaxCells);
  scoreSum2_.store(0);
  ownershipPlayouts_.store(0);
  Node& root = (*pool_)[root_];
  if (root.state.load() == kLeaf && rootBoard_.Passes() < 2) {
    root.state.store(kExpanding);
    Expand(root_, rootBoard_, 0, pool_->ThreadCursor(0), nullptr);
  }

  const int threads = std::clamp(config_.threads, 1, NodePool::kMaxThreads);
  std::vector<std::unique_ptr<Worker>> workers;
  for (int i = 0; i < threads; ++i) {
    auto w = std::make_unique<Worker>();
    w->rng.Seed(config_.seed * 0x100000001B3ull + static_cast<uint64_t>(i) * 7919 +
                static_cast<uint64_t>(rootBoard_.MoveCount()) + rootBoard_.Key());
    w->cursor = &pool_->ThreadCursor(i);
    w->moves.assign(static_cast<size_t>(4 * kMaxCells + 64), 0);
    w->firstStamp.assign(kMaxCells, 0);
    w->firstIndex.assign(kMaxCells, 0);
    w->black.assign(kMaxCells, 0);
    w->white.assign(kMaxCells, 0);
    workers.push_back(std::move(w));
  }
  running_ = threads;
  parked_ = 0;
  gcWanted_.store(false);
  std::vector<std::thread> pool;
  for (int i = 1; i < threads; ++i) {
    pool.emplace_back([this, &workers, i] { RunWorker(*workers[static_cast<size_t>(i)], i); });
  }
  RunWorker(*workers[0], 0);
  for (std::thread& t : pool) t.join();
  elapsed_.store(Now() - startTime_);
  const SearchResult r = Current();
  const Ownership o = OwnershipMap();
  if (r.rootVisits > 0 && o.playouts > 0) {
    lastBlackWinrate_ = rootBoard_.ToMove() == Black ? r.winrate : 1 - r.winrate;
    lastBlackLead_ = o.meanScore;
    // The win chance the tree itself counted, with the komi it steered by.
    const Node& best = (*pool_)[MostVisitedChild(root_)];
    const uint32_t visits = best.visits.load();
    if (visits > 0) {
      const float steered =
          0.5f * static_cast<float>(best.wins2.load()) / static_cast<float>(visits);
      lastSteeredBlack_ = rootBoard_.ToMove() == Black ? steered : 1 - steered;
    }
  }
  return r;
}

}  // namespace pebblix::search
