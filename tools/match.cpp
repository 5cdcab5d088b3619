// pebblix-match: plays two GTP engines against each other — by default
// pebblix-gtp (black) against GNU Go at level 1 (white) — with a third
// program, GNU Go, as referee: every move is played on the referee's board
// too, and a move it refuses is illegal. A game stops at two passes in a row,
// a resignation or the move limit; the referee's final_score gives the result.
// With --sgf DIR every game is written there as SGF.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "gtp/vertex.h"
#include "records/sgf.h"
#include "tools/gtp_client.h"

namespace {

// Plays a match in three stages: the command line becomes an Options record, three GTP programs
// are started once, and the same processes then serve every game. PlayGame resets their boards,
// passes each generated move to the referee and then to the other side, and hands back a
// GameResult. That result feeds both the SGF writer and the win counters in main. A program's name
// doubles as the sign that it answered, so the names must be checked before anything is appended
// to them. A broken-off game does not stop the match but changes the exit status.
constexpr const char* kUsage =
    "usage: pebblix-match [options]\n"
    "  --size N         board size 9, 13 or 19 (default 9)\n"
    "  --level N        pebblix-gtp's playing level 1 ... 6 (default 3)\n"
    "  --seed N         pebblix-gtp's fixed random seed, N for the first game, N + 1 for\n"
    "                   the second ... (default: none)\n"
    "  --moves N        move limit per game, passes included (default 300)\n"
    "  --games N        number of games (default 1)\n"
    "  --komi K         komi for the score (default 6.5)\n"
    "  --swap           pebblix-gtp plays white\n"
    "  --alternate      the colours change after every game\n"
    "  --engine PATH    the pebblix-gtp program (default: the one beside pebblix-match)\n"
    "  --gnugo PATH     GNU Go, opponent and referee (default /usr/games/gnugo)\n"
    "  --gnugo-level N  GNU Go's level as opponent (default 1)\n"
    "  --chinese-rules  GNU Go plays and scores by area (Chinese rules) instead of territory\n"
    "  --engine-args A  more arguments for pebblix-gtp, blank-separated (e.g. \"--datadir x\")\n"
    "  --opponent CMD   another GTP program as opponent (path and arguments, blank-separated);\n"
    "                   GNU Go stays the referee\n"
    "  --sgf DIR        write every game to DIR/game-NNN.sgf, with the referee's result\n"
    "  --quiet          print the results only, not the moves\n";

struct Options {
  int size = 9;
  int level = 3;
  // Minus one lies outside the range --seed accepts, so it marks "no seed"; 0 is a real seed.
  long long seed = -1;
  int moves = 300;
  int games = 1;
  // Kept as text because it goes unchanged into the GTP komi command; ParseOptions does not check
  // it, and a program that refuses it breaks the game off.
  std::string komi = "6.5";
  bool swap = false;
  bool alternate = false;
  std::string engine;
  std::string gnugo = "/usr/games/gnugo";
  int gnugoLevel = 1;
  bool chineseRules = false;             // GNU Go plays and counts by area
  std::vector<std::string> engineExtra;  // more arguments for pebblix-gtp
  std::vector<std::string> opponent;     // another GTP program in GNU Go's place
  bool quiet = false;
  std::string sgfDir;  // where the games are written as SGF; empty: not written
};

// Owns the connection to one running program. An empty name means the program did not start or
// gave no usable answer to "name".
struct Player {
  std::string name;
  std::unique_ptr<pebblix::GtpClient> client;
};

// The whole text must be one decimal number: "12x", "" and "+5" all fail. The range is checked
// after value is written, so value means nothing when the result is false.
bool ReadInt(const char* text, long long low, long long high, long long& value) {
  const std::string_view s(text);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() && value >= low && value <= high;
}

// The folder of the running program, so that pebblix-gtp is found beside it.
std::string ProgramFolder() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string below is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string p(path, static_cast<size_t>(n));
  const auto slash = p.rfind('/');
  // "/opt/bin/pebblix-match" gives "/opt/bin". A program directly under the root gives an empty
  // string, which still forms a valid path once main appends "/pebblix-gtp".
  return slash == std::string::npos ? "." : p.substr(0, slash);
}

