/*
 * Moves the settings between an INI file and the program's structures, and works out where a
 * window may stand on the screen. ReadSettings gives a missing key its default, repairs several
 * values that are out of range and spreads the result over AppSettings and the engine;
 * WriteSettings gathers from the same two. One table of window sections drives reading, writing
 * and DefaultPlace, so these agree on which windows exist. The language has its own pair of
 * functions and can be read or stored without the rest.
 */
#include "game/settings.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>

#include "search/level.h"

namespace pebblix {

namespace {

// The pointer to member lets one row address the same window in the live settings, in a default
// AppSettings and in the one being written. Where hasOpenFlag is false, CreateOnStartUp is neither
// read nor written.
struct PlaceKeys {
  const char* section;
  WindowPlace AppSettings::*place;
  bool hasOpenFlag;
};

// A window needs a row here besides its member in AppSettings: without one its place is neither
// read nor stored, and DefaultPlace answers with the board's.
constexpr PlaceKeys kPlaces[] = {
    {"BoardWindow", &AppSettings::board, false},
    {"ReplayWindow", &AppSettings::replay, false},
    {"GameInformationWindow", &AppSettings::gameInfo, true},
    {"MoveInformationWindow", &AppSettings::moveInfo, true},
    {"ExtraInformationWindow", &AppSettings::extraInfo, true},
    {"GameRecordWindow", &AppSettings::gameRecord, true},
    {"ThinkingStatusWindow", &AppSettings::thinking, true},
    {"WinChanceWindow", &AppSettings::winChance, true},
};

// Counted in QString characters before the conversion to UTF-8, so the stored std::string can hold
// more than 30 bytes.
constexpr int kMaxPlayerName = 30;

// One side of VisibleRectangle: the size and the start along one axis.
void FitInside(int& start, int& size, int fallbackSize, int frameStart, int frameSize) {
  // The size has to be settled before the start, whose upper bound depends on it. frameSize must
  // be at least 1, or the bounds of the clamp would be reversed.
  if (size <= 0) size = fallbackSize;
  size = std::clamp(size, 1, frameSize);
  // frameStart + frameSize - size cannot overflow: size lies in 1 ... frameSize.
  start = std::clamp(start, frameStart, frameStart + frameSize - size);
}

}  // namespace

// Each axis is fitted on its own, on copies of the saved numbers. A window 283 wide saved at left
// 511 goes to 357 in a frame 640 wide starting at 0, since 640 - 283 = 357.
QRect VisibleRectangle(const WindowPlace& saved, const WindowPlace& fallback,
                       const QRect& visible) {
  int left = saved.left;
  int top = saved.top;
  int width = saved.width;
  int height = saved.height;
  if (visible.isEmpty()) return QRect(left, top, width, height);
  FitInside(left, width, fallback.width, visible.left(), visible.width());
  FitInside(top, height, fallback.height, visible.top(), visible.height());
  return QRect(left, top, width, height);
}

// Compares addresses, not values: gameRecord and thinking have equal default places and must still
// be told apart. A copy of a place therefore gets the board's default.
WindowPlace DefaultPlace(const AppSettings& settings, const WindowPlace& place) {
  const AppSettings defaults;
  for (const PlaceKeys& k : kPlaces) {
    if (&(settings.*k.place) == &place) return defaults.*k.place;
  }
  return defaults.board;
}

// writableLocation merely names the directory, which need not exist on a first start, so it is
// made here, missing parents included.
QString SettingsFilePath() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir().mkpath(dir);
  return dir + "/PEBBLIX.INI";
}

// An unknown number such as 7 counts as no choice, just like a missing key.
int ReadLanguageSetting(const IniFile& ini) {
  const int v = ini.ReadInteger("Settings", "Language", 0);
  return v == 1 || v == 2 ? v : 0;
}

void WriteLanguageSetting(IniFile& ini, Language lang) {
  ini.WriteInteger("Settings", "Language", lang == Language::Dutch ? 2 : 1);
}

