// The ".GAM" fuzz target: the reader on its own, then the load of a game
// file as the Load command does it (SGF detection included) followed by the
// replay the desktop program starts after a load.
#include <QByteArray>
#include <memory>
#include <string>
#include <vector>

#include "engine/entry_points.h"
#include "game/game_files.h"
#include "game/game_flow.h"
#include "game/replay.h"
#include "records/game_record.h"
#include "tests/fuzz/fuzz_entries.h"
#include "tests/support/diagram.h"

namespace pebblix::fuzz {

namespace {

bool SameRecord(const GameSettings& a, const GameSettings& b) {
  return a.BlackPlayer == b.BlackPlayer && a.WhitePlayer == b.WhitePlayer &&
         a.BoardSize == b.BoardSize && a.Handicap == b.Handicap && a.MoveX == b.MoveX &&
         a.MoveY == b.MoveY && a.ReservedLines == b.ReservedLines;
}

// The record a game file is read into, as the Load command starts it.
GameSettings BlankRecord() {
  GameSettings blank;
  blank.BlackPlayer.clear();
  blank.WhitePlayer.clear();
  blank.Handicap = 1;
  return blank;
}

std::string CheckReader(const QByteArray& text) {
  const GameSettings blank = BlankRecord();
  GameSettings record = blank;
  if (!ReadGameFileText(text, record)) {
    return SameRecord(record, blank) ? "" : "a refused file changed the record";
  }
  if (!RecordPlayable(record)) return "a record was read that cannot be replayed";
  GameSettings again = blank;
  if (!ReadGameFileText(GameFileText(record), again)) return "a written record is not read back";
  if (!SameRecord(again, record)) return "a written record reads back different";
  return "";
}

// Loads the file into a game in progress and replays it: to the end, back to
// a move the input picks, then leaves the replay there.
std::string CheckLoadAndReplay(std::string_view data) {
  auto engine = std::make_unique<Engine>();
  Engine& e = *engine;
  InitEngine(e);
  e.settings.BoardSize = 9;
  NewGame(e);
  GameFlow flow(e, Language::English);
  GameFiles files(flow);
  Replay replay(flow);
  std::string fault;
  bool replayed = false;
  files.startReplay = [&] {
    replayed = true;
    std::vector<ColouredMove> setup, moves;
    RecordMoves(e.settings, setup, moves);
    auto rules = std::make_unique<Engine>();
    fault = PlayByRules(*rules, e.settings.BoardSize, setup, moves);
    if (!fault.empty()) {
      fault = "a loaded record is not legal: " + fault;
      return;
    }
    replay.StartReplay();
    replay.GoToMove(kLastMoveTarget);
    if (testing::BoardText(e) != testing::BoardText(*rules)) {
      fault = "the replay ends on another position than the moves give";
      return;
    }
    fault = EngineFault(e);
    if (!fault.empty()) return;
    const int back = data.empty() ? 1 : static_cast<unsigned char>(data.back()) * 4 % 801;
    replay.GoToMove(back);
    fault = EngineFault(e);
    if (!fault.empty()) return;
    replay.EndReplay(false);
  };
  const GameSettings before = e.settings;
  const bool loaded =
      files.LoadGameFile(QString::fromStdString(WriteScratchFile("game.gam", data)));
  if (loaded != replayed) return "a load and its replay disagree";
  if (!loaded && !SameRecord(before, e.settings)) return "a refused file changed the game";
  if (!fault.empty()) return fault;
  return EngineFault(e);
}

}  // namespace

std::string GameFileInput(std::string_view data) {
  const QByteArray text(data.data(), static_cast<qsizetype>(data.size()));
  std::string fault = CheckReader(text);
  if (fault.empty()) fault = CheckLoadAndReplay(data);
  return fault;
}

}  // namespace pebblix::fuzz
