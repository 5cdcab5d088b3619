// Game records for the file tests: random legal games with captures, passes
// and handicap stones, the board a record replays to, and a short text of a
// record's moves.
#pragma once

#include <random>
#include <string>

#include "engine/board.h"
#include "engine/engine.h"
#include "engine/handicap.h"
#include "records/sgf.h"
#include "tests/support/diagram.h"
#include "tests/support/random_play.h"

namespace pebblix::testing {

// Plays the handicap stones of the record's size and handicap with the
// rules steps, white's empty turns between (their entries stay 0).
inline void PlayHandicapByRules(Engine& e) {
  const int h = e.settings.Handicap;
  if (h < 2) return;
  const std::vector<Point> points = HandicapPoints(e, h);
  for (int i = 0; i < h; ++i) {
    if (!e.board.BlackToMove) SwitchTurn(e);
    PlayRulesMove(e, points[i].x, points[i].y);
    if (i + 1 < h) AdvanceMoveNumber(e);
  }
  e.board.BlackToMove = false;
}

// A legal game of `moves` moves after the handicap stones (random points,
// mostly in contact, and a pass now and then); `e` ends on its position.
inline void PlayRandomGame(Engine& e, int size, int handicap, int moves, unsigned seed) {
  e.settings.BoardSize = static_cast<uint8_t>(size);
  e.settings.Handicap = static_cast<uint8_t>(handicap);
  e.settings.MoveX.fill(0);
  e.settings.MoveY.fill(0);
  ClearPosition(e);
  PlayHandicapByRules(e);
  std::mt19937 rng(seed);
  for (int i = 0; i < moves && !RecordFull(e); ++i) {
    const Point p = RandomMove(e, rng, 70, 3);
    if (p.IsPass()) {
      PlayRulesPass(e);
    } else {
      PlayRulesMove(e, p.x, p.y);
    }
  }
}

// The position the record replays to, as BoardText gives it.
inline std::string ReplayedBoard(const GameSettings& record) {
  auto scratch = std::make_unique<Engine>();
  Engine& e = *scratch;
  e.settings = record;
  ClearPosition(e);
  PlayHandicapByRules(e);
  for (int n = e.board.MoveNumber; n <= kMaxMoves && record.MoveX[n] != 0; ++n) {
    if (record.MoveX[n] == 255) {
      PlayRulesPass(e);
    } else {
      PlayRulesMove(e, record.MoveX[n], record.MoveY[n]);
    }
  }
  return BoardText(e);
}

// The record's entries up to the last move: SGF letters for a stone, "--"
// for a pass, "_" for an empty entry.
inline std::string RecordText(const GameSettings& r) {
  int last = 0;
  for (int n = 1; n <= kMaxMoves; ++n) {
    if (r.MoveX[n] != 0) last = n;
  }
  std::string text;
  for (int n = 1; n <= last; ++n) {
    if (n > 1) text += ' ';
    if (r.MoveX[n] == 0) {
      text += '_';
    } else if (r.MoveX[n] == 255) {
      text += "--";
    } else {
      text += SgfPoint(Point{r.MoveX[n], r.MoveY[n]});
    }
  }
  return text;
}

}  // namespace pebblix::testing
