#include "engine/strength.h"

namespace pebblix {

// Placeholder until the strength is written.
void AnalyseStrength(Engine& e) {
  e.groups.GroupStrength.fill(-1);
}

}  // namespace pebblix
