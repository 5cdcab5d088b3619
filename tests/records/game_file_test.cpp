// The .GAM reader's own decoding: the text lines in UTF-8 or Latin-1, the
// number lines, the line endings. (What it refuses and why is tested
// through the desktop program's load in tests/game.)
#include "records/game_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pebblix {
namespace {

// A game file of 33 lines (E5, then C3 on 9 x 9) with the given first
// player and first reserved line (the last one reads "last"), each line
// ended by `end`.
std::string GameText(const std::string& black, const std::string& reserved,
                     const std::string& size = "9", const std::string& end = "\r\n") {
  std::string text = black + end + "Cho" + end + size + end + "0" + end;
  text += "EECC" + std::string(36, ' ') + end;
  for (int i = 1; i < 20; ++i) text += std::string(40, ' ') + end;
  text += reserved + end;
  for (int i = 2; i <= 8; ++i) text += end;
  return text + "last" + end;
}

TEST(GameFile, TextLinesAreReadAsUtf8OrElseAsLatin1) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string utf8;
  };
  const std::vector<Case> cases = {
      {"ASCII", "Lee", "Lee"},
      {"UTF-8", "Ren\xC3\xA9 \xE6\x9D\x8E", "Ren\xC3\xA9 \xE6\x9D\x8E"},
      {"a byte-order mark at the start", "\xEF\xBB\xBFLee", "Lee"},
      {"Latin-1", "Ren\xE9 M\xFCller", "Ren\xC3\xA9 M\xC3\xBCller"},
      {"Latin-1 ending in an accent", "Jos\xE9", "Jos\xC3\xA9"},
      {"an overlong form", "a\xC0\x80", "a\xC3\x80\xC2\x80"},
      {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
      {"a byte-order mark in Latin-1", "\xEF\xBB\xBF\xE9", "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9"},
      {"thirty characters of Latin-1 kept", std::string(33, '\xE9'),
       [] {
         std::string s;
         for (int i = 0; i < 30; ++i) s += "\xC3\xA9";
         return s;
       }()},
  };
  for (const Case& c : cases) {
    GameSettings r;
    std::string why;
    ASSERT_TRUE(ParseGameFile(GameText(c.bytes, c.bytes), r, &why)) << c.what << ": " << why;
    EXPECT_EQ(r.BlackPlayer, c.utf8) << c.what;
    const std::string reserved = c.utf8.size() > 50 ? c.utf8.substr(0, 50) : c.utf8;
    EXPECT_EQ(r.ReservedLines[1], reserved) << c.what << " (25 characters at most)";
  }
}

TEST(GameFile, NumberLinesTakeBlanksAroundAndASign) {
  struct Case {
    std::string size;
    bool read;
    std::string why;  // when refused
  };
  const std::vector<Case> cases = {
      {"9", true, ""},
      {" 13\t", true, ""},
      {"+19", true, ""},
      {"009", true, ""},
      {"\xA0"
       "9\x85",
       true, ""},  // Latin-1 no-break space and next line
      {"9.0", false, "board size 9.0 is not 9, 13 or 19"},
      {"0x9", false, "board size 0x9 is not 9, 13 or 19"},
      {"1 9", false, "board size 1 9 is not 9, 13 or 19"},
      {"+-9", false, "board size +-9 is not 9, 13 or 19"},
      {" ", false, "board size  is not 9, 13 or 19"},
      {"99999999999999999999", false, "board size 99999999999999999999 is not 9, 13 or 19"},
  };
  for (const Case& c : cases) {
    GameSettings r;
    std::string why;
    EXPECT_EQ(ParseGameFile(GameText("Lee", "", c.size), r, &why), c.read) << c.size;
    if (c.read) {
      EXPECT_EQ(r.BoardSize, std::stoi(c.size.substr(c.size[0] == '\xA0'))) << c.size;
    }
    EXPECT_EQ(why, c.why) << c.size;
  }
}

TEST(GameFile, LineEndsMayBeBareLineFeedsAndLinesAfterTheLayoutAreIgnored) {
  GameSettings crlf;
  ASSERT_TRUE(ParseGameFile(GameText("Lee", "note"), crlf));
  const std::vector<std::string> variants = {
      GameText("Lee", "note", "9", "\n"),
      GameText("Lee", "note") + "a line too many\r\n",
      // The last line needs no ending; blanks after a move line's 40 characters are dropped.
      [] {
        std::string t = GameText("Lee", "note");
        t.insert(t.find("EECC") + 40, " \t ");
        return t.substr(0, t.size() - 2);
      }(),
  };
  for (const std::string& text : variants) {
    GameSettings r;
    std::string why;
    ASSERT_TRUE(ParseGameFile(text, r, &why)) << why;
    EXPECT_EQ(r.BlackPlayer, "Lee");
    EXPECT_EQ(r.ReservedLines, crlf.ReservedLines);
    EXPECT_EQ(r.MoveX, crlf.MoveX);
    EXPECT_EQ(r.MoveY, crlf.MoveY);
  }
  EXPECT_EQ(crlf.MoveX[1], 5);
  EXPECT_EQ(crlf.MoveY[2], 3);
  EXPECT_EQ(crlf.MoveX[3], 0);
  // What the writer gives is read back as it was.
  GameSettings again;
  ASSERT_TRUE(ParseGameFile(WriteGameFile(crlf), again));
  EXPECT_EQ(WriteGameFile(again), WriteGameFile(crlf));
  EXPECT_EQ(WriteGameFile(crlf), GameText("Lee", "note"));
}

}  // namespace
}  // namespace pebblix
