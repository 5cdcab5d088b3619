// Level 6 in the game flow: the search runs while the event loop goes on,
// its move arrives as any computer move does, the take back stops it, the
// search line explains the move, and the count starts with the ownership's
// dead stones.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/random.h"
#include "game/game_flow.h"

namespace pebblix {
namespace {

QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "game_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app =
      QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  return app ? *app : *QCoreApplication::instance();
}

struct CountingPrompter : Prompter {
  int scores = 0;
  void ShowScore(const CountResult&, const QString&) override { ++scores; }
};

struct Level6 {
  Engine e;
  GameFlow flow{e, Language::English};
  CountingPrompter prompter;
  explicit Level6(int size) {
    App();
    e.settings.BoardSize = static_cast<uint8_t>(size);
    e.settings.Handicap = 1;
    e.settings.BlackPlayer = "Human";
    e.settings.WhitePlayer = "Computer";
    SetFixedSeed(e, 3);
    InitEngine(e);
    flow.SetLevel(kSearchLevel);
    flow.SetPrompter(&prompter);
    flow.SearchThreads = 1;
    flow.SearchSeed = 5;
    flow.NewGameCommand(false);
  }
  // Runs the event loop until the search has ended; the ticks of a timer of
  // the loop counted meanwhile.
  int WaitForTheSearch() {
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(1);
    QElapsedTimer clock;
    clock.start();
    while (flow.Searching() && clock.elapsed() < 60000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return ticks;
  }
};

// A GTP vertex of a 9 x 9 board as the engine's point (row 1 at the bottom).
Point Vertex(const char* v) {
  const int column = v[0] - 'A' + 1 - (v[0] > 'I' ? 1 : 0);
  return Point{static_cast<uint8_t>(column), static_cast<uint8_t>(10 - (v[1] - '0'))};
}

TEST(SearchLevel, TheMoveArrivesThroughTheGameFlowWhileTheEventLoopRuns) {
  Level6 g(9);
  g.flow.SearchPlayouts = 1500;
  uint64_t lastProgress = 0;
  g.flow.searchProgress = [&](uint64_t playouts, float) { lastProgress = playouts; };
  const Point e5 = Vertex("E5");
  g.flow.HumanMoveCommand(e5.x, e5.y);
  ASSERT_EQ(g.e.board.MoveNumber, 2);
  g.flow.TimerTick();
  ASSERT_TRUE(g.flow.Searching());
  EXPECT_TRUE(g.flow.Busy()) << "no other engine command may start";
  EXPECT_EQ(g.e.board.MoveNumber, 2) << "nothing played yet";
  g.flow.TimerTick();
  g.flow.LeftClick(1, 1);
  EXPECT_EQ(g.e.board.BoardGrid[Idx21(1, 1)], Empty);
  EXPECT_GT(g.WaitForTheSearch(), 0) << "the event loop ran during the search";
  ASSERT_FALSE(g.flow.Searching());
  EXPECT_FALSE(g.flow.Busy());
  EXPECT_EQ(g.e.board.MoveNumber, 3) << "white's move is played";
  EXPECT_EQ(g.flow.Level(), kSearchLevel);
  EXPECT_EQ(g.e.PlayingLevel, 5) << "the engine thinks at level 5 for the search";
  EXPECT_EQ(lastProgress, 1500u);
  const SearchNote* note = g.flow.NoteOf(2);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->playouts, 1500u);
  const Point white{g.e.settings.MoveX[2], g.e.settings.MoveY[2]};
  EXPECT_EQ(g.e.board.BoardGrid[Idx21(white.x, white.y)], White);
  EXPECT_EQ(g.flow.NoteAt(white.x, white.y), note);
  EXPECT_EQ(g.flow.NoteAt(e5.x, e5.y), nullptr) << "the human's move";
  // The SGF comment: the knowledge's reasons, then the search line.
  const std::string& comment = g.flow.MoveComments()[2];
  const std::string line = SearchLineText(*note, 9, Language::English, PointNaming::kGtp);
  ASSERT_GE(comment.size(), line.size());
  EXPECT_EQ(comment.substr(comment.size() - line.size()), line);
  EXPECT_EQ(line.rfind("Search: 1,500 playouts, win chance ", 0), 0u) << line;
  // The same seed and budget play the same move.
  Level6 again(9);
  again.flow.SearchPlayouts = 1500;
  again.flow.HumanMoveCommand(e5.x, e5.y);
  again.flow.ComputerMoveCommand();
  again.WaitForTheSearch();
  EXPECT_EQ(Point(again.e.settings.MoveX[2], again.e.settings.MoveY[2]), white);
}

TEST(SearchLevel, TakeBackAndNewGameStopTheSearchFirst) {
  for (const bool newGame : {false, true}) {
    Level6 g(9);
    g.flow.SearchSeconds = 10;
    const Point e5 = Vertex("E5");
    g.flow.HumanMoveCommand(e5.x, e5.y);
    g.flow.ComputerMoveCommand();
    ASSERT_TRUE(g.flow.Searching());
    if (newGame) {
      g.flow.NewGameCommand(false);
      EXPECT_EQ(g.e.board.MoveNumber, 1);
    } else {
      g.flow.TakeBackCommand();
      EXPECT_EQ(g.e.board.BoardGrid[Idx21(e5.x, e5.y)], Empty);
    }
    EXPECT_FALSE(g.flow.Searching());
    EXPECT_FALSE(g.flow.Busy());
    // The stopped search plays nothing later.
    g.WaitForTheSearch();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 150);
    EXPECT_EQ(g.e.board.MoveNumber, 1);
  }
}

