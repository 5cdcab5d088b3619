/*
 * Hands out runs of neighbouring nodes from fixed-size chunks, taking the lock only when a
 * thread's cursor needs a new chunk.
 */
#include "search/tree.h"

namespace pebblix::search {

NodePool::NodePool(size_t maxNodes) : chunks_(maxNodes / kChunkSize + 1) {}

bool NodePool::Allocate(Cursor& c, int n, uint32_t& first) {
  if (n <= 0 || static_cast<uint32_t>(n) > kChunkSize) return false;
  // Siblings must be consecutive, so a remainder too small for n is left unused.
  if (c.end - c.next < static_cast<uint32_t>(n)) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (chunkCount_ >= chunks_.size()) return false;
    chunks_[chunkCount_] = std::make_unique<Node[]>(kChunkSize);
    c.next = static_cast<uint32_t>(chunkCount_) << kChunkBits;
    c.end = c.next + kChunkSize;
    ++chunkCount_;
  }
  first = c.next;
  c.next += static_cast<uint32_t>(n);
  used_.fetch_add(static_cast<size_t>(n), std::memory_order_relaxed);
  return true;
}

}  // namespace pebblix::search
