/*
 * Converts the words of a command line to numbers and board points, and numbers and lists to reply
 * text. The number parsers rest on std::from_chars, which ignores the locale and throws nothing; a
 * bad word is reported by returning false. The number formatters answer "0" when a conversion
 * fails. No state is kept between calls.
 */
#include "gtp/gtp_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "gtp/vertex.h"

namespace pebblix::gtp_text {

// The words are views into the caller's characters, not copies, so that storage must outlive them.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const size_t start = pos;
    while (pos < text.size() && text[pos] != ' ') ++pos;
    // Trailing blanks leave start at the end of the text, and no empty word is added.
    if (pos > start) words.push_back(text.substr(start, pos - start));
  }
  return words;
}

bool AllDigits(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ParseInt(std::string_view word, int& value) {
  // from_chars would accept a leading minus, so the digit test comes first.
  if (!AllDigits(word)) return false;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // A number too large for int sets ec, and value then keeps its old content.
  return ec == std::errc() && end == word.data() + word.size();
}

bool ParseSignedInt(std::string_view word, int& value) {
  // from_chars accepts '-' but not '+', so the plus is dropped first.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return !word.empty() && ec == std::errc() && end == word.data() + word.size();
}

bool LeadingInt(std::string_view word, int& value) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Only the start has to match: "12abc" gives 12, while "abc" fails.
  return ec == std::errc() && end != word.data();
}

bool ParseReal(std::string_view word, double& value) {
  if (word.empty()) return false;
  const char* begin = word.data();
  if (*begin == '+') ++begin;
  const auto [end, ec] = std::from_chars(begin, word.data() + word.size(), value);
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

std::string FormatReal(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string FormatFraction(double value) {
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  if (ec != std::errc()) return "0";
  std::string text(buffer, end);
  while (text.back() == '0') text.pop_back();
  // The three fixed decimals guarantee a point that stops the zero stripping: 10.0 goes from
  // "10.000" to "10." to "10". A tiny negative value ends as "-0" and is answered as "0".
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string Printf(const char* format, double value) {
  char buffer[512];
  const int length = std::snprintf(buffer, sizeof buffer, format, value);
  if (length < 0) return "0";
  // snprintf returns the length the full text needs, which can exceed the buffer; the cap of 511
  // keeps the copy inside it.
  return std::string(buffer, std::min<size_t>(static_cast<size_t>(length), sizeof buffer - 1));
}

std::string Join(const std::vector<std::string>& parts, char separator) {
  std::string text;
  for (const auto& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

const char* BoardPointArgument(const std::vector<std::string_view>& args, int size, Point& p) {
  if (args.empty()) return kSyntaxError;
  const ParsedVertex v = ParseGtpVertex(args[0], size);
  // p is written only on success; on an error it keeps the caller's value.
  if (v.kind == VertexKind::kMalformed || v.kind == VertexKind::kPass) return kSyntaxError;
  if (v.kind == VertexKind::kOffBoard) return kBadCoordinate;
  p = v.point;
  return nullptr;
}

}  // namespace pebblix::gtp_text
