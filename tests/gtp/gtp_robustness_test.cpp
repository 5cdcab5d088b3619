// pebblix-gtp where a controller or a disk misbehaves: lines far over the
// limit, game files that are FIFOs, devices, pipes or too large, a printsgf
// killed halfway, and a controller that stops reading — through the real
// program (and the engine's own side of the last in the test process).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "gtp/gtp_engine.h"
#include "tests/gtp/gtp_process.h"

namespace pebblix {
namespace {

using testing::RunProgram;

std::filesystem::path TempDir() {
  // One folder per test process, so that tests run side by side (and other
  // builds' runs of the same test) never remove each other's files.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("pebblix_gtp_robustness_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GtpRobustness, ALineOverOneMegabyteIsASyntaxErrorAndTheNextLineIsRead) {
  const std::string longLine = "17 play b " + std::string(3 * 1024 * 1024, 'x') + "\n";
  const std::string justFits = "boardsize " + std::string(1024 * 1024 - 12, ' ') + "9\n";
  const auto t =
      RunProgram(PEBBLIX_GTP_BINARY, longLine + "2 name\n" + justFits + "query_boardsize\n" +
                                         std::string(2 * 1024 * 1024, 'y'));
  EXPECT_EQ(t.output, "?17 syntax error\n\n=2 Pebblix\n\n= \n\n= 9\n\n? syntax error\n\n");
  EXPECT_EQ(t.exitStatus, 0);
}

TEST(GtpRobustness, FifosDevicesDirectoriesAndHugeFilesAreRefusedAtOnce) {
  const auto dir = TempDir();
  const auto fifo = dir / "fifo.sgf";
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto huge = dir / "huge.sgf";
  {
    std::ofstream out(huge, std::ios::binary | std::ios::trunc);
    out << "(;SZ[9]C[" << std::string(17 * 1024 * 1024, 'a') << "])";
  }
  // A FIFO nobody writes to would block a plain open or read for ever.
  const auto t =
      RunProgram(PEBBLIX_GTP_BINARY, "loadsgf " + fifo.string() + "\nloadsgf /dev/zero\nloadsgf " +
                                         dir.string() + "\nloadsgf " + huge.string() +
                                         "\nloadsgf /no/such.sgf\n");
  EXPECT_EQ(t.output,
            "? cannot load file: not a regular file\n\n"
            "? cannot load file: not a regular file\n\n"
            "? cannot load file: not a regular file\n\n"
            "? cannot load file: the file is larger than 16 MB\n\n"
            "? cannot load file: cannot open the file\n\n");
  std::filesystem::remove(fifo);
  std::filesystem::remove(huge);
}

TEST(GtpRobustness, PipesAndStandardInputAreReadAsStreams) {
  const std::string game = "(;SZ[9];B[ee];W[cc])";
  // A pipe named by its descriptor, as a shell's <(...) gives it.
  const std::string script =
      "-c 'printf \"loadsgf /dev/fd/3\\nlist_stones white\\n\" | \"$0\" 3<<EOF\n" + game +
      "\nEOF\n' " + PEBBLIX_GTP_BINARY;
  const auto pipe = RunProgram("/bin/sh", "", script);
  EXPECT_EQ(pipe.output, "= black\n\n= C7\n\n");
  // /dev/stdin: the game follows the command on the command stream.
  const auto input = RunProgram(PEBBLIX_GTP_BINARY, "loadsgf /dev/stdin\n" + game + "\n");
  EXPECT_EQ(input.output, "= black\n\n");
}

TEST(GtpRobustness, AKilledPrintsgfLeavesTheOldFileWhole) {
  const auto dir = TempDir();
  const auto file = dir / "kept.sgf";
  const std::string old = "(;FF[4]GM[1]SZ[9];B[ee])\n";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << old;
  // A long game, printed under a file size limit of 1 KB: the write is cut
  // off and the program killed by SIGXFSZ before the rename.
  std::string input = "boardsize 19\n";
  for (int row = 1; row <= 19; ++row) {
    for (const char* column : {"A", "C", "E", "G", "J", "L", "N", "O", "Q", "S"}) {
      input += std::string("play b ") + column + std::to_string(row) + "\n";
    }
  }
  input += "printsgf " + file.string() + "\nname\n";
  const std::string limited = "-c 'ulimit -f 1; exec \"$0\"' " + std::string(PEBBLIX_GTP_BINARY);
  const auto t = RunProgram("/bin/sh", input, limited);
  EXPECT_EQ(t.output.find("Pebblix"), std::string::npos) << "the program outlived the limit";
  EXPECT_EQ(ReadText(file), old);
  // The killed program's temporary file stays behind; without the limit the
  // file is replaced whole and no temporary file is left.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  RunProgram(PEBBLIX_GTP_BINARY, input);
  EXPECT_EQ(ReadText(file).rfind("(;FF[4]GM[1]CA[UTF-8]AP[Pebblix:3.0]SZ[19]", 0), 0u);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().string().find("kept.sgf."), std::string::npos) << entry.path();
  }
}

