#include "engine/life_death.h"

#include "engine/trial_guard.h"

namespace pebblix {

namespace {

// Whether (x, y) is space of an area of the influence's colour: influence
// on it, and either empty or a stone of the other colour.
bool IsAreaPoint(const Engine& e, int x, int y) {
  const int v = InfluenceAt(e, x, y);
  const uint8_t stone = e.board.BoardGrid[Idx21(x, y)];
  if (v > 0) return stone == Empty || stone == White;
  if (v < 0) return stone == Empty || stone == Black;
  return false;
}

// Whether the neighbour (x, y) is area space of the same colour as influence v.
bool SameKind(const Engine& e, int x, int y, int v) {
  const int w = InfluenceAt(e, x, y);
  return IsAreaPoint(e, x, y) && ((v > 0 && w > 0) || (v < 0 && w < 0));
}

// The smallest free area number, or 0 when every number is taken (a board
// point more than the board holds would need).
uint16_t FreeAreaNumber(const Engine& e) {
  for (int r = 1; r <= kMaxAreas; ++r) {
    if (e.areas.AreaSize[r] == 0) return static_cast<uint16_t>(r);
  }
  return 0;
}

enum StrengthWord { kVeryWeak, kStrong, kGood, kAverage, kWeak };

constexpr Text kStrengthWords[] = {
    {"Very weak.", "Zeer zwak."}, {"Strong.", "Sterk."}, {"Good", "Goed"},
    {"Average", "Redelijk"},      {"Weak", "Zwak"},
};

}  // namespace

void AnalyseLifeDeath(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAsOnEntry);
  BuildAreas(e);
  LinkGroupsToAreas(e);
}

void BuildAreas(Engine& e) {
  const int n = e.settings.BoardSize;
  auto& map = e.areas.AreaMap;
  auto& size = e.areas.AreaSize;
  map.fill(0);
  size.fill(0);
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (!IsAreaPoint(e, x, y)) continue;
      const int v = InfluenceAt(e, x, y);
      const bool joinLeft = x > 1 && SameKind(e, x - 1, y, v);
      const bool joinUp = y > 1 && SameKind(e, x, y - 1, v);
      const uint16_t left = joinLeft ? map[Idx21(x - 1, y)] : 0;
      const uint16_t up = joinUp ? map[Idx21(x, y - 1)] : 0;
      if (!joinLeft && !joinUp) {
        const uint16_t r = FreeAreaNumber(e);
        if (r == 0) continue;
        map[Idx21(x, y)] = r;
        size[r] = 1;
      } else if (!joinLeft || !joinUp || left == up) {
        const uint16_t a = joinLeft ? left : up;
        map[Idx21(x, y)] = a;
        ++size[a];
      } else {
        // The point links two areas of the same colour: the larger number
        // is relabelled to the smaller one and becomes free again.
        const uint16_t lo = left < up ? left : up;
        const uint16_t hi = left < up ? up : left;
        size[lo] += 1 + size[hi];
        map[Idx21(x, y)] = lo;
        for (int i = 1; i <= n; ++i) {
          for (int j = 1; j <= n; ++j) {
            if (map[Idx21(i, j)] == hi) map[Idx21(i, j)] = lo;
          }
        }
        size[hi] = 0;
      }
    }
  }
}

void LinkGroupsToAreas(Engine& e) {
  const int n = e.settings.BoardSize;
  auto& first = e.areas.GroupFirstArea;
  auto& second = e.areas.GroupSecondArea;
  first.fill(0);
  second.fill(0);
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const uint8_t c = e.board.BoardGrid[Idx21(x, y)];
      if (c != Black && c != White) continue;
      const ChainId g = GroupAt(e, x, y);
      if (g == 0) continue;
      for (int d = 1; d <= 4; ++d) {
        const int nx = x + DirX[d];
        const int ny = y + DirY[d];
        if (e.board.BoardGrid[Idx21(nx, ny)] == Border) continue;
        const uint16_t a = e.areas.AreaMap[Idx21(nx, ny)];
        const int v = InfluenceAt(e, nx, ny);
        if (a == 0 || (c == Black && v <= 0) || (c == White && v >= 0)) continue;
        if (first[g] == 0) {
          first[g] = a;
        } else if (a != first[g]) {
          if (second[g] == 0) {
            second[g] = a;
          } else if (second[g] != kThirdArea && second[g] != a) {
            second[g] = kThirdArea;
          }
        }
      }
    }
  }
}

std::string GroupStrengthWords(const Engine& e, ChainId g, Language lang) {
  const uint16_t area = g <= kMaxChains ? e.areas.GroupFirstArea[g] : 0;
  if (area == 0) return Pick(kStrengthWords[kVeryWeak], lang);
  if (e.areas.GroupSecondArea[g] != 0) return Pick(kStrengthWords[kStrong], lang);
  const int size = e.areas.AreaSize[area];
  std::string text;
  if (size >= 10) {
    text = Pick(kStrengthWords[kGood], lang);
    text += " (>9).";
  } else {
    text = Pick(kStrengthWords[size >= 6 ? kAverage : kWeak], lang);
    text += " (" + std::to_string(size) + ").";
  }
  return text;
}

}  // namespace pebblix
