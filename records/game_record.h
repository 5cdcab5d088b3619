// Checks that a game record, or a list of moves read from a file, can be
// played on the board as it stands: the loaders use them so that a replay
// never meets an occupied point, a suicide or a ko retake. Standard library
// only, so that pebblix-gtp can use them too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace pebblix {

// A stone or a pass (kPass) of the given colour.
struct ColouredMove {
  uint8_t colour = Black;
  Point point{};
};

// Whether the board size is one the program plays: 9, 13 or 19.
bool SupportedBoardSize(int size);

// Whether, on an empty board of `size`, the setup stones (distinct points,
// placed first in order) and then the moves can be played one after another:
// every stone on an empty point of the board, no suicide, no ko retake. A
// move whose colour is not the side to move is played after a turn switch.
bool MovesPlayable(int size, const std::vector<ColouredMove>& setup,
                   const std::vector<ColouredMove>& moves);

// Whether the record can be replayed from move 1 as the program replays it:
// board size 9, 13 or 19; handicap 0 to 9 with, for 2 or more, the handicap
// stones on their points as moves 1, 3, ... and empty turns between; after
// them stones and passes without gaps (nothing after the first empty entry),
// black on odd and white on even numbers, each move legal in turn.
bool RecordPlayable(const GameSettings& record);

// The number of the first record entry that RecordPlayable stumbles on (a
// handicap stone off its point, an entry after the end, a point off the
// board, an illegal move); 0 when the record is playable, -1 for a board
// size or handicap it does not take.
int FirstUnplayableMove(const GameSettings& record);

// The first `count` characters of a UTF-8 text (all of it when shorter).
std::string FirstCharacters(std::string_view text, int count);

}  // namespace pebblix
