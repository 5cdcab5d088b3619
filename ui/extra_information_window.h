// The chooser of the extra information written on the board: a drop-down
// list of the seven kinds, alphabetical by their English names.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <functional>

#include "ui/board/overlays.h"
#include "ui/info_window.h"

class QAction;

namespace pebblix {

class TBord;

class TExtraInformatie : public InfoWindow {
 public:
  // Sets the open flag and check mark, sets the overlay to the move numbers
  // and selects that entry; board gives the board window while it exists.
  // Draws no texts itself: the next overlay drawing writes the numbers.
  TExtraInformatie(UiContext& ctx, QAction* menuItem, OverlayChoice& choice,
                   std::function<TBord*()> board, QWidget* parent = nullptr);

  // The list's change handler: takes the kind of the selected entry and, when
  // it differs from the one in force, erases the board's texts and writes
  // those of the new kind.
  void combo_extraInformatieChange();

  QFrame* Panel1;
  QLabel* Label1;
  QComboBox* combo_extraInformatie;

 protected:
  void LayOut() override;

 private:
  OverlayChoice& choice_;
  std::function<TBord*()> board_;
};

}  // namespace pebblix
