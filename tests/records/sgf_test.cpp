// SGF: what the writer puts out, games going out and coming back, the
// tolerance of the reader, the files it refuses, the properties and
// variations a game review writes, and games exchanged with GNU Go in both
// directions and read by Sabaki's parser.
#include "records/sgf.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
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
// The properties and variations of a game review.

// A review as the writer writes it: a root property, Sabaki's win rates and
// move marks on the moves, one variation at the first move and two at the
// fourth.
const std::string kReview =
    "(;FF[4]GM[1]CA[UTF-8]AP[Pebblix:3.0]SZ[9]KM[6.5]PB[Black]PW[White]ST[2]RU[Japanese]"
    "C[A review]\n"
    "(;B[ee]SBKV[54.20]\n"
    ";W[cc]SBKV[48.10]BM[1]C[Too slow.]\n"
    ";B[gc]SBKV[61.30]TE[1]\n"
    "(;W[gg]SBKV[55.00]BM[2]MA[ff][hh]LB[dd:a\\]b][ce:\\\\]C[The losing move.]\n"
    ";B[cg]DO[]HO[1]\n"
    ";W[dg]\n"
    ")\n"
    "(;W[cg]SBKV[52.00]C[Better.]\n"
    ";B[gg]\n"
    ")\n"
    "(;W[ge]SQ[gd]\n"
    ")\n"
    ")\n"
    "(;B[cc]C[Another opening.]\n"
    ";W[gg]\n"
    ")\n"
    ")\n";

// The same game without its variations, as another program might write it.
const std::string kReviewMainLine =
    "(;FF[4]GM[1]SZ[9]KM[6.5]PB[Black]PW[White]ST[2]RU[Japanese]C[A review]"
    ";B[ee]SBKV[54.20];W[cc]SBKV[48.10]BM[1]C[Too slow.];B[gc]SBKV[61.30]TE[1]"
    ";W[gg]SBKV[55.00]BM[2]MA[ff][hh]LB[dd:a\\]b][ce:\\\\]C[The losing move.]"
    ";B[cg]DO[]HO[1];W[dg])";

SgfGame Parsed(const std::string& text) {
  SgfGame game;
  std::string error;
  EXPECT_TRUE(ParseSgf(text, game, error)) << error << "\n" << text;
  return game;
}

std::string PointText(Point p) {
  return p.IsPass() ? "--" : SgfPoint(p);
}

std::string LineText(const std::vector<SgfMove>& line) {
  std::string text;
  for (const SgfMove& m : line) text += (text.empty() ? "" : " ") + PointText(m.point);
  return text;
}

// The variations of a game: "cc: gc | gg dd; cg: gc" for two at the move
// on cc and one at the move on cg.
std::string VariationsText(const SgfGame& game) {
  std::string text;
  for (const SgfMove& m : game.moves) {
    if (m.variations.empty()) continue;
    text += (text.empty() ? "" : "; ") + PointText(m.point) + ":";
    for (size_t i = 0; i < m.variations.size(); ++i) {
      text += (i == 0 ? " " : " | ") + LineText(m.variations[i]);
    }
  }
  return text;
}

SgfGame WithoutVariations(SgfGame game) {
  for (SgfMove& m : game.moves) m.variations.clear();
  return game;
}

