/*
 * Answers questions about chains, their liberties and their neighbours from the board as it
 * stands, without playing a stone. The functions combine BoardGrid for the colours, ChainMap for
 * the chain of a point and ChainLiberties for the counts, so these three must agree when a query
 * is made. Neighbours are read without a bounds check, which relies on the cells around the board
 * being neither Empty nor a stone.
 */
#include "engine/queries.h"

#include "engine/chain_walk.h"
#include "engine/stages.h"

namespace pebblix {

// Meant for a chain with a single liberty. The scan does not stop at a hit, so with several
// liberties the last one met is returned; with none, error 14 is reported and the point stays (0,
// 0).
Point FindChainLiberty(const Engine& e, ChainId c) {
  const Board& b = e.board;
  const int n = e.settings.BoardSize;
  Point found{};
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (b.ChainMap[Idx21(x, y)] != c || !IsStone(b.BoardGrid[Idx21(x, y)])) continue;
      for (int d = 1; d <= 4; ++d) {
        const int nx = x + DirX[d];
        const int ny = y + DirY[d];
        if (b.BoardGrid[Idx21(nx, ny)] == Empty) {
          found = Point{static_cast<uint8_t>(nx), static_cast<uint8_t>(ny)};
        }
      }
    }
  }
  if (found.x == 0) ReportInternalError(e, 14);
  return found;
}

// Scans row by row, so the stone returned is the one with the lowest y and, within that row, the
// lowest x.
Point FindChainStone(const Engine& e, ChainId c) {
  const int n = e.settings.BoardSize;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (e.board.ChainMap[Idx21(x, y)] == c) {
        return Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
      }
    }
  }
  ReportInternalError(e, 13);
  return kNoPoint;
}

TwoPoints FindTwoLiberties(const Engine& e, ChainId c) {
  const Board& b = e.board;
  const int n = e.settings.BoardSize;
  TwoPoints result{};
  int count = 0;
  for (int x = 1; x <= n && count < 2; ++x) {
    for (int y = 1; y <= n && count < 2; ++y) {
      if (b.ChainMap[Idx21(x, y)] != c || !IsStone(b.BoardGrid[Idx21(x, y)])) continue;
      for (int d = 1; d <= 4 && count < 2; ++d) {
        const Point p{static_cast<uint8_t>(x + DirX[d]), static_cast<uint8_t>(y + DirY[d])};
        if (b.BoardGrid[Idx21(p.x, p.y)] != Empty) continue;
        // Two stones of the chain can share a liberty. Comparing with the first is enough, because
        // the search stops once a second is stored; a chain with one liberty leaves second at its
        // default.
        if (count == 1 && result.first == p) continue;
        (count == 0 ? result.first : result.second) = p;
        ++count;
      }
    }
  }
  return result;
}

// The point must hold a stone, as its colour decides which neighbours count as enemies. When
// several enemy chains qualify, the last one met is returned.
ChainFound FindAdjacentChainWithTwoLiberties(const Engine& e, uint8_t x, uint8_t y) {
  const Board& b = e.board;
  const int n = e.settings.BoardSize;
  const ChainId c = b.ChainMap[Idx21(x, y)];
  const uint8_t other = Opponent(b.BoardGrid[Idx21(x, y)]);
  ChainFound result{};
  for (int px = 1; px <= n; ++px) {
    for (int py = 1; py <= n; ++py) {
      if (b.ChainMap[Idx21(px, py)] != c) continue;
      for (int d = 1; d <= 4; ++d) {
        const int i = Idx21(px + DirX[d], py + DirY[d]);
        if (b.BoardGrid[i] == other && b.ChainLiberties[b.ChainMap[i]] == 2) {
          result = ChainFound{true, b.ChainMap[i]};
        }
      }
    }
  }
  return result;
}

// Adds up what the four neighbours contribute, for the side to move on an empty point. One empty
// neighbour beside an own chain in atari gives 1 + 0 = 1, so true; an own chain with 3 liberties
// adds 2, so false.
bool MoveLeavesOneLiberty(const Engine& e, uint8_t x, uint8_t y) {
  const Board& b = e.board;
  const uint8_t own = SideToMove(e);
  const uint8_t other = Opponent(own);
  int sum = 0;
  ChainId counted[4];
  int countedN = 0;
  for (int d = 1; d <= 4 && sum <= 1; ++d) {
    const int i = Idx21(x + DirX[d], y + DirY[d]);
    const uint8_t v = b.BoardGrid[i];
    if (v == Empty) {
      ++sum;
    } else if (v == own) {
      const ChainId c = b.ChainMap[i];
      if (b.ChainLiberties[c] > 1 && !ContainsChain(counted, countedN, c)) {
        // The move fills one liberty of the chain, hence the - 1. A chain touching the move on two
        // sides is added once.
        sum += b.ChainLiberties[c] - 1;
        counted[countedN++] = c;
      }
    } else if (v == other && b.ChainLiberties[b.ChainMap[i]] == 1) {
      // An enemy chain in atari is captured by the move, and its stone here becomes an empty
      // point.
      ++sum;
    }
  }
  return sum == 1;
}

