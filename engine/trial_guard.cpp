/*
 * Enforces the trial contracts at run time: the constructor tests the entry conditions and records
 * what the exit test needs, and the destructor compares the engine with that record or with the
 * engine's own snapshot. The first mismatch found goes to Fail, which does not return.
 */
#include "engine/trial_guard.h"

#include "engine/trial.h"

#if PEBBLIX_TRIAL_GUARDS

#include <cstdio>
#include <cstdlib>

namespace pebblix {

namespace {

const char* ContractName(TrialContract c) {
  switch (c) {
    case TrialContract::kNoTrialMoves:
      return "no trial moves";
    case TrialContract::kAsOnEntry:
      return "position as on entry";
    case TrialContract::kAtSnapshot:
      return "at the snapshot";
    case TrialContract::kEndsAtSnapshot:
      return "ends at the snapshot";
  }
  return "?";
}

[[noreturn]] void Fail(const char* routine, TrialContract c, const char* when, const char* what) {
  std::fprintf(stderr, "pebblix: trial moves not restored: %s (%s) %s: %s\n", routine,
               ContractName(c), when, what);
  // abort need not flush open streams, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
}

// What differs between the position of b and s, or nullptr.
const char* Difference(const Board& b, const BoardSnapshot& s) {
  if (b.BoardGrid != s.BoardGrid) return "the stones differ";
  if (b.BlackToMove != s.BlackToMove) return "the turn differs";
  if (!(b.KoPoint == s.KoPoint)) return "KoPoint differs";
  // Chain numbers are compared as they are, so the same stones with differently numbered chains
  // count as a breach.
  if (b.ChainMap != s.ChainMap) return "the chain map differs";
  if (b.ChainColour != s.ChainColour || b.ChainLiberties != s.ChainLiberties ||
      b.ChainStones != s.ChainStones) {
    return "the chain table differs";
  }
  return nullptr;
}

const char* TrialMovesLeft(const Trial& t) {
  if (t.TrialDepth != 0) return "TrialDepth is not 0";
  if (t.count != 0) return "the trial stack is not empty";
  return nullptr;
}

}  // namespace

TrialGuard::TrialGuard(const Engine& e, TrialContract contract, const char* routine)
    : e_(e), contract_(contract), routine_(routine), snapshotsTaken_(e.trial.snapshotsTaken) {
  if (contract_ != TrialContract::kEndsAtSnapshot) {
    if (const char* what = TrialMovesLeft(e.trial)) Fail(routine_, contract_, "on entry", what);
  }
  // ChooseComputerMove sets its guard before it calls TakeSnapshot, so the engine's snapshot may
  // still hold an older position here.
  if (contract_ == TrialContract::kAsOnEntry) entry_ = SnapshotOf(e.board);
  if (contract_ == TrialContract::kAtSnapshot) {
    if (const char* what = Difference(e.board, e.trial.snapshot)) {
      Fail(routine_, contract_, "on entry", what);
    }
  }
}

// Runs on every return from the guarded scope, such as the early one in RandomMoveStage.
TrialGuard::~TrialGuard() {
  if (const char* what = TrialMovesLeft(e_.trial)) Fail(routine_, contract_, "on leaving", what);
  const char* what = nullptr;
  switch (contract_) {
    case TrialContract::kNoTrialMoves:
      break;
    case TrialContract::kAsOnEntry:
      what = Difference(e_.board, *entry_);
      break;
    case TrialContract::kAtSnapshot:
    case TrialContract::kEndsAtSnapshot:
      // The counter is tested first because a snapshot retaken after a stray change would match
      // the changed position and hide it.
      what = e_.trial.snapshotsTaken != snapshotsTaken_ ? "the snapshot was retaken"
                                                        : Difference(e_.board, e_.trial.snapshot);
      break;
  }
  if (what != nullptr) Fail(routine_, contract_, "on leaving", what);
}

}  // namespace pebblix

#endif
