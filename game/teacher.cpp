/*
 * Gives hints and runs the teaching game on top of the game flow. A hint request or a played move
 * hands a position to one of two workers; a timer polls them, and the answer is used only if the
 * position it was made for still stands. CommandEnded, which the flow calls back, compares the
 * present position with the previous one to clear stale marks, drop stale work and notice a newly
 * played move. While a move is being judged, hold_ keeps the computer from answering, so each way
 * a lesson can end has to release it.
 */
#include "game/teacher.h"

#include <QTimer>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "engine/board.h"
#include "review/review_text.h"
#include "search/knowledge.h"

namespace pebblix {

namespace {

// ProblemText indexes this with the numeric value of a HintProblem, so the rows must stay in the
// order of its enumerators.
constexpr Text kProblems[] = {
    {"One of your stones is in atari.", "Een van je stenen staat in atari."},
    {"You can capture something.", "Je kunt iets slaan."},
    {"A weak group of yours needs eyes.", "Een zwakke groep van jou heeft ogen nodig."},
    {"An opponent's group is weak: attack it.",
     "Een groep van de tegenstander is zwak: val hem aan."},
    {"Look at the cutting and connecting points.", "Let op de snij- en verbindingspunten."},
    {"Look for the biggest open area.", "Zoek het grootste open gebied."},
};
constexpr Text kThinking{"Thinking about a hint...", "Even nadenken over een tip..."};
constexpr Text kBestPoints{"The best points:", "De beste punten:"};
constexpr Text kWinChance{"win chance ", "winkans "};
constexpr Text kScore{"score ", "score "};
constexpr Text kPointsUnit{" points", " punten"};
constexpr Text kNoReason{"No simple reason is known for it.",
                         "Er is geen eenvoudige reden voor bekend."};
constexpr Text kExpected{"Expected: ", "Verwacht: "};
constexpr Text kHintUsed{"Hint used", "Tip gebruikt"};
constexpr Text kFirstTried{"You first tried ", "Je probeerde eerst "};
constexpr Text kIsA{" is a ", " is een "};
constexpr Text kTryAgain{"Take back and try again?", "Terugnemen en opnieuw proberen?"};
constexpr Text kCaption{"Teaching game", "Lesspel"};

// How often the main thread looks at a running judging (milliseconds).
constexpr int kPollMs = 50;
// The points a hint marks: the search's first choice, and up to two more
// that are nearly as good (a win chance this close, a tenth of its visits).
constexpr size_t kHintPoints = 3;
constexpr float kCloseWinChance = 0.10f;
constexpr uint32_t kVisitShare = 10;
// Moves of a point's expected line the hint lists.
constexpr size_t kShownLine = 6;
// Needs a letter for each of the kHintPoints entries: a larger count without more letters leaves
// null pointers, from which ShowHint would build strings.
constexpr const char* kLetters[kHintPoints] = {"A", "B", "C"};

// True as soon as one reason has this kind together with one of the details; the same detail under
// another kind does not count.
bool Has(const review::PointView& v, char kind, std::initializer_list<int32_t> details) {
  for (const MoveReason& r : v.reasons) {
    if (r.Kind != kind) continue;
    for (const int32_t d : details) {
      if (r.Detail == d) return true;
    }
  }
  return false;
}

// What the move changed: its win chance or, in a decided game, the score.
std::string Change(const review::MoveReview& m, Language lang) {
  if (m.decided) {
    return Pick(kScore, lang) + review::ReviewPoints(m.scoreBefore, lang) + " \u2192 " +
           review::ReviewPoints(m.scoreAfter, lang) + Pick(kPointsUnit, lang);
  }
  return Pick(kWinChance, lang) + review::ReviewPercent(m.winBefore) + " \u2192 " +
         review::ReviewPercent(m.winAfter);
}

std::string Name(Point p, int size, Language lang) {
  return review::ReviewPointName(p, size, lang, PointNaming::kProgram);
}

// The points the hint shows: passes are no points to mark.
std::vector<const review::PointView*> HintPoints(const review::Judgement& j) {
  // The pointers lead into j.candidates, so the judgement must outlive the result. The first
  // candidate that is a real point becomes the yardstick for the others, even when a pass stands
  // before it.
  std::vector<const review::PointView*> points;
  for (const review::PointView& c : j.candidates) {
    if (c.move.IsPass() || c.move.IsNone()) continue;
    if (!points.empty()) {
      const review::PointView& best = *points.front();
      // With a best point of 0.55 and 400 visits, one of 0.46 with 40 visits stays, while 0.44 or
      // 39 visits drops out. Multiplying the visits avoids the rounding that dividing the best
      // point's count would bring.
      if (points.size() >= kHintPoints || c.winrate < best.winrate - kCloseWinChance ||
          c.visits * kVisitShare < best.visits) {
        continue;
      }
    }
    points.push_back(&c);
  }
  return points;
}

}  // namespace

// The tests stand in order of urgency and the first match wins, judged by the reasons of the first
// candidate alone. With own stones in atari a 'V' reason of detail 14 gives kAtari; without them
// the same reason falls through to kCapture.
HintProblem ProblemOf(const review::Judgement& j) {
  if (j.candidates.empty()) return HintProblem::kBiggestArea;
  const review::PointView& best = j.candidates.front();
  if (j.atariStones > 0 && Has(best, 'V', {14, 15, 16, 17})) return HintProblem::kAtari;
  if (Has(best, 'V', {11, 12, 13, 14, 15, 31, 215, 216, 218})) return HintProblem::kCapture;
  if (Has(best, 'L', {2, 3, 5, 22, 23, 25})) return HintProblem::kOwnGroup;
  if (Has(best, 'L', {1, 4, 6, 7, 21, 24, 26})) return HintProblem::kAttack;
  if (Has(best, 'Z', {1, 2}) || Has(best, 'V', {21, 22, 23, 24, 25})) {
    return HintProblem::kCutConnect;
  }
  return HintProblem::kBiggestArea;
}

QString ProblemText(HintProblem problem, Language lang) {
  return Pick(kProblems[static_cast<size_t>(problem)], lang);
}

Teacher::Teacher(GameFlow& flow, const AppSettings& settings)
    : flow_(flow), settings_(settings), lang_(flow.language()) {
  flow_.commandEnded = [this] { CommandEnded(); };
}

// Both ways back into this object, the flow's callback and the timer, hold a captured this and are
// cut before the hold is let go.
Teacher::~Teacher() {
  flow_.commandEnded = nullptr;
  if (timer_) timer_->stop();
  // The hold ends with the teacher; the flow's own poll may play a move
  // then, and no teacher is to follow it any more.
  hold_.reset();
}

// Identifies a position so that late answers and old marks can be recognised. Taking a move back
// gives the earlier ticket again, which the first-try note relies on; the game count keeps equal
// boards of different games apart.
Teacher::Ticket Teacher::TicketNow() const {
  const Engine& e = flow_.engine();
  Ticket t;
  t.board = e.board.BoardGrid;
  t.moveNumber = e.board.MoveNumber;
  t.blackToMove = e.board.BlackToMove;
  t.size = e.settings.BoardSize;
  t.games = e.GamesSinceStart;
  t.replay = e.ReplayActive;
  return t;
}

// Both callers pass the number of the move about to be played from the position: a hint before
// move 12 and the judging of move 12 both use Seed + 24.
uint64_t Teacher::SeedFor(int32_t moveNumber) const {
  // The hint of a position and the judging of the move played from it see
  // the same figures.
  return Seed + 2 * static_cast<uint64_t>(moveNumber);
}

// Checked when a hint is asked for and again when it lands, since these conditions can change
// during the search. A hold means a lesson is pending, and no hint is given then.
bool Teacher::HintAvailable() const {
  const Engine& e = flow_.engine();
  return !e.ReplayActive && !flow_.ComputerToMove() && !RecordFull(e) && hold_ == nullptr &&
         !flow_.CountingShown;
}

// The setting may stay on for a colour the computer plays; it has no effect until a human plays
// that colour.
bool Teacher::Teaching(uint8_t colour) const {
  const bool on = colour == Black ? settings_.BlackTeaching : settings_.WhiteTeaching;
  return on && !flow_.IsComputer(colour);
}

bool Teacher::Judging() const {
  return hintWorker_.Running() || lessonWorker_.Running();
}

// The first request for a position starts a search at level 1, and a further one raises the level
// to 2, where it stays. Asking again during the search counts too, so the answer then appears with
// its points at once.
void Teacher::HintCommand() {
  if (!HintAvailable() || flow_.Busy()) return;
  const Ticket now = TicketNow();
  // An equal ticket is not enough: after a failed search there is neither a hint nor a running
  // worker, and the request must start afresh.
  if (hintTicket_ == now && (hint_ || hintWorker_.Running())) {
    hintLevel_ = std::min(hintLevel_ + 1, 2);
    if (hint_) ShowHint();
    return;
  }
  hint_.reset();
  hintLevel_ = 1;
  hintTicket_ = now;
  review::JudgeRequest r;
  r.position = search::QuietCopy(flow_.engine());
  r.playouts = Playouts;
  r.seed = SeedFor(now.moveNumber);
  hintWorker_.Start(std::move(r));
  flow_.Board().ShowTeachingMarks({});
  flow_.MoveInfo().ShowTeachingText(Pick(kThinking, lang_));
  shown_ = true;
  // Tied to the position from the start, so that CommandEnded also clears the thinking message
  // when a move is played before the answer comes.
  shownTicket_ = now;
  StartTimer();
}

// Requires hint_ to be set. Level 1 names the problem in words and passes an empty list of marks;
// level 2 adds the lettered points with win chance, reason and expected line.
void Teacher::ShowHint() {
  const review::Judgement& j = *hint_;
  const int size = hintTicket_.size;
  QString text = ProblemText(ProblemOf(j), lang_);
  std::vector<TeachingMark> marks;
  if (hintLevel_ >= 2) {
    const std::vector<const review::PointView*> points = HintPoints(j);
    if (!points.empty()) text += QString("\n\n") + Pick(kBestPoints, lang_);
    for (size_t i = 0; i < points.size(); ++i) {
      const review::PointView& p = *points[i];
      // The mark and its block of text take their letter from the same index, which keeps board
      // and text in step.
      marks.push_back({TeachingMark::Kind::kLetter, p.move.x, p.move.y, kLetters[i]});
      std::string block = std::string(kLetters[i]) + ": " + Name(p.move, size, lang_) + ", " +
                          Pick(kWinChance, lang_) + review::ReviewPercent(p.winrate) + ".\n";
      const std::string& why = p.explanation[lang_ == Language::Dutch ? 1 : 0];
      block += why.empty() ? std::string(Pick(kNoReason, lang_)) : why;
      if (!p.line.empty()) {
        block += std::string("\n") + Pick(kExpected, lang_);
        for (size_t k = 0; k < p.line.size() && k < kShownLine; ++k) {
          block += (k > 0 ? " " : "") + Name(p.line[k], size, lang_);
        }
        block += ".";
      }
      text += (i == 0 ? "\n" : "\n\n") + QString::fromStdString(block);
    }
  }
  flow_.Board().ShowTeachingMarks(marks);
  flow_.MoveInfo().ShowTeachingText(text);
  shown_ = true;
  shownTicket_ = hintTicket_;
  // Set when a hint is shown, not when it is asked for, so a move played during the search gets no
  // hint note.
  hinted_ = hintTicket_;
}

// The guard leaves the board marks and the text untouched when the teacher has shown nothing.
void Teacher::ClearShown() {
  if (!shown_) return;
  shown_ = false;
  flow_.Board().ShowTeachingMarks({});
  flow_.MoveInfo().ShowTeachingText(QString());
}

// Stale marks and searches go before MovePlayed runs, because that may start a new lesson. The
// first call has no previous ticket and just records the present one.
void Teacher::CommandEnded() {
  const Ticket now = TicketNow();
  if (shown_ && !(shownTicket_ == now)) ClearShown();
  if (!(hintTicket_ == now)) {
    hintWorker_.Drop();
    hint_.reset();
    hintLevel_ = 0;
  }
  // Move numbers start again in a new game, so the old entries of asked_ would keep its moves from
  // being judged.
  if (now.games != askedGames_) {
    // A new game: nothing asked yet, no first try or hint to note.
    asked_.clear();
    askedGames_ = now.games;
    firstTry_.reset();
    hinted_.reset();
  }
  // Remembered until after MovePlayed, which may start a new lesson under the existing hold. The
  // hold is released at the end only if no such lesson is running.
  const bool lessonStale = lessonWorker_.Running() && !(lessonTicket_ == now);
  if (lessonStale) lessonWorker_.Drop();
  const std::optional<Ticket> before = std::exchange(previous_, now);
  if (before) MovePlayed(*before, now);
  if (lessonStale && !lessonWorker_.Running()) Release();
  Changed();
}

// A played move is recognised by comparison: same game, no replay on either side, number up by
// exactly one and the other colour to move. Take-backs and larger jumps fail this test and add no
// comment or lesson.
void Teacher::MovePlayed(const Ticket& before, const Ticket& after) {
  if (after.replay || after.games != before.games || before.replay ||
      after.moveNumber != before.moveNumber + 1 || after.blackToMove == before.blackToMove) {
    return;
  }
  const uint8_t colour = before.blackToMove ? Black : White;
  if (flow_.IsComputer(colour)) return;
  const int32_t number = before.moveNumber;
  if (hinted_ && *hinted_ == before) flow_.AddMoveComment(number, Pick(kHintUsed, lang_));
  // Matches when the new move starts from the very position the take-back restored. Clearing the
  // note afterwards keeps it from being added twice.
  if (firstTry_ && firstTry_->before == before) {
    flow_.AddMoveComment(number, firstTry_->text);
    firstTry_.reset();
  }
  // Once a move: the second try stands.
  if (Teaching(colour) && asked_.count(number) == 0) StartLesson(after, number);
}

// The position already contains the move, hence lastMove, and the ticket describes the board after
// it, while the seed uses the move's own number. A hold left from a dropped lesson is reused.
void Teacher::StartLesson(const Ticket& after, int32_t moveNumber) {
  review::JudgeRequest r;
  r.position = search::QuietCopy(flow_.engine());
  r.lastMove = true;
  r.playouts = Playouts;
  r.seed = SeedFor(moveNumber);
  lessonWorker_.Start(std::move(r));
  lessonTicket_ = after;
  lessonMove_ = moveNumber;
  // The computer answers once the move is judged.
  if (!hold_) hold_ = std::make_unique<GameFlow::ModalScope>(flow_);
  StartTimer();
}

// The timer is made on first use and runs while there is something to wait for: Poll stops it once
// neither worker is running, and each new request comes through here to start it again.
void Teacher::StartTimer() {
  if (!timer_) {
    timer_ = std::make_unique<QTimer>();
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Poll(); });
  }
  if (!timer_->isActive()) timer_->start(kPollMs);
}

