#include "game/settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace pebblix {
namespace {

TEST(Settings, DefaultsWithoutAFile) {
  QTemporaryDir dir;
  IniFile ini(dir.filePath("PEBBLIX.INI"));
  ASSERT_TRUE(ini.Load());
  AppSettings s;
  Engine e;
  ReadSettings(ini, s, e);
  EXPECT_EQ(ReadLanguageSetting(ini), 0);
  EXPECT_EQ(e.settings.BlackPlayer, "Human");
  EXPECT_EQ(e.settings.WhitePlayer, "Computer");
  EXPECT_EQ(e.settings.BoardSize, 19);
  EXPECT_EQ(e.settings.Handicap, 1);
  EXPECT_EQ(e.PlayingLevel, 3);
  EXPECT_EQ(s.prefs.BoardColor, 16512u);
  EXPECT_EQ(s.prefs.LastMoveColor, 255u);
  EXPECT_EQ(s.prefs.SpeedbarType, 1);
  EXPECT_TRUE(s.prefs.Tooltips);
  EXPECT_FALSE(s.gameInfo.open) << "the main window opens it by its own default";
  EXPECT_EQ(s.board.width, 400);
  EXPECT_EQ(s.thinking.top, 312);
}

TEST(Settings, GameValuesAreCorrectedAndNamesCut) {
  QTemporaryDir dir;
  IniFile ini(dir.filePath("PEBBLIX.INI"));
  ini.WriteInteger("Settings", "BoardSize", 15);
  ini.WriteInteger("Settings", "PlayingLevel", 0);
  ini.WriteInteger("Settings", "Handicap", 0);
  ini.WriteString("Settings", "BlackPlayer", QString(40, 'a'));
  ini.WriteInteger("Settings", "Language", 2);
  AppSettings s;
  Engine e;
  ReadSettings(ini, s, e);
  EXPECT_EQ(e.settings.BoardSize, 19);
  EXPECT_EQ(e.PlayingLevel, 3);
  EXPECT_EQ(e.settings.Handicap, 1);
  EXPECT_EQ(e.settings.BlackPlayer, std::string(30, 'a'));
  EXPECT_EQ(ReadLanguageSetting(ini), 2);
}

TEST(Settings, WrittenSettingsReadBack) {
  QTemporaryDir dir;
  IniFile ini(dir.filePath("PEBBLIX.INI"));
  AppSettings s;
  Engine e;
  e.settings.BlackPlayer = "Computer";
  e.settings.WhitePlayer = "Jan";
  e.settings.BoardSize = 9;
  e.settings.Handicap = 4;
  e.PlayingLevel = 5;
  s.prefs.ShowCoordinates = true;
  s.prefs.BoardColor = 0x112233;
  s.prefs.SpeedbarType = 2;
  s.moveInfo = WindowPlace{1, 2, 3, 4, true};
  WriteSettings(ini, s, e);
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(ini.ReadString("Program", "Version", ""), "3.0");
  EXPECT_EQ(ini.ReadString("Settings", "Datadir", "none"), "none");

  IniFile again(ini.Path());
  ASSERT_TRUE(again.Load());
  AppSettings r;
  Engine f;
  ReadSettings(again, r, f);
  EXPECT_EQ(f.settings.BlackPlayer, "Computer");
  EXPECT_EQ(f.settings.WhitePlayer, "Jan");
  EXPECT_EQ(f.settings.BoardSize, 9);
  EXPECT_EQ(f.settings.Handicap, 4);
  EXPECT_EQ(f.PlayingLevel, 5);
  EXPECT_TRUE(r.prefs.ShowCoordinates);
  EXPECT_EQ(r.prefs.BoardColor, 0x112233u);
  EXPECT_EQ(r.prefs.SpeedbarType, 2);
  EXPECT_EQ(r.moveInfo.left, 1);
  EXPECT_EQ(r.moveInfo.height, 4);
  EXPECT_TRUE(r.moveInfo.open);
  EXPECT_FALSE(r.gameRecord.open);
}

}  // namespace
}  // namespace pebblix
