// pebblix-search-match: the tree search (search/) against GNU Go, which is
// opponent and referee at once: the search's moves are played on GNU Go's
// board, GNU Go answers with genmove, and its final_score decides. A yardstick
// of the search's strength while it has no GTP level of its own.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/entry_points.h"
#include "engine/pattern_file.h"
#include "gtp/vertex.h"
#include "search/search.h"
#include "tools/gtp_client.h"

namespace {

// The defaults named here are repeated from Options by hand, so the two have to change together.
constexpr const char* kUsage =
    "usage: pebblix-search-match [options]\n"
    "  --size N         board size (default 9)\n"
    "  --games N        number of games, colours alternating (default 4)\n"
    "  --playouts N     playouts per move (default 10000; 0: no limit)\n"
    "  --seconds S      seconds per move (default: none)\n"
    "  --threads N      search threads (default 1)\n"
    "  --seed N         first game's seed (default 1)\n"
    "  --komi K         komi (default 7)\n"
    "  --gnugo-level N  GNU Go's level (default 1)\n"
    "  --gnugo PATH     GNU Go (default /usr/games/gnugo)\n"
    "  --datadir DIR    where pebblix.dat is looked for\n"
    "  --knowledge-depth N  tree depth of the knowledge priors (default 1; -1: none)\n"
    "  --sgf DIR        keep each game as DIR/game-N.sgf (the search's moves with comments)\n"
    "  --quiet          results only\n";

struct Options {
  int size = 9;
  int games = 4;
  unsigned long long playouts = 10000;
  double seconds = 0;
  int threads = 1;
  unsigned long long seed = 1;
  double komi = 7;
  int gnugoLevel = 1;
  std::string gnugo = "/usr/games/gnugo";
  std::string dataDir;
  int knowledgeDepth = 1;
  std::string sgf;
  bool quiet = false;
};

// Every option but --quiet takes a value. False means that the caller should print the usage.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Steps i onto the value, so the loop does not take it for an option. At the end of the
    // arguments it gives nullptr.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--quiet") {
      o.quiet = true;
      continue;
    }
    // Comes before the name is compared, so a last option without a value is refused whatever it
    // is called.
    if ((v = next()) == nullptr) return false;
    if (a == "--size")
      o.size = std::atoi(v);
    else if (a == "--games")
      o.games = std::atoi(v);
    else if (a == "--playouts")
      o.playouts = std::strtoull(v, nullptr, 10);
    else if (a == "--seconds")
      o.seconds = std::atof(v);
    else if (a == "--threads")
      o.threads = std::atoi(v);
    else if (a == "--seed")
      o.seed = std::strtoull(v, nullptr, 10);
    else if (a == "--komi")
      o.komi = std::atof(v);
    else if (a == "--gnugo-level")
      o.gnugoLevel = std::atoi(v);
    else if (a == "--gnugo")
      o.gnugo = v;
    else if (a == "--datadir")
      o.dataDir = v;
    else if (a == "--knowledge-depth")
      o.knowledgeDepth = std::atoi(v);
    else if (a == "--sgf")
      o.sgf = v;
    else
      return false;
  }
  // Text that is no number reads as 0 through atoi, so "--size abc" ends here. Only the size and
  // the number of games are range-checked.
  return o.size >= 5 && o.size <= 19 && o.games > 0;
}

