#include "engine/life_death.h"

namespace pebblix {

// Placeholder until life and death is written.
void AnalyseLifeDeath(Engine& e) {
  e.areas = Areas{};
}
std::string GroupStrengthWords(const Engine&, ChainId, Language) {
  return "";
}

}  // namespace pebblix