TEST(SgfReview, PropertiesAndVariationsComeBackWhole) {
  const SgfGame game = Parsed(kReview);
  ASSERT_EQ(game.moves.size(), 6u);
  EXPECT_EQ(LineText(game.moves), "ee cc gc gg cg dg");
  ASSERT_EQ(VariationsText(game), "ee: cc gg; gg: cg gg | ge");
  const std::vector<SgfProperty> root = {{"ST", {"2"}}, {"RU", {"Japanese"}}};
  EXPECT_EQ(game.rootProperties, root);
  const std::vector<SgfProperty> losing = {
      {"SBKV", {"55.00"}}, {"BM", {"2"}}, {"MA", {"ff", "hh"}}, {"LB", {"dd:a]b", "ce:\\"}}};
  EXPECT_EQ(game.moves[3].properties, losing);
  EXPECT_EQ(game.moves[3].comment, "The losing move.");
  EXPECT_EQ(game.moves[4].properties, (std::vector<SgfProperty>{{"DO", {""}}, {"HO", {"1"}}}));
  const SgfMove& better = game.moves[3].variations[0][0];
  EXPECT_EQ(better.comment, "Better.");
  EXPECT_EQ(better.properties, (std::vector<SgfProperty>{{"SBKV", {"52.00"}}}));
  EXPECT_EQ(better.colour, White);
  EXPECT_EQ(game.moves[3].variations[1][0].properties, (std::vector<SgfProperty>{{"SQ", {"gd"}}}));
  EXPECT_EQ(game.moves[0].variations[0][0].comment, "Another opening.");

  EXPECT_EQ(WriteSgf(game), kReview);
  EXPECT_TRUE(Parsed(WriteSgf(game)) == game);
}

TEST(SgfReview, TheMainLineIsTheFileWithoutItsVariations) {
  const SgfGame withVariations = Parsed(kReview);
  const SgfGame mainLine = Parsed(kReviewMainLine);
  EXPECT_EQ(VariationsText(mainLine), "");
  EXPECT_TRUE(WithoutVariations(withVariations) == mainLine) << WriteSgf(mainLine);
  // The desktop program loads the same game from both.
  const Loaded a = Load(kReview);
  const Loaded b = Load(kReviewMainLine);
  ASSERT_TRUE(a.ok && b.ok) << a.error << b.error;
  EXPECT_EQ(RecordText(a.record), "ee cc gc gg cg dg");
  EXPECT_EQ(RecordText(a.record), RecordText(b.record));
  EXPECT_EQ(a.comments, b.comments);
}

// Which variations the reader keeps: those beside a main-line node with a
// move, each along its first children up to the first node that is not one
// plain move. Nothing in a variation is refused.
TEST(SgfReview, TheReaderKeepsTheVariationsBesideMainLineMoves) {
  const struct {
    const char* name;
    std::string sgf;
    const char* mainLine;
    const char* variations;
  } cases[] = {
      {"nested branchings on the main line", "(;SZ[9];B[ee](;W[cc];B[gg](;W[cg])(;W[gc]))(;W[gc]))",
       "ee cc gg cg", "cc: gc; cg: gc"},
      {"at the first move", "(;SZ[9](;B[ee];W[cc])(;B[cc])(;B[])(;B[gg];W[ee]))", "ee cc",
       "ee: cc | -- | gg ee"},
      {"first children within a variation, its branchings dropped",
       "(;SZ[9];B[ee](;W[cc])(;W[gg];B[cc](;W[dd];B[ff])(;W[ff])))", "ee cc", "cc: gg cc dd ff"},
      {"a variation ends at a node that is not one plain move",
       "(;SZ[9];B[ee](;W[cc])(;W[gg];B[jj];W[dd])(;W[gc];B[aa]AB[bb])(;W[cg];C[note];B[dd])"
       "(;W[dg];B[dd]W[ff])(;W[gd];B)(;W[hh];GM[2])(;W[ce];B[e]))",
       "ee cc", "cc: gg | gc | cg | dg | gd | hh | ce"},
      {"a variation without a move first is dropped",
       "(;SZ[9];B[ee](;W[cc])(;AB[aa];W[gg])(;C[x])(;)(B[aa]))", "ee cc", ""},
      {"none beside a node with setup stones",
       "(;SZ[9];B[ee](;AB[aa]W[cc](;B[gg])(;B[dd]))(;W[gg]))", "ee cc gg", "gg: dd"},
      {"none beside a node without a move", "(;SZ[9];B[ee](;C[x];W[cc])(;W[gg]))", "ee cc", ""},
      {"further game trees are not variations", "(;SZ[9];B[ee])(;SZ[9];B[cc])", "ee", ""},
      {"nodes after the variations are passed over", "(;SZ[9];B[ee](;W[cc])(;W[gg]);B[dd](;W[aa]))",
       "ee cc", "cc: gg | aa"},
  };
  for (const auto& c : cases) {
    SgfGame game;
    std::string error;
    ASSERT_TRUE(ParseSgf(c.sgf, game, error)) << c.name << ": " << error;
    EXPECT_EQ(LineText(game.moves), c.mainLine) << c.name;
    EXPECT_EQ(VariationsText(game), c.variations) << c.name;
  }
}

