/*
 * Sorts the points of a position into live, dead and seki stones, territory and dame, and adds up
 * the area of both colours. The first judgement works in passes that build on each other: weak
 * chains are compared for seki, then flooded with the empty points around them to find the dead
 * ones, and the surviving stones become the walls of a second flood that hands out territory. The
 * second judgement starts from that result, overrides it where a search's playouts are clear
 * enough, and counts the area again. Both run the territory count on the engine passed in, so its
 * counting state changes.
 */
#include "gtp/final_status.h"

#include <algorithm>
#include <vector>

#include "engine/counting.h"
#include "engine/overlay_labels.h"
#include "search/level.h"

namespace pebblix {

namespace {

// The cells reached from `start` (an Idx19 index) through neighbours that are
// not walls, each marked in `seen`, and whether black and white wall stones
// border them.
struct Region {
  std::vector<int> cells;
  // Both flags can be set, and both stay false when the flood meets no wall, as on an empty board.
  bool byBlack = false;
  bool byWhite = false;
};

// The start must be an unseen cell that is not a wall, since neither is tested here. The caller
// keeps `seen` between calls, so each cell falls into one region; walls are not marked and can
// border several. The wall test must accept stones only, because a wall that is not Black is
// recorded as white.
template <class Wall, class Stone>
Region FloodRegion(int n, int start, std::vector<bool>& seen, const Wall& wall,
                   const Stone& stone) {
  Region r;
  std::vector<int> stack(1, start);
  seen[start] = true;
  while (!stack.empty()) {
    const int cell = stack.back();
    stack.pop_back();
    r.cells.push_back(cell);
    // Undoes Idx19: the quotient gives x, the remainder y.
    const int cx = cell / kMaxBoardSize + 1, cy = cell % kMaxBoardSize + 1;
    for (int d = 1; d <= 4; ++d) {
      const int nx = cx + DirX[d], ny = cy + DirY[d];
      if (nx < 1 || ny < 1 || nx > n || ny > n) continue;
      if (wall(nx, ny)) {
        (stone(nx, ny) == Black ? r.byBlack : r.byWhite) = true;
      } else if (!seen[Idx19(nx, ny)]) {
        // Marking on push rather than on pop keeps a cell with several visited neighbours from
        // entering the stack twice.
        seen[Idx19(nx, ny)] = true;
        stack.push_back(Idx19(nx, ny));
      }
    }
  }
  return r;
}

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
    // Dame leaves the switch for the return below, so every path yields a name.
    case PointStatus::kDame:
      break;
  }
  return "dame";
}

