// The handicap dialog: nine small boards with the handicap stones of 0 and
// 2 ... 9 stones, with a radio button under each. A new handicap takes
// effect through a new game, after the user agrees to one.
#pragma once

#include <QDialog>
#include <array>

#include "ui/dialog_parts.h"
#include "ui/window_context.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace pebblix {

class TPebblixMain;

class Tfrm_handicap : public QDialog {
 public:
  // Builds the dialog with the texts of the language and paints the nine
  // pictures; questions go to main's prompter.
  Tfrm_handicap(UiContext& ctx, TPebblixMain& main);

  // Checks the radio button of the current Handicap (btn_0stones for 0, 1 or
  // any other value outside 2 ... 9) and shows the dialog modally; returns
  // the dialog's result.
  int OpenHandicapDialog();

  // OK: takes the handicap of the checked button and always asks whether to
  // start a new game with it; Yes starts one without asking again, No puts
  // the old handicap back.
  void BitBtn1Click();

  // The handicap of the checked radio button (0 for btn_0stones); -1 when none is checked.
  int CheckedHandicap() const;

  QGroupBox* GroupBox1;
  PictureLabel* Image1;
  PictureLabel* Image2;
  PictureLabel* Image3;
  PictureLabel* Image4;
  PictureLabel* Image5;
  PictureLabel* Image6;
  PictureLabel* Image7;
  PictureLabel* Image8;
  PictureLabel* Image9;
  QRadioButton* btn_0stones;
  QRadioButton* btn_2stones;
  QRadioButton* btn_3stones;
  QRadioButton* btn_4stones;
  QRadioButton* btn_5stones;
  QRadioButton* btn_6stones;
  QRadioButton* btn_7stones;
  QRadioButton* btn_8stones;
  QRadioButton* btn_9stones;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

  // Tests answer the dialog here instead of the user (see RunModal).
  ModalRunner runModal;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  UiContext& ctx_;
  TPebblixMain& main_;
  QButtonGroup* group_;
};

}  // namespace pebblix
