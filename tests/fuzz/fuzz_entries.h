// The entry points of the fuzz targets: each takes one input as bytes, feeds
// it to a reader or to the GTP command loop, and checks what must hold
// afterwards. libFuzzer calls them through fuzz_main.cpp; the normal test
// suite feeds them the saved inputs of tests/fuzz/regressions and corpus.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "records/game_record.h"

namespace pebblix::fuzz {

// A ".GAM" text: ReadGameFileText (unchanged record on failure, a read record
// playable and written back identically), then the whole load of a game file
// with SGF detection and the replay to the end and back. "" when all held,
// otherwise what went wrong.
std::string GameFileInput(std::string_view data);

// An SGF text: ParseSgf, the conversion to a game record the desktop loader
// uses and the check the GTP loader uses, with a record that converts written
// back and read again unchanged, and every accepted move legal in turn.
std::string SgfInput(std::string_view data);

// A pattern data file: loaded as the start-up loads it, then the joseki and
// shape stages run with whatever was read on three prepared positions.
std::string PatternFileInput(std::string_view data);

// A GTP session: the input split into lines (at most kMaxGtpLines, at most
// kMaxGtpThinking thinking commands), each answered by one GtpEngine, whose
// position must stay consistent with an empty trial state after every line.
// The file arguments of loadsgf and printsgf are turned into plain names in
// a private scratch folder; the lines between "%file NAME" and "%end" are
// not commands but the text of file NAME there, for loadsgf to read.
std::string GtpInput(std::string_view data);
inline constexpr int kMaxGtpLines = 400;
inline constexpr int kMaxGtpThinking = 4;

// What is wrong with the engine between two moves: the chain tables against
// the board (CheckConsistency), a trial move left on the board or on the
// stack, a board size or move number out of range, a ko point (the stone
// that captured one stone) that is no stone on the board. "" when sound.
std::string EngineFault(const Engine& e);

// Plays the black setup stones in order, then the moves by their colours
// (switching the turn where a colour moves twice), on an empty board of
// `size` with the bare rules, each stone tested with MoveLegality first.
// "" when every move was legal; `e` then holds the position.
std::string PlayByRules(Engine& e, int size, const std::vector<ColouredMove>& setup,
                        const std::vector<ColouredMove>& moves);

// The handicap stones (moves 1, 3, ... of a handicap of 2 or more) and the
// moves after them up to the first empty entry, as a record is replayed.
void RecordMoves(const GameSettings& record, std::vector<ColouredMove>& setup,
                 std::vector<ColouredMove>& moves);

// A private folder for the files the targets write, made on first use and
// removed when the process ends, emptied by ClearScratch.
const std::string& ScratchDirectory();
void ClearScratch();
// Writes `data` to `name` in the scratch folder and returns its path.
std::string WriteScratchFile(const std::string& name, std::string_view data);

}  // namespace pebblix::fuzz
