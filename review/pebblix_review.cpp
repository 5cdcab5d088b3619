// pebblix-review: reviews a game from the command line, as the desktop
// program's review does: every position of the main line judged by the
// search and the knowledge engine, the flagged moves explained one block
// each, and a summary per player on standard output; with -o the reviewed
// game as SGF. Standard library and POSIX only, so that it builds without Qt.
//
// Exit status: 0 when the review was printed (and written), 2 for a bad
// option or a game that cannot be read or reviewed, 1 when the pattern
// data file is missing or the output cannot be written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entry_points.h"
#include "engine/pattern_file.h"
#include "records/file_writing.h"
#include "records/game_file.h"
#include "records/sgf.h"
#include "review/review.h"
#include "review/review_sgf.h"
#include "review/review_text.h"

namespace pebblix {
namespace {

constexpr const char* kUsage =
    "usage: pebblix-review [options] GAME\n"
    "Reviews GAME (an SGF file, or a .GAM game file of Pebblix): every move judged,\n"
    "each mistake explained, and a summary per player on standard output.\n"
    "  -o FILE         also write the reviewed game as SGF to FILE\n"
    "  --playouts N    playouts per position in the first pass (default 3000);\n"
    "                  flagged moves are judged again with ten times as many\n"
    "  --quick         the first pass only\n"
    "  --threads N     positions judged side by side (default: the machine's cores)\n"
    "  --seed N        the review's seed (default 1): the same seed, the same review\n"
    "  --komi K        komi (default: the SGF file's KM, else 0; a .GAM file has none)\n"
    "  --language L    en or nl: the language of the review (default en)\n"
    "  --player P      black, white or both: whose mistakes and summary are printed\n"
    "                  (default both; the SGF file always holds both)\n"
    "  --datadir DIR   directory of the pattern data file pebblix.dat\n"
    "  --help          this text\n";

constexpr const char* kProgram = "pebblix-review";

// No game file comes near this; anything larger is not read at all.
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

struct Options {
  std::string game;
  std::string output;  // -o; empty for none
  std::string dataDir;
  review::ReviewOptions review;
  Language lang = Language::English;
  bool black = true;  // whose blocks and summary are printed
  bool white = true;
  bool hasKomi = false;
  double komi = 0;
};

bool ReadNumber(std::string_view s, unsigned long long low, unsigned long long high,
                unsigned long long& value) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size() && value >= low &&
         value <= high;
}

bool ReadKomi(const char* text, double& komi) {
  char* end = nullptr;
  errno = 0;
  komi = std::strtod(text, &end);
  return *text != '\0' && *end == '\0' && errno == 0 && std::isfinite(komi) &&
         std::fabs(komi) <= 1000;
}

// Reads the command line into `o`. False, with the reason in `why`, for an
// unknown option, a bad or missing value, or not exactly one game; `help`
// is set by --help, which stops the reading.
bool ParseOptions(int argc, char** argv, Options& o, bool& help, std::string& why) {
  bool gameGiven = false;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
      if (gameGiven) {
        why = "more than one game given: " + std::string(arg);
        return false;
      }
      o.game = arg;
      gameGiven = true;
      continue;
    }
    if (arg == "--") {
      optionsEnd = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      help = true;
      return true;
    }
    if (arg == "--quick") {
      o.review.deep = false;
      continue;
    }
    const bool known = arg == "-o" || arg == "--playouts" || arg == "--threads" ||
                       arg == "--language" || arg == "--player" || arg == "--seed" ||
                       arg == "--komi" || arg == "--datadir";
    if (!known) {
      why = "unknown option " + std::string(arg);
      return false;
    }
    if (i + 1 >= argc) {
      why = "option " + std::string(arg) + " needs a value";
      return false;
    }
    const std::string_view value(argv[++i]);
    unsigned long long number = 0;
    bool ok = true;
    if (arg == "-o") {
      ok = !value.empty();
      o.output = value;
    } else if (arg == "--playouts") {
      ok = ReadNumber(value, 1, 1ULL << 40, number);
      o.review.playouts = number;
    } else if (arg == "--threads") {
      ok = ReadNumber(value, 1, 256, number);
      o.review.threads = static_cast<int>(number);
    } else if (arg == "--seed") {
      ok = ReadNumber(value, 0, ~0ULL, number);
      o.review.seed = number;
    } else if (arg == "--language") {
      ok = value == "en" || value == "nl";
      o.lang = value == "nl" ? Language::Dutch : Language::English;
    } else if (arg == "--player") {
      ok = value == "black" || value == "white" || value == "both";
      o.black = value != "white";
      o.white = value != "black";
    } else if (arg == "--komi") {
      ok = ReadKomi(argv[i], o.komi);
      o.hasKomi = true;
    } else {
      o.dataDir = value;
    }
    if (!ok) {
      why = "bad value for " + std::string(arg) + ": " + std::string(value);
      return false;
    }
  }
  if (!gameGiven) {
    why = "no game given";
    return false;
  }
  return true;
}