TEST(SearchLevel, TheSearchLineInBothLanguages) {
  const SearchNote note{24000, 0.63f, {Point{4, 15}, Point{5, 16}, Point{6, 15}}};
  EXPECT_EQ(SearchLineText(note, 19, Language::English, PointNaming::kGtp),
            "Search: 24,000 playouts, win chance 63 %, expected D5 E4 F5.");
  EXPECT_EQ(SearchLineText(note, 19, Language::Dutch, PointNaming::kGtp),
            "Zoeken: 24.000 partijen, winkans 63 %, verwacht D5 E4 F5.");
  const SearchNote late{1234567, 0.071f, {Point{9, 1}}};
  EXPECT_EQ(SearchLineText(late, 19, Language::English, PointNaming::kGtp),
            "Search: 1,234,567 playouts, win chance 7 %, expected J19.");
  EXPECT_EQ(SearchLineText(SearchNote{500, 1, {}}, 9, Language::Dutch, PointNaming::kGtp),
            "Zoeken: 500 partijen, winkans 100 %.");
}

// Walls on D and E with two eyes each, a lost white stone on B5 and a lost
// black one on H5 (GNU Go lists both dead).
TEST(SearchLevel, TheCountStartsWithTheDeadStonesOfTheOwnership) {
  for (const int level : {5, kSearchLevel}) {
    Level6 g(9);
    g.flow.SetLevel(level);
    std::vector<std::pair<uint8_t, std::string>> stones;
    for (const char* r : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
      stones.push_back({Black, std::string("D") + r});
      stones.push_back({White, std::string("E") + r});
    }
    for (const char* b : {"B4", "B6", "C5", "H5", "A2", "B2", "B1", "A8", "B8", "B9"}) {
      stones.push_back({Black, b});
    }
    for (const char* w : {"B5", "H4", "H6", "G5", "J2", "H2", "H1", "J8", "H8", "H9"}) {
      stones.push_back({White, w});
    }
    for (const auto& [colour, v] : stones) {
      if (SideToMove(g.e) != colour) HumanPass(g.e);
      const Point p = Vertex(v.c_str());
      ASSERT_EQ(MoveLegality(g.e, p.x, p.y), kLegal) << v;
      PlayHumanMove(g.e, p.x, p.y);
    }
    g.flow.CountCommand();
    EXPECT_EQ(g.prompter.scores, 1);
    int marked = 0;
    for (const uint8_t d : g.flow.DeadStones()) marked += d != 0;
    if (level == 5) {
      EXPECT_EQ(marked, 0) << "levels 1 ... 5 start with no dead stones";
      continue;
    }
    EXPECT_EQ(marked, 2);
    const Point b5 = Vertex("B5"), h5 = Vertex("H5");
    EXPECT_NE(g.flow.DeadStones()[Idx19(b5.x, b5.y)], 0);
    EXPECT_NE(g.flow.DeadStones()[Idx19(h5.x, h5.y)], 0);
    // The player can change them: the white stone alive again.
    EXPECT_TRUE(g.flow.ToggleDeadGroup(b5.x, b5.y));
    EXPECT_EQ(g.flow.DeadStones()[Idx19(b5.x, b5.y)], 0);
  }
}

}  // namespace
}  // namespace pebblix