bool ChainsTouch(const Engine& e, ChainId a, ChainId b) {
  const Board& bd = e.board;
  // Also covers a == b.
  if (bd.ChainColour[a] == bd.ChainColour[b]) return false;
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (bd.ChainMap[Idx21(x, y)] != a || !IsStone(bd.BoardGrid[Idx21(x, y)])) continue;
      for (int d = 1; d <= 4; ++d) {
        const int i = Idx21(x + DirX[d], y + DirY[d]);
        if (IsStone(bd.BoardGrid[i]) && bd.ChainMap[i] == b) return true;
      }
    }
  }
  return false;
}

int CountEmptyNeighbours(const Engine& e, uint8_t x, uint8_t y) {
  int count = 0;
  for (int d = 1; d <= 4; ++d) count += e.board.BoardGrid[Idx21(x + DirX[d], y + DirY[d])] == Empty;
  return count;
}

bool NextToChainWithTwoLiberties(const Engine& e, uint8_t x, uint8_t y, uint8_t k) {
  const Board& b = e.board;
  for (int d = 1; d <= 4; ++d) {
    const int i = Idx21(x + DirX[d], y + DirY[d]);
    if (b.BoardGrid[i] == k && b.ChainLiberties[b.ChainMap[i]] == 2) return true;
  }
  return false;
}

// Collects the neighbouring chains first, then counts each liberty once. If a move has empty
// neighbours A and B, and joins a chain with liberties A, C and the move itself, then A and B give
// 2, the walk adds only C, and the result is 3.
int LibertiesAfterMove(const Engine& e, uint8_t x, uint8_t y, uint8_t k) {
  const Board& b = e.board;
  const int p = Idx21(x, y);
  ChainId friends[4];
  int friendStart[4];
  ChainId captured[4];
  int friendsN = 0;
  int capturedN = 0;
  for (int d = 1; d <= 4; ++d) {
    const int i = p + kStep[d];
    const uint8_t v = b.BoardGrid[i];
    const ChainId c = b.ChainMap[i];
    if (v == k) {
      if (!ContainsChain(friends, friendsN, c)) {
        // One stone per friendly chain is enough to start its walk.
        friendStart[friendsN] = i;
        friends[friendsN++] = c;
      }
    } else if (v == Opponent(k) && b.ChainLiberties[c] == 1) {
      if (!ContainsChain(captured, capturedN, c)) captured[capturedN++] = c;
    }
  }
  // A liberty is an empty point, or a stone of a chain the move captures,
  // next to the move or to a stone of a friendly neighbour chain; the move's
  // own point is none. Only the neighbours of the move and of the friendly
  // chains' stones can be one, so those chains are walked instead of testing
  // every point of the board.
  constexpr uint8_t kCounted = 1;
  constexpr uint8_t kWalked = 2;
  CellMarks marks{};
  // Marked in advance, since the point is still Empty in BoardGrid and the walk would otherwise
  // count it as a liberty of the friendly chains.
  marks[p] = kCounted;
  int count = 0;
  auto countIfLiberty = [&](int i) {
    if (marks[i] & kCounted) return;
    const uint8_t v = b.BoardGrid[i];
    if (v == Empty || (IsStone(v) && ContainsChain(captured, capturedN, b.ChainMap[i]))) {
      marks[i] |= kCounted;
      ++count;
    }
  };
  for (int d = 1; d <= 4; ++d) countIfLiberty(p + kStep[d]);
  int16_t stack[kValueCells];
  for (int f = 0; f < friendsN; ++f) {
    if (marks[friendStart[f]] & kWalked) continue;
    int top = 0;
    stack[top++] = static_cast<int16_t>(friendStart[f]);
    marks[friendStart[f]] |= kWalked;
    while (top > 0) {
      const int s = stack[--top];
      for (int d = 1; d <= 4; ++d) {
        const int j = s + kStep[d];
        if (b.BoardGrid[j] == k && b.ChainMap[j] == friends[f]) {
          if ((marks[j] & kWalked) == 0) {
            // Marking on push, not on pop, keeps a stone from entering the stack twice, which
            // bounds the stack by the number of cells.
            marks[j] |= kWalked;
            stack[top++] = static_cast<int16_t>(j);
          }
        } else {
          countIfLiberty(j);
        }
      }
    }
  }
  return count;
}

}  // namespace pebblix
