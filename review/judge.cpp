// Judging the positions of a game: the main line replayed on the engine,
// then every position judged on its own thread by the knowledge engine
// (level 5) and a short search with a seed of its own, a second, deeper
// look at each flagged move, and the verdicts.
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/board.h"
#include "engine/entry_points.h"
#include "engine/explain.h"
#include "engine/handicap.h"
#include "engine/random.h"
#include "engine/thinking.h"
#include "review/review.h"
#include "review/verdict.h"
#include "search/knowledge.h"
#include "search/position.h"
#include "search/search.h"

namespace pebblix::review {

namespace {

// Candidates kept per position, and the length of their expected lines.
constexpr size_t kCandidates = 5;
constexpr size_t kLineLength = 10;

// The knowledge level the review thinks at.
constexpr int kKnowledgeLevel = 5;

// The stones of the side to move's largest chain in atari.
int LargestChainInAtari(const Engine& e) {
  const uint8_t me = SideToMove(e);
  const int n = e.settings.BoardSize;
  int largest = 0;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (e.board.BoardGrid[Idx21(x, y)] != me) continue;
      const ChainId c = e.board.ChainMap[Idx21(x, y)];
      if (e.board.ChainLiberties[c] == 1) largest = std::max<int>(largest, e.board.ChainStones[c]);
    }
  }
  return largest;
}

// One position of the game, ready to be judged.
struct Job {
  std::unique_ptr<Engine> engine;  // at the position, reporting to nobody
  Point played = kNoPoint;         // the move played from here (none after the last)
  int lastLiberties = 0;
  int lastStones = 0;
  int lastCaptures = 0;
};

// The seed of a position's judgement: the same position of the same game
// gets the same one, whatever thread judges it and when.
uint64_t PositionSeed(const Engine& e, uint64_t seed, size_t index, uint64_t playouts) {
  uint64_t h = 1469598103934665603ull ^ seed;
  auto mix = [&h](uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 1099511628211ull;
  };
  const int n = e.settings.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) mix(e.board.BoardGrid[Idx21(x, y)]);
  }
  mix(e.board.BlackToMove ? 1 : 2);
  mix(index);
  mix(playouts);
  return h;
}

// What the knowledge says of (x, y) after its thinking.
void Explain(const Engine& e, PointView& view) {
  if (view.move.IsPass() || view.move.IsNone()) return;
  const uint8_t x = view.move.x;
  const uint8_t y = view.move.y;
  view.value = e.values.MoveValueGrid[Idx19(x, y)];
  for (int i = 1; i <= e.values.MoveReasonCount; ++i) {
    const MoveReason& r = e.values.MoveReasonList[static_cast<size_t>(i)];
    if (r.X == x && r.Y == y) view.reasons.push_back(r);
  }
  for (const Language lang : {Language::English, Language::Dutch}) {
    std::string text;
    for (const std::string& line : ExplainPoint(e, x, y, lang, PointNaming::kGtp)) {
      if (line.empty()) continue;
      if (!text.empty()) text += ' ';
      text += line;
    }
    view.explanation[static_cast<size_t>(lang == Language::Dutch ? 1 : 0)] = text;
  }
}

}  // namespace

