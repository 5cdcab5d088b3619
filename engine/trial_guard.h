// A scoped check that a routine making trial moves leaves the trial state and
// the position as its contract says. Checking builds (no NDEBUG, or
// PEBBLIX_CHECK_RESTORED defined, as the sanitizer build does) compare on
// leaving and abort with a message naming the routine; other builds compile
// the guard away.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/engine.h"

#if !defined(NDEBUG) || defined(PEBBLIX_CHECK_RESTORED)
#define PEBBLIX_TRIAL_GUARDS 1
#else
#define PEBBLIX_TRIAL_GUARDS 0
#endif

namespace pebblix {

// Whether this build checks the trial contracts.
inline constexpr bool kTrialGuardsActive = PEBBLIX_TRIAL_GUARDS != 0;

// What a guarded routine promises about the trial moves. "The position" is
// the board grid, the chain map and chain table, the turn and KoPoint.
enum class TrialContract {
  // Enters and leaves with no trial moves on the board; the position may
  // change by real moves. For the entry points that play or take back moves.
  kNoTrialMoves,
  // Enters with no trial moves on the board and leaves with none, the
  // position as on entry. For routines that take their own snapshot (the
  // analysis, the thinking, the influence's live-stone test) and for stages
  // that make no trial moves, whatever the snapshot holds.
  kAsOnEntry,
  // Enters and leaves with TrialDepth 0, an empty trial stack and the
  // position equal to the snapshot, which it does not retake. For the move
  // generators, their helpers and the analysis stages that make trial moves:
  // they run between the TakeSnapshot and the RestoreSnapshot of the thinking
  // or the analysis, and each trial ends with RestoreSnapshot.
  kAtSnapshot,
  // May enter with the caller's trial moves on the board; leaves with none
  // and the position back at the snapshot, which it does not retake. For the
  // reading and the throw-in test, which end with RestoreSnapshot and so take
  // the caller's trial moves off too.
  kEndsAtSnapshot,
};

#if PEBBLIX_TRIAL_GUARDS

// Checks the contract on entry (where it says anything about the entry) and
// on leaving the scope; a breach is written to standard error with the
// routine's name and aborts.
class TrialGuard {
 public:
  TrialGuard(const Engine& e, TrialContract contract, const char* routine);
  ~TrialGuard();
  TrialGuard(const TrialGuard&) = delete;
  TrialGuard& operator=(const TrialGuard&) = delete;

 private:
  const Engine& e_;
  TrialContract contract_;
  const char* routine_;
  uint32_t snapshotsTaken_;
  std::optional<BoardSnapshot> entry_;  // the position on entry, for kAsOnEntry
};

#define PEBBLIX_GUARD_CONCAT2(a, b) a##b
#define PEBBLIX_GUARD_CONCAT(a, b) PEBBLIX_GUARD_CONCAT2(a, b)
// Guards the rest of the enclosing scope with the contract kind (a
// TrialContract enumerator name).
#define PEBBLIX_GUARD_TRIALS(e, kind)                                            \
  const ::pebblix::TrialGuard PEBBLIX_GUARD_CONCAT(pebblixTrialGuard, __LINE__)( \
      (e), ::pebblix::TrialContract::kind, __func__)

#else

#define PEBBLIX_GUARD_TRIALS(e, kind) static_cast<void>(0)

#endif

}  // namespace pebblix
