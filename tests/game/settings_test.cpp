/*
 * Checks how settings pass between the ini file and the running program, and where a saved window
 * ends up on the screen. ReadSettings spreads one file over two targets: names, board size and
 * handicap go to the engine's settings, while the level, preferences and window places go to
 * AppSettings. Some tests set keys on an IniFile in memory and read them straight back, others go
 * through a real file in a temporary folder. Reading repairs bad values one by one instead of
 * refusing the file, and VisibleRectangle later fits a window into its frame.
 */
#include "game/settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <climits>

namespace pebblix {
namespace {

// The folder is empty, so Load must count a missing file as success. A first start then gets its
// values purely from the defaults.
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
  EXPECT_EQ(s.PlayingLevel, 3);
  EXPECT_EQ(s.prefs.BoardColor, 16512u);
  EXPECT_EQ(s.prefs.LastMoveColor, 255u);
  EXPECT_EQ(s.prefs.SpeedbarType, 1);
  EXPECT_TRUE(s.prefs.Tooltips);
  EXPECT_FALSE(s.gameInfo.open) << "the main window opens it by its own default";
  EXPECT_EQ(s.board.width, 488);
  EXPECT_EQ(s.board.height, 508);
  EXPECT_EQ(s.thinking.top, 312);
}

// A value outside the accepted set becomes the default, not the nearest good one: size 15 gives 19
// although 13 is accepted too. Names are cut instead, here from 40 characters to 30. Nothing is
// saved, because ReadSettings sees the keys as soon as they are written to the IniFile.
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
  EXPECT_EQ(s.PlayingLevel, 3);
  EXPECT_EQ(e.settings.Handicap, 1);
  EXPECT_EQ(e.settings.BlackPlayer, std::string(30, 'a'));
  EXPECT_EQ(ReadLanguageSetting(ini), 2);
}

TEST(Settings, WrittenSettingsReadBack) {
  QTemporaryDir dir;
  IniFile ini(dir.filePath("PEBBLIX.INI"));
  AppSettings s;
  Engine e;
  // Names are written from AppSettings, but size and handicap from the engine. That is why the two
  // hold different names here: reading back "Computer" proves that "Lee" did not reach the file.
  s.BlackPlayer = "Computer";
  s.WhitePlayer = "Jan";
  e.settings.BlackPlayer = "Lee";  // a loaded game's: not the next start's
  e.settings.BoardSize = 9;
  e.settings.Handicap = 4;
  s.PlayingLevel = 5;
  s.prefs.ShowCoordinates = true;
  s.prefs.BoardColor = 0x112233;
  s.prefs.SpeedbarType = 2;
  s.moveInfo = WindowPlace{1, 2, 3, 4, true};
  WriteSettings(ini, s, e);
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(ini.ReadString("Program", "Version", ""), "3.0");
  // The default comes back only if the key is absent, so this shows that WriteSettings leaves no
  // Datadir entry.
  EXPECT_EQ(ini.ReadString("Settings", "Datadir", "none"), "none");

  // A second IniFile with fresh targets makes sure that the values checked below came from the
  // disk and not from objects still in memory.
  IniFile again(ini.Path());
  ASSERT_TRUE(again.Load());
  AppSettings r;
  Engine f;
  ReadSettings(again, r, f);
  EXPECT_EQ(f.settings.BlackPlayer, "Computer");
  EXPECT_EQ(f.settings.WhitePlayer, "Jan");
  EXPECT_EQ(f.settings.BoardSize, 9);
  EXPECT_EQ(f.settings.Handicap, 4);
  EXPECT_EQ(r.PlayingLevel, 5);
  EXPECT_TRUE(r.prefs.ShowCoordinates);
  EXPECT_EQ(r.prefs.BoardColor, 0x112233u);
  EXPECT_EQ(r.prefs.SpeedbarType, 2);
  EXPECT_EQ(r.moveInfo.left, 1);
  EXPECT_EQ(r.moveInfo.height, 4);
  EXPECT_TRUE(r.moveInfo.open);
  EXPECT_FALSE(r.gameRecord.open);
}

