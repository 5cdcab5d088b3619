// pebblix-soak: plays many complete games through the engine's entry points
// and checks the rules after every step. Each game draws its board size,
// handicap, players (the computer against itself, or against a random
// mover) and the computer's level per colour from its own seed; take backs
// and passes are mixed in. After every move, pass, take back and analysis
// the chain tables must be consistent, the trial stack empty, no internal
// error reported, the game record as played, and the position the same as
// that of a plain rules board that follows the game on its own.
//
// usage: pebblix-soak N [--seed S] [--datadir DIR] [--verbose]
// Game g (0 ... N - 1) is played from seed S + g, so a failing game can be
// played again alone with "pebblix-soak 1 --seed S+g". Exit status 0 when
// every game passed, 1 at the first fault, 2 for bad arguments.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/handicap.h"
#include "engine/move_values.h"
#include "engine/pattern_file.h"
#include "engine/random.h"
#include "tests/support/diagram.h"
#include "tests/support/random_play.h"

namespace {

using namespace pebblix;

constexpr const char* kUsage =
    "usage: pebblix-soak N [--seed S] [--datadir DIR] [--verbose]\n"
    "  N            number of games to play\n"
    "  --seed S     seed of the first game (default 1); game g uses S + g\n"
    "  --datadir D  directory of the pattern data file (default: as the program finds it)\n"
    "  --verbose    one line per game\n";

struct Options {
  long games = 0;
  uint32_t seed = 1;
  std::string dataDir;
  bool verbose = false;
};

struct Totals {
  long games = 0;
  long computerMoves = 0;
  long randomMoves = 0;
  long passes = 0;
  long takeBacks = 0;
  long fullRecords = 0;
};

// What one step of a game put into the record: a stone, a pass, or the empty
// white turn between two handicap stones.
struct Step {
  Point p{};
  bool emptyTurn = false;
};

bool ParseNumber(std::string_view s, long long low, long long high, long long& value) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() && value >= low && value <= high;
}

// One game: the engine under test, a rules-only board that follows it, and
// the steps played so far.
class Game {
 public:
  Game(uint32_t seed, const PatternLists& patterns, Totals& totals)
      : seed_(seed), rng_(seed), totals_(totals) {
    e_ = std::make_unique<Engine>();
    shadow_ = std::make_unique<Engine>();
    e_->patterns = patterns;
  }

  // Plays the game to its end; false (with the fault on standard error) at the first fault.
  bool Play() {
    static constexpr int kSizes[3] = {9, 13, 19};
    Engine& e = *e_;
    size_ = kSizes[rng_() % 3];
    handicap_ = rng_() % 2 == 0 ? 0 : static_cast<int>(rng_() % 10);
    mode_ = static_cast<int>(rng_() % 3);  // 0 computer - computer, 1 random white, 2 random black
    level_[Black] = 1 + static_cast<int>(rng_() % 5);
    level_[White] = 1 + static_cast<int>(rng_() % 5);
    // One game in ten plays on through every pass until the record is full.
    playOn_ = rng_() % 10 == 0;
    e.settings.BoardSize = static_cast<uint8_t>(size_);
    e.settings.Handicap = static_cast<uint8_t>(handicap_);
    e.settings.BlackPlayer = mode_ == 2 ? "Random" : "Computer";
    e.settings.WhitePlayer = mode_ == 1 ? "Random" : "Computer";
    e.PlayingLevel = level_[Black];
    SetFixedSeed(e, seed_);
    InitEngine(e);
    NewGame(e);
    if (handicap_ > 1) {
      const std::vector<Point> points = HandicapPoints(e, handicap_);
      PlaceHandicapStones(e, handicap_);
      for (size_t i = 0; i < points.size(); ++i) {
        steps_.push_back(Step{points[i], false});
        if (i + 1 < points.size()) steps_.push_back(Step{kNoPoint, true});
      }
    }
    Analyse(e);
    floor_ = static_cast<int>(steps_.size());
    Rebuild();
    if (!Check("the start")) return false;

    for (;;) {
      if (RecordFull(e)) return FullRecord();
      const int roll = static_cast<int>(rng_() % 100);
      if (roll < 4 && static_cast<int>(steps_.size()) > floor_) {
        if (!TakeBackSteps(1 + static_cast<int>(rng_() % 2))) return false;
        continue;
      }
      const bool computer = IsComputer(SideToMove(e));
      bool ok = false;
      if (roll < 6) {
        ok = Pass(false);
      } else if (computer) {
        ok = ComputerTurn();
      } else {
        ok = RandomTurn();
      }
      if (!ok) return false;
      // Two passes end the game most of the time; otherwise play on.
      if (!playOn_ && TwoPassesMade(e) && rng_() % 4 != 0) break;
    }
    return true;
  }