// Adds what a review might write to a game: properties on the first node
// and on moves, comments, and variations (at the first and the last move and
// at random ones between, with their own properties and comments), with
// values that need escapes.
void AddReview(SgfGame& g, unsigned seed) {
  std::mt19937 rng(seed);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  const std::vector<std::string> pieces = {"54.20", "a]b", "\\", "[", ":", " ", "\n", "\xC3\xA9"};
  auto value = [&] {
    std::string v;
    for (size_t i = pick(4); i > 0; --i) v += pieces[pick(pieces.size())];
    return v;
  };
  auto properties = [&](const std::vector<std::string>& names) {
    std::vector<SgfProperty> out(pick(4));
    for (SgfProperty& p : out) {
      p.name = names[pick(names.size())];
      p.values.resize(1 + pick(2));
      for (std::string& v : p.values) v = value();
    }
    return out;
  };
  const std::vector<std::string> moveNames = {"SBKV", "BM", "TE", "DO", "MA", "HO", "LB", "SQ"};
  auto review = [&](SgfMove& m) {
    if (pick(3) == 0) m.comment = value();
    m.properties = properties(moveNames);
  };
  g.rootProperties = properties({"ST", "RU", "OT", "GC"});
  const int n = g.boardSize;
  for (size_t i = 0; i < g.moves.size(); ++i) {
    review(g.moves[i]);
    if (i != 0 && i + 1 != g.moves.size() && pick(4) != 0) continue;
    g.moves[i].variations.resize(1 + pick(3));
    uint8_t colour = g.moves[i].colour;
    for (std::vector<SgfMove>& line : g.moves[i].variations) {
      line.resize(1 + pick(6));
      for (SgfMove& m : line) {
        m.colour = colour;
        colour = Opponent(colour);
        m.point = pick(10) == 0
                      ? kPass
                      : Point{static_cast<uint8_t>(1 + pick(n)), static_cast<uint8_t>(1 + pick(n))};
        review(m);
      }
    }
  }
}

TEST(SgfReview, RandomReviewsComeBackWhole) {
  for (const auto& [size, moves] : {std::pair{9, 60}, std::pair{13, 150}, std::pair{19, 300}}) {
    std::mt19937 rng(static_cast<unsigned>(size));
    auto coordinate = [&] { return static_cast<uint8_t>(1 + rng() % size); };
    SgfGame g;
    g.boardSize = size;
    for (int i = 0; i < moves; ++i) {
      SgfMove m;
      m.colour = i % 2 == 0 ? Black : White;
      m.point = Point{coordinate(), coordinate()};
      g.moves.push_back(m);
    }
    AddReview(g, 3u * size);
    // Setup nodes before some moves and after the last, so that some stand
    // right before a branching.
    for (size_t before = 0; before <= g.moves.size(); before += 1 + rng() % 25) {
      SgfSetupNode node;
      node.beforeMove = before;
      node.black = {Point{coordinate(), coordinate()}};
      node.properties = {{"CR", {"aa", "bb"}}};
      g.laterSetup.push_back(node);
    }
    g.laterSetup.back().beforeMove = g.moves.size();
    const std::string text = WriteSgf(g);
    const SgfGame back = Parsed(text);
    EXPECT_EQ(WriteSgf(back), text) << size;
    EXPECT_TRUE(back == g) << size;
  }
}

