/*
 * Boils a search result down to a small note and later words that note as one Dutch or English
 * sentence. NoteOf copies plain values, so the note outlives the result and its language is chosen
 * only when SearchLineText runs.
 */
#include "search/search_line.h"

#include <cmath>

#include "search/search.h"

namespace pebblix::search {

namespace {

// Thousands separated as each language writes them: 24,000 / 24.000.
std::string Thousands(uint64_t n, Language lang) {
  const std::string digits = std::to_string(n);
  const char sep = lang == Language::Dutch ? '.' : ',';
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in when the digits still to write are a multiple of three: 24000 gets one
    // at i = 2.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return out;
}

std::string PointText(Point p, int n, PointNaming naming, Language lang) {
  if (p.IsPass()) return PointName(p, n, lang);
  // Rows are stored from the top but named from the bottom: y = 1 on a 19 board reads 19.
  return std::string(1, ColumnLetter(p.x, naming)) + std::to_string(n + 1 - p.y);
}

}  // namespace

SearchNote NoteOf(const SearchResult& r) {
  SearchNote note;
  note.playouts = r.playouts;
  note.winrate = r.winrate;
  // Starts at 1 because pv[0] is the chosen move itself.
  for (size_t i = 1; i < r.pv.size() && note.expected.size() < 3; ++i)
    note.expected.push_back(r.pv[i]);
  return note;
}

std::string SearchLineText(const SearchNote& note, int boardSize, Language lang,
                           PointNaming naming) {
  const bool nl = lang == Language::Dutch;
  std::string line = std::string(nl ? "Zoeken: " : "Search: ") + Thousands(note.playouts, lang) +
                     (nl ? " partijen, winkans " : " playouts, win chance ") +
                     std::to_string(static_cast<int>(std::lround(note.winrate * 100))) + " %";
  if (!note.expected.empty()) {
    line += nl ? ", verwacht" : ", expected";
    for (const Point p : note.expected) {
      line += ' ';
      line += PointText(p, boardSize, naming, lang);
    }
  }
  line += '.';
  return line;
}

}  // namespace pebblix::search
