#include "engine/shapes.h"

namespace pebblix {

// Placeholder until the shape matching is written.
void ShapeMoves(Engine&) {}

}  // namespace pebblix