// Load succeeds on each of these texts, and one bad value does not spoil its neighbours. The text
// is written raw because IniFile itself would not produce such lines.
TEST(Settings, ADamagedFileStartsWithCorrectedValues) {
  struct Case {
    const char* file;
    int size, handicap, level;
    uint32_t boardColor;
    int speedbar;
    bool tooltips;
    int boardWidth;
  };
  // In the last case "[Settings" opens no section, so size 9 is lost and 13 counts. "Handicap"
  // without a sign and "=4" without a key leave the handicap at 1, and "5 " still reads as 5.
  // "[BoardWindow" does not end the preferences, so Width=1 lands there and the board keeps its
  // 488.
  const Case cases[] = {
      // Values of the wrong type give the defaults.
      {"[Settings]\nBoardSize=nineteen\nHandicap=2.5\nPlayingLevel=\n"
       "[Preferences]\nBoardColor=brown\nTooltips=no\nSpeedbarType=top\n"
       "[BoardWindow]\nWidth=wide\n",
       19, 1, 3, 16512, 1, true, 488},
      // Huge numbers: beyond an integer they are no number; within, corrected.
      {"[Settings]\nBoardSize=99999999999999999999\nHandicap=2147483647\n"
       "PlayingLevel=-2147483648\n"
       "[Preferences]\nBoardColor=4294967296\nSpeedbarType=1000000\nTooltips=0\n"
       "[BoardWindow]\nWidth=2147483647\n",
       19, 1, 3, 16512, 1, false, 2147483647},
      // Missing sections: only the board window is there.
      {"[BoardWindow]\nWidth=500\n", 19, 1, 3, 16512, 1, true, 500},
      // Broken lines around good ones (a key after a broken section line
      // belongs to the section before it).
      {"[Settings\nBoardSize=9\n[Settings]\nBoardSize=13\nHandicap\n=4\nPlayingLevel=5 \n"
       "[Preferences]\nSpeedbarType=-1\nBoardColor=255\n[BoardWindow\nWidth=1\n",
       13, 1, 5, 255, 1, true, 488},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    QFile f(dir.filePath("PEBBLIX.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.file);
    // Closing flushes the buffered text, which must be on the disk before Load opens the same
    // path.
    f.close();
    IniFile ini(f.fileName());
    ASSERT_TRUE(ini.Load());
    AppSettings s;
    Engine e;
    ReadSettings(ini, s, e);
    EXPECT_EQ(e.settings.BoardSize, c.size) << c.file;
    EXPECT_EQ(e.settings.Handicap, c.handicap) << c.file;
    EXPECT_EQ(s.PlayingLevel, c.level) << c.file;
    EXPECT_EQ(s.prefs.BoardColor, c.boardColor) << c.file;
    EXPECT_EQ(s.prefs.SpeedbarType, c.speedbar) << c.file;
    EXPECT_EQ(s.prefs.Tooltips, c.tooltips) << c.file;
    // Reading does not limit a width: even 2147483647 comes through as it is. Fitting it to the
    // screen is left to VisibleRectangle.
    EXPECT_EQ(s.board.width, c.boardWidth) << c.file;
    EXPECT_EQ(e.settings.BlackPlayer, "Human") << c.file;
    EXPECT_EQ(s.gameRecord.top, 312) << c.file;
  }
}

// The size is settled first and the position after it, since how far a window must move depends on
// its final size.
TEST(Settings, ASavedRectangleIsBroughtInsideTheVisibleFrame) {
  const QRect frame(0, 0, 800, 500);
  // Only the size of the fallback is used: the row without a size keeps its own corner 100, 100
  // and takes 280 x 310.
  const WindowPlace fallback{510, 0, 280, 310};
  struct Case {
    WindowPlace saved;
    QRect placed;
  };
  // In the second row 600 + 300 passes the right edge at 800, so left becomes 800 - 300 = 500, and
  // likewise top becomes 500 - 250 = 250. The last row holds the extremes of int, where a plain
  // left + width or top + height could overflow.
  const Case cases[] = {
      {{10, 20, 300, 250}, QRect(10, 20, 300, 250)},        // inside: as saved
      {{600, 400, 300, 250}, QRect(500, 250, 300, 250)},    // partly out: moved in
      {{-50, -9, 300, 250}, QRect(0, 0, 300, 250)},         // above and left
      {{5000, 7000, 300, 250}, QRect(500, 250, 300, 250)},  // far away
      {{100, 100, 5000, 900}, QRect(0, 0, 800, 500)},       // larger than the frame
      {{100, 100, 0, -20}, QRect(100, 100, 280, 310)},      // no size: the fallback's
      {{INT_MIN, INT_MAX, INT_MAX, INT_MAX}, QRect(0, 0, 800, 500)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisibleRectangle(c.saved, fallback, frame), c.placed)
        << c.saved.left << " " << c.saved.top << " " << c.saved.width << " " << c.saved.height;
  }
  // Relative to a frame that does not start at 0 (a screen's free area).
  EXPECT_EQ(VisibleRectangle({0, 0, 300, 200}, fallback, QRect(40, 30, 1000, 700)),
            QRect(40, 30, 300, 200));
  // A frame not laid out yet changes nothing.
  EXPECT_EQ(VisibleRectangle({-5, -5, 0, 0}, fallback, QRect()), QRect(-5, -5, 0, 0));
  // Each window falls back on its own default.
  AppSettings s;
  EXPECT_EQ(DefaultPlace(s, s.gameRecord).height, 167);
  EXPECT_EQ(DefaultPlace(s, s.replay).width, 283);
}

// Level 6 and its thinking time go to the settings file and come back; a
// thinking time other than 1, 3 or 10 seconds reads as 3.
TEST(Settings, TheSearchingLevelAndItsThinkingTime) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  IniFile ini(dir.filePath("PEBBLIX.INI"));
  AppSettings s;
  Engine e;
  s.PlayingLevel = 6;
  s.prefs.SearchSeconds = 10;
  WriteSettings(ini, s, e);
  // The default 0 differs from both written values, so a key that was not written would fail here.
  EXPECT_EQ(ini.ReadInteger("Settings", "PlayingLevel", 0), 6);
  EXPECT_EQ(ini.ReadInteger("Settings", "SearchSeconds", 0), 10);
  AppSettings r;
  Engine f;
  ReadSettings(ini, r, f);
  EXPECT_EQ(r.PlayingLevel, 6);
  EXPECT_EQ(f.PlayingLevel, 3) << "the engine never sees the searching level";
  EXPECT_EQ(r.prefs.SearchSeconds, 10);
  // The first round starts with 10 still in r, so getting 3 shows that a bad value replaces the
  // old one and does not leave it standing.
  for (const int bad : {0, 2, 7, -1}) {
    ini.WriteInteger("Settings", "SearchSeconds", bad);
    ReadSettings(ini, r, f);
    EXPECT_EQ(r.prefs.SearchSeconds, 3) << bad;
  }
  // One above the highest level falls back to 3, not to 6, and again overwrites the 6 that r
  // holds.
  ini.WriteInteger("Settings", "PlayingLevel", 7);
  ReadSettings(ini, r, f);
  EXPECT_EQ(r.PlayingLevel, 3);
}

}  // namespace
}  // namespace pebblix