void ReadSettings(const IniFile& ini, AppSettings& s, Engine& e) {
  e.settings.BlackPlayer =
      ini.ReadString("Settings", "BlackPlayer", "Human").left(kMaxPlayerName).toStdString();
  e.settings.WhitePlayer =
      ini.ReadString("Settings", "WhitePlayer", "Computer").left(kMaxPlayerName).toStdString();
  // The checks run on the full int, before the narrowing to uint8_t: a BoardSize of 265 would
  // otherwise wrap to 9 and pass as valid.
  int size = ini.ReadInteger("Settings", "BoardSize", 19);
  int handicap = ini.ReadInteger("Settings", "Handicap", 1);
  int level = ini.ReadInteger("Settings", "PlayingLevel", 3);
  if (size != 9 && size != 13 && size != 19) size = 19;
  if (handicap < 1 || handicap > 9) handicap = 1;
  if (level < 1 || level > search::kSearchLevel) level = 3;
  e.settings.BoardSize = static_cast<uint8_t>(size);
  e.settings.Handicap = static_cast<uint8_t>(handicap);
  s.BlackPlayer = e.settings.BlackPlayer;
  s.WhitePlayer = e.settings.WhitePlayer;
  s.PlayingLevel = level;
  s.BlackTeaching = ini.ReadBool("Settings", "BlackTeaching", false);
  s.WhiteTeaching = ini.ReadBool("Settings", "WhiteTeaching", false);
  s.Datadir = ini.ReadString("Settings", "Datadir", QString());

  Preferences& p = s.prefs;
  const Preferences d;
  p.ShowCoordinates = ini.ReadBool("Preferences", "ShowCoordinates", d.ShowCoordinates);
  // The INI file holds signed integers. A colour with its top bit set goes out as a negative
  // number, and this cast brings the same 32 bits back.
  p.BoardColor = static_cast<uint32_t>(
      ini.ReadInteger("Preferences", "BoardColor", static_cast<int>(d.BoardColor)));
  p.Tooltips = ini.ReadBool("Preferences", "Tooltips", d.Tooltips);
  p.ShowLastMovePlay = ini.ReadBool("Preferences", "ShowLastMovePlay", d.ShowLastMovePlay);
  p.ShowLastMoveReplay = ini.ReadBool("Preferences", "ShowLastMoveReplay", d.ShowLastMoveReplay);
  p.LastMoveColor = static_cast<uint32_t>(
      ini.ReadInteger("Preferences", "LastMoveColor", static_cast<int>(d.LastMoveColor)));
  p.SpeedbarType = ini.ReadInteger("Preferences", "SpeedbarType", d.SpeedbarType);
  // Lives in Preferences but is stored in the Settings section; WriteSettings has to use the same
  // section. A value such as 5 becomes the default 3.
  p.SearchSeconds = ini.ReadInteger("Settings", "SearchSeconds", d.SearchSeconds);
  if (p.SearchSeconds != 1 && p.SearchSeconds != 3 && p.SearchSeconds != 10) {
    p.SearchSeconds = d.SearchSeconds;
  }
  // A hand-edited type that names no bar would leave the preferences dialog
  // without a choice; the bar stands where the default puts it anyway.
  if (p.SpeedbarType < 0 || p.SpeedbarType > 2) p.SpeedbarType = d.SpeedbarType;

  const AppSettings defaults;
  // Defaults apply key by key, so a section with just Left keeps that and takes the other three
  // from the default. The numbers are not checked against a screen here; VisibleRectangle does
  // that.
  for (const PlaceKeys& k : kPlaces) {
    WindowPlace& w = s.*k.place;
    const WindowPlace& def = defaults.*k.place;
    w.left = ini.ReadInteger(k.section, "Left", def.left);
    w.top = ini.ReadInteger(k.section, "Top", def.top);
    w.width = ini.ReadInteger(k.section, "Width", def.width);
    w.height = ini.ReadInteger(k.section, "Height", def.height);
    if (k.hasOpenFlag) w.open = ini.ReadBool(k.section, "CreateOnStartUp", false);
  }
}

// The board size and handicap come from the engine, so they are those of its current game, while
// the level comes from the settings.
void WriteSettings(IniFile& ini, const AppSettings& s, const Engine& e) {
  ini.WriteString("Program", "Version", "3.0");
  ini.WriteString("Settings", "BlackPlayer", QString::fromStdString(s.BlackPlayer));
  ini.WriteString("Settings", "WhitePlayer", QString::fromStdString(s.WhitePlayer));
  ini.WriteBool("Settings", "BlackTeaching", s.BlackTeaching);
  ini.WriteBool("Settings", "WhiteTeaching", s.WhiteTeaching);
  ini.WriteInteger("Settings", "BoardSize", e.settings.BoardSize);
  ini.WriteInteger("Settings", "Handicap", e.settings.Handicap);
  ini.WriteInteger("Settings", "PlayingLevel", s.PlayingLevel);
  ini.WriteInteger("Settings", "SearchSeconds", s.prefs.SearchSeconds);
  const Preferences& p = s.prefs;
  ini.WriteBool("Preferences", "ShowCoordinates", p.ShowCoordinates);
  ini.WriteInteger("Preferences", "BoardColor", static_cast<int>(p.BoardColor));
  ini.WriteBool("Preferences", "Tooltips", p.Tooltips);
  ini.WriteBool("Preferences", "ShowLastMovePlay", p.ShowLastMovePlay);
  ini.WriteBool("Preferences", "ShowLastMoveReplay", p.ShowLastMoveReplay);
  ini.WriteInteger("Preferences", "LastMoveColor", static_cast<int>(p.LastMoveColor));
  ini.WriteInteger("Preferences", "SpeedbarType", p.SpeedbarType);
  for (const PlaceKeys& k : kPlaces) {
    const WindowPlace& w = s.*k.place;
    if (k.hasOpenFlag) ini.WriteBool(k.section, "CreateOnStartUp", w.open);
    ini.WriteInteger(k.section, "Left", w.left);
    ini.WriteInteger(k.section, "Top", w.top);
    ini.WriteInteger(k.section, "Width", w.width);
    ini.WriteInteger(k.section, "Height", w.height);
  }
}

}  // namespace pebblix
