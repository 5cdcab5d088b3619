// The tree search: repeatable with one thread and a seed, legal with
// several, stoppable from another thread, keeping subtrees between moves,
// and its ownership finding dead stones.
#include "search/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "search/level.h"
#include "tests/support/diagram.h"

namespace pebblix::search {
namespace {

// Black owns the three left columns behind its wall, White the four right
// ones; the white stone at B5 (2, 5) has one liberty inside Black's area.
constexpr const char* kWalls =
    "...XO....\n"
    ".X.XO.O..\n"
    "...XO....\n"
    ".X.XO..O.\n"
    ".OXXO....\n"
    ".X.XO.O..\n"
    "...XO....\n"
    ".X.XO....\n"
    "...XO....\n";

// A 9 x 9 opening position with a few stones in contact.
constexpr const char* kOpening =
    ".........\n"
    ".........\n"
    "..X...O..\n"
    "...XO....\n"
    "....X....\n"
    "..O......\n"
    "......X..\n"
    ".........\n"
    ".........\n";

SearchConfig Config(uint64_t playouts, int threads = 1, int knowledgeDepth = 0) {
  SearchConfig c;
  c.playouts = playouts;
  c.threads = threads;
  c.seed = 7;
  c.knowledgeDepth = knowledgeDepth;
  return c;
}

bool LegalOrPass(const Engine& e, Point p) {
  return p.IsPass() || MoveLegality(e, p.x, p.y) == kLegal;
}

TEST(Search, OneThreadRepeatsForTheSameSeed) {
  Engine e;
  pebblix::testing::LoadDiagram(e, 9, kOpening, true);
  SearchResult first;
  for (int run = 0; run < 2; ++run) {
    Search s(Config(600, 1, 1));
    s.SetPosition(e, 7);
    const SearchResult r = s.Run();
    ASSERT_EQ(r.playouts, 600u);
    ASSERT_TRUE(LegalOrPass(e, r.best));
    if (run == 0) {
      first = r;
      continue;
    }
    EXPECT_EQ(r.best, first.best);
    ASSERT_EQ(r.candidates.size(), first.candidates.size());
    for (size_t i = 0; i < r.candidates.size(); ++i) {
      EXPECT_EQ(r.candidates[i].move, first.candidates[i].move);
      EXPECT_EQ(r.candidates[i].visits, first.candidates[i].visits);
      EXPECT_EQ(r.candidates[i].pv, first.candidates[i].pv);
    }
  }
}

TEST(Search, SeveralThreadsShareTheTree) {
  Engine e;
  pebblix::testing::LoadDiagram(e, 9, kOpening, false);
  Search s(Config(3000, 4));
  s.SetPosition(e, 7);
  const SearchResult r = s.Run();
  EXPECT_TRUE(LegalOrPass(e, r.best));
  EXPECT_EQ(r.playouts, 3000u);
  EXPECT_EQ(s.RootVisits(), 3000u);
  uint32_t sum = 0;
  for (const Candidate& c : r.candidates) {
    sum += c.visits;
    EXPECT_EQ(c.pv.front(), c.move);
    EXPECT_GE(c.winrate, 0.0f);
    EXPECT_LE(c.winrate, 1.0f);
  }
  // Every playout went through a child of the root.
  EXPECT_EQ(sum, 3000u);
  // All root moves on request: every legal point (no eyes yet) and the pass.
  int legal = 0;
  for (uint8_t x = 1; x <= 9; ++x) {
    for (uint8_t y = 1; y <= 9; ++y) legal += MoveLegality(e, x, y) == kLegal;
  }
  const SearchResult all = s.Current(true);
  EXPECT_EQ(all.candidates.size(), static_cast<size_t>(legal + 1));
  for (const Candidate& c : all.candidates) EXPECT_LE(c.lcb, c.winrate);
}

TEST(Search, StopsFromAnotherThread) {
  Engine e;
  pebblix::testing::LoadDiagram(e, 9, kOpening, true);
  SearchConfig config = Config(0, 2);
  // Progress reports come from the first thread while the search runs.
  std::atomic<int> reports{0};
  config.progressSeconds = 0.001;
  config.progress = [&](const SearchResult& progress) {
    if (progress.playouts > 0) ++reports;
  };
  Search s(config);
  s.SetPosition(e, 7);
  SearchResult r;
  std::thread runner([&] { r = s.Run(); });
  while (s.Current().playouts < 200) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  while (reports.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  s.Stop();
  runner.join();
  EXPECT_GE(r.playouts, 200u);
  EXPECT_TRUE(LegalOrPass(e, r.best));
}

// A stop that arrives before the worker thread has begun to search must not
// be lost (a take back would wait for the whole thinking time); the next
// position starts afresh.
TEST(Search, StopBeforeRunIsKeptUntilTheNextPosition) {
  Engine e;
  pebblix::testing::LoadDiagram(e, 9, kOpening, true);
  Search s(Config(100000));
  s.SetPosition(e, 7);
  s.Stop();
  EXPECT_EQ(s.Run().playouts, 0u);
  s.SetConfig(Config(300));
  s.SetPosition(e, 7);
  EXPECT_EQ(s.Run().playouts, 300u);
}

TEST(Search, TreeReuseKeepsTheSubtree) {
  Engine e;
  pebblix::testing::LoadDiagram(e, 9, kOpening, true);
  // Two searches alike; one follows the game move by move, the other is
  // handed the position two moves on.
  Search a(Config(2000));
  Search b(Config(2000));
  a.SetPosition(e, 7);
  b.SetPosition(e, 7);
  const SearchResult ra = a.Run();
  b.Run();
  ASSERT_GE(ra.pv.size(), 2u);
  const Point move = ra.pv[0];
  const Point reply = ra.pv[1];
  ASSERT_FALSE(move.IsPass());
  ASSERT_FALSE(reply.IsPass());
  const uint32_t childVisits = a.ChildVisits(move);
  ASSERT_GT(childVisits, 100u);
  a.Play(move);
  EXPECT_EQ(a.RootVisits(), childVisits);
  // Handing over the same position again keeps everything.
  a.SetPosition(a.RootPosition());
  EXPECT_EQ(a.RootVisits(), childVisits);
  const uint32_t grandchildVisits = a.ChildVisits(reply);
  ASSERT_GT(grandchildVisits, 0u);

  pebblix::testing::PlayRulesMove(e, move.x, move.y);
  pebblix::testing::PlayRulesMove(e, reply.x, reply.y);
  b.SetPosition(e, 7);
  EXPECT_EQ(b.RootVisits(), grandchildVisits);
  // A position not in the tree starts afresh.
  pebblix::testing::PlayRulesPass(e);
  pebblix::testing::PlayRulesPass(e);
  pebblix::testing::PlayRulesPass(e);
  b.SetPosition(e, 7);
  EXPECT_EQ(b.RootVisits(), 0u);
  // And the kept tree searches on.
  const SearchResult more = a.Run();
  EXPECT_EQ(a.RootVisits(), childVisits + 2000);
  EXPECT_EQ(more.playouts, 2000u);
}

TEST(Search, OwnershipFindsTheDeadStone) {
  Engine e;
  pebblix::testing::LoadDiagram(e, 9, kWalls, false);
  Search s(Config(3000));
  s.SetPosition(e, 7);
  s.Run();
  const Ownership o = s.OwnershipMap();
  ASSERT_EQ(o.playouts, 3000u);
  ASSERT_EQ(o.dead.size(), 1u);
  EXPECT_EQ(o.dead[0], (Point{2, 5}));
  EXPECT_GT(o.Owner(2, 5), 0.5f);
  EXPECT_GT(o.Owner(1, 1), 0.8f);
  EXPECT_LT(o.Owner(9, 9), -0.8f);
  // Black 36 points, White 45 and komi 7.
  EXPECT_NEAR(o.score, 36 - 45 - 7, 3);
  EXPECT_NEAR(o.meanScore, 36 - 45 - 7, 4);
  EXPECT_TRUE(o.Settled(0.8f));

  // In the opening nothing is settled yet.
  pebblix::testing::LoadDiagram(e, 9, kOpening, true);
  s.SetPosition(e, 7);
  s.Run();
  const Ownership open = s.OwnershipMap();
  EXPECT_FALSE(open.Settled(0.8f));
}

// The knowledge engine's own move gets the strongest prior at the root, and
// a big capture is found.
TEST(Search, KnowledgeSteersAndCapturesAreFound) {
  Engine e;
  pebblix::testing::LoadDiagram(e, 9, kOpening, true);
  Engine thinking = e;
  const KnowledgeValues k = Think(thinking);
  ASSERT_FALSE(k.chosen.IsPass());
  Search s(Config(300));
  s.SetPosition(e, 7);
  const SearchResult r = s.Run();
  const Candidate* strongest = nullptr;
  for (const Candidate& c : r.candidates) {
    if (strongest == nullptr || c.priorValue > strongest->priorValue) strongest = &c;
  }
  ASSERT_NE(strongest, nullptr);
  EXPECT_EQ(strongest->move, k.chosen);

  // Both rows of eight are in atari; Black to move takes White's at J8.
  pebblix::testing::LoadDiagram(e, 9,
                                "XXXXXXXX.\n"
                                "OOOOOOOO.\n"
                                "XXXXXXXX.\n"
                                ".........\n"
                                "..O....O.\n"
                                ".........\n"
                                "..O...O..\n",
                                true);
  Search capture(Config(1000));
  capture.SetPosition(e, 7);
  EXPECT_EQ(capture.Run().best, (Point{9, 2}));
}

// Search after search of one position (a GUI restarting its analysis)
// goes on growing one tree, with every thread's chunk of the pool kept, up
// to the limit and never past it; a pool nearly full is reclaimed, so the
// tree then goes on growing where the search looks.
TEST(Search, RepeatedSearchesFillThePoolAndReclaimIt) {
  Engine e;
  pebblix::testing::LoadDiagram(e, 9, kOpening, true);
  constexpr size_t kLimit = 100'000;
  SearchConfig c = Config(400, 4);
  c.maxNodes = kLimit;
  c.expandVisits = 2;
  Search s(c);
  const Position p = PositionOf(e, 7);
  size_t most = 0;
  int grew = 0;
  size_t nodes = 0;
  for (int i = 0; i < 200; ++i) {
    s.SetPosition(p);
    const SearchResult r = s.Run();
    if (s.Reclaims() > 0) break;
    ASSERT_GE(r.nodes, nodes) << "the tree is kept";
    ASSERT_LE(r.nodes, kLimit);
    grew += r.nodes > nodes;
    nodes = r.nodes;
    most = std::max(most, r.nodes);
  }
  EXPECT_GT(grew, 5) << "one search alone does not fill it";
  ASSERT_GT(s.Reclaims(), 0u) << "the full pool was reclaimed";
  // The pool filled up, every thread's chunk used, before the reclaim.
  EXPECT_GT(most, kLimit / 2);
  // Afterwards the tree goes on: the best line is there and grows again.
  const SearchResult after = s.Run();
  EXPECT_LE(after.nodes, kLimit);
  EXPECT_GE(after.pv.size(), 4u);
  const SearchResult later = s.Run();
  EXPECT_GT(later.nodes, after.nodes);
  EXPECT_GT(later.rootVisits, after.rootVisits);
}

// One long search on a small pool: reclaimed again and again, it keeps its
// statistics at the root and its expected line.
TEST(Search, ALongSearchReclaimsItsPool) {
  Engine e;
  pebblix::testing::LoadDiagram(e, 9, kOpening, true);
  SearchConfig c = Config(60'000, 4);
  c.maxNodes = 20'000;
  Search s(c);
  s.SetPosition(PositionOf(e, 7));
  const SearchResult r = s.Run();
  EXPECT_GE(s.Reclaims(), 2u);
  EXPECT_LE(r.nodes, c.maxNodes);
  EXPECT_GE(r.rootVisits, 60'000u) << "the root's visits survive the reclaims";
  EXPECT_GE(r.pv.size(), 4u);
  EXPECT_FALSE(r.candidates.empty());
}

// Black's small corner against White's whole board: decided for White.
constexpr const char* kDecided =
    "XX.O.O.O.\n"
    "X.XO.O.O.\n"
    "XX.O.....\n"
    "OOOO.O.O.\n"
    ".........\n"
    ".O.O.O.O.\n"
    ".........\n"
    ".O.O.O.O.\n"
    ".........\n";

// Once a search finds the game decided, the next counts its playouts with
// the komi moved by half the expected lead, towards the side behind; the
// win chances it reports stay those of the real komi. An open game keeps
// the real komi, and a search of another game starts without a shift.
TEST(Search, ADecidedGameIsSteeredByTheScore) {
  for (const bool blackToMove : {true, false}) {
    Engine e;
    pebblix::testing::LoadDiagram(e, 9, kDecided, blackToMove);
    Search s(Config(2000));
    s.SetPosition(PositionOf(e, 7));
    const SearchResult first = s.Run();
    EXPECT_EQ(s.DynamicKomi(), 0) << "no search before";
    const float lead = s.OwnershipMap().meanScore;
    ASSERT_LT(lead, -20) << "White far ahead";
    s.SetPosition(PositionOf(e, 7));
    const SearchResult second = s.Run();
    EXPECT_NEAR(s.DynamicKomi(), 0.5f * lead, 0.01f);
    // While the game the tree sees is still one-sided, further towards the lead.
    s.SetPosition(PositionOf(e, 7));
    s.Run();
    EXPECT_LT(s.DynamicKomi(), 0.5f * lead - 1) << lead;
    EXPECT_GT(s.DynamicKomi(), 1.2f * lead) << lead;
    // Reported against the real komi: still decided for White.
    const float whiteWins = blackToMove ? 1 - second.winrate : second.winrate;
    const float whiteWinsBefore = blackToMove ? 1 - first.winrate : first.winrate;
    EXPECT_GT(whiteWinsBefore, 0.9f);
    EXPECT_GT(whiteWins, 0.9f);
  }
  // An open game keeps the real komi.
  Engine e;
  pebblix::testing::LoadDiagram(e, 9, kOpening, true);
  Search s(Config(1000));
  for (int i = 0; i < 2; ++i) {
    s.SetPosition(PositionOf(e, 7));
    s.Run();
  }
  EXPECT_EQ(s.DynamicKomi(), 0);
  // Without it, never.
  SearchConfig off = Config(1000);
  off.dynamicKomi = false;
  Engine d;
  pebblix::testing::LoadDiagram(d, 9, kDecided, true);
  Search plain(off);
  for (int i = 0; i < 2; ++i) {
    plain.SetPosition(PositionOf(d, 7));
    plain.Run();
  }
  EXPECT_EQ(plain.DynamicKomi(), 0);
}

// Stands for the windows of the desktop program: it may be reached from
// the thread that owns it only.
struct ThreadCheckingObserver : EngineObserver {
  const std::thread::id owner = std::this_thread::get_id();
  std::atomic<int> calls{0};
  std::atomic<int> fromOtherThreads{0};
  void ShowThinkStage(uint8_t, int32_t) override { Count(); }
  void ReportInternalError(uint8_t) override { Count(); }
  void Count() {
    ++calls;
    if (std::this_thread::get_id() != owner) ++fromOtherThreads;
  }
};

// The search thinks with copies of the engine it is given, on its own
// threads too: they report to nobody, and the internal errors they raise
// are handed to the caller after the search.
TEST(Search, ItsEnginesReportToNobodyAndHandOverTheirErrors) {
  for (const bool broken : {false, true}) {
    Engine e;
    pebblix::testing::LoadDiagram(e, 9, kOpening, true);
    ThreadCheckingObserver observer;
    e.observer = &observer;
    const Position p = PositionOf(e, 7);
    // Move values know no 11 x 11 board: every thinking raises internal
    // error 2 (the search's position stays 9 x 9).
    if (broken) e.settings.BoardSize = 11;
    Search s(Config(1500, 2, 1));
    s.SetPosition(p, &e);
    const SearchResult r = s.Run();
    EXPECT_GT(r.playouts, 0u);
    EXPECT_EQ(observer.fromOtherThreads.load(), 0);
    EXPECT_EQ(observer.calls.load(), 0) << "the caller shows what the search hands over";
    const std::vector<uint8_t> errors = s.TakeInternalErrors();
    if (broken) {
      // The root's thinking and every expansion below it.
      EXPECT_GE(std::count(errors.begin(), errors.end(), 2), 2) << errors.size();
    } else {
      EXPECT_TRUE(errors.empty());
    }
    EXPECT_TRUE(s.TakeInternalErrors().empty()) << "handed over once";
    EXPECT_TRUE(e.internalErrors.empty()) << "the given engine is left alone";
  }
}

// A root move that brings back an earlier position of the game is left out.
TEST(Search, RootMovesKeepToPositionalSuperko) {
  Engine e;
  // Black takes the white stone at 2,2 by playing 2,3.
  pebblix::testing::LoadDiagram(e, 5,
                                ".X...\n"
                                "XOX..\n"
                                ".....\n"
                                ".....\n"
                                ".....\n");
  Position p = PositionOf(e, 0);
  PlayoutBoard after;
  LoadPosition(after, p);
  after.Play(after.At(2, 3));
  for (const bool repeated : {false, true}) {
    if (repeated) p.history = {after.StoneHash()};
    Search s(Config(50));
    s.SetPosition(p);
    s.Run();
    bool listed = false;
    for (const Candidate& c : s.Current(true).candidates) listed = listed || c.move == Point{2, 3};
    EXPECT_EQ(listed, !repeated);
  }
}

// After the opponent's pass the winner passes too; the loser plays on.
// Plays "b C3 w E5 b pass ..." (GTP vertices, row 1 at the bottom) on an
// empty board of the size.
void PlayGtpMoves(Engine& e, int size, const std::string& moves) {
  e.settings.BoardSize = static_cast<uint8_t>(size);
  InitEngine(e);
  NewGame(e);
  std::istringstream in(moves);
  std::string colour, vertex;
  while (in >> colour >> vertex) {
    ASSERT_EQ(SideToMove(e), colour == "b" ? Black : White) << moves;
    if (vertex == "pass") {
      HumanPass(e);
      continue;
    }
    const int column = vertex[0] - 'A' + 1 - (vertex[0] > 'I' ? 1 : 0);
    const int row = std::stoi(vertex.substr(1));
    const Point p{static_cast<uint8_t>(column), static_cast<uint8_t>(size + 1 - row)};
    ASSERT_EQ(MoveLegality(e, p.x, p.y), kLegal) << vertex;
    PlayHumanMove(e, p.x, p.y);
  }
}

// After the opponent's pass a pass ends the game: the search passes back
// only on a settled board whose count it wins, however well the count of
// an unsettled board looks.
TEST(Search, PassesBackOnlyOnASettledBoardThatItWins) {
  struct Case {
    const char* moves;
    float komi;
    bool pass;
  };
  const Case cases[] = {
      {"b C3 w E5 b G7 w C5 b C7 w D7 b pass", 7, false},
      {"b E5 w D4 b pass", 0, false},
  };
  for (const Case& c : cases) {
    Engine e;
    PlayGtpMoves(e, 9, c.moves);
    Search s(Config(3000));
    s.SetPosition(PositionOf(e, c.komi));
    const SearchResult r = s.Run();
    const Point move = MoveAfterSearch(s, r);
    EXPECT_EQ(move.IsPass(), c.pass) << c.moves;
    EXPECT_TRUE(LegalOrPass(e, move)) << c.moves;
  }
  // The walls: a finished game, which White wins and Black loses.
  for (const bool whiteToMove : {true, false}) {
    Engine e;
    pebblix::testing::LoadDiagram(e, 9, kWalls, !whiteToMove);
    Position p = PositionOf(e, 7);
    p.lastMove = kPass;
    p.passes = 1;
    Search s(Config(3000));
    s.SetPosition(p);
    const SearchResult r = s.Run();
    EXPECT_EQ(MoveAfterSearch(s, r).IsPass(), whiteToMove) << "white to move " << whiteToMove;
  }
}

}  // namespace
}  // namespace pebblix::search
