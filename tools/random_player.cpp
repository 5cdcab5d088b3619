// A GTP player that picks uniformly among the legal moves that do not fill
// one of its own eyes (an empty point whose neighbours are all its own
// stones or the edge), and passes when none is left. A yardstick for the
// match driver: any sound player must beat it.
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "gtp/vertex.h"

namespace {

using namespace pebblix;

// Looks at the four direct neighbours only, not the diagonals. A corner point with two border
// cells and two own stones counts as an eye. It does not test that the point itself is empty;
// genmove asks MoveLegality first.
bool FillsOwnEye(const Engine& e, int x, int y, uint8_t own) {
  for (int d = 1; d <= 4; ++d) {
    const uint8_t v = e.board.BoardGrid[Idx21(x + DirX[d], y + DirY[d])];
    if (v != own && v != Border) return false;
  }
  return true;
}

// Carries out a move for the side to play without testing it, so the caller must have checked it.
// A pass also lifts the ko ban.
void Play(Engine& e, Point p) {
  if (p.IsPass()) {
    SwitchTurn(e);
    e.board.KoPoint = kNoPoint;
    return;
  }
  e.board.ChosenMove = p;
  PlaceStone(e, p.x, p.y);
  AddStoneToChains(e, p.x, p.y);
  RemoveCapturedChains(e);
  SwitchTurn(e);
}

}  // namespace

int main(int argc, char** argv) {
  Engine e;
  e.settings.BoardSize = 19;
  ClearPosition(e);
  // The seed is read only if "--seed" is the first argument. With the same seed and the same
  // commands the player repeats its moves.
  std::mt19937 rng(argc > 2 && std::string(argv[1]) == "--seed" ? std::stoul(argv[2])
                                                                : std::random_device{}());
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    if (command.empty()) continue;
    std::string answer;
    bool ok = true;
    if (command == "protocol_version") {
      answer = "2";
    } else if (command == "name") {
      answer = "Random";
    } else if (command == "version") {
      answer = "1";
    } else if (command == "boardsize") {
      int size = 0;
      in >> size;
      // A refused size leaves the board and the position as they were.
      ok = size == 9 || size == 13 || size == 19;
      if (ok) {
        e.settings.BoardSize = static_cast<uint8_t>(size);
        ClearPosition(e);
      } else {
        answer = "unacceptable size";
      }
    } else if (command == "clear_board") {
      ClearPosition(e);
    } else if (command == "komi" || command == "quit") {
    } else if (command == "play" || command == "genmove") {
      std::string colourText, vertexText;
      in >> colourText >> vertexText;
      const uint8_t colour = ParseGtpColour(colourText);
      if (colour == Empty) {
        ok = false;
        answer = "syntax error";
      } else {
        // The command's colour decides who plays, not the turn left by the last move, so one
        // colour may play twice running. It must be set before MoveLegality is asked.
        e.board.BlackToMove = colour == Black;
        Point p = kPass;
        if (command == "play") {
          const ParsedVertex v = ParseGtpVertex(vertexText, e.settings.BoardSize);
          ok = v.kind == VertexKind::kPass ||
               (v.kind == VertexKind::kPoint && MoveLegality(e, v.point.x, v.point.y) == kLegal);
          if (!ok) answer = "illegal move";
          // May hold an illegal point; Play is then held back by ok.
          p = v.point;
        } else {
          std::vector<Point> moves;
          for (int x = 1; x <= e.settings.BoardSize; ++x) {
            for (int y = 1; y <= e.settings.BoardSize; ++y) {
              const auto px = static_cast<uint8_t>(x), py = static_cast<uint8_t>(y);
              if (MoveLegality(e, px, py) == kLegal && !FillsOwnEye(e, x, y, colour)) {
                moves.push_back({px, py});
              }
            }
          }
          // With no candidate p is still kPass, which is how the player comes to pass.
          if (!moves.empty()) p = moves[rng() % moves.size()];
          answer = GtpVertex(p, e.settings.BoardSize);
        }
        if (ok) Play(e, p);
      }
    } else {
      ok = false;
      answer = "unknown command";
    }
    // The empty line ends a GTP answer, and the flush matters because the other side waits for it.
    // "quit" is answered before the loop ends.
    std::cout << (ok ? "= " : "? ") << answer << "\n\n" << std::flush;
    if (command == "quit") break;
  }
  return 0;
}