// A GUI that started its engine with SIGPIPE ignored goes away but leaves the
// engine's input open: the first answer or analysis line that cannot be
// written ends the program, as the end of its input would. The wait is a
// guard against a program that never ends, not a measure of speed.
TEST(GtpRobustness, TheProgramEndsOnceNobodyReadsItsOutput) {
  struct Case {
    const char* what;
    bool withOutput;     // false: started with its standard output closed
    const char* before;  // sent while the output is read, up to `awaited`
    const char* awaited;
    const char* after;  // sent once the output is closed
  };
  const Case cases[] = {
      {"the reader leaves a running lz-analyze", true, "boardsize 9\n4 lz-analyze 10\n",
       "info move ", ""},
      {"the reader leaves before a command", true, "boardsize 9\n", "= \n\n", "name\n"},
      {"no output: lz-analyze", false, "", "", "lz-analyze 10\n"},
      {"no output: a command", false, "", "", "name\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ChildProgram gtp(PEBBLIX_GTP_BINARY, {"--level", "6", "--threads", "1"},
                              {.ignoreSigpipe = true, .withOutput = c.withOutput});
    ASSERT_TRUE(gtp.Started());
    ASSERT_TRUE(gtp.Send(c.before));
    if (c.withOutput) {
      const std::string seen = gtp.ReadUntil(c.awaited, 30);
      ASSERT_NE(seen.find(c.awaited), std::string::npos) << seen;
      gtp.CloseOutput();
    }
    ASSERT_TRUE(gtp.Send(c.after));
    EXPECT_EQ(gtp.WaitForExit(30), 0) << "-2: still running";
  }
}

// The resident memory of a running process in kB (VmRSS), 0 when unknown.
// Under ThreadSanitizer and AddressSanitizer it is unknown: VmRSS then counts the sanitizer's
// shadow of every byte the program touches, several times the program's own.
long ResidentKb(pid_t pid) {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
  (void)pid;
  return 0;
#else
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return 0;
#endif
}

// A GUI restarts lz-analyze whenever its view changes: 200 restarts on one
// position go on growing one tree in the chunks already taken, and the
// program's memory grows by no more than those chunks hold.
TEST(GtpRobustness, RestartedAnalysesOfOnePositionGrowOneTree) {
  testing::ChildProgram gtp(PEBBLIX_GTP_BINARY, {"--level", "6", "--threads", "4"}, {});
  ASSERT_TRUE(gtp.Started());
  ASSERT_TRUE(gtp.Send("1 boardsize 9\n2 play b E5\n"));
  ASSERT_NE(gtp.ReadUntil("=2", 30).find("=2"), std::string::npos);
  struct Tree {
    long nodes = 0, chunks = 0, bytes = 0;
  };
  // One restart: a stream until its first line, ended by an empty line,
  // then the tree's size.
  auto restart = [&]() {
    EXPECT_TRUE(gtp.Send("3 lz-analyze 2\n"));
    std::string text = gtp.ReadUntil("info move ", 30);
    EXPECT_NE(text.find("info move "), std::string::npos) << text;
    EXPECT_TRUE(gtp.Send("\n4 pebblix-search_tree\n"));
    text = gtp.ReadUntil("=4 ", 30);
    while (text.find("\n\n", text.find("=4 ")) == std::string::npos) {
      const std::string more = gtp.ReadUntil("\n\n", 30);
      if (more.empty()) break;
      text += more;
    }
    Tree t;
    const size_t at = text.find("=4 ");
    EXPECT_EQ(std::sscanf(text.c_str() + at, "=4 nodes %ld limit %*d chunks %ld bytes %ld",
                          &t.nodes, &t.chunks, &t.bytes),
              3)
        << text;
    return t;
  };
  const Tree first = restart();
  const long rssFirst = ResidentKb(gtp.Pid());
  Tree last = first;
  for (int i = 1; i < 200; ++i) {
    const Tree t = restart();
    EXPECT_GE(t.nodes, last.nodes);
    last = t;
  }
  const long rssLast = ResidentKb(gtp.Pid());
  EXPECT_GT(last.nodes, first.nodes) << "the tree grew";
  // Every thread fills its chunk before it takes another.
  constexpr long kChunk = 1L << 14;
  EXPECT_LE(last.chunks, last.nodes / kChunk + 1 + 4);
  if (rssFirst > 0) {
    EXPECT_LE(rssLast - rssFirst, (last.bytes - first.bytes) / 1024 + 8 * 1024)
        << "kB: " << rssFirst << " then " << rssLast << ", tree " << first.bytes << " then "
        << last.bytes << " bytes, " << last.nodes << " nodes";
  }
  std::fprintf(stderr, "RSS %ld kB -> %ld kB; tree %ld -> %ld nodes, %ld -> %ld chunks\n", rssFirst,
               rssLast, first.nodes, last.nodes, first.chunks, last.chunks);
  gtp.Send("quit\n");
  EXPECT_EQ(gtp.WaitForExit(30), 0);
}

// In the engine itself: the line whose write finds the output gone is the
// stream's last, its search stops on the worker thread, and the command
// after it is answered as usual.
TEST(GtpRobustness, AStreamStopsItsSearchOnceTheOutputHasGone) {
  std::mutex mutex;
  std::string written;
  std::atomic<bool> gone{false};
  GtpOptions o;
  o.level = 6;
  o.fixedSeed = true;
  o.seed = 1;
  o.threads = 1;
  o.writeOutput = [&](const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    written += text;
    if (text.rfind("info move ", 0) == 0) gone = true;
  };
  o.outputGone = [&gone] { return gone.load(); };
  GtpEngine gtp(o);
  ASSERT_EQ(gtp.HandleLine("boardsize 9"), "= \n\n");
  ASSERT_EQ(gtp.HandleLine("lz-analyze 1"), "");
  for (int i = 0; i < 3000 && !gone; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(gone);
  // A stream that went on would write a line every 10 ms.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2) << "header and one line";
  }
  EXPECT_EQ(gtp.HandleLine("name"), "= Pebblix\n\n");
  EXPECT_FALSE(gtp.Analysing());
}

}  // namespace
}  // namespace pebblix
