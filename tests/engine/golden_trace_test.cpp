// Whole games replayed through the entry points with a fixed seed: at every
// position the thinking runs for the side to move, and the chosen move, the
// value grid, the reasons, the analysis grids and the chain numbers must stay
// exactly as recorded. The trace files keep a 64-bit hash of each grid per
// position and the full text of a few positions; a failure names the game,
// the position and the grids that differ.
//
// The games are the benchmark games under bench/games, played with a frozen
// copy of the pattern data (tests/engine/data/trace_patterns), so that tuning
// the real pattern data does not move the traces. Regenerate them only on
// purpose, with PEBBLIX_UPDATE_GOLDEN=1, and review the difference.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/pattern_file.h"
#include "engine/random.h"
#include "engine/thinking.h"
#include "gtp/vertex.h"
#include "tests/support/game_lists.h"

namespace pebblix {
namespace {

// The traced grids, in the order of the hash columns of a trace line.
enum Grid {
  kChosen,
  kValues,
  kReasons,
  kInfluence,
  kCaptures,
  kGroups,
  kAreas,
  kChains,
  kOther,
  kGridCount
};
constexpr std::array<const char*, kGridCount> kGridNames = {
    "chosen move", "MoveValueGrid", "MoveReasonList", "InfluenceGrid", "CaptureResultGrid",
    "GroupMap",    "AreaMap",       "ChainMap",       "other state"};

struct TraceGame {
  const char* name;  // bench/games/<name>.txt and golden/trace_<name>.txt
  int size;
  uint32_t seed;
  std::vector<int> fullTextAt;  // positions whose whole text is kept too
};

// How GoogleTest names a game in its output.
void PrintTo(const TraceGame& g, std::ostream* out) {
  *out << g.name;
}

const std::vector<TraceGame>& TraceGames() {
  static const std::vector<TraceGame> games = {
      {"pebblix_gnugo_19_seed1", 19, 1, {80, 200}}, {"pebblix_gnugo_19_seed2", 19, 2, {120}},
      {"pebblix_gnugo_19_seed3", 19, 3, {160}},     {"pebblix_gnugo_13_seed6", 13, 6, {60}},
      {"pebblix_gnugo_9_seed5", 9, 5, {30}},
  };
  return games;
}

// Rows of a board-shaped area as text; cell(x, y) gives one number.
template <typename Cell>
std::string Rows(int from, int to, Cell cell) {
  std::string out;
  for (int y = from; y <= to; ++y) {
    for (int x = from; x <= to; ++x) {
      if (x > from) out += ' ';
      out += std::to_string(cell(x, y));
    }
    out += '\n';
  }
  return out;
}

// Everything else the thinking and the analysis leave behind.
std::string OtherText(const Engine& e) {
  std::ostringstream out;
  const int n = e.settings.BoardSize;
  out << "live\n"
      << Rows(0, n + 1, [&](int x, int y) { return e.influence.LiveStoneGrid[Idx21(x, y)]; });
  out << "groups";
  for (int g = 1; g <= kMaxChains; ++g) {
    if (e.groups.GroupColour[g] != 0 || e.groups.GroupStrength[g] != 0) {
      out << ' ' << g << ':' << int(e.groups.GroupColour[g]) << ',' << e.groups.GroupStrength[g]
          << ',' << e.areas.GroupFirstArea[g] << ',' << e.areas.GroupSecondArea[g];
    }
  }
  out << "\nareas";
  for (int a = 1; a <= kMaxAreas; ++a) {
    if (e.areas.AreaSize[a] != 0) out << ' ' << a << ':' << e.areas.AreaSize[a];
  }
  out << "\nchains";
  for (int c = 1; c <= kMaxChains; ++c) {
    if (e.board.ChainColour[c] != 0) {
      out << ' ' << c << ':' << int(e.board.ChainColour[c]) << ',' << e.board.ChainStones[c] << ','
          << e.board.ChainLiberties[c];
    }
  }
  out << "\nko " << int(e.board.KoPoint.x) << ',' << int(e.board.KoPoint.y) << " black "
      << e.board.BlackToMove << " depth " << e.trial.TrialDepth << " stack " << e.trial.count
      << "\nmask\n"
      << Rows(1, n, [&](int x, int y) { return e.joseki.JosekiAreaMask[Idx19(x, y)]; });
  out << "errors";
  for (uint8_t number : e.internalErrors) out << ' ' << int(number);
  out << '\n';
  return out.str();
}

// The text of each traced grid at the current position.
std::array<std::string, kGridCount> GridTexts(const Engine& e) {
  const int n = e.settings.BoardSize;
  std::array<std::string, kGridCount> t;
  // The traces were recorded when a pass was written "pass".
  const Point chosen = e.board.ChosenMove;
  t[kChosen] = (chosen.IsPass() ? std::string("pass") : GtpVertex(chosen, n)) + "\n";
  t[kValues] = Rows(1, n, [&](int x, int y) { return e.values.MoveValueGrid[Idx19(x, y)]; });
  for (int i = 1; i <= e.values.MoveReasonCount; ++i) {
    const MoveReason& r = e.values.MoveReasonList[i];
    t[kReasons] += std::to_string(r.X) + ',' + std::to_string(r.Y) + ' ' + r.Kind + ' ' +
                   std::to_string(r.Detail) + '\n';
  }
  t[kInfluence] =
      Rows(0, n + 1, [&](int x, int y) { return e.influence.InfluenceGrid[Idx21(x, y)]; });
  t[kCaptures] = Rows(1, n, [&](int x, int y) { return CaptureResult(e, Black, x, y); }) +
                 Rows(1, n, [&](int x, int y) { return CaptureResult(e, White, x, y); });
  t[kGroups] = Rows(1, n, [&](int x, int y) { return e.groups.GroupMap[Idx19(x, y)]; });
  t[kAreas] = Rows(0, n + 1, [&](int x, int y) { return e.areas.AreaMap[Idx21(x, y)]; });
  t[kChains] = Rows(1, n, [&](int x, int y) { return e.board.ChainMap[Idx21(x, y)]; });
  t[kOther] = OtherText(e);
  return t;
}

// FNV-1a, 64 bits.
uint64_t Hash(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string Hex(uint64_t h) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(h));
  return buffer;
}

// One line per position ("position hash hash ..."), then the whole text of the
// positions in fullTextAt, each grid under its own heading.
struct Trace {
  std::vector<std::string> lines;
  std::map<int, std::array<std::string, kGridCount>> full;
};

std::string TraceLine(int position, const std::array<std::string, kGridCount>& texts) {
  std::string line = std::to_string(position);
  for (const std::string& t : texts) line += ' ' + Hex(Hash(t));
  return line;
}

std::string FullTextHeading(int position, int grid) {
  return "== " + std::to_string(position) + " " + kGridNames[grid];
}

// Plays the game through the entry points; before every move (and after the
// last) the side to move thinks and the position is traced.
Trace RunTrace(const TraceGame& g) {
  const auto game =
      testing::ReadGameList(std::string(PEBBLIX_GAMES_DIR) + "/" + g.name + ".txt", g.size);
  auto e = std::make_unique<Engine>();
  e->settings.BoardSize = static_cast<uint8_t>(g.size);
  e->PlayingLevel = 5;
  SetFixedSeed(*e, g.seed);
  EXPECT_EQ(LoadPatterns(*e, PEBBLIX_TRACE_DATA_DIR), PatternLoadResult::kLoaded);
  NewGame(*e);
  Analyse(*e);
  Trace trace;
  for (int position = 0;; ++position) {
    ChooseComputerMove(*e);
    const auto texts = GridTexts(*e);
    trace.lines.push_back(TraceLine(position, texts));
    for (int at : g.fullTextAt) {
      if (at == position) trace.full[position] = texts;
    }
    if (position == static_cast<int>(game.size())) break;
    testing::PlayListedMove(*e, game[position]);
  }
  return trace;
}

std::string TraceFile(const TraceGame& g) {
  return std::string(PEBBLIX_GOLDEN_DIR) + "/trace_" + g.name + ".txt";
}

void WriteTrace(const TraceGame& g, const Trace& trace) {
  std::ofstream out(TraceFile(g));
  out << "# " << g.name << ", level 5, seed " << g.seed << ": position, then the hashes of:";
  for (const char* name : kGridNames) out << ' ' << name << ';';
  out << "\n";
  for (const std::string& line : trace.lines) out << line << "\n";
  for (const auto& [position, texts] : trace.full) {
    for (int grid = 0; grid < kGridCount; ++grid) {
      out << FullTextHeading(position, grid) << "\n" << texts[grid];
    }
  }
}

// The recorded trace: its lines and, under each heading, the text after it.
struct RecordedTrace {
  std::vector<std::string> lines;
  std::map<std::string, std::string> full;
};

RecordedTrace ReadTrace(const TraceGame& g) {
  RecordedTrace r;
  std::ifstream in(TraceFile(g));
  std::string heading;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#", 0) == 0) continue;
    if (line.rfind("== ", 0) == 0) {
      heading = line;
      r.full[heading];
    } else if (heading.empty()) {
      r.lines.push_back(line);
    } else {
      r.full[heading] += line + "\n";
    }
  }
  return r;
}