Judgement JudgePosition(const Engine& at, float komi, uint64_t playouts, uint64_t seed,
                        Point played) {
  Judgement j;
  j.toMove = SideToMove(at);
  j.atariStones = LargestChainInAtari(at);

  // The knowledge: its values and reasons for the side to move, at level 5.
  const std::unique_ptr<Engine> thinking = search::QuietCopy(at);
  thinking->PlayingLevel = kKnowledgeLevel;
  SetReadingBudget(*thinking);
  SetFixedSeed(*thinking, static_cast<uint32_t>(seed));
  ChooseComputerMove(*thinking);
  for (const int32_t v : thinking->values.MoveValueGrid) j.bestValue = std::max(j.bestValue, v);

  // The search: a fresh tree on one thread. Passes are forgotten: the
  // search would take a pass after a pass for the end of the game and count
  // the board as it stands, dead stones and all, while players (and the
  // scorer) take those off; so every position is judged as a game played
  // on, in which a pass gives the other side a move.
  search::Position p = search::PositionOf(at, komi);
  if (p.passes > 0) {
    p.passes = 0;
    if (p.lastMove == kPass) p.lastMove = kNoPoint;
  }
  search::SearchConfig c;
  c.threads = 1;
  c.seed = seed;
  c.playouts = playouts;
  c.seconds = 0;
  c.knowledgeDepth = 0;
  c.reuseTree = false;
  c.dynamicKomi = false;
  search::Search s(c);
  s.SetPosition(p, search::KnowledgeFits(p.size) ? thinking.get() : nullptr);
  const search::SearchResult r = s.Run();
  s.TakeInternalErrors();
  const search::Ownership o = s.OwnershipMap();
  // The position's value: the mean of its moves' win rates weighted by
  // their visits, as the root's own statistics are. The best move's win
  // rate alone is the largest of several noisy figures and runs high for
  // the side to move, so a move judged from one position to the next would
  // seem to lose what is only noise.
  double wins = 0;
  double visits = 0;
  for (const search::Candidate& cand : r.candidates) {
    wins += static_cast<double>(cand.winrate) * cand.visits;
    visits += cand.visits;
  }
  j.winrate = visits > 0 ? static_cast<float>(wins / visits) : r.winrate;
  j.meanScore = o.meanScore;
  j.playouts = r.playouts;
  j.rootVisits = r.rootVisits;
  j.black = o.black;
  j.white = o.white;
  j.stones = p.stones;
  for (const search::Candidate& cand : r.candidates) {
    if (j.candidates.size() >= kCandidates) break;
    PointView v;
    v.move = cand.move;
    v.winrate = cand.winrate;
    v.visits = cand.visits;
    v.line.assign(cand.pv.begin(),
                  cand.pv.begin() + static_cast<long>(std::min(cand.pv.size(), kLineLength)));
    Explain(*thinking, v);
    j.candidates.push_back(std::move(v));
  }
  if (!played.IsNone()) {
    j.played.move = played;
    for (const search::Candidate& cand : r.candidates) {
      if (!(cand.move == played)) continue;
      j.played.winrate = cand.winrate;
      j.played.visits = cand.visits;
      j.played.line.assign(cand.pv.begin(), cand.pv.begin() + static_cast<long>(std::min(
                                                                  cand.pv.size(), kLineLength)));
    }
    Explain(*thinking, j.played);
  }
  return j;
}

