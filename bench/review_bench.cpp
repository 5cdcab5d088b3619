// Speed of the game review: a whole review of a 9 x 9 game of 60 moves and
// of a 19 x 19 game of 250 moves at the default budget (3,000 playouts a
// position), on 1 and 4 threads, the first pass alone and with the second,
// deeper pass. Run build/bin/bench_review; the times are wall-clock seconds
// of one review.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/pattern_file.h"
#include "review/review.h"
#include "tests/support/game_lists.h"

namespace pebblix::review {
namespace {

// The first `moves` moves of a benchmark game (GTP vertices, black first).
SgfGame BenchmarkGame(const std::string& name, int size, size_t moves, double komi) {
  SgfGame g;
  g.boardSize = size;
  g.hasKomi = true;
  g.komi = komi;
  const std::vector<Point> list =
      testing::ReadGameList(std::string(PEBBLIX_BENCH_GAMES) + "/" + name, size);
  for (size_t i = 0; i < list.size() && i < moves; ++i) {
    g.moves.push_back(SgfMove{i % 2 == 0 ? Black : White, list[i], ""});
  }
  return g;
}

const Engine& Knowledge() {
  static Engine* e = [] {
    auto* k = new Engine;
    LoadPatterns(*k, "");
    return k;
  }();
  return *e;
}

// Arguments: board size, threads, the second pass (0 or 1).
void BM_Review(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const SgfGame g = size == 9 ? BenchmarkGame("pebblix_gnugo_9_seed5.txt", 9, 60, 7)
                              : BenchmarkGame("pebblix_gnugo_19_seed1.txt", 19, 250, 7.5);
  ReviewOptions o;
  o.threads = static_cast<int>(state.range(1));
  o.deep = state.range(2) != 0;
  int flagged = 0;
  for (auto _ : state) {
    GameReview r;
    std::string error;
    if (!ReviewGame(g, Knowledge(), o, r, error)) state.SkipWithError(error.c_str());
    flagged = 0;
    for (const MoveReview& m : r.moves) flagged += m.moveClass != MoveClass::kNone;
  }
  state.counters["moves"] = static_cast<double>(g.moves.size());
  state.counters["flagged"] = flagged;
}
BENCHMARK(BM_Review)
    ->ArgsProduct({{9}, {1, 4}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_Review)
    ->ArgsProduct({{19}, {1, 4}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace pebblix::review

BENCHMARK_MAIN();
