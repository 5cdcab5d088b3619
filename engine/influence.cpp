#include "engine/influence.h"

namespace pebblix {

// Placeholder until the influence is written.
void AnalyseInfluence(Engine& e) {
  ClearInfluence(e);
}
void ClearInfluence(Engine& e) {
  e.influence.InfluenceGrid.fill(0);
}

}  // namespace pebblix
