// Positions and games at the limits of the engine's tables: more chains than
// the old 250, more than 100 areas and areas of more than 255 points, group
// numbers above 100 in the area links, readings at the largest budget on
// boards full of chains short of liberties, and a record of 800 moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/pattern_file.h"
#include "engine/random.h"
#include "engine/reading.h"
#include "engine/trial.h"
#include "tests/support/diagram.h"
#include "tests/support/engine_expectations.h"
#include "tests/support/random_play.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::CheckConsistency;
using testing::ExpectRestored;
using testing::LoadDiagram;

// A 19 x 19 diagram from a rule for each point.
template <typename Rule>
std::string Diagram(Rule rule) {
  std::string d;
  for (int y = 1; y <= 19; ++y) {
    for (int x = 1; x <= 19; ++x) d += rule(x, y);
    d += '\n';
  }
  return d;
}

// The diagram without the chains that it leaves without a liberty.
std::string WithLiberties(std::string d) {
  Engine e;
  LoadDiagram(e, 19, d);
  for (int x = 1; x <= 19; ++x) {
    for (int y = 1; y <= 19; ++y) {
      const ChainId c = e.board.ChainMap[Idx21(x, y)];
      if (c != 0 && e.board.ChainLiberties[c] == 0) d[(y - 1) * 20 + (x - 1)] = '.';
    }
  }
  return d;
}

// Single stones of alternating colours on four points of every five, each
// next to one of the empty fifth points: 276 chains, all but a few at the edge in atari.
std::string ChainsInAtari() {
  return WithLiberties(Diagram([](int x, int y) {
    return (x + 2 * y) % 5 == 0 ? '.' : (x + y) % 2 ? 'O' : 'X';
  }));
}

// A crowded random board: every point a stone with the given percentage.
std::string CrowdedBoard(uint32_t seed, int percent) {
  std::mt19937 rng(seed);
  return WithLiberties(Diagram([&](int, int) {
    if (static_cast<int>(rng() % 100) >= percent) return '.';
    return rng() % 2 ? 'X' : 'O';
  }));
}

// An engine at level 5 (reading budget 300) on the diagram, with the
// pattern data when the build has put it beside the tests.
std::unique_ptr<Engine> AtLevelFive(const std::string& diagram, bool blackToMove = true) {
  auto e = std::make_unique<Engine>();
  LoadPatterns(*e, "");
  SetFixedSeed(*e, 7);
  e->PlayingLevel = 5;
  SetReadingBudget(*e);
  LoadDiagram(*e, 19, diagram, blackToMove);
  return e;
}

int ChainsInUse(const Engine& e) {
  int n = 0;
  for (int c = 1; c <= kMaxChains; ++c) n += e.board.ChainColour[c] != 0;
  return n;
}

// Whether (x, y) is space of an area: influence on it, and empty or a stone
// of the other colour than the influence.
bool AreaPoint(const Engine& e, int x, int y) {
  const int v = InfluenceAt(e, x, y);
  const uint8_t s = e.board.BoardGrid[Idx21(x, y)];
  return (v > 0 && (s == Empty || s == White)) || (v < 0 && (s == Empty || s == Black));
}