// Which grids two trace lines disagree on.
std::string DifferingGrids(const std::string& got, const std::string& want) {
  std::istringstream a(got);
  std::istringstream b(want);
  std::string position, wantPosition;
  a >> position;
  b >> wantPosition;
  std::string names;
  for (int grid = 0; grid < kGridCount; ++grid) {
    std::string x, y;
    a >> x;
    b >> y;
    if (x != y) names += std::string(names.empty() ? "" : ", ") + kGridNames[grid];
  }
  return names;
}

class GoldenTrace : public ::testing::TestWithParam<TraceGame> {};

TEST_P(GoldenTrace, EveryPositionThinksAsRecorded) {
  const TraceGame& g = GetParam();
  const Trace trace = RunTrace(g);
  if (std::getenv("PEBBLIX_UPDATE_GOLDEN") != nullptr) {
    WriteTrace(g, trace);
    return;
  }
  const RecordedTrace want = ReadTrace(g);
  ASSERT_FALSE(want.lines.empty()) << "missing trace " << TraceFile(g);
  ASSERT_EQ(trace.lines.size(), want.lines.size()) << "positions in " << TraceFile(g);
  int failures = 0;
  for (size_t i = 0; i < trace.lines.size() && failures < 5; ++i) {
    if (trace.lines[i] == want.lines[i]) continue;
    ++failures;
    ADD_FAILURE() << g.name << ": at position " << i << " (after " << i
                  << " moves) these differ: " << DifferingGrids(trace.lines[i], want.lines[i]);
  }
  for (const auto& [position, texts] : trace.full) {
    for (int grid = 0; grid < kGridCount; ++grid) {
      const auto it = want.full.find(FullTextHeading(position, grid));
      ASSERT_NE(it, want.full.end()) << FullTextHeading(position, grid);
      EXPECT_EQ(texts[grid], it->second) << g.name << " " << FullTextHeading(position, grid);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BenchmarkGames, GoldenTrace, ::testing::ValuesIn(TraceGames()),
                         [](const ::testing::TestParamInfo<TraceGame>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pebblix
