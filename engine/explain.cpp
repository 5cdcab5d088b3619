#include "engine/explain.h"

namespace pebblix {

// Placeholder until the texts are written: each reason's kind and detail.
std::vector<std::string> ExplainPoint(const Engine& e, uint8_t x, uint8_t y, Language) {
  std::vector<std::string> lines;
  for (int i = 1; i <= e.values.MoveReasonCount; ++i) {
    const MoveReason& r = e.values.MoveReasonList[i];
    if (r.X == x && r.Y == y)
      lines.push_back(std::string(1, r.Kind) + " " + std::to_string(r.Detail));
  }
  return lines;
}

}  // namespace pebblix
