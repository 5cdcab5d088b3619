/*
 * Keeps chain numbers, colours, stone counts and liberties in step with the stones. A chain number
 * is free while its ChainColour is 0, and ChainMap gives 0 for a point without a chain.
 * MakeTrialMove places and joins a stone, takes off captured ones and records them on the trial
 * stack; UndoTrialMove lifts that move and derives the chain data from BoardGrid again, so chain
 * numbers can differ afterwards. LibertiesAfterMove only reads, and needs ChainMap and
 * ChainLiberties up to date.
 */
#include "engine/reference.h"

#include "engine/board.h"
#include "engine/stages.h"
#include "engine/trial_undo.h"

namespace pebblix::reference {

namespace {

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

// The count goes up first, so `count` is the index of the top entry.
void Push(Trial& t, uint8_t column, uint8_t row, Point koBefore) {
  t.stack[++t.count] = TrialEntry{column, row, koBefore};
}

}  // namespace

// The stone must already be in BoardGrid, or the recount would take its point for an empty one.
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
      // Read anew for each neighbour, as an earlier merge may have renumbered the stone. New
      // number 2 meeting own chains 1 (3 stones) and then 4 (2 stones) makes chain 1 count 3 + 1 =
      // 4, then chain 4 count 2 + 4 = 6; 1 and 2 are free again.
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
  // Beside other stones the move changes their liberties too, so all are recounted. A lone stone
  // affects no other chain: in a corner it gets 4 - 2 = 2.
  if (touches) {
    reference::CountLiberties(e);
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
      // Only left and up are compared, as the points right and below are scanned later and still
      // carry 0.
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
          // The stone links two chains and the lower number stays. Chains 2 (3 stones) and 5 (4
          // stones) give 3 + 1 + 4 = 8 under 2, and 5 can be handed out again.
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

bool MakeTrialMove(Engine& e, uint8_t x, uint8_t y) {
  Trial& t = e.trial;
  // Tested before anything changes, so a refusal leaves board and stack as they were.
  if (t.count + 1 + kValueCells > kTrialStackEntries) return false;
  ShowThinkStage(e, kStageCounterOnly);
  const Point koBefore = e.board.KoPoint;
  PlaceStone(e, x, y);
  reference::AddStoneToChains(e, x, y);
  ++t.TrialDepth;
  Push(t, x, y, koBefore);

  Board& b = e.board;
  const int n = e.settings.BoardSize;
  const uint8_t other = OtherSide(e);
  int removed = 0;
  for (int c = 1; c <= kMaxChains; ++c) {
    // Liberties are not recounted inside this loop, so room made by one capture cannot save a
    // later chain.
    if (b.ChainColour[c] != other || b.ChainLiberties[c] != 0) continue;
    b.ChainColour[c] = 0;
    b.ChainStones[c] = 0;
    for (int px = 1; px <= n; ++px) {
      for (int py = 1; py <= n; ++py) {
        const int i = Idx21(px, py);
        if (b.ChainMap[i] != c) continue;
        // Read before the point is emptied: the shifted column records the stone's colour. Column
        // 4 becomes 23 for black and 42 for white, while the move's own entry has its plain
        // column.
        const uint8_t offset = b.BoardGrid[i] == Black ? 19 : 38;
        b.ChainMap[i] = 0;
        b.BoardGrid[i] = Empty;
        Push(t, static_cast<uint8_t>(px + offset), static_cast<uint8_t>(py), kNoPoint);
        ++removed;
      }
    }
  }
  b.KoPoint = removed == 1 ? Point{x, y} : kNoPoint;
  if (removed > 0) reference::CountLiberties(e);
  return true;
}

void UndoTrialMove(Engine& e) {
  if (e.trial.count == 0) return;
  PointList changed;
  bool changedFull = false;
  LiftTrialMove(e, changed, changedFull);
  // ChainMap must be right before the count, which adds liberties by chain number.
  reference::RebuildChains(e);
  reference::CountLiberties(e);
}

int LibertiesAfterMove(const Engine& e, uint8_t x, uint8_t y, uint8_t k) {
  const Board& b = e.board;
  const int n = e.settings.BoardSize;
  ChainId friends[4];
  ChainId captured[4];
  int friendsN = 0;
  int capturedN = 0;
  for (int d = 1; d <= 4; ++d) {
    const int i = Idx21(x + DirX[d], y + DirY[d]);
    const uint8_t v = b.BoardGrid[i];
    const ChainId c = b.ChainMap[i];
    if (v == k) {
      if (!ContainsChain(friends, friendsN, c)) friends[friendsN++] = c;
    } else if (v == Opponent(k) && b.ChainLiberties[c] == 1) {
      // With (x, y) empty, it is this chain's last liberty, so the move captures the chain and its
      // points can count as liberties.
      if (!ContainsChain(captured, capturedN, c)) captured[capturedN++] = c;
    }
  }
  int count = 0;
  for (int px = 1; px <= n; ++px) {
    for (int py = 1; py <= n; ++py) {
      const int i = Idx21(px, py);
      const uint8_t v = b.BoardGrid[i];
      const bool candidate =
          v == Empty || (IsStone(v) && ContainsChain(captured, capturedN, b.ChainMap[i]));
      if (!candidate) continue;
      const int dx = px - x;
      const int dy = py - y;
      // Neighbours of the move count at once and skip the later test, so none counts twice.
      // Extending a lone stone in the open gives 3 points here and 3 beside the old stone, 6 in
      // all.
      if ((dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1))) {
        ++count;
        continue;
      }
      if (dx == 0 && dy == 0) continue;
      for (int d = 1; d <= 4; ++d) {
        const int j = Idx21(px + DirX[d], py + DirY[d]);
        if (b.BoardGrid[j] == k && ContainsChain(friends, friendsN, b.ChainMap[j])) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

}  // namespace pebblix::reference
