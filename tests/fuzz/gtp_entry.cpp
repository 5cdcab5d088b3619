// The GTP fuzz target: one engine answers the input's lines in order, as
// pebblix-gtp answers a controller. Files are only written and read in the
// scratch folder: the argument of loadsgf and printsgf becomes a plain name
// there, so that printsgf can save a game that a later loadsgf reads. An
// input may also carry files of its own between "%file NAME" and "%end".
#include <string>
#include <vector>

#include "gtp/gtp_engine.h"
#include "tests/fuzz/fuzz_entries.h"

#ifndef PEBBLIX_DATA_DIR
#define PEBBLIX_DATA_DIR ""
#endif

namespace pebblix::fuzz {

namespace {

std::vector<std::string> Words(const std::string& clean) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < clean.size()) {
    while (pos < clean.size() && clean[pos] == ' ') ++pos;
    const size_t start = pos;
    while (pos < clean.size() && clean[pos] != ' ') ++pos;
    if (pos > start) words.push_back(clean.substr(start, pos - start));
  }
  return words;
}

bool IsNumber(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

// A file name kept to letters, digits, '.', '_' and '-', in the scratch folder.
std::string ScratchName(const std::string& word) {
  std::string name;
  for (const char c : word) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
        c == '_' || c == '-') {
      name += c;
    }
  }
  if (name.empty() || name == "." || name == "..") name = "game.sgf";
  return ScratchDirectory() + "/" + name.substr(0, 32);
}

// The response to a non-empty command: "=" or "?", then one block ended by
// the only empty line.
bool WellFormed(const std::string& response) {
  return response.size() >= 3 && (response[0] == '=' || response[0] == '?') &&
         response.find("\n\n") == response.size() - 2;
}

}  // namespace

std::string GtpInput(std::string_view data) {
  ClearScratch();
  GtpOptions options;
  options.fixedSeed = true;
  options.seed = 1;
  options.dataDir = PEBBLIX_DATA_DIR;
  GtpEngine gtp(options);
  int lines = 0;
  int thinking = 0;
  size_t start = 0;
  while (start <= data.size() && lines < kMaxGtpLines && !gtp.QuitRequested()) {
    size_t end = data.find('\n', start);
    if (end == std::string_view::npos) end = data.size();
    const std::string_view raw = data.substr(start, end - start);
    start = end + 1;
    ++lines;

    // "%file NAME" up to "%end" puts the lines between into a scratch file,
    // so that loadsgf meets any SGF text and not only what printsgf wrote.
    if (raw.substr(0, 6) == "%file ") {
      const std::string path = ScratchName(std::string(raw.substr(6)));
      const size_t close = data.find("\n%end", end);
      const size_t stop = close == std::string_view::npos ? data.size() : close;
      WriteScratchFile(path.substr(ScratchDirectory().size() + 1),
                       start <= stop ? data.substr(start, stop - start) : std::string_view());
      start = close == std::string_view::npos ? data.size() + 1 : close + 5;
      continue;
    }
    std::string line(raw);
    std::vector<std::string> words = Words(CleanGtpLine(raw));
    const size_t name = !words.empty() && IsNumber(words[0]) ? 1 : 0;
    if (name < words.size()) {
      const std::string& command = words[name];
      if (command == "genmove" || command == "reg_genmove" || command == "kgs-genmove_cleanup" ||
          command == "top_moves_black" || command == "top_moves_white") {
        if (++thinking > kMaxGtpThinking) continue;
      }
      if ((command == "loadsgf" || command == "printsgf") && name + 1 < words.size()) {
        words[name + 1] = ScratchName(words[name + 1]);
        line.clear();
        for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
      }
    }
    const std::string response = gtp.HandleLine(line);
    if (words.empty() != response.empty()) return "line " + std::to_string(lines) + ": no response";
    if (!response.empty() && !WellFormed(response)) {
      return "line " + std::to_string(lines) + ": malformed response";
    }
    const std::string fault = EngineFault(gtp.State());
    if (!fault.empty()) return "after line " + std::to_string(lines) + ": " + fault;
  }
  return "";
}

}  // namespace pebblix::fuzz
