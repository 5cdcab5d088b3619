// Baseline figures of the engine's two costly steps: the analysis after a
// move and the thinking of a computer move, on positions of real games.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/random.h"
#include "engine/thinking.h"

namespace pebblix {
namespace {

// Reads a game as GTP vertices, one per line ('#' starts a comment).
std::vector<Point> ReadGame(int size) {
  std::ifstream in(std::string(PEBBLIX_BENCH_GAMES) + "/gnugo_selfplay_" + std::to_string(size) +
                   ".txt");
  std::vector<Point> moves;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line == "PASS" || line == "pass") {
      moves.push_back(kPass);
      continue;
    }
    int x = line[0] - 'A' + 1;
    if (line[0] > 'I') --x;  // GTP skips the letter I
    const int row = std::stoi(line.substr(1));
    moves.push_back(Point{static_cast<uint8_t>(x), static_cast<uint8_t>(size + 1 - row)});
  }
  return moves;
}

// An engine at the position after the first `moves` moves of the game.
std::unique_ptr<Engine> Position(int size, int moves, int level) {
  auto e = std::make_unique<Engine>();
  e->settings.BoardSize = static_cast<uint8_t>(size);
  e->PlayingLevel = level;
  SetFixedSeed(*e, 1);
  InitEngine(*e);
  NewGame(*e);
  Analyse(*e);
  const std::vector<Point> game = ReadGame(size);
  for (int i = 0; i < moves && i < static_cast<int>(game.size()); ++i) {
    const Point p = game[i];
    if (p.IsPass() || MoveLegality(*e, p.x, p.y) != kLegal) {
      HumanPass(*e);
    } else {
      PlayHumanMove(*e, p.x, p.y);
    }
  }
  return e;
}

// Arguments: board size, number of moves played.
void BM_Analyse(benchmark::State& state) {
  auto e = Position(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 3);
  for (auto _ : state) Analyse(*e);
}

// Arguments: board size, number of moves played, level.
void BM_ChooseComputerMove(benchmark::State& state) {
  auto e = Position(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)));
  for (auto _ : state) ChooseComputerMove(*e);
}

void Positions(benchmark::internal::Benchmark* b, bool levels) {
  const std::vector<std::vector<int64_t>> positions = {
      {9, 30}, {13, 50}, {19, 30}, {19, 100}, {19, 170}};
  for (const auto& p : positions) {
    if (!levels) {
      b->Args({p[0], p[1]});
      continue;
    }
    for (int64_t level : {1, 3, 5}) b->Args({p[0], p[1], level});
  }
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Analyse)->Apply([](benchmark::internal::Benchmark* b) { Positions(b, false); });
BENCHMARK(BM_ChooseComputerMove)->Apply([](benchmark::internal::Benchmark* b) {
  Positions(b, true);
});

}  // namespace
}  // namespace pebblix

BENCHMARK_MAIN();