  std::string Describe() const {
    std::ostringstream out;
    out << "seed " << seed_ << ": " << size_ << "x" << size_ << ", handicap " << handicap_ << ", "
        << (mode_ == 0   ? "computer - computer"
            : mode_ == 1 ? "computer - random"
                         : "random - computer")
        << ", levels " << level_[Black] << "/" << level_[White] << (playOn_ ? ", played on" : "")
        << ", " << e_->board.MoveNumber - 1 << " moves";
    return out.str();
  }

 private:
  bool IsComputer(uint8_t colour) const { return colour == Black ? mode_ != 2 : mode_ != 1; }

  // The computer's level for the side to move, with its reading budget.
  void SetLevel() {
    e_->PlayingLevel = level_[SideToMove(*e_)];
    SetReadingBudget(*e_);
  }

  bool ComputerTurn() {
    Engine& e = *e_;
    SetLevel();
    const ComputerMove m = PlayComputerMove(e);
    if (m.status != MoveStatus::kPlayed) return Fail("a computer move was refused");
    if (m.move.IsPass()) {
      if (!Check("the computer's decision to pass")) return false;
      return Pass(true);
    }
    ++totals_.computerMoves;
    return FollowStone(m.move, "a computer move");
  }

  bool RandomTurn() {
    const Point p = testing::RandomMove(*e_, rng_);
    if (p.IsPass()) return Pass(false);
    if (PlayHumanMove(*e_, p.x, p.y) != MoveStatus::kPlayed) return Fail("a move was refused");
    ++totals_.randomMoves;
    return FollowStone(p, "a random move");
  }

  bool Pass(bool computer) {
    const MoveStatus s = computer ? ComputerPass(*e_) : HumanPass(*e_);
    if (s != MoveStatus::kPlayed) return Fail("a pass was refused");
    ++totals_.passes;
    steps_.push_back(Step{kPass, false});
    testing::PlayRulesPass(*shadow_);
    return Check(computer ? "a computer pass" : "a pass");
  }

  // The rules board plays the stone the engine played, which must have been legal there.
  bool FollowStone(Point p, const char* what) {
    if (MoveLegality(*shadow_, p.x, p.y) != kLegal) return Fail(std::string(what) + " was illegal");
    steps_.push_back(Step{p, false});
    testing::PlayRulesMove(*shadow_, p.x, p.y);
    return Check(what);
  }

  bool TakeBackSteps(int count) {
    Engine& e = *e_;
    for (int i = 0; i < count; ++i) {
      const TakeBack t = TakeBackMove(e);
      const bool expected = static_cast<int>(steps_.size()) > floor_;
      if (t.done != expected) return Fail("a take back did not do what the record allows");
      if (!t.done) break;
      if (!(t.taken == steps_.back().p)) return Fail("a take back took another move");
      steps_.pop_back();
      ++totals_.takeBacks;
    }
    // As the game flow does after a take back.
    ClearMoveReasons(e);
    InitMoveValues(e);
    Analyse(e);
    Rebuild();
    return Check("a take back");
  }

  // The eight hundredth move filled the record: every entry point refuses a
  // further move without changing anything, and take back still works.
  bool FullRecord() {
    Engine& e = *e_;
    ++totals_.fullRecords;
    const std::string before = testing::BoardText(e);
    if (PlayHumanMove(e, 1, 1) != MoveStatus::kRecordFull ||
        HumanPass(e) != MoveStatus::kRecordFull || ComputerPass(e) != MoveStatus::kRecordFull ||
        PlayComputerMove(e).status != MoveStatus::kRecordFull) {
      return Fail("move 801 was not refused");
    }
    if (testing::BoardText(e) != before) return Fail("a refused move 801 changed the board");
    if (!Check("the refused move 801")) return false;
    return TakeBackSteps(2);
  }

  // Sets the rules board up again from the steps: after a take back it must
  // agree with the engine without having taken anything back itself.
  void Rebuild() {
    Engine& s = *shadow_;
    s.settings = GameSettings{};
    s.settings.BoardSize = static_cast<uint8_t>(size_);
    s.settings.Handicap = static_cast<uint8_t>(handicap_);
    ClearPosition(s);
    s.board.TakeBackFloor = 1;
    for (size_t i = 0; i < steps_.size(); ++i) {
      const Step& st = steps_[i];
      if (st.emptyTurn) {
        SwitchTurn(s);
        AdvanceMoveNumber(s);
      } else if (st.p.IsPass()) {
        testing::PlayRulesPass(s);
      } else {
        testing::PlayRulesMove(s, st.p.x, st.p.y);
      }
      if (static_cast<int>(i) + 1 == floor_) {
        // After the handicap stones white is to move and there is no ko.
        s.board.BlackToMove = false;
        s.board.KoPoint = kNoPoint;
      }
    }
  }

