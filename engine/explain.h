// The words behind a point's value: every recorded reason explained.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace pebblix {

// The explanation lines for the point (x, y) from MoveReasonList, in the given
// language (at most 30 lines), naming points as `naming` does. Changes nothing.
std::vector<std::string> ExplainPoint(const Engine& e, uint8_t x, uint8_t y, Language lang,
                                      PointNaming naming = PointNaming::kProgram);

}  // namespace pebblix
