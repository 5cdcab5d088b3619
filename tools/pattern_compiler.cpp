// pebblix-patterns: compiles the readable pattern sources (joseki, corner,
// edge and middle shapes; their syntax is documented at the top of each file
// in data/patterns/) into the pattern data file pebblix.dat.
//
// usage: pebblix-patterns JOSEKI CORNER EDGE MIDDLE OUTPUT
//
// Every error is reported as "file:line: message" on standard error and the
// program then exits with 1 without writing the output.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"
#include "engine/engine.h"
#include "engine/pattern_file.h"

namespace pebblix {
namespace {

// The limit counts moves elsewhere ("--") as well as stones. The error text in CompileJoseki
// spells out 30 on its own, so a new value has to be put there too.
constexpr int kMaxJosekiMoves = 30;
// Indexed by the width and height digits of a joseki line. CompileJoseki accepts only the digits 1
// ... 4, so slot 0 is never read.
constexpr int kAreaSizes[5] = {0, 6, 9, 12, 15};

// One line of the data file, with the source line it came from.
struct DataLine {
  // Plain text: Write scrambles a copy, so this stays readable.
  std::string text;
  // Markers are stored as they stand, while all other lines are scrambled first.
  bool marker = false;
  std::string file;
  int line = 0;
};

struct SourceLine {
  int number = 0;
  std::string text;
};

// Collects the data lines of all sources in lines_, in the order of the calls, and writes them in
// one go. The joseki have no marker of their own, so CompileJoseki has to run before the
// CompileShapes calls, each of which opens its section with a marker. Errors only raise a counter,
// so one run reports as many as it can; Write then refuses to produce a file. The counters
// gathered on the way are what ReadsBack holds the finished file against.
class Compiler {
 public:
  Compiler() : board_(std::make_unique<Engine>()) {}

  void CompileJoseki(const std::string& file);
  void CompileShapes(const std::string& file, int section);
  bool Write(const std::string& output);
  void Summary(const std::string& output) const;
  // The count is never reset, so a single error in any source blocks the output for good.
  bool Failed() const { return errors_ > 0; }

 private:
  void Error(const std::string& file, int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, message.c_str());
    ++errors_;
  }
  bool ReadSource(const std::string& file, std::vector<SourceLine>& lines);
  void CheckJosekiPlay(const std::string& file, int line, const std::vector<std::string>& moves);
  bool ReadsBack(const std::string& output);