namespace {

// Judges the job's position with the budget and seed given.
Judgement Judge(const Job& job, float komi, uint64_t playouts, uint64_t seed) {
  Judgement j = JudgePosition(*job.engine, komi, playouts, seed, job.played);
  j.lastLiberties = job.lastLiberties;
  j.lastStones = job.lastStones;
  j.lastCaptures = job.lastCaptures;
  return j;
}

// Replays the main line: the engine at every position, before each move
// and after the last. False with the reason when a move cannot be played.
bool Replay(const SgfGame& game, const Engine& knowledge, std::vector<Job>& jobs,
            std::string& error) {
  if (!game.laterSetup.empty()) {
    for (const SgfSetupNode& node : game.laterSetup) {
      if (!node.black.empty() || !node.white.empty() || !node.empty.empty()) {
        error = "setup stones after the first node are not reviewed";
        return false;
      }
    }
  }
  auto e = std::make_unique<Engine>();
  e->patterns = knowledge.patterns;
  e->settings.BoardSize = static_cast<uint8_t>(game.boardSize);
  e->PlayingLevel = kKnowledgeLevel;
  SetFixedSeed(*e, 1);
  InitEngine(*e);
  NewGame(*e);
  SetReadingBudget(*e);
  // Setup stones: a handicap as handicap stones; any other setup one stone
  // at a time, with passes where one colour has none left.
  const bool handicap = game.setupWhite.empty() && game.setupBlack.size() >= 2 &&
                        game.setupBlack.size() <= 9 && game.setupEmpty.empty();
  if (handicap) {
    PlaceHandicapStonesAt(*e, game.setupBlack);
  } else {
    size_t b = 0;
    size_t w = 0;
    while (b < game.setupBlack.size() || w < game.setupWhite.size()) {
      const bool black = e->board.BlackToMove;
      const std::vector<Point>& list = black ? game.setupBlack : game.setupWhite;
      size_t& next = black ? b : w;
      if (next >= list.size()) {
        HumanPass(*e);
        continue;
      }
      const Point p = list[next++];
      if (MoveLegality(*e, p.x, p.y) != kLegal) {
        error = "a setup stone cannot be placed";
        return false;
      }
      PlayHumanMove(*e, p.x, p.y);
    }
    if (!game.setupBlack.empty() || !game.setupWhite.empty()) {
      const uint8_t first = !game.moves.empty() ? game.moves.front().colour : game.playerToMove;
      if (first != 0 && SideToMove(*e) != first) HumanPass(*e);
    }
  }
  Analyse(*e);
  int liberties = 0, stones = 0, captures = 0;
  for (size_t i = 0; i <= game.moves.size(); ++i) {
    Job job;
    job.engine = search::QuietCopy(*e);
    job.lastLiberties = liberties;
    job.lastStones = stones;
    job.lastCaptures = captures;
    if (i == game.moves.size()) {
      jobs.push_back(std::move(job));
      break;
    }
    const SgfMove& m = game.moves[i];
    job.played = m.point;
    if (SideToMove(*e) != m.colour) {
      // A move out of turn: the other side passed in between.
      HumanPass(*e);
      job.engine = search::QuietCopy(*e);
    }
    jobs.push_back(std::move(job));
    if (RecordFull(*e)) {
      error = "the game is too long";
      return false;
    }
    const int32_t before = e->board.BlackCaptured + e->board.WhiteCaptured;
    if (m.point.IsPass()) {
      HumanPass(*e);
      Analyse(*e);
      liberties = stones = captures = 0;
      continue;
    }
    if (MoveLegality(*e, m.point.x, m.point.y) != kLegal) {
      error = "move " + std::to_string(i + 1) + " is illegal";
      return false;
    }
    PlayHumanMove(*e, m.point.x, m.point.y);
    const ChainId c = e->board.ChainMap[Idx21(m.point.x, m.point.y)];
    liberties = e->board.ChainLiberties[c];
    stones = e->board.ChainStones[c];
    captures = e->board.BlackCaptured + e->board.WhiteCaptured - before;
  }
  return true;
}

// Judges the positions listed, side by side on `threads` threads.
bool JudgeAll(const std::vector<Job>& jobs, const std::vector<size_t>& which, float komi,
              uint64_t playouts, bool deep, const ReviewOptions& options, int threads,
              std::vector<Judgement>& out, int& done, int total) {
  std::atomic<size_t> next{0};
  std::mutex mutex;
  auto work = [&] {
    while (true) {
      if (options.cancel != nullptr && options.cancel->load()) return;
      const size_t k = next.fetch_add(1);
      if (k >= which.size()) return;
      const size_t index = which[k];
      const Job& job = jobs[index];
      Judgement j =
          Judge(job, komi, playouts, PositionSeed(*job.engine, options.seed, index, playouts));
      j.deep = deep;
      std::lock_guard<std::mutex> lock(mutex);
      out[index] = std::move(j);
      ++done;
      if (options.progress) options.progress(done, total);
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return options.cancel == nullptr || !options.cancel->load();
}

}  // namespace

bool ReviewGame(const SgfGame& game, const Engine& knowledge, const ReviewOptions& options,
                GameReview& review, std::string& error) {
  std::vector<Job> jobs;
  if (!Replay(game, knowledge, jobs, error)) return false;
  review = GameReview{};
  review.boardSize = game.boardSize;
  review.komi = static_cast<float>(game.hasKomi ? game.komi : 0.0);
  const int threads = options.threads > 0
                          ? options.threads
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  std::vector<size_t> all(jobs.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i;
  review.positions.assign(jobs.size(), Judgement{});
  int done = 0;
  int total = static_cast<int>(jobs.size());
  if (!JudgeAll(jobs, all, review.komi, options.playouts, false, options, threads, review.positions,
                done, total)) {
    error = "cancelled";
    return false;
  }
  JudgeMoves(game, review);

  if (options.deep && options.deepFactor > 1) {
    // The second pass: each flagged move and the position after it again,
    // with more playouts; the deeper figures stand.
    std::vector<size_t> again;
    for (const MoveReview& m : review.moves) {
      if (m.moveClass == MoveClass::kNone) continue;
      const size_t before = static_cast<size_t>(m.number - 1);
      for (const size_t k : {before, before + 1}) {
        if (std::find(again.begin(), again.end(), k) == again.end()) again.push_back(k);
      }
    }
    std::sort(again.begin(), again.end());
    total += static_cast<int>(again.size());
    std::vector<Judgement> deeper(jobs.size());
    if (!JudgeAll(jobs, again, review.komi, options.playouts * options.deepFactor, true, options,
                  threads, deeper, done, total)) {
      error = "cancelled";
      return false;
    }
    // Moves the first pass left alone keep its verdict.
    const std::vector<MoveReview> first = review.moves;
    for (const size_t k : again) review.positions[k] = std::move(deeper[k]);
    JudgeMoves(game, review);
    for (size_t i = 0; i < first.size(); ++i) {
      if (first[i].moveClass == MoveClass::kNone) review.moves[i] = first[i];
    }
  }
  Summarise(review);
  return true;
}

}  // namespace pebblix::review