// The blank-separated words of a command line.
std::vector<std::string> Words(const char* text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  // Runs of blanks produce no empty words, and quotes have no special meaning, so an argument
  // containing a blank cannot be passed this way. Blank text gives an empty list, which for
  // --opponent means GNU Go plays.
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Options without a value are handled first; whatever remains takes the following argument. When
// an option is repeated the last one counts. On false, o may already be partly filled in, so the
// caller must not go on with it.
bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--swap") {
      o.swap = true;
      continue;
    }
    if (arg == "--alternate") {
      o.alternate = true;
      continue;
    }
    if (arg == "--quiet") {
      o.quiet = true;
      continue;
    }
    if (arg == "--chinese-rules") {
      o.chineseRules = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* next = argv[++i];
    long long v = 0;
    // A value out of range makes its own condition false, and as no later name matches, the chain
    // ends in the final else: "--level 9" is rejected just like an unknown option.
    if (arg == "--size" && ReadInt(next, 9, 19, v) && (v == 9 || v == 13 || v == 19)) {
      o.size = static_cast<int>(v);
    } else if (arg == "--level" && ReadInt(next, 1, 6, v)) {
      o.level = static_cast<int>(v);
    } else if (arg == "--seed" && ReadInt(next, 0, 0xFFFFFFFFLL, v)) {
      o.seed = v;
    } else if (arg == "--moves" && ReadInt(next, 1, 800, v)) {
      o.moves = static_cast<int>(v);
    } else if (arg == "--games" && ReadInt(next, 1, 10000, v)) {
      o.games = static_cast<int>(v);
    } else if (arg == "--komi") {
      o.komi = next;
    } else if (arg == "--sgf") {
      o.sgfDir = next;
    } else if (arg == "--engine") {
      o.engine = next;
    } else if (arg == "--gnugo") {
      o.gnugo = next;
    } else if (arg == "--gnugo-level" && ReadInt(next, 0, 10, v)) {
      o.gnugoLevel = static_cast<int>(v);
    } else if (arg == "--engine-args") {
      o.engineExtra = Words(next);
    } else if (arg == "--opponent") {
      o.opponent = Words(next);
    } else {
      return false;
    }
  }
  return true;
}

// Starts a program and asks its name; an empty name when it does not answer.
Player Start(const std::vector<std::string>& argv) {
  Player p;
  p.client = std::make_unique<pebblix::GtpClient>(argv);
  // The client is kept even when the start failed; the empty name is what tells main.
  if (!p.client->Running()) return p;
  const auto reply = p.client->Send("name");
  if (reply.ok) p.name = reply.text;
  return p;
}

// Sends a command that must succeed; reports the failure otherwise.
bool Expect(Player& p, const std::string& command) {
  const auto reply = p.client->Send(command);
  if (reply.ok) return true;
  std::printf("%s refused \"%s\": %s\n", p.name.c_str(), command.c_str(),
              reply.ended ? "(no answer)" : reply.text.c_str());
  return false;
}

// GTP programs may answer "PASS" or "D4"; PlayGame compares and forwards moves in lower case. The
// cast to unsigned char is needed because tolower is undefined for negative values.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Starts as not clean, so each early return from PlayGame counts as a broken-off game without
// further bookkeeping. The moves collected up to that point are kept.
struct GameResult {
  bool clean = false;                   // no illegal move, refused command or silent program
  std::string score;                    // "B+3.5", "W+12", "0", "B+R", "W+R"
  std::vector<pebblix::SgfMove> moves;  // the moves played, passes included
};

