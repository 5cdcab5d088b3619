// Influence: one number per point, -9 ... +9, for how strongly black (positive)
// or white (negative) controls it, computed from the stones of chains that are
// not lost.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// Rebuilds LiveStoneGrid and InfluenceGrid for the position on the board. Takes
// its own snapshot (which must hold the real position) and restores it.
void AnalyseInfluence(Engine& e);

// Sets InfluenceGrid to 0 on the board and its border.
void ClearInfluence(Engine& e);

// The steps of AnalyseInfluence, in its order, for tests.
void BuildLiveStoneGrid(Engine& e);
void RemoveChainFromLiveStones(Engine& e, ChainId chain);
void SeedStoneInfluence(Engine& e);
void SpreadFirstRing(Engine& e);
void SpreadSecondRing(Engine& e);
void RemoveInfluenceConflicts(Engine& e);
void AdjustSecondLine(Engine& e);
void AdjustCornerPoints(Engine& e, int k);
void AdjustFirstLine(Engine& e);
void FillSurroundedPoints(Engine& e);
void RaiseWeakPoints(Engine& e);

// One side (1 ... 4) of AdjustSecondLine; another number is internal error 15.
void AdjustSecondLineSide(Engine& e, int side);
// One point (corner 1 ... 4) of AdjustCornerPoints(k); a bad k is internal
// error 17, a bad corner number internal error 16.
void AdjustCornerPoint(Engine& e, int k, int corner);
// One side (1 ... 4) of AdjustFirstLine; another number is internal error 18.
void AdjustFirstLineSide(Engine& e, int side);

}  // namespace pebblix
