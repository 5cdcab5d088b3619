/*
 * Turns text diagrams into engine positions and back, audits the chain tables, and plays moves by
 * calling the engine's rule steps one by one. LoadDiagram writes stones straight into the grid, so
 * chains and liberties are derived only once the whole diagram is in. CheckConsistency relies on
 * none of the stored counts: it tallies its own from BoardGrid and ChainMap and compares them with
 * the chain table.
 */
#include "tests/support/diagram.h"

#include <sstream>
#include <vector>

#include "engine/board.h"

namespace pebblix::testing {

void SetUpBoard(Engine& e, int size) {
  e.settings.BoardSize = static_cast<uint8_t>(size);
  ClearPosition(e);
}

void LoadDiagram(Engine& e, int size, std::string_view diagram, bool blackToMove) {
  SetUpBoard(e, size);
  int x = 1;
  int y = 1;
  for (char ch : diagram) {
    if (ch == '\n') {
      ++y;
      x = 1;
      continue;
    }
    // A blank takes no column, so "X O" fills columns 1 and 2.
    if (ch == ' ') continue;
    // Surplus rows and columns are dropped, which keeps a diagram from overwriting the border
    // cells around the board.
    if (x <= size && y <= size) {
      uint8_t v = Empty;
      if (ch == 'X') v = Black;
      if (ch == 'O') v = White;
      e.board.BoardGrid[Idx21(x, y)] = v;
    }
    ++x;
  }
  e.board.BlackToMove = blackToMove;
  RebuildChains(e);
  CountLiberties(e);
}

std::string BoardText(const Engine& e) {
  const int n = e.settings.BoardSize;
  std::string out;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const uint8_t v = e.board.BoardGrid[Idx21(x, y)];
      out += v == Black ? 'X' : v == White ? 'O' : v == Empty ? '.' : '#';
    }
    out += '\n';
  }
  return out;
}

std::string CheckConsistency(const Engine& e) {
  const Board& b = e.board;
  const int n = e.settings.BoardSize;
  std::ostringstream err;
  std::vector<int> stones(kChainSlots, 0);
  std::vector<int> libs(kChainSlots, 0);
  for (int x = 0; x <= n + 1; ++x) {
    for (int y = 0; y <= n + 1; ++y) {
      const bool border = x == 0 || y == 0 || x == n + 1 || y == n + 1;
      const uint8_t v = b.BoardGrid[Idx21(x, y)];
      // Tests both directions at once: a border cell without the Border value and a playing point
      // that holds it.
      if (border != (v == Border)) err << "border wrong at " << x << "," << y << "\n";
    }
  }
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const int i = Idx21(x, y);
      const uint8_t v = b.BoardGrid[i];
      const ChainId c = b.ChainMap[i];
      if (v == Empty) {
        if (c != 0) err << "empty point " << x << "," << y << " has chain " << c << "\n";
        continue;
      }
      if (c == 0 || c > kMaxChains) {
        err << "stone " << x << "," << y << " has no chain\n";
        continue;
      }
      if (b.ChainColour[c] != v)
        err << "chain " << c << " colour differs at " << x << "," << y << "\n";
      ++stones[c];
      for (int d = 1; d <= 4; ++d) {
        const int j = Idx21(x + DirX[d], y + DirY[d]);
        // This catches one group split over two chain numbers; the flood below catches one number
        // spread over separate groups.
        if (b.BoardGrid[j] == v && b.ChainMap[j] != c) {
          err << "adjacent stones " << x << "," << y << " in different chains\n";
        }
      }
    }
  }
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (b.BoardGrid[Idx21(x, y)] != Empty) continue;
      ChainId seen[4];
      int count = 0;
      for (int d = 1; d <= 4; ++d) {
        const int j = Idx21(x + DirX[d], y + DirY[d]);
        const uint8_t v = b.BoardGrid[j];
        if (v != Black && v != White) continue;
        bool again = false;
        // An empty point is one liberty for a chain however many of its sides the chain touches: a
        // chain bending around it on two sides adds 1, not 2.
        for (int k = 0; k < count; ++k) again = again || seen[k] == b.ChainMap[j];
        if (!again) {
          seen[count++] = b.ChainMap[j];
          ++libs[b.ChainMap[j]];
        }
      }
    }
  }
  for (int c = 1; c <= kMaxChains; ++c) {
    if (b.ChainColour[c] == 0) {
      if (stones[c] != 0) err << "free chain " << c << " has stones\n";
      continue;
    }
    if (stones[c] == 0) err << "chain " << c << " in use without stones\n";
    if (b.ChainStones[c] != stones[c]) {
      err << "chain " << c << " counts " << b.ChainStones[c] << " stones, has " << stones[c]
          << "\n";
    }
    if (b.ChainLiberties[c] != libs[c]) {
      err << "chain " << c << " counts " << b.ChainLiberties[c] << " liberties, has " << libs[c]
          << "\n";
    }
  }
  // A chain must be connected: flood each from one stone.
  std::vector<int> reached(kChainSlots, 0);
  std::vector<bool> done(kGridCells, false);
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const int i = Idx21(x, y);
      const ChainId c = b.ChainMap[i];
      // Only the first stone met of a chain starts a flood. If five stones share a number but lie
      // in parts of three and two, reached stops at 3 or 2 and differs from the 5 in stones.
      if (c == 0 || done[i] || reached[c] != 0) continue;
      std::vector<int> todo{i};
      done[i] = true;
      while (!todo.empty()) {
        const int p = todo.back();
        todo.pop_back();
        ++reached[c];
        for (int d = 1; d <= 4; ++d) {
          const int q = p + DirX[d] * kStride + DirY[d];
          if (!done[q] && b.ChainMap[q] == c && b.BoardGrid[q] == b.BoardGrid[p]) {
            done[q] = true;
            todo.push_back(q);
          }
        }
      }
      if (reached[c] != stones[c]) err << "chain " << c << " is not connected\n";
    }
  }
  return err.str();
}

// Legality is not checked here, so the caller must pass a legal point. Captures are removed before
// SwitchTurn, while the player who moved is still the side to move.
void PlayRulesMove(Engine& e, int x, int y) {
  const auto px = static_cast<uint8_t>(x);
  const auto py = static_cast<uint8_t>(y);
  e.board.ChosenMove = Point{px, py};
  PlaceStone(e, px, py);
  AddStoneToChains(e, px, py);
  RecordMove(e, px, py);
  RemoveCapturedChains(e);
  SwitchTurn(e);
  AdvanceMoveNumber(e);
  e.board.LastMove = Point{px, py};
}

void PlayRulesPass(Engine& e) {
  RecordMove(e, 255, 255);
  SwitchTurn(e);
  AdvanceMoveNumber(e);
  e.board.LastMove = kNoPoint;
  // No capture step runs for a pass, so the ko point is cleared by hand; otherwise an earlier ko
  // ban would outlast the pass.
  e.board.KoPoint = kNoPoint;
}

}  // namespace pebblix::testing