// One game between black and white with the referee; prints the moves unless quiet.
GameResult PlayGame(const Options& o, Player& black, Player& white, Player& referee) {
  GameResult result;
  // All three programs keep their state between games, so each must accept the new setup before
  // the first move is asked for.
  for (Player* p : {&black, &white, &referee}) {
    if (!Expect(*p, "boardsize " + std::to_string(o.size)) || !Expect(*p, "clear_board") ||
        !Expect(*p, "komi " + o.komi)) {
      return result;
    }
  }
  bool blackToMove = true;
  int passes = 0;
  std::string ending = "move limit";
  for (int number = 1; number <= o.moves; ++number) {
    Player& mover = blackToMove ? black : white;
    Player& other = blackToMove ? white : black;
    const std::string colour = blackToMove ? "black" : "white";
    const auto reply = mover.client->Send("genmove " + colour);
    if (!reply.ok) {
      std::printf("%s failed to generate move %d: %s\n", mover.name.c_str(), number,
                  reply.ended ? "(no answer)" : reply.text.c_str());
      return result;
    }
    const std::string move = Lower(reply.text);
    // Resigning is no move on the board, so it is handled before the referee is asked. The side to
    // move loses: black resigning gives "W+R", and no final_score is requested.
    if (move == "resign") {
      if (!o.quiet) std::printf("%3d %c resigns\n", number, blackToMove ? 'B' : 'W');
      result.clean = true;
      result.score = blackToMove ? "W+R" : "B+R";
      return result;
    }
    // The mover is not sent its own move, since genmove already played it there. The referee comes
    // before the opponent, so a refused move never reaches the other player's board.
    const auto judged = referee.client->Send("play " + colour + " " + move);
    if (!judged.ok) {
      std::printf("ILLEGAL move %d by %s (%s): %s: %s\n", number, mover.name.c_str(),
                  colour.c_str(), move.c_str(), judged.text.c_str());
      return result;
    }
    if (!Expect(other, "play " + colour + " " + move)) return result;
    const pebblix::ParsedVertex v = pebblix::ParseGtpVertex(move, o.size);
    // Recorded only after both the referee and the opponent have accepted the move.
    result.moves.push_back(
        pebblix::SgfMove{blackToMove ? pebblix::Black : pebblix::White, v.point, std::string()});
    if (!o.quiet) std::printf("%3d %c %s\n", number, blackToMove ? 'B' : 'W', move.c_str());
    // Any stone resets the count: pass, d4, pass gives 1, 0, 1, and only two passes in direct
    // succession reach 2.
    passes = move == "pass" ? passes + 1 : 0;
    if (passes == 2) {
      ending = "two passes";
      break;
    }
    blackToMove = !blackToMove;
  }
  // Reached after two passes and also at the move limit, so a game cut short by the limit is still
  // scored and counts as clean.
  const auto score = referee.client->Send("final_score");
  if (!score.ok) {
    std::printf("%s could not score the game: %s\n", referee.name.c_str(), score.text.c_str());
    return result;
  }
  result.clean = true;
  result.score = score.text;
  std::printf("Result: %s (%s)\n", score.text.c_str(), ending.c_str());
  return result;
}

// Writes the game as DIR/game-NNN.sgf with the players' names and the
// referee's result (RE[Void] for a game broken off).
void WriteGameRecord(const Options& o, int number, const Player& black, const Player& white,
                     const GameResult& r) {
  pebblix::SgfGame game;
  game.boardSize = o.size;
  game.blackPlayer = black.name;
  game.whitePlayer = white.name;
  game.hasKomi =
      std::from_chars(o.komi.data(), o.komi.data() + o.komi.size(), game.komi).ec == std::errc();
  // A void game still gets its moves written, which shows the position where it broke off.
  game.result = r.clean ? r.score : "Void";
  game.moves = r.moves;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char date[16] = "";
  if (localtime_r(&now, &local) != nullptr) std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  game.date = date;
  char name[32];
  // Three digits are a minimum width: game 7 becomes game-007.sgf, and game 10000, the highest
  // number allowed, becomes game-10000.sgf, which fits the buffer.
  std::snprintf(name, sizeof name, "game-%03d.sgf", number);
  std::error_code ignored;
  // The error is dropped here because a missing folder shows up below, when the file cannot be
  // opened.
  std::filesystem::create_directories(o.sgfDir, ignored);
  const std::filesystem::path path = std::filesystem::path(o.sgfDir) / name;
  // Replaces a file of the same name from an earlier run.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << pebblix::WriteSgf(game);
  if (!out) std::printf("cannot write %s\n", path.string().c_str());
}

