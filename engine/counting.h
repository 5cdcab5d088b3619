// Counting by area from the influence picture.
#pragma once

#include "engine/engine.h"

namespace pebblix {

struct CountResult {
  int blackStones = 0;  // black stones on black area
  int blackPoints = 0;  // other points of black area
  int whiteStones = 0;
  int whitePoints = 0;
  int score = 0;  // black minus white; no komi, prisoners do not count
};

// Builds TerritoryGrid from InfluenceGrid, spreads neutrality through empty
// regions and counts.
CountResult CountTerritory(Engine& e);

}  // namespace pebblix