TEST(SgfReview, WhatTheReaderKeepsOfAnyFileComesBackWhenWritten) {
  // The review with bytes changed, put in and taken out at random: of every
  // text the reader takes, the moves, their properties and variations, the
  // root properties and the setup nodes come back from the written file.
  std::mt19937 rng(17);
  const std::string alphabet = "()[];\\:BWCAEGMSZ x\n";
  int taken = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string text = kReview;
    for (int edits = 1 + static_cast<int>(rng() % 3); edits > 0; --edits) {
      const size_t at = rng() % text.size();
      const char c = alphabet[rng() % alphabet.size()];
      switch (rng() % 3) {
        case 0:
          text[at] = c;
          break;
        case 1:
          text.insert(at, 1, c);
          break;
        default:
          text.erase(at, 1);
      }
    }
    SgfGame game;
    std::string error;
    if (!ParseSgf(text, game, error)) continue;
    ++taken;
    const std::string written = WriteSgf(game);
    const SgfGame back = Parsed(written);
    EXPECT_TRUE(back.moves == game.moves && back.rootProperties == game.rootProperties &&
                back.laterSetup == game.laterSetup)
        << text << "\n"
        << written;
  }
  EXPECT_GT(taken, 1000);
}

TEST(SgfWriter, LeavesOutWhatItWritesItselfAndWhatIsNoProperty) {
  SgfGame g;
  g.boardSize = 9;
  g.rootProperties = {{"FF", {"3"}}, {"SZ", {"19"}}, {"AB", {"aa"}},
                      {"B", {"ee"}}, {"C", {"x"}},   {"RU", {"Chinese"}}};
  SgfMove first;
  first.point = Point{5, 5};
  // A second move or setup stones here would make the file read otherwise,
  // GM[2] would make it refused; a name with other characters is no SGF.
  first.properties = {{"W", {"cc"}},  {"C", {"x"}},  {"AE", {"ee"}}, {"GM", {"2"}},
                      {"sb", {"1"}},  {"", {"1"}},   {"S B", {"1"}}, {"TE", {}},
                      {"SZ", {"13"}}, {"PB", {"me"}}};
  // An empty variation, and the variations of a variation's move, are left out.
  SgfMove reply{White, Point{3, 3}, ""};
  reply.variations = {{SgfMove{White, Point{7, 7}, ""}}};
  first.variations = {{}, {reply}};
  g.moves = {first, SgfMove{White, Point{7, 3}, ""}};
  const std::string text = WriteSgf(g);
  EXPECT_EQ(text,
            "(;FF[4]GM[1]CA[UTF-8]AP[Pebblix:3.0]SZ[9]PB[]PW[]RU[Chinese]\n"
            "(;B[ee]TE[]SZ[13]PB[me]\n"
            ";W[gc]\n"
            ")\n"
            "(;W[cc]\n"
            ")\n"
            ")\n");
  const SgfGame back = Parsed(text);
  ASSERT_EQ(back.moves.size(), 2u);
  EXPECT_EQ(back.moves[0].properties,
            (std::vector<SgfProperty>{{"TE", {""}}, {"SZ", {"13"}}, {"PB", {"me"}}}));
}

