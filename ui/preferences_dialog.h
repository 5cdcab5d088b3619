// The preferences dialog: playing level, language, hints, button bar, board
// colour, coordinates and the last-move marker. Nothing changes until the
// dialog closes with OK; then each changed value is applied and the board is
// repainted once. Three letters typed on the Cancel button open the debug
// options.
#pragma once

#include <QChar>
#include <QColor>
#include <QDialog>
#include <cstdint>

#include "engine/types.h"
#include "game/ini_file.h"
#include "ui/dialog_parts.h"
#include "ui/window_context.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace pebblix {

class TDebugform;
class TPebblixMain;

class TPreferencesForm : public QDialog {
 public:
  // The hidden key sequence that opens the debug options, in capitals; case
  // does not matter when it is typed.
  static constexpr char kKeySequence[3] = {'D', 'B', 'G'};

  // Builds the dialog with the texts of the language. Apply works on main's
  // bar, hints and board window and writes the language into settingsFile;
  // the key sequence opens debug.
  TPreferencesForm(UiContext& ctx, TPebblixMain& main, TDebugform& debug, IniFile& settingsFile);

  // Loads every control from the current values and shows the dialog
  // modally; returns its result (Accepted for OK).
  int Execute();
  void FormShow();

  // Applies the controls' values in a fixed order, each only when it
  // changed; writes the language to the settings file always; repaints the
  // board once when a board setting changed.
  void Apply();

  // The name of the level at the slider's position.
  void Trackbar_speelsterkteChange(int position);
  // Open a colour dialog at its colour; a confirmed colour is kept and shown
  // in the sample, and applied only by Apply.
  void btn_BordkleurClick();
  void btn_laatstezetkleurClick();
  // The note that a language change works after a restart, in the button's language.
  void radio_taalengelsMouseDown();
  void radio_taalNederlandsMouseDown();
  // Opens the help at the preferences topic.
  void HelpBtnClick();
  // One character typed while the Cancel button has the focus: counts the
  // hidden key sequence and opens the debug options when it is complete.
  void CancelBtnKeyPress(QChar key);

  // How many letters of the hidden sequence were typed in a row (0 ... 2).
  uint8_t KeySequenceCount = 0;

  QFrame* Bevel1;
  QTabWidget* Tabbladen1;
  QWidget* TabGeneral;
  QWidget* TabBoard;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  QGroupBox* Groupbox_speelsterkte;
  QLabel* Label4;
  QSlider* Trackbar_speelsterkte;
  // The thinking time of level 6.
  QLabel* Label_zoektijd;
  QComboBox* Combo_Zoektijd;
  QLabel* Label2;
  QLabel* Label3;
  QGroupBox* Groupbox_taal;
  QRadioButton* radio_taalengels;
  QRadioButton* radio_taalNederlands;
  QCheckBox* chkbox_ToonTooltips;
  QComboBox* Combo_Speedbar;

  ColourShape* BordkleurShape;
  QPushButton* btn_Bordkleur;
  QColorDialog* BordkleurColorDialog;
  QCheckBox* chkbox_BordToonCoordinaten;
  QFrame* Panel1;
  QLabel* Label1;
  QCheckBox* chkbox_ShowLastMovePlay;
  QCheckBox* chkbox_ShowLastMoveReplay;
  ColourShape* PrefLaatsteZetRondje;
  QPushButton* btn_laatstezetkleur;
  QColorDialog* LaatsteZetColorDialog;

  // Tests answer the dialog, and the colour dialogs, here (see RunModal).
  ModalRunner runModal;
  ModalRunner runColourDialog;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Runs the colour dialog at colour; true, with colour changed, when the user confirms one.
  bool ChooseColour(QColorDialog& dialog, QColor& colour);
  void BuildGeneralTab();
  void BuildBoardTab();

  UiContext& ctx_;
  TPebblixMain& main_;
  TDebugform& debug_;
  IniFile& settingsFile_;
  // The colours the colour dialogs keep between their shows.
  QColor boardColour_;
  QColor lastMoveColour_;
  // The language the next start will use: the one in use until OK stores another.
  Language nextLanguage_;
};

}  // namespace pebblix