enum class ReadStatus { kRead, kCannotRead, kTooLarge };

// Reads a regular file whole; a FIFO, a device or a folder is refused at
// once, without waiting for it.
ReadStatus ReadWholeFile(const std::string& path, std::string& data) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ReadStatus::kCannotRead;
  struct stat st {};
  ReadStatus status = ReadStatus::kRead;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) status = ReadStatus::kCannotRead;
  char buffer[65536];
  while (status == ReadStatus::kRead) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) status = ReadStatus::kCannotRead;
    if (got <= 0) break;
    data.append(buffer, static_cast<size_t>(got));
    if (data.size() > kMaxFileBytes) status = ReadStatus::kTooLarge;
  }
  ::close(fd);
  return status;
}

bool EndsWithSgf(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view end = name.substr(name.size() - 4);
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return end[0] == '.' && lower(end[1]) == 's' && lower(end[2]) == 'g' && lower(end[3]) == 'f';
}

// Whether a file's text is SGF: it begins with "(;" (after a byte-order
// mark and blanks), as the desktop program tells.
bool LooksLikeSgf(std::string_view data) {
  size_t i = data.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  auto skipBlanks = [&] {
    while (i < data.size() && static_cast<unsigned char>(data[i]) <= ' ') ++i;
  };
  skipBlanks();
  if (i >= data.size() || data[i] != '(') return false;
  ++i;
  skipBlanks();
  return i < data.size() && data[i] == ';';
}

// Whether a text that is not SGF has the shape of a game file, damaged or
// not: no NUL byte, and whole numbers (the board size and the handicap) on
// its third and fourth lines. Anything else is some other kind of file.
bool LooksLikeGameFile(std::string_view data) {
  // The blanks of ASCII and Latin-1 (next line, no-break space).
  auto Blank = [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x85 || u == 0xA0;
  };
  if (data.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  for (int line = 1; line <= 4; ++line) {
    const size_t end = data.find('\n', start);
    if (end == std::string_view::npos && line < 4) return false;
    std::string_view text = data.substr(start, end == std::string_view::npos ? end : end - start);
    start = end + 1;
    if (line < 3) continue;
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (const char c : text) {
      if (c < '0' || c > '9') return false;
    }
  }
  return true;
}

// A reader's or the review's reason as the error line says it: a board
// size or an illegal move as it is, anything else as damage.
std::string InputError(const std::string& reason) {
  const std::string_view r(reason);
  if (r.starts_with("board size ") && r.ends_with(" is not 9, 13 or 19")) return reason;
  if (r.starts_with("move ") && r.ends_with(" is illegal")) return reason;
  return "is damaged: " + reason;
}

// Reads the game file into `game`: SGF when its name ends in ".sgf" or its
// text begins with "(;", a .GAM game file otherwise (and for a text that
// only looks like SGF and is not: a game file whose first player's name
// begins with "(;"). False with the error line's text after the file name.
bool ReadGame(const std::string& path, SgfGame& game, std::string& error) {
  std::string data;
  switch (ReadWholeFile(path, data)) {
    case ReadStatus::kCannotRead:
      error = "cannot be read";
      return false;
    case ReadStatus::kTooLarge:
      error = "is larger than 16 MB";
      return false;
    case ReadStatus::kRead:
      break;
  }
  const bool sgfName = EndsWithSgf(path);
  const bool sgfText = sgfName || LooksLikeSgf(data);
  std::string reason;
  if (sgfText) {
    if (ParseSgf(data, game, reason)) return true;
    if (sgfName) {
      error = InputError(reason);
      return false;
    }
  } else if (!LooksLikeGameFile(data)) {
    error = "is neither SGF nor a .GAM game";
    return false;
  }
  GameSettings record;
  std::string gameFileReason;
  if (!ParseGameFile(data, record, &gameFileReason)) {
    // The reason of the reader the text was most likely meant for.
    error = InputError(sgfText ? reason : gameFileReason);
    return false;
  }
  // A game file holds no komi and no comments.
  game = SgfFromRecord(record, {}, 0.0, "");
  return true;
}

// The progress bar on a terminal: positions judged, how many in all, and
// the time left, redrawn in place. The estimate counts a second-pass
// position as `deepFactor` first-pass ones, since it gets that many
// playouts.
class ProgressBar {
 public:
  ProgressBar(int firstPass, int deepFactor)
      : firstPass_(firstPass), deepFactor_(deepFactor), start_(std::chrono::steady_clock::now()) {}

  void Show(int done, int total) {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double work = Work(done);
    std::string left = "estimating";
    if (work > 0 && done < total) {
      left = "about " + Duration(elapsed / work * (Work(total) - work)) + " left";
    } else if (done >= total) {
      left = "done";
    }
    constexpr int kWidth = 30;
    const int filled = total > 0 ? done * kWidth / total : 0;
    std::string line = "\r[" + std::string(static_cast<size_t>(filled), '#') +
                       std::string(static_cast<size_t>(kWidth - filled), '.') + "] " +
                       std::to_string(done) + "/" + std::to_string(total) + " positions, " + left;
    const size_t length = line.size();
    if (line.size() < width_) line.append(width_ - line.size(), ' ');
    width_ = length;
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  }

  // Takes the bar off the line, so that what follows starts clean.
  void Clear() {
    if (width_ == 0) return;
    std::fputs(("\r" + std::string(width_, ' ') + "\r").c_str(), stderr);
    std::fflush(stderr);
  }

 private:
  double Work(int positions) const {
    const int first = positions < firstPass_ ? positions : firstPass_;
    return first + static_cast<double>(positions - first) * deepFactor_;
  }

  static std::string Duration(double seconds) {
    const long s = std::lround(seconds);
    char text[32];
    if (s >= 3600) {
      std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    } else {
      std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    }
    return text;
  }

  int firstPass_;
  int deepFactor_;
  std::chrono::steady_clock::time_point start_;
  size_t width_ = 0;
};

// The printed review: the blocks of the flagged moves of the players asked
// for, an empty line between blocks, then their summaries.
std::string ReviewText(const SgfGame& game, const review::GameReview& r, const Options& o) {
  std::vector<std::string> parts;
  for (size_t i = 0; i < r.moves.size(); ++i) {
    const review::MoveReview& m = r.moves[i];
    if (m.moveClass == review::MoveClass::kNone) continue;
    if (!(m.colour == Black ? o.black : o.white)) continue;
    parts.push_back(review::MoveBlock(r, i, o.lang));
  }
  if (o.black) parts.push_back(review::SummaryText(r, Black, o.lang, game.blackPlayer));
  if (o.white) parts.push_back(review::SummaryText(r, White, o.lang, game.whitePlayer));
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += "\n";
    text += part + "\n";
  }
  return text;
}