// The areas as a flood fill finds them: connected area points of one sign.
// Checks AreaMap and AreaSize against them and returns their sizes.
std::vector<int> CheckAreas(const Engine& e) {
  std::vector<int> sizes;
  std::vector<int> component(kGridCells, -1);
  std::set<int> numbers;
  for (int x = 1; x <= 19; ++x) {
    for (int y = 1; y <= 19; ++y) {
      const int i = Idx21(x, y);
      const uint16_t a = e.areas.AreaMap[i];
      if (!AreaPoint(e, x, y)) {
        EXPECT_EQ(a, 0) << x << "," << y;
        continue;
      }
      if (component[i] >= 0) continue;
      const bool positive = InfluenceAt(e, x, y) > 0;
      const int id = static_cast<int>(sizes.size());
      sizes.push_back(0);
      std::vector<Point> todo{Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)}};
      component[i] = id;
      while (!todo.empty()) {
        const Point p = todo.back();
        todo.pop_back();
        ++sizes[id];
        EXPECT_EQ(e.areas.AreaMap[Idx21(p.x, p.y)], a) << "one area, one number";
        for (int d = 1; d <= 4; ++d) {
          const int nx = p.x + DirX[d];
          const int ny = p.y + DirY[d];
          const int j = Idx21(nx, ny);
          if (nx < 1 || ny < 1 || nx > 19 || ny > 19 || component[j] >= 0) continue;
          if (!AreaPoint(e, nx, ny) || (InfluenceAt(e, nx, ny) > 0) != positive) continue;
          component[j] = id;
          todo.push_back(Point{static_cast<uint8_t>(nx), static_cast<uint8_t>(ny)});
        }
      }
      EXPECT_NE(a, 0);
      EXPECT_TRUE(numbers.insert(a).second) << "area number " << a << " used twice";
      if (a != 0) {
        EXPECT_EQ(e.areas.AreaSize[a], sizes[id]) << "area " << a;
      }
    }
  }
  for (int a = 1; a <= kMaxAreas; ++a) {
    if (numbers.count(a) == 0) {
      EXPECT_EQ(e.areas.AreaSize[a], 0) << "free number " << a;
    }
  }
  return sizes;
}

TEST(Limits, MoreThan250ChainsAreAnalysedAndThoughtAbout) {
  for (const bool blackToMove : {true, false}) {
    auto e = AtLevelFive(ChainsInAtari(), blackToMove);
    ASSERT_EQ(CheckConsistency(*e), "");
    ASSERT_EQ(ChainsInUse(*e), 276);
    ASSERT_NE(e->board.ChainColour[276], 0) << "chain numbers run to 276";
    const std::string board = BoardText(*e);
    Analyse(*e);
    ExpectRestored(*e, board, blackToMove, kNoPoint);
    EXPECT_TRUE(e->internalErrors.empty());
    // A chain in atari has the capture on its liberty as its stored answer.
    int inAtari = 0;
    for (int x = 1; x <= 19; ++x) {
      for (int y = 1; y <= 19; ++y) {
        const uint8_t colour = e->board.BoardGrid[Idx21(x, y)];
        if (colour == Empty || e->board.ChainLiberties[e->board.ChainMap[Idx21(x, y)]] != 1) {
          continue;
        }
        ++inAtari;
        const int32_t answer = CaptureResult(*e, colour, x, y);
        ASSERT_GT(answer, 0) << x << "," << y;
        const int ax = answer % 100;
        const int ay = answer / 100;
        EXPECT_EQ(std::abs(ax - x) + std::abs(ay - y), 1) << "the liberty of " << x << "," << y;
      }
    }
    EXPECT_GE(inAtari, 240);

    Engine before = *e;
    const ComputerMove m = PlayComputerMove(*e);
    ASSERT_EQ(m.status, MoveStatus::kPlayed);
    ASSERT_FALSE(m.move.IsPass()) << "there is a capture to play";
    EXPECT_EQ(MoveLegality(before, m.move.x, m.move.y), kLegal);
    testing::PlayRulesMove(before, m.move.x, m.move.y);
    ExpectRestored(*e, BoardText(before), before.board.BlackToMove, before.board.KoPoint);
    EXPECT_GT(e->board.BlackCaptured + e->board.WhiteCaptured, 0);
    EXPECT_TRUE(e->internalErrors.empty());

    // Taking the capture back gives every chain its stone and number again.
    ASSERT_TRUE(TakeBackMove(*e).done);
    Analyse(*e);
    ExpectRestored(*e, board, blackToMove, kNoPoint);
    EXPECT_EQ(ChainsInUse(*e), 276);
  }
}

