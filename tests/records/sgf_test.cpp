// SGF: what the writer puts out, games going out and coming back, the
// tolerance of the reader, the files it refuses, and games exchanged with
// GNU Go in both directions.
#include "records/sgf.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "gtp/vertex.h"
#include "records/game_record.h"
#include "tests/records/record_helpers.h"
#include "tests/support/diagram.h"
#include "tools/gtp_client.h"

namespace pebblix {
namespace {

using testing::PlayRandomGame;
using testing::RecordText;
using testing::ReplayedBoard;

// Reads a text the way the desktop program does: parse, then the record.
struct Loaded {
  bool ok = false;
  GameSettings record;
  std::vector<std::string> comments;
  std::string error;
};
Loaded Load(const std::string& text) {
  Loaded l;
  SgfGame game;
  l.ok = ParseSgf(text, game, l.error) && RecordFromSgf(game, l.record, l.comments, l.error);
  return l;
}

std::filesystem::path TempFile(const std::string& name) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("pebblix_sgf_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A game record built move by move: "pd" a stone, "--" a pass.
GameSettings Record(int size, int handicap, const std::vector<std::string>& moves) {
  auto e = std::make_unique<Engine>();
  e->settings.BoardSize = static_cast<uint8_t>(size);
  e->settings.Handicap = static_cast<uint8_t>(handicap);
  ClearPosition(*e);
  testing::PlayHandicapByRules(*e);
  for (const std::string& m : moves) {
    if (m == "--") {
      testing::PlayRulesPass(*e);
    } else {
      testing::PlayRulesMove(*e, m[0] - 'a' + 1, m[1] - 'a' + 1);
    }
  }
  return e->settings;
}

TEST(SgfWriter, WritesTheRootPropertiesAndOneNodePerMove) {
  GameSettings r = Record(9, 2, {"ee", "--", "cc"});
  r.BlackPlayer = "Computer";
  r.WhitePlayer = "Jan [de] Vries\\";
  std::vector<std::string> comments(kMaxMoves + 1);
  comments[6] = "Reason ]one[\nMove value: 3 points.";
  EXPECT_EQ(WriteSgf(SgfFromRecord(r, comments, 0.0, "2024-03-05")),
            "(;FF[4]GM[1]CA[UTF-8]AP[Pebblix:3.0]SZ[9]KM[0]HA[2]AB[gc][cg]PL[W]"
            "PB[Computer]PW[Jan [de\\] Vries\\\\]DT[2024-03-05]\n"
            ";W[ee]\n;B[]\n;W[cc]C[Reason \\]one[\nMove value: 3 points.]\n)\n");
  SgfGame plain = SgfFromRecord(Record(13, 0, {"aa"}), {}, 6.5, "2024-03-05");
  EXPECT_NE(WriteSgf(plain).find("SZ[13]KM[6.5]PB[Human]"), std::string::npos);
  // A game without a komi (a file that gave none) gets no KM.
  plain.hasKomi = false;
  EXPECT_NE(WriteSgf(plain).find("SZ[13]PB[Human]"), std::string::npos);
}

TEST(SgfRoundTrip, HandicapFourWithPassesCapturesAndEscapedComments) {
  // White takes black's stone in the corner (move 12); black passes twice.
  const GameSettings r = Record(19, 4, {"ab", "aa", "bb", "--", "ba", "--", "ca", "cb"});
  ASSERT_EQ(ReplayedBoard(r).substr(0, 4), ".OO.");
  std::vector<std::string> comments(kMaxMoves + 1);
  comments[9] = "First line with ] and \\ and [\n\nMove value: 12 points.";
  comments[12] = "\\]\\";
  const std::string text = WriteSgf(SgfFromRecord(r, comments, 0.0, "2024-01-01"));
  EXPECT_NE(text.find("C[First line with \\] and \\\\ and [\n\nMove value: 12 points.]"),
            std::string::npos);
  const Loaded back = Load(text);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.record.BoardSize, 19);
  EXPECT_EQ(back.record.Handicap, 4);
  EXPECT_EQ(back.record.MoveX, r.MoveX);
  EXPECT_EQ(back.record.MoveY, r.MoveY);
  EXPECT_EQ(back.record.BlackPlayer, r.BlackPlayer);
  EXPECT_EQ(back.record.WhitePlayer, r.WhitePlayer);
  EXPECT_EQ(back.comments[9], comments[9]);
  EXPECT_EQ(back.comments[12], comments[12]);
  EXPECT_EQ(back.comments[8], "");
}

TEST(SgfRoundTrip, RandomGamesComeBackWhole) {
  for (const auto& [size, handicap, moves] :
       {std::tuple{9, 0, 120}, std::tuple{13, 5, 200}, std::tuple{19, 9, 300}}) {
    auto e = std::make_unique<Engine>();
    PlayRandomGame(*e, size, handicap, moves, 11u * size);
    const Loaded back = Load(WriteSgf(SgfFromRecord(e->settings, {}, 0.0, "")));
    ASSERT_TRUE(back.ok) << size << ": " << back.error;
    EXPECT_EQ(RecordText(back.record), RecordText(e->settings)) << size;
    EXPECT_EQ(ReplayedBoard(back.record), testing::BoardText(*e)) << size;
  }
}

// Files other programs write: each must give the record in `moves` (see RecordText).
struct GoodCase {
  const char* name;
  std::string sgf;
  int size;
  int handicap;
  const char* moves;
};

TEST(SgfReader, TakesWhatOtherProgramsWrite) {
  const GoodCase cases[] = {
      {"properties in any order, blanks and line breaks anywhere",
       " \r\n( ; PW [w] SZ\n[9] GM[1]\r\n ; B [ee] ; W\t[cc]\n)\n", 9, 0, "ee cc"},
      {"byte-order mark, FF[3] names with lower-case letters",
       "\xEF\xBB\xBF(;GaMe[1]SiZe[9]FileFormat[3];Black[ee];White[cc])", 9, 0, "ee cc"},
      {"B[] and B[tt] are passes", "(;SZ[19];B[pd];W[];B[tt];W[dd])", 19, 0, "pd -- -- dd"},
      {"no SZ means 19", "(;B[ss])", 19, 0, "ss"},
      {"variations: the first is the main line",
       "(;SZ[9];B[ee](;W[cc];B[gg](;W[cg])(;W[gc]))(;W[gc]))", 9, 0, "ee cc gg cg"},
      {"further game trees are ignored", "(;SZ[9];B[ee])(;SZ[13];B[aa];W[bb])", 9, 0, "ee"},
      {"a move in the first node", "(;SZ[9]B[ee];W[cc])", 9, 0, "ee cc"},
      {"AB on the handicap points in any order, HA and PL",
       "(;SZ[9]HA[3]AB[gg][cg][gc]PL[W];W[ee])", 9, 3, "gc _ cg _ gg ee"},
      {"AB with a one-point rectangle", "(;SZ[9]AB[gc:gc][cg];W[ee])", 9, 2, "gc _ cg ee"},
      {"handicap stones played as black moves", "(;SZ[19]HA[2];B[dp];B[pd];W[qp])", 19, 2,
       "pd _ dp qp"},
      // Other setup positions: the stones become moves, with passes between
      // where one colour has none left and before the first move when needed.
      {"setup stones off the handicap points", "(;SZ[9]AB[ee][cc];W[gg])", 9, 0, "ee -- cc gg"},
      {"one setup stone", "(;SZ[19]AB[dd];W[pp])", 19, 0, "dd pp"},
      {"HA disagrees with AB", "(;SZ[9]HA[3]AB[gc][cg];W[ee])", 9, 0, "gc -- cg ee"},
      {"white setup stones", "(;SZ[9]AW[ee];B[cc])", 9, 0, "-- ee cc"},
      {"both colours, PL", "(;SZ[9]AB[aa][bb][cc]AW[gg]PL[B])", 9, 0, "aa gg bb -- cc --"},
      {"AE clears a setup stone of its node", "(;SZ[9]AB[aa][bb]AE[bb];W[ee])", 9, 0, "aa ee"},
      {"setup stones in a later node", "(;SZ[9];B[ee];W[cc]AB[gg])", 9, 0, "ee -- gg cc"},
      {"setup and move in one node", "(;SZ[9];AB[gc][cg]W[ee])", 9, 0, "gc -- cg ee"},
      {"unknown properties and escaped brackets in them",
       "(;SZ[9]XY[a\\]b]GN[game (1)];B[ee]LB[ee:\\]])", 9, 0, "ee"},
  };
  for (const GoodCase& c : cases) {
    const Loaded l = Load(c.sgf);
    ASSERT_TRUE(l.ok) << c.name << ": " << l.error;
    EXPECT_EQ(l.record.BoardSize, c.size) << c.name;
    EXPECT_EQ(l.record.Handicap, c.handicap) << c.name;
    EXPECT_EQ(RecordText(l.record), c.moves) << c.name;
  }
}

TEST(SgfReader, NamesCommentsAndCharacterSets) {
  const Loaded l = Load(
      "(;SZ[9]PB[A black player whose name runs on for forty]PW[J\xF6rg\\\nen]"
      ";B[ee]C[two\\\r\n lines\r\nand a \\] \\\\ \\: kept];W[cc]C[\xC3\xA9t\xC3\xA9]"
      ";B[gg]C[escaped\\\tblanks\\\x01"
      "too])");
  ASSERT_TRUE(l.ok) << l.error;
  EXPECT_EQ(l.record.BlackPlayer, "A black player whose name runs");
  EXPECT_EQ(l.record.WhitePlayer, "J\xC3\xB6rgen");  // Latin-1 taken as such
  EXPECT_EQ(l.comments[1], "two lines\nand a ] \\ : kept");
  EXPECT_EQ(l.comments[2], "\xC3\xA9t\xC3\xA9");
  // Escaped whitespace is a blank as well, so that a saved game reads back the same.
  EXPECT_EQ(l.comments[3], "escaped blanks too");
  // A file that names no players leaves the ones already in the record.
  Loaded none;
  SgfGame game;
  none.record.BlackPlayer = "Computer";
  ASSERT_TRUE(ParseSgf("(;SZ[9];B[ee])", game, none.error));
  ASSERT_TRUE(RecordFromSgf(game, none.record, none.comments, none.error));
  EXPECT_EQ(none.record.BlackPlayer, "Computer");
}

// A main line of `count` moves (two stones, then passes), each move in a
// variation nested in the one before: "(;SZ[19](;B[ee](;W[cc](;B[] ... ))))".
std::string NestedMainLine(int count) {
  std::string text = "(;SZ[19]";
  for (int i = 0; i < count; ++i) {
    text += std::string(i % 2 == 0 ? "(;B[" : "(;W[") + (i == 0 ? "ee" : i == 1 ? "cc" : "") + "]";
  }
  return text + std::string(count + 1, ')');
}

// Setup stones in any node, AE, the game name, the result and the comments
// of nodes without a move: read, and written back as they were.
TEST(SgfReader, SetupNodesAndRootTextsComeBackWhole) {
  const std::string text =
      "(;FF[4]GM[1]CA[UTF-8]AP[Pebblix:3.0]SZ[9]KM[-2.5]AB[cc]AW[ee]AE[aa]PL[W]PB[A]PW[B]"
      "DT[2001-02-03]RE[B+3.5]GN[Name]C[Root]\n"
      ";W[dd]C[one]\n"
      ";AB[gg][hh]AE[cc]C[later]\n"
      ";C[only a comment]\n"
      ";B[]\n"
      ";AW[ii]\n"
      ")\n";
  SgfGame game;
  std::string error;
  ASSERT_TRUE(ParseSgf(text, game, error)) << error;
  EXPECT_EQ(game.gameName, "Name");
  EXPECT_EQ(game.result, "B+3.5");
  EXPECT_EQ(game.rootComment, "Root");
  ASSERT_EQ(game.setupEmpty.size(), 1u);
  ASSERT_EQ(game.laterSetup.size(), 3u);
  EXPECT_EQ(game.laterSetup[0].beforeMove, 1u);
  EXPECT_EQ(game.laterSetup[0].black.size(), 2u);
  EXPECT_EQ(game.laterSetup[0].empty.size(), 1u);
  EXPECT_EQ(game.laterSetup[1].comment, "only a comment");
  EXPECT_EQ(game.laterSetup[2].beforeMove, 2u);
  EXPECT_EQ(WriteSgf(game), text);
  // A node with setup stones and a move: the setup first, the comment with the move.
  ASSERT_TRUE(ParseSgf("(;SZ[9];AB[aa]B[ee]C[both])", game, error)) << error;
  ASSERT_EQ(game.laterSetup.size(), 1u);
  EXPECT_EQ(game.laterSetup[0].beforeMove, 0u);
  EXPECT_EQ(game.moves.at(0).comment, "both");
}

TEST(SgfReader, DeepNestingCostsNoStack) {
  // About 2 MB of variations nested within each other, off the main line.
  std::string side;
  while (side.size() < 2'000'000) side += "(;B[aa]";
  const size_t depth = side.size() / 7;
  const std::string text =
      "(;SZ[9];B[ee];W[cc](;B[gg])(" + side.substr(1) + std::string(depth, ')') + ")";
  const Loaded l = Load(text);
  ASSERT_TRUE(l.ok) << l.error;
  EXPECT_EQ(RecordText(l.record), "ee cc gg");
}

struct BadCase {
  const char* name;
  std::string sgf;
};

TEST(SgfReader, RefusesBrokenAndUnsupportedFilesAndChangesNothing) {
  // Black stones on one point, each node in a variation of the one before.
  std::string twoMegabytes;
  while (twoMegabytes.size() < 2'000'000) twoMegabytes += "(;B[aa]";
  twoMegabytes += std::string(twoMegabytes.size() / 7, ')');
  const BadCase cases[] = {
      {"empty file", ""},
      {"no tree", "SZ[9];B[ee]"},
      {"no node in the tree", "(B[ee])"},
      {"a .GAM file", "Human\r\nComputer\r\n19\r\n1\r\n"},
      {"size 15", "(;SZ[15];B[ee])"},
      {"size 19:13", "(;SZ[19:13];B[ee])"},
      {"size that is no number", "(;SZ[big];B[ee])"},
      {"not Go", "(;GM[2]SZ[9];B[ee])"},
      {"AE after the first node", "(;SZ[9];B[ee];AE[ee])"},
      {"a later setup stone on a stone", "(;SZ[9];B[ee];AW[ee];W[cc])"},
      {"a move onto a stone", "(;SZ[9];B[ee];W[cc];B[cc])"},
      {"suicide", "(;SZ[9];B[ba];W[ee];B[ab];W[aa])"},
      {"ko retake", "(;SZ[9];B[ba];W[ca];B[ab];W[db];B[bc];W[cc];B[cb];W[bb];B[cb])"},
      {"white moves first", "(;SZ[9];W[ee];B[cc])"},
      {"black twice", "(;SZ[9];B[ee];B[cc])"},
      {"black first after handicap", "(;SZ[9]HA[2]AB[gc][cg];B[ee])"},
      {"two moves in one node", "(;SZ[9];B[ee]W[cc])"},
      {"two points for one move", "(;SZ[9];B[ee][cc])"},
      {"move off the board", "(;SZ[9];B[jj])"},
      {"malformed point", "(;SZ[9];B[e])"},
      {"tree not closed", "(;SZ[9];B[ee]"},
      {"value not closed", "(;SZ[9];B[ee"},
      {"variation not closed", "(;SZ[9];B[ee](;W[cc])"},
      {"side variation not closed", "(;SZ[9];B[ee](;W[cc])(;W[gg]"},
      {"a second tree not closed", "(;SZ[9];B[ee])(;B[cc]"},
      {"text after the tree", "(;SZ[9];B[ee]))"},
      {"property without a value", "(;SZ[9];B)"},
      {"more than 800 moves", NestedMainLine(801)},
      {"2 MB of variations nested on the main line", twoMegabytes},
  };
  for (const BadCase& c : cases) {
    SgfGame game;
    std::string error;
    GameSettings record;
    record.BlackPlayer = "Unchanged";
    std::vector<std::string> comments{"unchanged"};
    const bool ok = ParseSgf(c.sgf, game, error) && RecordFromSgf(game, record, comments, error);
    EXPECT_FALSE(ok) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(record.BlackPlayer, "Unchanged") << c.name;
    EXPECT_EQ(record.MoveX[1], 0) << c.name;
    EXPECT_EQ(comments, std::vector<std::string>{"unchanged"}) << c.name;
  }
  // Exactly 800 moves fit.
  EXPECT_TRUE(Load(NestedMainLine(800)).ok);
}

// ---------------------------------------------------------------------------
// Games exchanged with GNU Go.

std::set<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::set<std::string> out;
  for (std::string w; in >> w;) {
    for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out.insert(w);
  }
  return out;
}

// The stones of one colour of a BoardText diagram, as GTP vertices.
std::set<std::string> StonesOf(const std::string& board, int size, char stone) {
  std::set<std::string> out;
  for (int y = 1; y <= size; ++y) {
    for (int x = 1; x <= size; ++x) {
      if (board[(y - 1) * (size + 1) + (x - 1)] == stone) {
        out.insert(GtpVertex(static_cast<uint8_t>(x), static_cast<uint8_t>(y), size));
      }
    }
  }
  return out;
}

// GNU Go loads the file; its stones must be those of `board`.
void ExpectGnuGoSees(const std::filesystem::path& file, const std::string& board, int size) {
  GtpClient gnugo({PEBBLIX_GNUGO, "--mode", "gtp", "--quiet"});
  ASSERT_TRUE(gnugo.Running());
  const auto loaded = gnugo.Send("loadsgf " + file.string());
  ASSERT_TRUE(loaded.ok) << loaded.text;
  EXPECT_EQ(Words(gnugo.Send("list_stones black").text), StonesOf(board, size, 'X'));
  EXPECT_EQ(Words(gnugo.Send("list_stones white").text), StonesOf(board, size, 'O'));
  gnugo.Close();
}

TEST(SgfWithGnuGo, PebblixGamesLoadInGnuGoWithTheSameStones) {
  for (const auto& [size, handicap, moves] :
       {std::tuple{9, 0, 90}, std::tuple{13, 3, 160}, std::tuple{19, 4, 260}}) {
    auto e = std::make_unique<Engine>();
    PlayRandomGame(*e, size, handicap, moves, 7u * size);
    ASSERT_GT(e->board.BlackCaptured + e->board.WhiteCaptured, 0);
    const auto file = TempFile("pebblix_" + std::to_string(size) + ".sgf");
    WriteText(file, WriteSgf(SgfFromRecord(e->settings, {}, 0.0, "2024-01-01")));
    ExpectGnuGoSees(file, testing::BoardText(*e), size);
  }
}

// Runs GNU Go with the arguments so that it writes a game record to `file`.
void RunGnuGo(const std::string& arguments, const std::filesystem::path& file,
              const std::string& input = "") {
  std::filesystem::remove(file);
  const std::string command = std::string("printf '") + input + "' | " + PEBBLIX_GNUGO + " " +
                              arguments + " -o " + file.string() + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SgfWithGnuGo, GnuGoGameRecordsLoad) {
  // A game GNU Go plays against itself (comments, komi, result) and a
  // handicap game against a human (AB, a white pass).
  const auto selfPlay = TempFile("gnugo_self.sgf");
  RunGnuGo("--boardsize 13 --benchmark 30 --level 1 --seed 5", selfPlay);
  const auto handicap = TempFile("gnugo_handicap.sgf");
  RunGnuGo("--mode ascii --boardsize 9 --handicap 2 --color white --level 1 --seed 3", handicap,
           "e5\\nc7\\npass\\nd3\\nquit\\n");
  for (const auto& [file, size, stones] :
       {std::tuple{selfPlay, 13, 0}, std::tuple{handicap, 9, 2}}) {
    const Loaded l = Load(ReadText(file));
    ASSERT_TRUE(l.ok) << file << ": " << l.error << "\n" << ReadText(file);
    EXPECT_EQ(l.record.BoardSize, size);
    EXPECT_EQ(l.record.Handicap, stones);
    EXPECT_GT(l.record.MoveX[2 * stones + 4], 0) << RecordText(l.record);
    ExpectGnuGoSees(file, ReplayedBoard(l.record), size);
  }
  EXPECT_NE(RecordText(Load(ReadText(handicap)).record).find("--"), std::string::npos);
}

TEST(SgfWithGnuGo, GnuGoPositionDumpsLoadAsHandicapOrAsSetupMoves) {
  // GNU Go's printsgf writes the position as setup stones: a bare handicap
  // is a handicap game; stones of both colours become moves with passes.
  GtpClient gnugo({PEBBLIX_GNUGO, "--mode", "gtp", "--quiet"});
  const auto bare = TempFile("gnugo_bare.sgf");
  const auto played = TempFile("gnugo_played.sgf");
  ASSERT_TRUE(gnugo.Send("fixed_handicap 4").ok);
  ASSERT_TRUE(gnugo.Send("printsgf " + bare.string()).ok);
  ASSERT_TRUE(gnugo.Send("play white c3").ok);
  ASSERT_TRUE(gnugo.Send("printsgf " + played.string()).ok);
  gnugo.Close();
  const Loaded l = Load(ReadText(bare));
  ASSERT_TRUE(l.ok) << l.error;
  EXPECT_EQ(l.record.Handicap, 4);
  EXPECT_EQ(RecordText(l.record), "pd _ dp _ pp _ dd");
  const Loaded p = Load(ReadText(played));
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.record.Handicap, 0);
  ExpectGnuGoSees(played, ReplayedBoard(p.record), 19);
  // White played last: black is to move after the setup moves.
  int entries = 0;
  while (entries < kMaxMoves && p.record.MoveX[entries + 1] != 0) ++entries;
  EXPECT_EQ(entries % 2, 0) << RecordText(p.record);
}

}  // namespace
}  // namespace pebblix
