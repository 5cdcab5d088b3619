// The board size dialog: three pictures of empty boards, 9 x 9, 13 x 13 and
// 19 x 19, with a radio button each. A new size takes effect through a new
// game, after the user agrees to one.
#pragma once

#include <QDialog>

#include "ui/dialog_parts.h"
#include "ui/window_context.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace pebblix {

class TPebblixMain;

class Tfrm_Bordgrootte : public QDialog {
 public:
  // Builds the dialog with the texts of the language; questions go to main's prompter.
  Tfrm_Bordgrootte(UiContext& ctx, TPebblixMain& main);

  // Checks the radio button of the current BoardSize (none for another size)
  // and shows the dialog modally; returns the dialog's result.
  int OpenBoardSizeDialog();

  // OK: takes the size of the checked button; a changed size starts a new
  // game without asking again when the user agrees, and is put back otherwise.
  void BitBtn1Click();

  // The size of the checked radio button; 0 when none is checked.
  int CheckedSize() const;

  QGroupBox* GroupBox1;
  PictureLabel* Image1;
  PictureLabel* Image2;
  PictureLabel* Image3;
  QRadioButton* btn_9x9;
  QRadioButton* btn_13x13;
  QRadioButton* btn_19x19;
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
