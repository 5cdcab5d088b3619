#include "gtp/final_status.h"

#include <vector>

#include "engine/counting.h"
#include "engine/overlay_labels.h"

namespace pebblix {

namespace {

bool IsStoneColour(uint8_t c) {
  return c == Black || c == White;
}

}  // namespace

const char* StatusName(PointStatus s) {
  switch (s) {
    case PointStatus::kAlive:
      return "alive";
    case PointStatus::kDead:
      return "dead";
    case PointStatus::kSeki:
      return "seki";
    case PointStatus::kBlackTerritory:
      return "black_territory";
    case PointStatus::kWhiteTerritory:
      return "white_territory";
    case PointStatus::kDame:
      break;
  }
  return "dame";
}

FinalPicture JudgeFinalPicture(Engine& e) {
  CountTerritory(e);
  const int n = e.settings.BoardSize;
  const Board& b = e.board;
  FinalPicture picture;
  auto& status = picture.status;
  auto stone = [&](int x, int y) { return b.BoardGrid[Idx21(x, y)]; };
  auto area = [&](int x, int y) { return e.counting.TerritoryGrid[Idx19(x, y)]; };
  auto onBoard = [&](int x, int y) { return x >= 1 && y >= 1 && x <= n && y <= n; };

  // Strong groups have two eye areas or one of nine points or more, and the
  // reading does not lose them.
  auto lost = [&](int x, int y) { return e.influence.LiveStoneGrid[Idx21(x, y)] != stone(x, y); };
  auto strong = [&](int x, int y) {
    return IsStoneColour(stone(x, y)) && !lost(x, y) && GroupVerdictLabel(e, x, y) == "++";
  };
  // The other stones lie in regions of empty points and weak stones; in a
  // region that strong stones of one colour alone border, the weak stones
  // of the other colour are dead.
  std::vector<int8_t> chainState(kChainSlots, -1);  // 0 alive, 1 dead
  {
    std::vector<bool> seen(kValueCells, false);
    std::vector<int> stack, members;
    for (int y = 1; y <= n; ++y) {
      for (int x = 1; x <= n; ++x) {
        if (!IsStoneColour(stone(x, y)) || strong(x, y) || seen[Idx19(x, y)]) continue;
        bool byBlack = false, byWhite = false;
        members.clear();
        stack.assign(1, Idx19(x, y));
        seen[Idx19(x, y)] = true;
        while (!stack.empty()) {
          const int cell = stack.back();
          stack.pop_back();
          members.push_back(cell);
          const int cx = cell / kMaxBoardSize + 1, cy = cell % kMaxBoardSize + 1;
          for (int d = 1; d <= 4; ++d) {
            const int nx = cx + DirX[d], ny = cy + DirY[d];
            if (!onBoard(nx, ny)) continue;
            if (strong(nx, ny)) {
              (stone(nx, ny) == Black ? byBlack : byWhite) = true;
            } else if (!seen[Idx19(nx, ny)]) {
              seen[Idx19(nx, ny)] = true;
              stack.push_back(Idx19(nx, ny));
            }
          }
        }
        for (const int cell : members) {
          const int cx = cell / kMaxBoardSize + 1, cy = cell % kMaxBoardSize + 1;
          const uint8_t c = stone(cx, cy);
          if (!IsStoneColour(c)) continue;
          const bool enclosed = c == Black ? byWhite && !byBlack : byBlack && !byWhite;
          chainState[b.ChainMap[Idx21(cx, cy)]] = enclosed || lost(cx, cy) ? 1 : 0;
        }
      }
    }
  }
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (strong(x, y)) chainState[b.ChainMap[Idx21(x, y)]] = 0;
    }
  }
  auto alive = [&](int x, int y) {
    return IsStoneColour(stone(x, y)) && chainState[b.ChainMap[Idx21(x, y)]] == 0;
  };
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (!IsStoneColour(stone(x, y))) continue;
      status[Idx19(x, y)] = alive(x, y) ? PointStatus::kAlive : PointStatus::kDead;
    }
  }
  // Seki: a living chain without an eye area whose every liberty touches a
  // living enemy stone.
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (!alive(x, y) || e.areas.GroupFirstArea[GroupAt(e, x, y)] != 0) continue;
      const uint8_t c = stone(x, y);
      const ChainId chain = b.ChainMap[Idx21(x, y)];
      bool shared = true;
      for (int yy = 1; yy <= n && shared; ++yy) {
        for (int xx = 1; xx <= n && shared; ++xx) {
          if (b.ChainMap[Idx21(xx, yy)] != chain || stone(xx, yy) != c) continue;
          for (int d = 1; d <= 4; ++d) {
            const int lx = xx + DirX[d], ly = yy + DirY[d];
            if (!onBoard(lx, ly) || stone(lx, ly) != Empty) continue;
            bool touchesEnemy = false;
            for (int k = 1; k <= 4; ++k) {
              const int ex = lx + DirX[k], ey = ly + DirY[k];
              if (onBoard(ex, ey) && stone(ex, ey) == Opponent(c) && alive(ex, ey)) {
                touchesEnemy = true;
              }
            }
            if (!touchesEnemy) shared = false;
          }
        }
      }
      if (shared) status[Idx19(x, y)] = PointStatus::kSeki;
    }
  }
  // The regions of empty points and dead stones.
  std::vector<int> region(kValueCells, -1);
  std::vector<int> stack;
  std::vector<int> members;
  int regions = 0;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (alive(x, y) || region[Idx19(x, y)] >= 0) continue;
      bool touchesBlack = false, touchesWhite = false;
      members.clear();
      stack.assign(1, Idx19(x, y));
      region[Idx19(x, y)] = regions;
      while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        members.push_back(cell);
        const int cx = cell / kMaxBoardSize + 1, cy = cell % kMaxBoardSize + 1;
        for (int d = 1; d <= 4; ++d) {
          const int nx = cx + DirX[d], ny = cy + DirY[d];
          if (!onBoard(nx, ny)) continue;
          if (alive(nx, ny)) {
            (stone(nx, ny) == Black ? touchesBlack : touchesWhite) = true;
          } else if (region[Idx19(nx, ny)] < 0) {
            region[Idx19(nx, ny)] = regions;
            stack.push_back(Idx19(nx, ny));
          }
        }
      }
      ++regions;
      for (const int cell : members) {
        const int cx = cell / kMaxBoardSize + 1, cy = cell % kMaxBoardSize + 1;
        int owner = 0;  // +1 black, -1 white
        if (touchesBlack != touchesWhite) {
          owner = touchesBlack ? 1 : -1;
        } else if (touchesBlack) {
          owner = area(cx, cy);
          for (int d = 1; d <= 4 && owner != 0; ++d) {
            const int nx = cx + DirX[d], ny = cy + DirY[d];
            if (!onBoard(nx, ny) || !IsStoneColour(stone(nx, ny)) || !alive(nx, ny)) continue;
            const bool enemy = (stone(nx, ny) == Black) != (owner > 0);
            if (enemy || status[Idx19(nx, ny)] == PointStatus::kSeki) owner = 0;
          }
        }
        if (owner > 0) ++picture.blackArea;
        if (owner < 0) ++picture.whiteArea;
        if (stone(cx, cy) == Empty) {
          status[cell] = owner > 0   ? PointStatus::kBlackTerritory
                         : owner < 0 ? PointStatus::kWhiteTerritory
                                     : PointStatus::kDame;
        }
      }
    }
  }
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (alive(x, y)) ++(stone(x, y) == Black ? picture.blackArea : picture.whiteArea);
    }
  }
  return picture;
}

}  // namespace pebblix
