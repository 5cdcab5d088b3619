// The pieces of text the command handlers share: words of a command line,
// numbers, joined lists and boards of cells, and the common error messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace pebblix::gtp_text {

inline constexpr const char* kSyntaxError = "syntax error";
inline constexpr const char* kIllegalMove = "illegal move";
inline constexpr const char* kBadCoordinate = "invalid coordinate";
inline constexpr const char* kBadColour = "invalid color";
inline constexpr const char* kRecordFull = "game record full";
inline constexpr const char* kCannotUndo = "cannot undo";

// The words of a text separated by blanks.
std::vector<std::string_view> SplitWords(std::string_view text);

// Whether the word is one or more decimal digits.
bool AllDigits(std::string_view word);

// A whole word as a decimal integer (no sign, no trailing characters).
bool ParseInt(std::string_view word, int& value);

// A whole word as a decimal integer with an optional sign.
bool ParseSignedInt(std::string_view word, int& value);

// The integer a word starts with, as C's sscanf("%d") reads it: optional
// sign and digits, anything after ignored. False when it starts otherwise.
bool LeadingInt(std::string_view word, int& value);

// A whole word as a finite floating point number.
bool ParseReal(std::string_view word, double& value);

// The shortest decimal text of a number ("3.5", "4", "-0.25").
std::string FormatReal(double value);

// A value of -1 ... 1 with at most three decimals and no trailing zeros.
std::string FormatFraction(double value);

// printf-style formatting of one number, e.g. Printf("%4.1f", 6.5).
std::string Printf(const char* format, double value);

std::string Join(const std::vector<std::string>& parts, char separator);

inline Point At(int x, int y) {
  return Point{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
}

// The point on the board that the first argument names, in p; nullptr, or
// the error for a missing, malformed, pass or off-board vertex.
const char* BoardPointArgument(const std::vector<std::string_view>& args, int size, Point& p);

// A board of cells as the analysis commands answer it: one line per row, the
// top row first, the cells separated by blanks.
template <typename Cell>
std::string Grid(const Engine& e, Cell cell) {
  const int n = e.settings.BoardSize;
  std::string text;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (x > 1) text += ' ';
      text += cell(x, y);
    }
    text += '\n';
  }
  return text;
}

}  // namespace pebblix::gtp_text
