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
#include "game/ini_file.h"
#include "game/views.h"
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
class TBord;
class TNadenkForm;
class TPartijnotatie;
class Tfrm_partijgegevens;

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

  QMenu* MenuFile1;
  QAction* MenuNewgame;
  QAction* MenuLoadgame;
  QAction* MenuSavegame;
  QAction* MenuSavegameAs;
  QAction* MenuQuit1;
  QMenu* MenuGame1;
  QAction* MenuPass;
  QAction* MenuTakeback;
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

  QMdiArea* MdiArea;
  QFileDialog* OpenDialog;
  QFileDialog* SaveDialog;
  TAboutForm* AboutForm;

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
  void ToggleGameInformation();
  void ToggleGameRecord();
  void ToggleThinkingStatus();
  void HelpContents();
  void About();
  // The commands whose windows and dialogs come later: they do nothing yet.
  void LoadGameNotYetAvailable() {}
  void SaveGameNotYetAvailable() {}
  void ReplayNotYetAvailable() {}
  void BoardSizeNotYetAvailable() {}
  void HandicapNotYetAvailable() {}
  void BlackPlayerNotYetAvailable() {}
  void WhitePlayerNotYetAvailable() {}
  void PreferencesNotYetAvailable() {}
  void ToggleExtraInformationNotYetAvailable();
  void TogglePuntInfoNotYetAvailable();

  UiContext& ctx_;
  IniFile ini_;
  QtPrompter qtPrompter_;
  Prompter* prompter_;
  EngineReporter reporter_;
  QBoxLayout* layout_ = nullptr;
  std::array<QString, kGlyphCount> hints_;
  QPointer<TBord> board_;
  QPointer<Tfrm_partijgegevens> gameInfo_;
  QPointer<TPartijnotatie> gameRecord_;
  QPointer<TNadenkForm> thinking_;
  std::unique_ptr<HelpWindow> help_;
  bool shown_ = false;
};

}  // namespace pebblix
