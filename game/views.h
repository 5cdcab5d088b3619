// The windows as the game flow sees them. The windows implement these; a
// window that is not open is represented by a do-nothing implementation, so
// the commands never test whether a window exists.
#pragma once

#include <QString>
#include <vector>

#include "engine/counting.h"

namespace pebblix {

// A mark a teaching feature puts on the board: a hint's letter (A, B, C),
// the cross on a better point, the ring on a flagged stone, the number of a
// move of an expected line.
struct TeachingMark {
  enum class Kind { kLetter, kCross, kFlagged, kNumber };
  Kind kind = Kind::kLetter;
  int x = 0;
  int y = 0;
  QString text;  // the letter or the number
  bool operator==(const TeachingMark&) const = default;
};

// The board window.
class BoardView {
 public:
  virtual ~BoardView() = default;
  // Draws a stone (unless markerOnly) and moves the last-move marker to it when showMarker.
  virtual void DrawStone(int /*x*/, int /*y*/, bool /*markerOnly*/, bool /*showMarker*/,
                         bool /*black*/) {}
  // Draws the point as an empty intersection.
  virtual void DrawEmptyPoint(int /*x*/, int /*y*/) {}
  virtual void HideMarker() {}
  // Repaints the whole board: grid, stones, then the territory or the overlay.
  virtual void RepaintBoard() {}
  // Draws the extra information chosen for the board.
  virtual void DrawOverlay() {}
  virtual void SetCaption(const QString& /*caption*/) {}
  // Replaces the teaching marks drawn over the board (none: clears them).
  virtual void ShowTeachingMarks(const std::vector<TeachingMark>& /*marks*/) {}
};

// The game information window.
class GameInfoView {
 public:
  virtual ~GameInfoView() = default;
  virtual void ShowTurn() {}
  virtual void ShowMoveNumber() {}
  virtual void ShowPlayers() {}
  virtual void ShowPrisoners() {}
  // The point's name, or the text when one is given ("PASS", "---").
  virtual void ShowLastMove(int /*x*/, int /*y*/, const QString& /*text*/ = QString()) {}
  virtual void ShowGameInformation() {}
};

// The game record window.
class GameRecordView {
 public:
  virtual ~GameRecordView() = default;
  virtual void StartGameRecord() {}
  // Column 255 is a pass, 254 white's empty turn between handicap stones.
  virtual void AddMoveToRecord(int /*x*/, int /*y*/, int /*moveNumber*/) {}
  virtual void RemoveMoveFromRecord(int /*moveNumber*/) {}
};

// The move information window.
class MoveInfoView {
 public:
  virtual ~MoveInfoView() = default;
  // Column 0 refreshes the selected point; other columns select (x, y) first.
  virtual void Update_PuntInfo(int /*x*/, int /*y*/) {}
  // Shows a teaching text (a hint's points, the review of the current move)
  // below the reasons until it is replaced; an empty text removes it.
  virtual void ShowTeachingText(const QString& /*text*/) {}
};

// Every modal box the game commands show, and the busy cursor.
class Prompter {
 public:
  virtual ~Prompter() = default;
  // A question with Yes and No; true for Yes.
  virtual bool AskYesNo(const QString& /*text*/, const QString& /*caption*/) { return false; }
  // A notice with an information icon and OK.
  virtual void Inform(const QString& /*text*/, const QString& /*caption*/) {}
  // The illegal-move dialog for MoveLegality's code (1 occupied, 2 suicide, 3 ko).
  virtual void ShowIllegalMove(int /*code*/) {}
  // The score dialog with the counted numbers and the result line; returns when it closes.
  virtual void ShowScore(const CountResult& /*count*/, const QString& /*result*/) {}
  // A warning with the exclamation icon and OK (the internal-error box).
  virtual void Warn(const QString& /*text*/, const QString& /*caption*/) {}
  // The hourglass while the engine works.
  virtual void SetBusy(bool /*busy*/) {}
};

}  // namespace pebblix
