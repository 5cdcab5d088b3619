// The time of a whole computer move — the analysis after the opponent's move,
// then the thinking — at every position of the benchmark games (the
// pebblix_gnugo_*.txt move lists), as the user waits for it. One benchmark per
// board size; its counters are the median, the 90th percentile and the
// slowest position in milliseconds. Each position is timed a few times on a
// copy of the engine and its fastest run counts, which keeps the figures
// steady on a busy machine.
//
// Extra options before Google Benchmark's own:
//   --datadir DIR    folder of pebblix.dat (default: found as pebblix-gtp finds it)
//   --repeat N       runs per position (default 3)
//   --level N        playing level (default 5)
//   --per-position   print every position's time
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/pattern_file.h"
#include "engine/random.h"
#include "engine/thinking.h"
#include "tests/support/game_lists.h"

namespace pebblix {
namespace {

struct Options {
  std::string dataDir;
  int repeat = 3;
  int level = 5;
  bool perPosition = false;
};
Options options;

// The benchmark games of one board size, in name order.
std::vector<std::string> GameFiles(int size) {
  std::vector<std::string> files;
  const std::string prefix = "pebblix_gnugo_" + std::to_string(size) + "_";
  for (const auto& entry : std::filesystem::directory_iterator(PEBBLIX_BENCH_GAMES)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The seed a game was played with: the number after "_seed" in its name.
uint32_t SeedOf(const std::string& file) {
  const auto at = file.rfind("_seed");
  return at == std::string::npos ? 1u : static_cast<uint32_t>(std::atoi(file.c_str() + at + 5));
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The fastest of options.repeat computer moves from copies of e.
double TimeComputerMove(const Engine& e) {
  double best = 0;
  for (int run = 0; run < options.repeat; ++run) {
    auto copy = std::make_unique<Engine>(e);
    const auto start = std::chrono::steady_clock::now();
    Analyse(*copy);
    ChooseComputerMove(*copy);
    const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
    benchmark::DoNotOptimize(copy->board.ChosenMove);
    if (run == 0 || ms < best) best = ms;
  }
  return best;
}

// The computer-move times of every position of one game: before each move
// (and after the last) the side to move answers the move just played.
std::vector<double> GameTimes(const std::string& file, int size, bool& loaded) {
  const auto game = testing::ReadGameList(file, size);
  auto e = std::make_unique<Engine>();
  e->settings.BoardSize = static_cast<uint8_t>(size);
  e->PlayingLevel = options.level;
  SetFixedSeed(*e, SeedOf(file));
  loaded = LoadPatterns(*e, options.dataDir) == PatternLoadResult::kLoaded;
  NewGame(*e);
  Analyse(*e);
  std::vector<double> times;
  for (size_t i = 0;; ++i) {
    times.push_back(TimeComputerMove(*e));
    if (options.perPosition) {
      std::printf("%s position %zu: %.3f ms\n", std::filesystem::path(file).filename().c_str(), i,
                  times.back());
    }
    if (i == game.size()) break;
    testing::PlayListedMove(*e, game[i]);
  }
  return times;
}

// The value below which the given fraction of the sorted times lie.
double Quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  const double at = q * static_cast<double>(sorted.size() - 1);
  const size_t low = static_cast<size_t>(at);
  const size_t high = std::min(low + 1, sorted.size() - 1);
  return sorted[low] + (sorted[high] - sorted[low]) * (at - static_cast<double>(low));
}

// Argument: board size. One iteration runs every position of every game.
void BM_ComputerMoveOverGames(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const auto files = GameFiles(size);
  if (files.empty()) {
    state.SkipWithError("no benchmark games of this size");
    return;
  }
  std::vector<double> all;
  bool loaded = true;
  for (auto _ : state) {
    all.clear();
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& file : files) {
      bool gameLoaded = false;
      const auto times = GameTimes(file, size, gameLoaded);
      loaded = loaded && gameLoaded;
      all.insert(all.end(), times.begin(), times.end());
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (!loaded) state.SetLabel("WITHOUT pattern data");
  std::sort(all.begin(), all.end());
  state.counters["positions"] = static_cast<double>(all.size());
  state.counters["median_ms"] = Quantile(all, 0.5);
  state.counters["p90_ms"] = Quantile(all, 0.9);
  state.counters["slowest_ms"] = all.empty() ? 0 : all.back();
}

BENCHMARK(BM_ComputerMoveOverGames)
    ->Arg(9)
    ->Arg(13)
    ->Arg(19)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Takes this program's own options out of argv; false on a bad one.
bool ParseOptions(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--datadir" && hasValue) {
      options.dataDir = argv[++i];
    } else if (a == "--repeat" && hasValue) {
      options.repeat = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--level" && hasValue) {
      options.level = std::atoi(argv[++i]);
    } else if (a == "--per-position") {
      options.perPosition = true;
    } else if (a == "--datadir" || a == "--repeat" || a == "--level") {
      std::fprintf(stderr, "bench_game_moves: %s needs a value\n", a.c_str());
      return false;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return true;
}

}  // namespace
}  // namespace pebblix

int main(int argc, char** argv) {
  if (!pebblix::ParseOptions(argc, argv)) return 2;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
