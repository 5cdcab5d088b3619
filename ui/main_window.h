// The main window: the frame of the child windows, with the menus, the
// button bar and the file dialogs. It hands every command to the game flow
// (or, for the commands still to come, to an empty handler), opens the
// information windows that were open at the last end, and asks before the
// program ends.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

#include "engine/types.h"
#include "game/game_files.h"
#include "game/ini_file.h"
#include "game/views.h"
#include "ui/board/overlays.h"
#include "ui/engine_reporter.h"
#include "ui/glyphs.h"
#include "ui/qt_prompter.h"
#include "ui/window_context.h"

class QAction;
class QBoxLayout;
class QFileDialog;
class QFrame;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolButton;

namespace pebblix {

class HelpWindow;
class TAboutForm;
class TDebugform;
class TPreferencesForm;
class TWieSpeeltWitOfZwartForm;
class Tfrm_Bordgrootte;
class Tfrm_handicap;
class TBord;
class TExtraInformatie;
class TNadenkForm;
class TNaspelenForm;
class TPartijnotatie;
class Tfrm_partijgegevens;
class Tfrm_puntinfo;
class ReviewCommands;
class Teacher;

class TPebblixMain : public QMainWindow {
 public:
  // Loads the settings file at settingsPath and reads the settings from it,
  // builds menus, button bar and dialogs with the texts of the language,
  // and sets the hints and the application title. Becomes the game flow's
  // prompter.
  TPebblixMain(UiContext& ctx, const QString& settingsPath, QWidget* parent = nullptr);
  // Closes the help and lets go of the game flow and the engine.
  ~TPebblixMain() override;

  // Applies SpeedbarType: 0 hides the bar, 1 puts it along the top edge, 2
  // along the left edge; any other value leaves it as it is.
  void UpdateSpeedbar();
  // Puts the window title on and, in Dutch, the Dutch captions, shortcuts,
  // hints and file-dialog texts.
  void SetLanguageTexts();
  // Shows the buttons' hints when Tooltips is on, and none when it is off.
  void ApplyHints();

  // Sends every modal box (the game's and the close query) to prompter;
  // nullptr goes back to the program's own boxes.
  void SetPrompter(Prompter* prompter);
  Prompter& CurrentPrompter() { return *prompter_; }
  QtPrompter& OwnPrompter() { return qtPrompter_; }

  // Opens the help at the topic; tells the user when the help is missing.
  void OpenHelp(const QString& topic);
  // The help window, once opened.
  HelpWindow* Help() const { return help_.get(); }

  // The text the platform shows for the program as a whole.
  QString ApplicationTitle() const;
  // The settings file, as read at creation and written at the end.
  const IniFile& SettingsFile() const { return ini_; }

  // The child windows while they exist.
  TBord* BoardWindow() const;
  Tfrm_partijgegevens* GameInformationWindow() const;
  TPartijnotatie* GameRecordWindow() const;
  TNadenkForm* ThinkingStatusWindow() const;
  // The replay window while it exists.
  TNaspelenForm* ReplayWindow() const;

  // Asks first when confirm is set; then opens the replay window and starts
  // the replay from move 1. Nothing while a replay is open.
  void ReplayCommand(bool confirm);
  // The save and load commands' files; their dialogs go to dialogs (nullptr:
  // the main window's own file dialogs).
  GameFiles& Files() { return files_; }
  void SetFileDialogs(FileDialogs* dialogs);
  TExtraInformatie* ExtraInformationWindow() const;
  Tfrm_puntinfo* MoveInformationWindow() const;
  // The review of the game: its commands, windows and session.
  ReviewCommands& Review() { return *review_; }
  // The hint and the teaching game.
  Teacher& Teaching() { return *teacher_; }

  QMenu* MenuFile1;
  QAction* MenuNewgame;
  QAction* MenuLoadgame;
  QAction* MenuSavegame;
  QAction* MenuSavegameAs;
  QAction* MenuQuit1;
  QMenu* MenuGame1;
  QAction* MenuPass;
  QAction* MenuTakeback;
  QAction* MenuHint;
  QAction* MenuCountgame;
  QAction* MenuReplaygame;
  QMenu* MenuInstellingen1;
  QAction* MenuBoardSize;
  QAction* MenuHandicap;
  QAction* MenuBlackplayer;
  QAction* MenuWhiteplayer;
  QAction* MenuPreferences;
  QMenu* MenuWindows1;
  QAction* MenuWinGameInformation;
  QAction* MenuWinGameRecord;
  QAction* MenuWinThinkingStatus;
  QAction* MenuWinExtrainformation;
  QAction* MenuWinPuntInfo;
  QMenu* MenuHelp1;
  QAction* MenuContents1;
  QAction* MenuAboutPebblix1;