FinalPicture JudgeFinalPicture(Engine& e) {
  // Has to come before the passes below, because `area` reads the territory grid in e.counting.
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
  // Seki: two weak chains of both colours with the same two or more
  // liberties, neither able to approach the other without self-atari.
  std::vector<std::vector<int>> liberties(kChainSlots);
  std::vector<uint8_t> chainColour(kChainSlots, Empty);
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (!IsStoneColour(stone(x, y)) || strong(x, y)) continue;
      const ChainId chain = b.ChainMap[Idx21(x, y)];
      chainColour[chain] = stone(x, y);
      for (int d = 1; d <= 4; ++d) {
        const int lx = x + DirX[d], ly = y + DirY[d];
        if (onBoard(lx, ly) && stone(lx, ly) == Empty) liberties[chain].push_back(Idx19(lx, ly));
      }
    }
  }
  // A liberty was added once for each stone touching it. Sorted and without repeats, the lists can
  // be compared as sets, and their sizes are true liberty counts.
  for (auto& l : liberties) {
    std::sort(l.begin(), l.end());
    l.erase(std::unique(l.begin(), l.end()), l.end());
  }
  std::vector<bool> seki(kChainSlots, false);
  // Each pair is tested once and marks both chains. Slots without a weak chain have an empty list
  // and drop out at the size test.
  for (size_t c = 1; c < kChainSlots; ++c) {
    if (liberties[c].size() < 2) continue;
    for (size_t d = c + 1; d < kChainSlots; ++d) {
      if (chainColour[d] == Opponent(chainColour[c]) && liberties[d] == liberties[c]) {
        seki[c] = seki[d] = true;
      }
    }
  }
  // Stays -1 for slots that no stone on the board uses.
  std::vector<int8_t> chainState(kChainSlots, -1);  // 0 alive, 1 dead
  {
    std::vector<bool> seen(kValueCells, false);
    for (int y = 1; y <= n; ++y) {
      for (int x = 1; x <= n; ++x) {
        if (!IsStoneColour(stone(x, y)) || strong(x, y) || seen[Idx19(x, y)]) continue;
        const Region r = FloodRegion(n, Idx19(x, y), seen, strong, stone);
        for (const int cell : r.cells) {
          const int cx = cell / kMaxBoardSize + 1, cy = cell % kMaxBoardSize + 1;
          const uint8_t c = stone(cx, cy);
          if (!IsStoneColour(c)) continue;
          // Needs strong stones of exactly one colour on the border. A weak black chain bordered
          // by white alone is enclosed; if strong black stones border the region too, it is dead
          // only when the reading loses it.
          const bool enclosed = c == Black ? r.byWhite && !r.byBlack : r.byBlack && !r.byWhite;
          const ChainId chain = b.ChainMap[Idx21(cx, cy)];
          // Seki outranks both grounds for death, so the seki pass must be finished by now.
          chainState[chain] = !seki[chain] && (enclosed || lost(cx, cy)) ? 1 : 0;
        }
      }
    }
  }
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (strong(x, y)) chainState[b.ChainMap[Idx21(x, y)]] = 0;
    }
  }
  // Seki chains have state 0 as well, so they count as alive here and act as walls in the
  // territory flood.
  auto alive = [&](int x, int y) {
    return IsStoneColour(stone(x, y)) && chainState[b.ChainMap[Idx21(x, y)]] == 0;
  };
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (!IsStoneColour(stone(x, y))) continue;
      status[Idx19(x, y)] = alive(x, y) ? PointStatus::kAlive : PointStatus::kDead;
    }
  }
  // Replaces the kAlive that seki chains received in the pass above.
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (IsStoneColour(stone(x, y)) && seki[b.ChainMap[Idx21(x, y)]]) {
        status[Idx19(x, y)] = PointStatus::kSeki;
      }
    }
  }
  // The regions of empty points and dead stones.
  std::vector<bool> inRegion(kValueCells, false);
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (alive(x, y) || inRegion[Idx19(x, y)]) continue;
      const Region r = FloodRegion(n, Idx19(x, y), inRegion, alive, stone);
      const bool touchesBlack = r.byBlack, touchesWhite = r.byWhite;
      for (const int cell : r.cells) {
        const int cx = cell / kMaxBoardSize + 1, cy = cell % kMaxBoardSize + 1;
        int owner = 0;  // +1 black, -1 white
        if (touchesBlack != touchesWhite) {
          owner = touchesBlack ? 1 : -1;
        } else if (touchesBlack) {
          // With both colours on the border the count proposes an owner point by point, and the
          // neighbours can veto it. If the count gives a point to black (above 0) but a live white
          // stone touches it, the owner becomes 0. A region with no living border at all keeps
          // owner 0.
          owner = area(cx, cy);
          for (int d = 1; d <= 4 && owner != 0; ++d) {
            const int nx = cx + DirX[d], ny = cy + DirY[d];
            if (!onBoard(nx, ny) || !IsStoneColour(stone(nx, ny)) || !alive(nx, ny)) continue;
            const bool enemy = (stone(nx, ny) == Black) != (owner > 0);
            if (enemy || status[Idx19(nx, ny)] == PointStatus::kSeki) owner = 0;
          }
        }
        // Covers empty points and dead stones alike; a dead stone in a point without an owner
        // counts for nobody. Living stones are never in a region and are added by the last loop,
        // so no point counts twice.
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

FinalPicture OwnershipPicture(Engine& e, const search::Ownership& o) {
  const FinalPicture knowledge = JudgeFinalPicture(e);
  const int n = e.settings.BoardSize;
  const Board& b = e.board;
  FinalPicture picture = knowledge;
  // The search numbers points row by row on the actual board size, unlike Idx19: on a 9x9 board
  // (3, 2) is 1 * 9 + 2 = 11.
  auto share = [&](int x, int y, uint8_t colour) {
    const size_t i = static_cast<size_t>((y - 1) * n + (x - 1));
    return colour == Black ? o.black[i] : o.white[i];
  };
  // Chains: the mean share of the playouts in which their colour and the
  // other colour own their points.
  const search::ChainShares chains = search::ChainSharesOf(search::PositionOf(e, 0.0f), o);
  const float confident = search::kJudging.deadShare;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const uint8_t c = b.BoardGrid[Idx21(x, y)];
      if (!IsStoneColour(c)) continue;
      const int i = Idx19(x, y);
      const size_t cell = static_cast<size_t>((y - 1) * n + (x - 1));
      // A clear share for the other colour kills even a chain judged to be in seki. A clear share
      // for its own colour only lifts kDead, so a seki stays a seki.
      if (chains.other[cell] > confident) {
        picture.status[i] = PointStatus::kDead;
      } else if (chains.own[cell] > confident && knowledge.status[i] == PointStatus::kDead) {
        picture.status[i] = PointStatus::kAlive;
      }
    }
  }
  // The knowledge's totals no longer fit once statuses change, so the area is counted afresh. This
  // loop needs the chain statuses complete, as it looks at neighbours for seki.
  picture.blackArea = picture.whiteArea = 0;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const uint8_t c = b.BoardGrid[Idx21(x, y)];
      const int i = Idx19(x, y);
      PointStatus& s = picture.status[i];
      if (c == Empty) {
        bool besideSeki = false;
        for (int d = 1; d <= 4; ++d) {
          const int nx = x + DirX[d], ny = y + DirY[d];
          if (nx >= 1 && ny >= 1 && nx <= n && ny <= n &&
              picture.status[Idx19(nx, ny)] == PointStatus::kSeki) {
            besideSeki = true;
          }
        }
        // Seki is tested before the shares, so even a point one colour nearly always owns becomes
        // dame here. When neither share is high enough, the status from the knowledge remains.
        if (besideSeki) {
          s = PointStatus::kDame;
        } else if (share(x, y, Black) > confident) {
          s = PointStatus::kBlackTerritory;
        } else if (share(x, y, White) > confident) {
          s = PointStatus::kWhiteTerritory;
        }
      }
      // The last case is a living or seki stone, which counts for its own colour. A dead stone
      // counts for the opponent whatever surrounds it, whereas the first judgement goes by the
      // owner of its region.
      const uint8_t owner = s == PointStatus::kBlackTerritory   ? Black
                            : s == PointStatus::kWhiteTerritory ? White
                            : s == PointStatus::kDead           ? Opponent(c)
                            : s == PointStatus::kDame           ? Empty
                                                                : c;
      if (owner == Black) ++picture.blackArea;
      if (owner == White) ++picture.whiteArea;
    }
  }
  return picture;
}

}  // namespace pebblix
