#include "records/game_file.h"

#include <charconv>
#include <vector>

#include "records/game_record.h"

namespace pebblix {

namespace {

// The layout of a game file.
constexpr int kMoveLines = 20;
constexpr int kMovesPerLine = 20;
constexpr size_t kMoveLineLength = 2 * kMovesPerLine;
constexpr int kReservedLines = 9;
constexpr size_t kFileLines = 4 + kMoveLines + kReservedLines;
constexpr int kMaxPlayerName = 30;
constexpr int kReservedLineLength = 25;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The character of one coordinate: blank for no move, "-" for a pass, "A"
// for 1 ... "S" for 19.
char CoordinateChar(uint8_t v) {
  if (v == 255) return '-';
  if (v >= 1 && v <= kMaxBoardSize) return static_cast<char>(64 + v);
  return ' ';
}

// The lines of a text, each without its CR LF (or bare LF); a last line
// without an ending counts too.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool AsciiBlank(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The text without the ASCII blanks (space, tab, CR, LF, VT, FF) at either end.
std::string_view TrimAscii(std::string_view s) {
  while (!s.empty() && AsciiBlank(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && AsciiBlank(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Whether a text is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.
bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int follow = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      follow = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      follow = 2;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      follow = 3;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + static_cast<size_t>(follow) >= s.size()) return false;
    for (int k = 1; k <= follow; ++k) {
      const unsigned char f = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if (f < (k == 1 ? low : 0x80) || f > (k == 1 ? high : 0xBF)) return false;
    }
    i += static_cast<size_t>(follow) + 1;
  }
  return true;
}

// A text line of a file as UTF-8: the line itself when it is UTF-8 (without
// a byte-order mark at its start), else the 8-bit text of older files read
// as Latin-1.
std::string DecodeLine(std::string_view bytes) {
  if (ValidUtf8(bytes)) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return std::string(bytes);
  }
  std::string text;
  text.reserve(2 * bytes.size());
  for (const char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      text += ch;
    } else {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

// A whole number on a line of its own: an optional sign and decimal digits,
// with blanks around them (the ASCII ones, and the Latin-1 no-break space
// and next-line characters).
bool ReadNumberLine(std::string_view line, int& value) {
  auto blank = [](unsigned char c) { return AsciiBlank(c) || c == 0x85 || c == 0xA0; };
  while (!line.empty() && blank(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
  while (!line.empty() && blank(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
  if (line.starts_with('+')) {
    line.remove_prefix(1);
    if (line.starts_with('-')) return false;
  }
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
  return !line.empty() && ec == std::errc() && end == line.data() + line.size();
}

// Decodes one move pair of a board of size n: two blanks, "--" or two
// letters of the board.
bool DecodeMove(char cx, char cy, int n, uint8_t& x, uint8_t& y) {
  if (cx == ' ' && cy == ' ') {
    x = y = 0;
    return true;
  }
  if (cx == '-' && cy == '-') {
    x = y = 255;
    return true;
  }
  const int vx = cx - 64;
  const int vy = cy - 64;
  if (vx < 1 || vx > n || vy < 1 || vy > n) return false;
  x = static_cast<uint8_t>(vx);
  y = static_cast<uint8_t>(vy);
  return true;
}

}  // namespace

std::string WriteGameFile(const GameSettings& record) {
  std::string out;
  auto line = [&out](std::string_view text) {
    out += text;
    out += "\r\n";
  };
  line(record.BlackPlayer);
  line(record.WhitePlayer);
  line(std::to_string(record.BoardSize));
  line(std::to_string(record.Handicap));
  for (int i = 0; i < kMoveLines; ++i) {
    std::string moves;
    for (int j = 1; j <= kMovesPerLine; ++j) {
      const int n = i * kMovesPerLine + j;
      moves += CoordinateChar(record.MoveX[n]);
      moves += CoordinateChar(record.MoveY[n]);
    }
    line(moves);
  }
  for (int i = 1; i <= kReservedLines; ++i) line(record.ReservedLines[i]);
  return out;
}

bool ParseGameFile(std::string_view text, GameSettings& record, std::string* why) {
  std::string ignored;
  std::string& reason = why != nullptr ? *why : ignored;
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() < kFileLines) {
    reason = "the file has " + std::to_string(lines.size()) + " lines, not 33";
    return false;
  }
  GameSettings r = record;
  r.BlackPlayer = FirstCharacters(DecodeLine(lines[0]), kMaxPlayerName);
  r.WhitePlayer = FirstCharacters(DecodeLine(lines[1]), kMaxPlayerName);
  int size = 0;
  int handicap = 0;
  if (!ReadNumberLine(lines[2], size) || !SupportedBoardSize(size)) {
    reason = "board size " + std::string(TrimAscii(lines[2])) + " is not 9, 13 or 19";
    return false;
  }
  if (!ReadNumberLine(lines[3], handicap) || handicap < 0 || handicap > 9) {
    reason = "handicap " + std::string(TrimAscii(lines[3])) + " is not 0 to 9";
    return false;
  }
  r.BoardSize = static_cast<uint8_t>(size);
  r.Handicap = static_cast<uint8_t>(handicap);
  r.MoveX.fill(0);
  r.MoveY.fill(0);
  for (int i = 0; i < kMoveLines; ++i) {
    std::string moves(lines[4 + static_cast<size_t>(i)]);
    // Editors drop trailing blanks; anything else past 40 characters is wrong.
    if (moves.size() > kMoveLineLength &&
        !TrimAscii(std::string_view(moves).substr(kMoveLineLength)).empty()) {
      reason = "the moves of line " + std::to_string(5 + i) + " run past 40 characters";
      return false;
    }
    moves.resize(kMoveLineLength, ' ');
    for (int j = 0; j < kMovesPerLine; ++j) {
      const int n = i * kMovesPerLine + j + 1;
      const size_t at = 2 * static_cast<size_t>(j);
      if (!DecodeMove(moves[at], moves[at + 1], size, r.MoveX[n], r.MoveY[n])) {
        reason = "move " + std::to_string(n) + " is no point of the board: \"" +
                 moves.substr(at, 2) + "\"";
        return false;
      }
    }
  }
  for (int i = 1; i <= kReservedLines; ++i) {
    r.ReservedLines[i] = FirstCharacters(DecodeLine(lines[3 + kMoveLines + static_cast<size_t>(i)]),
                                         kReservedLineLength);
  }
  if (const int bad = FirstUnplayableMove(r); bad != 0) {
    reason = "move " + std::to_string(bad) + " is illegal";
    return false;
  }
  record = std::move(r);
  return true;
}

}  // namespace pebblix