TEST(SgfReview, TheReaderKeepsVariationsUpToTheirLimits) {
  // A variation longer than a game is cut; once the variations hold
  // kMaxSgfVariationMoves moves, further ones are dropped.
  std::string text = "(;SZ[9];B[ee](;W[cc])(";
  for (int i = 0; i < kMaxSgfMoves + 100; ++i) text += i % 2 == 0 ? ";W[aa]" : ";B[bb]";
  text += ")";
  const size_t pairs = (kMaxSgfVariationMoves - kMaxSgfMoves) / 2 + 10;
  for (size_t i = 0; i < pairs; ++i) text += "(;W[gg];B[cc])";
  text += ")";
  const SgfGame game = Parsed(text);
  ASSERT_EQ(game.moves.size(), 2u);
  const auto& variations = game.moves[1].variations;
  ASSERT_EQ(variations.size(), pairs - 9);
  EXPECT_EQ(variations[0].size(), static_cast<size_t>(kMaxSgfMoves));
  size_t kept = 0;
  for (const auto& line : variations) kept += line.size();
  EXPECT_EQ(kept, kMaxSgfVariationMoves);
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

TEST(SgfWithGnuGo, FilesWithVariationsLoadInGnuGoAsTheirMainLine) {
  // The review and the same game without its variations: one position.
  const Loaded mainLine = Load(kReviewMainLine);
  ASSERT_TRUE(mainLine.ok) << mainLine.error;
  const std::string board = ReplayedBoard(mainLine.record);
  for (const auto& [name, text] :
       {std::pair{"review.sgf", kReview}, std::pair{"main_line.sgf", kReviewMainLine}}) {
    const auto file = TempFile(name);
    WriteText(file, text);
    ExpectGnuGoSees(file, board, 9);
  }
  // Games with captures and passes, reviewed at random.
  for (const auto& [size, handicap, moves] :
       {std::tuple{9, 0, 90}, std::tuple{13, 2, 160}, std::tuple{19, 0, 260}}) {
    auto e = std::make_unique<Engine>();
    PlayRandomGame(*e, size, handicap, moves, 5u * size);
    SgfGame game = SgfFromRecord(e->settings, {}, 6.5, "2024-01-01");
    AddReview(game, 7u * size);
    const auto file = TempFile("review_" + std::to_string(size) + ".sgf");
    WriteText(file, WriteSgf(game));
    ExpectGnuGoSees(file, testing::BoardText(*e), size);
  }
}

// ---------------------------------------------------------------------------
// Sabaki's parser (@sabaki/sgf under node), where it is installed: the
// directory npm installed it into is in PEBBLIX_SABAKI_SGF.

TEST(SgfWithSabaki, SabakiSeesTheMainLineTheVariationsAndTheProperties) {
  const std::string node = PEBBLIX_NODE;
  const char* dir = std::getenv("PEBBLIX_SABAKI_SGF");
  if (node.empty() || node.ends_with("NOTFOUND")) GTEST_SKIP() << "node is not installed";
  if (dir == nullptr) GTEST_SKIP() << "PEBBLIX_SABAKI_SGF does not name a folder";
  const auto file = TempFile("sabaki.sgf");
  WriteText(file, WriteSgf(Parsed(kReview)));
  const std::string command =
      "'" + node + "' '" + PEBBLIX_SABAKI_SCRIPT + "' '" + file.string() + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string seen;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) seen.append(buffer, n);
  const int status = ::pclose(pipe);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
    GTEST_SKIP() << "@sabaki/sgf is not installed in " << dir;
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  // The root, then the main line; "|" lines are the other children of the node above.
  EXPECT_EQ(seen,
            "FF[4] GM[1] CA[UTF-8] AP[Pebblix:3.0] SZ[9] KM[6.5] PB[Black] PW[White] ST[2] "
            "RU[Japanese] C[A review]\n"
            "| B[cc] C[Another opening.] ; W[gg]\n"
            "B[ee] SBKV[54.20]\n"
            "W[cc] SBKV[48.10] BM[1] C[Too slow.]\n"
            "B[gc] SBKV[61.30] TE[1]\n"
            "| W[cg] SBKV[52.00] C[Better.] ; B[gg]\n"
            "| W[ge] SQ[gd]\n"
            "W[gg] SBKV[55.00] BM[2] MA[ff][hh] LB[dd:a]b][ce:\\] C[The losing move.]\n"
            "B[cg] DO[] HO[1]\n"
            "W[dg]\n");
}

}  // namespace
}  // namespace pebblix
