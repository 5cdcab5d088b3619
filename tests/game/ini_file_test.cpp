/*
 * Pins down how an INI file is read, changed in memory and written back. A case usually puts raw
 * bytes into a temporary directory, loads them, reads values with a default to fall back on, or
 * writes keys and saves. Writes change the lines held by the object, and the disk changes at Save,
 * so round trips are checked through a second object opened on the same path. The later cases
 * cover damaged text, paths that are not regular files, and a save that fails halfway.
 */
#include "game/ini_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

#include "game/regular_file.h"

namespace pebblix {
namespace {

// Stores the bytes exactly as given, so a test decides on line endings and stray bytes itself. The
// file is closed when f goes out of scope, so the text is on disk before the caller loads the
// path.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& text) {
  const QString path = dir.filePath("PEBBLIX.INI");
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  return path;
}

// Section and key names match in any case, and blanks around an unquoted value are dropped along
// with the carriage return. Quotes, semicolons and backslashes inside a value stay as they are. A
// number must fill the whole value: 12abc is not read as 12 but gives the default 3.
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

TEST(IniFile, ValuesWithBlanksAtTheirEndsOrInQuotesComeBackAsWritten) {
  QTemporaryDir dir;
  // Blanks at the ends would be trimmed on reading, so such values need quotes around them in the
  // file. Values that already carry quotes must not lose them on the way back.
  const QString values[] = {"Jan ", " Jan",    "   ", "\"Jan\"", "\"",
                            "\"\"", "a \"b\"", "",    "Jan \"",  "x=y "};
  IniFile ini(dir.filePath("PEBBLIX.INI"));
  for (int i = 0; i < std::ssize(values); ++i) ini.WriteString("S", QString::number(i), values[i]);
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(ini.Lines().value(1), "0=\"Jan \"");
  EXPECT_EQ(ini.Lines().value(5), "4=\"") << "a lone quote needs none";
  IniFile again(ini.Path());
  ASSERT_TRUE(again.Load());
  for (int i = 0; i < std::ssize(values); ++i) {
    // The default differs from the values in the table, so a lost key cannot pass for the stored
    // empty string.
    EXPECT_EQ(again.ReadString("S", QString::number(i), "missing"), values[i]) << i;
  }
}

TEST(IniFile, AFifoADeviceOrADirectoryIsNeitherWaitedForNorReplaced) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("PEBBLIX.INI");
  // Opening a FIFO for reading normally blocks until a writer appears, so a Load that opened it in
  // the plain way would hang the test here.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString link = dir.filePath("link.ini");
  // The link checks that the type is judged by what the path leads to, not by the link itself.
  ASSERT_TRUE(QFile::link(fifo, link));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
  for (const QString& path : {fifo, link, dir.filePath("folder.ini")}) {
    IniFile ini(path);
    EXPECT_FALSE(ini.Load()) << path.toStdString();  // returns at once: no writer is waited for
    EXPECT_TRUE(ini.Lines().isEmpty());
    // Gives Save a changed line to write, so its refusal comes from the kind of path and not from
    // having nothing to do.
    ini.WriteInteger("Settings", "Language", 2);
    EXPECT_FALSE(ini.Save()) << path.toStdString();
  }
  // A save that put a new file in place of the old name would have left a regular file here, or a
  // regular file instead of the link.
  QFileInfo info(fifo);
  EXPECT_FALSE(info.isFile());
  EXPECT_TRUE(info.exists());
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  // A device is not read either. (Its save is refused by the same test of
  // the type; it is not tried here, where a fault would replace the device.)
  for (const char* device : {"/dev/null", "/dev/zero"}) {
    // Reading /dev/zero to its end would not finish, so Load has to refuse it before reading.
    IniFile ini(device);
    EXPECT_FALSE(ini.Load()) << device;
    EXPECT_FALSE(MayReplace(device)) << device;
  }
}

TEST(IniFile, BooleansAreIntegers) {
  QTemporaryDir dir;
  IniFile ini(WriteFile(dir, "[P]\nA=0\nB=7\nC=yes\n"));
  ASSERT_TRUE(ini.Load());
  EXPECT_FALSE(ini.ReadBool("P", "A", true));
  EXPECT_TRUE(ini.ReadBool("P", "B", false));
  // The word yes is not an integer, so the default comes back; asking with both defaults shows
  // that it is not taken as true or false.
  EXPECT_TRUE(ini.ReadBool("P", "C", true));
  EXPECT_FALSE(ini.ReadBool("P", "C", false));
}

