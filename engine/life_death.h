// Life and death by eye space: the board is cut into areas of one colour's
// influence, and every group records which own areas it touches.
#pragma once

#include <string>

#include "engine/engine.h"

namespace pebblix {

// BuildAreas, then LinkGroupsToAreas.
void AnalyseLifeDeath(Engine& e);

// Labels the 4-connected areas of each colour's influence (AreaMap, AreaSize).
void BuildAreas(Engine& e);

// Fills GroupFirstArea and GroupSecondArea (kThirdArea for a third area).
void LinkGroupsToAreas(Engine& e);

// The words for the strength of group g, as the move information window
// shows them: "Very weak.", "Strong.", "Good (>9).", "Average (7).", "Weak (3).".
std::string GroupStrengthWords(const Engine& e, ChainId g, Language lang);

}  // namespace pebblix
