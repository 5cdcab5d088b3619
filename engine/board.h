// The rules of Go on the engine's position: placing stones, chains and their
// liberties, captures with their bookkeeping, the game record's small steps
// and the legality test.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// Results of MoveLegality.
inline constexpr uint8_t kLegal = 0;
inline constexpr uint8_t kOccupied = 1;
inline constexpr uint8_t kSuicide = 2;
inline constexpr uint8_t kKoRetake = 3;

// Empties the board inside a border drawn for the current BoardSize and clears
// chains, ko, counters, the capture log and ChangedPointGrid; black to move,
// move number 1. The game record and the trial stack are left alone.
void ClearPosition(Engine& e);

// Writes the colour of the side to move on (x, y); does not look at what was there.
void PlaceStone(Engine& e, uint8_t x, uint8_t y);

// Gives the stone just placed on (x, y) a chain: the lowest free number, merged
// into each friendly neighbour chain in the order left, above, right, below.
// Liberties are brought up to date.
void AddStoneToChains(Engine& e, uint8_t x, uint8_t y);

// Recounts ChainLiberties of every chain from the board.
void CountLiberties(Engine& e);

// After a real move: removes the opponent's chains without liberties, marks
// them in ChangedPointGrid, logs them, counts the prisoners and sets KoPoint to
// ChosenMove when exactly one stone was taken (clears it otherwise).
void RemoveCapturedChains(Engine& e);

// Renumbers every chain from BoardGrid in scan order (columns outer, rows
// inner). Liberties are not counted; call CountLiberties next.
void RebuildChains(Engine& e);

// Writes (x, y) into the game record at MoveNumber (nothing past move 800).
void RecordMove(Engine& e, uint8_t x, uint8_t y);

void SwitchTurn(Engine& e);
void AdvanceMoveNumber(Engine& e);

// True when more than four moves were numbered and the last two were passes.
bool TwoPassesMade(const Engine& e);

// True when the game record is full: the next stone or pass would be move 801.
bool RecordFull(const Engine& e);

// The number of stones the real move numbered moveNumber captured, from the
// capture log (entries emptied by a take back do not count).
int CapturedByMove(const Engine& e, int32_t moveNumber);

// Whether the side to move may play on (x, y): kLegal, kOccupied, kSuicide or
// kKoRetake. Changes nothing.
uint8_t MoveLegality(const Engine& e, uint8_t x, uint8_t y);

}  // namespace pebblix
