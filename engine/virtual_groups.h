// Virtual groups: chains that cannot be cut apart are joined into one group,
// numbered by the smallest chain number it contains.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

// Builds GroupMap and GroupColour from the chains and the six connection
// shapes, reading the doubtful cuts with trial moves (all undone).
void AnalyseVirtualGroups(Engine& e);

// GroupMap := ChainMap, GroupColour := ChainColour.
void InitGroups(Engine& e);

// Relabels every point of group max(a, b) to min(a, b).
void MergeGroups(Engine& e, ChainId a, ChainId b);

// The number of stones carrying group number g.
int CountGroupStones(const Engine& e, ChainId g);

// The connection tests of AnalyseVirtualGroups, in its order, for tests.
void ConnectDiagonals(Engine& e);
void ConnectParallelPairs(Engine& e);
void ConnectSupportedJumps(Engine& e);
void ConnectKnightMoves(Engine& e);
void ConnectOnePointJumps(Engine& e);
void ConnectThirdLineExtensions(Engine& e);

}  // namespace pebblix
