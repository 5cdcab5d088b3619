#include "engine/joseki.h"

namespace pebblix {

// The corner sequences arrive with the pattern data; until then the tracker
// records nothing and no joseki area is marked.
void ResetJosekiTracker(Engine& e) {
  e.joseki.JosekiAreaMask.fill(0);
}
void RecordJosekiMove(Engine&, int, int) {}
void SpoilCornerSequences(Engine&) {}
void JosekiMoves(Engine& e) { e.joseki.JosekiAreaMask.fill(0); }

}  // namespace pebblix
