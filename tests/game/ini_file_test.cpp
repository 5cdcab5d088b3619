#include "game/ini_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace pebblix {
namespace {

QString WriteFile(const QTemporaryDir& dir, const QByteArray& text) {
  const QString path = dir.filePath("PEBBLIX.INI");
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  return path;
}

TEST(IniFile, ValuesAreTheRestOfTheLineWithoutQuotingOrEscapes) {
  QTemporaryDir dir;
  IniFile ini(WriteFile(dir,
                        "; a comment\r\n"
                        "[Settings]\r\n"
                        "BlackPlayer = Smith, John \r\n"
                        "WhitePlayer=a;b\\c \"quoted\"\r\n"
                        "boardsize=13\r\n"
                        "Level=12abc\r\n"
                        ";Handicap=4\r\n"));
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.ReadString("settings", "BLACKPLAYER", "x"), "Smith, John");
  EXPECT_EQ(ini.ReadString("Settings", "WhitePlayer", "x"), "a;b\\c \"quoted\"");
  EXPECT_EQ(ini.ReadInteger("SETTINGS", "BoardSize", 19), 13);
  EXPECT_EQ(ini.ReadInteger("Settings", "Level", 3), 3) << "not a number";
  EXPECT_EQ(ini.ReadInteger("Settings", "Handicap", 1), 1) << "commented out";
  EXPECT_EQ(ini.ReadString("Other", "BlackPlayer", "none"), "none");
}

TEST(IniFile, BooleansAreIntegers) {
  QTemporaryDir dir;
  IniFile ini(WriteFile(dir, "[P]\nA=0\nB=7\nC=yes\n"));
  ASSERT_TRUE(ini.Load());
  EXPECT_FALSE(ini.ReadBool("P", "A", true));
  EXPECT_TRUE(ini.ReadBool("P", "B", false));
  EXPECT_TRUE(ini.ReadBool("P", "C", true));
  EXPECT_FALSE(ini.ReadBool("P", "C", false));
}

TEST(IniFile, AMissingFileReadsAsDefaultsAndWritingCreatesIt) {
  QTemporaryDir dir;
  IniFile ini(dir.filePath("sub-less.ini"));
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.ReadInteger("Settings", "Language", 0), 0);
  ini.WriteInteger("Settings", "Language", 2);
  ASSERT_TRUE(ini.Save());
  IniFile again(ini.Path());
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.ReadInteger("settings", "language", 0), 2);
}

TEST(IniFile, WritingKeepsCommentsUnknownKeysAndOtherSections) {
  QTemporaryDir dir;
  IniFile ini(WriteFile(dir,
                        "; mine\n"
                        "[Settings]\n"
                        "MyOwnKey=keep me\n"
                        "boardSize=13\n"
                        "\n"
                        "[Unknown]\n"
                        "x=1\n"));
  ASSERT_TRUE(ini.Load());
  ini.WriteInteger("SETTINGS", "BoardSize", 9);
  ini.WriteString("Settings", "BlackPlayer", "Ann");
  ini.WriteBool("Preferences", "Tooltips", false);
  ASSERT_TRUE(ini.Save());
  IniFile again(ini.Path());
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Lines(), (QStringList{"; mine", "[Settings]", "MyOwnKey=keep me", "boardSize=9",
                                        "BlackPlayer=Ann", "", "[Unknown]", "x=1", "",
                                        "[Preferences]", "Tooltips=0"}));
}

TEST(IniFile, SavingIntoAMissingDirectoryFails) {
  IniFile ini("/nonexistent-directory-of-pebblix/PEBBLIX.INI");
  ini.WriteInteger("Settings", "Language", 1);
  EXPECT_FALSE(ini.Save());
}

}  // namespace
}  // namespace pebblix
