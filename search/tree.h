// The search tree's nodes, shared by all search threads. Statistics are
// atomics updated without locks; a node's children are laid out side by side
// and published once, by the thread that expanded the node.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "search/playout_board.h"

namespace pebblix::search {

inline constexpr uint8_t kLeaf = 0;
inline constexpr uint8_t kExpanding = 1;
inline constexpr uint8_t kExpanded = 2;

struct Node {
  // Visits include the ones still running (each counts as a loss until it
  // is backed up: the virtual loss). Wins are counted twice (a jigo is one)
  // for the player who made the move into this node.
  std::atomic<uint32_t> visits{0};
  std::atomic<uint32_t> wins2{0};
  // All-moves-as-first statistics of the move, same viewpoint.
  std::atomic<uint32_t> amafVisits{0};
  std::atomic<uint32_t> amafWins2{0};
  // Virtual games from the priors, set before the node is published.
  float priorVisits = 0;
  float priorWins = 0;
  uint32_t firstChild = 0;
  uint16_t childCount = 0;
  int16_t move = kNoMove;
  std::atomic<uint8_t> state{kLeaf};
};

// Nodes in chunks allocated on demand; node numbers stay valid while the
// pool lives. Each search thread takes children from a chunk of its own,
// kept with its place for the life of the pool, so that search after search
// of one position goes on filling the same chunks.
class NodePool {
 public:
  static constexpr int kChunkBits = 14;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;
  // The most threads that take nodes from one pool.
  static constexpr int kMaxThreads = 256;

  // A pool of at most maxNodes nodes in use (a hard limit).
  explicit NodePool(size_t maxNodes);

  Node& operator[](uint32_t i) { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
  const Node& operator[](uint32_t i) const {
    return chunks_[i >> kChunkBits][i & (kChunkSize - 1)];
  }

  // One thread's place in its current chunk.
  struct Cursor {
    uint32_t next = 0;
    uint32_t end = 0;
  };
  // The place of the search thread with this index (0 ... kMaxThreads - 1);
  // only thread `index` uses it while a search runs.
  Cursor& ThreadCursor(int index) { return cursors_[static_cast<size_t>(index)]; }
  // Reserves n consecutive fresh nodes; false when that would pass the limit.
  bool Allocate(Cursor& c, int n, uint32_t& first);

  size_t NodesInUse() const { return used_.load(std::memory_order_relaxed); }
  size_t MaxNodes() const { return maxNodes_; }
  // Chunks allocated so far (each kChunkSize nodes).
  size_t ChunksAllocated() const { return chunkCount_.load(std::memory_order_relaxed); }

 private:
  size_t maxNodes_;
  std::vector<std::unique_ptr<Node[]>> chunks_;
  std::vector<Cursor> cursors_;
  std::atomic<size_t> chunkCount_{0};
  std::mutex mutex_;
  std::atomic<size_t> used_{0};
};

}  // namespace pebblix::search
