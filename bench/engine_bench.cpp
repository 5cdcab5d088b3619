// Baseline figures of the engine's two costly steps: the analysis after a
// move and the thinking of a computer move, on positions of real games.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/entry_points.h"
#include "engine/thinking.h"
#include "tests/support/game_lists.h"

namespace pebblix {
namespace {

// An engine at the position after the first `moves` moves of the game.
std::unique_ptr<Engine> Position(int size, int moves, int level) {
  auto e = std::make_unique<Engine>();
  const auto game = testing::ReadGameList(
      std::string(PEBBLIX_BENCH_GAMES) + "/gnugo_selfplay_" + std::to_string(size) + ".txt", size);
  testing::ReplayGameList(*e, game, size, moves, level, 1);
  return e;
}

// Arguments: board size, number of moves played, level.
void BM_Analyse(benchmark::State& state) {
  auto e = Position(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)));
  for (auto _ : state) Analyse(*e);
}

// Arguments: board size, number of moves played, level.
void BM_ChooseComputerMove(benchmark::State& state) {
  auto e = Position(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)));
  for (auto _ : state) ChooseComputerMove(*e);
}

// A whole computer move as the user waits for it: the analysis after the
// opponent's move, then the thinking. Arguments as above.
void BM_ComputerMove(benchmark::State& state) {
  auto e = Position(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)));
  for (auto _ : state) {
    Analyse(*e);
    ChooseComputerMove(*e);
  }
}

void Positions(benchmark::internal::Benchmark* b) {
  const std::vector<std::vector<int64_t>> positions = {
      {9, 30}, {13, 50}, {19, 30}, {19, 100}, {19, 170}};
  for (const auto& p : positions) {
    for (int64_t level : {1, 3, 5}) b->Args({p[0], p[1], level});
  }
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Analyse)->Apply(Positions);
BENCHMARK(BM_ChooseComputerMove)->Apply(Positions);
BENCHMARK(BM_ComputerMove)->Apply(Positions);

}  // namespace
}  // namespace pebblix

BENCHMARK_MAIN();
