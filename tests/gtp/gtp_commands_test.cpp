// Scripted conversations with the real pebblix-gtp, one group of commands at
// a time, good and bad input; the handicap points and GNU Go's own commands
// are compared with GNU Go's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gtp/vertex.h"
#include "tests/support/diagram.h"
#include "tests/support/random_play.h"
#include "tools/gtp_client.h"

namespace pebblix {
namespace {

// Marks a step whose answer text is not compared. It starts with a control character, so it cannot
// equal an answer expected in these tables.
constexpr const char* kAny = "\x01any";

// One command and what must come back. Leaving out the text, as in {"genmove b", true}, checks
// success or failure alone, which suits answers that depend on the engine's choice.
struct Step {
  std::string command;
  bool ok;
  std::string text = kAny;
};

// Sends the steps in order to one running program, so each step builds on the board, komi and turn
// left by those before it. A wrong answer is recorded and the talk goes on; a program that has
// ended stops it, because no later answer could mean anything. That stop leaves this helper only,
// and the calling test continues.
void Converse(GtpClient& gtp, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    const auto r = gtp.Send(s.command);
    ASSERT_FALSE(r.ended) << s.command;
    EXPECT_EQ(r.ok, s.ok) << s.command << " -> " << r.text;
    // The text is a std::string, so this compares characters, not pointers.
    if (s.text != kAny) {
      EXPECT_EQ(r.text, s.text) << s.command;
    }
  }
}

// Splits at any run of white space, line breaks included. Empty text gives an empty vector, so a
// caller that takes front() needs text with at least one word.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Makes vertex lists comparable when order or letter case may differ: "d4 Q16" and "Q16 D4" give
// the same set. Duplicates vanish too, so this cannot show that a vertex was listed twice.
std::set<std::string> UpperWords(const std::string& text) {
  std::set<std::string> out;
  for (std::string w : Words(text)) {
    std::transform(w.begin(), w.end(), w.begin(), ::toupper);
    out.insert(w);
  }
  return out;
}

// Keeps blank lines inside the text, but a line break at the very end adds no empty line. Empty
// text gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "Black" or "White": the side to move, from the last line of showboard.
std::string Turn(GtpClient& gtp) {
  const std::string board = gtp.Send("showboard").text;
  const auto lines = Lines(board);
  // An empty answer gives "", which matches neither colour and fails the caller's check. The last
  // line itself must hold a word.
  return lines.empty() ? "" : Words(lines.back()).front();
}

// Gives each test a program of its own, so no game state leaks between tests. The fixed seed makes
// the moves it chooses repeatable.
GtpClient Pebblix() {
  return GtpClient({PEBBLIX_GTP_BINARY, "--seed", "3"});
}

// Command names are case sensitive: "Play" is not known although "play" is. A known_command
// without a name still succeeds and answers "false", while sending an unknown command fails.
TEST(GtpCommands, AdministrativeCommands) {
  GtpClient gtp = Pebblix();
  Converse(gtp, {
                    {"protocol_version", true, "2"},
                    {"name", true, "Pebblix"},
                    {"known_command play", true, "true"},
                    {"known_command Play", true, "false"},
                    {"known_command pebblix-level", true, "true"},
                    {"known_command", true, "false"},
                    {"pebblix", false, "unknown command"},
                });
  // The version text is left open, so a new release does not break the test.
  EXPECT_FALSE(gtp.Send("version").text.empty());
  const auto names = Lines(gtp.Send("list_commands").text);
  for (const char* required : {"protocol_version",
                               "name",
                               "version",
                               "known_command",
                               "list_commands",
                               "quit",
                               "boardsize",
                               "clear_board",
                               "komi",
                               "play",
                               "genmove",
                               "reg_genmove",
                               "undo",
                               "fixed_handicap",
                               "place_free_handicap",
                               "set_free_handicap",
                               "showboard",
                               "final_score",
                               "final_status_list",
                               "is_legal",
                               "list_stones",
                               "countlib",
                               "gogui-analyze_commands"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
  }
  // The reverse check: whatever list_commands offers must also be recognised by known_command, so
  // the two cannot drift apart.
  for (const auto& name : names) EXPECT_EQ(gtp.Send("known_command " + name).text, "true");
}

TEST(GtpCommands, BoardSizeClearBoardAndKomi) {
  GtpClient gtp = Pebblix();
  Converse(gtp, {
                    {"boardsize 13", true, ""},
                    {"play b N13", true, ""},
                    {"play b O1", false, "illegal move"},
                    {"boardsize 10", false, "unacceptable size"},
                    {"boardsize 21", false, "unacceptable size"},
                    {"boardsize nine", false, "syntax error"},
                    {"boardsize", false, "syntax error"},
                    {"list_stones b", true, "N13"},  // the failures kept the game
                    {"clear_board", true, ""},
                    {"list_stones b", true, ""},
                    {"play b N13", true, ""},
                    {"boardsize 9", true, ""},
                    {"list_stones b", true, ""},
                    {"play b N13", false, "illegal move"},
                    {"final_score", true, "0"},
                    {"komi 6.5", true, ""},
                    {"final_score", true, "W+6.5"},
                    {"komi six", false, "syntax error"},
                    {"komi", false, "syntax error"},
                    {"final_score", true, "W+6.5"},
                    {"komi -2", true, ""},
                    {"final_score", true, "B+2.0"},
                    {"clear_board", true, ""},
                    {"final_score", true, "B+2.0"},  // komi outlives clear_board
                });
}

// Either colour may play at any time; the turn follows the last move made. The errors separate bad
// notation from a bad place: I5 and E0 are no vertices at all, whereas E10 is well formed but off
// a 9 x 9 board. Colours and vertices are taken in either letter case.
TEST(GtpCommands, PlayPassesAndUndoKeepTrackOfTheTurn) {
  GtpClient gtp = Pebblix();
  Converse(gtp, {
                    {"boardsize 9", true, ""},
                    {"undo", false, "cannot undo"},
                    {"play b E5", true, ""},
                    {"play w E5", false, "illegal move"},
                    {"play x E6", false, "syntax error"},
                    {"play b I5", false, "syntax error"},
                    {"play b E0", false, "syntax error"},
                    {"play b E10", false, "illegal move"},
                    {"play b", false, "syntax error"},
                    {"play w d5", true, ""},
                    {"play white PASS", true, ""},  // two white moves in a row
                    {"play B e4", true, ""},
                    {"list_stones black", true, "E5 E4"},
                    {"list_stones w", true, "D5"},
                });
  EXPECT_EQ(Turn(gtp), "White");
  // Black has just played E4, so this is a second black move in a row, and White is still the one
  // to answer it.
  Converse(gtp, {{"play b F5", true, ""}});
  EXPECT_EQ(Turn(gtp), "White");
  // Each undo brings back the side that was to move before the move.
  for (const char* turn : {"White", "Black", "Black", "White", "Black"}) {
    Converse(gtp, {{"undo", true, ""}});
    EXPECT_EQ(Turn(gtp), turn);
  }
  // Five undos have used up the five moves; the refused commands in between left nothing to take
  // back.
  Converse(gtp, {{"undo", false, "cannot undo"}, {"list_stones b", true, ""}});
}

// White's D5 has black stones on three sides and its last liberty at E5. Black E5 takes it and is
// itself left with one liberty, D5, so taking back at once is refused. After the exchange A9 and
// A8 White may play D5 and capture E5, which is then missing from the black list. Lists run from
// the top row down, and from left to right within a row.
TEST(GtpCommands, CapturesKoAndLiberties) {
  GtpClient gtp = Pebblix();
  Converse(gtp, {
                    {"boardsize 9", true, ""},
                    {"play b C5", true, ""},
                    {"play w E6", true, ""},
                    {"play b D6", true, ""},
                    {"play w E4", true, ""},
                    {"play b D4", true, ""},
                    {"play w F5", true, ""},
                    {"play b A1", true, ""},
                    {"play w D5", true, ""},
                    {"countlib D5", true, "1"},
                    {"play b E5", true, ""},  // takes D5: a ko
                    {"list_stones w", true, "E6 F5 E4"},
                    {"countlib E5", true, "1"},
                    {"countlib C5", true, "4"},
                    {"is_legal w D5", true, "0"},
                    {"play w D5", false, "illegal move"},
                    {"is_legal w A9", true, "1"},
                    {"play w A9", true, ""},
                    {"play b A8", true, ""},
                    {"is_legal w D5", true, "1"},
                    {"play w D5", true, ""},  // the ko may be taken back now
                    {"list_stones b", true, "A8 D6 C5 D4 A1"},
                    {"countlib D5", true, "1"},
                    {"countlib D7", false, "vertex must not be empty"},
                    {"countlib Z9", false, "invalid coordinate"},
                    {"countlib pass", false, "syntax error"},
                    {"is_legal b D6", true, "0"},
                    {"is_legal b pass", true, "1"},
                    {"is_legal q D6", false, "syntax error"},
                    {"list_stones", false, "syntax error"},
                });
}

// Checks that genmove puts its move on the board while reg_genmove just names one.
TEST(GtpCommands, GenmoveAndRegGenmove) {
  GtpClient gtp = Pebblix();
  Converse(gtp, {{"boardsize 9", true, ""}});
  const std::string first = gtp.Send("genmove b").text;
  // With a pass there would be no stone to find, and the comparison with list_stones below would
  // mean nothing.
  ASSERT_NE(first, "pass");
  EXPECT_EQ(gtp.Send("list_stones b").text, first);
  EXPECT_EQ(Turn(gtp), "White");
  // Black again: the turn is switched first.
  const std::string second = gtp.Send("genmove black").text;
  // list_stones goes by place on the board, not by order of play, so the two moves are compared as
  // a set.
  EXPECT_EQ(UpperWords(gtp.Send("list_stones b").text), UpperWords(first + " " + second));

  // The whole board text is kept, so a change to anything showboard prints, not just to the
  // stones, would be noticed.
  const std::string before = gtp.Send("showboard").text;
  const auto thought = gtp.Send("reg_genmove w");
  EXPECT_TRUE(thought.ok);
  EXPECT_EQ(gtp.Send("showboard").text, before);
  // Two undos reach the empty board, which shows that neither reg_genmove nor the refused genmove
  // commands added a move to the record.
  Converse(gtp, {
                    {"genmove x", false, "syntax error"},
                    {"genmove", false, "syntax error"},
                    {"reg_genmove", false, "syntax error"},
                    {"undo", true, ""},
                    {"undo", true, ""},
                    {"list_stones b", true, ""},
                });
}

// The 3-3 invasion under a 4-4 stone: after White's hane on the second line
// Black's next joseki move is the hane at O18. The two-space extension R13
// from the wall R16-Q16 is one edge shape, not three overlapping ones that
// together outbid the joseki.
TEST(GtpCommands, TheThreeThreeInvasionJosekiIsFollowed) {
  // Run at two levels, because the joseki has to win at both.
  for (const char* level : {"1", "5"}) {
    SCOPED_TRACE(level);
    GtpClient gtp({PEBBLIX_GTP_BINARY, "--seed", "3", "--level", level});
    Converse(gtp, {{"boardsize 19", true, ""},
                   {"fixed_handicap 4", true, kAny},
                   {"play W R17", true, ""},
                   {"play B R16", true, ""},
                   {"play W Q17", true, ""},
                   {"play B P17", true, ""},
                   {"play W P18", true, ""}});
    EXPECT_EQ(gtp.Send("reg_genmove b").text, "O18");
    EXPECT_EQ(gtp.Send("pebblix-explain O18").text, "Joseki move (fixed opening pattern).");
    // pebblix-raw_move_values: row 19 first, columns A ... T.
    const auto rows = Lines(gtp.Send("pebblix-raw_move_values").text);
    // Stops here if rows are missing, since the indexing below would read past the end.
    ASSERT_EQ(rows.size(), 19u);
    const int o18 = std::stoi(Words(rows[19 - 18])[13]);
    const int r13 = std::stoi(Words(rows[19 - 13])[16]);
    EXPECT_LT(r13, o18);
  }
}

// Goes through 3 sizes with 2 to 9 stones each, 24 setups, and asks both programs for the same
// placement. The stones are compared as sets because the order of the answer is not the point
// here.
TEST(GtpCommands, FixedHandicapStandsWhereGnuGoPutsIt) {
  GtpClient gtp = Pebblix();
  GtpClient gnugo({PEBBLIX_GNUGO, "--mode", "gtp", "--quiet"});
  for (int size : {9, 13, 19}) {
    for (int h = 2; h <= 9; ++h) {
      // Both programs stay running through the loops, so the board must be emptied each time; a
      // handicap is refused on a board with stones.
      const std::vector<std::string> setup = {"boardsize " + std::to_string(size), "clear_board",
                                              "fixed_handicap " + std::to_string(h)};
      const auto ours = gtp.SendAll(setup);
      const auto theirs = gnugo.SendAll(setup);
      // Index 2 is the answer to fixed_handicap, the third command of the setup.
      ASSERT_TRUE(ours[2].ok) << size << " " << h;
      EXPECT_EQ(UpperWords(ours[2].text), UpperWords(theirs[2].text)) << size << " " << h;
      EXPECT_EQ(UpperWords(gtp.Send("list_stones b").text), UpperWords(theirs[2].text));
      EXPECT_EQ(Turn(gtp), "White");
    }
  }
  // The board still holds the nine stones of the last setup. Handicap stones are no moves that
  // undo can take back, and a new handicap has to wait for clear_board.
  Converse(gtp, {
                    {"undo", false, "cannot undo"},
                    {"fixed_handicap 2", false, "board not empty"},
                    {"clear_board", true, ""},
                    {"fixed_handicap 1", false, "invalid number of stones"},
                    {"fixed_handicap 10", false, "invalid number of stones"},
                    {"fixed_handicap two", false, "syntax error"},
                    {"list_stones b", true, ""},
                });
}

// place_free_handicap lets the engine pick the points, while set_free_handicap takes them from the
// caller. Both need an empty board.
TEST(GtpCommands, FreeHandicap) {
  GtpClient gtp = Pebblix();
  Converse(gtp, {
                    {"boardsize 13", true, ""},
                    // The engine's own points: the third line on 13 x 13.
                    {"place_free_handicap 4", true, "C11 L11 C3 L3"},
                    {"place_free_handicap 2", false, "board not empty"},
                    {"set_free_handicap A1 B2", false, "board not empty"},
                    {"clear_board", true, ""},
                    {"place_free_handicap 1", false, "invalid number of stones"},
                    {"place_free_handicap 169", false, "invalid number of stones"},
                    {"place_free_handicap x", false, "syntax error"},
                });
  // The refused commands left the board empty, so this one succeeds. Asking for 12 stones gives 9:
  // the answer may hold fewer than asked for, and a caller has to read the list.
  EXPECT_EQ(Words(gtp.Send("place_free_handicap 12").text).size(), 9u);
  EXPECT_EQ(Turn(gtp), "White");
  // A list needs at least two different points on the board, and a pass is not one. The lists
  // starting with a good A1 must not leave that stone behind, which the empty list_stones
  // confirms. I1 fails earlier, as notation, because there is no column I.
  Converse(gtp, {
                    {"clear_board", true, ""},
                    {"set_free_handicap A1 A1", false, "bad vertex list"},
                    {"set_free_handicap A1 pass", false, "bad vertex list"},
                    {"set_free_handicap A1 Z1", false, "bad vertex list"},
                    {"set_free_handicap A1", false, "bad vertex list"},
                    {"set_free_handicap", false, "bad vertex list"},
                    {"set_free_handicap A1 I1", false, "syntax error"},
                    {"list_stones b", true, ""},
                    {"set_free_handicap a1 N13 g7", true, ""},
                    {"list_stones b", true, "N13 G7 A1"},
                    {"undo", false, "cannot undo"},
                });
  EXPECT_EQ(Turn(gtp), "White");
}

// With a komi of 0.5 and whole points on the board a tie is impossible, so the score must name a
// winner and end in .5.
TEST(GtpCommands, FinalScoreAndStatusListsCoverEveryStoneOnce) {
  GtpClient gtp = Pebblix();
  Converse(gtp, {{"boardsize 9", true, ""}, {"komi 0.5", true, ""}});
  for (const char* move : {"b C3", "w G7", "b D4", "w F6", "b C6", "w G3", "b E5", "w H8"}) {
    Converse(gtp, {{std::string("play ") + move, true, ""}});
  }
  const std::string score = gtp.Send("final_score").text;
  EXPECT_TRUE(score.rfind("B+", 0) == 0 || score.rfind("W+", 0) == 0) << score;
  EXPECT_EQ(score.substr(score.size() - 2), ".5");

  // A multiset keeps repeats, so a point that appears in two status lists breaks the comparison
  // just as a missing one does.
  std::multiset<std::string> listed;
  for (const char* status :
       {"alive", "dead", "seki", "black_territory", "white_territory", "dame"}) {
    for (const auto& w : Words(gtp.Send(std::string("final_status_list ") + status).text)) {
      listed.insert(w);
    }
  }
  // Every point of the board in exactly one list.
  std::multiset<std::string> points;
  for (int row = 1; row <= 9; ++row) {
    // Nine letters without I, times nine rows, give the 81 points expected.
    for (const char column : std::string("ABCDEFGHJ")) points.insert(column + std::to_string(row));
  }
  EXPECT_EQ(listed, points);
  Converse(gtp, {
                    {"final_status_list seki", true, ""},
                    {"final_status_list unknown", false, "invalid status"},
                    {"final_status_list", false, "missing status"},
                });
}

// Sets the analysis boards against each other and against countlib, point by point. The genmove
// beforehand lets the engine think about the position once before its values are read.
TEST(GtpCommands, AnalysisBoardsHaveOneCellPerPoint) {
  GtpClient gtp = Pebblix();
  Converse(gtp, {{"boardsize 9", true, ""}});
  for (const char* move : {"b C3", "w C4", "b D4", "w D3", "b E3", "w D2"}) {
    Converse(gtp, {{std::string("play ") + move, true, ""}});
  }
  Converse(gtp, {{"genmove b", true}});
  // Splits an answer into rows of words and checks the 9 x 9 shape. It uses EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  auto board = [&](const std::string& command) {
    const auto r = gtp.Send(command);
    EXPECT_TRUE(r.ok) << command;
    std::vector<std::vector<std::string>> rows;
    for (const auto& line : Lines(r.text)) rows.push_back(Words(line));
    EXPECT_EQ(rows.size(), 9u) << command;
    for (const auto& row : rows) EXPECT_EQ(row.size(), 9u) << command;
    return rows;
  };
  const auto stones = board("pebblix-raw_capture_results");  // also tells stones apart
  const auto rawInfluence = board("pebblix-raw_influence");
  const auto influence = board("pebblix-influence");
  const auto values = board("pebblix-move_values");
  board("pebblix-raw_move_values");
  const auto liberties = board("pebblix-liberties");
  const auto captures = board("pebblix-capture_verdicts");
  const auto groups = board("pebblix-group_verdicts");
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      const std::string vertex =
          GtpVertex(static_cast<uint8_t>(col + 1), static_cast<uint8_t>(row + 1), 9);
      // The influence board is the raw one divided by 9: a raw 45 has to read as 5. The tolerance
      // leaves room for rounding in the printed text.
      EXPECT_NEAR(std::stod(influence[row][col]), std::stoi(rawInfluence[row][col]) / 9.0, 0.001);
      EXPECT_LE(std::fabs(std::stod(values[row][col])), 1.0);
      const auto lib = gtp.Send("countlib " + vertex);
      // countlib fails on an empty point, so its success tells whether a stone stands here and
      // which cells must be filled. Empty cells hold two quote characters, not nothing, or the row
      // would lose a word and later columns would shift.
      if (lib.ok) {
        EXPECT_EQ(liberties[row][col], lib.text) << vertex;
        EXPECT_NE(captures[row][col], "\"\"") << vertex;
        EXPECT_NE(groups[row][col], "\"\"") << vertex;
      } else {
        EXPECT_EQ(stones[row][col], "0") << vertex;
        EXPECT_EQ(liberties[row][col], "\"\"") << vertex;
        EXPECT_EQ(captures[row][col], "\"\"") << vertex;
        EXPECT_EQ(groups[row][col], "\"\"") << vertex;
      }
    }
  }
  // Without an argument pebblix-level reports the level, with one it sets it. The internal errors
  // are asked for twice: the first answer may hold anything, the second must be empty, so reading
  // the list clears it.
  Converse(gtp, {
                    {"pebblix-explain E5", true},
                    {"pebblix-explain pass", false, "syntax error"},
                    {"pebblix-explain", false, "syntax error"},
                    {"pebblix-explain Z5", false, "invalid coordinate"},
                    {"pebblix-level", true, "3"},
                    {"pebblix-level 5", true, ""},
                    {"pebblix-level", true, "5"},
                    {"pebblix-level 7", false, "invalid level"},
                    {"pebblix-level x", false, "syntax error"},
                    {"pebblix-internal_errors", true},
                    {"pebblix-internal_errors", true, ""},
                });
  for (const auto& line : Lines(gtp.Send("gogui-analyze_commands").text)) {
    const auto first = line.find('/');
    // The command comes after the second slash of a line. Without any slash, first is npos and
    // first + 1 wraps to 0, so this search also ends at npos and the ASSERT below catches the
    // line.
    const auto second = line.find('/', first + 1);
    ASSERT_NE(second, std::string::npos) << line;
    const std::string command = Words(line.substr(second + 1)).front();
    EXPECT_EQ(gtp.Send("known_command " + command).text, "true") << line;
  }
}

