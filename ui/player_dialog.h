// The player dialog, for either colour: the computer or a human with a name
// of up to 15 characters, who may play a teaching game. The choice applies
// at once to the game in progress.
#pragma once

#include <QDialog>
#include <cstdint>

#include "ui/dialog_parts.h"
#include "ui/window_context.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pebblix {

class TPebblixMain;

class TWieSpeeltWitOfZwartForm : public QDialog {
 public:
  // The longest name that can be typed into the name field.
  static constexpr int kNameLength = 15;

  // Builds the dialog with the texts of the language; the windows it
  // refreshes are main's.
  TWieSpeeltWitOfZwartForm(UiContext& ctx, TPebblixMain& main);

  // Puts on the caption and question of PlayerDialogColour, loads that
  // colour's player, and shows the dialog modally; returns its result.
  int Execute();

  // OK: the colour's player becomes "Computer" or the name typed, and a
  // human plays a teaching game when its box is checked; the game
  // information window and the board window's caption show the players again.
  void OKBtnClick();

  // 1 while the dialog edits black, 0 while it edits white.
  uint8_t PlayerDialogColour = 1;

  QLabel* lbl_wiespeeltmet;
  QGroupBox* RadioGroup1;
  QRadioButton* btn_computer;
  QRadioButton* btn_Mens;
  QLineEdit* edit_Mensnaam;
  QCheckBox* chk_lesspel;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // Tests answer the dialog here instead of the user (see RunModal).
  ModalRunner runModal;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Puts a text into the name field. A longer text (a name of up to 30
  // characters from the settings or a game file) is kept whole: only typing
  // is held to kNameLength characters.
  void SetName(const QString& name);
  // After an edit: the field's limit follows a long name down to kNameLength.
  void NameEdited(const QString& text);

  UiContext& ctx_;
  TPebblixMain& main_;
};

}  // namespace pebblix