TEST(Limits, AreasBeyondAHundredAndLargerThan255Points) {
  struct Case {
    const char* what;
    std::string diagram;
    int areas;    // how many areas at least
    int largest;  // the size of the largest
  };
  const Case cases[] = {
      // Black stones on every other point: each empty point is an area of its own.
      {"181 areas", Diagram([](int x, int y) { return (x + y) % 2 ? 'X' : '.'; }), 181, 1},
      // A loose black net: one area of all the empty points.
      {"one area of 312 points",
       Diagram([](int x, int y) { return x % 3 == 1 && y % 3 == 1 ? 'X' : '.'; }), 1, 312},
  };
  for (const Case& c : cases) {
    auto e = AtLevelFive(c.diagram);
    const std::string board = BoardText(*e);
    Analyse(*e);
    ExpectRestored(*e, board, true, kNoPoint);
    const std::vector<int> sizes = CheckAreas(*e);
    EXPECT_GE(static_cast<int>(sizes.size()), c.areas) << c.what;
    int largest = 0;
    for (int s : sizes) largest = std::max(largest, s);
    EXPECT_EQ(largest, c.largest) << c.what;
    EXPECT_TRUE(e->internalErrors.empty()) << c.what;
    // The computer thinks about such a board without fault.
    const ComputerMove m = PlayComputerMove(*e);
    EXPECT_EQ(m.status, MoveStatus::kPlayed);
    EXPECT_EQ(CheckConsistency(*e), "") << c.what;
    EXPECT_EQ(e->trial.count, 0);
  }
}

TEST(Limits, GroupNumbersAboveAHundredAreLinkedToTheirAreas) {
  auto e = AtLevelFive(ChainsInAtari());
  Analyse(*e);
  CheckAreas(*e);
  // The links as the scan finds them: the first own area, the second
  // distinct one, kThirdArea once a third distinct one touches the group.
  std::vector<std::vector<uint16_t>> touching(kChainSlots);
  for (int x = 1; x <= 19; ++x) {
    for (int y = 1; y <= 19; ++y) {
      const uint8_t c = e->board.BoardGrid[Idx21(x, y)];
      const ChainId g = GroupAt(*e, x, y);
      if ((c != Black && c != White) || g == 0) continue;
      for (int d = 1; d <= 4; ++d) {
        const int nx = x + DirX[d];
        const int ny = y + DirY[d];
        if (e->board.BoardGrid[Idx21(nx, ny)] == Border) continue;
        const uint16_t a = e->areas.AreaMap[Idx21(nx, ny)];
        const int v = InfluenceAt(*e, nx, ny);
        if (a == 0 || (c == Black ? v <= 0 : v >= 0)) continue;
        auto& list = touching[g];
        if (std::find(list.begin(), list.end(), a) == list.end()) list.push_back(a);
      }
    }
  }
  int linkedAboveHundred = 0;
  for (int g = 1; g <= kMaxChains; ++g) {
    const auto& list = touching[g];
    const uint16_t first = list.empty() ? 0 : list[0];
    const uint16_t second = list.size() < 2 ? 0 : list.size() == 2 ? list[1] : kThirdArea;
    EXPECT_EQ(e->areas.GroupFirstArea[g], first) << "group " << g;
    EXPECT_EQ(e->areas.GroupSecondArea[g], second) << "group " << g;
    if (g > 100 && first != 0) ++linkedAboveHundred;
  }
  EXPECT_GT(linkedAboveHundred, 10);
}

