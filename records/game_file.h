// The program's own ".GAM" game files: 33 text lines (the two players, the
// board size, the handicap, moves 1 ... 400 in 20 lines of 40 characters,
// nine reserved lines). Standard library only, so that pebblix-review reads
// them without Qt; the desktop program's load and save use the same code.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"

namespace pebblix {

// The ".GAM" text of a record: players, size, handicap, moves 1 ... 400 in 20
// lines of 40 characters (two blanks for no move, "--" for a pass, "A" for 1
// ... "S" for 19), the nine reserved lines; every line ends in CR LF. The
// names and reserved lines are written as they are.
std::string WriteGameFile(const GameSettings& record);

// Reads a ".GAM" text into `record`: lines end in LF or CR LF, the players
// (up to 30 characters) and reserved lines (up to 25) are decoded as UTF-8,
// or as Latin-1 where a line is not UTF-8, and kept in UTF-8; lines after
// the 33rd are ignored, as are blanks after the 40 characters of a move
// line. False, with `record` unchanged and the reason in English in `why`
// when given, when a line is missing, the size is not 9, 13 or 19, the
// handicap not 0 ... 9, a move pair is not two blanks, "--" or two letters
// of the board, or the record cannot be replayed ("move 12 is illegal").
bool ParseGameFile(std::string_view text, GameSettings& record, std::string* why = nullptr);

}  // namespace pebblix
