// The thinking status window: the stage of the thinking that runs and the
// number of trial moves the engine has on the board.
#pragma once

#include <QLabel>
#include <QString>
#include <array>
#include <cstdint>

#include "engine/stages.h"
#include "ui/info_window.h"

class QAction;

namespace pebblix {

class TNadenkForm : public InfoWindow {
 public:
  // Takes the stage names of the language in use, sets the open flag, check
  // mark and texts, and tells the engine's reporter that it is there.
  TNadenkForm(UiContext& ctx, QAction* menuItem, QWidget* parent = nullptr);
  // Tells the reporter that the window is gone.
  ~TNadenkForm() override;

  // Shows the stage's name (unless stage is 255, which keeps the name) and
  // the trial-move count, repainting both panels at once.
  void ShowThinkStage(uint8_t stage, int32_t trialDepth);
  // Level 6 while it searches: "Searching, win chance 63 %" and the playouts so far.
  void ShowSearch(uint64_t playouts, float winrate);

  // Places the controls in the client area; a client of 20 pixels wide or
  // less keeps the horizontal layout, of 30 high or less the vertical one.
  void BepaalPanelcoordinaten();

  QLabel* lbl_status;
  QLabel* Panel_DenkOnderdeel;
  QLabel* lbl_movesconsidered;
  QLabel* Panel_AantalTestzetten;

 protected:
  void LayOut() override;

 private:
  std::array<QString, kThinkStageCount> stageNames_;
};

}  // namespace pebblix