// Over a random game, GNU Go's own commands answer alike in both programs.
TEST(GtpCommands, IsLegalListStonesAndCountlibAnswerAsGnuGoDoes) {
  GtpClient gtp = Pebblix();
  GtpClient gnugo({PEBBLIX_GNUGO, "--mode", "gtp", "--quiet"});
  const int n = 9;
  // The mirror is a local engine that follows the same game. It supplies moves that fit the rules
  // and tells which points are occupied, without asking either program.
  Engine mirror;
  testing::SetUpBoard(mirror, n);
  // The fixed seed gives the same game on each run, so a difference found at some move can be
  // found again.
  std::mt19937 rng(99);
  for (GtpClient* c : {&gtp, &gnugo}) ASSERT_TRUE(c->Send("boardsize 9").ok);
  for (int move = 1; move <= 120; ++move) {
    // The colour has to be read before the mirror plays, because playing hands over the turn.
    const std::string colour = mirror.board.BlackToMove ? "b" : "w";
    const Point p = testing::RandomMove(mirror, rng);
    if (p.IsPass()) {
      testing::PlayRulesPass(mirror);
    } else {
      testing::PlayRulesMove(mirror, p.x, p.y);
    }
    const std::string play = "play " + colour + " " + GtpVertex(p, n);
    // A refusal ends the test: with the move on one board and not on the other, all later
    // comparisons would be worthless.
    ASSERT_TRUE(gtp.Send(play).ok) << play;
    ASSERT_TRUE(gnugo.Send(play).ok) << play;

    std::vector<std::string> queries = {"list_stones black", "list_stones white"};
    for (int x = 1; x <= n; ++x) {
      for (int y = 1; y <= n; ++y) {
        const std::string v = GtpVertex(static_cast<uint8_t>(x), static_cast<uint8_t>(y), n);
        // Liberties are asked for stones alone.
        if (mirror.board.BoardGrid[Idx21(x, y)] != Empty) queries.push_back("countlib " + v);
        // Legality for both colours takes 2 x 81 = 162 queries, so it is asked after each fifth
        // move to keep the test short.
        if (move % 5 == 0) {
          queries.push_back("is_legal b " + v);
          queries.push_back("is_legal w " + v);
        }
      }
    }
    const auto ours = gtp.SendAll(queries);
    const auto theirs = gnugo.SendAll(queries);
    for (size_t i = 0; i < queries.size(); ++i) {
      EXPECT_EQ(ours[i].ok, theirs[i].ok) << queries[i] << " after move " << move;
      EXPECT_EQ(ours[i].text, theirs[i].text) << queries[i] << " after move " << move;
    }
    // Stops after the first move with a difference instead of reporting it again for the rest of
    // the game. The leading colons are needed because plain testing means pebblix::testing here.
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace pebblix