  // ReadsBack also loads the finished file into this engine.
  std::unique_ptr<Engine> board_;  // the empty board the joseki are played out on
  std::vector<DataLine> lines_;    // the data lines after the two leading records
  int errors_ = 0;
  int josekiCount_ = 0;
  // Shapes as written in the sources, by section number; slot 0 stays unused, as in kMarkers.
  int shapeCounts_[4] = {0, 0, 0, 0};
  size_t recordCounts_[4] = {0, 0, 0, 0};  // the records the reader builds, per section
};

// Dropping '\r' lets sources with Windows line ends read like the others. The result is a view
// into the caller's text and must not outlive it.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

std::string_view Trim(std::string_view s) {
  s = TrimRight(s);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  std::istringstream in{std::string(s)};
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// A whole word of decimal digits within low ... high.
bool ReadInt(const std::string& word, int low, int high, int& value) {
  // Five digits give at most 99999, so v cannot overflow. A sign is no digit, so "-1" and "+1"
  // fail in the loop.
  if (word.empty() || word.size() > 5) return false;
  int v = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return false;
  // Written only on success; after a failure the caller's variable keeps its old value.
  value = v;
  return true;
}

// Splits "<head> | <name>" and reports a missing name.
bool SplitName(std::string_view text, std::string_view& head, std::string_view& name) {
  // The first bar splits the line, so the name itself may contain further bars.
  const size_t bar = text.find('|');
  if (bar == std::string_view::npos) return false;
  head = Trim(text.substr(0, bar));
  name = Trim(text.substr(bar + 1));
  // With a bar but nothing after it the result is false although head is already set. Callers must
  // go by the result, not by head.
  return !name.empty();
}

// Blank lines and comment lines are kept, since CompileShapes needs to see which lines follow each
// other directly. Skipping them is left to the callers.
bool Compiler::ReadSource(const std::string& file, std::vector<SourceLine>& lines) {
  std::ifstream in(file);
  if (!in) {
    Error(file, 0, "cannot open the file");
    return false;
  }
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    lines.push_back({number, std::string(TrimRight(text))});
  }
  return true;
}

// Each line stands alone: after an error the loop moves on to the next line. A line is stored as
// its three digits, a space and the moves without gaps, so "123 CD DC | name" becomes "123 CDDC".
void Compiler::CompileJoseki(const std::string& file) {
  std::vector<SourceLine> source;
  if (!ReadSource(file, source)) return;
  for (const SourceLine& s : source) {
    if (s.text.empty() || s.text[0] == '#') continue;
    const int at = s.number;
    std::string_view head;
    std::string_view name;
    if (!SplitName(s.text, head, name)) {
      Error(file, at, "a joseki line ends in \"| <name>\"");
      continue;
    }
    const std::vector<std::string> words = Words(head);
    // A line such as "| name" has no words at all; the empty string then fails the length test
    // below before any character is looked at.
    const std::string swe = words.empty() ? std::string() : words[0];
    if (swe.size() != 3 || swe[0] < '1' || swe[0] > '3' || swe[1] < '1' || swe[1] > '4' ||
        swe[2] < '1' || swe[2] > '4') {
      Error(file, at, "the line starts with SWE: side 1 ... 3, width and height 1 ... 4");
      continue;
    }
    // For "123" the side is 1, the width kAreaSizes[2] = 9 and the height kAreaSizes[3] = 12.
    const int width = kAreaSizes[swe[1] - '0'];
    const int height = kAreaSizes[swe[2] - '0'];
    std::vector<std::string> moves;
    bool sound = true;
    for (size_t w = 1; w < words.size() && sound; ++w) {
      // Spaces between moves are optional: "CDDC" and "CD DC" give the same two moves. Each word
      // must have an even length, so a pair cannot straddle a space.
      if (words[w].size() % 2 != 0) {
        Error(file, at, "\"" + words[w] + "\" is not a sequence of letter pairs");
        sound = false;
      }
      for (size_t i = 0; sound && i < words[w].size(); i += 2)
        moves.push_back(words[w].substr(i, 2));
    }
    if (!sound) continue;
    if (moves.empty()) {
      Error(file, at, "the joseki has no moves");
      continue;
    }
    if (moves.size() > kMaxJosekiMoves) {
      Error(file, at, "the joseki has " + std::to_string(moves.size()) + " moves, at most 30");
      continue;
    }
    std::string pairs;
    // Stops at the first bad move, so a line reports one such error at most.
    for (size_t m = 0; m < moves.size() && sound; ++m) {
      const std::string& mv = moves[m];
      const std::string which = "move " + std::to_string(m + 1) + " (" + mv + ")";
      if (mv == "--") {
        if (m == 0) {
          Error(file, at, "the joseki starts with a move elsewhere; it could never be followed");
          sound = false;
        } else if (moves[m - 1] == "--") {
          Error(file, at, which + ": two moves elsewhere in a row can never be followed");
          sound = false;
        }
        pairs += mv;
        continue;
      }
      if (mv[0] < 'A' || mv[0] > 'O' || mv[1] < 'A' || mv[1] > 'O') {
        Error(file, at, which + ": a move is two letters A ... O (column, row) or \"--\"");
        sound = false;
        continue;
      }
      const int c = mv[0] - 'A' + 1;
      const int r = mv[1] - 'A' + 1;
      if (c > width || r > height) {
        Error(file, at,
              which + " lies outside the " + std::to_string(width) + " x " +
                  std::to_string(height) + " area");
        sound = false;
      } else if (15 * (r - 1) + c + 32 > 255) {
        // The sum must fit in one byte. In row 15 it is 15 * 14 + c + 32 = 242 + c: column 13 (M)
        // gives 255, column 14 would give 256. Row 14 ends at 242, so no other row is affected.
        Error(file, at, which + ": row 15 holds columns A ... M only");
        sound = false;
      }
      pairs += mv;
    }
    if (!sound) continue;
    // An illegal sequence is reported there but still counted and stored here; the raised error
    // count keeps it from being written.
    CheckJosekiPlay(file, at, moves);
    ++josekiCount_;
    lines_.push_back({swe + " " + pairs, false, file, at});
  }
}

// Plays the sequence in the top-left corner of an empty 19 x 19 board, black
// first, a move elsewhere passing the turn.
void Compiler::CheckJosekiPlay(const std::string& file, int line,
                               const std::vector<std::string>& moves) {
  Engine& e = *board_;
  // The size is set before the position is cleared. Clearing on every call removes the stones of
  // the joseki checked before.
  e.settings.BoardSize = 19;
  ClearPosition(e);
  for (size_t m = 0; m < moves.size(); ++m) {
    if (moves[m] == "--") {
      SwitchTurn(e);
      // A move elsewhere lifts the ko ban, so the retake that follows it is accepted.
      e.board.KoPoint = kNoPoint;
      continue;
    }
    const auto x = static_cast<uint8_t>(moves[m][0] - 'A' + 1);
    const auto y = static_cast<uint8_t>(moves[m][1] - 'A' + 1);
    const std::string which = "move " + std::to_string(m + 1) + " (" + moves[m] + ")";
    // Only the first illegal move is reported, since the board after it would mean nothing.
    // CompileJoseki has already kept the coordinates within 1 ... 15.
    switch (MoveLegality(e, x, y)) {
      case kOccupied:
        Error(file, line, which + " is on an occupied point");
        return;
      case kSuicide:
        Error(file, line, which + " is suicide");
        return;
      case kKoRetake:
        Error(file, line, which + " retakes a ko at once");
        return;
      default:
        break;
    }
    // The turn changes last, so the placing, chain and capture steps all run with the mover's
    // colour still to play.
    e.board.ChosenMove = Point{x, y};
    PlaceStone(e, x, y);
    AddStoneToChains(e, x, y);
    RemoveCapturedChains(e);
    SwitchTurn(e);
  }
}

// Reads blocks of one header and five rows. The rows are taken before the header's numbers are
// checked, so a wrong number costs one message and the scan goes on behind the block.
void Compiler::CompileShapes(const std::string& file, int section) {
  std::vector<SourceLine> source;
  if (!ReadSource(file, source)) return;
  static const char* kMarkers[4] = {"", kCornerMarker, "-- SHAPES EDGE", "-- SHAPES MIDDLE"};
  // The marker goes in even if the source holds no shape, so every section is present in the file.
  lines_.push_back({kMarkers[section], true, file, 0});
  bool skipping = false;  // after a broken block, up to the next header
  for (size_t s = 0; s < source.size(); ++s) {
    const std::string& text = source[s].text;
    const int at = source[s].number;
    if (text.empty() || text[0] == '#') continue;
    std::string_view head;
    std::string_view comment;
    const bool named = SplitName(text, head, comment);
    // Without a usable name the whole line is split. A header that lacks its comment is thus still
    // known as a header, its rows are consumed, and the missing comment is reported further down.
    const std::vector<std::string> words = Words(named ? head : std::string_view(text));
    if (words.empty() || words[0] != "shape") {
      // A run of stray lines gives one message, not one per line.
      if (!skipping) {
        Error(file, at,
              "expected a header line \"shape <value> <variants> <minlib> <limit> | "
              "<comment>\"");
      }
      skipping = true;
      continue;
    }
    skipping = false;
    // The five rows follow the header directly.
    std::string drawing;
    int row = 0;
    // Looks one line ahead and moves s only past rows that fit. The line that breaks the block is
    // left for the outer loop, so a header that comes too early still starts its own shape.
    for (; row < 5 && s + 1 < source.size(); ++row) {
      const std::string_view cells = Trim(source[s + 1].text);
      if (cells.size() != 5 || cells.find_first_not_of("H-.XOxoWYNP") != std::string_view::npos) {
        break;
      }
      drawing += cells;
      ++s;
    }
    if (row < 5) {
      // Points at the line that should have been a row, or at the header if the source ends there.
      const int where = s + 1 < source.size() ? source[s + 1].number : at;
      Error(file, where,
            "expected row " + std::to_string(row + 1) +
                " of the shape: five of the characters H - . X O x o W Y N P");
      skipping = true;
      continue;
    }
    int value = 0, variants = 0, minLib = 0, limit = 0;
    if (!named) {
      Error(file, at, "the shape needs a comment: \"| <what it is>\"");
      continue;
    }
    // ReadInt lets a value of 0 through, so that it gets its own, clearer message below. For
    // variants the range 4 ... 8 is narrowed to the two ends.
    if (words.size() != 5 || !ReadInt(words[1], 0, 65, value) ||
        !ReadInt(words[2], 4, 8, variants) || (variants != 4 && variants != 8) ||
        !ReadInt(words[3], 0, 9, minLib) || !ReadInt(words[4], 0, 9, limit)) {
      Error(file, at,
            "expected \"shape <value 1 ... 65> <variants 4 or 8> <minlib 0 ... 9> "
            "<limit 0 ... 9>\"");
      continue;
    }
    // Every match records the shape as a reason for its move, so a shape
    // that adds nothing would explain moves it did not bring about.
    if (value == 0) {
      Error(file, at,
            "the shape's value is 0: its matches would name it as a reason without adding to "
            "the move; give it a value or take it out");
      continue;
    }
    // Packs the four numbers into decimal places: value 12, 8 variants, minlib 2 and limit 3 give
    // 12823. Only value 65 can pass the limit of 65535: with 4 variants it reaches 65499 at most,
    // with 8 it starts at 65800.
    const int number = value * 1000 + variants * 100 + minLib * 10 + limit;
    bool sound = true;
    if (number > 65535) {
      Error(file, at, "the shape number " + std::to_string(number) + " exceeds 65535");
      sound = false;
    }
    // Counts the cells of the drawing that are any one of the given characters. The checks below
    // all run, so one shape can report several faults.
    const auto count = [&](std::string_view chars) {
      int n = 0;
      for (char c : drawing) n += chars.find(c) != std::string_view::npos ? 1 : 0;
      return n;
    };
    const int hCount = count("H");
    if (hCount != 1) {
      Error(file, at, "the shape has " + std::to_string(hCount) + " \"H\" cells; it needs one");
      sound = false;
    }
    const bool libertyCells = count("WYNP") > 0;
    if (libertyCells && limit == 0) {
      Error(file, at, "a W, Y, N or P cell needs a liberty limit above 0");
      sound = false;
    } else if (!libertyCells && limit > 0) {
      Error(file, at, "a liberty limit above 0 needs a W, Y, N or P cell");
      sound = false;
    }
    // The lower-case x and o do not count as stones here. Corner shapes are exempt.
    if (section != kCornerSection && count("XOWYNP") == 0) {
      Error(file, at, "the shape has no stone cell (X O W Y N P), so it never matches");
      sound = false;
    }
    if (!sound) continue;
    char digits[8];
    // The number is padded to five digits (1400 becomes "01400"), so the 25 cells always begin at
    // the same place.
    std::snprintf(digits, sizeof digits, "%05d", number);
    ++shapeCounts_[section];
    // A middle shape yields one record per variant, a corner or edge shape a quarter of that: 8
    // variants give 2 records, 4 give 1.
    recordCounts_[section] += section == kMiddleSection ? variants : variants / 4;
    lines_.push_back({std::string(digits) + drawing, false, file, at});
  }
}

bool Compiler::Write(const std::string& output) {
  std::vector<std::string> records = {"PEBBLIX PATTERN DATA", "VERSION 1"};
  for (const DataLine& d : lines_) {
    // The length goes into a single byte and the text behind it into a record of fixed size, so
    // the limit has to hold before anything is copied.
    if (d.text.size() > kPatternLineCapacity) {
      Error(d.file, d.line, "the data line is longer than 100 characters");
      continue;
    }
    std::string stored = d.text;
    if (!d.marker) {
      DescrambleLine(stored);
      // Tested after scrambling, because these are the characters that end up in the file. Markers
      // skip the test, as they begin with "--" on purpose.
      if (stored.compare(0, 2, "--") == 0) {
        Error(d.file, d.line, "the scrambled line would begin with \"--\" and read as a marker");
        continue;
      }
    }
    records.push_back(stored);
  }
  // Catches errors from the loop above as well, before any file is touched.
  if (Failed()) return false;

  const std::string temporary = output + ".tmp";
  {
    // Written beside the output and renamed afterwards, so a failed write leaves an existing
    // output as it was. The enclosing block closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& r : records) {
      // Zero-filled, so the unused tail of a short record is written as zero bytes. Every record
      // has the same size: a length byte, then the text without a terminator.
      char record[kPatternRecordBytes] = {};
      record[0] = static_cast<char>(r.size());
      r.copy(record + 1, r.size());
      out.write(record, kPatternRecordBytes);
    }
    if (!out) {
      Error(output, 0, "cannot write the file");
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, output, ec);
  if (ec) {
    Error(output, 0, "cannot write the file: " + ec.message());
    return false;
  }
  return ReadsBack(output);
}

// The written file, read as the program reads it, gives every record.
bool Compiler::ReadsBack(const std::string& output) {
  Engine& e = *board_;
  // Cleared first, so that a code seen below comes from this load.
  e.PatternErrorCode = 0;
  LoadJoseki(e, output);
  if (e.PatternErrorCode == 0) LoadShapes(e, output);
  const PatternLists& p = e.patterns;
  // Compares error code and list sizes, not contents. Each joseki line gives one record; the
  // shapes are held against recordCounts_, since their variants multiply them.
  if (e.PatternErrorCode != 0 || p.JosekiList.size() != static_cast<size_t>(josekiCount_) ||
      p.CornerShapeList.size() != recordCounts_[kCornerSection] ||
      p.EdgeShapeList.size() != recordCounts_[kEdgeSection] ||
      p.MiddleShapeList.size() != recordCounts_[kMiddleSection]) {
    Error(output, 0,
          "the written file does not read back (error code " + std::to_string(e.PatternErrorCode) +
              ")");
    std::error_code ec;
    // The rename has already happened, so the file that failed the check is taken away from its
    // final place.
    std::filesystem::remove(output, ec);
    return false;
  }
  return true;
}

// Gives the shapes as written in the sources: a middle shape with 8 variants counts once here.
void Compiler::Summary(const std::string& output) const {
  std::printf("pebblix-patterns: %s: %d joseki, %d corner, %d edge and %d middle shapes\n",
              output.c_str(), josekiCount_, shapeCounts_[kCornerSection],
              shapeCounts_[kEdgeSection], shapeCounts_[kMiddleSection]);
}

}  // namespace
}  // namespace pebblix

int main(int argc, char** argv) {
  // Five paths plus the program name. Wrong usage exits with 2, errors in the sources or the
  // output with 1.
  if (argc != 6) {
    std::fprintf(stderr, "usage: pebblix-patterns JOSEKI CORNER EDGE MIDDLE OUTPUT\n");
    return 2;
  }
  pebblix::Compiler compiler;
  compiler.CompileJoseki(argv[1]);
  compiler.CompileShapes(argv[2], pebblix::kCornerSection);
  compiler.CompileShapes(argv[3], pebblix::kEdgeSection);
  compiler.CompileShapes(argv[4], pebblix::kMiddleSection);
  // Tested only after all four sources, so one run shows the errors of each.
  if (compiler.Failed() || !compiler.Write(argv[5])) return 1;
  compiler.Summary(argv[5]);
  return 0;
}
