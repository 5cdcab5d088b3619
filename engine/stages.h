// How the engine reports its work: the name of the stage that runs (with the
// number of trial moves on the board) and numbered internal errors.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"

namespace pebblix {

// Stage numbers as the thinking and the analysis announce them.
enum ThinkStage : uint8_t {
  kStageNone = 0,
  kStageMiddleShapes = 1,
  kStageEdgeShapes = 2,
  kStageCornerShapes = 3,
  kStageOpenings = 4,
  kStageJoseki = 5,
  kStageAtari = 6,
  kStageTwoLiberties = 7,
  kStageThreeLiberties = 8,
  kStageInfluence = 9,
  kStageVirtualGroups = 10,
  kStageDeadGroups = 11,
  kStageLocalMoves = 12,
  kStageDame = 13,
  kStageRandom = 14,
  kStageAdmBackup = 15,
  kStageAdmCaptures = 16,
  kStageAdmInfluence = 17,
  kStageAdmVirtualGroups = 18,
  kStageAdmStrength = 19,
  kStageAdmLifeDeath = 20,
  kStageAdmRestore = 21,
  kStageCounterOnly = 255,
};

inline constexpr int kThinkStageCount = 25;
// The stage names, indices 0 ... 24, in both languages.
extern const Text ThinkStageNames[kThinkStageCount];

// The name of a stage in the given language; empty for 0, 22 ... 24 and any
// number outside the table.
const char* ThinkStageName(uint8_t stage, Language lang);

// Tells the observer which stage runs (255: only the trial-move counter
// changed). Without an observer nothing happens.
void ShowThinkStage(const Engine& e, uint8_t stage);

// Reports a failed consistency check. The observer shows it; without one the
// number is kept in Engine::internalErrors and written to standard error. The
// caller carries on with its fallback. A report is no change of the engine's
// state, so read-only routines report through a const Engine.
void ReportInternalError(const Engine& e, uint8_t number);

// The two lines of the internal-error box and its caption.
std::string InternalErrorMessage(uint8_t number, Language lang);
const char* InternalErrorCaption(Language lang);

}  // namespace pebblix
