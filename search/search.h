// Monte Carlo tree search over the playouts: UCT with RAVE, the children's
// priors from the shape patterns, the atari answers and, near the root, the
// knowledge engine's move values. Several threads share one tree (virtual
// loss); one thread with a seed and a playout budget repeats exactly. The tree
// is kept for the next move when the new position lies in it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "engine/engine.h"
#include "search/knowledge.h"
#include "search/playout.h"
#include "search/playout_board.h"
#include "search/position.h"
#include "search/tree.h"

namespace pebblix::search {

struct SearchResult;

// The memory a search tree may take by default: enough for a 10 s search on
// 4 threads on 19 x 19 (about 7 million nodes) with room to spare.
inline constexpr size_t kDefaultMemoryMb = 512;
// The nodes a memory budget in megabytes holds.
constexpr size_t NodesForMemory(size_t megabytes) {
  return megabytes * 1024 * 1024 / sizeof(Node);
}

// Moves a GUI's analysis leaves out (avoid) or keeps alone (allow) for one
// colour, down to a depth of the tree (1: the root's moves of that colour).
struct MoveFilter {
  uint8_t colour = Black;
  std::vector<Point> points;
  int untilDepth = 1;
  bool allow = false;
  bool operator==(const MoveFilter&) const = default;
};

struct SearchConfig {
  int threads = 1;
  uint64_t seed = 1;
  // Budget: the search stops at whichever limit comes first; 0 is no limit
  // (with both 0 it runs until Stop).
  uint64_t playouts = 10000;
  double seconds = 0;
  // RAVE: the AMAF share of a child's value is r / (r + n + n r / raveEquivalence).
  float raveEquivalence = 3000;
  // The UCB exploration constant (0: the RAVE values alone steer).
  float exploration = 0.0f;
  // A leaf gets children once it has this many visits.
  int expandVisits = 8;
  // The knowledge engine gives priors up to this tree depth (0: the root
  // only, -1: never). Each such node costs one analysis and thinking.
  int knowledgeDepth = 1;
  // Virtual games a knowledge value is worth in a child's prior.
  float knowledgeWeight = 30;
  // The tree's size limit in nodes (kNodeBytes a node), a hard limit; when
  // the pool is nearly full the search reclaims it (see Reclaim).
  size_t maxNodes = NodesForMemory(kDefaultMemoryMb);
  bool reuseTree = true;
  // Once the game is decided (the last search gave the side to move a win
  // chance above 1 - decided or below decided), the playouts are counted
  // with a komi moved towards the expected lead, dynamicKomiShare of the
  // way at every search while the game the tree sees stays one-sided, so
  // that the search steers by the score as well: a lost game is lost by
  // what it must, a won one is won soundly. Win chances are still reported
  // against the real komi.
  bool dynamicKomi = true;
  float decided = 0.1f;
  float dynamicKomiShare = 0.5f;
  // avoid / allow of the analysis commands; a change of them starts a new tree.
  std::vector<MoveFilter> filters;
  // Called from the first search thread every progressSeconds while it runs.
  double progressSeconds = 0;
  std::function<void(const SearchResult&)> progress;
};

// One move of the root: statistics from the side to move's view.
struct Candidate {
  Point move{};
  uint32_t visits = 0;
  float winrate = 0;  // 0 ... 1
  // A lower confidence bound of the win rate (about 95 %, at least 0).
  float lcb = 0;
  // The share of the children's prior wins this move holds (0 ... 1), and
  // the prior's own win rate.
  float prior = 0;
  float priorValue = 0;
  std::vector<Point> pv;  // starts with the move itself
};

struct SearchResult {
  Point best = kPass;
  float winrate = 0.5f;  // of the best move, side to move's view
  std::vector<Point> pv;
  std::vector<Candidate> candidates;  // most visited first
  uint64_t playouts = 0;              // in this search
  uint32_t rootVisits = 0;            // including the visits kept from earlier searches
  double seconds = 0;
  size_t nodes = 0;
};

// Ownership from the playouts of the last search: for each point the shares
// of playouts whose final board gives it to black and to white.
struct Ownership {
  int size = 0;
  uint64_t playouts = 0;
  std::vector<float> black;  // (y - 1) * size + (x - 1)
  std::vector<float> white;
  // Stones of chains whose points the opponent owns in more than
  // deadThreshold of the playouts (top row first, then left to right).
  std::vector<Point> dead;
  // Black minus white with komi: points given to whoever owns them in most
  // playouts, and the mean of the playouts' final scores.
  float score = 0;
  float meanScore = 0;
  // The mean owner in -1 (white) ... 1 (black).
  float Owner(int x, int y) const {
    const size_t i = static_cast<size_t>((y - 1) * size + (x - 1));
    return black[i] - white[i];
  }
  // Whether every point has one fate (black's, white's or nobody's) in at
  // least `share` of the playouts: nothing is left to play for.
  bool Settled(float share = 0.9f) const;
};

// How big the tree is: nodes in use, the limit, the chunks of the pool
// allocated and their memory.
struct TreeSize {
  size_t nodes = 0;
  size_t limit = 0;
  size_t chunks = 0;
  size_t bytes = 0;
};

class Search {
 public:
  explicit Search(SearchConfig config = {});
  ~Search();
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  const SearchConfig& Config() const { return config_; }
  // Takes effect with the next Run (knowledgeDepth and seed with the next SetPosition).
  void SetConfig(const SearchConfig& config) { config_ = config; }