  // The checks after every step.
  bool Check(const char* after) {
    const Engine& e = *e_;
    const Engine& s = *shadow_;
    std::string fault = testing::CheckConsistency(e);
    if (fault.empty() && (e.trial.count != 0 || e.trial.TrialDepth != 0)) {
      fault = "the trial stack is not empty";
    }
    if (fault.empty() && !e.internalErrors.empty()) {
      fault = "internal error " + std::to_string(e.internalErrors.front()) + " was reported";
    }
    if (fault.empty() && testing::BoardText(e) != testing::BoardText(s)) {
      fault = "the position differs from that of the rules board:\n" + testing::BoardText(s) +
              "the engine's board:";
    }
    if (fault.empty() &&
        (e.board.BlackToMove != s.board.BlackToMove || e.board.MoveNumber != s.board.MoveNumber ||
         !(e.board.KoPoint == s.board.KoPoint) || e.board.BlackCaptured != s.board.BlackCaptured ||
         e.board.WhiteCaptured != s.board.WhiteCaptured)) {
      fault = "turn, move number, ko point or prisoners differ from the rules board";
    }
    if (fault.empty() && e.board.MoveNumber != static_cast<int>(steps_.size()) + 1) {
      fault = "the move number does not follow the moves played";
    }
    for (int n = 1; fault.empty() && n <= kMaxMoves; ++n) {
      Point want = kNoPoint;
      if (n <= static_cast<int>(steps_.size()) && !steps_[n - 1].emptyTurn) want = steps_[n - 1].p;
      if (!(Point{e.settings.MoveX[n], e.settings.MoveY[n]} == want)) {
        fault = "the game record differs at move " + std::to_string(n);
      }
    }
    if (fault.empty()) return true;
    return Fail("after " + std::string(after) + ": " + fault);
  }

  bool Fail(const std::string& what) {
    std::fprintf(stderr, "pebblix-soak: FAULT in game %s\n%s\n%s", Describe().c_str(), what.c_str(),
                 testing::BoardText(*e_).c_str());
    std::string moves;
    for (const Step& st : steps_) {
      moves += st.emptyTurn    ? "-"
               : st.p.IsPass() ? "pass"
                               : PointName(st.p, size_, Language::English);
      moves += ' ';
    }
    std::fprintf(stderr, "moves: %s\n", moves.c_str());
    return false;
  }

  uint32_t seed_;
  std::mt19937 rng_;
  Totals& totals_;
  std::unique_ptr<Engine> e_;
  std::unique_ptr<Engine> shadow_;
  std::vector<Step> steps_;
  int floor_ = 0;
  int size_ = 19;
  int handicap_ = 0;
  int mode_ = 0;
  bool playOn_ = false;
  int level_[3] = {0, 3, 3};
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  long long value = 0;
  bool haveCount = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--seed" && i + 1 < argc &&
               ParseNumber(argv[i + 1], 0, 0xFFFFFFFFLL, value)) {
      options.seed = static_cast<uint32_t>(value);
      ++i;
    } else if (arg == "--datadir" && i + 1 < argc) {
      options.dataDir = argv[++i];
    } else if (!haveCount && ParseNumber(arg, 0, 1000000000LL, value)) {
      options.games = static_cast<long>(value);
      haveCount = true;
    } else {
      std::fprintf(stderr, "pebblix-soak: bad argument %s\n%s", argv[i], kUsage);
      return 2;
    }
  }
  if (!haveCount) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  // The pattern data once; every game gets a copy of the lists.
  auto loader = std::make_unique<Engine>();
  if (LoadPatterns(*loader, options.dataDir) != PatternLoadResult::kLoaded) {
    std::fprintf(stderr, "pebblix-soak: the pattern data file was not found or is damaged\n");
    return 2;
  }

  Totals totals;
  const auto start = std::chrono::steady_clock::now();
  for (long g = 0; g < options.games; ++g) {
    const auto seed = static_cast<uint32_t>(options.seed + static_cast<uint32_t>(g));
    Game game(seed, loader->patterns, totals);
    if (!game.Play()) return 1;
    ++totals.games;
    if (options.verbose) std::printf("game %ld: %s\n", g, game.Describe().c_str());
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "pebblix-soak: %ld games from seed %u passed in %.1f s: %ld computer moves, %ld random "
      "moves, %ld passes, %ld take backs, %ld games to move 800\n",
      totals.games, options.seed, seconds, totals.computerMoves, totals.randomMoves, totals.passes,
      totals.takeBacks, totals.fullRecords);
  return 0;
}
