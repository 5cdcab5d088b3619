#include "engine/trial.h"

#include "engine/board.h"
#include "engine/stages.h"

namespace pebblix {

namespace {

void Push(Trial& t, uint8_t column, uint8_t row, Point koBefore) {
  t.stack[++t.count] = TrialEntry{column, row, koBefore};
}

}  // namespace

void TakeSnapshot(Engine& e) {
  BoardSnapshot& s = e.trial.snapshot;
  const Board& b = e.board;
  s.BlackToMove = b.BlackToMove;
  s.KoPoint = b.KoPoint;
  s.BoardGrid = b.BoardGrid;
  s.ChainMap = b.ChainMap;
  s.ChainColour = b.ChainColour;
  s.ChainLiberties = b.ChainLiberties;
  s.ChainStones = b.ChainStones;
}

void RestoreSnapshot(Engine& e) {
  const BoardSnapshot& s = e.trial.snapshot;
  Board& b = e.board;
  b.BlackToMove = s.BlackToMove;
  b.KoPoint = s.KoPoint;
  b.BoardGrid = s.BoardGrid;
  b.ChainMap = s.ChainMap;
  b.ChainColour = s.ChainColour;
  b.ChainLiberties = s.ChainLiberties;
  b.ChainStones = s.ChainStones;
  Trial& t = e.trial;
  for (int i = 1; i <= t.count; ++i) t.stack[i] = TrialEntry{};
  t.count = 0;
  t.TrialDepth = 0;
}

bool MakeTrialMove(Engine& e, uint8_t x, uint8_t y) {
  Trial& t = e.trial;
  // The stone and at most every other stone of the board.
  if (t.count + 1 + kValueCells > kTrialStackEntries) return false;
  ShowThinkStage(e, kStageCounterOnly);
  const Point koBefore = e.board.KoPoint;
  PlaceStone(e, x, y);
  AddStoneToChains(e, x, y);
  ++t.TrialDepth;
  Push(t, x, y, koBefore);

  Board& b = e.board;
  const int n = e.settings.BoardSize;
  const uint8_t other = OtherSide(e);
  int removed = 0;
  for (int c = 1; c <= kMaxChains; ++c) {
    if (b.ChainColour[c] != other || b.ChainLiberties[c] != 0) continue;
    b.ChainColour[c] = 0;
    b.ChainStones[c] = 0;
    for (int px = 1; px <= n; ++px) {
      for (int py = 1; py <= n; ++py) {
        const int i = Idx21(px, py);
        if (b.ChainMap[i] != c) continue;
        const uint8_t offset = b.BoardGrid[i] == Black ? 19 : 38;
        b.ChainMap[i] = 0;
        b.BoardGrid[i] = Empty;
        Push(t, static_cast<uint8_t>(px + offset), static_cast<uint8_t>(py), kNoPoint);
        ++removed;
      }
    }
  }
  b.KoPoint = removed == 1 ? Point{x, y} : kNoPoint;
  if (removed > 0) CountLiberties(e);
  return true;
}

bool TrialPass(Engine& e) {
  Trial& t = e.trial;
  if (t.count + 1 > kTrialStackEntries) return false;
  ++t.TrialDepth;
  Push(t, 255, 255, e.board.KoPoint);
  e.board.KoPoint = kNoPoint;
  return true;
}

void UndoTrialMove(Engine& e) {
  Trial& t = e.trial;
  if (t.count == 0) return;
  --t.TrialDepth;
  Board& b = e.board;
  while (t.count > 0) {
    const TrialEntry entry = t.stack[t.count];
    t.stack[t.count] = TrialEntry{};
    --t.count;
    if (entry.column == 255) {
      b.KoPoint = entry.koBefore;
      break;
    }
    if (entry.column >= 39) {
      b.BoardGrid[Idx21(entry.column - 38, entry.row)] = White;
    } else if (entry.column >= 20) {
      b.BoardGrid[Idx21(entry.column - 19, entry.row)] = Black;
    } else {
      b.BoardGrid[Idx21(entry.column, entry.row)] = Empty;
      b.KoPoint = entry.koBefore;
      break;
    }
  }
  RebuildChains(e);
  CountLiberties(e);
  SwitchTurn(e);
}

}  // namespace pebblix
