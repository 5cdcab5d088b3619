// Expectations the engine tests share: that a routine making trial moves
// left the position as it found it, and the reasons it recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "tests/support/diagram.h"

namespace pebblix::testing {

// The same position in both: stones, chain tables, turn and ko point (what
// a snapshot restores).
inline void ExpectSamePosition(const Engine& a, const Engine& b) {
  EXPECT_EQ(BoardText(a), BoardText(b));
  EXPECT_EQ(a.board.BoardGrid, b.board.BoardGrid);
  EXPECT_EQ(a.board.ChainMap, b.board.ChainMap);
  EXPECT_EQ(a.board.ChainColour, b.board.ChainColour);
  EXPECT_EQ(a.board.ChainLiberties, b.board.ChainLiberties);
  EXPECT_EQ(a.board.ChainStones, b.board.ChainStones);
  EXPECT_EQ(a.board.BlackToMove, b.board.BlackToMove);
  EXPECT_EQ(a.board.KoPoint, b.board.KoPoint);
}

// The routine left the position of `before`, with no trial on the board and
// consistent chains.
inline void ExpectRestored(const Engine& e, const Engine& before) {
  ExpectSamePosition(e, before);
  EXPECT_EQ(e.trial.TrialDepth, 0);
  EXPECT_EQ(e.trial.count, 0);
  EXPECT_EQ(CheckConsistency(e), "");
}

// The trial state is empty, the chains consistent, and the position, turn
// and ko point are as given.
inline void ExpectRestored(const Engine& e, const std::string& board, bool blackToMove, Point ko) {
  EXPECT_EQ(BoardText(e), board);
  EXPECT_EQ(e.board.BlackToMove, blackToMove);
  EXPECT_EQ(e.board.KoPoint, ko);
  EXPECT_EQ(e.trial.TrialDepth, 0);
  EXPECT_EQ(e.trial.count, 0);
  EXPECT_EQ(CheckConsistency(e), "");
}

// The reasons recorded for (x, y), in order, as "L3 L5".
inline std::string ReasonsAt(const Engine& e, int x, int y) {
  std::string out;
  for (int i = 1; i <= e.values.MoveReasonCount; ++i) {
    const MoveReason& r = e.values.MoveReasonList[i];
    if (r.X != x || r.Y != y) continue;
    if (!out.empty()) out += ' ';
    out += r.Kind;
    out += std::to_string(r.Detail);
  }
  return out;
}

// Every recorded reason as "V12@5,4" words in list order.
inline std::string Reasons(const Engine& e) {
  std::string out;
  for (int i = 1; i <= e.values.MoveReasonCount; ++i) {
    const MoveReason& r = e.values.MoveReasonList[i];
    if (!out.empty()) out += ' ';
    out +=
        r.Kind + std::to_string(r.Detail) + "@" + std::to_string(r.X) + "," + std::to_string(r.Y);
  }
  return out;
}

}  // namespace pebblix::testing