// Prints and forgets the internal errors pebblix-gtp reported during the game.
void ShowInternalErrors(Player& p) {
  // Asking known_command first keeps an engine without this extension from being sent it.
  if (p.client->Send("known_command pebblix-internal_errors").text != "true") return;
  const auto reply = p.client->Send("pebblix-internal_errors");
  if (reply.ok && !reply.text.empty()) {
    std::printf("%s internal errors: %s\n", p.name.c_str(), reply.text.c_str());
  }
}

}  // namespace

// Returns 0 when every game was completed, 1 when at least one was broken off, and 2 for bad
// options, a program that did not start or a refused seed.
int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (o.engine.empty()) o.engine = ProgramFolder() + "/pebblix-gtp";

  std::vector<std::string> engineArgs = {o.engine, "--level", std::to_string(o.level)};
  if (o.seed >= 0) {
    engineArgs.push_back("--seed");
    engineArgs.push_back(std::to_string(o.seed));
  }
  engineArgs.insert(engineArgs.end(), o.engineExtra.begin(), o.engineExtra.end());
  Player engine = Start(engineArgs);
  std::vector<std::string> gnugoArgs = {o.gnugo, "--mode", "gtp", "--level",
                                        std::to_string(o.gnugoLevel)};
  // The referee gets no --level, so --gnugo-level affects only the opponent; the rules option goes
  // to both so that they count alike.
  std::vector<std::string> refereeArgs = {o.gnugo, "--mode", "gtp"};
  if (o.chineseRules) {
    gnugoArgs.push_back("--chinese-rules");
    refereeArgs.push_back("--chinese-rules");
  }
  // From here on gnugo stands for whichever opponent plays, including one given by --opponent.
  Player gnugo = Start(o.opponent.empty() ? gnugoArgs : o.opponent);
  Player referee = Start(refereeArgs);
  if (engine.name.empty() || gnugo.name.empty() || referee.name.empty()) {
    std::fprintf(stderr, "pebblix-match: cannot start %s or %s\n", o.engine.c_str(),
                 o.gnugo.c_str());
    return 2;
  }
  // Keeps the result lines distinguishable when both sides report the same name. This and the
  // referee's suffix must follow the empty-name check, which they would otherwise defeat.
  if (gnugo.name == engine.name) gnugo.name += " (2)";
  referee.name += " (referee)";

  int engineWins = 0, gnugoWins = 0, draws = 0, broken = 0;
  bool engineBlack = !o.swap;
  for (int game = 1; game <= o.games; ++game) {
    // The colours are bound anew for each game, while the counters belong to the programs.
    Player& black = engineBlack ? engine : gnugo;
    Player& white = engineBlack ? gnugo : engine;
    std::printf("Game %d: %s (black) - %s (white), %dx%d, komi %s\n", game, black.name.c_str(),
                white.name.c_str(), o.size, o.size, o.komi.c_str());
    // Every game its own seed, so that no game repeats another.
    if (o.seed >= 0 && !Expect(engine, "pebblix-seed " + std::to_string(o.seed + game - 1))) {
      std::fprintf(stderr, "pebblix-match: %s takes no pebblix-seed\n", engine.name.c_str());
      return 2;
    }
    const GameResult r = PlayGame(o, black, white, referee);
    if (!o.sgfDir.empty()) WriteGameRecord(o, game, black, white, r);
    ShowInternalErrors(engine);
    // Tested first because a broken-off game has no score and would otherwise be counted as a
    // draw.
    if (!r.clean) {
      ++broken;
    } else if (r.score.rfind("B+", 0) == 0) {
      // The winning colour is translated into a program: with --swap the engine is white, so
      // "W+12" adds to engineWins. A score with neither prefix, such as "0", is a draw.
      ++(engineBlack ? engineWins : gnugoWins);
    } else if (r.score.rfind("W+", 0) == 0) {
      ++(engineBlack ? gnugoWins : engineWins);
    } else {
      ++draws;
    }
    // Must come after the counting, which needs the colours of the game just played.
    if (o.alternate) engineBlack = !engineBlack;
  }
  std::printf("Games: %d; %s won %d, %s won %d, drawn %d, broken off %d\n", o.games,
              engine.name.c_str(), engineWins, gnugo.name.c_str(), gnugoWins, draws, broken);
  for (Player* p : {&engine, &gnugo, &referee}) p->client->Send("quit");
  return broken == 0 ? 0 : 1;
}
