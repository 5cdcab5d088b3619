// pebblix-gtp: the engine as a GTP version 2 engine on standard input and
// standard output. Options: --level N (1 ... 5, default 3), --seed N
// (deterministic play), --datadir DIR (where the pattern data file is looked for).
// Command lines longer than 1 MB are answered "? syntax error" unread.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "gtp/gtp_engine.h"
#include "gtp/line_reader.h"

namespace {

constexpr const char* kUsage =
    "usage: pebblix-gtp [--level N] [--seed N] [--datadir DIR]\n"
    "  --level N     playing level 1 ... 5 (default 3)\n"
    "  --seed N      fixed random seed: the same commands give the same moves\n"
    "  --datadir DIR directory of the pattern data file\n";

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
    if (i + 1 >= argc) {
      std::fprintf(stderr, "pebblix-gtp: unknown or incomplete option %s\n%s", argv[i], kUsage);
      return 2;
    }
    const char* next = argv[++i];
    if (arg == "--level" && ReadNumber(next, 1, 5, value)) {
      options.level = static_cast<int>(value);
    } else if (arg == "--seed" && ReadNumber(next, 0, 0xFFFFFFFFLL, value)) {
      options.fixedSeed = true;
      options.seed = static_cast<uint32_t>(value);
    } else if (arg == "--datadir") {
      options.dataDir = next;
    } else {
      std::fprintf(stderr, "pebblix-gtp: bad option %s %s\n%s", argv[i - 1], next, kUsage);
      return 2;
    }
  }

  pebblix::LineReader reader(0);
  options.readStandardInput = [&reader](std::string& text, size_t limit) {
    return reader.ReadRest(text, limit);
  };
  pebblix::GtpEngine engine(options);
  std::string line;
  while (!engine.QuitRequested()) {
    const pebblix::LineReader::Status status = reader.Next(line);
    if (status == pebblix::LineReader::Status::kEnd) break;
    const std::string response = status == pebblix::LineReader::Status::kLine
                                     ? engine.HandleLine(line)
                                     : pebblix::LongLineResponse(line);
    if (response.empty()) continue;
    std::fwrite(response.data(), 1, response.size(), stdout);
    std::fflush(stdout);
  }
  return 0;
}