TEST(IniFile, AMissingFileReadsAsDefaultsAndWritingCreatesIt) {
  QTemporaryDir dir;
  IniFile ini(dir.filePath("sub-less.ini"));
  // A missing file counts as a successful load with no lines, unlike the FIFO or the directory
  // above, where Load fails.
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
  // A changed key keeps its place and its spelling, here boardSize. A new key goes at the end of
  // its section, before the blank line that closes it. A new section is added at the end after a
  // blank line, and false is stored as 0.
  EXPECT_EQ(again.Lines(), (QStringList{"; mine", "[Settings]", "MyOwnKey=keep me", "boardSize=9",
                                        "BlackPlayer=Ann", "", "[Unknown]", "x=1", "",
                                        "[Preferences]", "Tooltips=0"}));
}

TEST(IniFile, SavingIntoAMissingDirectoryFails) {
  // Save does not create directories. No Load is needed before a write, as the lines start out
  // empty.
  IniFile ini("/nonexistent-directory-of-pebblix/PEBBLIX.INI");
  ini.WriteInteger("Settings", "Language", 1);
  EXPECT_FALSE(ini.Save());
}

TEST(IniFile, BrokenLinesAreSkippedAndTheRestStillReads) {
  QTemporaryDir dir;
  QByteArray text =
      "BoardSize=9\n"  // before any section
      "[Settings\n"    // no closing bracket: not a section
      "BlackPlayer=Ann\n"
      "[Settings]\n"
      "BoardSize\n"                                    // no value
      "=13\n";                                         // no key
  // The length is given because the bytes hold a zero, at which a plain C string would end after
  // two bytes.
  text += QByteArray("\xff\xfe\0garbage=\x01\n", 13);  // not text at all
  text +=
      "Handicap=4\n"
      "Handicap=7\n"  // the first one counts
      "WhitePlayer=";
  text += QByteArray(100000, 'w');  // a huge last line without an ending
  IniFile ini(WriteFile(dir, text));
  ASSERT_TRUE(ini.Load());
  // None of the three candidates counts: the 9 stands before any section, the bare key has no
  // value and the 13 has no key.
  EXPECT_EQ(ini.ReadInteger("Settings", "BoardSize", 19), 19);
  // Ann follows the unclosed header, so the key belongs to no section.
  EXPECT_EQ(ini.ReadString("Settings", "BlackPlayer", "none"), "none");
  EXPECT_EQ(ini.ReadInteger("Settings", "Handicap", 1), 4);
  EXPECT_EQ(ini.ReadString("Settings", "WhitePlayer", "").size(), 100000);
  // Writing a key keeps the damaged lines as they were.
  ini.WriteInteger("Settings", "BoardSize", 13);
  EXPECT_EQ(ini.ReadInteger("Settings", "BoardSize", 19), 13);
  EXPECT_EQ(ini.Lines().value(1), "[Settings");
}

TEST(IniFile, ASaveThatCannotBeWrittenWholeKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = WriteFile(dir, "[Settings]\nLanguage=2\n");
  IniFile ini(path);
  ASSERT_TRUE(ini.Load());
  ini.WriteString("Settings", "BlackPlayer", QString(200, 'a'));
  // The disk fills up after a few bytes of the new file.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  // The new text is over 200 bytes, so a limit of 16 stops the write partway. With the signal
  // ignored, the write returns an error instead of ending the process.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = ini.Save();
  // The limit holds for the whole process, including the output of the test run, so it is lifted
  // before the result is checked.
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_FALSE(saved);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "[Settings]\nLanguage=2\n");
  // Hidden files are listed too, so a temporary file left behind by the failed save would show up.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"PEBBLIX.INI"});
  // The failed save leaves the object usable, and the same call succeeds once the limit is gone.
  EXPECT_TRUE(ini.Save()) << "with room again";
}

}  // namespace
}  // namespace pebblix
