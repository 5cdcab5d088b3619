// The game information window: five stacked panels with the side to move,
// the move number, the players, the prisoners and the last move. It shows
// only what the game flow passes it or what the engine state holds.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>

#include "game/views.h"
#include "ui/info_window.h"

class QAction;

namespace pebblix {

class Tfrm_partijgegevens : public InfoWindow, public GameInfoView {
 public:
  // Sets the open flag and check mark, the caption, every panel's text, and
  // registers with the game flow.
  Tfrm_partijgegevens(UiContext& ctx, QAction* menuItem, QWidget* parent = nullptr);
  // Unregisters from the game flow.
  ~Tfrm_partijgegevens() override;

  // GameInfoView: each sets one panel's text from the engine and repaints it.
  void ShowTurn() override;
  void ShowMoveNumber() override;
  void ShowPlayers() override;
  void ShowPrisoners() override;
  // The given text unchanged, or else the name of the point (x, y).
  void ShowLastMove(int x, int y, const QString& text = QString()) override;
  // All five panels, with "---" as the last move.
  void ShowGameInformation() override;

  // Places the panels in the client area; a client of 20 pixels wide or
  // less keeps the horizontal layout, of 60 high or less the vertical one.
  void BepaalPanelcoordinaten();

  QLabel* Panel_AanZet;
  QLabel* Panel_Zetnummer;
  QFrame* Panel_Spelersnamen;
  QLabel* lbl_spelersnamen;
  QFrame* Panel_AantalGevangenen;
  QLabel* lbl_AantalGevangenen;
  QLabel* Panel_LaatsteZet;

 protected:
  void LayOut() override;
};

}  // namespace pebblix
