// The protocol itself: input cleaning, ids, the framing of the responses,
// quit and end of input — byte for byte through the real program — and a
// fuzz-like stream of random and truncated lines that must always be answered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "gtp/gtp_engine.h"
#include "tests/gtp/gtp_process.h"
#include "tests/support/diagram.h"

namespace pebblix {
namespace {

using testing::RunProgram;
using testing::SplitResponses;

TEST(GtpProtocol, InputIsCleanedAndEveryResponseIsFramedExactly) {
  const std::string input =
      "1 name\r\n"                       // CR removed, id echoed
      "\tprotocol_version\t# comment\n"  // tabs are blanks, comment cut
      "\n"                               // empty lines ...
      "   \n"                            // ... blank lines ...
      "# only a comment\n"               // ... and comment lines get no response
      "12 known_command\x01 play\n"      // control characters removed
      "7 Name\n"                         // command names are case-sensitive
      "8\n"                              // an id without a command
      "boardsize 9 # size\n"
      "3 play b e5\n"
      "4 play w E5\n"
      "na\x7fme\n"
      "quit\n"
      "name\n";  // never read: the program has ended
  // The fourteen lines give ten responses: three have no content and the last follows quit. An id
  // stands directly after the mark, and the space before the text stays even when the text is
  // empty, as in "=3 ". Vertices may be lower case, so e5 occupies the point that makes E5
  // illegal.
  const auto t = RunProgram(PEBBLIX_GTP_BINARY, input);
  EXPECT_EQ(t.output,
            "=1 Pebblix\n\n"
            "= 2\n\n"
            "=12 true\n\n"
            "?7 unknown command\n\n"
            "?8 unknown command\n\n"
            "= \n\n"
            "=3 \n\n"
            "?4 illegal move\n\n"
            "= Pebblix\n\n"
            "= \n\n");
  EXPECT_EQ(t.exitStatus, 0);
}

TEST(GtpProtocol, EndOfInputEndsTheProgramAfterAnsweringALastLineWithoutNewline) {
  // There is no quit here, so the exit status also shows that running out of input counts as a
  // normal end.
  const auto t = RunProgram(PEBBLIX_GTP_BINARY, "boardsize 9\nname");
  EXPECT_EQ(t.output, "= \n\n= Pebblix\n\n");
  EXPECT_EQ(t.exitStatus, 0);
}

TEST(GtpProtocol, MultiLineResponsesContainNoEmptyLine) {
  const auto t = RunProgram(PEBBLIX_GTP_BINARY,
                            "boardsize 9\nplay b c3\nshowboard\nlist_commands\n"
                            "pebblix-raw_influence\ngogui-analyze_commands\n");
  const auto responses = SplitResponses(t.output);
  // Six commands were sent. SplitResponses cuts at every empty line, so one inside a response
  // would raise this count.
  ASSERT_EQ(responses.size(), 6u);
  EXPECT_EQ(responses[2].rfind("= \n   A B C D E F G H J\n 9 . . . . . . . . . 9\n", 0), 0u)
      << responses[2];
  EXPECT_NE(responses[2].find("\n 3 . . X . . . . . . 3\n"), std::string::npos);
  // Nine rows of nine numbers.
  size_t rows = 1;
  // Counting starts at 1 because the newlines only separate the rows; the one after the last row
  // was removed with the empty line.
  for (char c : responses[4]) rows += c == '\n';
  EXPECT_EQ(rows, 9u);
}

// Random lines: command names, arguments good and bad, random bytes, all cut
// off at random places now and then.
// Runs a test inside a fresh temporary directory: random lines include
// "printsgf NAME", which writes a file named NAME.
class InTemporaryDirectory {
 public:
  // The working directory belongs to the whole process and is inherited by programs it starts, so
  // files written by the real pebblix-gtp land here too. The old directory is remembered before
  // the change.
  InTemporaryDirectory() : before_(std::filesystem::current_path()) {
    dir_ =
        std::filesystem::temp_directory_path() / ("pebblix-gtp-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  // The process steps out of the folder before deleting it. The error_code overload keeps a failed
  // removal from throwing out of the destructor.
  ~InTemporaryDirectory() {
    std::filesystem::current_path(before_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::filesystem::path before_;
  std::filesystem::path dir_;
};

// Builds lines from a seeded generator, so with the same standard library and word list a seed
// gives the same lines again and a failure can be repeated.
class LineFuzzer {
 public:
  explicit LineFuzzer(uint32_t seed) : rng_(seed) {
    // A throwaway engine supplies the command names, so newly listed commands join the random
    // lines without a change here.
    GtpEngine names;
    words_ = names.CommandNames();
    // Beside ordinary arguments there are edge cases: I5 uses the column letter that Go boards
    // skip, 1e400 is too large for a double, and the last word exceeds 64 bits.
    for (const char* w : {"b",
                          "w",
                          "black",
                          "WHITE",
                          "x",
                          "pass",
                          "PASS",
                          "D4",
                          "d4",
                          "c3",
                          "E5",
                          "T19",
                          "Z25",
                          "I5",
                          "A0",
                          "A1",
                          "J9",
                          "K10",
                          "a",
                          "-1",
                          "0",
                          "1",
                          "2",
                          "3",
                          "9",
                          "10",
                          "13",
                          "19",
                          "25",
                          "400",
                          "6.5",
                          "-3.5",
                          "1e400",
                          "nan",
                          "inf",
                          "dead",
                          "alive",
                          "seki",
                          "#",
                          "\t",
                          "\r",
                          "\"\"",
                          "99999999999999999999"}) {
      words_.push_back(w);
    }
  }

  std::string Line() {
    std::string line;
    if (Chance(30)) line += std::to_string(Pick(100000)) + " ";
    // Zero to five words; with none and no id the line is empty, which tests the case without a
    // response.
    const int count = Pick(6);
    for (int i = 0; i < count; ++i) {
      // Separators are a space in 80 of 100 cases, and a tab or three spaces in about 10 each.
      if (i > 0) line += Chance(80) ? " " : Chance(50) ? "\t" : "   ";
      line += Chance(15) ? Garbage() : words_[Pick(static_cast<int>(words_.size()))];
    }
    // The new length is at most one less than the old, so a cut always removes something and may
    // leave nothing. The check for an empty line matters because Pick(0) would ask for the invalid
    // range 0 to -1.
    if (Chance(15) && !line.empty()) line.resize(Pick(static_cast<int>(line.size())));
    return line;
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(int percent) { return Pick(100) < percent; }
  std::string Garbage() {
    std::string s;
    const int length = 1 + Pick(6);
    for (int i = 0; i < length; ++i) {
      char c = static_cast<char>(Pick(256));
      // A newline would split one line into two and upset the count of expected responses; every
      // other byte value, null included, may occur.
      if (c == '\n') c = '\r';
      s += c;
    }
    return s;
  }

  std::mt19937 rng_;
  std::vector<std::string> words_;
};

// Cleaning comes first, so a line holding just a comment or control characters counts as empty, as
// it does for the engine.
bool HasContent(const std::string& raw) {
  return CleanGtpLine(raw).find_first_not_of(' ') != std::string::npos;
}

// The first word of the cleaned line when it is an id, else "".
std::string IdOf(const std::string& raw) {
  const std::string clean = CleanGtpLine(raw);
  const size_t start = clean.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  const size_t end = clean.find(' ', start);
  const std::string first = clean.substr(start, end == std::string::npos ? end : end - start);
  // The id stays text: "007" must come back as "007", and a number too long for an integer is
  // still an id.
  return first.find_first_not_of("0123456789") == std::string::npos ? first : "";
}

TEST(GtpProtocol, EveryRandomLineGetsOneWellFormedResponseAndTheEngineStaysSound) {
  InTemporaryDirectory here;
  LineFuzzer fuzz(20240601);
  GtpOptions options;
  options.fixedSeed = true;
  // Held by pointer so that it can be replaced by a fresh engine once a random line has said quit.
  auto gtp = std::make_unique<GtpEngine>(options);
  for (int i = 0; i < 4000; ++i) {
    const std::string line = fuzz.Line();
    const std::string r = gtp->HandleLine(line);
    if (!HasContent(line)) {
      EXPECT_EQ(r, "") << "line " << i;
      continue;
    }
    ASSERT_GE(r.size(), 4u) << "line " << i;
    EXPECT_TRUE(r[0] == '=' || r[0] == '?') << r;
    // The first empty line must be the one at the very end, which rules out another inside the
    // text.
    EXPECT_EQ(r.find("\n\n"), r.size() - 2) << r;
    // For the line "12 name" the response has to start with "=12 " or "?12 "; without an id the
    // space follows the mark directly.
    EXPECT_EQ(r.rfind(std::string(1, r[0]) + IdOf(line) + " ", 0), 0u) << r;
    const Engine& e = gtp->State();
    // Checked after every answered line, so a failure points to the command that caused it. Both
    // trial counters must be back at zero by then, and ASSERT stops the test because later answers
    // would rest on a broken state.
    ASSERT_EQ(testing::CheckConsistency(e), "") << "after line " << i;
    ASSERT_EQ(e.trial.TrialDepth, 0);
    ASSERT_EQ(e.trial.count, 0);
    if (gtp->QuitRequested()) gtp = std::make_unique<GtpEngine>(options);
  }
}

TEST(GtpProtocol, TheProgramAnswersARandomStreamToTheEnd) {
  InTemporaryDirectory here;
  LineFuzzer fuzz(77);
  std::string input;
  // Starts at 1 for the closing "name" command.
  size_t expected = 1;
  for (int i = 0; i < 600; ++i) {
    const std::string line = fuzz.Line();
    const std::string clean = CleanGtpLine(line);
    // A quit would end the program and leave the later lines unanswered. The cleaned text is
    // searched because removing a control character can join "qu" and "it"; dropping a few
    // harmless lines as well does not matter, as they are not counted.
    if (clean.find("quit") != std::string::npos) continue;
    input += line + "\n";
    expected += HasContent(line);
  }
  input += "name\n";
  const auto t = RunProgram(PEBBLIX_GTP_BINARY, input, "--seed 5");
  const auto responses = SplitResponses(t.output);
  ASSERT_EQ(responses.size(), expected);
  for (const auto& r : responses) EXPECT_TRUE(r[0] == '=' || r[0] == '?') << r;
  // The last answer belongs to the added command, so the program was still running and in step
  // after the whole stream.
  EXPECT_EQ(responses.back(), "= Pebblix");
  EXPECT_EQ(t.exitStatus, 0);
}

}  // namespace
}  // namespace pebblix
