// The game record window: the moves of the game in two columns, black and
// white, one line per pair of moves, in a fixed-pitch font.
#pragma once

#include <QPlainTextEdit>
#include <QString>

#include "game/views.h"
#include "ui/info_window.h"

class QAction;

namespace pebblix {

class TPartijnotatie : public InfoWindow, public GameRecordView {
 public:
  // Sets the open flag and check mark and the caption, registers with the
  // game flow, and writes the record of the moves played so far.
  TPartijnotatie(UiContext& ctx, QAction* menuItem, QWidget* parent = nullptr);
  // Unregisters from the game flow.
  ~TPartijnotatie() override;

  // GameRecordView: the two heading lines alone; a move added at the end of
  // its pair's line (odd moves start a new line); the last move taken back.
  void StartGameRecord() override;
  void AddMoveToRecord(int x, int y, int moveNumber) override;
  void RemoveMoveFromRecord(int moveNumber) override;

  // The number of lines in the memo and line i (from 0).
  int LineCount() const;
  QString Line(int i) const;

  // Marks every move's text again with the background UiContext::moveColour
  // gives it (the review's class colour), none where it gives none.
  void RefreshMoveColours();
  // The background the move's text is marked with; invalid for none.
  QColor MoveColour(int moveNumber) const;

  QPlainTextEdit* Notatiememo;

 protected:
  // Shown at its saved rectangle, scrolled to the last move.
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Scrolls the memo so that its last line, the latest move, is in view.
  void ShowLastLine();
  // The text of a move in the record: point name, "PASS" or "---".
  QString MoveText(int x, int y) const;
  void AddLine(const QString& line);
  void DeleteLine(int i);
  // Marks the moves of line i as RefreshMoveColours does.
  void ColourLine(int i);
};

}  // namespace pebblix
