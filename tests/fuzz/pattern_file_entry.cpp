// The pattern data file fuzz target: the file loaded as the start-up loads
// it, then the joseki and shape stages with whatever was read (the programs
// go on with a partly read file after their warning) on prepared positions.
#include <memory>
#include <string>
#include <vector>

#include "engine/entry_points.h"
#include "engine/joseki.h"
#include "engine/pattern_file.h"
#include "engine/random.h"
#include "engine/shapes.h"
#include "tests/fuzz/fuzz_entries.h"
#include "tests/support/diagram.h"

namespace pebblix::fuzz {

namespace {

struct Opening {
  int size;
  std::vector<Point> moves;
};

// An empty board (first moves into empty corners), a 19 x 19 opening with
// every corner entered (the joseki lines followed), a 13 x 13 one and a 9 x 9
// fight with contact for the middle and edge shapes.
const Opening kOpenings[] = {
    {19, {}},
    {19, {{16, 4}, {4, 16}, {16, 16}, {4, 4}, {14, 17}, {3, 14}, {17, 6}, {6, 3}}},
    {13, {{10, 4}, {4, 10}, {10, 10}, {4, 4}, {11, 6}}},
    {9, {{5, 5}, {4, 6}, {6, 4}, {4, 4}, {5, 3}, {6, 6}, {5, 6}, {3, 5}, {7, 5}}},
};

// The openings played once with the stages' input ready: analysed, move
// values reset, as before a computer move.
const std::vector<std::unique_ptr<Engine>>& Positions() {
  static const std::vector<std::unique_ptr<Engine>> positions = [] {
    std::vector<std::unique_ptr<Engine>> list;
    for (const Opening& o : kOpenings) {
      auto e = std::make_unique<Engine>();
      InitEngine(*e);
      SetFixedSeed(*e, 1);
      e->settings.BoardSize = static_cast<uint8_t>(o.size);
      NewGame(*e);
      ResetJosekiTracker(*e);
      Analyse(*e);
      for (const Point p : o.moves) PlayHumanMove(*e, p.x, p.y);
      list.push_back(std::move(e));
    }
    return list;
  }();
  return positions;
}

}  // namespace

std::string PatternFileInput(std::string_view data) {
  const std::string path = WriteScratchFile(kPatternFileName, data);
  auto loaded = std::make_unique<Engine>();
  Engine& e = *loaded;
  // The order of LoadPatterns: the shapes only after joseki without error.
  LoadJoseki(e, path);
  if (e.PatternErrorCode == 0) LoadShapes(e, path);
  const int32_t code = e.PatternErrorCode;
  if (code != 0 && (code < 5001 || code / 5000 > 4)) {
    return "error code " + std::to_string(code);
  }
  if (PatternErrorPlace(code).empty()) return "no place for error " + std::to_string(code);
  const size_t records = data.size() / kPatternRecordBytes + 1;
  const PatternLists& p = e.patterns;
  if (p.JosekiList.size() > records || p.CornerShapeList.size() > 2 * records ||
      p.EdgeShapeList.size() > 2 * records || p.MiddleShapeList.size() > 8 * records) {
    return "more patterns than records";
  }
  for (const auto& position : Positions()) {
    auto work = std::make_unique<Engine>(*position);
    work->patterns = p;
    JosekiMoves(*work);
    ShapeMoves(*work);
    std::string fault = EngineFault(*work);
    if (!fault.empty())
      return "after the stages on " + std::to_string(work->settings.BoardSize) + ": " + fault;
    const Board& a = work->board;
    const Board& b = position->board;
    if (testing::BoardText(*work) != testing::BoardText(*position) ||
        a.BlackToMove != b.BlackToMove || a.KoPoint != b.KoPoint || a.MoveNumber != b.MoveNumber) {
      return "the stages changed the position";
    }
  }
  return "";
}

}  // namespace pebblix::fuzz