  // The position to search. With `knowledge`, an engine at the same
  // position (its game and pattern lists), the knowledge engine gives
  // priors; without, an engine built from the stones does, using the pattern
  // lists of the last engine given. The tree is kept when the position is a
  // child or grandchild of the current root. The knowledge engine thinks
  // about the root here (unless knowledgeDepth < 0). Not while Run works.
  void SetPosition(const Position& p, const Engine* knowledge = nullptr);
  // The engine's current position with its knowledge.
  void SetPosition(const Engine& e, float komi);
  // Moves the root along a move played in the game (keeps its subtree).
  void Play(Point move);

  // Searches until the budget is spent or Stop is called; blocks.
  SearchResult Run();
  // Ends the search of the position set soon, also when it comes before Run
  // has begun; callable from any thread. The next SetPosition or Play
  // clears it.
  void Stop() { stop_.store(true, std::memory_order_relaxed); }
  // The statistics as they stand; callable while Run works on another
  // thread. Root moves without visits are listed too when asked (last, in
  // the order of their priors).
  SearchResult Current(bool withUnvisited = false) const;
  // Ownership of the last search's playouts.
  Ownership OwnershipMap(float deadThreshold = 0.5f) const;

  // The internal errors the search's own engine copies raised (at the root,
  // at expansions, in Play) since the last call, in order; the caller shows
  // them on its own thread. Callable once Run has returned.
  std::vector<uint8_t> TakeInternalErrors();

  const PlayoutBoard& RootBoard() const { return rootBoard_; }
  const Position& RootPosition() const { return position_; }
  // The tree's size now; not while Run works.
  TreeSize Tree() const;
  // The komi shift (black-positive points) the playouts of the last Run
  // were counted with, on top of the real komi.
  float DynamicKomi() const { return dynamicKomi_.load(std::memory_order_relaxed); }
  // How often a full pool was reclaimed since the search was made.
  uint64_t Reclaims() const { return reclaims_.load(); }
  // Visits of the root and of a root child (0 when it is not a child).
  uint32_t RootVisits() const;
  uint32_t ChildVisits(Point move) const;