TEST(Limits, ReadingAtTheLargestBudgetOnChainsShortOfLiberties) {
  std::vector<std::string> boards{ChainsInAtari()};
  for (uint32_t seed = 1; seed <= 6; ++seed) boards.push_back(CrowdedBoard(seed, 55 + 5 * seed));
  for (const int32_t budget : {300, 1000000}) {
    for (const std::string& d : boards) {
      auto e = AtLevelFive(d);
      e->ReadingBudget = budget;
      const std::string board = BoardText(*e);
      ASSERT_EQ(CheckConsistency(*e), "");
      TakeSnapshot(*e);
      int read = 0;
      for (int x = 1; x <= 19; ++x) {
        for (int y = 1; y <= 19; ++y) {
          const uint8_t colour = e->board.BoardGrid[Idx21(x, y)];
          if (colour == Empty) continue;
          const ChainId c = e->board.ChainMap[Idx21(x, y)];
          if (e->board.ChainLiberties[c] > 3) continue;
          ++read;
          const int32_t answer =
              ReadCapture(*e, 0, static_cast<uint8_t>(x), static_cast<uint8_t>(y), false, false);
          ExpectRestored(*e, board, true, kNoPoint);
          if (answer > 0) {
            // The first attacking move is a legal point for the attacker.
            const auto ax = static_cast<uint8_t>(answer % 100);
            const auto ay = static_cast<uint8_t>(answer / 100);
            Engine attacker = *e;
            attacker.board.BlackToMove = colour == White;
            EXPECT_EQ(MoveLegality(attacker, ax, ay), kLegal) << answer;
          } else {
            EXPECT_TRUE(answer == kSafe || answer == kUndecided) << answer;
          }
        }
      }
      EXPECT_GT(read, 30);
      Analyse(*e);
      ExpectRestored(*e, board, true, kNoPoint);
      const ComputerMove m = PlayComputerMove(*e);
      EXPECT_EQ(m.status, MoveStatus::kPlayed);
      EXPECT_EQ(CheckConsistency(*e), "");
      EXPECT_EQ(e->trial.count, 0);
      EXPECT_TRUE(e->internalErrors.empty());
    }
  }
}

TEST(Limits, ARecordOf800MovesRefusesMove801AndTakesBackToTheStart) {
  auto e = std::make_unique<Engine>();
  e->settings.BoardSize = 9;
  SetFixedSeed(*e, 11);
  InitEngine(*e);
  NewGame(*e);
  Analyse(*e);
  std::mt19937 rng(5);
  // The position before each move, to compare the take backs with.
  std::vector<std::string> boards{BoardText(*e)};
  while (!RecordFull(*e)) {
    const Point p = testing::RandomMove(*e, rng, 70, 10);
    ASSERT_EQ(p.IsPass() ? HumanPass(*e) : PlayHumanMove(*e, p.x, p.y), MoveStatus::kPlayed);
    boards.push_back(BoardText(*e));
  }
  ASSERT_EQ(e->board.MoveNumber, kMaxMoves + 1);
  ASSERT_GT(e->board.BlackCaptured + e->board.WhiteCaptured, 100) << "a game with captures";
  EXPECT_EQ(PlayHumanMove(*e, 1, 1), MoveStatus::kRecordFull);
  EXPECT_EQ(HumanPass(*e), MoveStatus::kRecordFull);
  EXPECT_EQ(PlayComputerMove(*e).status, MoveStatus::kRecordFull);
  EXPECT_EQ(ComputerPass(*e), MoveStatus::kRecordFull);
  EXPECT_EQ(BoardText(*e), boards.back());
  for (int n = kMaxMoves; n >= 1; --n) {
    ASSERT_TRUE(TakeBackMove(*e).done) << n;
    ASSERT_EQ(e->board.MoveNumber, n);
    ASSERT_EQ(BoardText(*e), boards[n - 1]) << "back to move " << n;
    ASSERT_EQ(CheckConsistency(*e), "") << n;
  }
  EXPECT_FALSE(TakeBackMove(*e).done);
  EXPECT_EQ(e->board.BlackCaptured + e->board.WhiteCaptured, 0);
  EXPECT_EQ(e->board.log.count, 0);
}

}  // namespace
}  // namespace pebblix
