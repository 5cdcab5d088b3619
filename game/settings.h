// What the program keeps in its settings file PEBBLIX.INI: the language, the
// players and the board, the level, the display preferences and the place of
// every window.
#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "game/ini_file.h"

namespace pebblix {

// Where a window stands, and for the information windows whether it is open.
struct WindowPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool open = false;
};

// Colours are the 32-bit numbers of the settings file: red in the low byte.
struct Preferences {
  bool ShowCoordinates = false;
  uint32_t BoardColor = 16512;
  bool Tooltips = true;
  bool ShowLastMovePlay = true;
  bool ShowLastMoveReplay = true;
  uint32_t LastMoveColor = 255;
  int SpeedbarType = 1;  // 0 hidden, 1 top edge, 2 left edge
  // The thinking time of level 6 per move: 1, 3 or 10 seconds.
  int SearchSeconds = 3;
};

struct AppSettings {
  QString Datadir;
  // The playing level 1 ... 6 the user chose (6 searches ahead); the game
  // flow plays it.
  int PlayingLevel = 3;
  // The players as the user set them (the settings file, the player
  // dialog), kept for the next start; a loaded game's players do not
  // change them.
  std::string BlackPlayer = "Human";
  std::string WhitePlayer = "Computer";
  // Whether each colour's human player plays a teaching game: the program
  // judges each of its moves and offers to take a poor one back.
  bool BlackTeaching = false;
  bool WhiteTeaching = false;
  Preferences prefs;
  // The frame of a first start: its client area is 480 x 480 inside the
  // subwindow's title bar and borders, so the board's stones are round; it
  // fits the main window maximized on a 1024 x 768 screen, left of the
  // other windows' places.
  WindowPlace board{0, 0, 488, 508};
  WindowPlace replay{511, 247, 283, 158};
  WindowPlace gameInfo{510, 0, 280, 310};
  WindowPlace moveInfo{500, 30, 300, 300};
  WindowPlace extraInfo{510, 30, 280, 130};
  WindowPlace gameRecord{507, 312, 287, 167};
  WindowPlace thinking{507, 312, 287, 167};
  // The win chance graph of a reviewed game, under the record's place.
  WindowPlace winChance{507, 480, 287, 200};
};

// Where a window with the saved place goes inside the visible frame (in the
// frame's coordinates): a width or height of 0 or less takes the fallback's,
// one larger than the frame is cut to the frame, and the window is moved the
// least that puts it wholly inside. So a hand-edited or stale rectangle never
// hides a window. An empty frame (not laid out yet) leaves the place as saved.
QRect VisibleRectangle(const WindowPlace& saved, const WindowPlace& fallback, const QRect& visible);

// The default place of the window whose saved place is `place`, a member of
// `settings` (the board window's for any other place).
WindowPlace DefaultPlace(const AppSettings& settings, const WindowPlace& place);

// The settings file of this user: PEBBLIX.INI in the configuration directory.
QString SettingsFilePath();

// The stored language: Language 1 English, 2 Dutch; 0 when none was chosen.
int ReadLanguageSetting(const IniFile& ini);
void WriteLanguageSetting(IniFile& ini, Language lang);

// Reads every key but the language into the settings and the engine, with the
// corrections of the game values (size 9/13/19, handicap 1...9, level 1...5)
// and of a speed bar type other than 0, 1, 2 (the default 1). The playing
// level goes to settings.PlayingLevel, not to the engine; the players to
// both the engine's game and settings.BlackPlayer / WhitePlayer.
void ReadSettings(const IniFile& ini, AppSettings& settings, Engine& e);

// Writes every key but the language and the data directory, with
// Program/Version; the players are the user's own (settings.BlackPlayer /
// WhitePlayer), not those of a loaded game.
void WriteSettings(IniFile& ini, const AppSettings& settings, const Engine& e);

}  // namespace pebblix
