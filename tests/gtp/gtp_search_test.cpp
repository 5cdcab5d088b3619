// Level 6 over GTP: the search's moves, resigning, the scoring by the
// ownership, the clock's time per move and the analysis streams for GUIs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/board.h"
#include "gtp/gtp_engine.h"
#include "gtp/time_control.h"
#include "tests/gtp/gtp_process.h"

namespace pebblix {
namespace {

std::string Answer(GtpEngine& gtp, const std::string& command) {
  const std::string r = gtp.HandleLine(command);
  EXPECT_GE(r.size(), 4u) << command;
  if (r.size() < 4) return "";
  EXPECT_EQ(r[0], '=') << command << ": " << r;
  return r.substr(2, r.size() - 4);
}

GtpOptions SearchOptions(uint64_t playouts) {
  GtpOptions o;
  o.level = 6;
  o.fixedSeed = true;
  o.seed = 11;
  o.threads = 1;
  o.playouts = playouts;
  return o;
}

// 9 x 9, komi 6.5: a black wall on D and a white wall on E, each side with
// two eyes, a dead white stone at B5 and a dead black stone at H5.
void PlayWallsWithEyes(GtpEngine& gtp) {
  Answer(gtp, "boardsize 9");
  Answer(gtp, "komi 6.5");
  for (int row = 1; row <= 9; ++row) {
    Answer(gtp, "play b D" + std::to_string(row));
    Answer(gtp, "play w E" + std::to_string(row));
  }
  for (const char* m :
       {"b B4", "b B6", "b C5", "w B5", "w H4", "w H6", "w G5", "b H5", "b A2", "b B2",
        "b B1", "b A8", "b B8", "b B9", "w J2", "w H2", "w H1", "w J8", "w H8", "w H9"}) {
    Answer(gtp, std::string("play ") + m);
  }
}

TEST(GtpSearch, LevelSixPlaysALegalMoveAndRepeatsForTheSameSeed) {
  std::vector<std::string> games[2];
  for (auto& moves : games) {
    GtpEngine gtp(SearchOptions(400));
    Answer(gtp, "boardsize 9");
    Answer(gtp, "komi 7");
    for (int i = 0; i < 3; ++i) {
      const std::string move = Answer(gtp, i % 2 == 0 ? "genmove b" : "genmove w");
      moves.push_back(move);
      ASSERT_NE(move, "resign");
      ASSERT_NE(move, "PASS");
    }
    EXPECT_EQ(Answer(gtp, "pebblix-level"), "6");
    // The stones are on the board; the knowledge plays its level 5 beside the search.
    EXPECT_EQ(gtp.State().PlayingLevel, 5);
    EXPECT_EQ(Answer(gtp, "color " + moves[0]), "black");
    EXPECT_EQ(Answer(gtp, "color " + moves[1]), "white");
  }
  EXPECT_EQ(games[0], games[1]);
}

TEST(GtpSearch, LevelsOverGtp) {
  GtpEngine gtp;
  Answer(gtp, "pebblix-level 6");
  EXPECT_EQ(gtp.PlayingLevel(), 6);
  EXPECT_EQ(gtp.State().PlayingLevel, 5);
  // GNU Go's levels keep their mapping onto 1 ... 5.
  Answer(gtp, "level 10");
  EXPECT_EQ(gtp.PlayingLevel(), 5);
  Answer(gtp, "level 1");
  EXPECT_EQ(gtp.PlayingLevel(), 1);
  EXPECT_EQ(gtp.State().PlayingLevel, 1);
}

// Komi no board can make up: black's win chance stays under 5 %.
TEST(GtpSearch, ResignsOnlyWhenAskedAndOnlyAfterTwoLostSearches) {
  for (const bool resign : {false, true}) {
    GtpOptions o = SearchOptions(200);
    o.resign = resign;
    GtpEngine gtp(o);
    Answer(gtp, "boardsize 9");
    Answer(gtp, "komi 150");
    const std::string first = Answer(gtp, "genmove b");
    EXPECT_NE(first, "resign");
    const std::string second = Answer(gtp, "genmove b");
    EXPECT_EQ(second == "resign", resign) << second;
    // White, winning, never resigns.
    EXPECT_NE(Answer(gtp, "genmove w"), "resign");
  }
}

// A finished game: a black wall on E, a white wall on F, a lost white stone
// on B5 and two lost black stones on H5 and H4. GNU Go 3.8 counts B+1.5 and
// lists B5 and H5 H4 as dead. The walls have no eyes, so the playouts split
// the board and the knowledge's judgement stands.
TEST(GtpSearch, WherePlayoutsAreSplitTheKnowledgeJudgesAndAgreesWithGnuGo) {
  for (int level = 1; level <= 6; ++level) {
    GtpOptions o;
    o.level = level;
    o.fixedSeed = true;
    GtpEngine gtp(o);
    Answer(gtp, "boardsize 9");
    Answer(gtp, "komi 6.5");
    for (int row = 1; row <= 9; ++row) {
      Answer(gtp, "play b E" + std::to_string(row));
      Answer(gtp, "play w F" + std::to_string(row));
    }
    for (const char* c : {"play w B5", "play b H5", "play b H4", "play w pass", "play b pass"}) {
      Answer(gtp, c);
    }
    const std::string score = Answer(gtp, "final_score");
    EXPECT_EQ(score.substr(0, 2), "B+") << "level " << level << ": " << score;
    EXPECT_EQ(Answer(gtp, "final_score"), score) << "the same answer again";
    EXPECT_EQ(Answer(gtp, "final_status_list dead"), "B5\nH5 H4") << level;
    EXPECT_EQ(Answer(gtp, "estimate_score").substr(0, 2), "B+") << level;
    // GoGui's ownership map: one share a point.
    std::istringstream map(Answer(gtp, "pebblix-ownership"));
    std::vector<double> cells;
    for (double v = 0; map >> v;) cells.push_back(v);
    ASSERT_EQ(cells.size(), 81u);
    for (const double v : cells) EXPECT_TRUE(v >= -1 && v <= 1) << v;
  }
}

// Walls on D and E with two eyes each, a lost white stone on B5 and a lost
// black one on H5: the playouts agree on every point. GNU Go 3.8 counts
// W+15.5 and lists B5 and H5 as dead.
TEST(GtpSearch, AGameThePlayoutsDecideScoresAsGnuGoDoesAtEveryLevel) {
  for (int level = 1; level <= 6; ++level) {
    GtpOptions o;
    o.level = level;
    GtpEngine gtp(o);
    PlayWallsWithEyes(gtp);
    EXPECT_EQ(Answer(gtp, "final_score"), "W+15.5") << level;
    EXPECT_EQ(Answer(gtp, "final_status_list dead"), "B5\nH5") << level;
    EXPECT_EQ(Answer(gtp, "final_status A5"), "black_territory") << level;
    std::istringstream map(Answer(gtp, "pebblix-ownership"));
    std::vector<double> cells;
    for (double v = 0; map >> v;) cells.push_back(v);
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_GT(cells[4 * 9 + 0], 0.9) << "A5 black's";
    EXPECT_GT(cells[4 * 9 + 1], 0.7) << "B5, under the dead white stone, black's";
    EXPECT_LT(cells[4 * 9 + 8], -0.9) << "J5 white's";
  }
}

// The same game at level 6: after the opponent's pass, with every owner
// settled, it passes; after a stone it plays on.
// After the opponent's pass level 6 passes back only when every point's
// owner is settled and the count wins; otherwise it plays on.
TEST(GtpSearch, PassesBackOnlyOnASettledBoardThatItWins) {
  struct Case {
    const char* moves;  // after the walls with eyes (Black to move), or on an empty board
    bool walls;
    const char* genmove;
    bool pass;
  };
  const Case cases[] = {
      {"play b pass", true, "genmove w", true},   // White wins the finished game
      {"play w pass", true, "genmove b", false},  // Black would lose it: play on
      {"play w J5", true, "genmove b", false},
      {"komi 7;play b C3;play w E5;play b G7;play w C5;play b C7;play w D7;play b pass", false,
       "genmove w", false},
      {"komi 0;play b E5;play w D4;play b pass", false, "genmove w", false},
  };
  for (const Case& c : cases) {
    GtpEngine gtp(SearchOptions(2000));
    if (c.walls) {
      PlayWallsWithEyes(gtp);
    } else {
      Answer(gtp, "boardsize 9");
    }
    std::istringstream commands(c.moves);
    for (std::string command; std::getline(commands, command, ';');) Answer(gtp, command);
    const std::string move = Answer(gtp, c.genmove);
    EXPECT_EQ(move == "PASS", c.pass) << c.moves << ": " << move;
    EXPECT_NE(move, "resign") << c.moves;
  }
}

// Kigo sends GNU Go's level N (its strength 1 ... 10) before every genmove:
// in an engine started at level 6 it takes N tenths of the budget and
// keeps the searching level; elsewhere it chooses the levels 1 ... 5.
TEST(GtpSearch, GnuGoLevelsAreShareOfTheSearchBudget) {
  struct Case {
    const char* level;
    const char* playouts;  // in the search line of the move's comment
  };
  const Case cases[] = {{"level 1", "Search: 200 playouts"},
                        {"level 7", "Search: 1,400 playouts"},
                        {"level 10", "Search: 2,000 playouts"},
                        {"level 25", "Search: 2,000 playouts"}};
  for (const Case& c : cases) {
    GtpEngine gtp(SearchOptions(2000));
    Answer(gtp, "boardsize 9");
    Answer(gtp, c.level);
    EXPECT_EQ(Answer(gtp, "pebblix-level"), "6") << c.level;
    Answer(gtp, "genmove b");
    const std::string sgf = Answer(gtp, "printsgf");
    EXPECT_NE(sgf.find(c.playouts), std::string::npos) << c.level << "\n" << sgf;
  }
  GtpOptions five = SearchOptions(2000);
  five.level = 5;
  GtpEngine gtp(five);
  Answer(gtp, "level 10");
  EXPECT_EQ(Answer(gtp, "pebblix-level"), "5");
  Answer(gtp, "level 1");
  EXPECT_EQ(Answer(gtp, "pebblix-level"), "1");
}

// pebblix-seed N plays as --seed N does (a match driver gives each game its own).
TEST(GtpSearch, PebblixSeedPlaysAsTheSeedOption) {
  std::string moves[3];
  for (int i = 0; i < 3; ++i) {
    GtpOptions o = SearchOptions(600);
    o.seed = i == 0 ? 3 : 11;
    GtpEngine gtp(o);
    if (i == 1) {
      EXPECT_EQ(Answer(gtp, "pebblix-seed 3"), "");
    }
    Answer(gtp, "boardsize 9");
    for (int m = 0; m < 4; ++m)
      moves[i] += Answer(gtp, m % 2 == 0 ? "genmove b" : "genmove w") + " ";
  }
  EXPECT_EQ(moves[1], moves[0]);
  GtpEngine gtp(SearchOptions(600));
  for (const char* bad :
       {"pebblix-seed", "pebblix-seed -1", "pebblix-seed x", "pebblix-seed 1 2"}) {
    EXPECT_EQ(gtp.HandleLine(bad), "? syntax error\n\n") << bad;
  }
}

// With --lizzie, version answers as a Leela Zero that Lizzie accepts.
TEST(GtpSearch, LizzieVersion) {
  GtpOptions o = SearchOptions(100);
  EXPECT_NE(Answer(*std::make_unique<GtpEngine>(o), "version"), "0.17");
  o.lizzieVersion = true;
  GtpEngine gtp(o);
  EXPECT_EQ(Answer(gtp, "version"), "0.17");
}

// The clock on a fake game: every move takes what the clock allowed plus
// the answer's way; the engine counts its own time when no time_left comes.
struct FakeGame {
  TimeControl clock;
  int size = 9;
  double lag = 0.03;  // the answer's way to the controller, per move
  // Plays `moves` of one side while the open points fall from the board's
  // size to none; the seconds used, or -1 once the time ran out.
  double Play(int moves) {
    double used = 0;
    for (int m = 0; m < moves; ++m) {
      const int open = size * size * (moves - m) / moves;
      const double allowed = MoveSeconds(clock, 0, size, open);
      const TimeControl::Left before = clock.left[0];
      SpendTime(clock, 0, allowed + lag);
      if (Lost(before, allowed + lag)) return -1;
      used += allowed + lag;
    }
    return used;
  }
  // Whether a move of `took` seconds ran out of time from `before`.
  bool Lost(const TimeControl::Left& before, double took) const {
    const double left = before.known ? before.seconds : clock.mainTime;
    if (clock.system == TimeControl::System::kAbsolute) return took > left;
    if (before.known && before.stones > 0) {
      if (clock.system == TimeControl::System::kByoyomi)
        return took > clock.periodTime && before.stones == 1;
      return took > left;
    }
    return false;
  }
};

TEST(GtpSearch, TheClockIsSpentAsAStrongPlayerSpendsIt) {
  // Sudden death on 9 x 9: most of the time used, none overrun, whether
  // the game is as long as expected or much longer.
  for (const int main : {60, 10}) {
    FakeGame g;
    g.clock = GtpTimeSettings(main, 0, 0);
    const double used = g.Play(30);
    EXPECT_GE(used, 0.7 * main) << main << " s";
    FakeGame longer;
    longer.clock = GtpTimeSettings(main, 0, 0);
    EXPECT_GE(longer.Play(60), 0) << main << " s, a game twice as long";
  }
  // 19 x 19, 600 s sudden death with no time_left: the engine's own clock.
  FakeGame big;
  big.size = 19;
  big.clock = GtpTimeSettings(600, 0, 0);
  EXPECT_GE(big.Play(200), 0.7 * 600);
  // Japanese byo-yomi: main time, then 30 s periods used nearly whole and none lost.
  FakeGame japanese;
  japanese.clock.system = TimeControl::System::kByoyomi;
  japanese.clock.mainTime = 60;
  japanese.clock.periodTime = 30;
  japanese.clock.periods = 3;
  ASSERT_GE(japanese.Play(60), 0);
  EXPECT_EQ(japanese.clock.left[0].stones, 3) << "no period lost";
  EXPECT_GT(MoveSeconds(japanese.clock, 0, 9, 10), 0.9 * 30 - 1);
  // Canadian: 10 stones in 60 s, the block used nearly whole and never overrun.
  FakeGame canadian;
  canadian.clock = GtpTimeSettings(0, 60, 10);
  ASSERT_GE(canadian.Play(45), 0);
  TimeControl block = GtpTimeSettings(0, 60, 10);
  block.left[0] = {true, 30, 5};
  EXPECT_GT(MoveSeconds(block, 0, 9, 40), 0.9 * 30 / 5 - 0.2);
  // No limit.
  EXPECT_EQ(MoveSeconds(GtpTimeSettings(0, 10, 0), 0, 9, 81), 0);
  // time_left replaces the engine's own count.
  TimeControl told = GtpTimeSettings(300, 0, 0);
  SpendTime(told, 0, 100);
  EXPECT_NEAR(told.left[0].seconds, 200, 1e-9);
}

// The output of a stream as the program writes it, from the worker thread.
struct Collector {
  std::mutex mutex;
  std::string text;
  std::string Text() {
    std::lock_guard<std::mutex> lock(mutex);
    return text;
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

// Streams until `lines` info lines have come, then sends the next command.
std::string Stream(GtpEngine& gtp, Collector& out, const std::string& command, size_t lines) {
  EXPECT_EQ(gtp.HandleLine(command), "");
  EXPECT_TRUE(gtp.Analysing());
  for (int wait = 0; wait < 3000 && Lines(out.Text()).size() < lines + 1; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(gtp.HandleLine("name"), "= Pebblix\n\n");
  EXPECT_FALSE(gtp.Analysing());
  return out.Text();
}

TEST(GtpSearch, LzAnalyzeStreamsLinesLizzieAndSabakiReadUntilTheNextCommand) {
  Collector out;
  GtpOptions o = SearchOptions(0);
  o.writeOutput = [&out](const std::string& t) {
    std::lock_guard<std::mutex> lock(out.mutex);
    out.text += t;
  };
  GtpEngine gtp(o);
  Answer(gtp, "boardsize 9");
  Answer(gtp, "play b E5");
  const std::string text = Stream(gtp, out, "12 lz-analyze w 1", 3);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines.front(), "=12");
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
  const std::regex entry(
      "info move ([A-HJ-J][1-9]|pass) visits (\\d+) winrate (\\d+) prior (\\d+) lcb (\\d+) "
      "order (\\d+) pv( [A-HJ-J][1-9]| pass)+");
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    ASSERT_EQ(line.rfind("info move ", 0), 0u) << line;
    // Every candidate on the one line, each from "info" up to the next.
    size_t start = 0, order = 0;
    while (start < line.size()) {
      size_t next = line.find(" info ", start);
      if (next == std::string::npos) next = line.size();
      const std::string one = line.substr(start, next - start);
      std::smatch m;
      ASSERT_TRUE(std::regex_match(one, m, entry)) << one;
      EXPECT_NE(m[1], "E5") << "a stone's point";
      EXPECT_LE(std::stoi(m[3]), 10000);
      EXPECT_LE(std::stoi(m[5]), std::stoi(m[3]));
      EXPECT_EQ(std::stoul(m[6]), order++);
      start = next + 1;
    }
  }
  // Nothing more once the stream has stopped, and the game is as it was.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(out.Text(), text);
  EXPECT_EQ(Answer(gtp, "move_history"), "black E5");
  EXPECT_EQ(gtp.HandleLine("lz-analyze x y"), "? cannot parse analyze tags\n\n");
}

// The moves of each candidate line: the first word after "info move", and
// the second move of its pv (the reply).
std::vector<std::pair<std::string, std::string>> CandidateMoves(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> moves;
  const std::regex entry("info move (\\S+) .*? pv (\\S+)( (\\S+))?");
  for (const std::string& line : Lines(text)) {
    size_t start = 0;
    while (start < line.size() && line.rfind("info ", start) != std::string::npos) {
      size_t next = line.find(" info ", start);
      if (next == std::string::npos) next = line.size();
      std::smatch m;
      const std::string one = line.substr(start, next - start);
      if (std::regex_search(one, m, entry)) moves.emplace_back(m[1], m[4]);
      start = next + 1;
    }
  }
  return moves;
}

// avoid and allow of the analysis commands are followed down to their depth.
TEST(GtpSearch, AnalysisFollowsAvoidAndAllow) {
  Collector out;
  GtpOptions o = SearchOptions(0);
  o.writeOutput = [&out](const std::string& t) {
    std::lock_guard<std::mutex> lock(out.mutex);
    out.text += t;
  };
  struct Case {
    const char* command;
    std::vector<std::string> only;        // the root's moves all among these (empty: any)
    std::vector<std::string> never;       // ... none of these
    std::vector<std::string> neverReply;  // no reply (depth 2) among these
  };
  const Case cases[] = {
      {"lz-analyze w 1 avoid w D5,D4,F5,F4,E6,E4 1", {}, {"D5", "D4", "F5", "F4", "E6", "E4"}, {}},
      {"kata-analyze w 1 allow w C3,G7,C7 1", {"C3", "G7", "C7", "pass"}, {}, {}},
      {"lz-analyze w 1 avoid w D5,D4 1 avoid b D6,F6,D4 2", {}, {"D5", "D4"}, {"D6", "F6", "D4"}},
  };
  for (const Case& c : cases) {
    GtpEngine gtp(o);
    Answer(gtp, "boardsize 9");
    Answer(gtp, "play b E5");
    out.text.clear();
    const auto moves = CandidateMoves(Stream(gtp, out, c.command, 3));
    ASSERT_FALSE(moves.empty()) << c.command;
    for (const auto& [move, reply] : moves) {
      if (!c.only.empty()) {
        EXPECT_NE(std::find(c.only.begin(), c.only.end(), move), c.only.end())
            << c.command << " " << move;
      }
      EXPECT_EQ(std::find(c.never.begin(), c.never.end(), move), c.never.end())
          << c.command << " " << move;
      EXPECT_EQ(std::find(c.neverReply.begin(), c.neverReply.end(), reply), c.neverReply.end())
          << c.command << " " << reply;
    }
  }
  GtpEngine gtp(o);
  Answer(gtp, "boardsize 9");
  for (const char* bad :
       {"lz-analyze 10 allow b D4 1 allow b E5 1", "lz-analyze 10 avoid b D4 1 allow b E5 1",
        "lz-analyze 10 avoid b D4 0", "lz-analyze 10 avoid x D4 1", "lz-analyze 10 avoid b Z99 1",
        "lz-analyze 10 avoid b D4"}) {
    EXPECT_EQ(gtp.HandleLine(bad), "? cannot parse analyze tags\n\n") << bad;
  }
}

TEST(GtpSearch, KataAnalyzeGivesFloatsAndTheOwnership) {
  Collector out;
  GtpOptions o = SearchOptions(0);
  o.writeOutput = [&out](const std::string& t) {
    std::lock_guard<std::mutex> lock(out.mutex);
    out.text += t;
  };
  GtpEngine gtp(o);
  Answer(gtp, "boardsize 9");
  const std::vector<std::string> lines =
      Lines(Stream(gtp, out, "kata-analyze interval 1 ownership true", 1));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "=");
  const std::string& line = lines[1];
  EXPECT_TRUE(
      std::regex_search(line, std::regex("^info move \\S+ visits \\d+ winrate [01]\\.\\d+")))
      << line;
  const size_t at = line.find(" ownership ");
  ASSERT_NE(at, std::string::npos);
  std::istringstream values(line.substr(at + 11));
  int count = 0;
  for (double v = 0; values >> v; ++count) {
    EXPECT_GE(v, -1);
    EXPECT_LE(v, 1);
  }
  EXPECT_EQ(count, 81);
}

// A blank line ends a stream too; without an output to stream to the
// command fails.
TEST(GtpSearch, AnEmptyLineEndsTheStream) {
  Collector out;
  GtpOptions o = SearchOptions(0);
  o.writeOutput = [&out](const std::string& t) {
    std::lock_guard<std::mutex> lock(out.mutex);
    out.text += t;
  };
  GtpEngine gtp(o);
  Answer(gtp, "boardsize 9");
  EXPECT_EQ(gtp.HandleLine("lz-analyze 1000"), "");
  EXPECT_EQ(gtp.HandleLine(""), "");
  EXPECT_FALSE(gtp.Analysing());
  const std::vector<std::string> lines = Lines(out.Text());
  ASSERT_EQ(lines.size(), 3u) << "header, the one line, the blank line";
  EXPECT_EQ(lines[2], "");
  GtpEngine quiet;
  EXPECT_EQ(quiet.HandleLine("lz-analyze 10")[0], '?');
}

// The program itself: the next line that is already waiting ends the stream
// at once, with its one line, and is answered after it.
TEST(GtpSearch, TheProgramStreamsUntilTheNextLine) {
  const auto t =
      testing::RunProgram(PEBBLIX_GTP_BINARY, "boardsize 9\n5 lz-analyze b 1\n6 name\nquit\n",
                          "--level 6 --seed 1 --playouts 100");
  const auto responses = testing::SplitResponses(t.output);
  ASSERT_EQ(responses.size(), 4u) << t.output;
  EXPECT_EQ(responses[1].rfind("=5\ninfo move ", 0), 0u) << responses[1];
  EXPECT_EQ(std::count(responses[1].begin(), responses[1].end(), '\n'), 1);
  EXPECT_EQ(responses[2], "=6 Pebblix");
  EXPECT_EQ(t.exitStatus, 0);
}

}  // namespace
}  // namespace pebblix
