// Runs the regression files of Go positions (*.tst, format in README.md next
// to this file) through the real pebblix-gtp: every file gets a fresh
// program started in the file's folder, its setup commands must succeed, and
// every numbered command is a case whose answer is matched with the pattern of
// the "#?" line below it. Prints every unexpected failure and every
// unexpected pass (a known failure that now passes) with its file and line;
// exits with 1 when there is one, 0 otherwise.
//
// usage: pebblix-regress --gtp PROGRAM [--datadir DIR] [--verbose] FILE...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "gtp/vertex.h"
#include "tools/gtp_client.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: pebblix-regress --gtp PROGRAM [--datadir DIR] [--verbose] FILE...\n";

struct Options {
  std::string program;
  std::string dataDir;
  bool verbose = false;
  std::vector<std::string> files;
};

// What the "#?" line of a case expects.
struct Expectation {
  std::string pattern;  // as written between the brackets, "!" included
  bool negated = false;
  bool knownFailure = false;
  std::regex regex;
};

struct Tally {
  int cases = 0;
  int passed = 0;
  int knownFailures = 0;
  int unexpectedFailures = 0;
  int unexpectedPasses = 0;
  int errors = 0;  // setup commands that failed, format errors, a program that ended
};

std::string Trim(const std::string& s) {
  const size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  const size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The cell of a board answer (one line per row, the top row first, cells
// separated by blanks) under a GTP vertex; nullopt when there is none.
std::optional<std::string> GridCell(const std::string& answer, const std::string& vertex) {
  const std::vector<std::string> rows = Lines(answer);
  const int size = static_cast<int>(rows.size());
  const pebblix::ParsedVertex v = pebblix::ParseGtpVertex(vertex, size);
  if (v.kind != pebblix::VertexKind::kPoint) return std::nullopt;
  std::istringstream row(rows[v.point.y - 1]);
  std::string cell;
  for (int x = 1; x <= v.point.x; ++x) {
    if (!(row >> cell)) return std::nullopt;
  }
  return cell;
}

// Whether the pattern matches the whole answer or one whole line of it.
bool Matches(const std::regex& regex, const std::string& answer) {
  if (std::regex_match(answer, regex)) return true;
  for (const std::string& line : Lines(answer)) {
    if (std::regex_match(line, regex)) return true;
  }
  return false;
}

// Reads "#? [pattern]" with an optional "*" behind it.
bool ParseExpectation(const std::string& line, Expectation& e, std::string& error) {
  const std::string rest = Trim(line.substr(2));
  const size_t open = rest.find('[');
  const size_t close = rest.rfind(']');
  if (open != 0 || close == std::string::npos || close < open) {
    error = "expected \"#? [pattern]\"";
    return false;
  }
  const std::string tail = Trim(rest.substr(close + 1));
  if (!tail.empty() && tail != "*") {
    error = "only \"*\" may follow the closing bracket";
    return false;
  }
  e.knownFailure = tail == "*";
  e.pattern = rest.substr(1, close - 1);
  std::string body = e.pattern;
  if (!body.empty() && body[0] == '!') {
    e.negated = true;
    body.erase(0, 1);
  }
  try {
    e.regex = std::regex(body, std::regex::ECMAScript);
  } catch (const std::regex_error&) {
    error = "bad regular expression [" + e.pattern + "]";
    return false;
  }
  return true;
}

// Shows an answer on one line, a long one (a whole board) cut short.
std::string OneLine(const std::string& text) {
  constexpr size_t kLongest = 160;
  std::string shown;
  for (const char c : text) shown += c == '\n' ? std::string(" / ") : std::string(1, c);
  if (shown.size() > kLongest) shown = shown.substr(0, kLongest) + " ...";
  return "\"" + shown + "\"";
}

class FileRun {
 public:
  FileRun(const Options& options, const fs::path& file) : options_(options), file_(file) {}

  Tally Run() {
    std::ifstream in(file_);
    if (!in) {
      Error(0, "cannot read the file");
      return tally_;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    // The program runs in the file's folder, so that loadsgf names files
    // relative to it.
    std::error_code ec;
    const fs::path before = fs::current_path(ec);
    fs::current_path(fs::absolute(file_).parent_path(), ec);
    std::vector<std::string> argv{options_.program, "--seed", "1"};
    if (!options_.dataDir.empty()) {
      argv.push_back("--datadir");
      argv.push_back(options_.dataDir);
    }
    pebblix::GtpClient gtp(argv);
    fs::current_path(before, ec);
    if (!gtp.Running()) {
      Error(0, "cannot start " + options_.program);
      return tally_;
    }
    RunLines(gtp, lines);
    if (!ended_) CheckInternalErrors(gtp, static_cast<int>(lines.size()));
    gtp.Send("quit");
    gtp.Close();
    return tally_;
  }

 private:
  void RunLines(pebblix::GtpClient& gtp, const std::vector<std::string>& lines) {
    static const std::regex numbered(R"(^(\d+)\s+(.*)$)");
    std::vector<std::string> comment;  // the latest comment block since the last case
    bool inComment = false;
    std::map<int, int> caseLines;  // case number -> line
    for (size_t i = 0; i < lines.size() && !ended_; ++i) {
      const int lineNo = static_cast<int>(i) + 1;
      const std::string line = Trim(lines[i]);
      if (line.empty()) {
        inComment = false;
        continue;
      }
      if (line.rfind("#?", 0) == 0) {
        Error(lineNo, "an expected answer without a numbered command above it");
        continue;
      }
      if (line[0] == '#') {
        if (!inComment) comment.clear();
        comment.push_back(Trim(line.substr(1)));
        inComment = true;
        continue;
      }
      inComment = false;
      std::smatch m;
      if (!std::regex_match(line, m, numbered)) {
        const pebblix::GtpClient::Reply reply = Send(gtp, line, lineNo);
        if (!ended_ && !reply.ok)
          Error(lineNo, "setup command failed: " + line + " -> " + reply.text);
        continue;
      }
      const int number = std::stoi(m[1].str());
      const std::string command = m[2].str();
      Expectation expected;
      std::string error;
      if (i + 1 >= lines.size() || Trim(lines[i + 1]).rfind("#?", 0) != 0) {
        Error(lineNo, "case " + std::to_string(number) + " has no \"#?\" line below it");
        continue;
      }
      ++i;
      if (!ParseExpectation(Trim(lines[i]), expected, error)) {
        Error(lineNo + 1, error);
        continue;
      }
      if (comment.empty()) {
        Error(lineNo, "case " + std::to_string(number) + " has no comment saying what it checks");
      }
      if (const auto seen = caseLines.find(number); seen != caseLines.end()) {
        Error(lineNo, "case number " + std::to_string(number) + " is used on line " +
                          std::to_string(seen->second) + " already");
      }
      caseLines[number] = lineNo;
      RunCase(gtp, lineNo, number, command, expected, comment);
      comment.clear();
    }
  }

  pebblix::GtpClient::Reply Send(pebblix::GtpClient& gtp, const std::string& command, int lineNo) {
    pebblix::GtpClient::Reply reply = gtp.Send(command);
    if (reply.ended) {
      ended_ = true;
      Error(lineNo, "pebblix-gtp ended while answering: " + command);
    }
    return reply;
  }

  // A command ending in "@VERTEX" is sent without it; its board answer is
  // narrowed to the cell under the vertex.
  void RunCase(pebblix::GtpClient& gtp, int lineNo, int number, std::string command,
               const Expectation& expected, const std::vector<std::string>& comment) {
    std::string cell;
    if (const size_t at = command.rfind(" @"); at != std::string::npos) {
      cell = Trim(command.substr(at + 2));
      command = Trim(command.substr(0, at));
    }
    const pebblix::GtpClient::Reply reply = Send(gtp, command, lineNo);
    if (ended_) return;
    std::string answer = reply.ok ? reply.text : "? " + reply.text;
    if (!cell.empty() && reply.ok) {
      const std::optional<std::string> value = GridCell(reply.text, cell);
      if (!value) {
        Error(lineNo, "the answer has no cell " + cell + ": " + OneLine(reply.text));
        return;
      }
      answer = *value;
    }
    const bool pass = Matches(expected.regex, answer) != expected.negated;
    ++tally_.cases;
    const char* verdict = nullptr;
    if (pass && !expected.knownFailure) {
      ++tally_.passed;
    } else if (!pass && expected.knownFailure) {
      ++tally_.knownFailures;
      verdict = "known failure";
    } else if (pass) {
      ++tally_.unexpectedPasses;
      verdict = "UNEXPECTED PASS";
    } else {
      ++tally_.unexpectedFailures;
      verdict = "FAILED";
    }
    if (verdict == nullptr && !options_.verbose) return;
    std::printf("%s:%d: case %d %s: %s%s -> %s, expected [%s]%s\n", Name().c_str(), lineNo, number,
                verdict != nullptr ? verdict : "passed", command.c_str(),
                cell.empty() ? "" : (" @" + cell).c_str(), OneLine(answer).c_str(),
                expected.pattern.c_str(), expected.knownFailure ? "*" : "");
    for (const std::string& c : comment) std::printf("    # %s\n", c.c_str());
  }

  // The engine notes internal errors as it works; a file that leaves any
  // behind fails.
  void CheckInternalErrors(pebblix::GtpClient& gtp, int lastLine) {
    const pebblix::GtpClient::Reply reply = Send(gtp, "pebblix-internal_errors", lastLine);
    if (!ended_ && reply.ok && !Trim(reply.text).empty()) {
      Error(lastLine, "the engine reported internal errors: " + reply.text);
    }
  }

  void Error(int lineNo, const std::string& message) {
    ++tally_.errors;
    std::printf("%s:%d: ERROR: %s\n", Name().c_str(), lineNo, message.c_str());
  }

  std::string Name() const { return file_.filename().string(); }

  const Options& options_;
  fs::path file_;
  Tally tally_;
  bool ended_ = false;
};

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--gtp" || arg == "--datadir") && i + 1 < argc) {
      (arg == "--gtp" ? options.program : options.dataDir) = argv[++i];
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return false;
    } else {
      options.files.push_back(arg);
    }
  }
  return !options.program.empty() && !options.files.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The program is started from the test files' folders.
  options.program = fs::absolute(options.program).string();
  if (!options.dataDir.empty()) options.dataDir = fs::absolute(options.dataDir).string();
  bool clean = true;
  for (const std::string& file : options.files) {
    const Tally t = FileRun(options, file).Run();
    std::printf(
        "%s: %d cases, %d passed, %d known failures, %d unexpected failures, "
        "%d unexpected passes, %d errors\n",
        fs::path(file).filename().c_str(), t.cases, t.passed, t.knownFailures, t.unexpectedFailures,
        t.unexpectedPasses, t.errors);
    clean = clean && t.unexpectedFailures == 0 && t.unexpectedPasses == 0 && t.errors == 0;
  }
  return clean ? 0 : 1;
}
