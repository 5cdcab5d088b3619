// The engine's entry points: everything the game flow, the board window and
// the GTP engine do to a game goes through these.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// Whether a move or pass was played, or refused because it would be move 801.
enum class MoveStatus { kPlayed, kRecordFull };

// Before the first game: PatternErrorCode, replay flag and game count cleared.
void InitEngine(Engine& e);

// Starts a game on an empty board of BoardSize: clock seeding, counters,
// record (kept in replay), analysis grids, reading budget.
void NewGame(Engine& e);

// ReadingBudget from PlayingLevel: 20, 50, 100, 200, 300; 50 for any other level.
void SetReadingBudget(Engine& e);

// Plays the side to move's stone on (x, y), which the caller has tested with
// MoveLegality; passes the turn, runs the analysis and resets the move values.
MoveStatus PlayHumanMove(Engine& e, uint8_t x, uint8_t y);

// Thinks and plays the computer's move: move (255, 255) means the computer
// passes and nothing is played (the caller then runs ComputerPass). The move
// values and reasons of the thinking are kept for the explanations.
struct ComputerMove {
  MoveStatus status = MoveStatus::kPlayed;
  Point move{};
};
ComputerMove PlayComputerMove(Engine& e);

// Thinks as PlayComputerMove does but plays `p` instead of the thinking's own
// choice (a legal point, or kPass: nothing is played and the caller runs
// ComputerPass): the move values and reasons of the thinking explain it.
ComputerMove PlayComputerMoveAt(Engine& e, Point p);

// A pass of a human player / of the computer after PlayComputerMove passed.
MoveStatus HumanPass(Engine& e);
MoveStatus ComputerPass(Engine& e);

// Takes back the last move: `taken` is its point, `last` the new last point,
// `done` false when nothing could be taken back. The analysis is not run.
struct TakeBack {
  Point taken{};
  Point last{};
  bool done = false;
};
TakeBack TakeBackMove(Engine& e);

// The analysis after every change of the real position: captures, influence,
// virtual groups, strength, life and death, each stage announced. The
// position, turn and KoPoint are as before.
void Analyse(Engine& e);

}  // namespace pebblix
