// The knowledge engine's view of a search position: its move values after
// the analysis and the thinking, which steer the tree near the root.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/engine.h"
#include "search/position.h"

namespace pebblix::search {

struct KnowledgeValues {
  // MoveValueGrid of the thinking (19 x 19, Idx19) and the move it chose.
  std::array<int32_t, kValueCells> values{};
  Point chosen = kNoPoint;
};

// Whether the knowledge engine plays on boards of this size (9, 13, 19).
constexpr bool KnowledgeFits(int size) {
  return size == 9 || size == 13 || size == 19;
}

// A copy of `from` for the search's own use: the same game, position and
// knowledge, but reporting to nobody (no observer, no errors of `from`'s
// pending). The search runs such copies on its worker threads, where no
// window may be reached; what they raise stays in their internalErrors.
std::unique_ptr<Engine> QuietCopy(const Engine& from);

// An engine holding the position (the pattern lists and level taken from
// `from` when given), seeded with `seed`.
std::unique_ptr<Engine> EngineAt(const Position& p, const Engine* from, uint32_t seed);

// Analyses e's position and thinks for the side to move.
KnowledgeValues Think(Engine& e);

// Plays the point (or a pass) for the side to move of e through the entry
// points, then thinks for the other side.
KnowledgeValues ThinkAfter(Engine& e, Point move);

}  // namespace pebblix::search