  QFrame* SpeedbarPanel;
  QToolButton* spdbtn_pas;
  QToolButton* spdbtn_zetterug;
  QToolButton* spdbtn_nieuwepartij;
  QToolButton* spdbtn_FileOpen;
  QToolButton* spdbtn_SaveGame;
  QToolButton* spdbtn_naspelen;
  QToolButton* spdbtn_bordgrootte;
  QToolButton* spdbtn_voorgiftstenen;
  QToolButton* spdbtn_WieSpeeltZwart;
  QToolButton* spdbtn_WieSpeeltWit;
  QToolButton* spdbtn_count;
  QToolButton* spdbtn_preferences;
  QToolButton* spdbtn_tip;

  QMdiArea* MdiArea;
  QFileDialog* OpenDialog;
  QFileDialog* SaveDialog;
  TAboutForm* AboutForm;
  // The game setup, preferences and debug dialogs, created once and shown modally.
  Tfrm_Bordgrootte* frm_Bordgrootte;
  Tfrm_handicap* frm_handicap;
  TPreferencesForm* PreferencesForm;
  TWieSpeeltWitOfZwartForm* WieSpeeltWitOfZwartForm;
  TDebugform* Debugform;

 protected:
  // The first show opens the information windows, the board and the bar.
  void showEvent(QShowEvent* event) override;
  // The close query, then the closing down.
  void closeEvent(QCloseEvent* event) override;

 private:
  // One row of the menu table: a menu, an item of the last menu, or a separator.
  struct MenuEntry {
    const char* name;  // nullptr for a separator
    Text caption;
    const char* keyEn;
    const char* keyNl;
    QMenu* TPebblixMain::*menu;  // set for a menu of the menu bar
    QAction* TPebblixMain::*item;
    void (TPebblixMain::*command)();
    bool checkable;
  };
  // One button of the bar: its place along the bar, hint, glyph and command.
  struct ButtonEntry {
    const char* name;
    int offset;
    Text hint;
    Glyph glyph;
    QToolButton* TPebblixMain::*button;
    void (TPebblixMain::*command)();
  };
  static const MenuEntry kMenuEntries[];
  static const ButtonEntry kButtonEntries[kGlyphCount];

  void BuildMenus();
  void BuildSpeedbar();
  void BuildFileDialogs();
  void FirstShow();
  // Puts a window into the frame as a subwindow that is freed when closed.
  QMdiSubWindow* AddChild(QWidget* window);
  // Closes a child window through its subwindow.
  static void CloseChild(QWidget* window);

  // Creates the information window, or closes it when its open flag is set.
  template <typename Window>
  void ToggleWindow(QPointer<Window>& window, WindowPlace& place, QAction* item);
  template <typename Window>
  void CreateInfoWindow(QPointer<Window>& window, QAction* item);

  // The commands of the menus and buttons.
  void NewGame();
  void Quit();
  void Pass();
  void TakeBack();
  void Count();
  // The hint: opens the move information window, where it is shown.
  void Hint();
  // The hint's menu item and button are enabled while a hint can be asked.
  void UpdateHintCommand();
  void LoadGame();
  void SaveGame();
  void ReplayGame();
  void ToggleGameInformation();
  void ToggleGameRecord();
  void ToggleThinkingStatus();
  void HelpContents();
  void About();
  // The setup dialogs; the preferences are applied only after OK.
  void BoardSizeCommand();
  void HandicapCommand();
  void BlackPlayerCommand();
  void WhitePlayerCommand();
  void PreferencesCommand();
  void ToggleExtraInformation();
  // Creates the chooser of the board's extra information.
  void CreateExtraInformation();
  void TogglePuntInfo();
  // A right click on the board: opens the move information window if need be
  // and selects the point there.
  void ShowPointInfo(int column, int row);

  UiContext& ctx_;
  IniFile ini_;
  QtPrompter qtPrompter_;
  Prompter* prompter_;
  EngineReporter reporter_;
  GameFiles files_;
  std::unique_ptr<FileDialogs> ownDialogs_;
  QBoxLayout* layout_ = nullptr;
  std::array<QString, kGlyphCount> hints_;
  QPointer<TBord> board_;
  QPointer<Tfrm_partijgegevens> gameInfo_;
  QPointer<TPartijnotatie> gameRecord_;
  QPointer<TNadenkForm> thinking_;
  QPointer<TNaspelenForm> replay_;
  QPointer<TExtraInformatie> extraInfo_;
  // The board's extra information in force, for the whole run.
  OverlayChoice overlay_;
  QPointer<Tfrm_puntinfo> moveInfo_;
  std::unique_ptr<HelpWindow> help_;
  std::unique_ptr<ReviewCommands> review_;
  std::unique_ptr<Teacher> teacher_;
  bool shown_ = false;
};

}  // namespace pebblix
