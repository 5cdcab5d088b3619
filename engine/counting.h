// Counting by area from the influence picture, with the groups the player
// marked dead at the count.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/engine.h"

namespace pebblix {

struct CountResult {
  int blackStones = 0;  // black stones on black area
  int blackPoints = 0;  // other points of black area
  int whiteStones = 0;
  int whitePoints = 0;
  int score = 0;  // black minus white; no komi, prisoners do not count
};

// 19 x 19 (Idx19): 1 where a stone was marked dead at the count.
using DeadStoneGrid = std::array<uint8_t, kValueCells>;

// Builds TerritoryGrid from InfluenceGrid, spreads neutrality through empty
// regions and counts.
CountResult CountTerritory(Engine& e);

// The same count with the marked stones lifted: a region of empty points and
// dead stones whose live neighbours are all of one colour is that colour's
// area; elsewhere a dead stone's point goes to the other colour and the
// empty points keep the influence count.
CountResult CountTerritory(Engine& e, const DeadStoneGrid& dead);

// The stones that a click at (x, y) marks dead or alive again: the stones of
// the clicked stone's group (its chain where no group is known); none on an
// empty point.
std::vector<Point> DeadGroupAt(const Engine& e, int x, int y);

}  // namespace pebblix
