// What the fuzz targets share: the soundness check of an engine between
// moves and the scratch folder for the files they write.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/board.h"
#include "tests/fuzz/fuzz_entries.h"
#include "tests/support/diagram.h"

namespace pebblix::fuzz {

namespace {

namespace fs = std::filesystem;

// Owns the scratch folder; removes it with everything in it at exit.
class Scratch {
 public:
  // Makes the folder at once, so a constructed Scratch stands for an existing directory. mkdtemp
  // replaces the six X in place and creates the folder; it therefore needs the writable buffer of
  // `pattern`, which afterwards holds the real name. On failure the process aborts, as
  // WriteScratchFile would have nowhere to write.
  Scratch() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "pebblix-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~Scratch() {
    // The error_code form keeps remove_all from throwing out of a destructor, which would end the
    // process.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

Scratch& TheScratch() {
  // Built on the first call and kept until normal exit, so a target that writes no file makes no
  // folder.
  static Scratch scratch;
  return scratch;
}

}  // namespace

std::string EngineFault(const Engine& e) {
  const int n = e.settings.BoardSize;
  // Tested first, because `n` bounds the ko point check below.
  if (n != 9 && n != 13 && n != 19) return "board size " + std::to_string(n);
  std::string chains = testing::CheckConsistency(e);
  if (!chains.empty()) return "chain tables: " + chains;
  if (e.trial.TrialDepth != 0 || e.trial.count != 0) {
    return "trial state left: depth " + std::to_string(e.trial.TrialDepth) + ", stack " +
           std::to_string(e.trial.count);
  }
  const Board& b = e.board;
  // MoveNumber is the number of the next move: 1 on an empty board, kMaxMoves + 1 once the last
  // entry of a record is played.
  if (b.MoveNumber < 1 || b.MoveNumber > kMaxMoves + 1) {
    return "move number " + std::to_string(b.MoveNumber);
  }
  const Point ko = b.KoPoint;
  // The range tests stand before the grid lookup, so that Idx21 gets only coordinates on the
  // board.
  if (ko != kNoPoint &&
      (ko.x < 1 || ko.x > n || ko.y < 1 || ko.y > n || b.BoardGrid[Idx21(ko.x, ko.y)] == Empty)) {
    return "ko point " + std::to_string(ko.x) + "," + std::to_string(ko.y);
  }
  return "";
}

std::string PlayByRules(Engine& e, int size, const std::vector<ColouredMove>& setup,
                        const std::vector<ColouredMove>& moves) {
  testing::SetUpBoard(e, size);
  auto play = [&](const ColouredMove& m, size_t i) -> std::string {
    // Setup stones of one colour follow each other without passes: the turn is switched, no move
    // is played.
    if (SideToMove(e) != m.colour) SwitchTurn(e);
    if (m.point.IsPass()) {
      testing::PlayRulesPass(e);
      return "";
    }
    const Point p = m.point;
    // MoveLegality is asked only about points on the board; the order of these tests ensures it.
    if (p.x < 1 || p.x > size || p.y < 1 || p.y > size || MoveLegality(e, p.x, p.y) != kLegal) {
      return "move " + std::to_string(i + 1) + " at " + std::to_string(p.x) + "," +
             std::to_string(p.y) + " is not legal";
    }
    testing::PlayRulesMove(e, p.x, p.y);
    return "";
  };
  for (size_t i = 0; i < setup.size(); ++i) {
    // Refused here because `play` would accept a pass.
    if (setup[i].point.IsPass()) return "a setup pass";
    std::string fault = play(setup[i], i);
    if (!fault.empty()) return "setup " + fault;
  }
  for (size_t i = 0; i < moves.size(); ++i) {
    std::string fault = play(moves[i], i);
    if (!fault.empty()) return fault;
  }
  return "";
}

void RecordMoves(const GameSettings& record, std::vector<ColouredMove>& setup,
                 std::vector<ColouredMove>& moves) {
  setup.clear();
  moves.clear();
  int first = 1;
  if (record.Handicap >= 2) {
    for (int i = 0; i < record.Handicap; ++i) {
      // Stone i stands in entry 2 * i + 1; the even entries between are white's empty turns. A
      // handicap of 3 fills entries 1, 3 and 5, so play goes on at entry 6 with white.
      setup.push_back({Black, Point{record.MoveX[2 * i + 1], record.MoveY[2 * i + 1]}});
    }
    first = 2 * record.Handicap;
  }
  // An x of 0 marks the first empty entry and 255 a pass. Starting behind the handicap stones
  // matters: the empty turn in entry 2 would end the loop at once.
  for (int n = first; n <= kMaxMoves && record.MoveX[n] != 0; ++n) {
    const Point p = record.MoveX[n] == 255 ? kPass : Point{record.MoveX[n], record.MoveY[n]};
    moves.push_back({n % 2 == 1 ? Black : White, p});
  }
}

const std::string& ScratchDirectory() {
  return TheScratch().Path();
}

void ClearScratch() {
  std::error_code ec;
  // Empties the folder but keeps it, so the path from ScratchDirectory stays valid.
  for (const auto& entry : fs::directory_iterator(ScratchDirectory(), ec)) {
    fs::remove_all(entry.path(), ec);
  }
}

std::string WriteScratchFile(const std::string& name, std::string_view data) {
  const std::string path = ScratchDirectory() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  // Closing flushes the buffer, so a write that fails only then still shows in the test below.
  out.close();
  if (!out) std::abort();
  return path;
}

}  // namespace pebblix::fuzz
