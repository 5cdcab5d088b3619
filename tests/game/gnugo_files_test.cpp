// Game records GNU Go writes (tests/game/data/gnugo, made by make.sh there)
// load in the desktop program with the stones GNU Go itself sees in them;
// the players of a loaded file and the sides the computer plays.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "engine/entry_points.h"
#include "engine/random.h"
#include "game/game_files.h"
#include "game/game_flow.h"
#include "game/replay.h"

namespace pebblix {
namespace {

struct Prompts : Prompter {
  QStringList shown;
  void Warn(const QString& text, const QString&) override { shown << text; }
};

struct Program {
  Engine e;
  GameFlow flow{e, Language::English};
  GameFiles files{flow};
  Prompts prompter;
  int replays = 0;
  Program() {
    SetFixedSeed(e, 5);
    InitEngine(e);
    flow.SetPrompter(&prompter);
    files.SetPrompter(&prompter);
    files.startReplay = [this] { ++replays; };
    flow.NewGameCommand(false);
  }
};

QString DataFile(const QString& name) {
  return QDir(PEBBLIX_GAME_TEST_DATA).filePath("gnugo/" + name);
}

// The stones on the board as GNU Go's list_stones names them: "black ..." and
// "white ..." lines, columns A ... H, J ... and rows from the bottom.
QString ListStones(const Engine& e) {
  const int n = e.settings.BoardSize;
  QString out;
  for (const uint8_t colour : {Black, White}) {
    out += colour == Black ? "black" : "white";
    for (int y = 1; y <= n; ++y) {
      for (int x = 1; x <= n; ++x) {
        if (e.board.BoardGrid[Idx21(x, y)] != colour) continue;
        out +=
            ' ' + QString(QChar(ColumnLetter(x, PointNaming::kGtp))) + QString::number(n + 1 - y);
      }
    }
    out += '\n';
  }
  return out;
}

QString ReadText(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return QString::fromUtf8(f.readAll());
}

TEST(GnuGoFiles, LoadWithTheStonesGnuGoSees) {
  struct Case {
    const char* name;
    int size;
    bool movesAfterSetup;  // an aftermath's moves follow the position
  };
  const Case cases[] = {
      {"printsgf_9x9_black_to_move", 9, false},
      {"printsgf_13x13_white_to_move", 13, false},
      {"printsgf_19x19_handicap4", 19, false},
      {"aftermath_9x9", 9, true},
      {"aftermath_13x13", 13, true},
      {"aftermath_19x19", 19, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program p;
    const QString sgf = DataFile(QString(c.name) + ".sgf");
    ASSERT_TRUE(p.files.LoadGameFile(sgf)) << p.prompter.shown.join("\n").toStdString();
    EXPECT_EQ(p.replays, 1);
    EXPECT_EQ(p.e.settings.BoardSize, c.size);
    EXPECT_GT(p.flow.SetupMoves, 0);

    // The replay starts on the position the file sets up, with the side to
    // move of the file, and goes back no further.
    Replay replay(p.flow);
    replay.StartReplay();
    EXPECT_EQ(p.e.board.MoveNumber, p.flow.SetupMoves + 1);
    const QString setup = ListStones(p.e);
    if (!c.movesAfterSetup) {
      EXPECT_EQ(setup, ReadText(DataFile(QString(c.name) + ".stones")));
      const bool whiteToMove = ReadText(sgf).contains("PL[W]");
      EXPECT_EQ(p.e.board.BlackToMove, !whiteToMove);
    }
    replay.StepBack();
    EXPECT_EQ(p.e.board.MoveNumber, p.flow.SetupMoves + 1);
    replay.GoToMove(0);
    EXPECT_EQ(ListStones(p.e), setup);

    // At the end of the record: GNU Go's stones after its loadsgf.
    replay.GoToMove(kLastMoveTarget);
    EXPECT_EQ(ListStones(p.e), ReadText(DataFile(QString(c.name) + ".stones")));
    EXPECT_TRUE(p.prompter.shown.isEmpty());
  }
}

TEST(GnuGoFiles, AFileShowsItsPlayersButTheComputerKeepsItsSide) {
  QTemporaryDir dir;
  auto write = [&](const char* name, const QByteArray& text) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return dir.filePath(name);
  };
  Program p;
  p.e.settings.BlackPlayer = "Human";
  p.e.settings.WhitePlayer = "Computer";
  ASSERT_TRUE(p.files.LoadGameFile(write("names.sgf", "(;SZ[9]PB[Anna]PW[GNU Go];B[ee])")));
  EXPECT_EQ(p.e.settings.BlackPlayer, "Human");
  EXPECT_EQ(p.flow.PlayerName(Black), "Anna");
  EXPECT_EQ(p.e.settings.WhitePlayer, "Computer");
  EXPECT_TRUE(p.flow.IsComputer(White));
  EXPECT_EQ(p.flow.PlayerName(White), "GNU Go");
  EXPECT_EQ(p.flow.BoardCaption(), "Anna (B) vs GNU Go (W)");

  // An SGF name "Computer" is a person's name: it hands no side to the computer.
  ASSERT_TRUE(p.files.LoadGameFile(write("computer.sgf", "(;SZ[9]PB[Computer]PW[Bert];B[ee])")));
  EXPECT_FALSE(p.flow.IsComputer(Black));
  EXPECT_EQ(p.e.settings.BlackPlayer, "Human");
  EXPECT_EQ(p.flow.PlayerName(Black), "Computer");
  EXPECT_TRUE(p.flow.IsComputer(White));
  EXPECT_EQ(p.flow.PlayerName(White), "Bert");

  // A player chosen afterwards is shown as such; a new game forgets the file's names.
  p.e.settings.WhitePlayer = "Human";
  EXPECT_EQ(p.flow.PlayerName(White), "Human");
  p.e.settings.WhitePlayer = "Computer";
  p.flow.NewGameCommand(false);
  EXPECT_EQ(p.flow.PlayerName(White), "Computer");
  EXPECT_EQ(p.flow.SetupMoves, 0);

  // A .GAM file's players are the program's own record: taken as they are.
  GameSettings record;
  record.BlackPlayer = "Computer";
  record.WhitePlayer = "Carla";
  record.BoardSize = 9;
  record.Handicap = 0;
  ASSERT_TRUE(p.files.LoadGameFile(write("players.gam", GameFileText(record))));
  EXPECT_TRUE(p.flow.IsComputer(Black));
  EXPECT_FALSE(p.flow.IsComputer(White));
  EXPECT_EQ(p.flow.PlayerName(White), "Carla");
}

}  // namespace
}  // namespace pebblix
