/*
 * Reads a recorded game and feeds it to the engine as human moves, one entry point call per listed
 * move, to reach a repeatable position.
 */
#include "tests/support/game_lists.h"

#include <fstream>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/random.h"
#include "gtp/vertex.h"

namespace pebblix::testing {

std::vector<Point> ReadGameList(const std::string& path, int size) {
  std::ifstream in(path);
  std::vector<Point> moves;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const ParsedVertex v = ParseGtpVertex(line, size);
    // Lines that parse as neither a point nor a pass are dropped, not turned into passes.
    if (v.kind == VertexKind::kPoint || v.kind == VertexKind::kPass) moves.push_back(v.point);
  }
  return moves;
}

void PlayListedMove(Engine& e, Point p) {
  // An illegal point still uses up a turn, so the moves after it keep their colours.
  if (p.IsPass() || MoveLegality(e, p.x, p.y) != kLegal) {
    HumanPass(e);
  } else {
    PlayHumanMove(e, p.x, p.y);
  }
}

void ReplayGameList(Engine& e, const std::vector<Point>& game, int size, int moves, int level,
                    uint32_t seed) {
  e.settings.BoardSize = static_cast<uint8_t>(size);
  e.PlayingLevel = level;
  SetFixedSeed(e, seed);
  InitEngine(e);
  NewGame(e);
  Analyse(e);
  for (int i = 0; i < moves && i < static_cast<int>(game.size()); ++i) PlayListedMove(e, game[i]);
}

}  // namespace pebblix::testing
