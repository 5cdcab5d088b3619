// Speed of the search: bare playouts per second from middle-game positions
// of real games, and whole searches on 1 and 4 threads (the speed-up). Run
// build/bin/bench_search; the playouts/s counters are per second of wall
// time, "per_thread" divides by the threads.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "search/knowledge.h"
#include "search/playout.h"
#include "search/search.h"
#include "tests/support/game_lists.h"

namespace pebblix::search {
namespace {

// The position after the first `moves` moves of the GNU Go self-play game.
std::unique_ptr<Engine> GamePosition(int size, int moves) {
  auto e = std::make_unique<Engine>();
  const auto game = testing::ReadGameList(
      std::string(PEBBLIX_BENCH_GAMES) + "/gnugo_selfplay_" + std::to_string(size) + ".txt", size);
  testing::ReplayGameList(*e, game, size, moves, 1, 1);
  return e;
}

float Komi(int size) {
  return size == 19 ? 7.5f : 7.0f;
}

// Arguments: board size, moves played.
void BM_Playout(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  auto e = GamePosition(size, static_cast<int>(state.range(1)));
  PlayoutBoard start;
  LoadPosition(start, PositionOf(*e, Komi(size)));
  Rng rng(1);
  PlayoutBoard b;
  int moves[4 * kMaxCells];
  uint8_t owner[kMaxCells];
  int64_t length = 0;
  for (auto _ : state) {
    b = start;
    length += Playout(b, rng, moves, 4 * kMaxCells);
    benchmark::DoNotOptimize(AreaScore(b, owner));
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["playouts/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["moves"] = static_cast<double>(length) / static_cast<double>(state.iterations());
}

// A whole search of a fixed number of playouts without the knowledge engine
// (its one call at the root is timed apart by bench_engine). Arguments:
// board size, moves played, threads.
void BM_Search(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(2));
  auto e = GamePosition(size, static_cast<int>(state.range(1)));
  SearchConfig config;
  config.threads = threads;
  config.playouts = size == 9 ? 40000 : 10000;
  config.knowledgeDepth = -1;
  config.reuseTree = false;
  uint64_t playouts = 0;
  for (auto _ : state) {
    Search s(config);
    s.SetPosition(*e, Komi(size));
    playouts += s.Run().playouts;
  }
  state.counters["playouts/s"] =
      benchmark::Counter(static_cast<double>(playouts), benchmark::Counter::kIsRate);
  state.counters["per_thread"] =
      benchmark::Counter(static_cast<double>(playouts) / threads, benchmark::Counter::kIsRate);
}

// What one knowledge prior costs: the engine's thinking after a move, as a
// node near the root gets it. Arguments: board size, moves played, level.
void BM_KnowledgeAfterMove(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  auto e = GamePosition(size, static_cast<int>(state.range(1)));
  e->PlayingLevel = static_cast<int32_t>(state.range(2));
  PlayoutBoard b;
  LoadPosition(b, PositionOf(*e, Komi(size)));
  // Some legal point near the middle.
  int move = 0;
  for (int i = 0; i < b.EmptyCount() && move == 0; ++i) {
    if (b.IsLegal(b.EmptyAt(i))) move = b.EmptyAt(i);
  }
  for (auto _ : state) {
    Engine copy = *e;
    benchmark::DoNotOptimize(ThinkAfter(copy, PointOf(b, move)).chosen);
  }
}

// A long search as the desktop's or a GUI's analysis runs it: 60 s on 4
// threads on 19 x 19 with the default memory and the knowledge priors,
// reporting the playouts per second, the tree's nodes at the end, the
// reclaims of its pool and the length of the expected line. Argument: seconds.
void BM_LongSearch(benchmark::State& state) {
  auto e = GamePosition(19, 100);
  SearchConfig config;
  config.threads = 4;
  config.playouts = 0;
  config.seconds = static_cast<double>(state.range(0));
  SearchResult r;
  uint64_t reclaims = 0;
  for (auto _ : state) {
    Search s(config);
    s.SetPosition(*e, Komi(19));
    r = s.Run();
    reclaims = s.Reclaims();
  }
  state.counters["playouts/s"] = static_cast<double>(r.playouts) / r.seconds;
  state.counters["nodes"] = static_cast<double>(r.nodes);
  state.counters["limit"] = static_cast<double>(config.maxNodes);
  state.counters["reclaims"] = static_cast<double>(reclaims);
  state.counters["pv"] = static_cast<double>(r.pv.size());
}

BENCHMARK(BM_LongSearch)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_KnowledgeAfterMove)
    ->Args({9, 20, 3})
    ->Args({19, 100, 3})
    ->Args({19, 100, 5})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Playout)->Args({9, 20})->Args({9, 30})->Args({19, 60})->Args({19, 100});
BENCHMARK(BM_Search)
    ->Args({9, 20, 1})
    ->Args({9, 20, 4})
    ->Args({9, 30, 1})
    ->Args({19, 100, 1})
    ->Args({19, 100, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace pebblix::search

BENCHMARK_MAIN();
