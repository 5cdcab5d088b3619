// Running the real pebblix-gtp for the tests: a whole input script through
// the program with its exact output, the responses split apart, and a
// program kept running beside the test with its pipes in the test's hands.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace pebblix::testing {

struct Transcript {
  std::string output;   // everything the program wrote to standard output
  int exitStatus = -1;  // its exit status, -1 when it did not exit normally
};

// Feeds `input` to the program (started with `arguments`) and waits for its end.
Transcript RunProgram(const std::string& program, const std::string& input,
                      const std::string& arguments = "");

// The responses of a GTP output, each without the empty line that ends it.
std::vector<std::string> SplitResponses(const std::string& output);

// A program running beside the test, its standard input and output pipes
// held by the test. Killed and waited for when it is destroyed still running.
class ChildProgram {
 public:
  struct Start {
    bool ignoreSigpipe = false;  // SIGPIPE ignored in the program, as some GUIs start engines
    bool withOutput = true;      // false: the program's standard output is closed
  };

  // Starts `program` with `arguments`; Started() is false when it could not be.
  ChildProgram(const std::string& program, const std::vector<std::string>& arguments, Start how);
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // Writes all of `text` to the program's input; false when it cannot
  // (the program gone, its input closed).
  bool Send(std::string_view text);
  // Reads the program's output until what was read holds `wanted`, the
  // output ends or `seconds` pass; everything read.
  std::string ReadUntil(std::string_view wanted, double seconds);
  // Closes the test's end of the program's output: nobody reads it any more.
  void CloseOutput();
  // Waits at most `seconds` for the program to end (its input left open):
  // its exit status, -1 when a signal ended it, -2 when it still ran (it is
  // killed then).
  int WaitForExit(double seconds);

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
};

}  // namespace pebblix::testing
