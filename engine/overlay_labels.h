// The short per-stone labels of the capture and group verdicts, shared by the
// board overlays and the GTP engine's analysis commands.
#pragma once

#include <string>

#include "engine/engine.h"

namespace pebblix {

// For the stone on (x, y): the name of the first attacking move when its chain
// can be captured, "?" when undecided, "+" otherwise; "" on an empty point.
std::string CaptureVerdictLabel(const Engine& e, int x, int y);

// For the stone on (x, y): "--" for a group without own area, "++" for two
// areas or one of 9 or more points, otherwise the area size; "" on an empty point.
std::string GroupVerdictLabel(const Engine& e, int x, int y);

}  // namespace pebblix
