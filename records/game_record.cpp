#include "records/game_record.h"

#include <algorithm>
#include <memory>

#include "engine/board.h"
#include "engine/handicap.h"

namespace pebblix {

namespace {

// Plays one move on the scratch position with the rules steps only; false
// when it is not legal there.
bool PlayChecked(Engine& e, const ColouredMove& m) {
  Board& b = e.board;
  if (SideToMove(e) != m.colour) SwitchTurn(e);
  if (m.point.IsPass()) {
    b.KoPoint = kNoPoint;
  } else {
    const int n = e.settings.BoardSize;
    const Point p = m.point;
    if (p.x < 1 || p.x > n || p.y < 1 || p.y > n) return false;
    if (MoveLegality(e, p.x, p.y) != kLegal) return false;
    b.ChosenMove = p;
    PlaceStone(e, p.x, p.y);
    AddStoneToChains(e, p.x, p.y);
    RemoveCapturedChains(e);
  }
  SwitchTurn(e);
  AdvanceMoveNumber(e);
  return true;
}

// A point of a record entry on a board of size n: a stone (1 ... n in both
// coordinates) or a pass (255 in both).
bool RecordEntryValid(uint8_t x, uint8_t y, int n) {
  if (x == 255 || y == 255) return x == 255 && y == 255;
  return x >= 1 && x <= n && y >= 1 && y <= n;
}

}  // namespace

bool SupportedBoardSize(int size) {
  return size == 9 || size == 13 || size == 19;
}

bool MovesPlayable(int size, const std::vector<ColouredMove>& setup,
                   const std::vector<ColouredMove>& moves) {
  if (!SupportedBoardSize(size)) return false;
  // The scratch position is large; it lives on the heap for the one check.
  auto scratch = std::make_unique<Engine>();
  Engine& e = *scratch;
  e.settings.BoardSize = static_cast<uint8_t>(size);
  e.settings.Handicap = 0;
  ClearPosition(e);
  for (const ColouredMove& m : setup) {
    if (m.point.IsPass() || !PlayChecked(e, m)) return false;
  }
  for (const ColouredMove& m : moves) {
    if (!PlayChecked(e, m)) return false;
  }
  return true;
}

bool RecordPlayable(const GameSettings& record) {
  return FirstUnplayableMove(record) == 0;
}

int FirstUnplayableMove(const GameSettings& record) {
  const int n = record.BoardSize;
  const int h = record.Handicap;
  if (!SupportedBoardSize(n) || h < 0 || h > 9) return -1;
  auto scratch = std::make_unique<Engine>();
  Engine& e = *scratch;
  e.settings.BoardSize = record.BoardSize;
  e.settings.Handicap = 0;
  ClearPosition(e);
  int first = 1;
  if (h >= 2) {
    const std::vector<Point> points = HandicapPoints(e, h);
    for (int i = 0; i < h; ++i) {
      const int stone = 2 * i + 1;
      if (Point{record.MoveX[stone], record.MoveY[stone]} != points[i]) return stone;
      if (i + 1 < h && (record.MoveX[stone + 1] != 0 || record.MoveY[stone + 1] != 0)) {
        return stone + 1;
      }
      if (!PlayChecked(e, ColouredMove{Black, points[i]})) return stone;
    }
    first = 2 * h;
  }
  bool ended = false;
  for (int m = first; m <= kMaxMoves; ++m) {
    const uint8_t x = record.MoveX[m];
    const uint8_t y = record.MoveY[m];
    if (x == 0 && y == 0) {
      ended = true;
      continue;
    }
    if (ended || !RecordEntryValid(x, y, n)) return m;
    if (!PlayChecked(e, ColouredMove{m % 2 == 1 ? Black : White, Point{x, y}})) return m;
  }
  return 0;
}

std::string FirstCharacters(std::string_view text, int count) {
  size_t end = 0;
  int characters = 0;
  while (end < text.size()) {
    // A new character starts at every byte that is not a continuation byte.
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
      if (characters == count) break;
      ++characters;
    }
    ++end;
  }
  return std::string(text.substr(0, end));
}

}  // namespace pebblix
