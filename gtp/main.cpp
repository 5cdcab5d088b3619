// pebblix-gtp: the engine as a GTP version 2 engine on standard input and
// standard output. Options: --level N (1 ... 6, default 3), --seed N
// (deterministic play), --datadir DIR (where the pattern data file is looked
// for), --language en|nl (the language of the explanations, hints, reviews
// and move comments), and for level 6 --threads N (the review's threads
// too), --playouts N, --seconds S, --resign.
// Command lines longer than 1 MB are answered "? syntax error" unread. While
// an analysis streams, the loop goes on reading: the next line ends it.
// The program ends with status 0 at the end of its input, after quit, and
// once a write to standard output fails: then nobody reads it any more.
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "gtp/gtp_engine.h"
#include "gtp/line_reader.h"

namespace {

constexpr const char* kUsage =
    "usage: pebblix-gtp [--level N] [--seed N] [--datadir DIR] [--language en|nl]\n"
    "                   [--threads N] [--playouts N] [--seconds S] [--memory MB]\n"
    "                   [--resign] [--lizzie]\n"
    "  --level N     playing level 1 ... 6 (default 3; 6 searches ahead)\n"
    "  --seed N      fixed random seed: the same commands give the same moves\n"
    "                (at level 6 with one thread and a playout budget)\n"
    "  --datadir DIR directory of the pattern data file\n"
    "  --language L  en or nl: the language of explanations, hints, reviews and\n"
    "                move comments (default en)\n"
    "  --threads N   level 6 and pebblix-review: threads (default 1)\n"
    "  --playouts N  level 6: playouts per move (default 10000 without --seconds)\n"
    "  --seconds S   level 6: seconds per move (the GTP clock replaces it when set)\n"
    "  --memory MB   level 6: memory of the search tree (default 512; a full tree\n"
    "                is pruned of its least visited parts and grows on)\n"
    "  --resign      level 6: resign when the win chance stays under 5 %\n"
    "  --lizzie      version answers 0.17, the Leela Zero version Lizzie asks for\n"
    "  --knowledge-depth N   level 6 tuning: the tree depth down to which the\n"
    "                knowledge engine gives priors (-1 none, 0 the root; default 1)\n"
    "  --knowledge-weight W  level 6 tuning: virtual games of a knowledge prior\n"
    "                (default 30)\n"
    "At level 6, GNU Go's 'level N' (Kigo's strength 1 ... 10) takes N tenths of\n"
    "the budget of a move.\n";

bool ReadNumber(const char* text, long long low, long long high, long long& value) {
  const std::string_view s(text);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  pebblix::GtpOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    long long value = 0;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--resign") {
      options.resign = true;
      continue;
    }
    if (arg == "--lizzie") {
      options.lizzieVersion = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "pebblix-gtp: unknown or incomplete option %s\n%s", argv[i], kUsage);
      return 2;
    }
    const char* next = argv[++i];
    char* end = nullptr;
    const double real = std::strtod(next, &end);
    if (arg == "--level" && ReadNumber(next, 1, pebblix::search::kSearchLevel, value)) {
      options.level = static_cast<int>(value);
    } else if (arg == "--knowledge-depth" && ReadNumber(next, -1, 8, value)) {
      options.knowledgeDepth = static_cast<int>(value);
    } else if (arg == "--knowledge-weight" && *next != '\0' && *end == '\0' && real >= 0 &&
               real <= 1000) {
      options.knowledgeWeight = static_cast<float>(real);
    } else if (arg == "--memory" && ReadNumber(next, 16, 1 << 20, value)) {
      options.memoryMb = static_cast<size_t>(value);
    } else if (arg == "--threads" && ReadNumber(next, 1, 256, value)) {
      options.threads = static_cast<int>(value);
    } else if (arg == "--playouts" && ReadNumber(next, 1, 1LL << 40, value)) {
      options.playouts = static_cast<uint64_t>(value);
    } else if (arg == "--seconds" && *next != '\0' && *end == '\0' && real > 0 && real < 1e6) {
      options.seconds = real;
    } else if (arg == "--seed" && ReadNumber(next, 0, 0xFFFFFFFFLL, value)) {
      options.fixedSeed = true;
      options.seed = static_cast<uint32_t>(value);
    } else if (arg == "--datadir") {
      options.dataDir = next;
    } else if (arg == "--language" &&
               (std::strcmp(next, "en") == 0 || std::strcmp(next, "nl") == 0)) {
      options.language = next[0] == 'n' ? pebblix::Language::Dutch : pebblix::Language::English;
    } else {
      std::fprintf(stderr, "pebblix-gtp: bad option %s %s\n%s", argv[i - 1], next, kUsage);
      return 2;
    }
  }

  pebblix::LineReader reader(0);
  options.readStandardInput = [&reader](std::string& text, size_t limit) {
    return reader.ReadRest(text, limit);
  };
  // Set by the first write that fails (the reader closed the pipe, with
  // SIGPIPE ignored as some GUIs start their engines, or there is no
  // output at all): nobody reads the answers any more, so the input ends
  // as at its end and the program stops. Written from the analysis worker
  // too; a later write is not tried.
  std::atomic<bool> outputGone{false};
  const auto writeOut = [&reader, &outputGone](const std::string& text) {
    if (outputGone.load()) return;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) == 0 && written) return;
    outputGone.store(true);
    reader.Interrupt();
  };
  options.writeOutput = writeOut;
  options.outputGone = [&outputGone] { return outputGone.load(); };
  pebblix::GtpEngine engine(options);
  std::string line;
  while (!engine.QuitRequested() && !outputGone.load()) {
    const pebblix::LineReader::Status status = reader.Next(line);
    if (status == pebblix::LineReader::Status::kEnd) break;
    // A long line ends a running analysis too.
    if (status != pebblix::LineReader::Status::kLine) engine.StopAnalysis();
    const std::string response = status == pebblix::LineReader::Status::kLine
                                     ? engine.HandleLine(line)
                                     : pebblix::LongLineResponse(line);
    if (!response.empty()) writeOut(response);
  }
  // The closing line of a running stream goes out, unless the output has gone.
  engine.StopAnalysis();
  return 0;
}
