#include "engine/board.h"

#include <array>

#include "engine/chain_walk.h"
#include "engine/reference.h"

namespace pebblix {

namespace {

// The lowest chain number not in use, or 0 when every number is taken (which a
// legal position cannot reach: there are as many numbers as points).
ChainId LowestFreeChain(const Board& b) {
  for (int c = 1; c <= kMaxChains; ++c) {
    if (b.ChainColour[c] == 0) return static_cast<ChainId>(c);
  }
  return 0;
}

// Gives the number `to` to the stones walked from cell `start` that carry one
// of the numbers in `from`. The chains a new stone joins all touch it, so the
// walk from the new stone reaches every point a board scan would renumber.
void RenumberFrom(Board& b, int start, const ChainId* from, int fromCount, ChainId to) {
  int16_t stack[kValueCells];
  int count = 0;
  stack[count++] = static_cast<int16_t>(start);
  b.ChainMap[start] = to;
  while (count > 0) {
    const int s = stack[--count];
    for (int d = 1; d <= 4; ++d) {
      const int j = s + kStep[d];
      if (IsStone(b.BoardGrid[j]) && ContainsChain(from, fromCount, b.ChainMap[j])) {
        b.ChainMap[j] = to;
        stack[count++] = static_cast<int16_t>(j);
      }
    }
  }
}

}  // namespace

void ClearPosition(Engine& e) {
  Board& b = e.board;
  const int n = e.settings.BoardSize;
  b.BlackToMove = true;
  b.MoveNumber = 1;
  b.ChosenMove = kNoPoint;
  b.KoPoint = kNoPoint;
  b.LastMove = kNoPoint;
  b.TakeBackFloor = e.settings.Handicap > 1 ? 2 * e.settings.Handicap : 1;
  b.log = CaptureLog{};
  b.BlackCaptured = 0;
  b.WhiteCaptured = 0;
  b.BoardGrid.fill(0);
  b.ChainMap.fill(0);
  b.ChangedPointGrid.fill(0);
  for (int i = 0; i <= n + 1; ++i) {
    b.BoardGrid[Idx21(i, 0)] = Border;
    b.BoardGrid[Idx21(i, n + 1)] = Border;
    b.BoardGrid[Idx21(0, i)] = Border;
    b.BoardGrid[Idx21(n + 1, i)] = Border;
  }
  b.ChainLiberties.fill(0);
  b.ChainColour.fill(0);
  b.ChainStones.fill(0);
}

void PlaceStone(Engine& e, uint8_t x, uint8_t y) {
  e.board.BoardGrid[Idx21(x, y)] = SideToMove(e);
}

void AddStoneToChains(Engine& e, uint8_t x, uint8_t y) {
  Board& b = e.board;
  const int p = Idx21(x, y);
  // A stone put on a point that still carries a chain leaves the other
  // chains' records unknown: only the full recount can settle them.
  if (b.ChainMap[p] != 0) return reference::AddStoneToChains(e, x, y);
  const uint8_t own = SideToMove(e);
  const ChainId c = LowestFreeChain(b);
  if (c == 0) return;
  b.ChainColour[c] = own;
  b.ChainMap[p] = c;
  b.ChainStones[c] = 1;

  // The merges of the rules, in the order left, above, right, below: the new
  // stone's chain is renumbered to each distinct friendly neighbour chain in
  // turn, so the last one's number survives. `merged` collects the numbers
  // given up on the way; a neighbour carrying one of them already belongs to
  // the survivor so far. The renumbering itself is done once at the end.
  int onBoard = 4;
  bool touches = false;
  ChainId current = c;
  ChainId merged[4];
  int mergedCount = 0;
  ChainId opponents[4];
  int opponentCount = 0;
  for (int d = 1; d <= 4; ++d) {
    const int n = p + kStep[d];
    const uint8_t v = b.BoardGrid[n];
    if (v == Border) {
      --onBoard;
    } else if (v == own) {
      touches = true;
      ChainId g = b.ChainMap[n];
      if (ContainsChain(merged, mergedCount, g)) g = current;
      if (current != g) {
        b.ChainStones[g] = static_cast<uint16_t>(b.ChainStones[g] + b.ChainStones[current]);
        b.ChainColour[current] = 0;
        b.ChainStones[current] = 0;
        merged[mergedCount++] = current;
        current = g;
      }
    } else if (v == Opponent(own)) {
      touches = true;
      if (!ContainsChain(opponents, opponentCount, b.ChainMap[n])) {
        opponents[opponentCount++] = b.ChainMap[n];
      }
    }
  }
  if (!touches) {
    b.ChainLiberties[c] = static_cast<uint16_t>(onBoard);
    return;
  }
  // What a recount of every chain would change: the opponent chains lose the
  // point as a liberty, the numbers given up have none, and the merged chain
  // has the empty neighbours of all its stones.
  if (mergedCount > 0) RenumberFrom(b, p, merged, mergedCount, current);
  for (int i = 0; i < opponentCount; ++i) --b.ChainLiberties[opponents[i]];
  for (int i = 0; i < mergedCount; ++i) b.ChainLiberties[merged[i]] = 0;
  b.ChainLiberties[current] = static_cast<uint16_t>(CountChainLiberties(e, current, p));
}

void CountLiberties(Engine& e) {
  Board& b = e.board;
  const int n = e.settings.BoardSize;
  b.ChainLiberties.fill(0);
  for (int x = 1; x <= n; ++x) {
    for (int i = Idx21(x, 1); i <= Idx21(x, n); ++i) {
      if (b.BoardGrid[i] == Empty) CountAsLiberty(b, i);
    }
  }
}

void RemoveCapturedChains(Engine& e) {
  Board& b = e.board;
  const int n = e.settings.BoardSize;
  const uint8_t other = OtherSide(e);
  int removed = 0;
  bool anyChain = false;
  for (int c = 1; c <= kMaxChains; ++c) {
    if (b.ChainColour[c] != other || b.ChainLiberties[c] != 0) continue;
    anyChain = true;
    b.ChainColour[c] = 0;
    b.ChainStones[c] = 0;
    for (int x = 1; x <= n; ++x) {
      for (int y = 1; y <= n; ++y) {
        const int i = Idx21(x, y);
        if (b.ChainMap[i] != c) continue;
        b.ChangedPointGrid[Idx19(x, y)] = other;
        CaptureLog& log = b.log;
        if (log.count < kCaptureLogEntries) {
          ++log.count;
          const int q = b.MoveNumber / 20;
          log.moveDiv20[log.count] = static_cast<uint8_t>(q);
          log.moveMod20[log.count] = static_cast<uint8_t>(b.MoveNumber - 20 * q);
          log.x[log.count] = static_cast<uint8_t>(x);
          log.y[log.count] = static_cast<uint8_t>(y);
          log.colour[log.count] = other;
        }
        if (b.BoardGrid[i] == Black) {
          ++b.BlackCaptured;
        } else {
          ++b.WhiteCaptured;
        }
        b.BoardGrid[i] = Empty;
        b.ChainMap[i] = 0;
        ++removed;
      }
    }
  }
  b.KoPoint = removed == 1 ? b.ChosenMove : kNoPoint;
  if (anyChain) CountLiberties(e);
}

void RebuildChains(Engine& e) {
  RenumberAllChains(e, false);
}

void RecordMove(Engine& e, uint8_t x, uint8_t y) {
  const int32_t m = e.board.MoveNumber;
  if (m < 1 || m > kMaxMoves) return;
  e.settings.MoveX[m] = x;
  e.settings.MoveY[m] = y;
}

void SwitchTurn(Engine& e) {
  e.board.BlackToMove = !e.board.BlackToMove;
}

void AdvanceMoveNumber(Engine& e) {
  ++e.board.MoveNumber;
}

bool TwoPassesMade(const Engine& e) {
  const int32_t m = e.board.MoveNumber;
  if (m <= 4 || m - 1 > kMaxMoves) return false;
  return e.settings.MoveX[m - 1] == 255 && e.settings.MoveX[m - 2] == 255;
}

bool RecordFull(const Engine& e) {
  return e.board.MoveNumber > kMaxMoves;
}

int CapturedByMove(const Engine& e, int32_t moveNumber) {
  const CaptureLog& log = e.board.log;
  int count = 0;
  for (int i = 1; i <= log.count; ++i) {
    if (log.colour[i] != 0 && log.moveDiv20[i] * 20 + log.moveMod20[i] == moveNumber) ++count;
  }
  return count;
}

uint8_t MoveLegality(const Engine& e, uint8_t x, uint8_t y) {
  const Board& b = e.board;
  const uint8_t own = SideToMove(e);
  const uint8_t other = Opponent(own);
  const int p = Idx21(x, y);

  bool emptyNeighbour = false;
  for (int d = 1; d <= 4; ++d) {
    emptyNeighbour = emptyNeighbour || b.BoardGrid[Idx21(x + DirX[d], y + DirY[d])] == Empty;
  }
  if (b.BoardGrid[p] == Empty && emptyNeighbour) return kLegal;
  if (b.BoardGrid[p] != Empty) return kOccupied;

  // Suicide unless an own neighbour chain keeps a liberty elsewhere or an
  // opponent neighbour chain is captured by the move.
  bool breathes = false;
  for (int d = 1; d <= 4; ++d) {
    const int n = Idx21(x + DirX[d], y + DirY[d]);
    const uint8_t v = b.BoardGrid[n];
    if (v == own && b.ChainLiberties[b.ChainMap[n]] > 1) breathes = true;
    if (v == other && b.ChainLiberties[b.ChainMap[n]] <= 1) breathes = true;
  }
  if (!breathes) return kSuicide;

  // Simple ko: the move would take back at once the single stone that just
  // captured a single stone.
  const Point k = b.KoPoint;
  if (k.x == 0) return kLegal;
  bool kIsNeighbour = false;
  bool ownOrEmptyNeighbour = false;
  bool otherCapture = false;
  for (int d = 1; d <= 4; ++d) {
    const int nx = x + DirX[d];
    const int ny = y + DirY[d];
    const int n = Idx21(nx, ny);
    const uint8_t v = b.BoardGrid[n];
    const bool isK = nx == k.x && ny == k.y;
    if (isK) kIsNeighbour = true;
    if (v == Empty || v == own) ownOrEmptyNeighbour = true;
    if (!isK && v == other && b.ChainLiberties[b.ChainMap[n]] == 1) otherCapture = true;
  }
  if (!kIsNeighbour || ownOrEmptyNeighbour || otherCapture) return kLegal;
  const int ki = Idx21(k.x, k.y);
  const uint8_t kColour = b.BoardGrid[ki];
  for (int d = 1; d <= 4; ++d) {
    if (b.BoardGrid[Idx21(k.x + DirX[d], k.y + DirY[d])] == kColour) return kLegal;
  }
  if (b.ChainLiberties[b.ChainMap[ki]] != 1) return kLegal;
  return kKoRetake;
}

}  // namespace pebblix
