// The one line that explains a searched move, in either language: "Search:
// 24,000 playouts, win chance 63 %, expected D5 E4 F5." (Dutch: "Zoeken: …").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/types.h"

namespace pebblix::search {

struct SearchResult;

// What the search said about a move it chose.
struct SearchNote {
  uint64_t playouts = 0;
  float winrate = 0;            // of the side that moved, 0 ... 1
  std::vector<Point> expected;  // the moves expected next (up to three)
};

// The note of a search's result: its playouts, the best move's win chance
// and up to three moves of the line after it.
SearchNote NoteOf(const SearchResult& r);

// The search line in the language, with the points named as `naming` does.
std::string SearchLineText(const SearchNote& note, int boardSize, Language lang,
                           PointNaming naming);

}  // namespace pebblix::search
