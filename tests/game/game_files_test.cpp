// Game files: the ".GAM" format byte for byte, games saved and loaded again,
// the files that are refused with the game in progress untouched, saves that
// fail without harming an existing file, SGF in the desktop program with the
// computer's comments, a file's players and first node kept with its game
// while the settings keep the user's players, and the dialogs' texts.
#include "game/game_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/random.h"
#include "game/ini_file.h"
#include "game/replay.h"
#include "game/settings.h"
#include "records/sgf.h"
#include "tests/records/record_helpers.h"
#include "tests/support/diagram.h"

namespace pebblix {
namespace {

using testing::BoardText;
using testing::PlayRandomGame;
using testing::RecordText;
using testing::ReplayedBoard;

struct FakePrompter : Prompter {
  QStringList shown;
  std::function<void()> onInform;
  void Inform(const QString& text, const QString& caption) override {
    if (onInform) onInform();
    shown << caption + ": " + text;
  }
  void Warn(const QString& text, const QString& caption) override {
    shown << caption + ": " + text;
  }
};

struct FakeDialogs : FileDialogs {
  QString answer;  // the name the user picks; empty: cancelled
  QStringList asked;
  QString SaveFileName(const QString& title, const QString& filter) override {
    asked << title << filter;
    return answer;
  }
  QString OpenFileName(const QString& title, const QString& filter) override {
    asked << title << filter;
    return answer;
  }
};

// One desktop program: the engine, the game flow and the game files.
struct Program {
  Engine e;
  GameFlow flow;
  GameFiles files{flow};
  FakePrompter prompter;
  FakeDialogs dialogs;
  int replays = 0;
  explicit Program(Language lang = Language::English) : flow(e, lang) {
    SetFixedSeed(e, 5);
    InitEngine(e);
    flow.SetPrompter(&prompter);
    files.SetPrompter(&prompter);
    files.SetDialogs(&dialogs);
    files.startReplay = [this] { ++replays; };
  }
};

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A short legal game on 9 x 9: black E5, white C3, black passes.
GameSettings SmallRecord() {
  GameSettings r;
  r.BoardSize = 9;
  r.Handicap = 1;
  r.MoveX[1] = 5, r.MoveY[1] = 5;
  r.MoveX[2] = 3, r.MoveY[2] = 3;
  r.MoveX[3] = 255, r.MoveY[3] = 255;
  for (int i = 1; i <= 9; ++i) r.ReservedLines[i] = std::string(25, ' ');
  return r;
}

TEST(GameFileFormat, LinesAreExactlyAsWritten) {
  // Handicap 2 on 19 x 19 (Q16, then D4 after white's empty turn), a white
  // pass, black D16.
  GameSettings r;
  r.Handicap = 2;
  r.MoveX[1] = 16, r.MoveY[1] = 4;
  r.MoveX[3] = 4, r.MoveY[3] = 16;
  r.MoveX[4] = 255, r.MoveY[4] = 255;
  r.MoveX[5] = 4, r.MoveY[5] = 4;
  for (int i = 1; i <= 9; ++i) r.ReservedLines[i] = std::string(25, ' ');
  QByteArray expected = "Human\r\nComputer\r\n19\r\n2\r\n";
  expected += QByteArray("PD  DP--DD").leftJustified(40, ' ') + "\r\n";
  for (int i = 0; i < 19; ++i) expected += QByteArray(40, ' ') + "\r\n";
  for (int i = 0; i < 9; ++i) expected += QByteArray(25, ' ') + "\r\n";
  EXPECT_EQ(GameFileText(r), expected);

  GameSettings back;
  ASSERT_TRUE(ReadGameFileText(expected, back));
  EXPECT_EQ(back.MoveX, r.MoveX);
  EXPECT_EQ(back.MoveY, r.MoveY);
  EXPECT_EQ(back.ReservedLines, r.ReservedLines);
  // The example of the format: D4 and Q16 begin the first move line with D, P, P, D.
  GameSettings plain;
  plain.MoveX[1] = 4, plain.MoveY[1] = 16, plain.MoveX[2] = 16, plain.MoveY[2] = 4;
  EXPECT_TRUE(GameFileText(plain).contains("\r\nDPPD" + QByteArray(36, ' ') + "\r\n"));
}

TEST(GameFiles, RoundTripKeepsTheWholeRecordAndNamesUpToThirtyCharacters) {
  QTemporaryDir dir;
  const QString path = dir.filePath("round.gam");
  Program a;
  PlayRandomGame(a.e, 13, 3, 150, 21);
  a.e.settings.BlackPlayer = "\xC3\x89" + std::string(29, 'b');  // 30 characters, 31 bytes
  a.e.settings.WhitePlayer = std::string(40, 'w');
  for (int i = 1; i <= 9; ++i) a.e.settings.ReservedLines[i] = std::string(25, ' ');
  a.e.settings.ReservedLines[4] = "kept as it was";
  ASSERT_TRUE(a.files.SaveGame(path));
  EXPECT_TRUE(a.prompter.shown.isEmpty());  // no message for a name given by the program

  Program b;
  PlayRandomGame(b.e, 9, 0, 10, 3);
  std::vector<std::string> stale(kMaxMoves + 1, "old comment");
  b.flow.SetMoveComments(stale);
  ASSERT_TRUE(b.files.LoadGameFile(path));
  const GameSettings& r = b.e.settings;
  EXPECT_EQ(r.BoardSize, 13);
  EXPECT_EQ(r.Handicap, 3);
  EXPECT_EQ(r.MoveX, a.e.settings.MoveX);
  EXPECT_EQ(r.MoveY, a.e.settings.MoveY);
  EXPECT_EQ(b.flow.PlayerName(Black), QString::fromStdString(a.e.settings.BlackPlayer));
  EXPECT_EQ(b.flow.PlayerName(White), QString(30, 'w'));
  EXPECT_EQ(r.ReservedLines[4], "kept as it was");
  EXPECT_EQ(b.replays, 1);
  EXPECT_EQ(b.flow.MoveComments()[5], "");
  EXPECT_TRUE(b.prompter.shown.isEmpty());
}

TEST(GameFiles, HandWrittenFileWithAPassAndAHandicapReplaysToItsPosition) {
  QTemporaryDir dir;
  const QString path = dir.filePath("HAND.GAM");
  // Handicap 2 on 9 x 9 (G7, empty turn, C3), white E5, black passes, white
  // C7, black G3. Rows count from the top: "GC" is column G, third row.
  QByteArray text = "Zwart\r\nWit\r\n9\r\n2\r\n";
  text += QByteArray("GC  CGEE--CCGG").leftJustified(40, ' ') + "\r\n";
  for (int i = 0; i < 19; ++i) text += QByteArray(40, ' ') + "\r\n";
  for (int i = 0; i < 9; ++i) text += QByteArray(25, ' ') + "\r\n";
  WriteBytes(path, text);
  Program p;
  p.dialogs.answer = path;
  ASSERT_TRUE(p.files.LoadGame());
  EXPECT_EQ(p.flow.PlayerName(Black), "Zwart");
  EXPECT_EQ(p.e.settings.MoveX[5], 255);
  EXPECT_EQ(RecordText(p.e.settings), "gc _ cg ee -- cc gg");
  EXPECT_EQ(ReplayedBoard(p.e.settings),
            ".........\n"
            ".........\n"
            "..O...X..\n"
            ".........\n"
            "....O....\n"
            ".........\n"
            "..X...X..\n"
            ".........\n"
            ".........\n");
  EXPECT_EQ(p.replays, 1);
}

TEST(GameFiles, AGameOf401MovesComesBackWith400) {
  QTemporaryDir dir;
  Program a;
  PlayRandomGame(a.e, 19, 0, 401, 8);
  ASSERT_EQ(a.e.board.MoveNumber, 402);
  ASSERT_TRUE(a.files.SaveGame(dir.filePath("long.gam")));
  Program b;
  ASSERT_TRUE(b.files.LoadGameFile(dir.filePath("long.gam")));
  for (int n = 1; n <= 400; ++n) ASSERT_EQ(b.e.settings.MoveX[n], a.e.settings.MoveX[n]) << n;
  EXPECT_EQ(b.e.settings.MoveX[401], 0);
  EXPECT_EQ(b.e.settings.MoveY[401], 0);
}

// The small record's file with line `line` (1-based) replaced.
QByteArray WithLine(int line, const QByteArray& replacement) {
  QList<QByteArray> lines = GameFileText(SmallRecord()).split('\n');
  lines[line - 1] = replacement + "\r";
  return lines.join('\n');
}

TEST(GameFiles, BrokenFilesAreRefusedAndTheGameInProgressGoesOn) {
  QTemporaryDir dir;
  const QByteArray good = GameFileText(SmallRecord());
  auto moves = [](const QByteArray& m) { return WithLine(5, m.leftJustified(40, ' ')); };
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* reason;  // the box's second line
  };
  const Case cases[] = {
      {"a word on line 3", WithLine(3, "nine"), "Board size nine is not 9, 13 or 19."},
      {"size 15", WithLine(3, "15"), "Board size 15 is not 9, 13 or 19."},
      {"handicap 12", WithLine(4, "12"), "Handicap 12 is not 0 to 9."},
      {"handicap -1", WithLine(4, "-1"), "Handicap -1 is not 0 to 9."},
      {"a coordinate off the board", moves("EECK"), "Move 2 is no point of the board: \"CK\"."},
      {"a lower-case letter", moves("EEcc"), "Move 2 is no point of the board: \"cc\"."},
      {"half a pass", moves("EE-C"), "Move 2 is no point of the board: \"-C\"."},
      {"a blank and a letter", moves("EE C"), "Move 2 is no point of the board: \" C\"."},
      {"a move on an occupied point", moves("EEEE"), "Move 2 is illegal."},
      {"suicide", moves("BAEEABAA"), "Move 4 is illegal."},
      {"a move after a gap", moves("EE  CC"), "Move 3 is illegal."},
      {"a move line of more than 40 characters", moves(QByteArray(40, ' ') + "EE"),
       "The moves of line 5 run past 40 characters."},
      {"handicap stones off their points", WithLine(4, "2"), "Move 1 is illegal."},
      {"truncated after line 20", good.split('\n').mid(0, 20).join('\n') + '\n',
       "The game file has 20 lines, not 33."},
      {"truncated in the reserved lines", good.left(good.size() - 30),
       "The game file has 32 lines, not 33."},
      {"empty", QByteArray(), "The game file has 0 lines, not 33."},
  };
  for (const auto& [name, bytes, reason] : cases) {
    Program p;
    PlayRandomGame(p.e, 13, 0, 30, 4);
    std::vector<std::string> comments(kMaxMoves + 1);
    comments[2] = "kept";
    p.flow.SetMoveComments(comments);
    const GameSettings before = p.e.settings;
    const std::string board = BoardText(p.e);
    const QString path = dir.filePath("broken.gam");
    WriteBytes(path, bytes);
    EXPECT_FALSE(p.files.LoadGameFile(path)) << name;
    EXPECT_EQ(p.prompter.shown, QStringList{QString("Error: Error loading game!\n") + reason})
        << name;
    EXPECT_EQ(p.replays, 0) << name;
    EXPECT_EQ(p.e.settings.MoveX, before.MoveX) << name;
    EXPECT_EQ(p.e.settings.BoardSize, before.BoardSize) << name;
    EXPECT_EQ(p.e.settings.BlackPlayer, before.BlackPlayer) << name;
    EXPECT_EQ(BoardText(p.e), board) << name;
    EXPECT_EQ(p.flow.MoveComments()[2], "kept") << name;
  }
  // The table's files differ from a good one only where they say.
  Program p;
  WriteBytes(dir.filePath("good.gam"), good);
  EXPECT_TRUE(p.files.LoadGameFile(dir.filePath("good.gam")));
  Program missing(Language::Dutch);
  EXPECT_FALSE(missing.files.LoadGameFile(dir.filePath("no such file.gam")));
  EXPECT_EQ(missing.prompter.shown,
            QStringList{"Fout: Er is een fout opgetreden bij het inlezen van uw partij!\n"
                        "Het bestand kan niet worden gelezen."});
  // The reasons in Dutch, with their numbers.
  Program dutch(Language::Dutch);
  WriteBytes(dir.filePath("dutch.gam"), moves("EEEE"));
  EXPECT_FALSE(dutch.files.LoadGameFile(dir.filePath("dutch.gam")));
  EXPECT_EQ(dutch.prompter.shown,
            QStringList{"Fout: Er is een fout opgetreden bij het inlezen van uw partij!\n"
                        "Zet 2 is niet toegestaan."});
}

TEST(GameFiles, AFifoADeviceOrADirectoryIsRefusedAtOnceAndNeverReplaced) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("game.gam");
  const QString sgfFifo = dir.filePath("game.sgf");
  for (const QString& f : {fifo, sgfFifo}) {
    ASSERT_EQ(mkfifo(QFile::encodeName(f).constData(), 0600), 0);
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.gam"));
  const QString loads[] = {fifo, sgfFifo, dir.filePath("folder.gam"), "/dev/zero", "/dev/null"};
  for (const QString& path : loads) {
    Program p;
    PlayRandomGame(p.e, 9, 0, 12, 6);
    const std::string board = BoardText(p.e);
    // No writer ever opens the FIFO: a blocking open would wait here for ever.
    EXPECT_FALSE(p.files.LoadGameFile(path)) << path.toStdString();
    EXPECT_EQ(p.prompter.shown,
              QStringList{"Error: Error loading game!\n"
                          "It is not a regular file (a FIFO, a device or a folder)."})
        << path.toStdString();
    EXPECT_EQ(p.replays, 0);
    EXPECT_EQ(BoardText(p.e), board);
  }
  for (const QString& path : {fifo, sgfFifo, dir.filePath("folder.gam")}) {
    Program p;
    PlayRandomGame(p.e, 9, 0, 12, 6);
    EXPECT_FALSE(p.files.SaveGame(path)) << path.toStdString();
    EXPECT_EQ(p.prompter.shown, QStringList{"Error!: Error saving your game to disk!"});
  }
  for (const QString& f : {fifo, sgfFifo}) {
    QFileInfo info(f);
    EXPECT_TRUE(info.exists() && !info.isFile()) << "still a FIFO: " << f.toStdString();
  }
}

TEST(GameFiles, ANameCutToThirtyCharactersThatEndsInABlankStaysTheSame) {
  QTemporaryDir dir;
  GameSettings r = SmallRecord();
  r.BlackPlayer = "Jan Pieter van den Bergh, Ede en Wageningen";
  r.WhitePlayer = " Computer";
  WriteBytes(dir.filePath("long.gam"), GameFileText(r));
  const std::string cut = "Jan Pieter van den Bergh, Ede ";
  ASSERT_EQ(cut.size(), 30u);
  Program p;
  ASSERT_TRUE(p.files.LoadGameFile(dir.filePath("long.gam")));
  ASSERT_EQ(p.flow.PlayerName(Black), QString::fromStdString(cut));

  // Saved as a game and read again.
  ASSERT_TRUE(p.files.SaveGame(dir.filePath("again.gam")));
  EXPECT_TRUE(ReadBytes(dir.filePath("again.gam"))
                  .startsWith(QByteArray::fromStdString(cut) + "\r\n Computer\r\n9\r\n"));
  Program q;
  ASSERT_TRUE(q.files.LoadGameFile(dir.filePath("again.gam")));
  EXPECT_EQ(q.flow.PlayerName(Black), QString::fromStdString(cut));
  EXPECT_EQ(q.flow.PlayerName(White), " Computer");
}

// The players a saved file names, "black / white".
QString SavedPlayers(const QString& path) {
  const QByteArray bytes = ReadBytes(path);
  std::string error;
  if (IsSgfFileName(path)) {
    SgfGame game;
    if (!ParseSgf(bytes.toStdString(), game, error)) return QString::fromStdString(error);
    return QString::fromStdString(game.blackPlayer + " / " + game.whitePlayer);
  }
  GameSettings r;
  if (!ReadGameFileText(bytes, r, &error)) return QString::fromStdString(error);
  return QString::fromStdString(r.BlackPlayer + " / " + r.WhitePlayer);
}

// The user's players as the settings file of the last start gave them.
struct UsersProgram : Program {
  QTemporaryDir dir;
  AppSettings settings;
  IniFile ini{dir.filePath("PEBBLIX.INI")};
  UsersProgram() {
    WriteBytes(ini.Path(), "[Settings]\r\nBlackPlayer=Anna\r\nWhitePlayer=Computer\r\n");
    EXPECT_TRUE(ini.Load());
    ReadSettings(ini, settings, e);
  }
  // The players the settings file holds for the next start, written as the program ends.
  std::string NextStartPlayers() {
    WriteSettings(ini, settings, e);
    EXPECT_TRUE(ini.Save());
    IniFile next(ini.Path());
    EXPECT_TRUE(next.Load());
    AppSettings s;
    Engine restarted;
    ReadSettings(next, s, restarted);
    return restarted.settings.BlackPlayer + " / " + restarted.settings.WhitePlayer;
  }
};

TEST(GameFiles, AFilesPlayersAreTheGamesAndTheSettingsKeepTheUsersOwn) {
  GameSettings leeCho = SmallRecord();
  leeCho.BlackPlayer = "Lee";
  leeCho.WhitePlayer = "Cho";
  GameSettings computerBlack = leeCho;
  computerBlack.BlackPlayer = "Computer";
  struct Case {
    const char* file;
    QByteArray text;
    const char* caption;  // the game's names
    bool blackComputer;   // who plays: a .GAM file's players, an SGF file's user's own
    bool whiteComputer;
  };
  const Case cases[] = {
      {"lee.gam", GameFileText(leeCho), "Lee (B) vs Cho (W)", false, false},
      {"lee.sgf", "(;FF[4]GM[1]SZ[9]PB[Lee]PW[Cho];B[ee];W[cc])", "Lee (B) vs Cho (W)", false,
       true},
      {"computer.gam", GameFileText(computerBlack), "Computer (B) vs Cho (W)", true, false},
      // The computer played black in that game; here Anna plays black.
      {"computer.sgf", "(;FF[4]GM[1]SZ[9]PB[Computer]PW[Cho];B[ee])", "Computer (B) vs Cho (W)",
       false, true},
  };
  for (const Case& c : cases) {
    UsersProgram p;
    const QString path = p.dir.filePath(c.file);
    WriteBytes(path, c.text);
    ASSERT_TRUE(p.files.LoadGameFile(path)) << c.file;
    EXPECT_EQ(p.flow.BoardCaption(), c.caption) << c.file;
    EXPECT_EQ(p.flow.IsComputer(Black), c.blackComputer) << c.file;
    EXPECT_EQ(p.flow.IsComputer(White), c.whiteComputer) << c.file;

    // Saved again in its own format, the game keeps its names.
    const QString again = p.dir.filePath(QString("again.") + QFileInfo(c.file).suffix());
    ASSERT_TRUE(p.files.SaveGame(again));
    EXPECT_EQ(SavedPlayers(again), QString(c.caption).remove(" (W)").replace(" (B) vs ", " / "))
        << c.file;

    EXPECT_EQ(p.NextStartPlayers(), "Anna / Computer") << c.file;
    if (QString(c.file).endsWith(".sgf")) {
      p.flow.NewGameCommand(false);
      EXPECT_EQ(p.flow.BoardCaption(), "Anna (B) vs Computer (W)") << c.file;
    }
  }
  // A player the user chooses while the loaded game is on is the user's
  // own: shown, saved and kept for the next start.
  UsersProgram p;
  WriteBytes(p.dir.filePath("lee.gam"), GameFileText(leeCho));
  ASSERT_TRUE(p.files.LoadGameFile(p.dir.filePath("lee.gam")));
  // (as the player dialog sets it)
  p.e.settings.WhitePlayer = p.settings.WhitePlayer = "Bert";
  EXPECT_EQ(p.flow.BoardCaption(), "Lee (B) vs Bert (W)");
  ASSERT_TRUE(p.files.SaveGame(p.dir.filePath("bert.gam")));
  EXPECT_TRUE(ReadBytes(p.dir.filePath("bert.gam")).startsWith("Lee\r\nBert\r\n"));
  EXPECT_EQ(p.NextStartPlayers(), "Anna / Bert");
}

TEST(GameFiles, TheSaveDialogNamesTheFileAndTheMessageFollowsTheCommit) {
  QTemporaryDir dir;
  struct Case {
    Language lang;
    QString typed;
    QString written;
    QString title;
    QString message;
  };
  const Case cases[] = {
      {Language::English, "mygame", "mygame.GAM", "Save Pebblix game",
       "Save game: Your game has been saved succesfully"},
      {Language::Dutch, "partij.txt", "partij.txt", "Bewaar Pebblix partij",
       "Partij opslaan: De partij is succesvol opgeslagen"},
      {Language::English, "game.", "game.", "Save Pebblix game",
       "Save game: Your game has been saved succesfully"},
  };
  for (const Case& c : cases) {
    Program p(c.lang);
    p.e.settings = SmallRecord();
    p.dialogs.answer = dir.filePath(c.typed);
    const QString written = dir.filePath(c.written);
    QByteArray atMessage;
    p.prompter.onInform = [&] { atMessage = ReadBytes(written); };
    ASSERT_TRUE(p.files.SaveGame()) << c.typed.toStdString();
    EXPECT_EQ(atMessage, GameFileText(SmallRecord())) << c.typed.toStdString();
    EXPECT_EQ(p.prompter.shown, QStringList{c.message});
    EXPECT_EQ(p.dialogs.asked.value(0), c.title);
    EXPECT_TRUE(p.dialogs.asked.value(1).contains(
        c.lang == Language::Dutch ? "SGF-partij (*.sgf)|*.sgf" : "SGF game record (*.sgf)|*.sgf"));
  }
  // Cancelled: nothing written, nothing said.
  Program p;
  EXPECT_FALSE(p.files.SaveGame());
  EXPECT_TRUE(p.prompter.shown.isEmpty());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST(GameFiles, TheOpenDialogListsGameFilesInEitherCase) {
  for (const Language lang : {Language::English, Language::Dutch}) {
    Program p(lang);
    EXPECT_FALSE(p.files.LoadGame());  // cancelled
    ASSERT_EQ(p.dialogs.asked.size(), 2);
    EXPECT_EQ(p.dialogs.asked[0],
              lang == Language::Dutch ? "Laad Pebblix partij" : "Load Pebblix game");
    EXPECT_TRUE(p.dialogs.asked[1].contains("|*.gam *.GAM|"));
    EXPECT_TRUE(p.dialogs.asked[1].contains("(*.sgf)|*.sgf *.SGF|"));
    EXPECT_TRUE(p.prompter.shown.isEmpty());
  }
}

TEST(GameFiles, ASaveThatFailsReportsItAndLeavesTheExistingFile) {
  QTemporaryDir dir;
  const QString existing = dir.filePath("old.gam");
  WriteBytes(existing, "old contents");
  auto expectRefused = [&](const QString& name, const char* what) {
    Program p;
    p.e.settings = SmallRecord();
    p.dialogs.answer = name;
    EXPECT_FALSE(p.files.SaveGame()) << what;
    EXPECT_EQ(p.prompter.shown, QStringList{"Error!: Error saving your game to disk!"}) << what;
    EXPECT_EQ(ReadBytes(existing), "old contents") << what;
  };
  // A folder that does not exist (its name is taken by a file).
  expectRefused(existing + "/game.gam", "no folder");
  // The disk fills up while the new file is written.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  expectRefused(existing, "write error");
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.gam"});
  // A folder without write permission (the superuser may write anyway).
  if (geteuid() != 0) {
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    expectRefused(existing, "read-only folder");
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  Program dutch(Language::Dutch);
  EXPECT_FALSE(dutch.files.SaveGame(existing + "/game.gam"));
  EXPECT_EQ(dutch.prompter.shown,
            QStringList{"Fout!: Er is een fout opgetreden bij het opslaan van uw partij!"});
}

TEST(GameFiles, SgfKeepsTheComputersReasonsAndComesBack) {
  QTemporaryDir dir;
  Program a;
  a.e.settings.BoardSize = 9;
  a.e.settings.Handicap = 2;
  a.flow.NewGameCommand(false);  // handicap stones, white (the computer) to move
  a.flow.ComputerMoveCommand();
  const int n = a.e.board.MoveNumber - 1;
  ASSERT_EQ(n, 4);
  const Point played = a.e.board.LastMove;
  const std::vector<std::string> lines =
      MoveReasonLines(a.e, played.x, played.y, Language::English, PointNaming::kGtp);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  EXPECT_EQ(a.flow.MoveComments()[n], joined);
  a.flow.HumanMoveCommand(1, 1);
  EXPECT_EQ(a.flow.MoveComments()[n + 1], "");

  const QString sgf = dir.filePath("game.SGF");
  ASSERT_TRUE(a.files.SaveGame(sgf));
  const QByteArray text = ReadBytes(sgf);
  EXPECT_TRUE(text.startsWith("(;FF[4]GM[1]CA[UTF-8]AP[Pebblix:3.0]SZ[9]KM[0]HA[2]AB[gc][cg]PL[W]"))
      << text.toStdString();
  EXPECT_TRUE(text.contains(";W[" + QByteArray::fromStdString(SgfPoint(played)) + "]C["));

  Program b;
  PlayRandomGame(b.e, 19, 0, 5, 1);
  ASSERT_TRUE(b.files.LoadGameFile(sgf));
  EXPECT_EQ(b.e.settings.BoardSize, 9);
  EXPECT_EQ(b.e.settings.MoveX, a.e.settings.MoveX);
  EXPECT_EQ(b.e.settings.BlackPlayer, "Human");
  EXPECT_EQ(b.flow.MoveComments()[n], joined);
  EXPECT_EQ(b.replays, 1);
  // An SGF text is read as such whatever its name; a broken one is refused.
  const QString disguised = dir.filePath("disguised.gam");
  WriteBytes(disguised, "\n (;SZ[13];B[dd])");
  ASSERT_TRUE(b.files.LoadGameFile(disguised));
  EXPECT_EQ(b.e.settings.BoardSize, 13);
  EXPECT_EQ(b.flow.MoveComments()[n], "");
  WriteBytes(sgf, text.left(text.size() - 3));
  EXPECT_FALSE(b.files.LoadGameFile(sgf));
  EXPECT_EQ(b.prompter.shown,
            QStringList{"Error: Error loading game!\nA game tree is not closed with ')'."});
  EXPECT_EQ(b.e.settings.BoardSize, 13);

  // Taking the computer's move back drops its comment; a new game clears all.
  a.flow.TakeBackCommand();
  a.flow.TakeBackCommand();
  EXPECT_EQ(a.e.board.MoveNumber, n);
  EXPECT_EQ(a.flow.MoveComments()[n], "");
  b.flow.NewGameCommand(false);
  EXPECT_EQ(b.flow.MoveComments(), std::vector<std::string>(kMaxMoves + 1));
}

// The first node of the SGF file `path` as the writer put it: "KM[..]" or
// "no KM", then the game name and the comment.
std::string SavedRoot(const QString& path) {
  SgfGame game;
  std::string error;
  if (!ParseSgf(ReadBytes(path).toStdString(), game, error)) return error;
  const std::string komi = game.hasKomi ? "KM[" + SgfReal(game.komi) + "]" : "no KM";
  return komi + " GN[" + game.gameName + "] C[" + game.rootComment + "]";
}

TEST(GameFiles, AnSgfFilesKomiNameAndFirstCommentGoBackIntoItUntilANewGame) {
  QTemporaryDir dir;
  const QString loaded = dir.filePath("title.sgf");
  WriteBytes(loaded,
             "(;FF[4]GM[1]SZ[9]KM[6.5]GN[Lee - Cho]C[root comment\nsecond line]PB[Lee]PW[Cho]"
             ";B[ee]C[first move];W[cc];B[gg])");
  const QString saved = dir.filePath("saved.sgf");
  const std::string fromFile = "KM[6.5] GN[Lee - Cho] C[root comment\nsecond line]";
  Program p;
  ASSERT_TRUE(p.files.LoadGameFile(loaded));
  ASSERT_TRUE(p.files.SaveGame(saved));
  EXPECT_EQ(SavedRoot(saved), fromFile);
  EXPECT_TRUE(ReadBytes(saved).contains(";B[ee]C[first move]"));

  // Replayed, left before move 3 and played on: still the loaded game.
  Replay replay(p.flow);
  replay.StartReplay();
  replay.GoToMove(kLastMoveTarget);
  replay.GoToMove(3);
  ASSERT_TRUE(replay.EndReplay(false));
  p.flow.HumanMoveCommand(3, 7);
  ASSERT_EQ(p.e.board.MoveNumber, 4);
  ASSERT_EQ(p.e.settings.MoveX[3], 3);
  ASSERT_TRUE(p.files.SaveGame(saved));
  EXPECT_EQ(SavedRoot(saved), fromFile);
  // Saved as a game file between, it stays the SGF file's game.
  ASSERT_TRUE(p.files.SaveGame(dir.filePath("between.gam")));
  ASSERT_TRUE(p.files.SaveGame(saved));
  EXPECT_EQ(SavedRoot(saved), fromFile);

  // A new game is the program's own again.
  const std::string programs = "KM[0] GN[] C[]";
  p.flow.NewGameCommand(false);
  ASSERT_TRUE(p.files.SaveGame(saved));
  EXPECT_EQ(SavedRoot(saved), programs);

  // So is a game file loaded after an SGF file; and a file without KM goes
  // out without one.
  struct Case {
    QByteArray text;
    const char* file;
    std::string root;
  };
  const Case cases[] = {
      {GameFileText(SmallRecord()), "second.gam", programs},
      {"(;SZ[9]GN[no komi]C[none given];B[ee])", "second.sgf", "no KM GN[no komi] C[none given]"},
  };
  for (const Case& c : cases) {
    Program q;
    ASSERT_TRUE(q.files.LoadGameFile(loaded));
    const QString second = dir.filePath(c.file);
    WriteBytes(second, c.text);
    ASSERT_TRUE(q.files.LoadGameFile(second)) << c.file;
    ASSERT_TRUE(q.files.SaveGame(saved));
    EXPECT_EQ(SavedRoot(saved), c.root) << c.file;
  }
}

// Qt's test locations for the standard folders, under an application name
// of this test's own: the tests run side by side in separate processes, and
// each must have a backup file of its own.
class OwnTestFolders {
 public:
  explicit OwnTestFolders(const char* test) : name_(QCoreApplication::applicationName()) {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("pebblix-test-") + test);
  }
  ~OwnTestFolders() {
    QCoreApplication::setApplicationName(name_);
    QStandardPaths::setTestModeEnabled(false);
  }

 private:
  QString name_;
};

TEST(GameFiles, TheBackupGoesToTheDataFolder) {
  const OwnTestFolders folders("backup-folder");
  const QString path = GameBackupPath();
  EXPECT_TRUE(path.endsWith("/gobackup.gam"));
  EXPECT_TRUE(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
  QFile::remove(path);
  Program p;
  p.e.settings = SmallRecord();
  ASSERT_TRUE(p.files.SaveBackup());
  EXPECT_EQ(ReadBytes(path), GameFileText(SmallRecord()));
  EXPECT_TRUE(p.prompter.shown.isEmpty());
  QFile::remove(path);
}

TEST(GameFiles, ASaveGoesThroughATemporaryFileSoAKillMidwayLeavesTheOldOne) {
  QTemporaryDir dir;
  const QString path = dir.filePath("game.gam");
  WriteBytes(path, "old contents");
  // A second name of the old file: a save that wrote into the old file
  // itself would change it too; a new file renamed over the name does not.
  const QString second = dir.filePath("second name");
  ASSERT_EQ(link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
  {
    Program p;
    p.e.settings = SmallRecord();
    ASSERT_TRUE(p.files.SaveGame(path));
  }
  EXPECT_EQ(ReadBytes(path), GameFileText(SmallRecord()));
  EXPECT_EQ(ReadBytes(second), "old contents");

  // A save killed in the middle of writing (here by the file-size limit,
  // whose signal ends the process): the file keeps its last whole contents.
  const QByteArray whole = ReadBytes(path);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    Program p;
    PlayRandomGame(p.e, 19, 0, 300, 3);
    p.files.SaveGame(path);
    _exit(0);  // not reached: the write past 100 bytes ends the process
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not cut off";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(ReadBytes(path), whole);
  // What the killed save left is a temporary file that is no game file.
  for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
    if (name == "game.gam" || name == "second name") continue;
    EXPECT_FALSE(name.endsWith(".gam", Qt::CaseInsensitive)) << name.toStdString();
  }
}

TEST(GameFiles, TheBackupIsWrittenBeforeEveryComputerMoveOfTheTimer) {
  const OwnTestFolders folders("backup-timer");
  const QString path = GameBackupPath();
  QFile::remove(path);
  Program p;
  p.e.settings.BoardSize = 9;
  p.e.settings.BlackPlayer = "Computer";
  p.e.settings.WhitePlayer = "Computer";
  p.flow.WaitForKey = false;
  p.flow.GameBackup = true;
  int backups = 0;
  QStringList faults;
  p.flow.saveBackup = [&] {
    const int32_t before = p.e.board.MoveNumber;
    p.files.SaveBackup();
    ++backups;
    // The game as it stands before the computer thinks, whole.
    if (ReadBytes(path) != GameFileText(p.e.settings)) faults << QString::number(before);
  };
  p.flow.NewGameCommand(false);
  for (int i = 0; i < 6; ++i) p.flow.TimerTick();
  EXPECT_EQ(backups, 6);
  EXPECT_EQ(p.e.board.MoveNumber, 7);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(' ').toStdString();
  GameSettings saved;
  ASSERT_TRUE(ReadGameFileText(ReadBytes(path), saved));
  EXPECT_NE(saved.MoveX[5], 0);
  EXPECT_EQ(saved.MoveX[6], 0) << "saved before move 6 was played";
  QFile::remove(path);
}

}  // namespace
}  // namespace pebblix
