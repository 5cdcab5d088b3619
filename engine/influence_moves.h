// Influence moves: borders of areas, quiet third- and fourth-line points,
// invasion points and the last neutral points.
#pragma once

#include "engine/engine.h"

namespace pebblix {

// Runs the influence move generators in their order (reasons "I").
void InfluenceMoves(Engine& e);

}  // namespace pebblix