void Teacher::Poll() {
  // A question of the teaching game runs the event loop, and with it this timer.
  if (polling_) return;
  polling_ = true;
  if (hintWorker_.Done()) LandHint(hintWorker_.Take());
  if (lessonWorker_.Done()) LandLesson(lessonWorker_.Take());
  if (!Judging()) timer_->stop();
  polling_ = false;
}

// The position may have changed since the request, so an answer that no longer fits is discarded
// without touching the display.
void Teacher::LandHint(review::JudgeAnswer answer) {
  if (!answer.ok || !(hintTicket_ == TicketNow()) || !HintAvailable()) return;
  hint_ = std::move(answer.position);
  ShowHint();
}

// A current answer marks the move number as asked, whether the move was good or poor. If move 23
// is judged a mistake and taken back, the second move 23 is not judged. The hold is released at
// the end in each case, or the computer would go on waiting.
void Teacher::LandLesson(review::JudgeAnswer answer) {
  const review::MoveReview& m = answer.move;
  const bool current = answer.ok && lessonTicket_ == TicketNow();
  if (current) asked_.insert(lessonMove_);
  const bool poor =
      m.moveClass == review::MoveClass::kMistake || m.moveClass == review::MoveClass::kBlunder;
  if (current && poor) {
    const int size = lessonTicket_.size;
    const std::string move = Name(m.move, size, lang_);
    const QString question =
        QString::fromStdString(move + Pick(kIsA, lang_) + review::ClassName(m.moveClass, lang_) +
                               ": " + Change(m, lang_) + ".\n") +
        ProblemText(ProblemOf(answer.position), lang_) + "\n\n" + Pick(kTryAgain, lang_);
    const bool again = flow_.CurrentPrompter().AskYesNo(question, Pick(kCaption, lang_));
    // The question runs the event loop, so the position can have changed by the time it is
    // answered. The take-back goes ahead only if the judged move is still the last one and the
    // flow is free.
    if (again && lessonTicket_ == TicketNow() && !flow_.Busy()) {
      // The order matters: the ticket must be taken after the take-back, because MovePlayed
      // compares it with the position before the next try.
      flow_.TakeBackCommand();
      firstTry_ = FirstTry{TicketNow(), Pick(kFirstTried, lang_) + move + ": " +
                                            review::ClassName(m.moveClass, lang_) + ", " +
                                            Change(m, lang_)};
    }
  }
  Release();
}

// Does nothing without a hold, so it can be called freely. Listeners are told because
// HintAvailable depends on hold_.
void Teacher::Release() {
  if (!hold_) return;
  hold_.reset();
  Changed();
}

void Teacher::Changed() {
  if (changed) changed();
}

}  // namespace pebblix
