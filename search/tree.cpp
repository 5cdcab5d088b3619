#include "search/tree.h"

namespace pebblix::search {

namespace {

// The most children a node has: every point of a 19 x 19 board and the pass.
constexpr uint32_t kMostChildren = 19 * 19 + 1;

}  // namespace

// Every thread leaves less than kMostChildren nodes unused at the end of
// each chunk it fills, and its last chunk may be partly used: the chunks
// the limit can need.
NodePool::NodePool(size_t maxNodes)
    : maxNodes_(maxNodes),
      chunks_(maxNodes / (kChunkSize - kMostChildren) + 1 + kMaxThreads),
      cursors_(kMaxThreads) {}

bool NodePool::Allocate(Cursor& c, int n, uint32_t& first) {
  if (n <= 0 || static_cast<uint32_t>(n) > kChunkSize) return false;
  const auto count = static_cast<size_t>(n);
  size_t used = used_.load(std::memory_order_relaxed);
  do {
    if (used + count > maxNodes_) return false;
  } while (!used_.compare_exchange_weak(used, used + count, std::memory_order_relaxed));
  if (c.end - c.next < static_cast<uint32_t>(n)) {
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t chunk = chunkCount_.load(std::memory_order_relaxed);
    if (chunk >= chunks_.size()) {
      used_.fetch_sub(count, std::memory_order_relaxed);
      return false;
    }
    chunks_[chunk] = std::make_unique<Node[]>(kChunkSize);
    c.next = static_cast<uint32_t>(chunk) << kChunkBits;
    c.end = c.next + kChunkSize;
    chunkCount_.store(chunk + 1, std::memory_order_relaxed);
  }
  first = c.next;
  c.next += static_cast<uint32_t>(n);
  return true;
}

}  // namespace pebblix::search