int Fail(const std::string& file, const std::string& what, int status) {
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, file.c_str(), what.c_str());
  return status;
}

int Run(int argc, char** argv) {
  Options o;
  o.review.seed = 1;
  bool help = false;
  std::string why;
  if (!ParseOptions(argc, argv, o, help, why)) {
    std::fprintf(stderr, "%s: %s\n%s", kProgram, why.c_str(), kUsage);
    return 2;
  }
  if (help) {
    std::fputs(kUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }

  SgfGame game;
  std::string error;
  if (!ReadGame(o.game, game, error)) return Fail(o.game, error, 2);
  if (o.hasKomi) {
    game.hasKomi = true;
    game.komi = o.komi;
  }

  // The knowledge engine: only its pattern lists are used, on copies.
  auto knowledge = std::make_unique<Engine>();
  const PatternLoadResult loaded = LoadPatterns(*knowledge, o.dataDir);
  if (loaded != PatternLoadResult::kLoaded) {
    std::fprintf(stderr, "%s: %s\n", kProgram, PatternLoadMessage(loaded, Language::English));
    return 1;
  }
  if (!o.output.empty() && !CanWriteAt(o.output)) return Fail(o.output, "cannot be written", 1);

  std::unique_ptr<ProgressBar> bar;
  if (::isatty(STDERR_FILENO) == 1) {
    bar =
        std::make_unique<ProgressBar>(static_cast<int>(game.moves.size()) + 1, o.review.deepFactor);
    o.review.progress = [&bar](int done, int total) { bar->Show(done, total); };
  }
  review::GameReview reviewed;
  const bool ok = review::ReviewGame(game, *knowledge, o.review, reviewed, error);
  if (bar) bar->Clear();
  if (!ok) {
    if (error.starts_with("move ") || error == "a setup stone cannot be placed") {
      return Fail(o.game, InputError(error), 2);
    }
    return Fail(o.game, "cannot be reviewed: " + error, 2);
  }

  if (!o.output.empty() &&
      !WriteFileReplacing(o.output, review::ReviewedSgf(game, reviewed, o.lang))) {
    return Fail(o.output, "cannot be written", 1);
  }
  const std::string text = ReviewText(game, reviewed, o);
  const bool printed = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && printed ? 0 : 1;
}

}  // namespace
}  // namespace pebblix

int main(int argc, char** argv) {
  return pebblix::Run(argc, argv);
}
