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
// pool lives. Each thread takes children from its own chunk.
class NodePool {
 public:
  static constexpr int kChunkBits = 14;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;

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
  // Reserves n consecutive fresh nodes; false when the pool is full.
  bool Allocate(Cursor& c, int n, uint32_t& first);

  size_t NodesInUse() const { return used_.load(std::memory_order_relaxed); }

 private:
  std::vector<std::unique_ptr<Node[]>> chunks_;
  size_t chunkCount_ = 0;
  std::mutex mutex_;
  std::atomic<size_t> used_{0};
};

}  // namespace pebblix::search
