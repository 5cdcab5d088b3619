// pebblix-review through the real binary: its usage, the one-line errors
// for files it cannot review (and the output file left alone), the same
// review of a game whether it comes as SGF or as a .GAM file, the reviewed
// SGF, the languages, one player's part, the output whatever the number of
// threads, and the progress bar on a terminal only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "records/sgf.h"

namespace pebblix {
namespace {

namespace fs = std::filesystem;

// A 9 x 9 game of Pebblix (black) against GNU Go, to the two passes: both
// sides make mistakes the review flags even with a small budget.
constexpr const char* kMoves[] = {
    "gg", "ff", "cc", "gf", "hg", "fg", "gh", "hf", "if", "he", "ec", "fh", "fi", "eh", "hi",
    "ih", "ce", "cg", "bf", "gc", "fb", "gb", "ig", "fc", "eb", "fa", "bg", "ea", "da", "ga",
    "bh", "db", "dc", "ca", "cb", "da", "bb", "ch", "ci", "di", "cf", "ee", "dg", "bi", "dh",
    "ci", "df", "ed", "dd", "ba", "eg", "ab", "de", "bd", "ae", "ac", "ag", "be", "ef", "ad",
    "af", "ei", "ie", "hd", "id", "ic", "hh", "gi", "ii", "fi", "ah", "cd", "",   ""};

// The game's SGF text, its moves up to `count` (all when -1), the last
// replaced by `last` when given.
std::string GameSgf(int count = -1, const std::string& last = "") {
  std::vector<std::string> moves(std::begin(kMoves), std::end(kMoves));
  if (count >= 0) moves.resize(static_cast<size_t>(count));
  if (!last.empty()) moves.back() = last;
  std::string text = "(;FF[4]GM[1]SZ[9]PB[Pebblix]PW[GNU Go]";
  for (size_t i = 0; i < moves.size(); ++i) {
    text += std::string(i % 2 == 0 ? ";B[" : ";W[") + moves[i] + "]";
  }
  return text + ")\n";
}

// The same game as a .GAM file: a move pair is the SGF point in capitals
// ("A" for 1, from the upper left), "--" a pass.
std::string GameGam(const std::string& size = "9", int count = -1, const std::string& last = "") {
  std::vector<std::string> moves(std::begin(kMoves), std::end(kMoves));
  if (count >= 0) moves.resize(static_cast<size_t>(count));
  if (!last.empty()) moves.back() = last;
  std::string text = "Pebblix\r\nGNU Go\r\n" + size + "\r\n0\r\n";
  for (int line = 0; line < 20; ++line) {
    for (int j = 0; j < 20; ++j) {
      const size_t n = static_cast<size_t>(line * 20 + j);
      if (n >= moves.size()) {
        text += "  ";
      } else if (moves[n].empty()) {
        text += "--";
      } else {
        for (const char c : moves[n]) text += static_cast<char>(c - 'a' + 'A');
      }
    }
    text += "\r\n";
  }
  for (int i = 0; i < 9; ++i) text += "\r\n";
  return text;
}

// The first `count` lines of a text, with their endings.
std::string FirstLines(const std::string& text, int count) {
  size_t end = 0;
  for (int i = 0; i < count; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class ReviewCli : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pebblix-review-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Put(const std::string& name, const std::string& text) {
    WriteAll(dir_ / name, text);
    return dir_ / name;
  }

  // Runs the program in the test's folder (so the data file is found beside
  // the program), standard output and error each into a file, or standard
  // error on a terminal when `terminal` is set.
  Result Run(const std::vector<std::string>& args, bool terminal = false) {
    const fs::path out = dir_ / ".out";
    const fs::path err = dir_ / ".err";
    int master = -1;
    std::string slave;
    if (terminal) {
      master = ::posix_openpt(O_RDWR | O_NOCTTY);
      EXPECT_GE(master, 0);
      EXPECT_EQ(::grantpt(master), 0);
      EXPECT_EQ(::unlockpt(master), 0);
      slave = ::ptsname(master);
    }
    std::vector<std::string> argv{PEBBLIX_REVIEW_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = terminal ? ::open(slave.c_str(), O_RDWR | O_NOCTTY)
                             : ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (o < 0 || e < 0 || ::chdir(dir_.c_str()) != 0) ::_exit(127);
      ::dup2(o, 1);
      ::dup2(e, 2);
      ::execv(cargv[0], cargv.data());
      ::_exit(127);
    }
    Result r;
    if (terminal) {
      // The terminal's output is read while the program runs, so that it never blocks.
      char buffer[4096];
      while (true) {
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // EIO once the program has closed the terminal
        r.err.append(buffer, static_cast<size_t>(got));
      }
      ::close(master);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(out);
    if (!terminal) r.err = ReadAll(err);
    fs::remove(out);
    fs::remove(err);
    return r;
  }

  // The names in the test's folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// The small review every comparison below runs.
const std::vector<std::string> kSmall{"--quick", "--playouts", "300", "--threads", "2"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The parts of the printed review: the blocks and the summaries.
std::vector<std::string> Parts(std::string text) {
  if (text.ends_with('\n')) text.pop_back();
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\n\n", start);
    if (end == std::string::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return parts;
}

TEST_F(ReviewCli, HelpListsEveryOptionAndBadOptionsGiveTheUsage) {
  const Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(help.out.starts_with("usage: pebblix-review [options] GAME\n")) << help.out;
  for (const char* option : {"-o FILE", "--playouts N", "--threads N", "--language L", "--player P",
                             "--seed N", "--quick", "--komi K", "--datadir DIR", "--help"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }

  const fs::path game = Put("game.sgf", GameSgf());
  const std::vector<std::vector<std::string>> bad{
      {},
      {"--frobnicate", game},
      {game, "--threads"},
      {"--threads", "0", game},
      {"--playouts", "many", game},
      {"--seed", "-1", game},
      {"--language", "fr", game},
      {"--player", "red", game},
      {"--komi", "six", game},
      {game, game},
  };
  for (const std::vector<std::string>& args : bad) {
    const Result r = Run(args);
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_TRUE(r.err.starts_with("pebblix-review: ")) << shown << r.err;
    EXPECT_NE(r.err.find("\nusage: pebblix-review [options] GAME\n"), std::string::npos)
        << shown << r.err;
  }
}

// Each file that cannot be reviewed gets one line naming it and the
// reason, status 2, and no output file: neither a new one nor a temporary
// one, and an existing one stays as it was.
TEST_F(ReviewCli, AGameThatCannotBeReviewedGetsOneLineAndNoOutput) {
  const std::string before = "(;FF[4]C[an older review])\n";
  struct Case {
    std::string name;
    std::string text;  // the file's contents; no file when empty
    std::string error;
  };
  const Case cases[] = {
      {"missing.sgf", "", "cannot be read"},
      {"notes.txt", "Remember to buy milk.\nAnd bread.\n", "is neither SGF nor a .GAM game"},
      {"picture.gam", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       "is neither SGF nor a .GAM game"},
      {"cut.sgf", GameSgf(6).substr(0, GameSgf(6).size() - 2),
       "is damaged: unbalanced brackets: a game tree is not closed"},
      {"notes.SGF", "Remember to buy milk.\n", "is damaged: no game tree"},
      {"cut.gam", FirstLines(GameGam(), 8), "is damaged: the file has 8 lines, not 33"},
      {"stray.gam", GameGam("9", 3, "zz"), "is damaged: move 3 is no point of the board: \"ZZ\""},
      {"illegal.sgf", GameSgf(12, "gg"), "move 12 is illegal"},
      {"illegal.gam", GameGam("9", 12, "gg"), "move 12 is illegal"},
      {"eleven.sgf", "(;FF[4]GM[1]SZ[11];B[cc])", "board size 11 is not 9, 13 or 19"},
      {"eleven.gam", GameGam("11", 2), "board size 11 is not 9, 13 or 19"},
  };
  for (const Case& c : cases) {
    if (!c.text.empty()) Put(c.name, c.text);
    Put("kept.sgf", before);
    const std::vector<std::string> inputs = Files();
    for (const char* output : {"new.sgf", "kept.sgf"}) {
      const Result r = Run(With(kSmall, {"-o", output, c.name}));
      EXPECT_EQ(r.status, 2) << c.name;
      EXPECT_EQ(r.err, "pebblix-review: " + c.name + ": " + c.error + "\n") << c.name;
      EXPECT_EQ(r.out, "") << c.name;
      EXPECT_EQ(Files(), inputs) << c.name << " -o " << output;
      EXPECT_EQ(ReadAll(dir_ / "kept.sgf"), before) << c.name;
    }
    fs::remove(dir_ / c.name);
  }
}

// A game is the same game as SGF, as a .GAM file (no komi: 0, as KM[0])
// and as SGF text under another name (after a byte-order mark and blanks).
TEST_F(ReviewCli, TheSameGameAsSgfAndAsGameFileGetsTheSameReview) {
  Put("game.sgf", GameSgf());
  Put("game.gam", GameGam());
  Put("game.txt", "\xEF\xBB\xBF \r\n" + GameSgf());
  const Result sgf = Run(With(kSmall, {"game.sgf"}));
  ASSERT_EQ(sgf.status, 0) << sgf.err;
  EXPECT_EQ(sgf.err, "") << "no progress bar off a terminal";
  EXPECT_NE(sgf.out.find("Move "), std::string::npos) << sgf.out;
  EXPECT_NE(sgf.out.find("\n\nBlack (Pebblix): 37 moves reviewed.\n"), std::string::npos)
      << sgf.out;
  EXPECT_NE(sgf.out.find("\n\nWhite (GNU Go): 37 moves reviewed.\n"), std::string::npos) << sgf.out;
  for (const char* other : {"game.gam", "game.txt"}) {
    const Result r = Run(With(kSmall, {other}));
    EXPECT_EQ(r.status, 0) << other << r.err;
    EXPECT_EQ(r.out, sgf.out) << other;
  }
}

// The reviewed SGF: every move node carries SBKV, the review's header is in
// the language asked for, and the summary is printed in it too.
TEST_F(ReviewCli, TheOutputFileIsTheReviewedGameInTheLanguageAsked) {
  Put("game.sgf", GameSgf());
  Put("reviewed.sgf", "an older file");
  struct Case {
    std::string language;
    std::string header;
    std::string summary;
  };
  const Case cases[] = {
      {"en", "Pebblix review", "Black (Pebblix): 37 moves reviewed."},
      {"nl", "Pebblix-analyse", "Zwart (Pebblix): 37 zetten geanalyseerd."},
  };
  for (const Case& c : cases) {
    const Result r =
        Run(With(kSmall, {"--language", c.language, "-o", "reviewed.sgf", "game.sgf"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(c.summary), std::string::npos) << r.out;
    EXPECT_EQ(Files(), (std::vector<std::string>{"game.sgf", "reviewed.sgf"}));
    const std::string text = ReadAll(dir_ / "reviewed.sgf");
    SgfGame game;
    std::string error;
    ASSERT_TRUE(ParseSgf(text, game, error)) << error;
    ASSERT_EQ(game.moves.size(), std::size(kMoves));
    for (size_t i = 0; i < game.moves.size(); ++i) {
      int sbkv = 0;
      for (const SgfProperty& p : game.moves[i].properties) sbkv += p.name == "SBKV";
      EXPECT_EQ(sbkv, 1) << "move " << i + 1;
      EXPECT_EQ(SgfPoint(game.moves[i].point), kMoves[i]) << "move " << i + 1;
    }
    EXPECT_TRUE(game.rootComment.starts_with(c.header)) << game.rootComment;
  }
}

// --player prints that player's blocks and summary only, exactly as the
// full review prints them; the SGF file holds both players either way.
TEST_F(ReviewCli, OnePlayersPartIsThatPlayersBlocksAndSummary) {
  Put("game.sgf", GameSgf());
  const Result both = Run(With(kSmall, {"-o", "both.sgf", "game.sgf"}));
  ASSERT_EQ(both.status, 0) << both.err;
  struct Case {
    std::string player;
    std::string colour;
  };
  const Case cases[] = {{"white", "White"}, {"black", "Black"}};
  for (const Case& c : cases) {
    std::string expected;
    int blocks = 0;
    for (const std::string& part : Parts(both.out)) {
      const bool block = part.starts_with("Move ");
      const bool mine = block ? part.find(", " + c.colour + " ") == part.find(", ")
                              : part.starts_with(c.colour + " (");
      if (!mine) continue;
      blocks += block;
      expected += (expected.empty() ? "" : "\n") + part + "\n";
    }
    EXPECT_GT(blocks, 0) << c.colour << " has flagged moves in this game";
    const Result r = Run(With(kSmall, {"--player", c.player, "-o", "one.sgf", "game.sgf"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected) << c.player;
    EXPECT_EQ(ReadAll(dir_ / "one.sgf"), ReadAll(dir_ / "both.sgf")) << c.player;
  }
}

// Positions are judged side by side with seeds of their own: one thread or
// four, both passes give the same file, byte for byte.
TEST_F(ReviewCli, TheReviewedFileIsTheSameWhateverTheNumberOfThreads) {
  Put("game.sgf", GameSgf());
  const Result one = Run({"--playouts", "300", "--threads", "1", "-o", "one.sgf", "game.sgf"});
  const Result four = Run({"--playouts", "300", "--threads", "4", "-o", "four.sgf", "game.sgf"});
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(four.status, 0) << four.err;
  EXPECT_EQ(ReadAll(dir_ / "one.sgf"), ReadAll(dir_ / "four.sgf"));
  EXPECT_EQ(one.out, four.out);
}

// The komi: the SGF file's, 0 for a .GAM file, or the one given.
TEST_F(ReviewCli, TheKomiIsTheFilesOrTheOneGiven) {
  Put("komi.sgf", "(;FF[4]GM[1]SZ[9]KM[6.5];B[ee];W[cc])");
  Put("game.gam", GameGam("9", 2));
  struct Case {
    std::vector<std::string> args;
    std::string komi;
  };
  const Case cases[] = {
      {{"komi.sgf"}, "KM[6.5]"},
      {{"game.gam"}, "KM[0]"},
      {{"--komi", "7.5", "komi.sgf"}, "KM[7.5]"},
      {{"--komi", "-3", "game.gam"}, "KM[-3]"},
  };
  for (const Case& c : cases) {
    const Result r = Run(With(With(kSmall, {"-o", "out.sgf"}), c.args));
    ASSERT_EQ(r.status, 0) << c.args.back() << r.err;
    EXPECT_NE(ReadAll(dir_ / "out.sgf").find(c.komi), std::string::npos) << c.komi;
  }
}

// The pattern data file comes from --datadir when given; without it there
// is no review.
TEST_F(ReviewCli, TheDataFileIsLookedForWhereDatadirSays) {
  Put("game.sgf", GameSgf(6));
  fs::create_directory(dir_ / "empty");
  const Result missing = Run({"--datadir", "empty", "-o", "out.sgf", "game.sgf"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "pebblix-review: Data file \"PEBBLIX.DAT\" not found!\n");
  EXPECT_FALSE(fs::exists(dir_ / "out.sgf"));
  const std::string programDir = fs::path(PEBBLIX_REVIEW_BINARY).parent_path().string();
  const Result found = Run(With(kSmall, {"--datadir", programDir, "game.sgf"}));
  EXPECT_EQ(found.status, 0) << found.err;
}

// On a terminal standard error shows the positions judged and the time
// left, redrawn in place, and ends with the line cleared.
TEST_F(ReviewCli, AProgressBarIsDrawnOnATerminal) {
  Put("game.sgf", GameSgf());
  const Result r = Run(With(kSmall, {"game.sgf"}), true);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("\r["), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("] 1/75 positions, "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(" left"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("] 75/75 positions, done"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\n'), std::string::npos) << "redrawn in place";
  EXPECT_EQ(r.err.back(), '\r') << "the bar is cleared at the end";
  EXPECT_NE(r.out.find("Black (Pebblix): 37 moves reviewed."), std::string::npos);
}

}  // namespace
}  // namespace pebblix