// Plays one game; returns +1 when the search wins, -1 when it loses, 0 when
// the referee could not tell.
int PlayGame(const Options& o, int game, pebblix::GtpClient& gnugo) {
  using namespace pebblix;
  // game counts from 0, so the search has black in the first game, white in the second and so on.
  const uint8_t searchColour = game % 2 == 0 ? Black : White;
  char komi[32];
  // One decimal, used both for GNU Go and for the SGF header.
  std::snprintf(komi, sizeof komi, "%.1f", o.komi);
  // GNU Go serves all games in one process, so board, komi and level are set anew for each.
  gnugo.Send("boardsize " + std::to_string(o.size));
  gnugo.Send("clear_board");
  gnugo.Send(std::string("komi ") + komi);
  gnugo.Send("level " + std::to_string(o.gnugoLevel));

  Engine e;
  e.settings.BoardSize = static_cast<uint8_t>(o.size);
  // Missing patterns are reported but do not stop the game.
  if (LoadPatterns(e, o.dataDir) != PatternLoadResult::kLoaded) {
    std::fprintf(stderr, "pebblix.dat not found; the knowledge priors go without patterns\n");
  }
  // Set again so that NewGame starts at this size whatever the loading has left there.
  e.settings.BoardSize = static_cast<uint8_t>(o.size);
  NewGame(e);
  Analyse(e);

  search::SearchConfig config;
  config.playouts = o.playouts;
  config.seconds = o.seconds;
  config.threads = o.threads;
  // Each game gets its own seed: with --seed 1 the third game runs with 3, and --seed 3 replays
  // that seed in a first game.
  config.seed = o.seed + static_cast<unsigned long long>(game);
  config.knowledgeDepth = o.knowledgeDepth;
  // One search object lives for the whole game and is given the current position before each of
  // its moves.
  search::Search s(config);

  int passes = 0;
  std::string record;  // the SGF nodes of the moves
  // SGF writes column and row as letters from "a", so point (3, 4) becomes "cd", and a pass leaves
  // the brackets empty. The comment is not escaped; the callers pass only figures and fixed words,
  // which need none.
  auto sgfMove = [&](uint8_t colour, Point p, const std::string& comment) {
    record += colour == Black ? ";B[" : ";W[";
    if (!p.IsPass()) {
      record += static_cast<char>('a' + p.x - 1);
      record += static_cast<char>('a' + p.y - 1);
    }
    record += "]";
    if (!comment.empty()) record += "C[" + comment + "]";
  };
  // Two passes in a row end the game. The cap, 243 moves on 9x9, ends one that would go on and on;
  // final_score then judges the board as it stands.
  for (int move = 0; move < 3 * o.size * o.size && passes < 2; ++move) {
    const uint8_t toMove = SideToMove(e);
    const char* colour = toMove == Black ? "black" : "white";
    Point p;
    if (toMove == searchColour) {
      s.SetPosition(e, static_cast<float>(o.komi));
      const search::SearchResult r = s.Run();
      p = r.best;
      if (!o.quiet) {
        std::printf("%3d %s %-4s %5.1f%% %7llu playouts %6.2f s pv", move + 1, colour,
                    GtpVertex(p, o.size).c_str(), 100 * r.winrate,
                    static_cast<unsigned long long>(r.playouts), r.seconds);
        for (size_t i = 0; i < r.pv.size() && i < 6; ++i) {
          std::printf(" %s", GtpVertex(r.pv[i], o.size).c_str());
        }
        std::printf("\n");
      }
      char comment[96];
      std::snprintf(comment, sizeof comment, "%llu playouts, win chance %.1f %%",
                    static_cast<unsigned long long>(r.playouts), 100 * r.winrate);
      sgfMove(toMove, p, comment);
      const GtpClient::Reply reply =
          gnugo.Send(std::string("play ") + colour + " " + GtpVertex(p, o.size));
      // A refused move counts as a loss for the search. The game ends at once, without a score and
      // without an SGF file.
      if (!reply.ok) {
        std::printf("game %d: the referee refused %s: %s\n", game + 1, GtpVertex(p, o.size).c_str(),
                    reply.text.c_str());
        return -1;
      }
    } else {
      const GtpClient::Reply reply = gnugo.Send(std::string("genmove ") + colour);
      // Returns before the scoring, so a game that GNU Go resigns leaves no result line and no SGF
      // file either.
      if (reply.text == "resign") return 1;
      const ParsedVertex v = ParseGtpVertex(reply.text, o.size);
      // Whatever does not parse as a point is taken as a pass.
      p = v.kind == VertexKind::kPoint ? v.point : kPass;
      sgfMove(toMove, p, "");
      if (!o.quiet) std::printf("%3d %s %s (GNU Go)\n", move + 1, colour, reply.text.c_str());
    }
    passes = p.IsPass() ? passes + 1 : 0;
    // Moves of both sides go through the same engine calls, which keeps the engine's board in step
    // with GNU Go's.
    if (p.IsPass()) {
      HumanPass(e);
      Analyse(e);
    } else {
      PlayHumanMove(e, p.x, p.y);
    }
  }
  const std::string score = gnugo.Send("final_score").text;
  if (!o.sgf.empty()) {
    const std::string path = o.sgf + "/game-" + std::to_string(game + 1) + ".sgf";
    // The directory is not created. If the file cannot be opened, the game still counts and is
    // merely not kept.
    if (FILE* f = std::fopen(path.c_str(), "w")) {
      const std::string me = "Pebblix search";
      const std::string them = "GNU Go level " + std::to_string(o.gnugoLevel);
      std::fprintf(f, "(;GM[1]FF[4]SZ[%d]KM[%s]RU[Chinese]PB[%s]PW[%s]RE[%s]%s)\n", o.size, komi,
                   (searchColour == Black ? me : them).c_str(),
                   (searchColour == Black ? them : me).c_str(), score.c_str(), record.c_str());
      std::fclose(f);
    }
  }
  // The search's own count is printed for comparison and has no say in the result.
  const search::Ownership own = s.OwnershipMap();
  std::printf("game %d: search %s, result %s (search's own count %+.1f)\n", game + 1,
              searchColour == Black ? "black" : "white", score.c_str(), own.score);
  // An empty answer and a drawn game both give 0. Otherwise the first letter names the winner, as
  // in "B+3.5".
  if (score.empty() || score == "0") return 0;
  const uint8_t winner = score[0] == 'B' ? Black : White;
  return winner == searchColour ? 1 : -1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // Started once for all games; PlayGame sends the settings that differ from GNU Go's own.
  pebblix::GtpClient gnugo(
      {o.gnugo, "--mode", "gtp", "--chinese-rules", "--capture-all-dead", "--positional-superko"});
  if (!gnugo.Running()) {
    std::fprintf(stderr, "cannot start %s\n", o.gnugo.c_str());
    return 1;
  }
  int wins = 0;
  int losses = 0;
  for (int g = 0; g < o.games; ++g) {
    const int r = PlayGame(o, g, gnugo);
    // Draws and undecided games raise neither counter but remain in the total printed at the end.
    wins += r > 0;
    losses += r < 0;
    // Shows each result as soon as its game is over, even when the output goes to a file or a
    // pipe.
    std::fflush(stdout);
  }
  std::printf("search won %d of %d games against GNU Go level %d on %dx%d\n", wins, o.games,
              o.gnugoLevel, o.size, o.size);
  gnugo.Close();
  return 0;
}
