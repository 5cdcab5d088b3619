/*
 * Carries out each change of the real game: a new game, a stone, a pass or a take back, and the
 * analysis that follows a stone. A stone goes onto the board, into the chains and the record, then
 * captures are removed; turn and move number advance later. A full record is refused before
 * anything changes. When the computer chooses to pass, its move call returns with nothing
 * recorded, and the turn stays open until the caller runs ComputerPass.
 */
#include "engine/entry_points.h"

#include "engine/board.h"
#include "engine/influence.h"
#include "engine/joseki.h"
#include "engine/life_death.h"
#include "engine/move_values.h"
#include "engine/random.h"
#include "engine/reading.h"
#include "engine/stages.h"
#include "engine/strength.h"
#include "engine/thinking.h"
#include "engine/trial.h"
#include "engine/trial_guard.h"
#include "engine/virtual_groups.h"

namespace pebblix {

namespace {

// The steps of a real stone move up to the captures.
void PlayStone(Engine& e, Point p) {
  // The stone has to be on the grid and in its chain before captures are removed, since it may
  // fill an enemy chain's last liberty.
  PlaceStone(e, p.x, p.y);
  AddStoneToChains(e, p.x, p.y);
  RecordJosekiMove(e, p.x, p.y);
  RecordMove(e, p.x, p.y);
  RemoveCapturedChains(e);
}

// Runs after a human stone and after either side's pass, but not after a computer stone, whose
// values must stay readable for the explanations.
void ResetMoveValues(Engine& e) {
  ClearMoveReasons(e);
  InitMoveValues(e);
}

}  // namespace

void InitEngine(Engine& e) {
  e.PatternErrorCode = 0;
  e.ReplayActive = false;
  e.GamesSinceStart = 0;
}

void NewGame(Engine& e) {
  SeedFromClock(e);
  ClearPosition(e);
  ClearInfluence(e);
  e.values.MoveValueGrid.fill(0);
  // The rebuilt chain records in the trial state are left alone: they depend only on stones and
  // board size, so they stay valid across games.
  Trial& t = e.trial;
  t.stack.fill(TrialEntry{});
  t.count = 0;
  t.TrialDepth = 0;
  // A replay still needs the recorded moves, so they survive here and in TakeBackMove.
  if (!e.ReplayActive) {
    e.settings.MoveX.fill(0);
    e.settings.MoveY.fill(0);
    for (int i = 1; i <= 9; ++i) e.settings.ReservedLines[i] = std::string(25, ' ');
  }
  Reading& r = e.reading;
  r.AttackAlternatives.fill(Alternative{});
  r.DefenceAlternatives.fill(Alternative{});
  r.attackCount = 0;
  r.defenceCount = 0;
  SetReadingBudget(e);
}

void SetReadingBudget(Engine& e) {
  switch (e.PlayingLevel) {
    case 1:
      e.ReadingBudget = 20;
      break;
    case 2:
      e.ReadingBudget = 50;
      break;
    case 3:
      e.ReadingBudget = 100;
      break;
    case 4:
      e.ReadingBudget = 200;
      break;
    case 5:
      e.ReadingBudget = 300;
      break;
    default:
      e.ReadingBudget = 50;
      break;
  }
}

MoveStatus PlayHumanMove(Engine& e, uint8_t x, uint8_t y) {
  PEBBLIX_GUARD_TRIALS(e, kNoTrialMoves);
  if (RecordFull(e)) return MoveStatus::kRecordFull;
  e.board.ChosenMove = Point{x, y};
  PlayStone(e, e.board.ChosenMove);
  // The turn passes before the analysis here, so it sees the opponent to move; PlayComputerStone
  // analyses first and sees the mover.
  SwitchTurn(e);
  AdvanceMoveNumber(e);
  e.board.LastMove = e.board.ChosenMove;
  Analyse(e);
  ResetMoveValues(e);
  return MoveStatus::kPlayed;
}

namespace {

// Plays the computer's stone on p after its thinking: the analysis of the
// new position, the turn, the move number and the last-move marker.
ComputerMove PlayComputerStone(Engine& e, Point p) {
  PlayStone(e, p);
  Analyse(e);
  SwitchTurn(e);
  AdvanceMoveNumber(e);
  e.board.LastMove = p;
  return ComputerMove{MoveStatus::kPlayed, p};
}

}  // namespace

ComputerMove PlayComputerMove(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kNoTrialMoves);
  if (RecordFull(e)) return ComputerMove{MoveStatus::kRecordFull, kNoPoint};
  ChooseComputerMove(e);
  const Point p = e.board.ChosenMove;
  if (p.IsPass()) return ComputerMove{MoveStatus::kPlayed, kPass};
  return PlayComputerStone(e, p);
}

ComputerMove PlayComputerMoveAt(Engine& e, Point p) {
  PEBBLIX_GUARD_TRIALS(e, kNoTrialMoves);
  if (RecordFull(e)) return ComputerMove{MoveStatus::kRecordFull, kNoPoint};
  ChooseComputerMove(e);
  // The thinking has run in full by now; only its choice is overwritten, while its values and
  // reasons remain.
  e.board.ChosenMove = p.IsPass() ? kPass : p;
  if (p.IsPass()) return ComputerMove{MoveStatus::kPlayed, kPass};
  return PlayComputerStone(e, p);
}

