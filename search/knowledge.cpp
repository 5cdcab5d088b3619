/*
 * Prepares knowledge engines for the search and reads back their move values and chosen move. An
 * engine is either copied from a running game or built from a bare position. ThinkAfter leaves its
 * move on the engine's board, so the search hands it a fresh QuietCopy for each node.
 */
#include "search/knowledge.h"

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/random.h"
#include "engine/thinking.h"

namespace pebblix::search {

std::unique_ptr<Engine> QuietCopy(const Engine& from) {
  auto e = std::make_unique<Engine>(from);
  e->observer = nullptr;
  e->internalErrors.clear();
  return e;
}

std::unique_ptr<Engine> EngineAt(const Position& p, const Engine* from, uint32_t seed) {
  auto e = std::make_unique<Engine>();
  if (from != nullptr) {
    e->patterns = from->patterns;
    e->PlayingLevel = from->PlayingLevel;
  }
  e->settings.BoardSize = static_cast<uint8_t>(p.size);
  SetFixedSeed(*e, seed);
  InitEngine(*e);
  NewGame(*e);
  int stones = 0;
  for (int x = 1; x <= p.size; ++x) {
    for (int y = 1; y <= p.size; ++y) {
      e->board.BoardGrid[Idx21(x, y)] = p.At(x, y);
      if (IsStone(p.At(x, y))) ++stones;
    }
  }
  // The stones were written straight into the grid, not played, so chains and liberties must be
  // derived from it here.
  RebuildChains(*e);
  CountLiberties(*e);
  e->board.BlackToMove = p.toMove == Black;
  // Captured stones and passes are not counted: 40 stones on the board give move 41.
  e->board.MoveNumber = stones + 1;
  // p.ko is the empty point that may not be retaken, but KoPoint takes the stone that just
  // captured. The playout board finds that stone; if it reports 0, KoPoint stays as it was.
  if (!p.ko.IsNone() && !p.ko.IsPass()) {
    PlayoutBoard b;
    LoadPosition(b, p);
    const Point k = PointOf(b, b.KoStone());
    if (b.KoStone() != 0) e->board.KoPoint = k;
  }
  return e;
}

KnowledgeValues Think(Engine& e) {
  Analyse(e);
  ChooseComputerMove(e);
  KnowledgeValues k;
  k.values = e.values.MoveValueGrid;
  k.chosen = e.board.ChosenMove;
  return k;
}

KnowledgeValues ThinkAfter(Engine& e, Point move) {
  if (move.IsPass()) {
    HumanPass(e);
    Analyse(e);
  } else {
    PlayHumanMove(e, move.x, move.y);
  }
  ChooseComputerMove(e);
  KnowledgeValues k;
  k.values = e.values.MoveValueGrid;
  k.chosen = e.board.ChosenMove;
  return k;
}

}  // namespace pebblix::search
