// The teaching features of a game: the hint (its first press names the
// problem of the position, its second marks the best points A, B, C) and the
// teaching game (each move of a learner judged as the review judges it,
// before the computer answers, with the offer to take a poor one back).
// The judging runs on a worker thread (review::JudgeWorker) on copies of the
// position while the windows stay live; a timer on the main thread polls it,
// and an answer lands only on the position it was made for.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/engine.h"
#include "game/game_flow.h"
#include "game/settings.h"
#include "review/judge_worker.h"
#include "review/review.h"

class QTimer;

namespace pebblix {

// What a hint says is the matter, from the reasons the knowledge gives the
// best point (the search's first choice).
enum class HintProblem {
  kAtari,        // a chain of the side to move is in atari and the point answers it
  kCapture,      // the point captures
  kOwnGroup,     // the point gives a weak group of the side to move eyes
  kAttack,       // the point attacks a weak group of the opponent
  kCutConnect,   // the point cuts or connects
  kBiggestArea,  // none of these
};

// The problem of the judged position, by the first of the kinds above that
// its best point's reasons show.
HintProblem ProblemOf(const review::Judgement& position);
// The sentence that names it: "One of your stones is in atari." ...
QString ProblemText(HintProblem problem, Language lang);

class Teacher {
 public:
  // Follows the flow's commands (GameFlow::commandEnded) from now on; the
  // teaching game of each colour is settings' BlackTeaching / WhiteTeaching.
  Teacher(GameFlow& flow, const AppSettings& settings);
  // Lets go of the flow; waits for judgings still running.
  ~Teacher();
  Teacher(const Teacher&) = delete;
  Teacher& operator=(const Teacher&) = delete;

  // Whether a hint can be asked: a human is to move in a game (no replay)
  // and no move of a learner is being judged.
  bool HintAvailable() const;
  // The hint for the position on the board. The first press judges the
  // position and names its problem in the move information window; the
  // second marks the best points (up to three) on the board and lists them
  // with their win chances, reasons and expected lines. Nothing when no hint
  // is available or a command runs.
  void HintCommand();

  // Whether the colour is a human player in a teaching game.
  bool Teaching(uint8_t colour) const;
  // Whether a hint or a learner's move is being judged.
  bool Judging() const;

  // The judging's budget: the search's playouts per position (the review's
  // first pass) and the seed, which with the move number makes each
  // position's judging the same every time.
  uint64_t Playouts = review::ReviewOptions{}.playouts;
  uint64_t Seed = 1;
  // Called on the main thread whenever HintAvailable may have changed.
  std::function<void()> changed;

 private:
  // What a judging was made for; its answer lands only while the game is
  // still at this.
  struct Ticket {
    std::array<uint8_t, kGridCells> board{};
    int32_t moveNumber = 0;
    bool blackToMove = true;
    int size = 0;
    int32_t games = 0;
    bool replay = false;
    bool operator==(const Ticket&) const = default;
  };
  Ticket TicketNow() const;
  uint64_t SeedFor(int32_t moveNumber) const;

  // After each command: drops what was shown or judged for another position,
  // notes the hint and the first try in the comment of the move just played,
  // and starts judging a learner's move.
  void CommandEnded();
  void MovePlayed(const Ticket& before, const Ticket& after);
  void StartLesson(const Ticket& after, int32_t moveNumber);
  void Poll();
  void LandHint(review::JudgeAnswer answer);
  void LandLesson(review::JudgeAnswer answer);
  // Shows the hint at the level asked for.
  void ShowHint();
  void ClearShown();
  // Lets the computer move again.
  void Release();
  void StartTimer();
  void Changed();

  GameFlow& flow_;
  const AppSettings& settings_;
  Language lang_;
  std::unique_ptr<QTimer> timer_;
  bool polling_ = false;
  // The game as the last command left it.
  std::optional<Ticket> previous_;

  // The hint: the judging of hintTicket_, its answer, the presses so far
  // (1 the problem, 2 the points too), what stands in the windows.
  review::JudgeWorker hintWorker_;
  Ticket hintTicket_;
  std::optional<review::Judgement> hint_;
  int hintLevel_ = 0;
  bool shown_ = false;
  Ticket shownTicket_;
  // The position whose hint was shown: the move played from it notes it.
  std::optional<Ticket> hinted_;

  // The teaching game: the learner's move judged, the hold on the computer
  // meanwhile, the move numbers already asked about in this game, and the
  // first try to note in the comment of the move played instead.
  review::JudgeWorker lessonWorker_;
  Ticket lessonTicket_;
  int32_t lessonMove_ = 0;
  std::unique_ptr<GameFlow::ModalScope> hold_;
  std::set<int32_t> asked_;
  int32_t askedGames_ = -1;
  struct FirstTry {
    Ticket before;
    std::string text;
  };
  std::optional<FirstTry> firstTry_;
};

}  // namespace pebblix