MoveStatus HumanPass(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kNoTrialMoves);
  if (RecordFull(e)) return MoveStatus::kRecordFull;
  RecordJosekiMove(e, -1, -1);
  e.board.ChosenMove = kNoPoint;
  RecordMove(e, 255, 255);
  SwitchTurn(e);
  AdvanceMoveNumber(e);
  ResetMoveValues(e);
  e.board.LastMove = kNoPoint;
  // A pass ends any ko ban, and with no stone changed the analysis is not repeated.
  e.board.KoPoint = kNoPoint;
  return MoveStatus::kPlayed;
}

MoveStatus ComputerPass(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kNoTrialMoves);
  if (RecordFull(e)) return MoveStatus::kRecordFull;
  RecordJosekiMove(e, -1, -1);
  RecordMove(e, 255, 255);
  e.board.LastMove = kNoPoint;
  e.board.KoPoint = kNoPoint;
  SwitchTurn(e);
  AdvanceMoveNumber(e);
  ResetMoveValues(e);
  return MoveStatus::kPlayed;
}

TakeBack TakeBackMove(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kNoTrialMoves);
  Board& b = e.board;
  TakeBack result;
  b.ChosenMove = kNoPoint;
  // MoveNumber is the next move to play, so 1 means nothing was played. At 48, move 47 is taken
  // back and move 46 becomes the last one.
  if (b.MoveNumber <= 1 || b.MoveNumber <= b.TakeBackFloor) return result;
  result.done = true;
  SpoilCornerSequences(e);
  --b.MoveNumber;
  const int32_t n = b.MoveNumber;
  result.taken = Point{e.settings.MoveX[n], e.settings.MoveY[n]};
  if (n > 1 && n > b.TakeBackFloor) {
    const Point prev{e.settings.MoveX[n - 1], e.settings.MoveY[n - 1]};
    if (prev.IsPass()) {
      b.LastMove = kNoPoint;
      result.last = kPass;
      b.KoPoint = kNoPoint;
    } else {
      result.last = prev;
      // A ko only stands when that move took exactly one stone.
      b.KoPoint = CapturedByMove(e, n - 1) == 1 ? prev : kNoPoint;
      b.LastMove = prev;
    }
  } else {
    // Back at the start of the game or at the handicap stones: there is no
    // last stone to mark and no ko.
    b.LastMove = kNoPoint;
    b.KoPoint = kNoPoint;
  }
  // A pass is stored as 255, 255, which would index far outside the grid.
  if (!result.taken.IsPass()) b.BoardGrid[Idx21(result.taken.x, result.taken.y)] = Empty;
  if (!e.ReplayActive) {
    e.settings.MoveX[n] = 0;
    e.settings.MoveY[n] = 0;
  }
  CaptureLog& log = b.log;
  const int entries = log.count;
  // The bound is copied first because log.count falls inside the loop. A capture by move 47 is
  // stored as 2 and 7, and 2 * 20 + 7 = 47 selects it.
  for (int i = 1; i <= entries; ++i) {
    if (log.colour[i] == 0 || log.moveDiv20[i] * 20 + log.moveMod20[i] != n) continue;
    const uint8_t colour = log.colour[i];
    b.BoardGrid[Idx21(log.x[i], log.y[i])] = colour;
    b.ChangedPointGrid[Idx19(log.x[i], log.y[i])] = colour;
    log.moveDiv20[i] = log.moveMod20[i] = log.x[i] = log.y[i] = log.colour[i] = 0;
    --log.count;
    if (colour == Black) {
      --b.BlackCaptured;
    } else {
      --b.WhiteCaptured;
    }
  }
  // Chains and liberties still describe the position before the take back, so both are recomputed
  // once all stones are in place.
  RebuildChains(e);
  CountLiberties(e);
  SwitchTurn(e);
  return result;
}

void Analyse(Engine& e) {
  PEBBLIX_GUARD_TRIALS(e, kAsOnEntry);
  ShowThinkStage(e, kStageAdmBackup);
  TakeSnapshot(e);
  ShowThinkStage(e, kStageAdmCaptures);
  AnalyseCaptures(e);
  ShowThinkStage(e, kStageAdmInfluence);
  AnalyseInfluence(e);
  ShowThinkStage(e, kStageAdmVirtualGroups);
  AnalyseVirtualGroups(e);
  ShowThinkStage(e, kStageAdmStrength);
  AnalyseStrength(e);
  ShowThinkStage(e, kStageAdmLifeDeath);
  AnalyseLifeDeath(e);
  ShowThinkStage(e, kStageAdmRestore);
  // Brings back stones, chains, turn and ko point; results such as CaptureResultGrid and
  // GroupStrength lie outside the snapshot and survive.
  RestoreSnapshot(e);
  ShowThinkStage(e, kStageNone);
}

}  // namespace pebblix