 private:
  struct Worker;
  void NewTree();
  bool Reroot(const int* path, int steps);
  // Replaces the tree by a copy of the subtree at `top` in a fresh pool, in
  // which nodes with fewer than minVisits visits keep no children.
  void CopySubtree(uint32_t top, uint32_t minVisits);
  // The nodes such a copy of the whole tree would hold.
  size_t NodesKept(uint32_t minVisits) const;
  // Frees the pool: the tree again with the children of its least visited
  // nodes left out, at most kReclaimKeep of the pool.
  void Reclaim();
  // Waits while another thread reclaims the pool, or (collector) reclaims it
  // once every other thread waits; then the thread's place in the new pool.
  void ParkOrReclaim(Worker& w, int index, bool collector);
  void Expand(uint32_t node, const PlayoutBoard& b, int depth, NodePool::Cursor& cursor,
              Worker* worker);
  void SetPriors(uint32_t first, int count, const PlayoutBoard& b, const KnowledgeValues* k);
  uint32_t SelectChild(uint32_t node) const;
  void RunWorker(Worker& w, int index);
  void OnePlayout(Worker& w);
  void FlushOwnership(Worker& w);
  std::vector<Point> PrincipalVariation(uint32_t node) const;
  uint32_t MostVisitedChild(uint32_t node) const;
  void ComputeRootKnowledge();
  // Moves e's internal errors to the search's list.
  void KeepInternalErrors(Engine& e);

  SearchConfig config_;
  Position position_;
  PlayoutBoard rootBoard_;
  std::unique_ptr<NodePool> pool_;
  uint32_t root_ = 0;
  std::unique_ptr<Engine> knowledge_;
  std::unique_ptr<Engine> patternSource_;
  std::unique_ptr<KnowledgeValues> rootKnowledge_;
  // The dynamic komi: the shift in force, and what the last search found
  // (Black's win chance against the real komi and its expected lead).
  // Set when Run starts, read by the playouts and by Current from any thread.
  std::atomic<float> dynamicKomi_{0};
  float lastBlackWinrate_ = 0.5f;
  float lastSteeredBlack_ = 0.5f;  // ... and against the komi it steered by
  // The steered game counts as one-sided outside this band.
  static constexpr float kSteeredBand = 0.2f;
  float lastBlackLead_ = 0;
  // The root's children counted against the real komi (by child index),
  // for the win chances a search with a dynamic komi reports.
  struct RealCount {
    std::atomic<uint32_t> visits{0};
    std::atomic<uint32_t> wins2{0};
  };
  std::unique_ptr<RealCount[]> rootReal_;
  void ClearRootReal();
  // The filters the tree was grown with.
  std::vector<MoveFilter> treeFilters_;
  // Stone hashes of the game's earlier positions (superko at the root).
  std::vector<uint64_t> history_;

  std::atomic<bool> stop_{false};    // asked by Stop
  std::atomic<bool> timeUp_{false};  // the time budget is spent
  std::atomic<uint64_t> claimed_{0};
  std::atomic<uint64_t> done_{0};
  double startTime_ = 0;
  std::atomic<double> elapsed_{0};

  // Ownership counts per cell and the sum of final scores (times two).
  std::unique_ptr<std::atomic<uint32_t>[]> blackOwns_;
  std::unique_ptr<std::atomic<uint32_t>[]> whiteOwns_;
  std::atomic<int64_t> scoreSum2_{0};
  std::atomic<uint64_t> ownershipPlayouts_{0};

  // Reclaiming a full pool: a share that starts it and the share of the
  // pool a reclaim keeps.
  static constexpr double kReclaimAt = 0.95;
  static constexpr double kReclaimKeep = 0.5;
  std::mutex gcMutex_;
  std::condition_variable gcDone_;
  std::atomic<bool> gcWanted_{false};
  int running_ = 0;  // threads in Run's loop
  int parked_ = 0;   // ... waiting for a reclaim
  uint64_t gcGeneration_ = 0;
  std::atomic<uint64_t> reclaims_{0};
  // Held shared by the readers of the tree outside Run's threads (Current
  // from the desktop's timer) while a reclaim replaces the pool.
  mutable std::shared_mutex poolMutex_;

  std::mutex errorsMutex_;
  std::vector<uint8_t> errors_;
};

// The position of a finished (or any) game, ready to be judged by playouts:
// the game's passes, last move and earlier positions are dropped, so that
// the playouts play it out instead of ending at once.
Position JudgingPosition(Position p);

// Ownership of p from a short search that repeats exactly: one thread, the
// given seed and playout budget, no knowledge priors and no tree kept.
Ownership JudgeOwnership(const Position& p, uint64_t seed, uint64_t playouts,
                         float deadThreshold = 0.5f);

}  // namespace pebblix::search
