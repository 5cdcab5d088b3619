// loadsgf and printsgf: games printed and loaded back, the position before a
// move number, broken files that change nothing, and games exchanged with
// GNU Go in both directions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "gtp/gtp_engine.h"
#include "gtp/vertex.h"
#include "tests/support/diagram.h"
#include "tests/support/random_play.h"
#include "tools/gtp_client.h"

namespace pebblix {
namespace {

// The text of a response without "= " and the empty line; "?" answers keep their mark.
std::string Answer(GtpEngine& gtp, const std::string& command) {
  // A response is two characters of mark and space, the text, then two newlines, so the text is
  // the size less 4 from index 2: "= W+5.5\n\n" has 9 characters and gives the 5 of "W+5.5". A
  // response shorter than 4 comes back unchanged, since the subtraction would wrap around.
  const std::string r = gtp.HandleLine(command);
  if (r.size() < 4) return r;
  return r[0] == '?' ? "? " + r.substr(2, r.size() - 4) : r.substr(2, r.size() - 4);
}

// ASSERT_EQ returns from this helper only: after a refused command the rest of the list is not
// sent, but the calling test carries on.
void Play(GtpEngine& gtp, const std::vector<std::string>& commands) {
  for (const auto& c : commands) ASSERT_EQ(gtp.HandleLine(c)[0], '=') << c;
}

// The process id keeps test runs at the same time out of each other's files. Within one process a
// name gives the same path again, so a later write replaces the earlier file.
std::filesystem::path TempFile(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("pebblix_gtp_sgf_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  // The unnamed stream is closed at the end of this statement, so the whole text is on disk before
  // a loadsgf reads it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Everything of the game that loading must reproduce.
struct Game {
  std::string board;
  int32_t moveNumber = 0;
  bool blackToMove = false;
  Point ko;
  int32_t floor = 0, blackCaptured = 0, whiteCaptured = 0;
  std::array<uint8_t, kMaxMoves + 1> moveX{}, moveY{};
  uint8_t size = 0, handicap = 0;
  // The move arrays are compared over their full length, so entries left behind by an earlier game
  // make two games unequal even past the last move.
  friend bool operator==(const Game&, const Game&) = default;
};

Game GameOf(const GtpEngine& gtp) {
  const Engine& e = gtp.State();
  const Board& b = e.board;
  // The values must stay in the order of Game's fields: several neighbours are of the same kind,
  // and swapping two of them would still compile.
  return {testing::BoardText(e), b.MoveNumber,         b.BlackToMove,      b.KoPoint,
          b.TakeBackFloor,       b.BlackCaptured,      b.WhiteCaptured,    e.settings.MoveX,
          e.settings.MoveY,      e.settings.BoardSize, e.settings.Handicap};
}

// The fixed seed makes the genmove answers repeat from run to run.
GtpEngine Seeded() {
  GtpOptions options;
  options.fixedSeed = true;
  options.seed = 4;
  return GtpEngine(options);
}

TEST(GtpSgf, PrintedGamesLoadBackWhole) {
  // GTP's own handicap points, white moving twice in a row, a capture of the
  // stone on A13, a pass and the computer's moves.
  GtpEngine a = Seeded();
  // White's stone on B13 takes A13's last liberty after A12, which is the one black stone counted
  // below. Nine moves follow the handicap stones, the number of undos further down.
  Play(a, {"boardsize 13", "fixed_handicap 3", "play w g7", "play b a13", "play w a12",
           "play w b13", "play b c13", "play w b12", "genmove b", "play w pass", "genmove b"});
  ASSERT_EQ(a.State().board.BlackCaptured, 1);
  const auto file = TempFile("printed.sgf");
  EXPECT_EQ(a.HandleLine("printsgf " + file.string()), "= \n\n");
  const std::string printed = Answer(a, "printsgf");
  EXPECT_EQ(printed.rfind("(;FF[4]GM[1]CA[UTF-8]AP[Pebblix:3.0]SZ[13]KM[0]HA[3]AB[", 0), 0u);
  // SGF letters count columns from the left and rows from the top: on 13 x 13, G7 is column 7 and
  // row 13 - 7 = 6 from zero, so "gg", and A13 is "aa".
  EXPECT_NE(printed.find("\n;W[gg]\n;B[aa]\n;W[ab]\n;W[ba]\n;B[ca]\n"), std::string::npos)
      << printed;

  GtpEngine b = Seeded();
  // The second engine starts with another size and a stone of its own, so the load has to replace
  // both.
  Play(b, {"boardsize 9", "play b e5"});
  EXPECT_EQ(Answer(b, "loadsgf " + file.string()), "white");
  EXPECT_EQ(GameOf(b), GameOf(a));
  EXPECT_EQ(Answer(b, "printsgf"), printed);
  // Undo follows the colours the file gave, back to the handicap stones.
  for (int i = 0; i < 9; ++i) {
    Play(a, {"undo"});
    Play(b, {"undo"});
    EXPECT_EQ(GameOf(b), GameOf(a)) << i;
  }
  // Only the handicap stones are left after nine undos, and those cannot be taken back.
  EXPECT_EQ(Answer(b, "undo"), "? cannot undo");
}

TEST(GtpSgf, LoadsThePositionBeforeAMoveNumberAndTheKomi) {
  const auto file = TempFile("five.sgf");
  // In GTP's terms the moves are E5, C7, G3, C3 and a black pass, so white is to move after the
  // whole game.
  WriteText(file, "(;SZ[9]KM[5.5]PB[Black]PW[White];B[ee];W[cc];B[gg];W[cg];B[])");
  GtpEngine gtp = Seeded();
  struct Case {
    std::string move;
    std::string answer, black, white;
  };
  // A number N stops before move N, a vertex before the first move there,
  // "pass" before the first pass; 0 loads the whole game, as Kigo expects.
  for (const Case& c :
       {Case{" 3", "black", "E5", "C7"}, Case{" 1", "black", "", ""}, Case{" 2", "white", "E5", ""},
        Case{" 0", "white", "E5 G3", "C7 C3"}, Case{" 99", "white", "E5 G3", "C7 C3"},
        Case{" G3", "black", "E5", "C7"}, Case{" pass", "black", "E5 G3", "C7 C3"},
        Case{"", "white", "E5 G3", "C7 C3"}}) {
    EXPECT_EQ(Answer(gtp, "loadsgf " + file.string() + c.move), c.answer) << c.move;
    EXPECT_EQ(Answer(gtp, "list_stones black"), c.black) << c.move;
    EXPECT_EQ(Answer(gtp, "list_stones white"), c.white) << c.move;
  }
  EXPECT_NE(Answer(gtp, "printsgf").find("PB[Black]PW[White]"), std::string::npos);
  // The last case loaded all five moves, and MoveNumber is the number of the next one.
  EXPECT_EQ(gtp.State().board.MoveNumber, 6);
  WriteText(file, "(;SZ[9]KM[5.5];B[];W[])");
  // Komi is set to 0 first, so the W+5.5 for an empty board can only come from the file's KM.
  Play(gtp, {"komi 0", "loadsgf " + file.string()});
  EXPECT_EQ(Answer(gtp, "final_score"), "W+5.5");
  EXPECT_EQ(Answer(gtp, "loadsgf " + file.string() + " three"), "? syntax error");
  EXPECT_EQ(Answer(gtp, "loadsgf"), "? missing filename");
  EXPECT_EQ(Answer(gtp, "printsgf /no/such/folder/x.sgf"), "? cannot write file");
}

TEST(GtpSgf, ABadFileLeavesTheGameAsItWas) {
  // In the ko case white's bb captures cb, whose neighbours ca, db and cc are white already;
  // black's cb would take bb straight back. In the setup case the black corner stone aa has white
  // on both its neighbours.
  const std::pair<const char*, std::string> cases[] = {
      {"unbalanced", "(;SZ[9];B[ee]"},
      {"size 15", "(;SZ[15];B[ee])"},
      {"a move onto a stone", "(;SZ[9];B[ee];W[ee])"},
      {"a setup stone without a liberty", "(;SZ[9]AB[aa]AW[ab][ba])"},
      {"a ko retake", "(;SZ[9];B[ba];W[ca];B[ab];W[db];B[bc];W[cc];B[cb];W[bb];B[cb])"},
      {"no tree", "GNU Go"},
  };
  GtpEngine gtp = Seeded();
  Play(gtp, {"boardsize 9", "play b c3", "play w d4", "play b pass"});
  // Taken once, before the loop, so a change by one bad file also shows in every case after it.
  const Game before = GameOf(gtp);
  for (const auto& [name, text] : cases) {
    const auto file = TempFile("bad.sgf");
    WriteText(file, text);
    EXPECT_EQ(Answer(gtp, "loadsgf " + file.string()).rfind("? cannot load file", 0), 0u) << name;
    EXPECT_EQ(GameOf(gtp), before) << name;
  }
  EXPECT_EQ(Answer(gtp, "loadsgf /no/such/file.sgf").rfind("? cannot load file", 0), 0u);
  EXPECT_EQ(GameOf(gtp), before);
}

// ---------------------------------------------------------------------------
// Games exchanged with GNU Go.

std::set<std::string> Words(const std::string& text) {
  // A set makes the comparison blind to order, and the upper case to the way each program writes
  // its vertices. toupper needs the cast because a negative char is undefined for it.
  std::istringstream in(text);
  std::set<std::string> out;
  for (std::string w; in >> w;) {
    for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out.insert(w);
  }
  return out;
}

void ExpectSameStones(GtpEngine& ours, GtpClient& gnugo) {
  for (const char* colour : {"black", "white"}) {
    EXPECT_EQ(Words(Answer(ours, std::string("list_stones ") + colour)),
              Words(gnugo.Send(std::string("list_stones ") + colour).text))
        << colour;
  }
}

TEST(GtpSgfWithGnuGo, GamesGoBothWays) {
  for (const int size : {9, 19}) {
    GtpEngine ours = Seeded();
    GtpClient gnugo({PEBBLIX_GNUGO, "--mode", "gtp", "--quiet"});
    ASSERT_TRUE(gnugo.Running());
    const std::string boardsize = "boardsize " + std::to_string(size);
    Play(ours, {boardsize, "fixed_handicap 2"});
    ASSERT_TRUE(gnugo.Send(boardsize).ok);
    ASSERT_TRUE(gnugo.Send("fixed_handicap 2").ok);
    // A random game with captures, played in both programs.
    std::mt19937 rng(static_cast<unsigned>(size));
    // That is 54 moves on 9 x 9 and 114 on 19 x 19. Our engine picks each move, and GNU Go must
    // accept it too.
    for (int i = 0; i < 6 * size; ++i) {
      const Engine& e = ours.State();
      const std::string move = std::string(e.board.BlackToMove ? "play b " : "play w ") +
                               GtpVertex(testing::RandomMove(e, rng), size);
      Play(ours, {move});
      ASSERT_TRUE(gnugo.Send(move).ok) << move;
    }
    // Without a capture the game would not show whether a reader takes stones off the board.
    ASSERT_GT(ours.State().board.BlackCaptured + ours.State().board.WhiteCaptured, 0);
    // Ours to GNU Go: the moves of the record.
    const auto fromUs = TempFile("to_gnugo.sgf");
    Play(ours, {"printsgf " + fromUs.string()});
    // A fresh process, so the position can come only from the file.
    GtpClient reader({PEBBLIX_GNUGO, "--mode", "gtp", "--quiet"});
    ASSERT_TRUE(reader.Send("loadsgf " + fromUs.string()).ok);
    ExpectSameStones(ours, reader);
    reader.Close();
    // GNU Go to us: its dump of the position, as setup stones of both colours.
    const auto fromGnuGo = TempFile("from_gnugo.sgf");
    ASSERT_TRUE(gnugo.Send("printsgf " + fromGnuGo.string()).ok);
    GtpEngine loaded = Seeded();
    GtpClient again({PEBBLIX_GNUGO, "--mode", "gtp", "--quiet"});
    // Both programs load the same dump and must name the same colour to move.
    EXPECT_EQ(Answer(loaded, "loadsgf " + fromGnuGo.string()),
              again.Send("loadsgf " + fromGnuGo.string()).text);
    ExpectSameStones(loaded, again);
    ExpectSameStones(loaded, gnugo);
    again.Close();
    gnugo.Close();
  }
}

TEST(GtpSgfWithGnuGo, GnuGoGameRecordsLoad) {
  const auto file = TempFile("gnugo_game.sgf");
  // Removing a file that does not exist is no error here, and an old record cannot pass for the
  // new one.
  std::filesystem::remove(file);
  const std::string command = std::string(PEBBLIX_GNUGO) +
                              " --boardsize 13 --benchmark 40 --level 1 --seed 9 -o " +
                              file.string() + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  GtpEngine ours = Seeded();
  GtpClient gnugo({PEBBLIX_GNUGO, "--mode", "gtp", "--quiet"});
  const auto theirs = gnugo.Send("loadsgf " + file.string());
  ASSERT_TRUE(theirs.ok);
  EXPECT_EQ(Answer(ours, "loadsgf " + file.string()), theirs.text);
  EXPECT_EQ(ours.State().settings.BoardSize, 13);
  ExpectSameStones(ours, gnugo);
  gnugo.Close();
}

}  // namespace
}  // namespace pebblix
