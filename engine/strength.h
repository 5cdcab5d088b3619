// Group strength: how much influence of a group's own colour lies on the empty
// points around it.
#pragma once

#include "engine/engine.h"

namespace pebblix {

// Fills GroupStrength from BoardGrid, GroupMap and InfluenceGrid: -1 for
// numbers no group carries, otherwise the sum over neighbouring empty points.
void AnalyseStrength(Engine& e);

}  // namespace pebblix
