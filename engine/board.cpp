#include "engine/board.h"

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

// Gives every point of the board carrying chain number `from` the number `to`.
void RenumberChain(Engine& e, ChainId from, ChainId to) {
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (e.board.ChainMap[Idx21(x, y)] == from) e.board.ChainMap[Idx21(x, y)] = to;
    }
  }
}

bool IsStone(uint8_t v) {
  return v == Black || v == White;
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
  const uint8_t own = SideToMove(e);
  const ChainId c = LowestFreeChain(b);
  if (c == 0) return;
  b.ChainColour[c] = own;
  b.ChainMap[Idx21(x, y)] = c;
  b.ChainStones[c] = 1;

  int onBoard = 4;
  bool touches = false;
  for (int d = 1; d <= 4; ++d) {
    const int n = Idx21(x + DirX[d], y + DirY[d]);
    const uint8_t v = b.BoardGrid[n];
    if (v == Border) {
      --onBoard;
    } else if (v == own) {
      touches = true;
      const ChainId g = b.ChainMap[n];
      const ChainId current = b.ChainMap[Idx21(x, y)];
      if (current != g) {
        RenumberChain(e, current, g);
        b.ChainStones[g] = static_cast<uint16_t>(b.ChainStones[g] + b.ChainStones[current]);
        b.ChainColour[current] = 0;
        b.ChainStones[current] = 0;
      }
    } else if (v == Opponent(own)) {
      touches = true;
    }
  }
  if (touches) {
    CountLiberties(e);
  } else {
    b.ChainLiberties[c] = static_cast<uint16_t>(onBoard);
  }
}

void CountLiberties(Engine& e) {
  Board& b = e.board;
  const int n = e.settings.BoardSize;
  b.ChainLiberties.fill(0);
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (b.BoardGrid[Idx21(x, y)] != Empty) continue;
      ChainId seen[4];
      int count = 0;
      for (int d = 1; d <= 4; ++d) {
        const int nb = Idx21(x + DirX[d], y + DirY[d]);
        if (!IsStone(b.BoardGrid[nb])) continue;
        const ChainId c = b.ChainMap[nb];
        bool again = false;
        for (int i = 0; i < count; ++i) again = again || seen[i] == c;
        if (again) continue;
        seen[count++] = c;
        ++b.ChainLiberties[c];
      }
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
  Board& b = e.board;
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) b.ChainMap[Idx21(x, y)] = 0;
  }
  for (int c = 1; c <= kMaxChains; ++c) {
    b.ChainColour[c] = 0;
    b.ChainStones[c] = 0;
  }
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const int i = Idx21(x, y);
      const uint8_t colour = b.BoardGrid[i];
      if (!IsStone(colour)) continue;
      const int left = Idx21(x - 1, y);
      const int up = Idx21(x, y - 1);
      const bool sameLeft = b.BoardGrid[left] == colour;
      const bool sameUp = b.BoardGrid[up] == colour;
      ChainId join = 0;
      if (sameLeft && sameUp) {
        const ChainId a = b.ChainMap[left];
        const ChainId c = b.ChainMap[up];
        if (a == c) {
          join = a;
        } else {
          const ChainId low = a < c ? a : c;
          const ChainId high = a < c ? c : a;
          b.ChainMap[i] = low;
          b.ChainStones[low] = static_cast<uint16_t>(b.ChainStones[low] + 1 + b.ChainStones[high]);
          RenumberChain(e, high, low);
          b.ChainColour[high] = 0;
          b.ChainStones[high] = 0;
          continue;
        }
      } else if (sameLeft) {
        join = b.ChainMap[left];
      } else if (sameUp) {
        join = b.ChainMap[up];
      }
      if (join != 0) {
        b.ChainMap[i] = join;
        ++b.ChainStones[join];
      } else {
        const ChainId c = LowestFreeChain(b);
        if (c == 0) continue;
        b.ChainMap[i] = c;
        b.ChainStones[c] = 1;
        b.ChainColour[c] = colour;
      }
    }
  }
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
