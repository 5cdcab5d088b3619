#include "engine/virtual_groups.h"

namespace pebblix {

// Placeholder until the virtual groups are written.
void AnalyseVirtualGroups(Engine& e) {
  InitGroups(e);
}
void InitGroups(Engine& e) {
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) e.groups.GroupMap[Idx19(x, y)] = e.board.ChainMap[Idx21(x, y)];
  }
  e.groups.GroupColour = e.board.ChainColour;
}
int CountGroupStones(const Engine& e, ChainId g) {
  int count = 0;
  for (ChainId v : e.groups.GroupMap) count += v == g;
  return count;
}

}  // namespace pebblix
